/*
 * Pulls the SVG texts out of a Word document, waits for a file that Word is to write, and lists
 * the Word documents below a folder. The three tasks share no state and can be called in any
 * order. The wait runs the event loop, so slots and timers of the caller may fire before it
 * returns.
 */
#include "WordExtraction.h"

#include "Folders.h"
#include "ShellLogging.h"
#include "TimeSource.h"
#include "WordMediaArchive.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

constexpr int pollMilliseconds = 50;

// Appends what the search finds until the list holds more than `limit`.
void collectDocuments(const QString &folder, const QString &pattern, int limit, QStringList &found)
{
    QDirIterator it(
        folder, {pattern}, QDir::Files | QDir::NoSymLinks, QDirIterator::Subdirectories);
    // The size is tested before each step, so the list can reach limit + 1 entries: with a limit
    // of 199 the search ends at 200. Both patterns fill the same list, so once the first has
    // passed the limit the second adds nothing.
    while (found.size() <= limit && it.hasNext()) {
        QString path = it.next();
        found << path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    }
}

} // namespace

QStringList wordDocumentSvgTexts(const QString &documentPath)
{
    QStringList texts;
    QTemporaryDir unpacked(tempFolder() + QStringLiteral("WzUnzip-XXXXXX"));
    if (!unpacked.isValid())
        return texts;
    for (const QString &path : unpackWordMediaPictures(documentPath, unpacked.path())) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        texts << QString::fromUtf8(file.readAll());
    }
    return texts;
}

bool waitForWordFile(const QString &path, int timeoutMilliseconds)
{
    if (path.isEmpty())
        return false;
    const qint64 deadline = currentMSecsSinceEpoch() + timeoutMilliseconds;
    // 60000 ms in steps of 50 ms gives 1201 polls.
    const int maxPolls = timeoutMilliseconds / pollMilliseconds + 1;
    for (int poll = 0; poll < maxPolls; ++poll) {
        if (QFileInfo::exists(path))
            return true;
        if (currentMSecsSinceEpoch() >= deadline)
            break;
        sleepMs(pollMilliseconds);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    // One last look, since the file may have appeared during the final sleep.
    const bool exists = QFileInfo::exists(path);
    if (!exists)
        qCDebug(wzShell) << "Word did not answer in time" << path;
    return exists;
}

QStringList wordDocumentsBelow(const QString &folder, int limit)
{
    QStringList found;
    if (folder.isEmpty())
        return found;
    collectDocuments(folder, QStringLiteral("*.docx"), limit, found);
    collectDocuments(folder, QStringLiteral("*.doc"), limit, found);
    return found;
}
