/*
 * Plays the cloud service over HTTP on the local machine, backed by SQLite tables held in memory.
 * A request on a routed path goes to answer(), which decodes the form, logs it, and then holds it
 * back, fails it or passes it to the code for its table. Long texts travel in numbered pieces that
 * are joined on the way in and cut again on the way out. The record and options functions reach
 * the same tables without HTTP, so a test can prepare or check what the service holds. start() has
 * to succeed before baseAddress() names a usable port.
 */
#include "CloudStandIn.h"

#include <QHostAddress>
#include <QHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

namespace {

const QString fieldSeparator = QStringLiteral("***,***");
// Counted in QString characters, not bytes: a text of 40000 goes out as one piece of 32000 and one
// of 8000.
constexpr qsizetype pieceLength = 32000;

QList<QPair<QString, QString>> decodeForm(const QByteArray &body)
{
    QList<QPair<QString, QString>> fields;
    for (const QByteArray &pair : body.split('&')) {
        // An empty body still splits into one empty pair, which must not become a field without a
        // name.
        if (pair.isEmpty())
            continue;
        // The first equals sign splits the pair, so Base64 padding stays in the value:
        // "options=eA==" gives "eA==".
        const qsizetype equals = pair.indexOf('=');
        QByteArray name = equals < 0 ? pair : pair.left(equals);
        QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        // Plus signs have to go before percent decoding: "H%2B+" becomes "H%2B " and then "H+ ".
        // In the other order the encoded plus would turn into a blank as well.
        name.replace('+', ' ');
        value.replace('+', ' ');
        fields.append({QUrl::fromPercentEncoding(name), QUrl::fromPercentEncoding(value)});
    }
    return fields;
}

} // namespace

// The first field of that name wins. A missing one gives a null string, which converts to 0 where
// a number is read from it.
QString StandInRequest::value(const QString &name) const
{
    for (const auto &[key, text] : fields)
        if (key == name)
            return text;
    return QString();
}

QStringList StandInRequest::names() const
{
    QStringList list;
    for (const auto &field : fields)
        list << field.first;
    return list;
}

CloudStandIn::CloudStandIn()
    : m_server(std::make_unique<QHttpServer>())
    , m_connection(QStringLiteral("standin-") + QUuid::createUuid().toString())
{
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    m_database.setDatabaseName(QStringLiteral(":memory:"));
    m_database.open();
    QSqlQuery query(m_database);
    // The inserts in graphics() and addRecord() name no columns, so they depend on this column
    // order. The primary key makes a second insert of an id replace the first.
    query.exec(QStringLiteral("CREATE TABLE graphics (id TEXT PRIMARY KEY, owner TEXT, "
                              "user TEXT, tags TEXT, meta TEXT, created INTEGER, data TEXT, "
                              "thumb TEXT, permissions TEXT, product INTEGER)"));
    query.exec(QStringLiteral("CREATE TABLE options (owner TEXT PRIMARY KEY, options TEXT, "
                              "synctime INTEGER)"));
    query.exec(QStringLiteral(
        "CREATE TABLE pages (id TEXT PRIMARY KEY, owner TEXT, user TEXT, code TEXT, d TEXT)"));
    for (const char *path : {"/graphicsDatabase.php", "/optionsDatabase.php", "/svgDatabase.php"})
        m_server->route(QString::fromLatin1(path),
            [this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
                answer(request, std::move(responder));
            });
}

CloudStandIn::~CloudStandIn()
{
    // Held responders refer to connections of the server, so they go before it. The server goes
    // before the database, so that no handler can run on a closed one.
    m_stalled.clear();
    m_server.reset();
    m_database.close();
    // Gives up this object's handle first, since removeDatabase() expects the connection to be out
    // of use.
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connection);
}

bool CloudStandIn::start()
{
    m_port = m_server->listen(QHostAddress::LocalHost, 0);
    return m_port != 0;
}

QString CloudStandIn::baseAddress() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

// Stalled and failed requests count too, since answer() logs them first. An empty action matches
// requests that sent none.
int CloudStandIn::count(const QString &path, const QString &action) const
{
    int n = 0;
    for (const StandInRequest &request : m_requests)
        if (request.path == path && request.value(QStringLiteral("action")) == action)
            ++n;
    return n;
}

StandInRequest CloudStandIn::first(const QString &path, const QString &action) const
{
    for (const StandInRequest &request : m_requests)
        if (request.path == path && request.value(QStringLiteral("action")) == action)
            return request;
    return {};
}

void CloudStandIn::answer(const QHttpServerRequest &request, QHttpServerResponder &&responder)
{
    StandInRequest received {request.url().path(), decodeForm(request.body())};
    m_requests.append(received);
    // Without a troubledAction the path alone decides. With "get" there and the library path in
    // stalledPath, a get hangs while a list is answered.
    const bool troubled
        = troubledAction.isEmpty() || received.value(QStringLiteral("action")) == troubledAction;
    if (troubled && received.path == stalledPath) {
        m_stalled.push_back(std::make_unique<QHttpServerResponder>(std::move(responder)));
        return;
    }
    if (troubled && received.path == failingPath) {
        responder.write("Internal Server Error", "text/plain",
            QHttpServerResponder::StatusCode::InternalServerError);
        return;
    }
    QHttpServerResponder::StatusCode status = QHttpServerResponder::StatusCode::Ok;
    QByteArray body;
    if (received.path == QLatin1String("/graphicsDatabase.php")) {
        body = graphics(received);
    } else if (received.path == QLatin1String("/optionsDatabase.php")) {
        body = options(received);
    } else {
        QSqlQuery query(m_database);
        query.prepare(QStringLiteral("INSERT OR REPLACE INTO pages VALUES (?, ?, ?, ?, ?)"));
        for (const char *name : {"id", "owner", "user", "code", "d"})
            query.addBindValue(received.value(QString::fromLatin1(name)));
        query.exec();
        // The page is stored whatever the status, so publishedSvg() finds it even when svgStatus
        // reports an error.
        status = QHttpServerResponder::StatusCode(svgStatus);
        body = "OK";
    }
    responder.write(body, "text/plain", status);
}

QByteArray CloudStandIn::graphics(const StandInRequest &request)
{
    const QString action = request.value(QStringLiteral("action"));
    if (action == QLatin1String("list"))
        return listPage(request);
    if (action == QLatin1String("get")) {
        // An unknown id adds no text, and the appended records follow even then. Each record
        // brings its own end mark, so they can simply be joined.
        QByteArray reply = recordText(request.value(QStringLiteral("id")));
        for (const QString &id : std::as_const(appendedRecords))
            reply += recordText(id);
        return reply;
    }
    QSqlQuery query(m_database);
    if (action == QLatin1String("delete")) {
        // Both id and owner must match. A delete that matches no row is still a successful
        // statement and answers "OK".
        query.prepare(QStringLiteral("DELETE FROM graphics WHERE id = ? AND owner = ?"));
        query.addBindValue(request.value(QStringLiteral("id")));
        query.addBindValue(request.value(QStringLiteral("owner")));
        return query.exec() ? "OK" : "FAILED";
    }
    if (action != QLatin1String("update"))
        return QByteArray();
    QString data = request.value(QStringLiteral("data"));
    for (int i = 1; i <= 5; ++i)
        data += request.value(QStringLiteral("data%1").arg(i));
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO graphics VALUES "
                                 "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const char *name : {"id", "owner", "user", "tags", "meta"})
        query.addBindValue(request.value(QString::fromLatin1(name)));
    query.addBindValue(request.value(QStringLiteral("created")).toLongLong());
    query.addBindValue(data);
    query.addBindValue(request.value(QStringLiteral("thumb")));
    query.addBindValue(request.value(QStringLiteral("permissions")));
    query.addBindValue(request.value(QStringLiteral("product")).toInt());
    return query.exec() ? "OK" : "FAILED";
}

// Replies with partition, next row and then the ids, newest first. With pageSize 2 and graphics a,
// b and c the first reply is "graphics,2,a,b"; asking again with nextRow 2 gives ",,c", whose two
// empty fields mean the end.
QByteArray CloudStandIn::listPage(const StandInRequest &request)
{
    const qint64 offset = request.value(QStringLiteral("nextRow")).toLongLong();
    QSqlQuery query(m_database);
    // Both time bounds are exclusive. Ordering by id as well keeps graphics of the same time in a
    // fixed order, without which the offset could skip or repeat some between pages.
    query.prepare(QStringLiteral("SELECT id FROM graphics WHERE owner = ? AND created > ? AND "
                                 "created < ? ORDER BY created DESC, id LIMIT ? OFFSET ?"));
    query.addBindValue(request.value(QStringLiteral("owner")));
    query.addBindValue(request.value(QStringLiteral("start")).toLongLong());
    query.addBindValue(request.value(QStringLiteral("stop")).toLongLong());
    // One more than a page tells whether another page follows.
    query.addBindValue(pageSize + 1);
    query.addBindValue(offset);
    QStringList ids;
    if (query.exec())
        while (query.next())
            ids << query.value(0).toString();
    // Just the empty partition and row, with no id after them.
    if (ids.isEmpty())
        return ",";
    const bool more = ids.size() > pageSize;
    if (more)
        ids.removeLast();
    const QString partition = more ? QStringLiteral("graphics") : QString();
    const QString row = more ? QString::number(offset + pageSize) : QString();
    return (QStringList {partition, row} + ids).join(QLatin1Char(',')).toUtf8();
}

QByteArray CloudStandIn::recordText(const QString &id)
{
    QSqlQuery query(m_database);
    query.prepare(QStringLiteral("SELECT owner, user, tags, meta, created, data, thumb, "
                                 "permissions, product FROM graphics WHERE id = ?"));
    query.addBindValue(id);
    if (!query.exec() || !query.next())
        return QByteArray();
    const QString data = query.value(5).toString();
    const QString owner = answeredOwner.isEmpty() ? query.value(0).toString() : answeredOwner;
    QStringList fields {QStringLiteral("owner:") + owner,
        QStringLiteral("user:") + query.value(1).toString(),
        QStringLiteral("tags:") + query.value(2).toString(),
        QStringLiteral("meta:") + query.value(3).toString(),
        QStringLiteral("created:") + query.value(4).toString(),
        QStringLiteral("data:") + data.left(pieceLength)};
    // With 40000 characters, data holds 32000, data1 the other 8000, and data2 to data5 the mark
    // "---" for an empty piece.
    for (int i = 1; i <= 5; ++i) {
        const QString piece = data.mid(i * pieceLength, pieceLength);
        fields << QStringLiteral("data%1:").arg(i)
                + (piece.isEmpty() ? QStringLiteral("---") : piece);
    }
    fields << QStringLiteral("thumb:") + query.value(6).toString()
           << QStringLiteral("permissions:") + query.value(7).toString()
           << QStringLiteral("product:") + query.value(8).toString() << QStringLiteral("id:") + id;
    return (fields.join(fieldSeparator) + QStringLiteral("***!***")).toUtf8();
}

QByteArray CloudStandIn::options(const StandInRequest &request)
{
    const QString action = request.value(QStringLiteral("action"));
    const QString owner = request.value(QStringLiteral("owner"));
    if (action == QLatin1String("updateopt")) {
        QString text = request.value(QStringLiteral("options"));
        for (int i = 1; i <= 5; ++i)
            text += request.value(QStringLiteral("options%1").arg(i));
        storeOptions(owner, text, request.value(QStringLiteral("synctime")).toLongLong());
        return "OK";
    }
    if (action != QLatin1String("getopt"))
        return QByteArray();
    const auto [text, syncTime] = storedOptions(owner);
    // A null text means that the owner has no stored options, which is answered with an empty
    // body.
    if (text.isNull())
        return QByteArray();
    QStringList fields {QStringLiteral("synctime:%1").arg(syncTime)};
    // The check for 0 makes an empty text still produce its options field. Longer texts take as
    // many pieces as they need: 70000 characters give options, options1 and options2 with 32000,
    // 32000 and 6000.
    for (int i = 0; i * pieceLength < text.size() || i == 0; ++i)
        fields << (i == 0 ? QStringLiteral("options:") : QStringLiteral("options%1:").arg(i))
                + text.mid(i * pieceLength, pieceLength);
    return fields.join(fieldSeparator).toUtf8();
}

// Gives -1 when the query fails, so a failure can't pass for an empty table.
int CloudStandIn::recordCount()
{
    QSqlQuery query(m_database);
    return query.exec(QStringLiteral("SELECT COUNT(*) FROM graphics")) && query.next()
        ? query.value(0).toInt()
        : -1;
}

void CloudStandIn::clearRecords()
{
    QSqlQuery query(m_database);
    query.exec(QStringLiteral("DELETE FROM graphics"));
}

QString CloudStandIn::recordData(const QString &id)
{
    QSqlQuery query(m_database);
    query.prepare(QStringLiteral("SELECT data FROM graphics WHERE id = ?"));
    query.addBindValue(id);
    return query.exec() && query.next() ? query.value(0).toString() : QString();
}

// Bypasses HTTP, so the request log doesn't change. User, permissions and product are fixed, and a
// record with the same id is replaced.
void CloudStandIn::addRecord(
    const QString &id, const QString &owner, qint64 created, const QString &data)
{
    QSqlQuery query(m_database);
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO graphics VALUES "
                                 "(?, ?, 'someone', '', '', ?, ?, '', 'public', 2)"));
    query.addBindValue(id);
    query.addBindValue(owner);
    query.addBindValue(created);
    query.addBindValue(data);
    query.exec();
}

QString CloudStandIn::publishedSvg(const QString &id)
{
    QSqlQuery query(m_database);
    query.prepare(QStringLiteral("SELECT d FROM pages WHERE id = ?"));
    query.addBindValue(id);
    return query.exec() && query.next() ? query.value(0).toString() : QString();
}

QPair<QString, qint64> CloudStandIn::storedOptions(const QString &owner)
{
    QSqlQuery query(m_database);
    query.prepare(QStringLiteral("SELECT options, synctime FROM options WHERE owner = ?"));
    query.addBindValue(owner);
    if (!query.exec() || !query.next())
        return {QString(), 0};
    return {query.value(0).toString(), query.value(1).toLongLong()};
}

// Keeps one row per owner. The times are not compared, so an older syncTime replaces a newer one
// as well.
void CloudStandIn::storeOptions(const QString &owner, const QString &base64, qint64 syncTime)
{
    QSqlQuery query(m_database);
    query.prepare(QStringLiteral("INSERT OR REPLACE INTO options VALUES (?, ?, ?)"));
    query.addBindValue(owner);
    query.addBindValue(base64);
    query.addBindValue(syncTime);
    query.exec();
}
