/*
 * Carries out the file commands of a main window as ordered steps: ask about unsaved changes,
 * read, empty the collection, fill it again, write. A file is read into DocumentFileContents while
 * the open document is still in place, and takeIntoCollection installs those contents for opening
 * and for recovery alike. Saving settles a name first, and the suffix of that name picks the form
 * that is written. The class keeps no state except the window reference: the file name, the
 * modified mark, tracking and the timer belong to the window and its document manager.
 */
#include "WzDocumentCommands.h"

#include "CollectionDocument.h"
#include "DocumentFileContents.h"
#include "FileUtilities.h"
#include "Folders.h"
#include "ProcessValues.h"
#include "UserNotifier.h"
#include "ViewZoom.h"
#include "WaitCursor.h"
#include "WzDocumentManager.h"
#include "WzFilmStrip.h"
#include "WzGraphicBase.h"
#include "WzGraphicCollection.h"
#include "WzMainWindow.h"

#include <QByteArray>
#include <QFileInfo>
#include <QMessageBox>

namespace {

bool hasSuffix(const QString &name, const QString &suffix)
{
    // QFileInfo::suffix is the part after the last dot, without the dot, so the suffix passed in
    // must have no dot either. For "wzl", both "three.WZL" and "a.b.wzl" match, while "three" has
    // an empty suffix and does not.
    return QFileInfo(name).suffix().compare(suffix, Qt::CaseInsensitive) == 0;
}

// The collection document is saved under its tag; every other name holds the program's own form.
bool namesCollectionDocument(const QString &name)
{
    return hasSuffix(name, collectionDocumentTag());
}

// The recovery file is written this often while the document has unsaved changes. Tests of the
// whole program shorten the period through the environment, as they cannot wait a minute.
int autoSaveIntervalMilliseconds()
{
    constexpr int standardInterval = 60009;
    bool ok = false;
    // An unset or non-numeric variable leaves ok false, and zero or a negative number is turned
    // down as well, since a QTimer with interval 0 would fire on every pass of the event loop.
    // "200" gives 200; "abc", "0" and "-5" give the standard interval.
    const int fromEnvironment = qEnvironmentVariableIntValue("WZ_RECOVERY_INTERVAL_MS", &ok);
    return ok && fromEnvironment > 0 ? fromEnvironment : standardInterval;
}

} // namespace

WzDocumentCommands::WzDocumentCommands(WzMainWindow &window)
    : m_window(window)
{
}

void WzDocumentCommands::startAutoSave()
{
    // The slot is looked up by name at run time, so renaming timedAutoSave still compiles but
    // leaves the timer without effect.
    QObject::connect(
        &m_window.m_autoSaveTimer, SIGNAL(timeout()), &m_window, SLOT(timedAutoSave()));
    m_window.m_autoSaveTimer.start(autoSaveIntervalMilliseconds());
}

std::unique_ptr<DocumentFileContents> WzDocumentCommands::readCollectionDocument(
    const QString &fileName)
{
    if (!hasCollectionDocumentSuffix(fileName))
        return nullptr;
    // The records are filled in a separate object, so a read that fails halfway drops them with it
    // and the caller sees only null.
    auto contents = std::make_unique<DocumentFileContents>();
    if (!readCollectionDocumentFile(fileName, *contents))
        return nullptr;
    return contents;
}

std::unique_ptr<DocumentFileContents> WzDocumentCommands::readAccepted(const QString &fileName)
{
    // A refusal left over from an earlier file must not be taken for one of this file.
    m_window.m_documents->clearRefusal();
    std::unique_ptr<DocumentFileContents> contents;
    {
        // The inner block ends the wait cursor before a refusal is reported.
        WaitCursor wait;
        contents = m_window.readDocumentContents(fileName);
    }
    // The readers of the framework say nothing themselves: a file that is there but was refused
    // is reported, one that is not is passed over as it always was.
    if (!contents && QFileInfo::exists(fileName))
        m_window.m_documents->reportUnreadable(fileName);
    return contents;
}

// A recovered file goes straight in, with no question and no closing, so the caller must have a
// collection ready to receive it. An ordinary file replaces the open document only after it was
// read and the user agreed to drop the old one.
void WzDocumentCommands::loadDocumentFile(const QString &file, bool recovered)
{
    // The file is read whole while the open document is still untouched: one that cannot be
    // read is refused before anything is asked or closed.
    if (recovered) {
        m_window.m_documents->clearRefusal();
        std::unique_ptr<DocumentFileContents> contents = m_window.readDocumentContents(file);
        // The contents may be null here: takeIntoCollection then reports the file and starts a new
        // document, whereas the ordinary path below returns early and keeps the open one.
        takeIntoCollection(file, contents.get(), true);
        return;
    }
    std::unique_ptr<DocumentFileContents> contents = readAccepted(file);
    // The order of the two tests matters: closeDocument asks the user and empties the collection,
    // so it must not run for a file that was refused.
    if (!contents || !closeDocument())
        return;
    takeIntoCollection(file, contents.get(), false);
}

void WzDocumentCommands::takeIntoCollection(
    const QString &fileName, DocumentFileContents *contents, bool recovered)
{
    bool ok = false;
    QByteArray windowData;
    {
        WaitCursor wait;
        // Null contents stop the evaluation here and take the same failure path as contents that
        // the window could not take in.
        ok = contents
            && m_window.takeDocumentContents(*contents, m_window.collection(), &windowData);
        if (ok) {
            // Recovered work gets the manager's name for it, so the path of the recovery file does
            // not become the document's name.
            m_window.setCurrentFile(recovered ? WzDocumentManager::recoveredName() : fileName);
            // Recovered work was never saved: it is asked about and written again like any
            // other unsaved change.
            if (recovered) {
                if (m_window.collection())
                    m_window.collection()->setTracking(true);
                m_window.markModified();
            }
            m_window.reconnectGraphics(windowData);
            // The film strip follows the opened document's current graphic, and its selection
            // marks the document as a user's choice would: an opened file has nothing unsaved.
            if (!recovered)
                m_window.setModified(false);
            if (m_window.collection() && m_window.collection()->currentGraphic()) {
                // Each graphic gets a fresh id and the present account, so keeping it in the
                // library later makes a record of its own instead of reusing the id that came with
                // the file. The scale follows the present screen: at 96 dpi it is 2540 / 96, about
                // 26.46, and at 192 dpi about 13.23.
                for (WzGraphicBase *graphic : m_window.collection()->graphics()) {
                    graphic->createNewID();
                    graphic->setOwner(m_window.officeIntegration().accountUserName());
                    graphic->setUsername(m_window.officeIntegration().accountCode());
                    graphic->setScale(2540.0 / screenDpi());
                }
            }
        }
    }
    // Covers both null contents and contents that were not taken in. The window is given a new,
    // unnamed document, so it does not go on under the name of the failed file.
    if (!ok) {
        // The readers say nothing themselves; a file that is there but was refused is reported.
        if (QFileInfo::exists(fileName))
            m_window.m_documents->reportUnreadable(fileName);
        m_window.fileNew();
        m_window.setCurrentFile(QString());
    }
    // Runs after success and failure alike, because the parameters, the zoom and the thumbnails
    // must fit whatever the collection holds now.
    m_window.updateGlobalParametersFromDatabase();
    if (m_window.collection()) {
        m_window.collection()->setZoom(storedViewZoom());
        for (WzGraphicBase *graphic : m_window.collection()->graphics())
            graphic->setThumbnailDirty(true);
    }
}

// Tracking is stopped before the question and started again on both outcomes. When maybeSave
// returns false the graphics, the film strip and the file name stay as they were.
bool WzDocumentCommands::closeDocument()
{
    m_window.stopTracking();
    const bool dropped = m_window.maybeSave();
    if (dropped) {
        m_window.cleanUp();
        // The film strip is cleared before the graphics it shows are deleted, and rebuilt once the
        // collection is empty.
        if (m_window.filmStrip())
            m_window.filmStrip()->clear();
        m_window.deleteAllGraphics(m_window.collection());
        if (m_window.collection())
            m_window.collection()->repaint();
        m_window.rebuildFilmStrip();
        m_window.setCurrentFile(QString());
    }
    m_window.cleanRecoverySaveFile();
    m_window.startTracking();
    return dropped;
}

void WzDocumentCommands::fileClose()
{
    closeDocument();
}

void WzDocumentCommands::fileNew()
{
    m_window.fileClose();
    // Tracking is switched off while the blank graphic is made, so that making it does not count
    // as a change by the user.
    if (m_window.collection())
        m_window.collection()->setTrackingEnabled(false);
    m_window.newGraphic(nullptr);
    m_window.setCurrentFile(QString());
    m_window.setSaveOnChange(false);
    if (m_window.collection())
        m_window.collection()->setTrackingEnabled(true);
}

// Differs from fileNew in leaving the collection without a graphic; a caller that needs a current
// graphic must add one.
void WzDocumentCommands::fileNewEmpty()
{
    m_window.fileClose();
    m_window.setCurrentFile(QString());
    m_window.setSaveOnChange(false);
}

void WzDocumentCommands::fileOpen()
{
    m_window.cleanRecoverySaveFile();
    m_window.stopTracking();
    // The question comes before the file dialog. If the user then cancels the dialog or picks an
    // unreadable file, contents stays null and the open document is kept.
    if (m_window.maybeSave()) {
        const QString name
            = askOpenFileName(&m_window, tr("Open File"), m_window.m_documents->lastDirectory(),
                productDisplayName() + QStringLiteral(" (*.") + collectionDocumentTag()
                    + QStringLiteral(" *.") + documentExtension() + QLatin1Char(')'));
        // The question was answered above: a readable document is dropped without another.
        std::unique_ptr<DocumentFileContents> contents;
        if (!name.isEmpty())
            contents = readAccepted(name);
        if (contents) {
            // These are the emptying steps of closeDocument, written out because calling it would
            // ask about unsaved changes a second time. A step added there is probably needed here
            // too.
            m_window.cleanUp();
            if (m_window.filmStrip())
                m_window.filmStrip()->clear();
            m_window.deleteAllGraphics(m_window.collection());
            if (m_window.collection())
                m_window.collection()->repaint();
            takeIntoCollection(name, contents.get(), false);
            m_window.m_documents->rememberDirectory(name);
            m_window.saveFileToCloud();
            m_window.setSaveOnChange(false);
        }
    }
    m_window.startTracking();
}

void WzDocumentCommands::fileOpen(const QString &fn)
{
    m_window.loadDocumentFile(fn, false);
    m_window.m_documents->rememberDirectory(fn);
    m_window.saveFileToCloud();
    m_window.setSaveOnChange(false);
}

// True means that the document may be dropped: nothing was unsaved, the save succeeded, or the
// user chose to discard.
bool WzDocumentCommands::fileSaveChecked()
{
    if (!m_window.hasUnsavedChanges())
        return true;
    const QMessageBox::StandardButton answer = notifyUser(&m_window,
        {QMessageBox::Question, QStringLiteral("Save File?"),
            QStringLiteral("Do you want to save your changes to this file?"),
            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save});
    // A save that failed or was cancelled keeps the document open.
    if (answer == QMessageBox::Save)
        return m_window.fileSave();
    return answer == QMessageBox::Discard;
}

bool WzDocumentCommands::fileSave()
{
    m_window.saveGlobalParameters();
    // Taken before the branches, so the mark is fetched for a named document too, where it has no
    // influence on the path chosen.
    const bool changeSave = m_window.m_documents->takeChangeSave();
    const bool named = m_window.m_documents->isNamed();
    // An unnamed document without the mark asks for a name and is written as a collection document
    // unless the typed suffix says otherwise. A named one is written under its name without a
    // dialog. An unnamed one with the mark gets no file, and the result is false.
    if (!named && !changeSave) {
        m_window.saveSelectedToID(m_window.collection());
        return m_window.fileSaveAsEx();
    }
    if (named) {
        if (namesCollectionDocument(m_window.currentFile()))
            m_window.saveSelectedToID(m_window.collection());
        return writeNamedForm(m_window.currentFile(), false);
    }
    m_window.setModified(false);
    m_window.cleanRecoverySaveFile();
    return false;
}

QString WzDocumentCommands::askSaveName(const QString &extension)
{
    QString name
        = askSaveFileName(&m_window, tr("Save File"), m_window.m_documents->lastDirectory(),
            productDisplayName() + QStringLiteral(" (*.") + extension + QLatin1Char(')'));
    if (name.isEmpty())
        return name;
    // A typed "three.wzl" in the dialog of the other form means that form, under that name.
    if (!hasSuffix(name, documentExtension()) && !namesCollectionDocument(name))
        name = saveNameWithSuffix(&m_window, tr("Save File"), name, extension);
    if (name.isEmpty())
        return name;
    m_window.m_documents->rememberDirectory(name);
    return name;
}

// The suffix decides, not the command that asked, so a collection name typed in the Save As dialog
// still writes a collection document. The verbose flag has no effect on the other form.
bool WzDocumentCommands::writeNamedForm(const QString &name, bool verbose)
{
    return namesCollectionDocument(name) ? m_window.writeCollectionDocument(name, verbose, false)
                                         : m_window.writeDocument(name);
}

bool WzDocumentCommands::fileSaveAs()
{
    const QString name = askSaveName(documentExtension());
    if (name.isEmpty())
        return false;
    // The saved copy gets its own ids, apart from those of the document it came from. This waits
    // until a name is settled, so cancelling the dialog leaves the ids alone.
    if (m_window.collection())
        m_window.collection()->createNewIDs();
    return writeNamedForm(name, false);
}

bool WzDocumentCommands::fileSaveAsEx()
{
    const QString name = askSaveName(collectionDocumentTag());
    if (name.isEmpty())
        return false;
    if (m_window.collection())
        m_window.collection()->createNewIDs();
    return writeNamedForm(name, false);
}

bool WzDocumentCommands::fileSaveAsVerbose()
{
    const QString name = askSaveName(collectionDocumentTag());
    if (name.isEmpty())
        return false;
    // The ids are kept here, unlike in the other two save-as commands.
    return writeNamedForm(name, true);
}

// Takes a member function of the window, not of this class: a call through such a pointer still
// reaches an override when the function is virtual.
void WzDocumentCommands::mergeChosenFile(
    const QString &filter, void (WzMainWindow::*merge)(QString, bool))
{
    const QString name = askOpenFileName(
        &m_window, tr("Open File"), m_window.m_documents->lastDirectory(), filter);
    if (name.isEmpty())
        return;
    (m_window.*merge)(name, true);
    m_window.m_documents->rememberDirectory(name);
    m_window.setSaveOnChange(false);
}

void WzDocumentCommands::fileMerge()
{
    mergeChosenFile(
        productDisplayName() + QStringLiteral(" (*.") + documentExtension() + QLatin1Char(')'),
        &WzMainWindow::mergeFile);
}

void WzDocumentCommands::mergeFile(const QString &fileName, bool verbose)
{
    int merged = 0;
    {
        WaitCursor wait;
        QByteArray windowData;
        merged = m_window.mergeDocument(fileName, &windowData);
        // The window data is applied only when at least one graphic came in; otherwise the
        // existing connections are left alone.
        if (merged > 0)
            m_window.reconnectGraphics(windowData);
        // A collection that is still empty after the merge gets a blank graphic, so the window has
        // something to show and edit.
        if (m_window.collection() && m_window.collection()->count() == 0) {
            m_window.newGraphic(nullptr);
            m_window.fileSave();
            m_window.updateFilmStrip();
        }
        if (m_window.collection())
            m_window.collection()->repaint();
    }
    if (verbose)
        notifyUser(nullptr,
            {QMessageBox::Information, tr("Merge File"),
                tr("%1 graphics merged from %2").arg(merged).arg(fileName)});
}

void WzDocumentCommands::fileMergeDatabase()
{
    mergeChosenFile(QStringLiteral("Database File (*.db)"), &WzMainWindow::mergeDatabase);
}

void WzDocumentCommands::mergeDatabase(const QString &fileName, bool verbose)
{
    WzLibraryMerge merge;
    // One bounds object serves both the merge and the message, so the limits the user reads are
    // the ones that were applied.
    const WzLibraryMergeBounds bounds;
    {
        WaitCursor wait;
        merge
            = m_window.localDatabase().mergeDatabase(fileName, QStringLiteral("Graphics"), bounds);
    }
    if (!verbose)
        return;
    // The shift by 20 turns bytes into whole megabytes of 1048576 bytes, rounding down: 67108864
    // is shown as 64.
    if (merge.tooLarge)
        notifyUser(nullptr,
            {QMessageBox::Warning, tr("Merge Database"),
                tr("%1 was not merged: one merge takes at most %2 graphics and %3 MB, and this "
                   "file holds more. Your library is unchanged.")
                    .arg(fileName)
                    .arg(bounds.rows)
                    .arg(bounds.bytes >> 20)});
    else
        notifyUser(nullptr,
            {QMessageBox::Information, tr("Merge Database"),
                tr("%1 graphics merged from %2").arg(merge.copied).arg(fileName)});
}
