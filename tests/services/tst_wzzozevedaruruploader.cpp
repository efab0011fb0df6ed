#include "WzZozeVedarurUploader.h"

#include "CloudTestSetup.h"

#include <QSignalSpy>
#include <QTest>

namespace {

const QString svgPath = QStringLiteral("/svgDatabase.php");
const QString id = QStringLiteral("{11111111-2222-3333-4444-555555555555}");
// Plus, equals and ampersand all have a meaning in a form body, so finding this text unchanged at
// the service shows that it was escaped.
const QString svg = QStringLiteral("<svg><text>H+ &amp; OH- = H2O</text></svg>");

} // namespace

class TestWzZozeVedarurUploader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void doneOnlyOnSuccess_data();
    void doneOnlyOnSuccess();
    void nothingSentWithoutPermission_data();
    void nothingSentWithoutPermission();

private:
    std::unique_ptr<CloudTestSetup> m_setup;
};

void TestWzZozeVedarurUploader::initTestCase()
{
    m_setup = std::make_unique<CloudTestSetup>();
    QVERIFY(m_setup->install(QStringLiteral("Molvane")));
}

void TestWzZozeVedarurUploader::init()
{
    // These switches outlast a test, and nothingSentWithoutPermission() turns one of them off in
    // each row.
    setNetworkAllowed(true);
    setUploadAllowed(true);
    m_setup->service.clearRequests();
}

void TestWzZozeVedarurUploader::doneOnlyOnSuccess_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("done");
    QTest::newRow("ok") << 200 << true;
    QTest::newRow("created") << 201 << true;
    QTest::newRow("not found") << 404 << false;
    QTest::newRow("server error") << 500 << false;
}

void TestWzZozeVedarurUploader::doneOnlyOnSuccess()
{
    QFETCH(int, status);
    QFETCH(bool, done);
    m_setup->service.svgStatus = status;
    WzZozeVedarurUploader uploader;
    QSignalSpy complete(&uploader, &WzZozeVedarurUploader::zozeVedarurUploadComplete);
    QSignalSpy reports(&uploader, &WzZozeVedarurUploader::report);
    QVERIFY(uploader.uploadSVG(id, "ann", "Ann", "code+1", svg));
    // One upload at a time.
    QVERIFY(!uploader.uploadSVG(id, "ann", "Ann", "code+1", svg));
    // The answer comes in through the event loop, which this wait keeps running; the signal counts
    // are final only once the uploader is idle.
    QTRY_VERIFY(!uploader.isBusy());
    QCOMPARE(complete.size(), done ? 1 : 0);
    QCOMPARE(reports.size(), done ? 0 : 1);
    if (!done)
        QCOMPARE(reports.first().first().toString(), QStringLiteral("Upload Failed"));
    // The form is checked in the failing rows too, since the status changes what is reported and
    // not what is sent.
    const StandInRequest &sent = m_setup->service.requests().last();
    QCOMPARE(sent.names(), QStringList({"id", "owner", "user", "code", "d", "action"}));
    QCOMPARE(sent.value("code"), QStringLiteral("code+1"));
    QCOMPARE(m_setup->service.publishedSvg(id), svg);
    // init() leaves the status alone, so it is put back here.
    m_setup->service.svgStatus = 200;
}

// Each row switches off one permission alone, which shows that either is enough to stop the
// upload.
void TestWzZozeVedarurUploader::nothingSentWithoutPermission_data()
{
    QTest::addColumn<bool>("network");
    QTest::addColumn<bool>("upload");
    QTest::newRow("connections off") << false << true;
    QTest::newRow("uploads off") << true << false;
}

void TestWzZozeVedarurUploader::nothingSentWithoutPermission()
{
    QFETCH(bool, network);
    QFETCH(bool, upload);
    setNetworkAllowed(network);
    setUploadAllowed(upload);
    WzZozeVedarurUploader uploader;
    QSignalSpy complete(&uploader, &WzZozeVedarurUploader::zozeVedarurUploadComplete);
    QSignalSpy reports(&uploader, &WzZozeVedarurUploader::report);
    QVERIFY(!uploader.uploadSVG(id, "ann", "Ann", "c", svg));
    // Running the event loop briefly gives a request or signal queued by mistake the time to show
    // up before the counts are read.
    QTest::qWait(20);
    QCOMPARE(m_setup->service.requests().size(), 0);
    QCOMPARE(complete.size() + reports.size(), 0);
}

QTEST_GUILESS_MAIN(TestWzZozeVedarurUploader)

#include "tst_wzzozevedaruruploader.moc"
