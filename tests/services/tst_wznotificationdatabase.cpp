/*
 * Drives a notification store through reply texts, old-format lines and a scripted local HTTP
 * server, then compares the rows in its SQLite file, its list, its counters and its HTML page with
 * expected values. Before a test runs, init() fixes the clock, creates a new temporary folder and
 * writes the database path to the settings, so open() has to come after it. Functions ending in
 * _data supply the rows for the test of the same name. Stored rows are read and changed over
 * separate database connections, so these checks do not depend on what the store holds in memory.
 */
#include "CloudRequests.h"
#include "ProcessValues.h"
#include "ScriptedHttpServer.h"
#include "TemporaryUserFolders.h"
#include "TimeSource.h"
#include "WzNotificationDatabase.h"

#include <QNetworkAccessManager>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <memory>

namespace {

// The fixed clock in init() uses this day, so expiry results and the dates written out in expected
// pages, such as "Sun Mar 1 2026", do not depend on when the tests run.
const QDate today(2026, 3, 1);

// Rows of the store's file as "timestamp|days|products|title|description|link|link2|status",
// read behind the store's back.
QStringList storedRows(const QString &file)
{
    // Qt keeps connections in a registry by name, and adding a name twice replaces the earlier
    // connection. A fresh UUID keeps this one apart from any other open connection.
    const QString name = QStringLiteral("raw-") + QUuid::createUuid().toString();
    QStringList rows;
    {
        // The database and query objects live in this inner block because they must be gone before
        // removeDatabase(), otherwise Qt warns that the connection is still in use.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(file);
        // A file that cannot be opened gives an empty list, the same result as a table without
        // rows.
        if (database.open()) {
            QSqlQuery query(database);
            // Sorting by timestamp makes the result independent of insertion order, so tests can
            // compare whole lists.
            query.exec(QStringLiteral("SELECT timestamp, days, products, title, description, "
                                      "link, link2, status FROM Notifications ORDER BY timestamp"));
            while (query.next()) {
                QStringList fields;
                for (int i = 0; i < 8; ++i)
                    fields << query.value(i).toString();
                rows << fields.join(QLatin1Char('|'));
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

// Runs one statement on the file over its own short-lived connection and returns false if either
// opening or executing fails.
bool execute(const QString &file, const QString &statement)
{
    const QString name = QStringLiteral("raw-") + QUuid::createUuid().toString();
    bool done = false;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(file);
        QSqlQuery query(database);
        // The order matters: && runs the statement only once the connection is open.
        done = database.open() && query.exec(statement);
    }
    QSqlDatabase::removeDatabase(name);
    return done;
}

// A legacy line dated `daysAgo` days before today.
QString legacyLine(int daysAgo, const QString &rest)
{
    // With today at 2026-03-01, legacyLine(1, "01;0;B;...") gives "2026022801;0;B;...". Digits at
    // the start of rest become part of the timestamp, which lets several lines share a day and
    // still differ.
    return today.addDays(-daysAgo).toString(QStringLiteral("yyyyMMdd")) + rest;
}

} // namespace

// Qt Test calls the private slots by name: initTestCase() once, then init() and cleanup() around
// each test function and each of its data rows. A new test has to be declared as a private slot
// here or it will not run.
class TestWzNotificationDatabase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void versionReply_data();
    void versionReply();
    void feedReplyInsertsEachItemOnce();
    void feedItemsThatAreIgnored_data();
    void feedItemsThatAreIgnored();
    void feedItemWithoutDateShowsToday();
    void fetchOverHttp();
    void failedReplyIsNotRead();
    void feedEndsWhileItArrives_data();
    void feedEndsWhileItArrives();
    void onlyTrustedAddressesAreFetched_data();
    void onlyTrustedAddressesAreFetched();
    void pageOfPlainItems_data();
    void pageOfPlainItems();
    void pageEscapesWhatTheServiceSends_data();
    void pageEscapesWhatTheServiceSends();
    void pageShowsOnlyLiveNotices();
    void markAllSeenClearsEveryUnseenStatus();
    void dismissAllHidesEverything();
    void legacyLines_data();
    void legacyLines();
    void quoteInTimestampIsStoredLikeAnyOther();
    void storeWithoutDatabaseRunsOn();

private:
    // Builds a new store from the current settings. A test may call it twice to have two stores on
    // the same file, which shows what was really written.
    std::unique_ptr<WzNotificationDatabase> open();

    TemporaryUserFolders m_folders;
    // Owns the folder of the current test. Replacing it in init() deletes the previous folder
    // together with the database in it.
    std::unique_ptr<QTemporaryDir> m_dataFolder;
    // Path handed to the store through the settings and to the raw helpers directly; init() only
    // names the file and does not create it.
    QString m_file;
};

void TestWzNotificationDatabase::initTestCase()
{
    // A failure here ends the run before the first test, because Qt Test skips the test functions
    // when initTestCase() fails.
    QVERIFY(m_folders.install(QStringLiteral("Molvane")));
}

void TestWzNotificationDatabase::init()
{
    // Set again for each row because versionReply() switches the product and cleanup() does not
    // switch it back.
    setRunningProduct(molvaneProductIndex);
    setTimeSource({[] { return QDateTime(today, QTime(10, 0)); }, {}});
    m_dataFolder = std::make_unique<QTemporaryDir>();
    m_file = m_dataFolder->filePath(QStringLiteral("notices.db"));
    // Tests that need another location overwrite this key before calling open().
    QSettings().setValue(QStringLiteral("General/Database"), m_file);
}

void TestWzNotificationDatabase::cleanup()
{
    resetTimeSource();
    QSettings().remove(QStringLiteral("General/Database"));
    // Puts back the limits that feedEndsWhileItArrives() lowers. Qt Test also runs cleanup() after
    // a failed test, so short limits cannot leak into the next one.
    setCloudRequestTimeout(30000);
    setCloudRequestDeadline(120000);
}

std::unique_ptr<WzNotificationDatabase> TestWzNotificationDatabase::open()
{
    return std::make_unique<WzNotificationDatabase>();
}

// The second field of a VER line selects the product, and the fourth to sixth fields form the
// version. The rows are grouped around 24.9.26, the running version: one step above it counts as
// an update, while the same version and lower ones do not.
void TestWzNotificationDatabase::versionReply_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<bool>("updateAvailable");
    // The column is declared as int and QTest checks the type of each streamed value, so the index
    // is converted to int first.
    const int molvane = molvaneProductIndex;
    QTest::newRow("24.9.27 is newer") << molvane << "VER;2;x;24;9;27;a;b" << true;
    // Fails if parts are compared as text, where "10" sorts before "9"; as numbers 10 is above 9.
    QTest::newRow("24.10.0 is newer") << molvane << "VER;2;x;24;10;0;a;b" << true;
    QTest::newRow("25.0.0 is newer") << molvane << "VER;2;x;25;0;0;a;b" << true;
    QTest::newRow("24.9.26 is ours") << molvane << "VER;2;x;24;9;26;a;b" << false;
    QTest::newRow("24.8.99 is older") << molvane << "VER;2;x;24;8;99;a;b" << false;
    // The first number decides: 23 is below 24, so the two 99s after it must not count.
    QTest::newRow("23.99.99 is older") << molvane << "VER;2;x;23;99;99;a;b" << false;
    QTest::newRow("another product's version") << molvane << "VER;6;x;25;0;0;a;b" << false;
    QTest::newRow("Lattora reads its own line")
        << int(lattoraProductIndex) << "VER;6;x;25;0;0;a;b" << true;
    // Eight fields are the minimum. This line would announce 25.0.0 but lacks the last field, and
    // the next row shows that extra fields do no harm.
    QTest::newRow("seven fields") << molvane << "VER;2;x;25;0;0;a" << false;
    QTest::newRow("more fields than eight") << molvane << "VER;2;x;25;0;0;a;b;c" << true;
    QTest::newRow("only the header") << molvane << "VER" << false;
    QTest::newRow("short line") << molvane << "VER;2;x" << false;
    // The first line is the running version itself, so only a loose match of "XVER" as "VER" could
    // turn the result to true.
    QTest::newRow("line of another kind")
        << molvane << "VER;2;x;24;9;26;a;b\nXVER;2;x;25;0;0;a;b" << false;
    // The first line alone gives false, so the result shows that reading goes on to later lines
    // and copes with CR LF endings.
    QTest::newRow("newer version on a later line, CR LF")
        << molvane << "VER;2;x;24;9;26;a;b\r\nVER;2;x;24;9;27;a;b\r\n"
        << true;
    QTest::newRow("unreadable number") << molvane << "VER;2;x;twenty;9;27;a;b" << false;
    // 99999999999999 does not fit in an int (at most 2147483647). Such a number must make the line
    // count for nothing, not as a very high version.
    QTest::newRow("number beyond int") << molvane << "VER;2;x;99999999999999;0;0;a;b" << false;
}

void TestWzNotificationDatabase::versionReply()
{
    QFETCH(int, product);
    QFETCH(QString, reply);
    QFETCH(bool, updateAvailable);
    // Comes before open() so that the store sees the row's product both when it is built and when
    // it reads the reply.
    setRunningProduct(product);
    auto store = open();
    QSignalSpy loaded(store.get(), &WzNotificationDatabase::notificationsLoaded);
    store->readReplyText(reply);
    QCOMPARE(store->updateAvailable(), updateAvailable);
    // The signal comes exactly once even when the reply holds nothing usable, and a version reply
    // leaves the notification table empty.
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(storedRows(m_file), QStringList());
}

void TestWzNotificationDatabase::feedReplyInsertsEachItemOnce()
{
    // Items are separated by "<br>" and the four parts of an item by "--*--": timestamp, title,
    // description, link. The first item ends in a carriage return that must not end up in the
    // stored link.
    const QString reply
        = QStringLiteral("RSS<br>20260215093000--*--Title A--*--Text A--*--https://news.example/a\r"
                         "<br>20260220120000--*--Title B--*--Text B--*--https://news.example/b");
    auto store = open();
    QSignalSpy loaded(store.get(), &WzNotificationDatabase::notificationsLoaded);
    store->readReplyText(reply);
    QCOMPARE(loaded.size(), 1);
    // The feed carries no days, products or status, so the store fills in -1, B and N.
    QCOMPARE(storedRows(m_file),
        QStringList({"20260215093000|-1|B|Title A|Text A|https://news.example/a||N",
            "20260220120000|-1|B|Title B|Text B|https://news.example/b||N"}));
    QCOMPARE(store->count(), 2);
    QVERIFY(store->hasNew());
    // Newest first, each dated by its own timestamp.
    QCOMPARE(store->notifications().at(0).title, QStringLiteral("Title B"));
    QCOMPARE(store->notifications().at(0).startDate, QDate(2026, 2, 20));
    QCOMPARE(store->notifications().at(1).startDate, QDate(2026, 2, 15));

    store->markAllSeen();
    // The timestamp identifies an item. Reading the same reply again must neither add a second row
    // nor set the seen rows back to N.
    store->readReplyText(reply);
    // A second store on the same file lists the rows without reading a reply, so the S status must
    // have come from the database. The count check also keeps the loop below from passing on an
    // empty list.
    auto reopened = open();
    QCOMPARE(reopened->count(), 2);
    for (const WzNotification &notification : reopened->notifications())
        QCOMPARE(notification.status, QStringLiteral("S"));
    QVERIFY(!reopened->hasNew());
}

// An item needs exactly four parts and a timestamp that is not empty; the rows break one condition
// at a time.
void TestWzNotificationDatabase::feedItemsThatAreIgnored_data()
{
    QTest::addColumn<QString>("reply");
    QTest::newRow("three parts") << "RSS<br>20260215--*--Title--*--Text";
    QTest::newRow("five parts") << "RSS<br>20260215--*--Title--*--Text--*--https://a.example--*--x";
    // This item has four parts and a filled timestamp, so the leading semicolon alone is what
    // rejects it.
    QTest::newRow("comment item") << "RSS<br>;20260215--*--Title--*--Text--*--https://a.example";
    QTest::newRow("empty timestamp") << "RSS<br>--*--Title--*--Text--*--https://a.example";
    QTest::newRow("only the header") << "RSS";
    QTest::newRow("upper-case separator is no separator")
        << "RSS<BR>20260215--*--Title--*--Text--*--https://a.example";
    QTest::newRow("neither kind") << "<html>Service unavailable</html>";
    QTest::newRow("empty reply") << "";
}

void TestWzNotificationDatabase::feedItemsThatAreIgnored()
{
    QFETCH(QString, reply);
    auto store = open();
    QSignalSpy loaded(store.get(), &WzNotificationDatabase::notificationsLoaded);
    store->readReplyText(reply);
    // Unusable and empty replies still end in one signal, so a listener learns that reading is
    // over.
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(storedRows(m_file), QStringList());
    QCOMPARE(store->toHtml(), QStringLiteral("<p>No Notifications</p>"));
}

void TestWzNotificationDatabase::feedItemWithoutDateShowsToday()
{
    auto store = open();
    // "post-4711" cannot be read as a date, so the start date falls back to the day given by the
    // time source, while the item is still stored and shown.
    store->readReplyText(
        QStringLiteral("RSS<br>post-4711--*--Title--*--Text--*--https://a.example/4711"));
    QCOMPARE(store->notifications().size(), 1);
    QCOMPARE(store->notifications().first().startDate, today);
    QVERIFY(store->toHtml().contains(today.toString(Qt::TextDate)));
}

void TestWzNotificationDatabase::fetchOverHttp()
{
    // Answers only the two expected paths. Any other target gets a 404, so a wrongly built address
    // shows up as a missing result.
    ScriptedHttpServer service([](const ScriptedHttpServer::Request &request) {
        if (request.target == "/api/WzVersions.php")
            return ScriptedHttpServer::response("200 OK", "VER;2;x;24;10;0;a;b\n");
        if (request.target == "/wzrss.php")
            return ScriptedHttpServer::response("200 OK",
                "RSS<br>20260210080000--*--Caf\xc3\xa9 news--*--Text--*--https://news.example/1");
        return ScriptedHttpServer::response("404 Not Found", "");
    });
    QVERIFY(service.listen());
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(service.port());
    // Declared before the store, so it is destroyed after it; the gate lambda holds only a
    // reference to this manager.
    QNetworkAccessManager manager;
    auto store = open();
    store->setNetworkGate([&manager] { return &manager; });
    // The first address is the base for WzVersions.php, requested by fetch(0), and the second the
    // base for wzrss.php, requested by fetch(1).
    store->setBaseAddresses(QUrl(base + QStringLiteral("/api")), QUrl(base));
    QSignalSpy loaded(store.get(), &WzNotificationDatabase::notificationsLoaded);

    QVERIFY(store->fetch(0));
    // wait() runs the event loop until the signal arrives. The first reply is finished before the
    // second fetch starts, so each wait belongs to one request.
    QVERIFY(loaded.wait(5000));
    QVERIFY(store->updateAvailable());
    QVERIFY(store->fetch(1));
    QVERIFY(loaded.wait(5000));
    QCOMPARE(store->notifications().size(), 1);
    // The server sends the bytes C3 A9, so this comparison holds only if the reply is decoded as
    // UTF-8.
    QCOMPARE(store->notifications().first().title, QStringLiteral("Caf\u00e9 news"));
    QCOMPARE(service.requests().size(), 2);
    for (const ScriptedHttpServer::Request &request : service.requests())
        QCOMPARE(request.method, QByteArray("GET"));
}

void TestWzNotificationDatabase::failedReplyIsNotRead()
{
    // The body would announce version 25.0.0 if it were read, so updateAvailable() staying false
    // shows that the error status keeps it out.
    ScriptedHttpServer service([](const ScriptedHttpServer::Request &) {
        return ScriptedHttpServer::response("500 Internal Server Error", "VER;2;x;25;0;0;a;b");
    });
    QVERIFY(service.listen());
    QNetworkAccessManager manager;
    auto store = open();
    store->setNetworkGate([&manager] { return &manager; });
    const QUrl base(QStringLiteral("http://127.0.0.1:%1").arg(service.port()));
    store->setBaseAddresses(base, base);
    QSignalSpy loaded(store.get(), &WzNotificationDatabase::notificationsLoaded);
    QVERIFY(store->fetch(0));
    // A failed request also ends in the signal, so a caller waiting for it is not left hanging.
    QVERIFY(loaded.wait(5000));
    QVERIFY(!store->updateAvailable());
}

void TestWzNotificationDatabase::feedEndsWhileItArrives_data()
{
    // What the server sends after the head, how often (milliseconds) and in all.
    QTest::addColumn<QByteArray>("chunk");
    QTest::addColumn<int>("interval");
    QTest::addColumn<qint64>("limit");
    // Sends 64 KiB about every millisecond, up to 400 MiB or 6400 chunks, so the body grows large
    // long before it would end.
    QTest::newRow("an endless feed") << QByteArray(64 * 1024, 'x') << 1 << (qint64(400) << 20);
    // At one byte every 100 ms the whole body would take about 10000 seconds, yet the pauses stay
    // well below the 2000 ms timeout set in the test. Ending it in time therefore depends on the
    // overall deadline.
    QTest::newRow("a byte now and then") << QByteArray("x") << 100 << qint64(100000);
}

void TestWzNotificationDatabase::feedEndsWhileItArrives()
{
    QFETCH(QByteArray, chunk);
    QFETCH(int, interval);
    QFETCH(qint64, limit);
    // A head without a length: the body runs until the server closes.
    ScriptedHttpServer service([](const ScriptedHttpServer::Request &) {
        // The body opens with three separators, so it already splits into four parts with the
        // trickled bytes as the link. If a cut-off reply were read, it would leave a notice
        // behind, and the empty list below rules that out.
        return QByteArray("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: "
                          "close\r\n\r\nRSS<br>20260210080000--*--Title--*--Text--*--");
    });
    service.setTrickle(chunk, interval, limit);
    QVERIFY(service.listen());
    // Both limits are set before fetch() and lie below the 4000 ms wait, so a request that ignored
    // them would make the test fail.
    setCloudRequestTimeout(2000);
    setCloudRequestDeadline(500);
    QNetworkAccessManager manager;
    auto store = open();
    store->setNetworkGate([&manager] { return &manager; });
    const QUrl base(QStringLiteral("http://127.0.0.1:%1").arg(service.port()));
    store->setBaseAddresses(base, base);
    QSignalSpy loaded(store.get(), &WzNotificationDatabase::notificationsLoaded);
    QVERIFY(store->fetch(1));
    QVERIFY(loaded.wait(4000));
    QVERIFY(store->notifications().isEmpty());
    // Read no further than the feed's bound.
    QVERIFY2(service.trickled() < 8 * 1024 * 1024, qPrintable(QString::number(service.trickled())));
}

// The sent column is the expected result of fetch(): https goes out, plain http only to this
// machine, and other schemes, an empty address or a closed gate are refused.
void TestWzNotificationDatabase::onlyTrustedAddressesAreFetched_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("withGate");
    QTest::addColumn<bool>("sent");
    // Port 9 on this machine: nothing listens, the request fails at once.
    QTest::newRow("https") << "https://127.0.0.1:9" << true << true;
    QTest::newRow("http on the loopback address") << "http://127.0.0.1:9" << true << true;
    QTest::newRow("http on localhost") << "http://localhost:9" << true << true;
    QTest::newRow("http elsewhere") << "http://news.example" << true << false;
    QTest::newRow("another scheme") << "ftp://127.0.0.1:9" << true << false;
    QTest::newRow("no address") << "" << true << false;
    QTest::newRow("no connection allowed") << "https://127.0.0.1:9" << false << false;
}

void TestWzNotificationDatabase::onlyTrustedAddressesAreFetched()
{
    QFETCH(QString, base);
    QFETCH(bool, withGate);
    QFETCH(bool, sent);
    QNetworkAccessManager manager;
    auto store = open();
    // A gate that returns null stands for no connection being allowed, and fetch() must then
    // report false.
    store->setNetworkGate([&manager, withGate] { return withGate ? &manager : nullptr; });
    store->setBaseAddresses(QUrl(base), QUrl(base));
    QCOMPARE(store->fetch(0), sent);
    QCOMPARE(store->fetch(1), sent);
    // Only 0 and 1 name a request; 2 is refused whatever the address.
    QVERIFY(!store->fetch(2));
    if (sent) {
        // The spy is attached after both fetches, so the test relies on the failure being reported
        // later from the event loop and not from inside fetch().
        QSignalSpy loaded(store.get(), &WzNotificationDatabase::notificationsLoaded);
        QVERIFY(loaded.wait(5000));
    }
}

void TestWzNotificationDatabase::pageOfPlainItems_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("page");
    // One notice of the page: heading link, title, description, NEW mark when unseen, date.
    const auto notice = [](const QString &link, const QString &title, const QString &description,
                            bool marked, const QString &date) {
        return QStringLiteral("<h3 ><a href=\"") + link
            + QStringLiteral("\" style=\"color:cornflowerblue; font-family:verdana; "
                             "font-size:300%; text-decoration:none; font-weight:bold\">")
            + title
            + QStringLiteral("</a></h3><p><span style=\"color:black; font-family:verdana; "
                             "font-size:150%; text-decoration:none; \">")
            + description + QStringLiteral("</span><br><br>")
            + (marked ? QStringLiteral("<span style=\"color:red; font-family:verdana; "
                                       "font-size:100%; font-weight:bold;\">NEW </span>")
                      : QString())
            + QStringLiteral("<span style=\"color:grey; font-family:verdana; font-size:75%;\">")
            + date + QStringLiteral("</span></p>");
    };
    // Written out in full so that the markup is checked once without the lambda, where a slip
    // would repeat itself in the other rows.
    QTest::newRow("unseen notice, written out")
        << QStringList {"20260301000000;0;B;Version 25;Out now;https://news.example/25;N"}
        << QStringLiteral(
               "<h3 ><a href=\"https://news.example/25\" style=\"color:cornflowerblue; "
               "font-family:verdana; font-size:300%; text-decoration:none; font-weight:bold\">"
               "Version 25</a></h3><p><span style=\"color:black; font-family:verdana; "
               "font-size:150%; text-decoration:none; \">Out now</span><br><br><span "
               "style=\"color:red; font-family:verdana; font-size:100%; font-weight:bold;\">NEW "
               "</span><span style=\"color:grey; font-family:verdana; font-size:75%;\">Sun Mar 1 "
               "2026</span></p><hr>");
    QTest::newRow("seen notice has no NEW mark")
        << QStringList {"20260215000000;0;B;Tips;Read the guide;http://news.example/tips;S"}
        << notice("http://news.example/tips", "Tips", "Read the guide", false, "Sun Feb 15 2026")
            + "<hr>";
    // Status P gets the NEW mark just as N does.
    QTest::newRow("notice kept new is marked")
        << QStringList {"20260220000000;0;B;Survey;Tell us;https://news.example/survey;P"}
        << notice("https://news.example/survey", "Survey", "Tell us", true, "Fri Feb 20 2026")
            + "<hr>";
    // The older line is given first, so the expected order can only come from sorting by
    // timestamp, 20260228 before 20260215.
    QTest::newRow("newest first, each followed by a rule")
        << QStringList {"20260215000000;0;B;Older;First text;https://news.example/1;S",
               "20260228000000;0;B;Newer;Second text;https://news.example/2;N"}
        << notice("https://news.example/2", "Newer", "Second text", true, "Sat Feb 28 2026")
            + "<hr>"
            + notice("https://news.example/1", "Older", "First text", false, "Sun Feb 15 2026")
            + "<hr>";
}

void TestWzNotificationDatabase::pageOfPlainItems()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, page);
    auto store = open();
    store->createLegacyNotifications(lines);
    // An empty reply adds no item of its own; it is read after the insert so that the page is
    // built with the new rows in place.
    store->readReplyText(QString());
    QCOMPARE(store->toHtml(), page);
}

// The present texts must occur in the page and the absent ones must not. Everything in a notice
// comes from the service, so titles, descriptions and links have to be escaped before they become
// HTML.
void TestWzNotificationDatabase::pageEscapesWhatTheServiceSends_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("plain notice") << "Version 25"
                                  << "Out now"
                                  << "https://news.example/25"
                                  << QStringList {"<a href=\"https://news.example/25\"",
                                         ">Version 25</a>", "Out now", "NEW </span>",
                                         "Sun Mar 1 2026"}
                                  << QStringList();
    QTest::newRow("markup in title and description")
        << "<script>alert(1)</script>"
        << "<b>bold</b> & more"
        << "https://news.example/x"
        << QStringList {"&lt;script&gt;alert(1)&lt;/script&gt;",
               "&lt;b&gt;bold&lt;/b&gt; &amp; more"}
        << QStringList {"<script>", "<b>"};
    // A link that is not a web address is dropped while the notice stays: the title then closes
    // with "</span>" and not "</a>", and no href appears.
    QTest::newRow("script address is no link")
        << "Title"
        << "Text"
        << "javascript:alert(1)" << QStringList {">Title</span>"}
        << QStringList {"href", "javascript"};
    QTest::newRow("file address is no link")
        << "Title"
        << "Text"
        << "file:///etc/passwd" << QStringList {">Title</span>"} << QStringList {"href", "passwd"};
    // An unescaped quote would close the href attribute early and turn the rest of the address
    // into an attribute of its own.
    QTest::newRow("address breaking out of the attribute")
        << "Title"
        << "Text"
        << "https://news.example/\" onmouseover=\"alert(1)" << QStringList()
        << QStringList {"\" onmouseover"};
    QTest::newRow("ampersand in the address")
        << "Title"
        << "Text"
        << "https://news.example/?a=1&b=2"
        << QStringList {"href=\"https://news.example/?a=1&amp;b=2\""} << QStringList();
}

void TestWzNotificationDatabase::pageEscapesWhatTheServiceSends()
{
    QFETCH(QString, title);
    QFETCH(QString, description);
    QFETCH(QString, link);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    auto store = open();
    QStringList items {QStringLiteral("20260301000000--*--") + title + QStringLiteral("--*--")
        + description + QStringLiteral("--*--") + link};
    store->createWordPressNotifications(items);
    store->readReplyText(QString());
    const QString page = store->toHtml();
    // Holds for each row: whatever the texts contain, the page still ends with the date and one
    // rule.
    QVERIFY(page.endsWith(QStringLiteral("</span></p><hr>")));
    for (const QString &text : present)
        QVERIFY2(page.contains(text), qPrintable(page));
    for (const QString &text : absent)
        QVERIFY2(!page.contains(text), qPrintable(page));
}

void TestWzNotificationDatabase::pageShowsOnlyLiveNotices()
{
    // The two digits after each date, 01 to 10, give ten different timestamps. Seven lines share
    // one day and would otherwise be taken for the same notice.
    QStringList lines {
        legacyLine(1, QStringLiteral("01;0;B;New one;text;https://a.example;N")),
        legacyLine(1, QStringLiteral("02;0;B;Kept new;text;https://a.example;P")),
        legacyLine(1, QStringLiteral("03;0;B;Odd status;text;https://a.example;Q")),
        legacyLine(1, QStringLiteral("04;0;B;;no title;https://a.example;N")),
        legacyLine(1, QStringLiteral("05;0;B;No text;;https://a.example;N")),
        legacyLine(1, QStringLiteral("06;0;M;Other program;text;https://a.example;N")),
        legacyLine(1, QStringLiteral("07;0;B;Dismissed;text;https://a.example;D")),
        legacyLine(10, QStringLiteral("08;5;B;Expired;text;https://a.example;N")),
        legacyLine(3, QStringLiteral("09;5;B;Still live;text;https://a.example;S")),
        legacyLine(4000, QStringLiteral("10;0;B;Without limit;text;https://a.example;S")),
    };
    auto store = open();
    store->createLegacyNotifications(lines);
    store->readReplyText(QString());
    QCOMPARE(storedRows(m_file).size(), 10);
    // Listed: all but the expired one; counted: all listed but the dismissed one.
    QCOMPARE(store->notifications().size(), 9);
    // Ten rows less the expired one are listed, and less the dismissed one are counted. The page
    // shows only five, as it also leaves out the notices without title or text and the one for
    // product M.
    QCOMPARE(store->count(), 8);
    QVERIFY(store->hasNew());
    const QString page = store->toHtml();
    for (const char *shown : {"New one", "Kept new", "Odd status", "Still live", "Without limit"})
        QVERIFY2(page.contains(QLatin1String(shown)), shown);
    // Each text comes from a field that its row does have; "no title", for example, is the
    // description of the untitled notice.
    for (const char *hidden : {"no title", "No text", "Other program", "Dismissed", "Expired"})
        QVERIFY2(!page.contains(QLatin1String(hidden)), hidden);
    // Only the N and P notices carry the mark; the unknown status Q is shown without it.
    QCOMPARE(page.count(QStringLiteral("NEW </span>")), 2);
    QCOMPARE(page.count(QStringLiteral("<hr>")), 5);
}

void TestWzNotificationDatabase::markAllSeenClearsEveryUnseenStatus()
{
    // One line for each status, N, P, Q and D, to show which of them markAllSeen() changes.
    QStringList lines {QStringLiteral("20260201;0;B;One;text;https://a.example;N"),
        QStringLiteral("20260202;0;B;Two;text;https://a.example;P"),
        QStringLiteral("20260203;0;B;Three;text;https://a.example;Q"),
        QStringLiteral("20260204;0;B;Four;text;https://a.example;D")};
    {
        // This store is destroyed at the end of the block, so its connection is closed before the
        // raw update below writes to the file.
        auto store = open();
        store->createLegacyNotifications(lines);
    }
    // Fills link2, which legacy lines have no field for, so the final comparison can show that
    // marking as seen leaves the other columns alone.
    QVERIFY(execute(m_file,
        QStringLiteral("UPDATE Notifications SET link2 = 'https://b.example' WHERE timestamp = "
                       "'20260201'")));
    auto store = open();
    store->readReplyText(QString());
    QVERIFY(store->hasNew());
    QSignalSpy loaded(store.get(), &WzNotificationDatabase::notificationsLoaded);
    store->markAllSeen();
    QCOMPARE(loaded.size(), 1);
    QVERIFY(!store->hasNew());
    QCOMPARE(store->count(), 3);
    // N, P and Q have become S while D stays D; a dismissed notice must not come back as a seen
    // one.
    QCOMPARE(storedRows(m_file),
        QStringList({"20260201|0|B|One|text|https://a.example|https://b.example|S",
            "20260202|0|B|Two|text|https://a.example||S",
            "20260203|0|B|Three|text|https://a.example||S",
            "20260204|0|B|Four|text|https://a.example||D"}));
}

void TestWzNotificationDatabase::dismissAllHidesEverything()
{
    auto store = open();
    store->readReplyText(QStringLiteral(
        "RSS<br>20260215--*--Title A--*--Text A--*--https://a.example<br>20260216--*--Title "
        "B--*--Text B--*--https://b.example"));
    QSignalSpy loaded(store.get(), &WzNotificationDatabase::notificationsLoaded);
    store->dismissed();
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(store->toHtml(), QStringLiteral("<p>No Notifications</p>"));
    QCOMPARE(store->count(), 0);
    QVERIFY(!store->hasNew());
    // The second store knows only the file, so its empty page shows that the dismissal was saved
    // and not just applied to the list in memory.
    auto reopened = open();
    QCOMPARE(reopened->count(), 0);
    QCOMPARE(reopened->toHtml(), QStringLiteral("<p>No Notifications</p>"));
}

// A legacy line is timestamp;days;products;title;description;link with an optional status as
// seventh field. An empty stored text means that the line must leave no row.
void TestWzNotificationDatabase::legacyLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("stored");
    QTest::newRow("six fields are new") << "20260201;0;B;Title;Text;https://a.example\r"
                                        << "20260201|0|B|Title|Text|https://a.example||N";
    QTest::newRow("seven fields keep their status")
        << "20260201;0;B;Title;Text;https://a.example;P"
        << "20260201|0|B|Title|Text|https://a.example||P";
    // "soon" is not a number and is stored as 0, which means no limit, so the notice is kept.
    QTest::newRow("unreadable days have no limit")
        << "20260201;soon;B;Title;Text;https://a.example"
        << "20260201|0|B|Title|Text|https://a.example||N";
    // The leading semicolon makes seven fields, an accepted number, so the line has to be
    // recognised as a comment before its fields count.
    QTest::newRow("comment") << ";20260201;0;B;Title;Text;https://a.example"
                             << "";
    QTest::newRow("five fields") << "20260201;0;B;Title;Text"
                                 << "";
    QTest::newRow("eight fields") << "20260201;0;B;Title;Text;https://a.example;N;x"
                                  << "";
}

void TestWzNotificationDatabase::legacyLines()
{
    QFETCH(QString, line);
    QFETCH(QString, stored);
    auto store = open();
    QStringList lines {line};
    store->createLegacyNotifications(lines);
    // Joining turns an empty list into an empty string and leaves a single row as it is, so one
    // column covers both outcomes.
    QCOMPARE(storedRows(m_file).join(QString()), stored);
}

void TestWzNotificationDatabase::quoteInTimestampIsStoredLikeAnyOther()
{
    // The timestamp holds both quote characters, either of which would end a quoted literal if the
    // value were pasted into an SQL statement.
    const QString reply
        = QStringLiteral("RSS<br>2026'02\"--*--Quoted--*--Text--*--https://a.example");
    auto store = open();
    store->readReplyText(reply);
    // The second reading must find the row again, so looking up the timestamp has to treat the
    // quotes just as storing it did.
    store->readReplyText(reply);
    QVERIFY(store->exists(QStringLiteral("2026'02\"")));
    QCOMPARE(storedRows(m_file).size(), 1);
    store->markAllSeen();
    // Section 7 is the eighth field, the status. S shows that the update reached the row with the
    // quotes in its key.
    QCOMPARE(storedRows(m_file).first().section(QLatin1Char('|'), 7), QStringLiteral("S"));
}

void TestWzNotificationDatabase::storeWithoutDatabaseRunsOn()
{
    // A plain file where the database's folder should be: nothing can be opened or made.
    QFile blocker(m_dataFolder->filePath(QStringLiteral("file")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Replaces the path from init() and must come before open(); cleanup() removes the key
    // afterwards.
    QSettings().setValue(QStringLiteral("General/Database"),
        m_dataFolder->filePath(QStringLiteral("file/sub/notices.db")));
    auto store = open();
    // Reading, marking and dismissing are called in turn to show that each returns normally
    // without a database, leaving a zero count and the placeholder page.
    store->readReplyText(
        QStringLiteral("RSS<br>20260215--*--Title--*--Text--*--https://a.example"));
    store->markAllSeen();
    store->dismissed();
    QCOMPARE(store->count(), 0);
    QCOMPARE(store->toHtml(), QStringLiteral("<p>No Notifications</p>"));
}

// Creates a QCoreApplication, which supplies the event loop that the network tests wait on,
// without needing a display. The moc file is included after it because the Q_OBJECT class is
// defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestWzNotificationDatabase)
#include "tst_wznotificationdatabase.moc"
