/*
 * Exchanges the graphics one owner created in a time window between the local library and the
 * cloud, one request at a time. start reads the local ids and asks for the cloud list,
 * reconcileLists begins the uploads once that list is complete, and the downloads follow when the
 * upload queue is empty. m_step holds the current stage, and a slot called in another stage
 * ignores its signal. Records are matched by id alone, so a graphic present on both sides is
 * neither compared nor updated.
 */
#include "WzGraphicSyncService.h"

#include "ServicesLogging.h"
#include "TimeSource.h"
#include "WzGraphicDatabaseLocal.h"

#include <QSettings>
#include <QUuid>

namespace {

const QString graphicsTable = QStringLiteral("Graphics");
const QString lastSyncKey = QStringLiteral("Sync/lastSync");
constexpr qint64 oneDay = 86400000;

// Text that does not parse gives a null UUID, so malformed ids and the null UUID itself are both
// refused.
bool isGraphicId(const QString &id)
{
    return !QUuid::fromString(id).isNull();
}

} // namespace

WzGraphicSyncService::WzGraphicSyncService(WzGraphicDatabaseLocal *local, const QString &owner)
    : m_local(local)
    , m_owner(owner)
{
    connect(&m_cloud, &WzGraphicDatabaseCloud::partialCloudListAvailable, this,
        &WzGraphicSyncService::partialCloudListAvailable);
    connect(&m_cloud, &WzGraphicDatabaseCloud::recordAvailable, this,
        &WzGraphicSyncService::recordAvailable);
    connect(&m_cloud, &WzGraphicDatabaseCloud::cloudListComplete, this,
        &WzGraphicSyncService::reconcileLists);
    connect(&m_cloud, &WzGraphicDatabaseCloud::insertFinished, this,
        &WzGraphicSyncService::insertFinished);
    // The slot drops the signal's argument: a failure of any kind ends the run.
    connect(&m_cloud, &WzGraphicDatabaseCloud::requestFailed, this,
        &WzGraphicSyncService::requestFailed);
}

void WzGraphicSyncService::setOwner(const QString &owner)
{
    m_owner = owner;
}

void WzGraphicSyncService::setUser(const QString &user)
{
    m_user = user;
}

bool WzGraphicSyncService::syncRecent()
{
    // The first synchronisation ever starts at the beginning of time.
    const qint64 lastSync = QSettings().value(lastSyncKey, oneDay).toLongLong();
    // With no saved time this is 86400000 - 86400000 = 0. Later runs look back one extra day, and
    // a saved value below one day is held at 0 instead of going negative.
    return start(qMax<qint64>(0, lastSync - oneDay));
}

bool WzGraphicSyncService::syncAll()
{
    return start(0);
}

bool WzGraphicSyncService::start(qint64 from)
{
    if (m_step != Step::Idle || !m_local)
        return false;
    const qint64 stop = currentMSecsSinceEpoch();
    m_cloudQueue.clear();
    m_cloudIds.clear();
    loadLocalList(qulonglong(from), qulonglong(stop));
    // Set before the request, because the list slots drop ids that arrive in any other step.
    m_step = Step::Listing;
    if (!m_cloud.requestList(m_owner, m_user, from, stop, QString(), QString())) {
        giveUp();
        return false;
    }
    return true;
}

void WzGraphicSyncService::loadLocalList(qulonglong start, qulonglong stop)
{
    m_uploadQueue
        = m_local->idsCreatedBetween(qint64(start), qint64(stop), false, graphicsTable, -1);
    qCDebug(wzServices) << "Local List" << m_uploadQueue.size();
}

void WzGraphicSyncService::partialCloudListAvailable(QStringList ids)
{
    if (m_step != Step::Listing)
        return;
    for (const QString &id : ids) {
        if (isGraphicId(id)) {
            m_cloudQueue << id;
            m_cloudIds.insert(id);
        }
    }
}

void WzGraphicSyncService::reconcileLists()
{
    if (m_step != Step::Listing)
        return;
    qCDebug(wzServices) << "reconcileLists";
    // Uploading empties the queue, so its ids are kept for the downloads to check. With A and B
    // local and B and C in the cloud, A is sent, B is skipped both ways and C is fetched.
    m_localSnapshot = m_uploadQueue;
    m_localIds = QSet<QString>(m_localSnapshot.cbegin(), m_localSnapshot.cend());
    m_step = Step::Uploading;
    uploadNext();
}

void WzGraphicSyncService::insertFinished()
{
    if (m_step == Step::Uploading)
        uploadNext();
}

// Sends at most one record per call, then waits for insertFinished to call it again; only an
// exhausted queue leads on to the downloads.
void WzGraphicSyncService::uploadNext()
{
    while (!m_uploadQueue.isEmpty()) {
        const QString id = m_uploadQueue.takeFirst();
        if (m_cloudIds.contains(id))
            continue;
        const WzGraphicsDatabaseRecord record = m_local->getRecord(id, graphicsTable);
        // A row that cannot be read is left where it is rather than sent half empty.
        if (record.id.isEmpty()) {
            qCDebug(wzServices) << "Local record not readable, not uploaded" << id;
            continue;
        }
        if (!m_cloud.sendRecord(record)) {
            giveUp();
            return;
        }
        return;
    }
    downloadCloudRecords();
}

void WzGraphicSyncService::downloadCloudRecords()
{
    m_step = Step::Downloading;
    if (m_cloudQueue.isEmpty()) {
        m_step = Step::Idle;
        return;
    }
    if (!requestNextDownload())
        finish();
}

void WzGraphicSyncService::recordAvailable(QString text)
{
    if (m_step != Step::Downloading)
        return;
    qCDebug(wzServices) << "Record Available";
    if (!text.isEmpty()) {
        // parseRecord reads just the first record of a text, so each piece is parsed separately.
        for (const QString &piece : text.split(QStringLiteral("***!***"))) {
            if (!piece.startsWith(QLatin1String("owner:")))
                continue;
            WzGraphicsDatabaseRecord record = WzGraphicDatabaseCloud::parseRecord(piece);
            // Only the user's own graphics come into the library.
            if (record.owner != m_owner) {
                qCDebug(wzServices) << "Cloud record of another owner not stored" << record.id;
                continue;
            }
            // A reply may carry more records than the one asked for; a graphic the library
            // already holds is the user's and stays as it is, so a download only ever adds.
            if (isGraphicId(record.id) && m_local->insertRecord(record, graphicsTable))
                qCDebug(wzServices) << "Updated local record for " << record.id;
        }
    }
    if (!requestNextDownload())
        finish();
}

bool WzGraphicSyncService::requestNextDownload()
{
    while (!m_cloudQueue.isEmpty()) {
        const QString id = m_cloudQueue.takeFirst();
        if (id.isEmpty() || m_localIds.contains(id))
            continue;
        qCDebug(wzServices) << "new Get Record" << id;
        if (!m_cloud.requestRecord(id)) {
            giveUp();
            // True although nothing was sent: the run has already ended, and false would make the
            // caller save a sync time through finish.
            return true;
        }
        return true;
    }
    return false;
}

void WzGraphicSyncService::finish()
{
    QSettings settings;
    // This is later than the stop time of the lists; the one-day overlap in syncRecent covers
    // graphics created during a run shorter than that.
    settings.setValue(lastSyncKey, currentMSecsSinceEpoch());
    settings.sync();
    m_step = Step::Idle;
}

void WzGraphicSyncService::requestFailed()
{
    if (m_step != Step::Idle)
        giveUp();
}

// Leaves the saved sync time untouched, so the next syncRecent starts from the same point again.
void WzGraphicSyncService::giveUp()
{
    qCDebug(wzServices) << "Synchronisation given up";
    m_uploadQueue.clear();
    m_cloudQueue.clear();
    m_cloudIds.clear();
    m_localIds.clear();
    m_step = Step::Idle;
}
