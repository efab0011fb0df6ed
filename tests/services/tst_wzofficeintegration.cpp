/*
 * Checks how Word templates and a PowerPoint add-in are installed and removed, and how the choices
 * behind them are stored. For each data row init() rebuilds an empty home folder and an
 * installation folder, then routes the platform's folders, Word setting, dialogs, messages and
 * links to members of the test class. A test sets m_wordSetting or m_dialog where needed, runs the
 * integration, then compares files, stored values and m_shown. Source files contain their own
 * names and earlier copies mostly contain "old", so the contents tell whether a file was replaced.
 */
#include "Folders.h"
#include "ServicesPlatform.h"
#include "TemporaryUserFolders.h"
#include "TestData.h"
#include "WzManageWordIntegration.h"
#include "WzOfficeIntegration.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <functional>
#include <memory>

namespace {

// One message passed to the platform's showMessage hook, kept so that tests can check the number,
// icon and wording without a message box opening.
struct Shown
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
};

// Creates missing parent folders, then overwrites the file. The result of mkpath() can be ignored,
// because open() fails if the folder is still missing.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Lists files only, sorted by name, so a subfolder such as LiveContent never appears in the
// result. A folder that does not exist gives an empty list, which lets tests compare without
// checking for it first.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// The only source files init() creates. A test that expects any other template to be installed
// would need it added here.
const QStringList sourceFiles {QStringLiteral("WzClassicMathematics.dotm"),
    QStringLiteral("WzClassicScience.dotm"), QStringLiteral("WzModernMode.dotm"),
    QStringLiteral("WzModernModeNUP.dotm"), QStringLiteral("WzModernMode.ppam")};

// Removing one template fails, as when Word holds it open.
class HeldTemplate : public WzOfficeIntegration
{
public:
    explicit HeldTemplate(int held)
        : m_held(held)
    {
    }
    // Returns the error for the held index without touching any file, and runs the real removal
    // for the others. This relies on updateOffice() removing templates through this virtual
    // method.
    QString removeWordTemplate(int index) override
    {
        if (index == m_held)
            return QStringLiteral("Cannot remove ") + templateFileName(index)
                + QStringLiteral(". This is usually caused by Word being open. Please close Word "
                                 "and try again.\r\n\r\n");
        return WzOfficeIntegration::removeWordTemplate(index);
    }

private:
    int m_held;
};

} // namespace

class TestWzOfficeIntegration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void templateTable_data();
    void templateTable();
    void dialogChoicesAreInstalled_data();
    void dialogChoicesAreInstalled();
    void cancelledDialogChangesNothing();
    void failedRemovalDoesNotStopTheOtherInstalls();
    void templateHeldInPlaceIsReported();
    void missingSourceIsReported();
    void startupFolderFromWordsSetting_data();
    void startupFolderFromWordsSetting();
    void refusedWordSettingInstallsNothing_data();
    void refusedWordSettingInstallsNothing();
    void removingModernModeRemovesItsNoUpdateTwin();
    void siteChoicesAtStartup_data();
    void siteChoicesAtStartup();
    void modernModeSwitch();
    void dialogForm();

private:
    // The start-up folder used when Word has no setting of its own. The trailing slash matters, as
    // callers append file names directly.
    QString startup() const
    {
        return m_home.path() + QStringLiteral("/AppData/Roaming/Microsoft/Word/Startup/");
    }
    QString addIns() const
    {
        return m_home.path() + QStringLiteral("/AppData/Roaming/Microsoft/Addins/");
    }
    QString userValue(const QString &key) const;
    void setUserValue(const QString &key, const QString &value);
    // The dialog's answer: the boxes to check and whether OK is pressed.
    void answerDialog(bool mathematics, bool science, bool modern, bool nup, bool ok = true);

    TemporaryUserFolders m_folders;
    QTemporaryDir m_home;
    // Replaced in each init(), so a source file deleted by one test is back for the next.
    // Resetting the pointer also deletes the previous folder.
    std::unique_ptr<QTemporaryDir> m_installation;
    // Read by the platform hook at the moment of the call, so a test may change it after init().
    // Empty means that Word has no such setting.
    QString m_wordSetting;
    // Takes the place of the modal loop: it receives the dialog, may change its boxes, and returns
    // Accepted or Rejected as the user's answer.
    std::function<int(QDialog &)> m_dialog;
    QList<Shown> m_shown;
    QList<QUrl> m_opened;
};

void TestWzOfficeIntegration::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("Molvane")));
}

void TestWzOfficeIntegration::init()
{
    // The QTemporaryDir object lives as long as the test class, so its folder is emptied by
    // deleting it and creating it again under the same path.
    QVERIFY(QDir(m_home.path()).removeRecursively());
    QVERIFY(QDir().mkpath(m_home.path()));
    m_installation = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_installation->path()).mkpath(QStringLiteral("bin")));
    for (const QString &name : sourceFiles)
        QVERIFY(writeFile(m_installation->filePath(name), name.toUtf8()));
    // Stored choices would otherwise carry over into the next row. The result is ignored because
    // the file need not exist yet.
    QFile::remove(adminSettingsFilePath());
    m_wordSetting.clear();
    m_shown.clear();
    m_opened.clear();
    // Cancelling is the default answer, so a test must call answerDialog() or set m_dialog before
    // updateOffice() can install anything.
    m_dialog = [](QDialog &) { return int(QDialog::Rejected); };
    ServicesPlatform platform;
    // The program folder is the bin subfolder while the source files lie one level above it, so
    // source paths must be built from its parent.
    platform.programFolder = [this] { return m_installation->filePath(QStringLiteral("bin")); };
    platform.homeFolder = [this] { return m_home.path() + QLatin1Char('/'); };
    platform.wordStartupSetting = [this] { return m_wordSetting; };
    platform.openUrl = [this](const QUrl &url) {
        m_opened << url;
        return true;
    };
    // Looks up m_dialog on each call and keeps no copy, so an answer set after init() still takes
    // effect.
    platform.runDialog = [this](QDialog &dialog) { return m_dialog(dialog); };
    platform.showMessage
        = [this](QMessageBox::Icon icon, const QString &title, const QString &text) {
              m_shown << Shown {icon, title, text};
          };
    setServicesPlatform(platform);
}

void TestWzOfficeIntegration::cleanup()
{
    resetServicesPlatform();
}

// The default "<missing>" tells an absent key from one stored with an empty value. The tests need
// the difference, as a cleared box is stored as empty.
QString TestWzOfficeIntegration::userValue(const QString &key) const
{
    const QSettings settings(adminSettingsFilePath(), QSettings::IniFormat);
    return settings.value(QStringLiteral("Registration/") + key, QStringLiteral("<missing>"))
        .toString();
}

// The local QSettings object writes its changes out when it is destroyed, so the value is in the
// file by the time this returns.
void TestWzOfficeIntegration::setUserValue(const QString &key, const QString &value)
{
    QSettings settings(adminSettingsFilePath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Registration/") + key, value);
}

void TestWzOfficeIntegration::answerDialog(
    bool mathematics, bool science, bool modern, bool nup, bool ok)
{
    // Captures the flags by value, because the function runs later, when these parameters no
    // longer exist.
    m_dialog = [=](QDialog &dialog) {
        auto *choice = qobject_cast<WzManageWordIntegration *>(&dialog);
        // Any other dialog is cancelled untouched.
        if (!choice)
            return int(QDialog::Rejected);
        // All four boxes are set, on or off, so values loaded from earlier settings cannot
        // influence the answer.
        choice->classicMathematics()->setChecked(mathematics);
        choice->classicScience()->setChecked(science);
        choice->modernMode()->setChecked(modern);
        choice->useNUP()->setChecked(nup);
        return int(ok ? QDialog::Accepted : QDialog::Rejected);
    };
}

void TestWzOfficeIntegration::templateTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("0") << 0 << "Pellio.dotm";
    QTest::newRow("2") << 2 << "Molvane.dotm";
    QTest::newRow("6") << 6 << "Lattora.dotm";
    QTest::newRow("13") << 13 << "Dorvek.dotm";
    QTest::newRow("14") << 14 << "WzClassicMathematics.dotm";
    QTest::newRow("17") << 17 << "WzModernModeNUP.dotm";
    // Indexes 5 and 12 are gaps between named templates, while 18 and -1 try the ends of the
    // range. All four must give an empty name and not fail.
    QTest::newRow("5 has none") << 5 << "";
    QTest::newRow("12 has none") << 12 << "";
    QTest::newRow("18 has none") << 18 << "";
    QTest::newRow("-1 has none") << -1 << "";
}

void TestWzOfficeIntegration::templateTable()
{
    QFETCH(int, index);
    QFETCH(QString, fileName);
    WzOfficeIntegration office;
    QCOMPARE(office.templateFileName(index), fileName);
    // Without a template the source path is just the folder and its slash: index 5 gives the
    // installation path followed by "/".
    QCOMPARE(
        office.templateSourcePath(index), m_installation->path() + QLatin1Char('/') + fileName);
    if (fileName.isEmpty()) {
        // An index without a template neither installs nor removes anything.
        QVERIFY(writeFile(startup() + QStringLiteral("Other.dotm"), "other"));
        QCOMPARE(office.removeWordTemplate(index), QString());
        QCOMPARE(office.installWordTemplate(index), QString());
        // Other.dotm must survive, which shows that an empty template name does not turn into a
        // pattern matching every .dotm file.
        QCOMPARE(filesIn(startup()), QStringList {QStringLiteral("Other.dotm")});
    }
}

void TestWzOfficeIntegration::dialogChoicesAreInstalled_data()
{
    QTest::addColumn<bool>("mathematics");
    QTest::addColumn<bool>("science");
    QTest::addColumn<bool>("modern");
    QTest::addColumn<bool>("nup");
    QTest::addColumn<QStringList>("templates");
    QTest::addColumn<bool>("addIn");
    QTest::newRow("nothing") << false << false << false << false << QStringList() << false;
    QTest::newRow("modern mode") << false << false << true << false
                                 << QStringList {"WzModernMode.dotm"} << true;
    // The no-update box only selects which modern template is used. Together with modern mode it
    // replaces WzModernMode.dotm by WzModernModeNUP.dotm and leaves the add-in as it is; alone, as
    // in the next row, it installs nothing.
    QTest::newRow("modern mode without updates")
        << false << false << true << true << QStringList {"WzModernModeNUP.dotm"} << true;
    QTest::newRow("no-update box alone")
        << false << false << false << true << QStringList() << false;
    QTest::newRow("both classic templates")
        << true << true << false << false
        << QStringList {"WzClassicMathematics.dotm", "WzClassicScience.dotm"} << false;
}

void TestWzOfficeIntegration::dialogChoicesAreInstalled()
{
    QFETCH(bool, mathematics);
    QFETCH(bool, science);
    QFETCH(bool, modern);
    QFETCH(bool, nup);
    QFETCH(QStringList, templates);
    QFETCH(bool, addIn);
    // Everything of an earlier installation, a suffixed copy among it, is replaced.
    for (const char *name : {"Molvane.dotm", "WzModernMode.dotm", "WzModernMode (2).dotm",
             "WzModernModeNUP.dotm", "WzClassicScience.dotm"}) {
        QVERIFY(writeFile(startup() + name, "old"));
        // Each template has a second copy in LiveContent, so both folders are filled beforehand
        // and both are compared afterwards.
        QVERIFY(writeFile(startup() + QStringLiteral("LiveContent/") + name, "old"));
    }
    // A file of the user's own in the same folder, which the clean-up must leave alone.
    QVERIFY(writeFile(startup() + QStringLiteral("Notes.txt"), "mine"));
    QVERIFY(writeFile(addIns() + QStringLiteral("WzModernMode.ppam"), "old"));
    answerDialog(mathematics, science, modern, nup);

    WzOfficeIntegration office;
    office.updateOffice();

    // filesIn() returns sorted names, so the expected list is sorted too. For "modern mode" it
    // becomes Notes.txt, WzModernMode.dotm.
    QStringList left = QStringList(templates) << QStringLiteral("Notes.txt");
    left.sort();
    QCOMPARE(filesIn(startup()), left);
    QCOMPARE(filesIn(startup() + QStringLiteral("LiveContent")), templates);
    // A source file's content is its name, so this proves a new copy from the installation folder;
    // a file left from before would still read "old".
    for (const QString &name : templates)
        QCOMPARE(fileBytes(startup() + name), name.toUtf8());
    QCOMPARE(filesIn(addIns()),
        addIn ? QStringList {QStringLiteral("WzModernMode.ppam")} : QStringList());
    // A cleared box must be stored as an empty value and not left out, since userValue() would
    // then return "<missing>".
    const auto choice = [](bool on) { return on ? QStringLiteral("YES") : QString(); };
    QCOMPARE(userValue(QStringLiteral("WordWzClassicMathematics")), choice(mathematics));
    QCOMPARE(userValue(QStringLiteral("WordWzClassicScience")), choice(science));
    QCOMPARE(userValue(QStringLiteral("WordWzModernMode")), choice(modern));
    QCOMPARE(userValue(QStringLiteral("WordUseNUP")), choice(nup));
    // Pressing OK marks the choices as confirmed by the user, even with no box checked. In
    // siteChoicesAtStartup() this mark keeps the site's values from being copied.
    QCOMPARE(userValue(QStringLiteral("UserDefined")), QStringLiteral("YES"));
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.first().icon, QMessageBox::Information);
    QCOMPARE(m_shown.first().title, QStringLiteral("Success"));
    QCOMPARE(m_shown.first().text, QStringLiteral("Office integration updated successfully"));
}

void TestWzOfficeIntegration::cancelledDialogChangesNothing()
{
    // Lower case on purpose: it must count as checked when the dialog opens, and it would turn
    // into "YES" or an empty value if cancelling still saved the choices.
    setUserValue(QStringLiteral("WordWzModernMode"), QStringLiteral("yes"));
    QVERIFY(writeFile(startup() + QStringLiteral("WzModernMode.dotm"), "old"));
    bool checkedOnOpening = false;
    m_dialog = [&checkedOnOpening](QDialog &dialog) {
        auto *choice = qobject_cast<WzManageWordIntegration *>(&dialog);
        checkedOnOpening = choice && choice->modernMode()->isChecked()
            && !choice->useNUP()->isChecked() && !choice->classicMathematics()->isChecked();
        // A change made before cancelling, so that the checks below would notice if it were stored
        // or acted on.
        choice->modernMode()->setChecked(false);
        return int(QDialog::Rejected);
    };
    WzOfficeIntegration office;
    office.updateOffice();
    QVERIFY(checkedOnOpening);
    QCOMPARE(userValue(QStringLiteral("WordWzModernMode")), QStringLiteral("yes"));
    QCOMPARE(userValue(QStringLiteral("UserDefined")), QStringLiteral("<missing>"));
    QCOMPARE(fileBytes(startup() + QStringLiteral("WzModernMode.dotm")), QByteArray("old"));
    QVERIFY(m_shown.isEmpty());
}

void TestWzOfficeIntegration::failedRemovalDoesNotStopTheOtherInstalls()
{
    answerDialog(true, true, true, false);
    // Index 2 is Molvane.dotm, which is not among the chosen templates. Its failed removal must
    // therefore only be reported, while all three choices and the add-in are still installed.
    HeldTemplate office(2);
    office.updateOffice();
    QCOMPARE(filesIn(startup()),
        QStringList({"WzClassicMathematics.dotm", "WzClassicScience.dotm", "WzModernMode.dotm"}));
    QCOMPARE(filesIn(addIns()), QStringList {QStringLiteral("WzModernMode.ppam")});
    // The error takes the place of the success message; the two are never shown together here.
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.first().icon, QMessageBox::Critical);
    QCOMPARE(m_shown.first().title, QStringLiteral("Error"));
    QCOMPARE(m_shown.first().text,
        QStringLiteral("Cannot remove Molvane.dotm. This is usually caused by Word being open. "
                       "Please close Word and try again.\r\n\r\n"));
}

void TestWzOfficeIntegration::templateHeldInPlaceIsReported()
{
    // Something that cannot be deleted sits where the template goes.
    QVERIFY(QDir().mkpath(startup() + QStringLiteral("WzClassicScience.dotm/held")));
    answerDialog(true, true, false, false);
    WzOfficeIntegration office;
    office.updateOffice();
    // The obstacle is a folder with something in it, so deleting it as a file fails. It is missing
    // from this list because filesIn() leaves folders out.
    QCOMPARE(filesIn(startup()), QStringList {QStringLiteral("WzClassicMathematics.dotm")});
    // WzClassicScience.dotm is absent here too, although nothing blocks it in LiveContent: a
    // template that fails in the main folder gets no second copy.
    QCOMPARE(filesIn(startup() + QStringLiteral("LiveContent")),
        QStringList {QStringLiteral("WzClassicMathematics.dotm")});
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.first().text,
        QStringLiteral("Cannot remove existing files. This is usually caused by Word being open. "
                       "Please close Word and try again.\r\n\r\n"));
}

void TestWzOfficeIntegration::missingSourceIsReported()
{
    QVERIFY(QFile::remove(m_installation->filePath(QStringLiteral("WzModernMode.dotm"))));
    answerDialog(true, false, true, false);
    WzOfficeIntegration office;
    office.updateOffice();
    QCOMPARE(filesIn(startup()), QStringList {QStringLiteral("WzClassicMathematics.dotm")});
    // The add-in has a source file of its own, so the missing Word template does not hold it back.
    QCOMPARE(filesIn(addIns()), QStringList {QStringLiteral("WzModernMode.ppam")});
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.first().title, QStringLiteral("Error"));
    QCOMPARE(m_shown.first().text,
        QStringLiteral("Cannot find source file ") + m_installation->path()
            + QStringLiteral("/WzModernMode.dotm. Integration not complete.\r\n\r\n"));
}

void TestWzOfficeIntegration::startupFolderFromWordsSetting_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("used");
    // The temporary folder exists only once the test runs, so rows write "<folder>" and the test
    // puts the real path in.
    QTest::newRow("existing folder") << "<folder>" << true;
    QTest::newRow("existing folder with separator") << "<folder>/" << true;
    QTest::newRow("no setting") << "" << false;
}

void TestWzOfficeIntegration::startupFolderFromWordsSetting()
{
    QFETCH(QString, setting);
    QFETCH(bool, used);
    QTemporaryDir folder;
    m_wordSetting = setting.replace(QStringLiteral("<folder>"), folder.path());
    answerDialog(false, true, false, false);
    WzOfficeIntegration office;
    office.updateOffice();
    // Both spellings of the setting must give exactly one trailing slash: "/tmp/x" and "/tmp/x/"
    // both become "/tmp/x/". Without the slash a file name would be joined to the folder's name
    // and the file would land next to it.
    const QString expected = used ? folder.path() + QLatin1Char('/') : startup();
    QCOMPARE(office.wordStartupFolder(), expected);
    QCOMPARE(filesIn(expected), QStringList {QStringLiteral("WzClassicScience.dotm")});
    QCOMPARE(filesIn(expected + QStringLiteral("LiveContent")),
        QStringList {QStringLiteral("WzClassicScience.dotm")});
    // Nothing lands beside the folder.
    QCOMPARE(filesIn(QFileInfo(folder.path()).absolutePath()).filter(QStringLiteral(".dotm")),
        QStringList());
}

void TestWzOfficeIntegration::refusedWordSettingInstallsNothing_data()
{
    QTest::addColumn<QString>("setting");
    // "<folder>" is an existing folder, "<file>" a file in it.
    QTest::newRow("missing folder") << "<folder>/gone";
    QTest::newRow("file") << "<file>";
    QTest::newRow("relative folder") << "RefusedWordStartup";
    // This folder does exist, so the row shows that existing is not enough for a relative setting
    // to be accepted.
    QTest::newRow("parent of the working folder") << "..";
}

void TestWzOfficeIntegration::refusedWordSettingInstallsNothing()
{
    QFETCH(QString, setting);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("file.txt"));
    QVERIFY(writeFile(file, "not a folder"));
    setting.replace(QStringLiteral("<folder>"), folder.path());
    setting.replace(QStringLiteral("<file>"), file);
    m_wordSetting = setting;
    // An earlier installation in the profile stays as it was: neither replaced nor removed.
    QVERIFY(writeFile(startup() + QStringLiteral("WzModernMode.dotm"), "old"));
    QVERIFY(writeFile(addIns() + QStringLiteral("WzModernMode.ppam"), "old"));
    // A relative setting would resolve against the working folder.
    const auto strayFiles = [] {
        // entryList() without a filter returns files and folders alike, so a stray LiveContent
        // folder is found as well as a stray template.
        const QStringList names {QStringLiteral("*.dotm"), QStringLiteral("LiveContent"),
            QStringLiteral("RefusedWordStartup")};
        return QDir::current().entryList(names) + QDir(QStringLiteral("..")).entryList(names);
    };
    // Checked before the run too, so that leftovers from elsewhere are not mistaken for the result
    // of this test.
    QCOMPARE(strayFiles(), QStringList());
    answerDialog(true, false, true, true);

    WzOfficeIntegration office;
    // An empty result means refusal. Callers have to test for it before appending a file name, or
    // the path would become relative to the working folder.
    QCOMPARE(office.wordStartupFolder(), QString());
    office.updateOffice();

    const QString refusal = QStringLiteral("Word's start-up folder setting \"") + setting
        + QStringLiteral("\" does not name an existing folder, so nothing was installed. Please "
                         "correct it in Word's options and try again.\r\n\r\n");
    // Installing and removing each return this same text, as the calls further down show, yet the
    // user must see it once and not once per step.
    QCOMPARE(m_shown.size(), 1);
    QCOMPARE(m_shown.first().icon, QMessageBox::Critical);
    QCOMPARE(m_shown.first().title, QStringLiteral("Error"));
    QCOMPARE(m_shown.first().text, refusal);
    QCOMPARE(filesIn(startup()), QStringList {QStringLiteral("WzModernMode.dotm")});
    QCOMPARE(fileBytes(startup() + QStringLiteral("WzModernMode.dotm")), QByteArray("old"));
    QCOMPARE(fileBytes(addIns() + QStringLiteral("WzModernMode.ppam")), QByteArray("old"));
    // All entries are listed, not only files, so that a LiveContent folder created in the refused
    // place would be noticed.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
        QStringList {QStringLiteral("file.txt")});
    QCOMPARE(strayFiles(), QStringList());
    // The choices are kept for when the setting is put right.
    QCOMPARE(userValue(QStringLiteral("WordWzModernMode")), QStringLiteral("YES"));
    QCOMPARE(userValue(QStringLiteral("UserDefined")), QStringLiteral("YES"));

    // Each step on its own refuses too, and start-up installs nothing without a word.
    QCOMPARE(office.installWordTemplate(14), refusal);
    QCOMPARE(office.removeWordTemplate(16), refusal);
    QCOMPARE(office.removeAllWordTemplates(), refusal);
    // Emptied so that the next check sees only what the start-up run shows.
    m_shown.clear();
    office.applyWordIntegration(true);
    QVERIFY(m_shown.isEmpty());
    QCOMPARE(filesIn(startup()), QStringList {QStringLiteral("WzModernMode.dotm")});
    QCOMPARE(strayFiles(), QStringList());
}

void TestWzOfficeIntegration::removingModernModeRemovesItsNoUpdateTwin()
{
    for (const char *name : {"WzModernMode.dotm", "WzModernModeNUP.dotm", "WzModernMode (2).dotm",
             "WzClassicScience.dotm", "Notes.txt"}) {
        QVERIFY(writeFile(startup() + name, "old"));
        QVERIFY(writeFile(startup() + QStringLiteral("LiveContent/") + name, "old"));
    }
    // Written in name order, because it is compared with the sorted result of filesIn().
    const QStringList kept {QStringLiteral("Notes.txt"), QStringLiteral("WzClassicScience.dotm")};
    WzOfficeIntegration office;
    // Index 16 is the plain modern template. Its removal has to take WzModernMode.dotm, the
    // suffixed "(2)" copy and WzModernModeNUP.dotm from both folders, since switching between the
    // variants would otherwise leave two of them for Word to load.
    QCOMPARE(office.removeWordTemplate(16), QString());
    QCOMPARE(filesIn(startup()), kept);
    QCOMPARE(filesIn(startup() + QStringLiteral("LiveContent")), kept);
    // The twin's own pattern does not reach back to the plain template.
    QVERIFY(writeFile(startup() + QStringLiteral("WzModernMode.dotm"), "new"));
    QCOMPARE(office.removeWordTemplate(17), QString());
    // No sorting is needed after appending, as WzModernMode.dotm comes after
    // WzClassicScience.dotm.
    QCOMPARE(filesIn(startup()), QStringList(kept) << QStringLiteral("WzModernMode.dotm"));
}

void TestWzOfficeIntegration::siteChoicesAtStartup_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("templates");
    // The user's stored WordWzModernMode after the run, with "<missing>" where the key must not
    // have been created.
    QTest::addColumn<QString>("modernAfter");
    // Texts of "key=value" pairs separated by ",".
    QTest::newRow("site choice copied and installed")
        << "WordWzModernMode=YES,WordWzP=YES"
        << "" << QStringList {"WzModernMode.dotm"} << "YES";
    // The confirmed settings name no template, so the site's YES is neither copied nor installed.
    QTest::newRow("user's confirmed choice wins")
        << "WordWzModernMode=YES"
        << "UserDefined=YES" << QStringList() << "<missing>";
    // The confirmation mark must be exactly "YES", unlike the choices themselves, where the next
    // row accepts "yes" and "Yes".
    QTest::newRow("lower-case confirmation does not block")
        << "WordWzModernMode=YES"
        << "UserDefined=yes" << QStringList {"WzModernMode.dotm"} << "YES";
    // An empty site value is not copied, so the user's "yes" stays. Combined with WordUseNUP=Yes
    // it selects the no-update template.
    QTest::newRow("empty site value keeps the user's")
        << "WordWzModernMode="
        << "WordWzModernMode=yes,WordUseNUP=Yes" << QStringList {"WzModernModeNUP.dotm"} << "yes";
    // A value of "no" installs nothing, and a key the site does not mention is not added to the
    // user's settings.
    QTest::newRow("classic choices")
        << "WordWzClassicMathematics=YES,WordWzClassicScience=no"
        << "" << QStringList {"WzClassicMathematics.dotm"} << "<missing>";
}

void TestWzOfficeIntegration::siteChoicesAtStartup()
{
    QFETCH(QString, site);
    QFETCH(QString, user);
    QFETCH(QStringList, templates);
    QFETCH(QString, modernAfter);
    {
        // The enclosing block destroys this object, and so writes the site file, before the
        // integration reads it.
        QSettings siteSettings(siteFilePath(), QSettings::IniFormat);
        // Empty parts are skipped, so an empty text sets no keys. A pair such as
        // "WordWzModernMode=" still sets its key, with an empty value.
        for (const QString &pair : site.split(QLatin1Char(','), Qt::SkipEmptyParts))
            siteSettings.setValue(
                QStringLiteral("Registration/") + pair.section('=', 0, 0), pair.section('=', 1));
    }
    for (const QString &pair : user.split(QLatin1Char(','), Qt::SkipEmptyParts))
        setUserValue(pair.section('=', 0, 0), pair.section('=', 1));
    // An earlier template present in every row, including the one where nothing is installed:
    // start-up must clear it each time.
    QVERIFY(writeFile(startup() + QStringLiteral("Lattora.dotm"), "old"));

    WzOfficeIntegration office;
    office.applyWordIntegration(true);

    QCOMPARE(filesIn(startup()), templates);
    QCOMPARE(userValue(QStringLiteral("WordWzModernMode")), modernAfter);
    if (site.contains(QStringLiteral("WordWzP")))
        QCOMPARE(userValue(QStringLiteral("WordWzP")), QStringLiteral("YES"));
    // Even with modern mode chosen, start-up installs Word templates only; in these tests the
    // add-in arrives through updateOffice().
    QCOMPARE(filesIn(addIns()), QStringList());
    QVERIFY(m_shown.isEmpty());
    // init() deletes only the user's settings file, so the site file has to be removed here or its
    // values would reach the next row.
    QVERIFY(QFile::remove(siteFilePath()));
}

void TestWzOfficeIntegration::modernModeSwitch()
{
    WzOfficeIntegration office;
    // Stores the choice with no dialog involved, in the same form that confirming the dialog uses.
    office.setModernMode();
    QCOMPARE(userValue(QStringLiteral("WordWzModernMode")), QStringLiteral("YES"));
}

void TestWzOfficeIntegration::dialogForm()
{
    WzManageWordIntegration dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Manage Office Integration"));
    // A dialog built directly starts with every box clear. Stored choices appear only when
    // updateOffice() opens it, as cancelledDialogChangesNothing() checks.
    for (QCheckBox *box : {dialog.modernMode(), dialog.useNUP(), dialog.classicMathematics(),
             dialog.classicScience()})
        QVERIFY(!box->isChecked());
    dialog.setDocumentationSite(QStringLiteral("https://docs.example"));
    dialog.show();
    // Clicked twice to show that opening the help page neither closes the dialog nor makes the
    // button unusable.
    QTest::mouseClick(dialog.addPowerPoint(), Qt::LeftButton);
    QTest::mouseClick(dialog.addPowerPoint(), Qt::LeftButton);
    QCOMPARE(m_opened.size(), 2);
    // The site is given without a trailing slash, so the dialog has to supply the one before
    // "documentation".
    QCOMPARE(m_opened.first().toString(),
        QStringLiteral(
            "https://docs.example/documentation/index.html?powerpoint_integration_windows.htm"));
    QVERIFY(dialog.isVisible());
    dialog.buttonBox()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestWzOfficeIntegration)
#include "tst_wzofficeintegration.moc"
