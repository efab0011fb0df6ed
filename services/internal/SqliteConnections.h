#pragma once

#include <QSqlDatabase>
#include <QString>

// Lets a writer wait this long for another program's write instead of failing at once.
inline constexpr char sqliteBusyTimeoutOption[] = "QSQLITE_BUSY_TIMEOUT=5000";

// Connection names are process-wide: a second store object (a second window, a test, the merge
// of a file) gets the name with a number, so it never replaces the first one's connection.
QSqlDatabase addSqliteConnection(const QString &name);
// Closes the connection and frees its name.
void removeSqliteConnection(QSqlDatabase &database);
