#pragma once

#include "WzGraphicDatabaseCloud.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class WzGraphicDatabaseLocal;

// Keeps the local graphic library and the user's cloud library in step for a window of creation
// times: the local graphics the cloud lacks go up one at a time, newest first; then the cloud
// graphics the local library lacks come down one at a time, in the cloud's order. The id alone
// decides: nothing is deleted, contents are never compared and a download never replaces a
// graphic the library holds. A request that fails or runs out
// of time gives the synchronisation up, so the next one starts afresh.
class WzGraphicSyncService : public QObject
{
    Q_OBJECT

public:
    WzGraphicSyncService(WzGraphicDatabaseLocal *local, const QString &owner);

    void setOwner(const QString &owner);
    void setUser(const QString &user);
    QString owner() const { return m_owner; }
    QString user() const { return m_user; }
    WzGraphicDatabaseCloud &cloud() { return m_cloud; }
    WzGraphicDatabaseLocal *local() const { return m_local; }

    // The graphics created since one day before the last synchronisation finished ("Sync" /
    // "lastSync" in the program's settings; from the beginning when there was none). False when
    // nothing started: a synchronisation is under way, or the list request could not be sent.
    bool syncRecent();
    // All graphics created up to now.
    bool syncAll();
    bool isSyncing() const { return m_step != Step::Idle; }

private slots:
    void partialCloudListAvailable(QStringList ids);
    void recordAvailable(QString text);
    void loadLocalList(qulonglong start, qulonglong stop);
    void insertFinished();
    void reconcileLists();
    void downloadCloudRecords();
    void requestFailed();

private:
    enum class Step
    {
        Idle,
        Listing,
        Uploading,
        Downloading
    };

    bool start(qint64 from);
    void uploadNext();
    // Walks the cloud queue past the ids held locally; false when it ran empty.
    bool requestNextDownload();
    void finish();
    void giveUp();

    WzGraphicDatabaseLocal *m_local;
    WzGraphicDatabaseCloud m_cloud;
    QString m_owner;
    QString m_user;
    QStringList m_uploadQueue;
    QStringList m_cloudQueue;
    QStringList m_localSnapshot;
    QSet<QString> m_cloudIds;
    QSet<QString> m_localIds;
    Step m_step = Step::Idle;
};
