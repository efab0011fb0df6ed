/*
 * Runs the proxy sign-in against a local server that plays the proxy, refusing each request until
 * it carries the right Basic header. request() sends a real request, and while the sign-in dialog
 * blocks it, a DialogAnswerer fills in the form from a timer. The clock, the list of system
 * proxies and the program folder are replaced by hooks reading this object's members, so a test
 * moves time by changing m_now. init() installs the hooks afresh and cleanup() takes them out
 * before the server goes.
 */
#include "Folders.h"
#include "ScriptedHttpServer.h"
#include "ServicesPlatform.h"
#include "TemporaryUserFolders.h"
#include "TimeSource.h"
#include "WzAuthenticatedProxy.h"
#include "WzTextScrambler.h"

#include <QApplication>
#include <QAuthenticator>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkProxyQuery>
#include <QNetworkReply>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

const QString userName = QStringLiteral("alice");
// A password holding the record separator of the stored form.
const QString rightPassword = QStringLiteral("pa%%%,%%%ss");
// The server compares this whole header value, so it has to change together with userName and
// rightPassword, which are spelled out again here.
const QByteArray rightAuthorization = "Basic " + QByteArray("alice:pa%%%,%%%ss").toBase64();
const QString installationKey
    = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ01234567");
// The 64-bit factor matters: 28 of these days are 2,419,200,000 ms, more than a 32-bit int can
// hold.
constexpr qint64 dayMs = 24LL * 60 * 60 * 1000;
const QDateTime start = QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);

// Answers the proxy's dialog while it runs modally: fills in each answer in turn and presses OK,
// or Cancel for an answer without a value.
class DialogAnswerer
{
public:
    explicit DialogAnswerer(QList<std::optional<QString>> passwords)
        : m_passwords(std::move(passwords))
    {
        // The modal dialog holds up the test function in an event loop of its own; a timer still
        // fires inside that loop and can reach the form.
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
        m_timer.start();
    }

    int shown() const { return m_shown; }

private:
    void answer()
    {
        // The cast gives null both when nothing is modal and when another widget is, so such ticks
        // pass without using up an answer.
        auto *dialog = qobject_cast<WzAuthenticatedProxy *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        ++m_shown;
        // Once the list is used up, further dialogs are cancelled. An unexpected prompt then shows
        // in the count instead of hanging the test.
        const std::optional<QString> password
            = m_passwords.isEmpty() ? std::nullopt : m_passwords.takeFirst();
        if (!password) {
            dialog->buttonBox()->button(QDialogButtonBox::Cancel)->click();
            return;
        }
        dialog->userNameEdit()->setText(userName);
        dialog->passwordEdit()->setText(*password);
        dialog->buttonBox()->button(QDialogButtonBox::Ok)->click();
    }

    QTimer m_timer;
    QList<std::optional<QString>> m_passwords;
    int m_shown = 0;
};

} // namespace

class TestWzAuthenticatedProxy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void systemProxyIsLookedUp_data();
    void systemProxyIsLookedUp();
    void givenCredentialsAnswerUntilStale_data();
    void givenCredentialsAnswerUntilStale();
    void rejectedCredentialsLeadToANewPrompt();
    void declineIsRememberedForADay();
    void unusableStoredRecordOpensTheDialog_data();
    void unusableStoredRecordOpensTheDialog();
    void withoutProxyNothingIsAnswered();

private:
    // Sends one request through the proxy with a fresh network access manager; the reply's
    // error, or NoError.
    QNetworkReply::NetworkError request(WzAuthenticatedProxy &proxy);
    QString storedRecord() const;
    void storeRecord(const QString &record);

    TemporaryUserFolders m_folders;
    QTemporaryDir m_installation;
    std::unique_ptr<ScriptedHttpServer> m_proxyServer;
    QList<QNetworkProxyQuery> m_queries;
    QList<QNetworkProxy> m_systemProxies;
    // Milliseconds since the epoch, read by the time hook at each call, so a change also reaches
    // proxies that already exist.
    qint64 m_now = 0;
};

void TestWzAuthenticatedProxy::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("Molvane")));
    // The program lies in <installation>/bin; the installation's settings beside that folder
    // hold the scrambling key.
    QVERIFY(QDir(m_installation.path()).mkpath(QStringLiteral("bin")));
    QSettings site(
        m_installation.filePath(QStringLiteral("wzregistration.ini")), QSettings::IniFormat);
    site.setValue(QStringLiteral("CredentialsKey"), installationKey);
    site.sync();
}

void TestWzAuthenticatedProxy::init()
{
    ServicesPlatform platform;
    platform.programFolder = [this] { return m_installation.filePath(QStringLiteral("bin")); };
    setServicesPlatform(platform);
    m_now = start.toMSecsSinceEpoch();
    setTimeSource({[this] { return QDateTime::fromMSecsSinceEpoch(m_now, Qt::UTC); }, {}});
    // The Basic challenge in the 407 answer is what makes the network manager ask for credentials.
    // A wrong password gets the same answer, so it leads to another round of asking.
    m_proxyServer = std::make_unique<ScriptedHttpServer>([](const ScriptedHttpServer::Request &r) {
        if (r.headers.value("proxy-authorization") == rightAuthorization)
            return ScriptedHttpServer::response("200 OK", "through");
        return ScriptedHttpServer::response("407 Proxy Authentication Required", "",
            "Proxy-Authenticate: Basic realm=\"school\"\r\n");
    });
    // The port put into the proxy list below is known only once the server listens.
    QVERIFY(m_proxyServer->listen());
    m_queries.clear();
    m_systemProxies = {QNetworkProxy(
        QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), m_proxyServer->port())};
    WzAuthenticatedProxy::setProxyLookup([this](const QNetworkProxyQuery &query) {
        // Keeping each query lets a test see whether the system was asked, and when.
        m_queries << query;
        return m_systemProxies;
    });
    // A decline stored by an earlier test would otherwise answer for the user.
    QFile::remove(adminSettingsFilePath());
}

void TestWzAuthenticatedProxy::cleanup()
{
    WzAuthenticatedProxy::resetProxyLookup();
    resetServicesPlatform();
    resetTimeSource();
    m_proxyServer.reset();
}

QNetworkReply::NetworkError TestWzAuthenticatedProxy::request(WzAuthenticatedProxy &proxy)
{
    // A manager caches proxy credentials, so reusing one could answer the second request without
    // involving the proxy object under test.
    QNetworkAccessManager manager;
    proxy.setupManager(&manager);
    std::unique_ptr<QNetworkReply> reply(manager.get(
        QNetworkRequest(QUrl(QStringLiteral("http://service.example/WzVersions.php")))));
    // Waiting runs the event loop in which the server answers and the dialog opens. The service's
    // host name needs no lookup, since a plain HTTP request goes to the proxy as it is.
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    // Ten seconds without an end gives an error distinct from the 407 result that some tests
    // expect.
    if (!finished.wait(10000))
        return QNetworkReply::TimeoutError;
    return reply->error();
}

QString TestWzAuthenticatedProxy::storedRecord() const
{
    const QSettings settings(adminSettingsFilePath(), QSettings::IniFormat);
    // By their use here, scramble() gives back the readable record and unscramble() makes the
    // stored form, which storeRecord() relies on. With no record stored, the result is expected to
    // be empty.
    return WzTextScrambler().scramble(
        installationKey, settings.value(QStringLiteral("Credentials")).toString());
}

void TestWzAuthenticatedProxy::storeRecord(const QString &record)
{
    QSettings settings(adminSettingsFilePath(), QSettings::IniFormat);
    settings.setValue(
        QStringLiteral("Credentials"), WzTextScrambler().unscramble(installationKey, record));
}

void TestWzAuthenticatedProxy::systemProxyIsLookedUp_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("used");
    QTest::newRow("proxy with a host") << "127.0.0.1" << true;
    QTest::newRow("proxy without a host") << "" << false;
}

void TestWzAuthenticatedProxy::systemProxyIsLookedUp()
{
    QFETCH(QString, host);
    QFETCH(bool, used);
    // Replaces the list from init(). The test sends no request, so nothing has to listen on this
    // port.
    m_systemProxies = {QNetworkProxy(QNetworkProxy::HttpProxy, host, 3128)};
    WzAuthenticatedProxy proxy(nullptr, QUrl(QStringLiteral("https://www.volqen.com")));
    // The application makes the proxy at start-up; the sign-in form waits until it is needed.
    QVERIFY(proxy.findChildren<QWidget *>().isEmpty());
    // Nor is the system asked before the proxy is needed.
    QVERIFY(m_queries.isEmpty());
    // Reading the property triggers the lookup, so the two checks for an untouched proxy have to
    // come before it.
    QVERIFY(proxy.property("proxyChecked").toBool());
    QCOMPARE(m_queries.size(), 1);
    QCOMPARE(m_queries.first().url(), QUrl(QStringLiteral("https://www.volqen.com")));
    QCOMPARE(m_queries.first().queryType(), QNetworkProxyQuery::UrlRequest);
    QCOMPARE(proxy.usesProxy(), used);
    QNetworkAccessManager manager;
    proxy.setupManager(&manager);
    // A proxy entry without a host counts as no proxy, and the manager's host name stays empty.
    QCOMPARE(manager.proxy().hostName(), used ? host : QString());
    QCOMPARE(proxy.windowTitle(), QStringLiteral("Proxy Authentication"));
    QCOMPARE(proxy.passwordEdit()->echoMode(), QLineEdit::Password);
}

void TestWzAuthenticatedProxy::givenCredentialsAnswerUntilStale_data()
{
    QTest::addColumn<qint64>("later");
    QTest::addColumn<int>("dialogs");
    QTest::newRow("an hour later: from memory") << qint64(60 * 60 * 1000) << 1;
    // The limit is exact: at an age of 2,419,199,999 ms the credentials still answer, one
    // millisecond later the dialog opens a second time.
    QTest::newRow("just under 28 days: from memory") << qint64(28 * dayMs - 1) << 1;
    QTest::newRow("28 days later: asked again") << qint64(28 * dayMs) << 2;
    // A negative age counts as fresh.
    QTest::newRow("clock set back: from memory") << qint64(-3 * dayMs) << 1;
}

void TestWzAuthenticatedProxy::givenCredentialsAnswerUntilStale()
{
    QFETCH(qint64, later);
    QFETCH(int, dialogs);
    WzAuthenticatedProxy proxy(nullptr, QUrl(QStringLiteral("https://www.volqen.com")));
    // The second answer is there for the row that asks again; in the others it stays unused and
    // the count remains 1.
    DialogAnswerer answerer({rightPassword, rightPassword});
    QCOMPARE(request(proxy), QNetworkReply::NoError);
    QCOMPARE(answerer.shown(), 1);
    m_now += later;
    QCOMPARE(request(proxy), QNetworkReply::NoError);
    QCOMPARE(answerer.shown(), dialogs);

    // The password went to the proxy, never to a file.
    const QByteArray secret = rightPassword.toUtf8();
    QDirIterator files(m_folders.home(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY2(!file.readAll().contains(secret), qPrintable(file.fileName()));
    }
    // The file search looks for plain text and would miss a scrambled password, so the record is
    // also checked in readable form.
    QVERIFY(!storedRecord().contains(rightPassword));
}

void TestWzAuthenticatedProxy::rejectedCredentialsLeadToANewPrompt()
{
    WzAuthenticatedProxy proxy(nullptr, QUrl(QStringLiteral("https://www.volqen.com")));
    DialogAnswerer answerer({QStringLiteral("wrong"), rightPassword});
    // One request brings up both dialogs: the server refuses the first password and the proxy asks
    // again instead of repeating it.
    QCOMPARE(request(proxy), QNetworkReply::NoError);
    QCOMPARE(answerer.shown(), 2);
    // Once accepted, the right ones answer the next request.
    QCOMPARE(request(proxy), QNetworkReply::NoError);
    QCOMPARE(answerer.shown(), 2);
}

void TestWzAuthenticatedProxy::declineIsRememberedForADay()
{
    {
        // The inner scope destroys this proxy and its answerer, so the next proxy can learn of the
        // decline only from the settings file.
        WzAuthenticatedProxy proxy(nullptr, QUrl(QStringLiteral("https://www.volqen.com")));
        DialogAnswerer answerer({std::nullopt});
        QCOMPARE(request(proxy), QNetworkReply::ProxyAuthenticationRequiredError);
        QCOMPARE(answerer.shown(), 1);
    }
    const QStringList parts = storedRecord().split(QStringLiteral("%%%,%%%"));
    QCOMPARE(parts.size(), 4);
    QCOMPARE(parts.at(0).size(), 20);
    // The decline is dated 27 days back, so the same 28-day limit that applies to given
    // credentials runs out after one day.
    QCOMPARE(parts.at(1), QString::number(m_now - 27 * dayMs));
    QCOMPARE(parts.at(2), QStringLiteral("NoUser"));
    QCOMPARE(parts.at(3), WzAuthenticatedProxy::declinedPassword());

    // The next run within the day sends the placeholders without asking.
    m_now += dayMs - 60000;
    WzAuthenticatedProxy nextRun(nullptr, QUrl(QStringLiteral("https://www.volqen.com")));
    DialogAnswerer answerer({rightPassword});
    QAuthenticator authenticator;
    // Called directly to see what is filled in. The real request afterwards shows that the refusal
    // of these placeholders brings up no dialog, unlike that of a typed password.
    nextRun.onProxyAuthenticationRequired(nextRun.proxy(), &authenticator);
    QCOMPARE(authenticator.user(), QStringLiteral("NoUser"));
    QCOMPARE(authenticator.password(), WzAuthenticatedProxy::declinedPassword());
    QCOMPARE(request(nextRun), QNetworkReply::ProxyAuthenticationRequiredError);
    QCOMPARE(answerer.shown(), 0);

    // After the day the user is asked again, and what they give replaces the decline.
    m_now += 60000;
    // The added minute brings the age to exactly 28 days. Accepted credentials stay in memory, so
    // the stored record ends up empty.
    QCOMPARE(request(nextRun), QNetworkReply::NoError);
    QCOMPARE(answerer.shown(), 1);
    QCOMPARE(storedRecord(), QString());
}

void TestWzAuthenticatedProxy::unusableStoredRecordOpensTheDialog_data()
{
    QTest::addColumn<QString>("record");
    // The rows that carry this time are fresh under the test clock, so age cannot be the reason
    // they are turned down.
    const QString now = QString::number(start.toMSecsSinceEpoch());
    const QString sep = QStringLiteral("%%%,%%%");
    QTest::newRow("empty") << "";
    QTest::newRow("no fields") << "garbage";
    QTest::newRow("five fields") << "r" + sep + now + sep + "NoUser" + sep + "a" + sep + "b";
    QTest::newRow("unreadable time") << "r" + sep + "soon" + sep + "NoUser" + sep + "x";
    // Four fields and a readable time, but not the decline placeholders: a real user and password
    // in the file are not used.
    QTest::newRow("password of an older version") << "r" + sep + now + sep + "bob" + sep + "secret";
}

void TestWzAuthenticatedProxy::unusableStoredRecordOpensTheDialog()
{
    QFETCH(QString, record);
    storeRecord(record);
    WzAuthenticatedProxy proxy(nullptr, QUrl(QStringLiteral("https://www.volqen.com")));
    DialogAnswerer answerer({std::nullopt});
    // Without a request nothing is handed over, but the dialog runs as for one.
    proxy.test();
    QCOMPARE(answerer.shown(), 1);
    // The decline replaces whatever was stored.
    QCOMPARE(storedRecord().section(QStringLiteral("%%%,%%%"), 2),
        QStringLiteral("NoUser%%%,%%%") + WzAuthenticatedProxy::declinedPassword());
}

void TestWzAuthenticatedProxy::withoutProxyNothingIsAnswered()
{
    m_systemProxies.clear();
    WzAuthenticatedProxy proxy(nullptr, QUrl(QStringLiteral("https://www.volqen.com")));
    QVERIFY(!proxy.usesProxy());
    // Has an answer ready, so a dialog opened by mistake would be closed and counted rather than
    // block the test.
    DialogAnswerer answerer({rightPassword});
    QAuthenticator authenticator;
    proxy.onProxyAuthenticationRequired(proxy.proxy(), &authenticator);
    proxy.test();
    QCOMPARE(answerer.shown(), 0);
    QVERIFY(authenticator.user().isEmpty());
}

QTEST_MAIN(TestWzAuthenticatedProxy)
#include "tst_wzauthenticatedproxy.moc"
