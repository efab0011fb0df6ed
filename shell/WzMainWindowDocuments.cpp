// The main window's document slots and operations: the collection document, the recovery file
// and the document file commands. Products, tests and the action tables call them by these
// names; the file commands' work is the window's document commands part's.

#include "WzMainWindow.h"

#include "CollectionDocument.h"
#include "DocumentFileContents.h"
#include "ExchangeFiles.h"
#include "Folders.h"
#include "ShellLogging.h"
#include "WzDocumentCommands.h"
#include "WzDocumentManager.h"
#include "WzGraphicBase.h"
#include "WzGraphicCollection.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>

// Collection document and recovery file

bool WzMainWindow::writeCollectionDocument(QString file, bool verbose, bool silent)
{
    // The window's geometry and state travel inside the document. A failed write returns here, so
    // the file name, the saved mark and the recovery file stay as they were.
    if (!m_documents->writeCollectionDocument(
            file, m_collection, verbose, silent, {saveGeometry(), saveState(0)}))
        return false;
    // A silent write is a side copy: the window keeps its current file, the collection is not
    // marked saved, and the recovery file is left in place. Without this test, fileRecoverySave()
    // would delete the file it had just written.
    if (!silent) {
        setCurrentFile(file);
        m_collection->setDocumentSaved();
        cleanRecoverySaveFile();
    }
    return true;
}

bool WzMainWindow::fileRecoverySave()
{
    return writeCollectionDocument(recoveryFilePath(), false, true);
}

void WzMainWindow::timedAutoSave()
{
    // An unmodified document, or a window that does not hold the recovery file, writes nothing and
    // leaves the warned flag alone. Otherwise the flag follows the outcome: set by a failed save,
    // cleared by the next one that succeeds.
    if (isModified() && ownsRecoveryFile())
        m_documents->setRecoveryWarned(!fileRecoverySave());
}

void WzMainWindow::checkRecoverySave()
{
    // The first instance to start takes the recovery file, whether or not one was left behind.
    if (ownsRecoveryFile() && QFileInfo(recoveryFilePath()).isFile())
        fileRecoveryLoad();
}

void WzMainWindow::fileRecoveryLoad()
{
    // QFile::rename does not overwrite an existing file, so a copy left from an earlier recovery
    // has to go first. Loading from the renamed copy leaves the recovery path free for the next
    // autosave.
    QFile::remove(recoveryModFilePath());
    QFile::rename(recoveryFilePath(), recoveryModFilePath());
    loadDocumentFile(recoveryModFilePath(), true);
}

void WzMainWindow::cleanRecoverySaveFile()
{
    m_documents->removeRecoveryFile();
}

// Document file commands

std::unique_ptr<DocumentFileContents> WzMainWindow::readDocumentContents(const QString &fileName)
{
    return m_fileCommands->readCollectionDocument(fileName);
}

bool WzMainWindow::takeDocumentContents(
    DocumentFileContents &contents, WzGraphicCollection *collection, QByteArray *windowData)
{
    if (!collection)
        return false;
    // Replacing the graphics is the only step here that can be refused once there is a collection,
    // so it comes before the window's target, connected file and windowData are touched. Contents
    // that replace no graphics skip it and still succeed.
    if (contents.replacesGraphics
        && !collection->replaceGraphics(contents.graphics, contents.currentIndex))
        return false;
    // A document read for a merge keeps the window's target and file.
    if (contents.carriesConnection && collection == m_collection) {
        m_outputTarget = contents.outputTarget;
        m_connectedFile = contents.connectedFile;
    }
    if (windowData)
        *windowData = contents.geometry;
    return true;
}

bool WzMainWindow::readDocument(
    QString fileName, WzGraphicCollection *collection, QByteArray *windowData)
{
    // A refused file gives null and stops here, before the collection or windowData changes.
    const std::unique_ptr<DocumentFileContents> contents = readDocumentContents(fileName);
    return contents && takeDocumentContents(*contents, collection, windowData);
}

bool WzMainWindow::writeDocument(QString file)
{
    qCDebug(wzShell) << "No document form of its own to write" << file;
    return false;
}

int WzMainWindow::mergeDocument(QString fileName, QByteArray *windowData)
{
    const std::unique_ptr<DocumentFileContents> contents = readDocumentContents(fileName);
    if (!contents || !m_collection)
        return 0;
    // The old count is the index of the first appended graphic: with 3 graphics and 2 added, the
    // loop below visits 3 and 4 and leaves the earlier ones alone.
    const int first = m_collection->count();
    const int added = m_collection->appendGraphics(contents->graphics);
    QRect rectangle = geometry();
    // Only the bottom edge moves: a window 600 high gives the new graphics a rectangle 675 high at
    // the same top left corner.
    rectangle.setHeight(rectangle.height() + 75);
    for (int i = first; i < m_collection->count(); ++i) {
        WzGraphicBase *graphic = m_collection->graphicAt(i);
        graphic->setWindowRect(rectangle);
        graphic->setGeometry(rectangle);
    }
    if (windowData)
        *windowData = contents->geometry;
    return added;
}

void WzMainWindow::reconnectGraphics(QByteArray)
{
    rebuildFilmStrip();
}

// The second argument is true when fileRecoveryLoad() calls this and false for a recent file.
void WzMainWindow::loadDocumentFile(const QString &file, bool recovered)
{
    m_fileCommands->loadDocumentFile(file, recovered);
}

void WzMainWindow::fileClose()
{
    m_fileCommands->fileClose();
}

void WzMainWindow::fileNew()
{
    m_fileCommands->fileNew();
}

void WzMainWindow::fileNewEmpty()
{
    m_fileCommands->fileNewEmpty();
}

void WzMainWindow::fileOpen()
{
    m_fileCommands->fileOpen();
}

void WzMainWindow::fileOpen(QString fn)
{
    m_fileCommands->fileOpen(fn);
}

void WzMainWindow::openRecentFile()
{
    // Called directly rather than through an action's signal, sender() gives no action and nothing
    // is opened.
    const auto *action = qobject_cast<const QAction *>(sender());
    if (!action)
        return;
    loadDocumentFile(action->data().toString(), false);
    saveFileToCloud();
    // This comes after the load, so whatever the load set, later edits do not save at once.
    setSaveOnChange(false);
}

bool WzMainWindow::fileSaveChecked()
{
    return m_fileCommands->fileSaveChecked();
}

bool WzMainWindow::fileSave()
{
    return m_fileCommands->fileSave();
}

bool WzMainWindow::fileSaveAs()
{
    return m_fileCommands->fileSaveAs();
}

bool WzMainWindow::fileSaveAsEx()
{
    return m_fileCommands->fileSaveAsEx();
}

bool WzMainWindow::fileSaveAsVerbose()
{
    return m_fileCommands->fileSaveAsVerbose();
}

void WzMainWindow::fileMerge()
{
    m_fileCommands->fileMerge();
}

void WzMainWindow::mergeFile(QString fileName, bool verbose)
{
    m_fileCommands->mergeFile(fileName, verbose);
}

void WzMainWindow::fileMergeDatabase()
{
    m_fileCommands->fileMergeDatabase();
}

void WzMainWindow::mergeDatabase(QString fileName, bool verbose)
{
    m_fileCommands->mergeDatabase(fileName, verbose);
}
