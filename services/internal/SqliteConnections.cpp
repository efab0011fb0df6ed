/*
 * Gives out SQLite connections under unique names and removes them in the order Qt demands.
 */
#include "SqliteConnections.h"

#include <QMutex>
#include <QMutexLocker>

QSqlDatabase addSqliteConnection(const QString &name)
{
    // Finding a free name and claiming it must be one step between threads.
    static QMutex mutex;
    const QMutexLocker lock(&mutex);
    // With "library" taken, the next is "library-2".
    QString unique = name;
    for (int number = 2; QSqlDatabase::contains(unique); ++number)
        unique = name + QLatin1Char('-') + QString::number(number);
    return QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), unique);
}

void removeSqliteConnection(QSqlDatabase &database)
{
    const QString name = database.connectionName();
    database.close();
    // removeDatabase() must not run while a handle still refers to the connection.
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}
