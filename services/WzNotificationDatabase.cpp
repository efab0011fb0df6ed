/*
 * Fetches version lists and feeds, stores notices in SQLite and holds the unexpired ones in memory
 * for display. A reply passes from replyReceived to readReplyText, which picks a parser by the
 * first three letters, inserts unknown notices, reloads the list from the table and signals
 * listeners. The table is the lasting copy, and its timestamp key decides whether a notice is
 * already known. Changes to statuses are made in the list first and must be written with saveAll
 * before the next load, which discards the list.
 */
#include "WzNotificationDatabase.h"

#include "CloudRequests.h"
#include "Folders.h"
#include "ProcessValues.h"
#include "ServicesLogging.h"
#include "SqliteConnections.h"
#include "SqliteWriteTransaction.h"
#include "TimeSource.h"
#include "WzVersionRecord.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <utility>

namespace {

const QString createStatement = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS Notifications (timestamp TEXT PRIMARY KEY, days INTEGER, "
    "products TEXT, title TEXT, description TEXT, link TEXT, link2 TEXT, status TEXT)");
// A plain INSERT, so the primary key refuses a second row with the same timestamp instead of
// overwriting the first.
const QString insertStatement = QStringLiteral(
    "INSERT INTO Notifications (timestamp, days, products, title, description, link, link2, "
    "status) VALUES (:timestamp, :days, :products, :title, :description, :link, :link2, "
    ":status)");
const QString updateStatement
    = QStringLiteral("UPDATE Notifications SET days = :days, products = :products, "
                     "title = :title, description = :description, link = :link, link2 = :link2, "
                     "status = :status WHERE timestamp = :timestamp");
const QString lookupStatement
    = QStringLiteral("SELECT timestamp FROM Notifications WHERE timestamp = :timestamp");

// Versions up to this one are the running programs' own.
constexpr int ownMajor = 24;
constexpr int ownMinor = 9;
constexpr int ownPatch = 26;

// Larger replies are no version list or feed of the maker's; they are dropped whole.
constexpr qint64 maximumReplyBytes = 1024 * 1024;

QString notificationFileName()
{
    const QSettings settings;
    const QString file = settings.value(QStringLiteral("General/Database")).toString();
    return file.isEmpty() ? makerDataFolder() + QStringLiteral("volqenNotifications.db") : file;
}

// The notices reach the user's screen as links: they come only over TLS, or from a server on
// this machine.
void bindAll(QSqlQuery &query, const WzNotification &notification)
{
    // Binding by name lets the same calls serve both statements, although the timestamp comes
    // first in the INSERT and last in the UPDATE.
    query.bindValue(QStringLiteral(":timestamp"), notification.timestamp);
    query.bindValue(QStringLiteral(":days"), notification.days);
    query.bindValue(QStringLiteral(":products"), notification.products);
    query.bindValue(QStringLiteral(":title"), notification.title);
    query.bindValue(QStringLiteral(":description"), notification.description);
    query.bindValue(QStringLiteral(":link"), notification.link);
    query.bindValue(QStringLiteral(":link2"), notification.link2);
    query.bindValue(QStringLiteral(":status"), notification.status);
}

void logError(const char *what, const QSqlQuery &query)
{
    qCDebug(wzServices) << what << query.lastError().databaseText()
                        << query.lastError().driverText();
}

QString textColumn(const QSqlQuery &query, const char *name)
{
    return query.value(QLatin1String(name)).toString();
}

// Checks the expiry again, although loading did so, because the list may have been loaded on an
// earlier day. A notice that expires today is still shown. The status is tested first, so a
// dismissed notice stays hidden however long its limit runs.
bool isShown(const WzNotification &notification, const QDate &today)
{
    const QString &status = notification.status;
    if (status == QLatin1String("D") || status == QLatin1String("X")
        || status == QLatin1String("C"))
        return false;
    if (notification.days >= 1
        && (!notification.expiryDate.isValid() || today > notification.expiryDate))
        return false;
    return !notification.title.isEmpty() && !notification.description.isEmpty()
        && notification.products != QLatin1String("M");
}

} // namespace

WzNotificationDatabase::WzNotificationDatabase(QObject *parent)
    : QObject(parent)
    , m_db(addSqliteConnection(QStringLiteral("Notifications")))
{
    // The order matters: the table can be created only on an open connection, and on a first run
    // it must exist before it is read.
    openDatabase();
    QSqlQuery create(m_db);
    if (!create.exec(createStatement))
        logError("Create Notifications table", create);
    loadNotifications();
}

WzNotificationDatabase::~WzNotificationDatabase()
{
    if (m_reply) {
        // Disconnects before aborting because abort emits finished at once, which would run
        // replyReceived on an object being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    removeSqliteConnection(m_db);
}

void WzNotificationDatabase::openDatabase()
{
    const QString file = notificationFileName();
    m_db.setDatabaseName(file);
    // Connection options take effect only when the connection opens, so they are set before either
    // attempt.
    m_db.setConnectOptions(QLatin1String(sqliteBusyTimeoutOption));
    if (m_db.open())
        return;
    // SQLite creates a missing file but not a missing folder. The second attempt is therefore made
    // only when the folder was absent and could be created; other failures leave the connection
    // closed.
    const QString folder = QFileInfo(file).absolutePath();
    if (!QDir(folder).exists() && QDir().mkpath(folder))
        m_db.open();
}

void WzNotificationDatabase::setBaseAddresses(const QUrl &versions, const QUrl &feed)
{
    m_versionsBase = versions;
    m_feedBase = feed;
}

bool WzNotificationDatabase::fetch(int which)
{
    if (which != 0 && which != 1)
        return false;
    QNetworkAccessManager *manager = m_gate ? m_gate() : cloudNetworkManager();
    if (!manager)
        return false;
    const QUrl base = which == 0 ? m_versionsBase : m_feedBase;
    if (!isSafeCloudBase(base)) {
        qCDebug(wzServices) << "Notifications not fetched from an untrusted address" << base;
        return false;
    }
    QUrl address = base;
    // Appends to the base's own path, so a base with path "/a" gives "/a/WzVersions.php".
    address.setPath(base.path()
        + (which == 0 ? QStringLiteral("/WzVersions.php") : QStringLiteral("/wzrss.php")));
    QNetworkRequest request(address);
    // Follows redirects, but not from https down to http, which would undo the check on the base
    // address.
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(cloudRequestTimeout());
    m_reply = manager->get(request);
    // An endless feed is given up as its bytes arrive, not held until it ends.
    boundReply(m_reply, maximumReplyBytes);
    connect(m_reply, &QNetworkReply::finished, this, &WzNotificationDatabase::replyReceived,
        Qt::UniqueConnection);
    return true;
}

void WzNotificationDatabase::replyReceived()
{
    // The sender identifies the reply even when a later fetch has already replaced m_reply. Called
    // directly, the slot has no sender and falls back on m_reply.
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply)
        reply = m_reply;
    if (!reply)
        return;
    // Clears the member only for its own reply; if an earlier one finishes first, the later
    // request stays known to the destructor.
    if (reply == m_reply)
        m_reply = nullptr;
    QString text;
    if (reply->error() == QNetworkReply::NoError) {
        // Reads one byte past the limit to tell a full body from an oversized one: 1,048,576 bytes
        // are accepted, while 1,048,577 show that there is too much and the text stays empty.
        const QByteArray body = reply->read(maximumReplyBytes + 1);
        if (body.size() <= maximumReplyBytes)
            text = QString::fromUtf8(body);
    }
    reply->deleteLater();
    // Runs after a failure too, with empty text: nothing is parsed, but the list is reloaded and
    // listeners still get their signal.
    readReplyText(text);
}

void WzNotificationDatabase::readReplyText(const QString &text)
{
    qCDebug(wzServices) << "Notification String Received:" << text;
    if (text.startsWith(QLatin1String("VER"))) {
        QStringList lines = text.split(QLatin1Char('\n'));
        createVersionNotification(lines);
    } else if (text.startsWith(QLatin1String("RSS"))) {
        QStringList items = text.split(QStringLiteral("<br>"));
        // Drops the piece that carries the "RSS" mark: "RSS<br>a<br>b" splits into three and
        // leaves a and b. Even without a "<br>" there is one piece to remove.
        items.removeFirst();
        createWordPressNotifications(items);
    }
    loadNotifications();
    updateNewFlag();
    emit notificationsLoaded();
}

// One newer version among the lines is enough. The flag is only ever set here, so a later list
// without a newer version does not clear it.
void WzNotificationDatabase::createVersionNotification(QStringList &lines)
{
    WzVersionRecord record;
    for (const QString &line : lines) {
        if (record.parse(line) && record.isNewer(productNumber(), ownMajor, ownMinor, ownPatch))
            m_updateAvailable = true;
    }
}

void WzNotificationDatabase::createWordPressNotifications(QStringList &lines)
{
    WzNotification notification;
    for (const QString &item : lines) {
        notification.fromWordPressItem(item);
        // An existing row wins, so neither a repeated item nor one with changed text touches the
        // stored notice or its status. Within one feed, the first of two items with equal
        // timestamps is kept.
        if (!notification.timestamp.isEmpty() && !exists(notification.timestamp))
            insertNotification(notification);
    }
}

void WzNotificationDatabase::createLegacyNotifications(QStringList &lines)
{
    WzNotification notification;
    for (const QString &line : lines) {
        notification.fromLegacyLine(line);
        // Comment lines and lines with a wrong field count have no timestamp and drop out here. A
        // line already past its limit is stored with status "X", which loading then skips.
        if (!notification.timestamp.isEmpty() && !exists(notification.timestamp))
            insertNotification(notification);
    }
}

// A failed query also gives false. The insert that may follow still cannot create a duplicate,
// because of the primary key.
bool WzNotificationDatabase::exists(const QString &timestamp)
{
    QSqlQuery query(m_db);
    query.prepare(lookupStatement);
    query.bindValue(QStringLiteral(":timestamp"), timestamp);
    return query.exec() && query.first();
}

bool WzNotificationDatabase::insertNotification(const WzNotification &notification)
{
    if (notification.timestamp.isEmpty())
        return false;
    QSqlQuery query(m_db);
    query.prepare(insertStatement);
    bindAll(query, notification);
    qCDebug(wzServices) << "Inserted Local Notification" << notification.timestamp
                        << notification.title;
    if (query.exec())
        return true;
    logError("Insert notification", query);
    return false;
}

bool WzNotificationDatabase::storeNotification(const WzNotification &notification)
{
    if (notification.timestamp.isEmpty())
        return false;
    QSqlQuery lookup(m_db);
    lookup.prepare(lookupStatement);
    lookup.bindValue(QStringLiteral(":timestamp"), notification.timestamp);
    // A failed lookup is kept apart from an empty result: only the latter means that the row is
    // missing and may be inserted.
    if (!lookup.exec()) {
        logError("Look up notification", lookup);
        return false;
    }
    if (!lookup.first())
        return insertNotification(notification);
    QSqlQuery update(m_db);
    update.prepare(updateStatement);
    bindAll(update, notification);
    const bool updated = update.exec();
    if (!updated)
        logError("Update notification", update);
    qCDebug(wzServices) << "Updated Local Notification" << notification.timestamp
                        << notification.title;
    return updated;
}

void WzNotificationDatabase::loadNotifications()
{
    m_notifications.clear();
    m_notificationCount = 0;
    QSqlQuery query(m_db);
    // Timestamps sort as text, which puts the newest first as long as they begin with YYYYMMDD. If
    // the query fails, the list stays empty and the count zero.
    if (!query.exec(QStringLiteral("SELECT * FROM Notifications ORDER BY timestamp DESC")))
        return;
    while (query.next()) {
        WzNotification notification;
        notification.timestamp = textColumn(query, "timestamp");
        notification.days = query.value(QStringLiteral("days")).toInt();
        notification.products = textColumn(query, "products");
        notification.title = textColumn(query, "title");
        notification.description = textColumn(query, "description");
        notification.link = textColumn(query, "link");
        notification.link2 = textColumn(query, "link2");
        notification.status = textColumn(query, "status");
        // The dates are not stored, so they are worked out again on each load. This must precede
        // the test for "X", as it is what marks a notice whose limit has passed since it was
        // saved. The row itself keeps its old status.
        notification.computeDates();
        if (notification.status == QLatin1String("X"))
            continue;
        // Seen notices count, dismissed ones do not, though both stay in the list: rows with "N",
        // "S", "D" and "X" give three entries and a count of 2.
        if (notification.status != QLatin1String("D") && !notification.status.isEmpty())
            ++m_notificationCount;
        m_notifications.append(notification);
    }
}

void WzNotificationDatabase::updateNewFlag()
{
    m_hasNew = std::any_of(m_notifications.cbegin(), m_notifications.cend(),
        [](const WzNotification &notification) { return notification.isNew(); });
}

void WzNotificationDatabase::saveAll()
{
    // One transaction for the whole list: the other program may be writing the same file.
    SqliteWriteTransaction transaction(m_db);
    for (const WzNotification &notification : std::as_const(m_notifications))
        storeNotification(notification);
    // If the transaction could not begin, the statements above have still run, each committing by
    // itself, and there is nothing to commit here.
    if (transaction.begun())
        transaction.commit();
}

QString WzNotificationDatabase::toHtml()
{
    // The day is read once, so a page built across midnight judges all its notices by the same
    // date.
    const QDate today = currentDateTime().date();
    QString html;
    for (const WzNotification &notification : std::as_const(m_notifications)) {
        qCDebug(wzServices) << "Notification Status" << notification.status << notification.title
                            << notification.description;
        if (isShown(notification, today))
            html += notification.toHtml() + QStringLiteral("<hr>");
    }
    return html.isEmpty() ? QStringLiteral("<p>No Notifications</p>") : html;
}

void WzNotificationDatabase::markAllSeen()
{
    // Dismissed notices are passed over, as "S" would bring them back onto the page.
    for (WzNotification &notification : m_notifications)
        if (notification.status != QLatin1String("D"))
            notification.status = QStringLiteral("S");
    saveAll();
    updateNewFlag();
    emit notificationsLoaded();
}

void WzNotificationDatabase::dismissed()
{
    // The rows stay in the table as "D", so exists still finds their timestamps and a feed that
    // repeats them cannot bring them back as new.
    for (WzNotification &notification : m_notifications)
        notification.status = QStringLiteral("D");
    m_notificationCount = 0;
    m_hasNew = false;
    // Saves before signalling, so a listener that reads the table already finds the new statuses.
    saveAll();
    emit notificationsLoaded();
}
