/*
 * Qt Test cases for installing Word templates into Word's start-up folder. The first tests call
 * the free functions directly: one chooses the folder from a setting, the profile or a default,
 * another copies the templates, and a third words the problems. The later tests go through a
 * TestWindow, with notices collected in a list and, where needed, a ServicesPlatform that points
 * program and home folder at temporary ones. Such a platform is process-wide, so the tests that
 * set one reset it before their first check, as a failed check leaves the function at once.
 */
#include "ProcessExit.h"
#include "ProcessValues.h"
#include "ServicesPlatform.h"
#include "TemporaryUserFolders.h"
#include "TestData.h"
#include "TestWindow.h"
#include "UserNotifier.h"
#include "WordTemplates.h"
#include "WzManageWordIntegration.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Opening with WriteOnly empties an existing file, so a second call replaces the content.
// secondRunReplacesOnlyWhenChecked() uses this to change a template between two runs.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Qt Test calls the private slots as tests; startNoting() is no slot and so is not run as one.
class TestWordTemplates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void startupFolder_data();
    void startupFolder();
    void templatesAreCopiedInOrder();
    void secondRunReplacesOnlyWhenChecked();
    void templateHeldOpenIsReported();
    void windowReportsMissingWordPlainly();
    void windowRefusesWordsBadSetting();
    void windowManagesOfficeIntegration();

private:
    // A started window whose notices are collected in notices, which start empty.
    std::unique_ptr<TestWindow> startNoting(QList<UserNotice> &notices);

    // Lives as long as the test object, so every test works in the same temporary user folders.
    TemporaryUserFolders m_folders;
};

// The notifier keeps a reference to the caller's list, so the list must outlive all use of the
// window. Callers declare it before the window, which is then destroyed first.
std::unique_ptr<TestWindow> TestWordTemplates::startNoting(QList<UserNotice> &notices)
{
    UserNotifier notifier;
    notifier.notify = [&notices](QWidget *, const UserNotice &notice) {
        notices << notice;
        return QMessageBox::Ok;
    };
    // Set before the window starts, so that notices raised during the start go to the list instead
    // of waiting for a user.
    setUserNotifier(notifier);
    auto window = std::make_unique<TestWindow>();
    window->setCommandArguments({QStringLiteral("/opt/lattora")});
    window->initialise();
    // What the start reported is dropped, and callers can count from zero.
    notices.clear();
    return window;
}

void TestWordTemplates::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("Lattora")));
    setRunningProduct(lattoraProductIndex);
    // Requests to end the process are swallowed, as they would stop the remaining tests.
    setProcessExit([](int) {});
}

void TestWordTemplates::cleanup()
{
    resetUserNotifier();
}

// Each row gives Word's setting, the folders already in the profile and whether a default may be
// made, then the folder expected and whether the setting is refused. A usable setting comes first,
// then the profile, then the default.
void TestWordTemplates::startupFolder_data()
{
    QTest::addColumn<QString>("registry");
    QTest::addColumn<QStringList>("profileFolders");
    QTest::addColumn<bool>("createDefault");
    // "<home>" and "<word>" stand for the fake home and its Word profile folder.
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("refused");
    // "<setting>" is an existing folder outside the profile.
    QTest::newRow("setting naming a folder, with separator")
        << QStringLiteral("<setting>/") << QStringList {QStringLiteral("STARTUP")} << true
        << QStringLiteral("<setting>/") << false;
    QTest::newRow("setting naming a folder, separator added")
        << QStringLiteral("<setting>") << QStringList() << true << QStringLiteral("<setting>/")
        << false;
    // The blanks around the path are cut off before the folder is looked up.
    QTest::newRow("setting with surrounding blanks")
        << QStringLiteral("  <setting>  ") << QStringList() << true << QStringLiteral("<setting>/")
        << false;
    QTest::newRow("blank setting counts as none")
        << QStringLiteral("  ") << QStringList {QStringLiteral("STARTUP")} << true
        << QStringLiteral("<word>/Startup/") << false;
    // A setting that cannot be used ends the search with an empty folder, even though the profile
    // could have served.
    QTest::newRow("setting naming a missing folder: refused, profile not used")
        << QStringLiteral("<setting>/gone") << QStringList {QStringLiteral("STARTUP")} << true
        << QString() << true;
    QTest::newRow("setting naming a file: refused")
        << QStringLiteral("<setting>/file.txt") << QStringList {QStringLiteral("STARTUP")} << true
        << QString() << true;
    QTest::newRow("relative setting: refused")
        << QStringLiteral("Word/Start") << QStringList {QStringLiteral("STARTUP")} << true
        << QString() << true;
    // The path very likely exists seen from the working folder, so it has to be refused for being
    // relative and not for being missing.
    QTest::newRow("setting climbing out of the working folder: refused")
        << QStringLiteral("../..") << QStringList() << true << QString() << true;
    // The answer is spelled Startup whatever the case of the folder found, as the next row shows
    // as well.
    QTest::newRow("profile with STARTUP only")
        << QString() << QStringList {QStringLiteral("STARTUP")} << true
        << QStringLiteral("<word>/Startup/") << false;
    // Templates sorts after startup, so taking the last name would pick the wrong folder; a match
    // by name has to come first. createDefault is false and plays no part once a folder is found.
    QTest::newRow("profile with startup in small letters")
        << QString() << QStringList {QStringLiteral("Templates"), QStringLiteral("startup")}
        << false << QStringLiteral("<word>/Startup/") << false;
    // The character ! sorts before the dot, so this name comes ahead of . and .. in a sorted
    // listing. Code that skips the first two entries would lose it.
    QTest::newRow("profile name sorting below the dot folders is still a name")
        << QString() << QStringList {QStringLiteral("!old")} << true
        << QStringLiteral("<word>/!OLD/") << false;
    // Last means last in sorted order: Beta is made last by the test, yet Zeta is chosen and given
    // back as ZETA.
    QTest::newRow("profile without STARTUP: last name, upper-cased")
        << QString()
        << QStringList {QStringLiteral("Alpha"), QStringLiteral("Zeta"), QStringLiteral("Beta")}
        << true << QStringLiteral("<word>/ZETA/") << false;
    // No slash follows <home> because the home folder is passed with its separator.
    QTest::newRow("no profile: default folder made")
        << QString() << QStringList() << true
        << QStringLiteral("<home>AppData/Roaming/Microsoft/Word/Startup/") << false;
    // An empty folder without a refusal: there is no Word to install for, which is different from
    // a bad setting.
    QTest::newRow("no profile and no Word: nothing")
        << QString() << QStringList() << false << QString() << false;
}

void TestWordTemplates::startupFolder()
{
    QFETCH(QString, registry);
    QFETCH(QStringList, profileFolders);
    QFETCH(bool, createDefault);
    QFETCH(QString, expected);
    QFETCH(bool, refused);
    QTemporaryDir home;
    QTemporaryDir elsewhere;
    // Needed by the row whose setting names a file: the path has to exist, so that it is refused
    // for not being a folder.
    QVERIFY(writeFile(elsewhere.filePath(QStringLiteral("file.txt")), "not a folder"));
    // QFETCH makes a local copy, so filling in the placeholders does not alter the row.
    registry.replace(QStringLiteral("<setting>"), elsewhere.path());
    expected.replace(QStringLiteral("<setting>"), elsewhere.path());
    const QString homeFolder = home.path() + QLatin1Char('/');
    const QString word = homeFolder + QStringLiteral("AppData/Roaming/Microsoft/Word");
    // mkpath() also makes the parents, so AppData exists beforehand only in rows that list a
    // profile folder. The last check depends on that.
    for (const QString &name : profileFolders)
        QVERIFY(QDir().mkpath(word + QLatin1Char('/') + name));
    expected.replace(QStringLiteral("<home>"), homeFolder);
    expected.replace(QStringLiteral("<word>"), QDir(word).absolutePath());

    const WordStartupChoice choice = wordStartupFolder({registry, homeFolder, createDefault});
    QCOMPARE(choice.folder, expected);
    QCOMPARE(choice.settingRefused, refused);
    // Only the row for the default folder gets here, and the folder must really have been made,
    // not just named.
    if (createDefault && registry.isEmpty() && profileFolders.isEmpty())
        QVERIFY(QDir(choice.folder).exists());
    // Nothing is made for a refused setting or where Word cannot be.
    if ((refused || !createDefault) && profileFolders.isEmpty())
        QVERIFY(!QDir(homeFolder + QStringLiteral("AppData")).exists());
}

// Templates missing from the source are passed over: only two of the six names are there, and
// neither failure flag is set.
void TestWordTemplates::templatesAreCopiedInOrder()
{
    QCOMPARE(wordTemplateNames(),
        QStringList({QStringLiteral("Hovin.dotm"), QStringLiteral("Pellio.dotm"),
            QStringLiteral("Quenra.dotm"), QStringLiteral("Nastel.dotm"),
            QStringLiteral("Molvane.dotm"), QStringLiteral("Lattora.dotm")}));
    QTemporaryDir source;
    QTemporaryDir startup;
    const QString from = source.path() + QLatin1Char('/');
    const QString to = startup.path() + QLatin1Char('/');
    // Written in another order than the name list has them; the folder listing below is sorted, so
    // it does not depend on the order of copying.
    QVERIFY(writeFile(from + QStringLiteral("Molvane.dotm"), "molvane"));
    QVERIFY(writeFile(from + QStringLiteral("Hovin.dotm"), "hovin"));
    const WordTemplateOutcome outcome = installWordTemplates(from, to, true);
    QVERIFY(!outcome.removeFailed);
    QVERIFY(!outcome.copyFailed);
    QCOMPARE(wordTemplateProblemText(outcome), QString());
    QCOMPARE(QDir(to).entryList(QDir::Files, QDir::Name),
        QStringList({QStringLiteral("Hovin.dotm"), QStringLiteral("Molvane.dotm")}));
}

// The last argument decides whether a template already in place is replaced. With false the old
// one stays and that is no failure; with true the new content takes over.
void TestWordTemplates::secondRunReplacesOnlyWhenChecked()
{
    QTemporaryDir source;
    QTemporaryDir startup;
    const QString from = source.path() + QLatin1Char('/');
    const QString to = startup.path() + QLatin1Char('/');
    QVERIFY(writeFile(from + QStringLiteral("Quenra.dotm"), "first"));
    QVERIFY(!installWordTemplates(from, to, true).copyFailed);
    QVERIFY(writeFile(from + QStringLiteral("Quenra.dotm"), "second"));
    const WordTemplateOutcome unchecked = installWordTemplates(from, to, false);
    QVERIFY(!unchecked.copyFailed && !unchecked.removeFailed);
    // Still the first content, although the source has changed by now.
    QCOMPARE(fileBytes(to + QStringLiteral("Quenra.dotm")), QByteArray("first"));
    QVERIFY(!installWordTemplates(from, to, true).copyFailed);
    QCOMPARE(fileBytes(to + QStringLiteral("Quenra.dotm")), QByteArray("second"));
}

void TestWordTemplates::templateHeldOpenIsReported()
{
    QTemporaryDir source;
    const QString from = source.path() + QLatin1Char('/');
    QVERIFY(writeFile(from + QStringLiteral("Pellio.dotm"), "pellio"));
    // A start-up "folder" that is a file: nothing can be removed from or copied into it.
    QTemporaryDir other;
    const QString blocked = other.filePath(QStringLiteral("blocked"));
    QVERIFY(writeFile(blocked, "file"));
    // A path below a regular file can never be created, which makes the copy fail on any system
    // and for any user, unlike a folder with its permissions removed.
    const QString to = blocked + QLatin1Char('/');
    const WordTemplateOutcome outcome = installWordTemplates(from, to, true);
    QVERIFY(outcome.copyFailed);
    // One line for each failed copy, ended by a carriage return and a line feed. The five
    // templates missing from the source add none.
    QCOMPARE(outcome.failures,
        QStringLiteral("Failed copying ") + from + QStringLiteral("Pellio.dotm to ") + to
            + QStringLiteral("Pellio.dotm\r\n"));
    QCOMPARE(wordTemplateProblemText(outcome),
        QStringLiteral("Cannot copy files to required location. The following copies have "
                       "failed.\r\n\r\n")
            + outcome.failures);
    // The flag is set by hand on a copy, so the joined text can be checked without a file that is
    // really held open. The removal part has to come before the copy part.
    WordTemplateOutcome both = outcome;
    both.removeFailed = true;
    QVERIFY(wordTemplateProblemText(both).startsWith(
        QStringLiteral("Cannot remove existing files. This is usually caused by Word being open. "
                       "Please close Word and try again.\r\n\r\nCannot copy files")));
    // The same blocked folder gives no failure when replacing is not asked for.
    QVERIFY(!installWordTemplates(from, to, false).copyFailed);
}

// With true a missing Word is reported, with false the same call stays silent. The checks are left
// out on Windows, where Word may be installed.
void TestWordTemplates::windowReportsMissingWordPlainly()
{
    QList<UserNotice> notices;
    const auto window = startNoting(notices);
#ifndef Q_OS_WIN
    window->copyWordTemplateFileToUserProfile(true);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first().title, QStringLiteral("Problem With Word Integration"));
    QVERIFY(notices.first().text.contains(QStringLiteral("Microsoft Word was not found")));
    // Looking for Word must not create its profile folder as a side effect.
    QVERIFY(!QDir(m_folders.home()).exists(QStringLiteral("AppData")));
    notices.clear();
    window->copyWordTemplateFileToUserProfile(false);
    QVERIFY(notices.isEmpty());
    // The slot is reached by its name, as nothing in the framework connects it.
    QVERIFY(QMetaObject::invokeMethod(
        window.get(), "copyWordTemplateFileToUserProfile", Q_ARG(bool, true)));
    // The list was empty before the call by name, so this notice proves that the slot ran and
    // received true. The name is looked up at run time, so renaming the slot would show here and
    // not when compiling.
    QCOMPARE(notices.size(), 1);
#endif
}

void TestWordTemplates::windowRefusesWordsBadSetting()
{
    QTemporaryDir home;
    QTemporaryDir installation;
    QVERIFY(QDir(installation.path()).mkpath(QStringLiteral("bin")));
    // The template lies one level above bin, the folder the platform gives as the program's, since
    // templates are looked for beside it.
    QVERIFY(writeFile(installation.filePath(QStringLiteral("Molvane.dotm")), "molvane"));
    // Word's own folder is there, so falling back to it would have installed the template.
    const QString profileStartup
        = home.path() + QStringLiteral("/AppData/Roaming/Microsoft/Word/Startup");
    QVERIFY(QDir().mkpath(profileStartup));
    // Never created, which is what makes the setting bad.
    const QString setting = home.filePath(QStringLiteral("Moved/Startup"));
    ServicesPlatform platform;
    // The hooks refer to locals of this test, so the platform must be reset before it returns.
    platform.programFolder = [&] { return installation.filePath(QStringLiteral("bin")); };
    platform.homeFolder = [&] { return home.path() + QLatin1Char('/'); };
    platform.wordStartupSetting = [&] { return setting; };
    setServicesPlatform(platform);
    QList<UserNotice> notices;
    const auto window = startNoting(notices);

    window->copyWordTemplateFileToUserProfile(true);
    // Refused again but without a second notice, so the count below stays at one.
    window->copyWordTemplateFileToUserProfile(false);
    resetServicesPlatform();

    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first().title, QStringLiteral("Problem With Word Integration"));
    QCOMPARE(notices.first().text,
        QStringLiteral("Word's start-up folder setting \"") + setting
            + QStringLiteral("\" does not name an existing folder, so nothing was installed. "
                             "Please correct it in Word's options and try again."));
    // Nothing reached Word's own folder, and the next check shows that the missing folder was not
    // made to satisfy the setting.
    QCOMPARE(QDir(profileStartup).entryList(QDir::Files), QStringList());
    QVERIFY(!QFileInfo::exists(setting));
}

// Runs the management dialog without a user: one box is ticked, the dialog is accepted, and the
// template has to arrive in a start-up folder that did not exist before.
void TestWordTemplates::windowManagesOfficeIntegration()
{
    QTemporaryDir home;
    QTemporaryDir installation;
    QVERIFY(QDir(installation.path()).mkpath(QStringLiteral("bin")));
    QVERIFY(writeFile(installation.filePath(QStringLiteral("WzClassicScience.dotm")), "science"));
    QStringList shown;
    ServicesPlatform platform;
    platform.programFolder = [&] { return installation.filePath(QStringLiteral("bin")); };
    platform.homeFolder = [&] { return home.path() + QLatin1Char('/'); };
    platform.runDialog = [](QDialog &dialog) {
        // Gives null for any other kind of dialog, which is then rejected, so only the expected
        // one can lead to an installation.
        auto *choice = qobject_cast<WzManageWordIntegration *>(&dialog);
        if (!choice)
            return int(QDialog::Rejected);
        choice->classicScience()->setChecked(true);
        return int(QDialog::Accepted);
    };
    // Only titles are kept; a single Success also shows that no problem message came with it.
    platform.showMessage
        = [&shown](QMessageBox::Icon, const QString &title, const QString &) { shown << title; };
    setServicesPlatform(platform);
    TestWindow window;
    window.setCommandArguments({QStringLiteral("/opt/lattora")});
    window.initialise();
    window.manageWordIntegration();
    resetServicesPlatform();
    QCOMPARE(shown, QStringList {QStringLiteral("Success")});
    // Comparing the content proves that the file was copied whole and not merely created.
    QCOMPARE(fileBytes(home.path()
                 + QStringLiteral("/AppData/Roaming/Microsoft/Word/Startup/"
                                  "WzClassicScience.dotm")),
        QByteArray("science"));
}

// Makes the application object needed by the windows and dialogs, then runs the tests. The moc
// include has to follow the class, which is defined in this source file.
QTEST_MAIN(TestWordTemplates)
#include "tst_wordtemplates.moc"
