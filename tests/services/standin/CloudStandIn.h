#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QHttpServer;
class QHttpServerRequest;
class QHttpServerResponder;

// One request as the stand-in received it: the path and the decoded form fields in the order
// sent.
struct StandInRequest
{
    QString path;
    QList<QPair<QString, QString>> fields;

    QString value(const QString &name) const;
    QStringList names() const;
};

// A stand-in of the maker's web service for tests and benchmarks: a real HTTP server on
// 127.0.0.1 at a free port, keeping its graphics, options and published pages in SQLite. It
// answers "/graphicsDatabase.php", "/optionsDatabase.php" and "/svgDatabase.php" with the
// replies the cloud clients read, and decodes form bodies as a web server does ("+" is a blank).
class CloudStandIn : public QObject
{
    Q_OBJECT

public:
    CloudStandIn();
    ~CloudStandIn() override;

    // False when no port could be had.
    bool start();
    // "http://127.0.0.1:<port>".
    QString baseAddress() const;

    // Every request received, in order.
    const QList<StandInRequest> &requests() const { return m_requests; }
    int count(const QString &path, const QString &action) const;
    // The first request of this path and action; an empty one when none came.
    StandInRequest first(const QString &path, const QString &action) const;
    void clearRequests() { m_requests.clear(); }

    // Ids per list page.
    int pageSize = 500;
    // Requests of this path get no answer at all while set.
    QString stalledPath;
    // Requests of this path are answered "500 Internal Server Error" while set.
    QString failingPath;
    // When set, stalledPath and failingPath hold back only the requests of this action.
    QString troubledAction;
    // When set, every record is answered as this owner's (a service that mixes up accounts).
    QString answeredOwner;
    // The records of these ids follow the one asked for in every get reply (a service that
    // answers with more than one record).
    QStringList appendedRecords;
    // The status answered to "/svgDatabase.php".
    int svgStatus = 200;

    // Records held, as the service's tables hold them.
    int recordCount();
    void clearRecords();
    QString recordData(const QString &id);
    // Puts a record straight into the service's table.
    void addRecord(const QString &id, const QString &owner, qint64 created, const QString &data);
    QString publishedSvg(const QString &id);
    // The stored options text (Base64) and time of an owner.
    QPair<QString, qint64> storedOptions(const QString &owner);
    void storeOptions(const QString &owner, const QString &base64, qint64 syncTime);

private:
    void answer(const QHttpServerRequest &request, QHttpServerResponder &&responder);
    QByteArray graphics(const StandInRequest &request);
    QByteArray options(const StandInRequest &request);
    QByteArray listPage(const StandInRequest &request);
    QByteArray recordText(const QString &id);

    std::unique_ptr<QHttpServer> m_server;
    quint16 m_port = 0;
    QString m_connection;
    QSqlDatabase m_database;
    QList<StandInRequest> m_requests;
    std::vector<std::unique_ptr<QHttpServerResponder>> m_stalled;
};
