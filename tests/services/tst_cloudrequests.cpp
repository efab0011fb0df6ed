#include "CloudRequests.h"

#include "CloudTestSetup.h"
#include "ScriptedHttpServer.h"
#include "WzGraphicDatabaseCloud.h"
#include "WzOptionsSyncService.h"
#include "WzZozeVedarurUploader.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <functional>

namespace {

const QString libraryPath = QStringLiteral("/graphicsDatabase.php");
const QString optionsPath = QStringLiteral("/optionsDatabase.php");
const QString svgPath = QStringLiteral("/svgDatabase.php");

// One kind of request of the cloud services: where it goes, and whether it carries the user's
// own work (a graphic, the settings file, a page) to the service.
struct RequestKind
{
    // Labels the data row and also picks the call in send(), so both places have to spell it
    // alike; a name unknown there ends up as an SVG upload.
    const char *name;
    QString path;
    // "update" occurs on two paths, so a request is recognised by path and action together.
    QString action;
    bool carriesWork;
};

const RequestKind requestKinds[] = {
    {"list", libraryPath, QStringLiteral("list"), false},
    {"get", libraryPath, QStringLiteral("get"), false},
    {"update", libraryPath, QStringLiteral("update"), true},
    {"delete", libraryPath, QStringLiteral("delete"), false},
    {"options download", optionsPath, QStringLiteral("getopt"), false},
    {"options upload", optionsPath, QStringLiteral("updateopt"), true},
    {"SVG upload", svgPath, QStringLiteral("update"), true},
};

} // namespace

// Which requests go out under the administrator's flags. Without connections nothing is sent.
// With uploads off none of the user's work leaves the computer (no graphic, settings file or
// published page), while requests that carry only ids and names still go: a graphic fetched by
// id and the settings copy come down, and a deletion takes a graphic off the service.
class TestCloudRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void requestsFollowTheAdministratorsFlags_data();
    void requestsFollowTheAdministratorsFlags();
    void noFormIsRedirectedToAnotherHost_data();
    void noFormIsRedirectedToAnotherHost();
    void requestsEndByTheirDeadline();

private:
    bool send(const QString &kind);

    // Declared first and so destroyed last: its destructor resets the network gate after the
    // clients are gone.
    std::unique_ptr<CloudTestSetup> m_setup;
    std::unique_ptr<WzGraphicDatabaseCloud> m_cloud;
    std::unique_ptr<WzOptionsSyncService> m_options;
    std::unique_ptr<WzZozeVedarurUploader> m_uploader;
};

void TestCloudRequests::initTestCase()
{
    m_setup = std::make_unique<CloudTestSetup>();
    QVERIFY(m_setup->install(QStringLiteral("Molvane")));
}

void TestCloudRequests::init()
{
    setCloudServiceBase(m_setup->service.baseAddress());
    setCloudRequestTimeout(5000);
    // Far above the timeout, so that just the deadline test runs into it.
    setCloudRequestDeadline(120000);
    setNetworkAllowed(true);
    setUploadAllowed(true);
    m_setup->service.clearRequests();
    // Without a settings file the options download is answered without an upload.
    QFile::remove(QSettings().fileName());
    m_cloud = std::make_unique<WzGraphicDatabaseCloud>();
    m_options = std::make_unique<WzOptionsSyncService>();
    m_options->setOwner(QStringLiteral("ann"));
    m_options->setUser(QStringLiteral("Ann"));
    m_uploader = std::make_unique<WzZozeVedarurUploader>();
}

bool TestCloudRequests::send(const QString &kind)
{
    // A new id per call, so one row can't meet the graphic of another.
    const QString id = QUuid::createUuid().toString();
    if (kind == QLatin1String("list"))
        return m_cloud->requestList(QStringLiteral("ann"), QStringLiteral("Ann"), 0, 10, {}, {});
    if (kind == QLatin1String("get"))
        return m_cloud->requestRecord(id);
    if (kind == QLatin1String("update")) {
        WzGraphicsDatabaseRecord record;
        record.id = id;
        record.owner = QStringLiteral("ann");
        record.data = QStringLiteral("H+");
        return m_cloud->sendRecord(record);
    }
    if (kind == QLatin1String("delete"))
        return m_cloud->deleteRecord(id, QStringLiteral("ann"));
    if (kind == QLatin1String("options download"))
        return m_options->requestOptions();
    if (kind == QLatin1String("options upload")) {
        bool sent = false;
        // Calls the method by name through the meta-object. The direct connection runs it before
        // the next line, so its result is in place by then; if the call can't be made, sent stays
        // false.
        QMetaObject::invokeMethod(m_options.get(), "uploadOptions", Qt::DirectConnection,
            Q_RETURN_ARG(bool, sent), Q_ARG(QString, QStringLiteral("[General]\nx=1\n")));
        return sent;
    }
    return m_uploader->uploadSVG(
        id, QStringLiteral("ann"), QStringLiteral("Ann"), QString(), QStringLiteral("<svg/>"));
}

// Seven kinds times four flag pairs give 28 rows. With uploads off, "update" expects true &&
// (false || false), so nothing is sent, while "get" expects true && (false || true) and goes out.
void TestCloudRequests::requestsFollowTheAdministratorsFlags_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("network");
    QTest::addColumn<bool>("upload");
    QTest::addColumn<bool>("sent");
    struct Flags
    {
        const char *name;
        bool network;
        bool upload;
    };
    const Flags flagRows[] = {{"all allowed", true, true}, {"uploads off", true, false},
        {"connections off", false, true}, {"both off", false, false}};
    for (const RequestKind &kind : requestKinds)
        for (const Flags &flags : flagRows)
            QTest::addRow("%s, %s", kind.name, flags.name)
                << QString::fromLatin1(kind.name) << flags.network << flags.upload
                << (flags.network && (flags.upload || !kind.carriesWork));
}

void TestCloudRequests::requestsFollowTheAdministratorsFlags()
{
    QFETCH(QString, kind);
    QFETCH(bool, network);
    QFETCH(bool, upload);
    QFETCH(bool, sent);
    const RequestKind *request = nullptr;
    for (const RequestKind &candidate : requestKinds)
        if (kind == QLatin1String(candidate.name))
            request = &candidate;
    QVERIFY(request);

    setNetworkAllowed(network);
    setUploadAllowed(upload);
    QCOMPARE(send(kind), sent);
    const CloudStandIn &service = m_setup->service;
    // Requests arrive through the event loop, so an expected one is waited for. In the other case
    // the short wait gives a wrongly sent request time to show up.
    if (sent)
        QTRY_COMPARE(service.count(request->path, request->action), 1);
    else
        QTest::qWait(50);
    // Nothing else went out.
    QCOMPARE(service.requests().size(), sent ? 1 : 0);
}

void TestCloudRequests::noFormIsRedirectedToAnotherHost_data()
{
    QTest::addColumn<QString>("kind");
    for (const RequestKind &kind : requestKinds)
        QTest::newRow(kind.name) << QString::fromLatin1(kind.name);
}

void TestCloudRequests::noFormIsRedirectedToAnotherHost()
{
    QFETCH(QString, kind);
    ScriptedHttpServer elsewhere([](const ScriptedHttpServer::Request &) {
        return ScriptedHttpServer::response("200 OK", "OK");
    });
    QVERIFY(elsewhere.listen());
    const QByteArray target = "http://127.0.0.1:" + QByteArray::number(elsewhere.port());
    // The service sends every form on, with its owner, user and graphic, to another host.
    ScriptedHttpServer service([&target](const ScriptedHttpServer::Request &request) {
        // Status 307 tells a client to repeat the same method and body at the new address, so
        // following it would post the whole form there.
        return ScriptedHttpServer::response(
            "307 Temporary Redirect", "", "Location: " + target + request.target + "\r\n");
    });
    QVERIFY(service.listen());
    setCloudServiceBase(QStringLiteral("http://127.0.0.1:%1").arg(service.port()));
    QVERIFY(send(kind));
    QTRY_COMPARE(service.requests().size(), 1);
    // Leaves time for a followed redirect to arrive before the count is checked.
    QTest::qWait(200);
    QCOMPARE(elsewhere.requests().size(), 0);
}

void TestCloudRequests::requestsEndByTheirDeadline()
{
    // A reply that never pauses long enough for the inactivity timeout.
    ScriptedHttpServer service([](const ScriptedHttpServer::Request &) {
        return QByteArray("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: "
                          "close\r\n\r\n,");
    });
    // One byte every 50 ms up to 100 bytes takes about 5 seconds. The gaps stay far below the
    // timeout of 2000, so the deadline of 300 is what has to end the request, and the wait for the
    // failure runs out before the trickle does.
    service.setTrickle(",", 50, 100);
    QVERIFY(service.listen());
    setCloudServiceBase(QStringLiteral("http://127.0.0.1:%1").arg(service.port()));
    setCloudRequestTimeout(2000);
    setCloudRequestDeadline(300);
    QSignalSpy failed(m_cloud.get(), &WzGraphicDatabaseCloud::requestFailed);
    QSignalSpy complete(m_cloud.get(), &WzGraphicDatabaseCloud::cloudListComplete);
    QVERIFY(m_cloud->requestList(QStringLiteral("ann"), QStringLiteral("Ann"), 0, 10, {}, {}));
    QVERIFY(failed.wait(2000));
    // The part received so far must not be reported as a finished list.
    QCOMPARE(complete.size(), 0);
}

// Runs with a QCoreApplication, whose event loop the sockets and timers need, and without a
// display.
QTEST_GUILESS_MAIN(TestCloudRequests)

#include "tst_cloudrequests.moc"
