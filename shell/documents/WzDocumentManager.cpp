/*
 * Keeps a window's document state and carries out its file work: naming, recent files, the last
 * folder, saving and the recovery file. The recent list and last folder live in QSettings and are
 * read afresh on use, while the name and the change flags live in the object. Naming a document
 * clears its modified flag, and the questions about unsaved changes read both. Recovery file
 * removal depends on a lock that is taken on first demand and then held for the object's life.
 */
#include "WzDocumentManager.h"

#include "CollectionDocument.h"
#include "ExchangeFiles.h"
#include "ProcessValues.h"
#include "RecentFiles.h"
#include "ShellLogging.h"
#include "UserNotifier.h"
#include "WaitCursor.h"
#include "WzGraphicCollection.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>

#include <algorithm>
#include <utility>

namespace {

const QString recentFileListKey = QStringLiteral("recentFileList");
const QString lastDirectoryKey = QStringLiteral("lastDirectory");

} // namespace

// Each stored entry needs a menu slot; the two limits must change together.
static_assert(WzDocumentManager::recentFileCount == maximumRecentFiles);

WzDocumentManager::WzDocumentManager(QWidget *window)
    : m_window(window)
{
}

// The lock is a member, so it is released only after this body has run: the file goes while the
// lock is still held.
WzDocumentManager::~WzDocumentManager()
{
    // Another instance's recovery file is not this window's to remove.
    if (m_recoveryLock)
        QFile::remove(recoveryFilePath());
}

QString WzDocumentManager::recoveredName()
{
    return QStringLiteral("Recovered");
}

void WzDocumentManager::setCurrentFile(const QString &file, bool addToRecent)
{
    m_currentFile = file;
    m_modified = false;
    QSettings settings;
    const QStringList stored = settings.value(recentFileListKey).toStringList();
    // The list is stored before the actions are updated, because updateRecentFileActions reads it
    // back from the settings.
    settings.setValue(recentFileListKey, updatedRecentFiles(stored, file, addToRecent));
    settings.setValue(QStringLiteral("currentFile"), file);
    settings.sync();
    updateRecentFileActions();
}

bool WzDocumentManager::isNamed() const
{
    return !m_currentFile.isEmpty() && m_currentFile != recoveredName();
}

bool WzDocumentManager::markModified()
{
    // Gives true on the first change only; later calls give false until the flag is cleared.
    return !std::exchange(m_modified, true);
}

bool WzDocumentManager::hasUnsavedChanges(const WzGraphicCollection *collection) const
{
    // A null or empty collection has nothing to lose, even when the modified flag is set.
    return collection && collection->count() > 0 && (m_modified || collection->anyTracking());
}

bool WzDocumentManager::asksBeforeDrop(
    const QString &collectionTag, const QString &documentExtension) const
{
    // The comparison is case-sensitive. A file named "notes.txt" matches neither "wzmx" nor a
    // similar ending and is named, so it gives false.
    return m_currentFile.endsWith(collectionTag) || m_currentFile.endsWith(documentExtension)
        || !isNamed();
}

bool WzDocumentManager::takeChangeSave()
{
    // Reading the mark clears it, so one mark serves one save.
    return std::exchange(m_changeSave, false);
}

void WzDocumentManager::reportUnreadable(const QString &fileName)
{
    if (!m_refusalReported)
        notifyUser(m_window,
            {QMessageBox::Warning, productDisplayName(),
                tr("Cannot read file %1.").arg(QDir::toNativeSeparators(fileName))});
    m_refusalReported = true;
}

void WzDocumentManager::setRecentFileAction(int index, QAction *action)
{
    if (index >= 0 && index < recentFileCount)
        m_recentFileActions[std::size_t(index)] = action;
}

void WzDocumentManager::updateRecentFileActions()
{
    const QStringList files = QSettings().value(recentFileListKey).toStringList();
    const int shown = int(std::min<qsizetype>(files.size(), maximumRecentFiles));
    for (int i = 0; i < recentFileCount; ++i) {
        QAction *action = m_recentFileActions[std::size_t(i)];
        if (!action)
            continue;
        // With three stored files, slots 0 to 2 show "&1" to "&3" and their names; slots 3 to 8
        // are hidden and keep their old text and data.
        if (i < shown) {
            action->setText(tr("&%1 %2").arg(i + 1).arg(QFileInfo(files.at(i)).fileName()));
            action->setData(files.at(i));
        }
        action->setVisible(i < shown);
    }
    if (m_recentFilesSeparator)
        m_recentFilesSeparator->setVisible(shown > 0);
}

QString WzDocumentManager::lastDirectory() const
{
    return QSettings().value(lastDirectoryKey, QDir::homePath()).toString();
}

void WzDocumentManager::rememberDirectory(const QString &fileName)
{
    QSettings settings;
    settings.setValue(lastDirectoryKey, QFileInfo(fileName).absolutePath());
    settings.sync();
}

bool WzDocumentManager::writeCollectionDocument(const QString &file,
    WzGraphicCollection *collection, bool verbose, bool silent,
    const CollectionDocumentWindow &window)
{
    QSaveFile out(file);
    bool written = out.open(QIODevice::WriteOnly);
    if (written) {
        WaitCursor wait;
        // A null collection counts as a failed write, so commit is not reached and the existing
        // file stays.
        written = collection && writeCollectionDocumentTo(out, *collection, verbose, window);
        written = written && out.commit();
        if (!written)
            out.cancelWriting();
    }
    if (written)
        return true;
    qCDebug(wzShell) << "Collection document not written" << file;
    // A recovery write that keeps failing has warned once already.
    if (!(silent && m_recoveryWarned))
        notifyUser(m_window,
            {QMessageBox::Warning, productDisplayName(),
                tr("Cannot write file %1:\n%2.").arg(file, out.errorString())});
    return false;
}

bool WzDocumentManager::ownsRecoveryFile()
{
    if (m_recoveryLock)
        return true;
    auto lock = std::make_unique<QLockFile>(recoveryFilePath() + QStringLiteral(".lock"));
    // Zero turns off expiry by age, so a long-running instance keeps its lock.
    lock->setStaleLockTime(0);
    // Does not wait. A failed try stores nothing, so a later call tries again.
    if (!lock->tryLock(0))
        return false;
    m_recoveryLock = std::move(lock);
    return true;
}

void WzDocumentManager::removeRecoveryFile()
{
    // Asking takes the lock when it is free, so this call can make the window the owner.
    if (ownsRecoveryFile())
        QFile::remove(recoveryFilePath());
}
