#pragma once

#include <QString>
#include <QStringList>

// The recent-file list of the File menu: most recent first, at most this many entries, no empty
// and no duplicate entries.
inline constexpr int maximumRecentFiles = 9;

// The stored list after fileName became the current file: duplicates, empty entries and
// fileName itself are taken out; fileName goes first when addFirst is set and it is not empty;
// the list is cut to its limit.
QStringList updatedRecentFiles(const QStringList &stored, const QString &fileName, bool addFirst);
