/*
 * Moves single graphics between the window's collection, the local library and the cloud library,
 * with WzGraphicsDatabaseRecord as the carrier. Loading by id looks in the local library first; an
 * id missing there can start a cloud request, whose answer comes back later through
 * cloudRecordReceived. The pending request is held in m_cloudProgress, m_cloudRequestId and
 * m_cloudTarget, which are set and cleared together, and a null m_cloudProgress means that no
 * request is pending. Ownership or a public mark decides whether a stored record may be opened,
 * and a loaded graphic then belongs to the present account.
 */
#include "WzGraphicLibrary.h"

#include "ClipboardReading.h"
#include "CloudRecordText.h"
#include "ProcessValues.h"
#include "ShellLogging.h"
#include "ViewZoom.h"
#include "WzGraphicBase.h"
#include "WzGraphicCollection.h"
#include "WzMainWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QProgressDialog>
#include <QUuid>

#include <memory>

namespace {

// Storing, reading and deleting here share this table name. WzDocumentCommands::mergeDatabase
// spells out the same name, so the two must change together.
const QString graphicsTable = QStringLiteral("Graphics");

} // namespace

WzGraphicLibrary::WzGraphicLibrary(WzMainWindow &window)
    : m_window(window)
{
    QObject::connect(&m_cloudDatabase, SIGNAL(recordAvailable(QString)), &m_window,
        SLOT(cloudRecordReceived(QString)));
    // The window's slot, so a product's override takes the downloaded image.
    QObject::connect(&m_imageDownloader, SIGNAL(complete()), &m_window, SLOT(imageDownloaded()));
}

WzGraphicLibrary::~WzGraphicLibrary()
{
    // The dialog is created without a parent, so a request still pending at destruction would
    // leave it behind. Deleting null is harmless when there is none.
    delete m_cloudProgress;
}

WzGraphicBase *WzGraphicLibrary::currentGraphic() const
{
    return m_window.m_collection ? m_window.m_collection->currentGraphic() : nullptr;
}

QString WzGraphicLibrary::accountUserName() const
{
    return m_window.m_officeIntegration.accountUserName();
}

// Keeping graphics in the library

void WzGraphicLibrary::saveGraphicRecord(WzGraphicsDatabaseRecord &record)
{
    // Records are looked up by id, so one without an id could not be found again and is passed
    // over silently.
    if (!record.id.isEmpty())
        m_window.m_localDatabase.storeRecord(record, graphicsTable);
}

void WzGraphicLibrary::saveToID(WzGraphicBase *graphic)
{
    if (!graphic)
        return;
    WzGraphicsDatabaseRecord record = graphic->toRecord();
    m_window.m_localDatabase.storeRecord(record, graphicsTable);
    // The graphic now matches its library record, so its tracking ends with the save.
    graphic->setTracking(false);
    m_window.showStatusMessage(WzMainWindow::tr("Graphic kept in the graphic library"), 3000);
}

void WzGraphicLibrary::saveSelectedToID(WzGraphicCollection *collection)
{
    if (!collection)
        return;
    WzGraphicsDatabaseRecord record = collection->currentRecord();
    m_window.m_localDatabase.storeRecord(record, graphicsTable);
    collection->setTracking(false);
    if (collection->currentGraphic())
        m_window.showStatusMessage(WzMainWindow::tr("Graphic kept in the graphic library"), 3000);
}

void WzGraphicLibrary::saveSelectedLocal()
{
    if (thumbExistsSelected())
        m_window.saveSelectedToID(m_window.m_collection);
}

bool WzGraphicLibrary::thumbExistsSelected() const
{
    WzGraphicBase *graphic = currentGraphic();
    // The test for a current graphic is part of the answer, so callers need no null check of their
    // own.
    return graphic && !graphic->thumbnailText().isEmpty();
}

void WzGraphicLibrary::fillSelectedThumb(const QImage *image)
{
    WzGraphicBase *graphic = currentGraphic();
    if (image && graphic)
        graphic->fillThumbFromImage(*image);
}

// Renders the current graphic, refreshes its thumbnail from the image and then keeps it in the
// library. The order matters: the record is made from the graphic, so a thumbnail filled
// afterwards would be missing from it.
void WzGraphicLibrary::updateThumbAndSaveToID()
{
    m_window.saveGlobalParameters();
    WzGraphicCollection *collection = m_window.m_collection;
    if (collection) {
        int dpi = collection->useHighResolution ? collection->highExportDpi()
                                                : collection->normalExportDpi();
        const std::unique_ptr<QImage> image = collection->renderCurrentImage(dpi, true, true);
        WzGraphicBase *graphic = collection->currentGraphic();
        // A failed rendering leaves the earlier thumbnail in place, and the graphic is still kept
        // if it has one. Only a graphic with no thumbnail text at all is skipped.
        if (image && !image->isNull() && graphic)
            graphic->fillThumbFromImage(*image);
        if (thumbExistsSelected())
            m_window.saveSelectedToID(collection);
    }
    m_window.cleanRecoverySaveFile();
}

// Does for a given graphic what updateThumbAndSaveToID does for the current one. The result goes
// through the window's saveToID, which here stores into the local library; no cloud call is made
// in this method.
void WzGraphicLibrary::wzCloudSave(WzGraphicBase *graphic)
{
    WzGraphicCollection *collection = m_window.m_collection;
    if (!graphic || !collection)
        return;
    int dpi = collection->useHighResolution ? collection->highExportDpi()
                                            : collection->normalExportDpi();
    const std::unique_ptr<QImage> image = graphic->renderImage(dpi, true, true);
    qCDebug(wzShell) << "WzCloudSave";
    if (image && !image->isNull())
        graphic->fillThumbFromImage(*image);
    if (!graphic->thumbnailText().isEmpty())
        m_window.saveToID(graphic);
}

void WzGraphicLibrary::saveFileToCloud()
{
    if (!m_window.m_collection)
        return;
    for (WzGraphicBase *graphic : m_window.m_collection->graphics())
        m_window.wzCloudSave(graphic);
}

void WzGraphicLibrary::deleteID(const QString &id)
{
    // The id is removed from both libraries, so a later load does not find the local record gone
    // and fetch the same graphic from the cloud again.
    m_window.m_localDatabase.deleteRecord(id, graphicsTable);
    m_cloud->deleteRecord(id, accountUserName());
}

// Loading by id

bool WzGraphicLibrary::mayLoadRecord(const WzGraphicsDatabaseRecord &record) const
{
    // Names are compared exactly: a loose match would open another user's private graphics.
    return record.owner == accountUserName() || record.permissions == QLatin1String("public");
}

// The record is taken by value because its owner is overwritten with the present account before
// loading; the caller's copy keeps the real owner. Permission must therefore be checked before
// this call, as loadPermittedRecord does.
bool WzGraphicLibrary::loadRecordIntoCurrent(WzGraphicsDatabaseRecord record, bool repaint)
{
    WzGraphicBase *graphic = currentGraphic();
    if (!graphic)
        return false;
    record.owner = accountUserName();
    m_window.m_lastOwnRecord = record;
    // A false result is reported as a graphic of another product, named through the record's
    // product number.
    if (!graphic->fromRecord(record)) {
        m_window.showStatusMessage(
            WzMainWindow::tr("The graphic was produced with %1 and cannot be loaded into %2")
                .arg(productNames().value(record.product), productDisplayName()),
            5000);
        return false;
    }
    // Loading is not an edit by the user, so tracking is turned off once the graphic has its new
    // content.
    m_window.m_collection->setTracking(false);
    if (repaint)
        m_window.m_collection->updateScreen();
    m_window.showStatusMessage(WzMainWindow::tr("Graphic loaded from the graphic library"), 3000);
    return true;
}

void WzGraphicLibrary::startFreshGraphic()
{
    m_window.newGraphic(nullptr);
    if (!m_window.m_collection)
        return;
    m_window.m_collection->setTracking(false);
    // The blank graphic's record replaces the one remembered from an earlier load.
    m_window.m_lastOwnRecord = m_window.m_collection->currentRecord();
}

bool WzGraphicLibrary::loadPermittedRecord(const WzGraphicsDatabaseRecord &record, bool repaint)
{
    if (!mayLoadRecord(record)) {
        m_window.showStatusMessage(WzMainWindow::tr("Cannot Load Graphic - The requested graphic "
                                                    "has not been made public by its owner"),
            0);
        return false;
    }
    // Comes after the permission check, so a refused record does not leave an extra blank graphic
    // behind.
    if (!currentGraphic())
        m_window.newGraphic(nullptr);
    return loadRecordIntoCurrent(record, repaint);
}

// The result is true only for a graphic loaded from the local library at once. When the cloud is
// asked it is false, even if the graphic arrives later, so a caller must not read false as a final
// failure.
bool WzGraphicLibrary::loadFromID(const WzImageInfo &image)
{
    const QString id = image.id.toString();
    const WzGraphicsDatabaseRecord record = m_window.m_localDatabase.getRecord(id, graphicsTable);
    bool loaded = false;
    if (record.id.isEmpty()) {
        // The answer goes into the fresh graphic made for it, whatever is current by then.
        startFreshGraphic();
        // Must follow startFreshGraphic, because the request remembers whatever graphic is current
        // at this moment as its target.
        requestCloudRecord(id);
    } else {
        loaded = loadPermittedRecord(record, true);
    }
    m_window.loadFromIDHelper();
    m_window.updateGlobalParametersFromDatabase();
    m_window.update();
    return loaded;
}

// Like loadFromID, but an id missing from the local library only yields a blank graphic: the cloud
// is not asked.
bool WzGraphicLibrary::loadFromCompressedID(const WzImageInfo &image)
{
    const QString id = image.id.toString();
    const WzGraphicsDatabaseRecord record = m_window.m_localDatabase.getRecord(id, graphicsTable);
    bool loaded = false;
    if (record.id.isEmpty()) {
        startFreshGraphic();
    } else {
        loaded = loadPermittedRecord(record, true);
    }
    m_window.updateGlobalParametersFromDatabase();
    m_window.update();
    return loaded;
}

void WzGraphicLibrary::loadFromIDinImageText(const WzImageInfo &image, const QString &data)
{
    // A null QUuid would turn into a string of zeros, not an empty one, so it is mapped to an
    // empty id, which the branches below treat as nothing to load.
    const QString id = image.id.isNull() ? QString() : image.id.toString();
    WzGraphicsDatabaseRecord record = id.isEmpty()
        ? WzGraphicsDatabaseRecord()
        : m_window.m_localDatabase.getRecord(id, graphicsTable);
    // Three sources are tried in order: the local record with its permission check, the data that
    // came with the image, and the cloud. Without an id none of them applies and only the refresh
    // at the end runs.
    if (!record.id.isEmpty()) {
        loadPermittedRecord(record, false);
    } else if (!id.isEmpty() && !data.isEmpty()) {
        // The data beside the id stands in for the missing library record; the user holds it.
        record.id = id;
        record.data = data;
        record.product = productNumber();
        if (!currentGraphic())
            m_window.newGraphic(nullptr);
        loadRecordIntoCurrent(record, false);
    } else if (!id.isEmpty()) {
        // Unlike loadFromID, this reuses the current graphic as the target of the request and
        // makes a blank one only when there is none.
        if (!currentGraphic())
            m_window.newGraphic(nullptr);
        requestCloudRecord(id);
    }
    m_window.loadFromIDHelper();
    if (m_window.m_collection)
        m_window.m_collection->setZoom(storedViewZoom());
    m_window.updateGlobalParametersFromDatabase();
    m_window.update();
}

bool WzGraphicLibrary::loadFromClipID(const QString &text)
{
    // Text that is not exactly a graphic id gives a null id, and the clipboard is left untouched.
    const QUuid id = exactGraphicId(text);
    if (id.isNull())
        return false;
    const bool loaded = m_window.loadFromID({id, 2, 0}, 5);
    // The clipboard is emptied only after a graphic was loaded, so the same id is not picked up
    // again. After a refusal, or while the cloud is still being asked, the text stays there.
    if (loaded) {
        QGuiApplication::clipboard()->clear();
        emit m_window.clearClipboard();
        qCDebug(wzShell) << "Successful load from clipID";
    }
    return loaded;
}

bool WzGraphicLibrary::loadFromClipCompressedID(const QString &text)
{
    const QUuid id = exactGraphicId(text);
    if (id.isNull())
        return false;
    const bool loaded = m_window.loadFromCompressedID({id, 2, 0});
    if (loaded) {
        QGuiApplication::clipboard()->clear();
        emit m_window.clearClipboard();
        qCDebug(wzShell) << "Successful load from compressed ID";
    }
    return loaded;
}

// Fills the current graphic from record text handed in directly. Nothing is stored in the library
// and the owner in the record is kept, in contrast to cloudRecordReceived.
void WzGraphicLibrary::loadCloudRecord(const QString &text)
{
    WzGraphicsDatabaseRecord record;
    if (!readCloudRecordText(text, record))
        return;
    WzGraphicBase *graphic = currentGraphic();
    if (!graphic)
        return;
    if (!mayLoadRecord(record)) {
        m_window.showStatusMessage(WzMainWindow::tr("Cannot Load Graphic - The requested graphic "
                                                    "has not been made public by its owner"),
            0);
        return;
    }
    graphic->fromRecord(record);
}

// The cloud library

void WzGraphicLibrary::setCloudDatabase(WzGraphicDatabaseCloud *cloud)
{
    // The pending request is cancelled while m_cloud still points to the database that is running
    // it.
    m_window.cancelCloudRequest();
    QObject::disconnect(
        m_cloud, SIGNAL(recordAvailable(QString)), &m_window, SLOT(cloudRecordReceived(QString)));
    // Null returns to the built-in database. The old connection is removed first, so setting the
    // same database twice does not deliver each answer twice.
    m_cloud = cloud ? cloud : &m_cloudDatabase;
    QObject::connect(
        m_cloud, SIGNAL(recordAvailable(QString)), &m_window, SLOT(cloudRecordReceived(QString)));
}

void WzGraphicLibrary::requestCloudRecord(const QString &id)
{
    // One request at a time: a new one abandons the one before, with its dialog.
    m_window.cancelCloudRequest();
    // The request state is complete before requestRecord is called, because an answer that finds
    // no dialog is ignored.
    m_cloudRequestId = id;
    m_cloudTarget = currentGraphic();
    // With minimum and maximum both 0 the dialog shows a busy indicator, as the progress of the
    // request is not known.
    m_cloudProgress = new QProgressDialog(
        QStringLiteral("Attempting to load remote graphic..."), QStringLiteral("Cancel"), 0, 0);
    QObject::connect(m_cloudProgress, SIGNAL(canceled()), &m_window, SLOT(cancelCloudRequest()));
    m_cloudProgress->show();
    if (!m_cloud->requestRecord(id)) {
        m_window.cancelCloudRequest();
        m_window.showStatusMessage(
            WzMainWindow::tr("Cannot Load Graphic - There is no connection to our server"), 0);
    }
}

void WzGraphicLibrary::endRequest()
{
    // The dialog may be the sender of the signal that got here, so it goes when control returns.
    m_cloudProgress->disconnect(&m_window);
    m_cloudProgress->hide();
    m_cloudProgress->deleteLater();
    m_cloudProgress = nullptr;
    m_cloudRequestId.clear();
    m_cloudTarget = nullptr;
}

void WzGraphicLibrary::cancelCloudRequest()
{
    if (!m_cloudProgress)
        return;
    // The state is cleared before the database is told to cancel, so an answer sent during the
    // cancelling is ignored. Calling this with nothing pending does nothing.
    endRequest();
    m_cloud->cancelRequest();
}

void WzGraphicLibrary::cloudRecordReceived(const QString &text)
{
    // An answer that comes after a cancellation finds no dialog and is dropped.
    if (!m_cloudProgress)
        return;
    // Copied first, since endRequest clears both members. The target is a QPointer, which turns
    // null by itself if the graphic is deleted.
    const QString id = m_cloudRequestId;
    const QPointer<WzGraphicBase> target = m_cloudTarget;
    endRequest();
    // An empty answer is a request that failed or ran out of time.
    if (text.isEmpty()) {
        m_window.showStatusMessage(
            WzMainWindow::tr("Cannot Load Graphic - There is no connection to our server"), 0);
        return;
    }

    WzGraphicsDatabaseRecord record = WzGraphicDatabaseCloud::parseRecord(text);
    // A parsed answer without an owner is taken to mean that the server has no such graphic.
    if (record.owner.isEmpty()) {
        m_window.showStatusMessage(WzMainWindow::tr("Cannot Load Graphic - The requested graphic "
                                                    "does not exist on our server"),
            0);
        return;
    }
    const bool mine = record.owner == accountUserName();
    if (!mine && record.permissions != QLatin1String("public")) {
        // Another user's private graphic is not kept here: it could never be loaded.
        m_window.showStatusMessage(WzMainWindow::tr("Cannot Load Graphic - The requested graphic "
                                                    "has not been made public by its owner"),
            0);
        return;
    }
    // The answer names no id: the record is the one that was asked for.
    record.id = id;
    // Stored under the requested id and with its real owner, so the next load of that id is
    // answered locally. This has to come before the id and owner are changed for the loaded copy.
    m_window.m_localDatabase.insertRecord(record, graphicsTable);
    if (mine)
        m_window.m_lastOwnRecord = record;

    // The loaded graphic is a new library graphic of this user, not the fetched one.
    record.newGraphicId();
    record.owner = accountUserName();
    // The fetched record stays in the library even when its target graphic is gone; only the
    // loading is skipped.
    if (!target) {
        qCDebug(wzShell) << "Cloud record arrived after its graphic was closed";
        return;
    }
    if (!target->fromRecord(record)) {
        m_window.showStatusMessage(
            WzMainWindow::tr("The graphic was produced with %1 and cannot be loaded into %2")
                .arg(productNames().value(record.product), productDisplayName()),
            5000);
        return;
    }
    if (m_window.m_collection) {
        m_window.m_collection->setTracking(false);
        m_window.m_collection->updateScreen();
    }
    m_window.showStatusMessage(WzMainWindow::tr("Graphic loaded from the graphic library"), 3000);
    m_window.update();
}

// A pasted remote image

void WzGraphicLibrary::imageDownloaded()
{
    // Bytes that cannot be read as an image give a null image, and the download is then dropped
    // without a message.
    const QImage image = readClipboardImageBytes(m_imageDownloader.downloadedData());
    if (!image.isNull())
        m_window.processClipboardImage(image);
}
