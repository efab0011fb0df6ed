/*
 * Checks how three flags held in memory (network, upload, exam mode) travel to and from an INI
 * file. The flags are reached through free functions and keep their values from one test to the
 * next, while the file is removed before each. Tests that read the file therefore first set the
 * flags to the opposite of what they expect. Network and upload are stored negated, as NoConnect
 * and NoDataUpload, exam mode directly.
 */
#include "AdminFlags.h"

#include "Folders.h"

#include "TemporaryUserFolders.h"

#include <QFile>
#include <QSettings>
#include <QTest>

class TestAdminFlags : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void startsWithEverythingOff();
    void readsFlagsFromFile_data();
    void readsFlagsFromFile();
    void writesFlagsForNextStart_data();
    void writesFlagsForNextStart();
    void storesExamModeWithoutSwitchingIt_data();
    void storesExamModeWithoutSwitchingIt();

private:
    void writeFile(const QByteArray &content);

    TemporaryUserFolders m_folders;
};

void TestAdminFlags::initTestCase()
{
    // Has to come before any file access. The check after it makes sure that the settings path
    // lies under the temporary home, since the tests delete and overwrite that file.
    QVERIFY(m_folders.install(QStringLiteral("Lattora")));
    QVERIFY(adminSettingsFilePath().startsWith(m_folders.home()));
}

void TestAdminFlags::init()
{
    QFile::remove(adminSettingsFilePath());
}

void TestAdminFlags::writeFile(const QByteArray &content)
{
    QFile file(adminSettingsFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

void TestAdminFlags::startsWithEverythingOff()
{
    // Has to run first: Qt calls the slots in the order of their declaration, and later tests
    // change flags that nothing resets. The network starts off, although reading a missing file
    // allows it.
    QVERIFY(!networkAllowed());
    QVERIFY(!uploadAllowed());
    QVERIFY(!examModeOn());
}

void TestAdminFlags::readsFlagsFromFile_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("network");
    QTest::addColumn<bool>("upload");
    QTest::addColumn<bool>("examMode");

    QTest::newRow("no file") << false << QByteArray() << true << false << false;
    QTest::newRow("empty file") << true << QByteArray() << true << false << false;
    QTest::newRow("other group only")
        << true << QByteArray("[Other]\nNoConnect=true\n") << true << false << false;
    QTest::newRow("uploads allowed")
        << true << QByteArray("[Registration]\nNoDataUpload=false\n") << true << true << false;
    QTest::newRow("everything switched") << true
                                         << QByteArray("[Registration]\nNoConnect=true\n"
                                                       "NoDataUpload=false\nExamMode=true\n")
                                         << false << true << true;
    QTest::newRow("numbers as booleans") << true
                                         << QByteArray("[Registration]\nNoConnect=1\n"
                                                       "NoDataUpload=0\nExamMode=1\n")
                                         << false << true << true;
    QTest::newRow("beside other keys") << true
                                       << QByteArray("[Registration]\nCloudUser=someone\n"
                                                     "ExamMode=true\nWordChoice=2\n")
                                       << true << false << true;
    // The group header lacks its closing bracket, so the keys below it must not count:
    // NoConnect=true still leaves the network allowed.
    QTest::newRow("damaged file keeps defaults")
        << true << QByteArray("[Registration\nNoConnect=true\nNoDataUpload=false\nExamMode=true\n")
        << true << false << false;
    // The explicit length of 8 keeps the leading zero byte, at which a plain C string would end.
    QTest::newRow("binary junk keeps defaults")
        << true << QByteArray("\x00\xff\x01[=]\n\x7f", 8) << true << false << false;
}

void TestAdminFlags::readsFlagsFromFile()
{
    QFETCH(bool, fileExists);
    QFETCH(QByteArray, content);
    QFETCH(bool, network);
    QFETCH(bool, upload);
    QFETCH(bool, examMode);

    if (fileExists)
        writeFile(content);
    // Starting from the opposite values proves that the read sets all three flags, defaults
    // included, even without a file.
    setNetworkAllowed(!network);
    setUploadAllowed(!upload);
    setExamModeOn(!examMode);

    readAdminSettings();
    QCOMPARE(networkAllowed(), network);
    QCOMPARE(uploadAllowed(), upload);
    QCOMPARE(examModeOn(), examMode);
}

void TestAdminFlags::writesFlagsForNextStart_data()
{
    QTest::addColumn<bool>("network");
    QTest::addColumn<bool>("upload");

    QTest::newRow("both allowed") << true << true;
    QTest::newRow("both forbidden") << false << false;
    QTest::newRow("network only") << true << false;
    QTest::newRow("upload only") << false << true;
}

void TestAdminFlags::writesFlagsForNextStart()
{
    QFETCH(bool, network);
    QFETCH(bool, upload);

    // Neither key belongs to writeAdminSettings(), so both must survive it, whatever exam mode an
    // earlier test left in memory.
    writeFile("[Registration]\nExamMode=true\nCloudUser=someone\n");
    setNetworkAllowed(network);
    setUploadAllowed(upload);
    writeAdminSettings();

    // Looking at the raw keys catches a wrong negation that a write and a read with the same
    // mistake would hide.
    const QSettings file(adminSettingsFilePath(), QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("Registration/NoConnect")).toBool(), !network);
    QCOMPARE(file.value(QStringLiteral("Registration/NoDataUpload")).toBool(), !upload);
    QCOMPARE(
        file.value(QStringLiteral("Registration/CloudUser")).toString(), QStringLiteral("someone"));

    setNetworkAllowed(!network);
    setUploadAllowed(!upload);
    readAdminSettings();
    QCOMPARE(networkAllowed(), network);
    QCOMPARE(uploadAllowed(), upload);
    QVERIFY(examModeOn());
}

void TestAdminFlags::storesExamModeWithoutSwitchingIt_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("exam mode on") << true;
    QTest::newRow("exam mode off") << false;
}

void TestAdminFlags::storesExamModeWithoutSwitchingIt()
{
    QFETCH(bool, on);

    writeFile(on ? "[Registration]\nExamMode=false\n" : "[Registration]\nExamMode=true\n");
    // With on = true, file and memory both begin as off; the write changes only the file, and
    // memory follows at the next read.
    setExamModeOn(!on);
    writeExamModeSetting(on);
    QCOMPARE(examModeOn(), !on);

    readAdminSettings();
    QCOMPARE(examModeOn(), on);
}

QTEST_GUILESS_MAIN(TestAdminFlags)
#include "tst_adminflags.moc"
