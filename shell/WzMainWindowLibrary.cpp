// The main window's slots and operations on the graphic library, the global parameters, the
// clipboard and the web services: saving and loading graphics, cloud records, history,
// notifications and publishing. Products, tests and the action tables call them by these names;
// the work is the window's library, parameter, clipboard, sync and service parts'.

#include "WzMainWindow.h"

#include "AdminFlags.h"
#include "ShellLogging.h"
#include "UserNotifier.h"
#include "ViewZoom.h"
#include "WzClipboardExchange.h"
#include "WzGraphicBase.h"
#include "WzGraphicCollection.h"
#include "WzGraphicLibrary.h"
#include "WzParameterCommands.h"
#include "WzServiceCommands.h"
#include "WzSyncSchedule.h"

#include <QClipboard>
#include <QGuiApplication>

#include <utility>

// Library saving, synchronisation and parameter records

void WzMainWindow::saveGraphicRecord(WzGraphicsDatabaseRecord &rec)
{
    // Like the other forwarding methods here, this uses its part without a null test: m_library,
    // m_parameters, m_schedule, m_clipboard and m_services must be set before the slots that use
    // them can run.
    m_library->saveGraphicRecord(rec);
}

void WzMainWindow::saveToID(WzGraphicBase *graphic)
{
    m_library->saveToID(graphic);
}

void WzMainWindow::saveSelectedToID(WzGraphicCollection *collection)
{
    m_library->saveSelectedToID(collection);
}

void WzMainWindow::saveSelectedLocal()
{
    m_library->saveSelectedLocal();
}

bool WzMainWindow::thumbExistsSelected()
{
    return m_library->thumbExistsSelected();
}

void WzMainWindow::fillSelectedThumb(QImage *image)
{
    m_library->fillSelectedThumb(image);
}

void WzMainWindow::updateThumbAndSaveToID()
{
    m_library->updateThumbAndSaveToID();
}

void WzMainWindow::wzCloudSave(WzGraphicBase *g)
{
    m_library->wzCloudSave(g);
}

void WzMainWindow::saveFileToCloud()
{
    m_library->saveFileToCloud();
}

// Goes to the admin settings and not to m_parameters; the parameter record is written by
// saveGlobalParameters.
void WzMainWindow::saveGlobals()
{
    writeAdminSettings();
}

void WzMainWindow::finishedOptionsSync()
{
    qCDebug(wzShell) << "finishedOptionsSync";
    // The collection reloads its settings before the interview starts, so the interview meets the
    // synchronised values. Without a collection the interview still runs.
    if (m_collection)
        m_collection->loadSettings();
    runInterview();
}

// Answers null, so a caller must test the pointer before using it.
WzGlobalParameters *WzMainWindow::currentGlobalParameters()
{
    return nullptr;
}

void WzMainWindow::saveGlobalParameters()
{
    m_parameters->save();
}

// Returns the parameter part's answer. focusInCheck calls this whenever it runs and drops that
// answer.
bool WzMainWindow::updateGlobalParametersFromDatabase()
{
    return m_parameters->updateFromStore();
}

void WzMainWindow::autoRegenerateGlobalParameters()
{
    m_parameters->autoRegenerate();
}

// Loading graphics by id, cloud records, the clipboard, history, notifications and publishing

WzNotificationDatabase &WzMainWindow::notifications()
{
    // The notification store and the uploader belong to the sync schedule's interface, while the
    // commands that show notifications go to m_services.
    return m_schedule->notifications();
}

WzZozeVedarurUploader &WzMainWindow::uploader()
{
    return m_schedule->uploader();
}

WzGraphicDatabaseCloud &WzMainWindow::cloudDatabase()
{
    return m_library->cloudDatabase();
}

QProgressDialog *WzMainWindow::cloudProgress() const
{
    return m_library->cloudProgress();
}

WzImageDownloader &WzMainWindow::imageDownloader()
{
    return m_library->imageDownloader();
}

void WzMainWindow::setCloudDatabase(WzGraphicDatabaseCloud *cloud)
{
    m_library->setCloudDatabase(cloud);
}

void WzMainWindow::cancelCloudRequest()
{
    m_library->cancelCloudRequest();
}

// The unnamed second argument has no effect: the image info alone goes to the library.
bool WzMainWindow::loadFromID(WzImageInfo image, int)
{
    return m_library->loadFromID(image);
}

bool WzMainWindow::loadFromCompressedID(WzImageInfo image)
{
    return m_library->loadFromCompressedID(image);
}

void WzMainWindow::loadFromIDinImageText(WzImageInfo image, QString data)
{
    m_library->loadFromIDinImageText(image, data);
}

// Sets the collection's zoom back to the stored view zoom. It is the last step of a load, as in
// loadDataStringToCurrent, and does nothing without a collection.
void WzMainWindow::loadFromIDHelper()
{
    if (m_collection)
        m_collection->setZoom(storedViewZoom());
}

void WzMainWindow::cloudRecordReceived(QString s)
{
    m_library->cloudRecordReceived(s);
}

void WzMainWindow::loadCloudRecord(QString s)
{
    m_library->loadCloudRecord(s);
}

bool WzMainWindow::loadFromClipID(QString text)
{
    return m_library->loadFromClipID(text);
}

bool WzMainWindow::loadFromClipCompressedID(QString text)
{
    return m_library->loadFromClipCompressedID(text);
}

// Loads the text into the graphic that is current now instead of going through the library. With
// no current graphic, or with text the graphic refuses, it returns false and leaves the zoom
// alone.
bool WzMainWindow::loadDataStringToCurrent(QString text)
{
    WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr;
    if (!graphic || !graphic->loadDataString(text))
        return false;
    loadFromIDHelper();
    return true;
}

// Does the same for compressed data, but empties the clipboard after a successful load instead of
// restoring the zoom. A failed load leaves the clipboard's content in place.
bool WzMainWindow::loadCompressedToCurrent(QString data)
{
    WzGraphicBase *graphic = m_collection ? m_collection->currentGraphic() : nullptr;
    if (!graphic || !graphic->loadCompressed(data))
        return false;
    // The system clipboard is emptied before the signal goes out, so directly connected receivers
    // already find it cleared, and a later processClipboard does not meet the data just loaded.
    QGuiApplication::clipboard()->clear();
    emit clearClipboard();
    return true;
}

// Asks first and passes the id to the library after a Yes. The box has no parent window, and any
// other answer, closing the box included, keeps the graphic.
void WzMainWindow::deleteID(QString id)
{
    UserNotice notice;
    notice.icon = QMessageBox::Question;
    notice.title = QStringLiteral("Delete Graphic");
    notice.text = QStringLiteral("Delete ") + id + QStringLiteral("?");
    notice.buttons = QMessageBox::Yes | QMessageBox::No;
    if (notifyUser(nullptr, notice) != QMessageBox::Yes)
        return;
    m_library->deleteID(id);
}

// The clipboard

void WzMainWindow::addImageToClipboard(QImage *image)
{
    m_clipboard->addImageToClipboard(image);
}

void WzMainWindow::addSVGToClipboard()
{
    m_clipboard->addSVGToClipboard();
}

void WzMainWindow::flushClipboard()
{
    m_clipboard->flushClipboard();
}

void WzMainWindow::copyLinkToClipboard()
{
    m_clipboard->copyLinkToClipboard();
}

void WzMainWindow::copyOACToClipboard()
{
    m_clipboard->copyOACToClipboard();
}

// Picks up what may have changed while another window had the focus: the clipboard first, then the
// global parameters from their store. Both calls return a bool that is dropped here, so a failure
// of the first does not stop the second.
void WzMainWindow::focusInCheck()
{
    qCDebug(wzShell) << "Focus In";
    processClipboard();
    updateGlobalParametersFromDatabase();
}

// Gives menu and tool-bar actions a slot without a result; callers that need to know whether the
// paste worked use pasteClipboard.
void WzMainWindow::editPaste()
{
    pasteClipboard();
}

bool WzMainWindow::processClipboard()
{
    return m_clipboard->processClipboard();
}

bool WzMainWindow::pasteClipboard()
{
    return m_clipboard->pasteClipboard();
}

bool WzMainWindow::convertClipboardMathML()
{
    return m_clipboard->convertClipboardMathML();
}

void WzMainWindow::processClipboardImage(QImage image)
{
    m_clipboard->processClipboardImage(image);
}

void WzMainWindow::imageDownloaded()
{
    // Goes to the library and not to the clipboard part, because imageDownloader() comes from the
    // library as well.
    m_library->imageDownloaded();
}

// History, notifications and publishing

QString WzMainWindow::fillThumbImage(QString id)
{
    return m_services->fillThumbImage(id);
}

void WzMainWindow::viewHistory()
{
    m_services->viewHistory();
}

void WzMainWindow::viewNotifications()
{
    m_services->viewNotifications();
}

void WzMainWindow::updateNotificationsButton()
{
    m_services->updateNotificationsButton();
}

void WzMainWindow::uploadPageStatic(
    QString id, QString owner, QString user, QString code, QString svg)
{
    // svg is a by-value parameter and is handed on by move, which spares a copy of the page's
    // text. It must not be read after this call.
    m_services->uploadPageStatic(id, owner, user, code, std::move(svg));
}

void WzMainWindow::publishToWeb()
{
    m_services->publishToWeb();
}

void WzMainWindow::publishingComplete()
{
    m_services->publishingComplete();
}

void WzMainWindow::publishingFailed(QString text)
{
    m_services->publishingFailed(text);
}

void WzMainWindow::changeCloudUserName()
{
    m_services->changeCloudUserName();
}
