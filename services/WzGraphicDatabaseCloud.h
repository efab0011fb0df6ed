#pragma once

#include "WzGraphicsDatabaseRecord.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QNetworkReply;

// Client of the cloud copy of the graphic library ("/graphicsDatabase.php" of the web service):
// lists an owner's ids page by page, gets, updates and deletes one record. Each kind of request
// has one pending reply; while it is pending a second request of that kind is refused, so no
// answer is ever lost or mixed up. Every request carries a time limit, and a request that fails
// or runs out of time emits requestFailed. A get request that was sent always ends in exactly
// one recordAvailable (empty when it failed), unless it was cancelled, so a waiting caller is
// never left waiting.
class WzGraphicDatabaseCloud : public QObject
{
    Q_OBJECT

public:
    // The kinds of request, as requestFailed names them.
    enum Request
    {
        List,
        Get,
        Update,
        Delete
    };
    Q_ENUM(Request)

    WzGraphicDatabaseCloud();
    ~WzGraphicDatabaseCloud() override;

    // The owner the main window deletes as; the list request names its own owner.
    void setOwner(const QString &owner);
    QString owner() const { return m_owner; }

    // Each returns false when nothing was sent: no connection, no safe service address, a
    // request of the kind still pending, or (for an update) uploads not allowed or a record too
    // long for the protocol.
    bool requestList(const QString &owner, const QString &user, qint64 start, qint64 stop,
        const QString &nextPartition, const QString &nextRow);
    virtual bool requestRecord(const QString &id);
    // Drops the get request in progress, so that its answer never arrives.
    virtual void cancelRequest();
    bool sendRecord(const WzGraphicsDatabaseRecord &record);
    virtual bool deleteRecord(const QString &id, const QString &owner);

    // The first record of an answer text: fields "name:value" separated by "***,***", records
    // separated by "***!***". An answer whose first record does not begin with "owner:", or
    // whose data is longer than the protocol carries, gives a constructed record.
    static WzGraphicsDatabaseRecord parseRecord(const QString &text);

    // The longest data that travels (six pieces); a longer record is refused both ways.
    static constexpr qsizetype maximumDataLength = 192000;

signals:
    void recordAvailable(QString record);
    void partialCloudListAvailable(QStringList ids);
    void cloudListComplete();
    void insertFinished();
    void requestFailed(WzGraphicDatabaseCloud::Request request);

public slots:
    void getRecordFinished();
    void getList();
    void insertRecordFinished();
    void deleteRecordFinished();

private:
    QString m_owner;
    QString m_listOwner;
    QString m_user;
    qint64 m_start = 0;
    qint64 m_stop = 0;
    QString m_nextPartition;
    QString m_nextRow;
    QNetworkReply *m_getReply = nullptr;
    QNetworkReply *m_listReply = nullptr;
    QNetworkReply *m_updateReply = nullptr;
    QNetworkReply *m_deleteReply = nullptr;
};
