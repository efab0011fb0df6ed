#include "WzOptionsSyncService.h"

#include "CloudTestSetup.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

namespace {

const QString optionsPath = QStringLiteral("/optionsDatabase.php");
const QString owner = QStringLiteral("teacher@school");

// Asked anew at each call, because QSettings derives the path from the organisation and
// application names in force at that moment.
QString settingsFile()
{
    return QSettings().fileName();
}

void writeSettingsFile(const QByteArray &text, const QDateTime &modified)
{
    // Changes still held by QSettings go out first; written later, they would replace the text and
    // the time set below.
    QSettings().sync();
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    // The time is set through a second handle once the writing one is closed, since closing
    // flushes the buffer and would move the modification time to the present.
    QFile touched(settingsFile());
    QVERIFY(touched.open(QIODevice::ReadWrite));
    QVERIFY(touched.setFileTime(modified, QFileDevice::FileModificationTime));
    // QSettings objects of one process share cached contents, so this makes them read the replaced
    // file.
    QSettings().sync();
}

// Read back from the disk, so that any rounding the file system applies to times is already in the
// value.
qint64 fileTime()
{
    return QFileInfo(settingsFile()).lastModified().toMSecsSinceEpoch();
}

} // namespace

class TestWzOptionsSyncService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void optionsTravelBetweenComputers();
    void thisComputersOwnSettingsStayLocal();
    void longSettingsGoInPieces();
    void unreadableCopyIsRefused_data();
    void unreadableCopyIsRefused();
    void equalTimesChangeNothing();

private:
    // Runs one synchronisation to its end (and the upload it sends).
    bool sync();

    std::unique_ptr<CloudTestSetup> m_setup;
    std::unique_ptr<WzOptionsSyncService> m_service;
};

void TestWzOptionsSyncService::initTestCase()
{
    m_setup = std::make_unique<CloudTestSetup>();
    QVERIFY(m_setup->install(QStringLiteral("Molvane")));
}

void TestWzOptionsSyncService::init()
{
    m_setup->service.clearRequests();
    // Time 0 is older than the times the tests give their files, so a test that stores no copy of
    // its own sees its file uploaded.
    m_setup->service.storeOptions(owner, QString(), 0);
    m_service = std::make_unique<WzOptionsSyncService>();
    m_service->setOwner(owner);
    m_service->setUser(QStringLiteral("Teacher"));
}

// Waits in two stages, since an upload can still be running when optionsSyncComplete arrives. The
// result is false when the request is refused, when the signal does not come in time, or when the
// service is still busy after 500 waits of 10 ms, about 5 seconds.
bool TestWzOptionsSyncService::sync()
{
    QSignalSpy complete(m_service.get(), &WzOptionsSyncService::optionsSyncComplete);
    if (!m_service->requestOptions() || !complete.wait())
        return false;
    for (int i = 0; i < 500 && m_service->isBusy(); ++i)
        QTest::qWait(10);
    return !m_service->isBusy();
}

void TestWzOptionsSyncService::optionsTravelBetweenComputers()
{
    // Ten minutes ago. The second file is dated an hour before that, so the copy uploaded first is
    // the newer one and wins.
    const QDateTime school = QDateTime::currentDateTimeUtc().addSecs(-600);
    // The font name holds a two-byte UTF-8 letter, a plus sign, an ampersand and spaces, which a
    // form body would change if they were not escaped.
    writeSettingsFile("[%General]\nDatabase=/school/library.db\n[View]\nzoom=150\n"
                      "[Fonts]\nname=Caf\xc3\xa9 + Sans & more\n",
        school);
    QVERIFY(sync());
    // The service held nothing: the local file went up with its own time.
    QCOMPARE(m_setup->service.count(optionsPath, "getopt"), 1);
    const StandInRequest &upload = m_setup->service.requests().last();
    QCOMPARE(
        upload.names(), QStringList({"owner", "user", "product", "options", "synctime", "action"}));
    QCOMPARE(upload.value("product"), QStringLiteral("2"));
    QCOMPARE(upload.value("synctime"), QString::number(school.toMSecsSinceEpoch()));

    // Another computer with older settings takes the cloud copy, but keeps its own library path.
    writeSettingsFile(
        "[%General]\nDatabase=/home/library.db\n[View]\nzoom=75\n", school.addSecs(-3600));
    QVERIFY(sync());
    // Still the one upload of the first synchronisation: taking the cloud copy must not send it up
    // again.
    QCOMPARE(m_setup->service.count(optionsPath, "updateopt"), 1);
    QSettings settings;
    QCOMPARE(settings.value("View/zoom").toInt(), 150);
    QCOMPARE(settings.value("Fonts/name").toString(), QStringLiteral("Caf\u00e9 + Sans & more"));
    // QSettings writes a real group named General as [%General] and keeps plain [General] for keys
    // without a group, so this key needs the prefix while lastDirectory in the next test has none.
    QCOMPARE(settings.value("General/Database").toString(), QStringLiteral("/home/library.db"));
}

// The merge works key by key: a shared value comes from the newer copy, a local key keeps its
// value, and a local key this computer lacks stays absent.
void TestWzOptionsSyncService::thisComputersOwnSettingsStayLocal()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Another computer's copy: its folders, files and sync time, and a shared choice.
    const QByteArray copy = "[General]\nlastDirectory=/school/worksheets\n"
                            "currentFile=/school/worksheets/acids.mvd\n"
                            "recentFileList=/school/a.mvd, /school/b.mvd\n"
                            "OneDrive=/school/OneDrive\n"
                            "[%General]\nDatabase=/school/library.db\n"
                            "[Sync]\nlastSync=99999999999999\n[View]\nzoom=150\n";
    m_setup->service.storeOptions(
        owner, QString::fromLatin1(copy.toBase64()), now.toMSecsSinceEpoch());
    // This computer has its own folder, file and sync time, and no recent files or OneDrive.
    writeSettingsFile("[General]\nlastDirectory=/home/teacher\ncurrentFile=/home/teacher/t.mvd\n"
                      "[Sync]\nlastSync=1700000000000\n[View]\nzoom=75\n",
        now.addSecs(-3600));
    QVERIFY(sync());
    QSettings settings;
    QCOMPARE(settings.value("View/zoom").toInt(), 150);
    QCOMPARE(settings.value("lastDirectory").toString(), QStringLiteral("/home/teacher"));
    QCOMPARE(settings.value("currentFile").toString(), QStringLiteral("/home/teacher/t.mvd"));
    QCOMPARE(settings.value("Sync/lastSync").toLongLong(), 1700000000000);
    // contains() is asked instead of value(), as a key copied over with an empty value would
    // otherwise look absent.
    for (const char *key : {"recentFileList", "OneDrive", "General/Database"})
        QVERIFY2(!settings.contains(QLatin1String(key)), key);
}

void TestWzOptionsSyncService::longSettingsGoInPieces()
{
    // 52500 bytes are 70000 Base64 characters.
    QByteArray text = "[View]\nlong=";
    // The prefix takes 12 bytes and the line feed 1, which leaves 52487 letters. As 52500 divides
    // by 3, the Base64 text has no padding.
    text += QByteArray(52500 - text.size() - 1, 'x') + '\n';
    writeSettingsFile(text, QDateTime::currentDateTimeUtc().addSecs(-60));
    QVERIFY(sync());
    const StandInRequest &upload = m_setup->service.requests().last();
    QCOMPARE(upload.value("action"), QStringLiteral("updateopt"));
    // A field takes up to 32000 characters, so 70000 are cut into 32000, 32000 and 6000.
    QCOMPARE(upload.value("options").size(), 32000);
    QCOMPARE(upload.value("options1").size(), 32000);
    QCOMPARE(upload.value("options2").size(), 6000);
    QVERIFY(!upload.names().contains("options3"));
    // Decoding the stored copy shows that no character is lost or doubled where the text was cut.
    QCOMPARE(QByteArray::fromBase64(m_setup->service.storedOptions(owner).first.toLatin1()), text);
}

void TestWzOptionsSyncService::unreadableCopyIsRefused_data()
{
    QTest::addColumn<QByteArray>("copy");
    QTest::newRow("not settings") << QByteArray("this is \"not [ settings\nat all");
    QTest::newRow("empty copy") << QByteArray();
}

void TestWzOptionsSyncService::unreadableCopyIsRefused()
{
    QFETCH(QByteArray, copy);
    const QByteArray local = "[View]\nzoom=90\n";
    writeSettingsFile(local, QDateTime::currentDateTimeUtc().addSecs(-60));
    // One second ahead of now, against a local file a minute old, the copy is the newer side; only
    // its content can keep it from being applied.
    m_setup->service.storeOptions(
        owner, QString::fromLatin1(copy.toBase64()), QDateTime::currentMSecsSinceEpoch() + 1000);
    QVERIFY(sync());
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The raw bytes show that the file kept its text, and the value below shows that QSettings did
    // not take anything from the copy either.
    QCOMPARE(file.readAll(), local);
    QCOMPARE(QSettings().value("View/zoom").toInt(), 90);
}

void TestWzOptionsSyncService::equalTimesChangeNothing()
{
    const QDateTime when = QDateTime::currentDateTimeUtc().addSecs(-60);
    writeSettingsFile("[View]\nzoom=120\n", when);
    // The stored time is the file's own as read from the disk. Using the requested time could
    // differ by a fraction and turn the tie into a win for one side.
    m_setup->service.storeOptions(
        owner, QString::fromLatin1(QByteArray("[View]\nzoom=60\n").toBase64()), fileTime());
    QVERIFY(sync());
    QCOMPARE(m_setup->service.count(optionsPath, "updateopt"), 0);
    QCOMPARE(QSettings().value("View/zoom").toInt(), 120);
    // A second request while one is pending sends nothing new.
    m_setup->service.stalledPath = optionsPath;
    // The stalled path leaves this request without an answer, so it is still pending when the next
    // line asks again.
    QVERIFY(m_service->requestOptions());
    QVERIFY(!m_service->requestOptions());
    m_setup->service.stalledPath.clear();
}

QTEST_GUILESS_MAIN(TestWzOptionsSyncService)

#include "tst_wzoptionssyncservice.moc"
