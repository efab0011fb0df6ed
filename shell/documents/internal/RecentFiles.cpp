/*
 * Builds the updated recent-file list; with addFirst set, a file already listed moves to the front
 * without being duplicated.
 */
#include "RecentFiles.h"

QStringList updatedRecentFiles(const QStringList &stored, const QString &fileName, bool addFirst)
{
    QStringList list = stored;
    list.removeDuplicates();
    list.removeAll(QString());
    list.removeAll(fileName);
    if (addFirst && !fileName.isEmpty())
        list.prepend(fileName);
    while (list.size() > maximumRecentFiles)
        list.removeLast();
    return list;
}
