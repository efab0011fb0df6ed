/*
 * Pins down where the programs keep settings, data and temporary files, and that the temporary
 * folder is private to its user. The paths depend on the home folder and on the organisation and
 * application names, so these are set to known values before each row. The name of the shared
 * temporary folder is learned once at the start; a later test then puts a folder, a link or a file
 * at that name and looks at what tempFolder makes of it. The last test checks that settings opened
 * by default go beside the common ones.
 */
#include "Folders.h"

#include "TemporaryUserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Every path here lives under a temporary home and a temporary system temp folder, set before
// QStandardPaths is first asked.
class TestFolders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void namesFolders_data();
    void namesFolders();
    void sharesMakerFolderBetweenPrograms_data();
    void sharesMakerFolderBetweenPrograms();
    void keepsTemporaryFolderPrivate_data();
    void keepsTemporaryFolderPrivate();
    void putsProgramSettingsBesideCommonSettings();

private:
    TemporaryUserFolders m_folders;
    QString m_sharedTempName;
};

void TestFolders::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("Molvane")));

    // The name tempFolder uses, found once from the empty system temp folder.
    const QString first = tempFolder();
    QVERIFY(first.endsWith(u'/'));
    // Kept without the closing slash, because a path ending in a slash leads through a link to its
    // target, and the tests need to handle the link itself.
    m_sharedTempName = first.chopped(1);
    QCOMPARE(QFileInfo(m_sharedTempName).path(), m_folders.systemTemp());
    QVERIFY(QFileInfo(m_sharedTempName).fileName().startsWith(QStringLiteral("volqen-")));
}

void TestFolders::init()
{
    // sharesMakerFolderBetweenPrograms changes both names, and the settings test expects its file
    // to be called Molvane.ini.
    QCoreApplication::setOrganizationName(QStringLiteral("Volqen"));
    QCoreApplication::setApplicationName(QStringLiteral("Molvane"));
}

void TestFolders::namesFolders_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("expectedBelowHome");

    QTest::newRow("home") << homeFolder() << "/";
    // This folder comes with a closing slash and the next one without, so code that appends a file
    // name has to treat them differently.
    QTest::newRow("maker data") << makerDataFolder() << "/Volqen/";
    QTest::newRow("maker application data") << makerAppDataFolder() << "/.local/share/Volqen";
    QTest::newRow("common settings")
        << commonSettingsPath() << "/.local/share/Volqen/WzCommonSettings.ini";
    QTest::newRow("per-user settings")
        << adminSettingsFilePath() << "/.local/share/Volqen/wzregistration.ini";
    QTest::newRow("named file beside per-user settings")
        << adminSettingsFilePath(QStringLiteral("other.ini")) << "/.local/share/Volqen/other.ini";
}

void TestFolders::namesFolders()
{
    QFETCH(QString, folder);
    QFETCH(QString, expectedBelowHome);

    QCOMPARE(folder, m_folders.home() + expectedBelowHome);
}

void TestFolders::sharesMakerFolderBetweenPrograms_data()
{
    QTest::addColumn<QString>("organisation");
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("expectedBelowHome");

    QTest::newRow("Molvane") << "Volqen"
                             << "Molvane"
                             << "/.local/share/Volqen";
    QTest::newRow("Lattora") << "Volqen"
                             << "Lattora"
                             << "/.local/share/Volqen";
    // The standard data folder is share/Acme/Molvane here. Its last two parts give way to the
    // fixed "Volqen", so programs share one folder whatever their organisation is called.
    QTest::newRow("other organisation") << "Acme"
                                        << "Molvane"
                                        << "/.local/share/Volqen";
    // Without an organisation the standard folder is share/Molvane. Nothing is cut off then, and
    // "Volqen" is added below it.
    QTest::newRow("no organisation keeps whole folder") << ""
                                                        << "Molvane"
                                                        << "/.local/share/Molvane/Volqen";
}

void TestFolders::sharesMakerFolderBetweenPrograms()
{
    QFETCH(QString, organisation);
    QFETCH(QString, application);
    QFETCH(QString, expectedBelowHome);

    QCoreApplication::setOrganizationName(organisation);
    QCoreApplication::setApplicationName(application);
    const QString folder = makerAppDataFolder();
    QCOMPARE(folder, m_folders.home() + expectedBelowHome);
    // Asking for the folder also creates it.
    QVERIFY(QFileInfo(folder).isDir());
}

void TestFolders::keepsTemporaryFolderPrivate_data()
{
    QTest::addColumn<QString>("beforehand");
    QTest::addColumn<bool>("expectSharedName");

    QTest::newRow("missing folder is created") << "nothing" << true;
    QTest::newRow("own open folder is narrowed") << "open folder" << true;
    QTest::newRow("link planted at the name is refused") << "link" << false;
    QTest::newRow("file planted at the name is refused") << "file" << false;
}

void TestFolders::keepsTemporaryFolderPrivate()
{
    QFETCH(QString, beforehand);
    QFETCH(bool, expectSharedName);

    const QString sharedName = m_sharedTempName;
    // A link has to go first, as remove deletes the link alone, whereas removeRecursively would
    // work through it and empty the folder it points to.
    QFile::remove(sharedName);
    QDir(sharedName).removeRecursively();
    // exists follows links and is false for one whose target is gone. The link test catches such a
    // leftover from an earlier row.
    QVERIFY(!QFileInfo(sharedName).exists() && !QFileInfo(sharedName).isSymLink());

    QTemporaryDir elsewhere;
    if (beforehand == u"open folder") {
        QVERIFY(QDir().mkdir(sharedName));
        // Each digit of this Qt value is one group: owner, current user, group and others, all
        // with full rights.
        QVERIFY(QFile::setPermissions(sharedName, QFileDevice::Permissions(0x7777)));
    } else if (beforehand == u"link") {
        // The target is a real folder, so a check that follows links would accept it.
        QVERIFY(QFile::link(elsewhere.path(), sharedName));
    } else if (beforehand == u"file") {
        QFile planted(sharedName);
        QVERIFY(planted.open(QIODevice::WriteOnly));
    }

    const QString folder = tempFolder();
    QVERIFY(folder.endsWith(u'/'));
    const QFileInfo info(folder.chopped(1));
    // With a link or a file in the way the result is a different folder, but it has to meet the
    // same conditions below.
    QCOMPARE(folder == sharedName + u'/', expectSharedName);
    QVERIFY(info.isDir());
    QVERIFY(!info.isSymLink());
    // The mask leaves out the second digit, the current user's rights, which just repeat the
    // owner's here. What remains must be 0x7000: everything for the owner, nothing for group or
    // others.
    QCOMPARE(info.permissions() & QFileDevice::Permissions(0x7077),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A second call must give the same folder, also when a substitute was chosen, or files written
    // earlier would be lost from view.
    QCOMPARE(tempFolder(), folder);
}

void TestFolders::putsProgramSettingsBesideCommonSettings()
{
    // Has to run before the settings object is made, since that takes its format and file when it
    // is constructed.
    setUpSettingsFiles();
    QSettings programSettings;
    QCOMPARE(programSettings.format(), QSettings::IniFormat);
    QCOMPARE(programSettings.fileName(), makerAppDataFolder() + QStringLiteral("/Molvane.ini"));
    QCOMPARE(QFileInfo(programSettings.fileName()).path(), QFileInfo(commonSettingsPath()).path());

    programSettings.setValue(QStringLiteral("BaseDoc/viewZoom"), 150);
    // Writes the value now instead of at some later moment, so that status can report a failed
    // write.
    programSettings.sync();
    QCOMPARE(programSettings.status(), QSettings::NoError);
    const QSettings readBack(
        makerAppDataFolder() + QStringLiteral("/Molvane.ini"), QSettings::IniFormat);
    QCOMPARE(readBack.value(QStringLiteral("BaseDoc/viewZoom")).toInt(), 150);
}

QTEST_GUILESS_MAIN(TestFolders)
#include "tst_folders.moc"
