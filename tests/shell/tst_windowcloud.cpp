#include "AdminFlags.h"
#include "CloudTestSetup.h"
#include "Folders.h"
#include "ProcessExit.h"
#include "ProcessValues.h"
#include "TestGraphic.h"
#include "TestWindow.h"
#include "UserNotifier.h"
#include "WzApplication.h"
#include "WzGraphicCollection.h"
#include "WzGraphicsDatabaseRecord.h"
#include "WzSyncSchedule.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

const QString graphicsPath = QStringLiteral("/graphicsDatabase.php");
const QString optionsPath = QStringLiteral("/optionsDatabase.php");
const QString svgPath = QStringLiteral("/svgDatabase.php");
// Exported as USER before each test, so this is the account owner expected in requests unless a
// test sets other variables.
const QString owner = QStringLiteral("jsmith");
const QString userKey = QStringLiteral("Registration/User");

// A null name removes the key, while an empty but non-null one would be stored as an empty value.
// The tests rely on this difference to describe a first use.
void storeUserName(const QString &name)
{
    QSettings settings(adminSettingsFilePath(), QSettings::IniFormat);
    if (name.isNull())
        settings.remove(userKey);
    else
        settings.setValue(userKey, name);
}

// Gives the raw variant so that a caller can tell a missing key, which is invalid, from a stored
// empty name.
QVariant storedUserName()
{
    return QSettings(adminSettingsFilePath(), QSettings::IniFormat).value(userKey);
}

// A timer's timeout as the event loop would deliver it, so the test needs not wait its period.
void fire(const QTimer &timer)
{
    // QTimer::timeout is a private signal that other code cannot emit, so it is invoked by name.
    // The timer itself has not run out, so its interval and active state change only if a
    // connected slot changes them. A failed check returns from this helper alone, not from the
    // calling test.
    QVERIFY(QMetaObject::invokeMethod(const_cast<QTimer *>(&timer), "timeout"));
}

} // namespace

// The window's side of the cloud: the timed synchronisations, publishing the current graphic
// and the cloud user name, against the stand-in of the maker's web service.
class TestWindowCloud : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startUpHandsTheStoredNameToTheServices_data();
    void startUpHandsTheStoredNameToTheServices();
    void startUpReadsTheAccountOwner_data();
    void startUpReadsTheAccountOwner();
    void windowRequestsFollowTheFlags_data();
    void windowRequestsFollowTheFlags();
    void publishCommand_data();
    void publishCommand();
    void publishRefusedWithoutPermission_data();
    void publishRefusedWithoutPermission();
    void userNameCommand_data();
    void userNameCommand();
    void userNameCommandWhileItsDialogIsOpen();

private:
    std::unique_ptr<TestWindow> start();
    // The list request of one synchronisation, after the sync timer fired.
    StandInRequest syncListRequest(TestWindow &window);

    // Lives from initTestCase to the end of the run, so the windows of all tests talk to the same
    // service and its recorded requests have to be cleared between them.
    std::unique_ptr<CloudTestSetup> m_setup;
    QList<UserNotice> m_notices;
    // Answers a dialog in place of the user. The runner installed by init looks it up at each
    // call, so a test may replace it after start-up.
    std::function<int(QDialog &)> m_dialog;
    // Raised before m_dialog is called, so the callback sees 1 during the first dialog.
    int m_dialogs = 0;
};

void TestWindowCloud::initTestCase()
{
    m_setup = std::make_unique<CloudTestSetup>();
    QVERIFY(m_setup->install(QStringLiteral("Lattora")));
    setRunningProduct(lattoraProductIndex);
    // An exit asked for through this hook does nothing, so it cannot end the test run early.
    setProcessExit([](int) {});
}

void TestWindowCloud::init()
{
    // These flags outlive a window, and some tests leave them switched off.
    setNetworkAllowed(true);
    setUploadAllowed(true);
    m_setup->service.clearRequests();
    // A row of the publishing test may have left 302 or 500 here.
    m_setup->service.svgStatus = 200;
    m_notices.clear();
    m_dialogs = 0;
    // A dialog that a test did not prepare for is cancelled at once instead of waiting for input.
    m_dialog = [](QDialog &) { return int(QDialog::Rejected); };
    UserNotifier notifier;
    notifier.notify = [this](QWidget *, const UserNotice &notice) {
        m_notices << notice;
        return QMessageBox::Ok;
    };
    setUserNotifier(notifier);
    setDialogRunner([this](QDialog &dialog) {
        ++m_dialogs;
        return m_dialog(dialog);
    });
    // Start-up reads the administrator's flags from the file: connections and uploads allowed.
    QSettings admin(adminSettingsFilePath(), QSettings::IniFormat);
    admin.setValue(QStringLiteral("Registration/NoConnect"), false);
    admin.setValue(QStringLiteral("Registration/NoDataUpload"), false);
    // Writes the values out now, before start has them read.
    admin.sync();
    // The signed-in user: start-up takes the account owner from it.
    qputenv("USER", owner.toUtf8());
    // Differs from USER on purpose: a start-up that preferred this variable would send
    // "sysusername" as the owner and fail the comparisons with jsmith.
    qputenv("USERNAME", "sysusername");
    storeUserName(QString());
}

void TestWindowCloud::cleanup()
{
    resetUserNotifier();
    resetDialogRunner();
}

std::unique_ptr<TestWindow> TestWindowCloud::start()
{
    auto window = std::make_unique<TestWindow>();
    // The test window points its services at a closed port; these talk to the stand-in.
    setCloudServiceBase(m_setup->service.baseAddress());
    // What an older start-up read: start-up reads both names afresh.
    window->officeIntegration().setAccount(QStringLiteral("stale"), QStringLiteral("stale"));
    window->setCommandArguments({QStringLiteral("/opt/lattora")});
    // With no name stored, the account code has to go from "stale" to empty here. A start-up that
    // merely skipped a missing name would fail the "nothing stored" row.
    window->initialise();
    return window;
}

StandInRequest TestWindowCloud::syncListRequest(TestWindow &window)
{
    // Drops what start-up or an earlier trigger sent, so that the wait below ends on a list
    // request that arrives after this point.
    m_setup->service.clearRequests();
    fire(window.syncSchedule().syncTimer());
    // The QTRY macros leave with a bare return, which a function with a result cannot use. On a
    // timeout the caller gets a default request and finds the failure in its own comparisons.
    if (!QTest::qWaitFor([this] { return m_setup->service.count(graphicsPath, "list") > 0; }))
        return {};
    // A reply of an earlier window may still arrive at the service: pick this tick's request.
    return m_setup->service.first(graphicsPath, QStringLiteral("list"));
}

void TestWindowCloud::startUpHandsTheStoredNameToTheServices_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    // The space, & and + have a meaning in encoded form data, so this name arrives whole only if
    // it is escaped when sent.
    QTest::newRow("stored name") << "Ms Jones & Co+"
                                 << "Ms Jones & Co+";
    // Start-up only reads: the system's user name is offered by the dialog, never taken.
    QTest::newRow("nothing stored") << QString() << "";
}

void TestWindowCloud::startUpHandsTheStoredNameToTheServices()
{
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    storeUserName(stored);
    auto window = start();
    QCOMPARE(window->currentCloudUserName(), expected);
    QCOMPARE(window->officeIntegration().accountCode(), expected);
    QCOMPARE(window->collection()->defaultUsername(), expected);
    // Start-up must not write the name: the key is there afterwards exactly when the row stored
    // one.
    QCOMPARE(storedUserName().isValid(), !stored.isNull());

    // The first sync tick after start-up lists this user's graphics and moves the timer to its
    // three-minute period.
    QVERIFY(window->syncSchedule().syncTimer().isActive());
    // Read before the tick is fired, because the tick itself changes the interval from 30 seconds
    // to 180.
    QCOMPARE(window->syncSchedule().syncTimer().interval(), 30000);
    const StandInRequest list = syncListRequest(*window);
    QCOMPARE(list.path, graphicsPath);
    QCOMPARE(list.value(QStringLiteral("owner")), owner);
    QCOMPARE(list.value(QStringLiteral("user")), expected);
    QCOMPARE(window->syncSchedule().syncTimer().interval(), 180000);
    QVERIFY(window->syncSchedule().syncTimer().isActive());

    // The one options request after start-up asks for this user's settings.
    QVERIFY(window->syncSchedule().optionsTimer().isSingleShot());
    QCOMPARE(window->syncSchedule().optionsTimer().interval(), 60100);
    // The synchronisation above has left requests behind. After clearing, the count of 1 belongs
    // to the options timer.
    m_setup->service.clearRequests();
    fire(window->syncSchedule().optionsTimer());
    QTRY_COMPARE(m_setup->service.count(optionsPath, "getopt"), 1);
    const StandInRequest options = m_setup->service.first(optionsPath, QStringLiteral("getopt"));
    QCOMPARE(options.value(QStringLiteral("owner")), owner);
    QCOMPARE(options.value(QStringLiteral("user")), expected);
}

void TestWindowCloud::startUpReadsTheAccountOwner_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("userName");
    QTest::addColumn<QString>("expected");
    // The two values differ in case, so the row shows that USER wins when both are set.
    QTest::newRow("USER") << QByteArray("mbrown") << QByteArray("MBrown") << "mbrown";
    // The bytes c3 a9 are the UTF-8 form of é, so the row also fails if the variable is decoded
    // with another character set.
    QTest::newRow("USERNAME when USER is empty")
        << QByteArray() << QByteArray("M Brown \xc3\xa9") << QStringLiteral("M Brown \u00e9");
    QTest::newRow("neither") << QByteArray() << QByteArray() << "";
}

void TestWindowCloud::startUpReadsTheAccountOwner()
{
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, userName);
    QFETCH(QString, expected);
    // Replaces the values exported by init, and so has to come before start.
    qputenv("USER", user);
    qputenv("USERNAME", userName);
    storeUserName(QStringLiteral("Ms Jones"));
    auto window = start();
    QCOMPARE(window->officeIntegration().accountUserName(), expected);
    QCOMPARE(window->officeIntegration().accountCode(), QStringLiteral("Ms Jones"));
    // Every holder of the owner has it: the library, the collection and the services.
    QCOMPARE(window->localDatabase().defaultOwner(), expected);
    QCOMPARE(window->collection()->defaultOwner(), expected);
    const StandInRequest list = syncListRequest(*window);
    QCOMPARE(list.value(QStringLiteral("owner")), expected);
    QCOMPARE(list.value(QStringLiteral("user")), QStringLiteral("Ms Jones"));
    m_setup->service.clearRequests();
    fire(window->syncSchedule().optionsTimer());
    QTRY_COMPARE(m_setup->service.count(optionsPath, "getopt"), 1);
    QCOMPARE(
        m_setup->service.first(optionsPath, QStringLiteral("getopt")).value("owner"), expected);
}

void TestWindowCloud::windowRequestsFollowTheFlags_data()
{
    // "tick": the sync timer; "all": the command that synchronises every graphic; "options":
    // the options request after start-up.
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("network");
    QTest::addColumn<bool>("upload");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("sent");
    const struct
    {
        const char *name;
        bool network;
        bool upload;
    } flagRows[] = {{"all allowed", true, true}, {"uploads off", true, false},
        {"connections off", false, true}};
    // Three flag settings times three triggers make nine rows. With uploads off, both
    // synchronisations expect no list request but the options trigger still expects its getopt;
    // with connections off, nothing is expected.
    for (const auto &flags : flagRows) {
        // A synchronisation goes both ways, so it waits for uploads as a whole.
        QTest::addRow("sync tick, %s", flags.name)
            << "tick" << flags.network << flags.upload << graphicsPath << "list"
            << (flags.network && flags.upload);
        QTest::addRow("sync all, %s", flags.name)
            << "all" << flags.network << flags.upload << graphicsPath << "list"
            << (flags.network && flags.upload);
        // The settings copy still comes down with uploads off; only its upload waits.
        QTest::addRow("options, %s", flags.name) << "options" << flags.network << flags.upload
                                                 << optionsPath << "getopt" << flags.network;
    }
}

void TestWindowCloud::windowRequestsFollowTheFlags()
{
    QFETCH(QString, trigger);
    QFETCH(bool, network);
    QFETCH(bool, upload);
    QFETCH(QString, path);
    QFETCH(QString, action);
    QFETCH(bool, sent);
    auto window = start();
    // The flags change only after start, since start-up takes its own from the file, where init
    // allowed both. The rows thus check that a trigger asks for permission when it fires, not just
    // at start-up.
    setNetworkAllowed(network);
    setUploadAllowed(upload);
    m_setup->service.clearRequests();
    if (trigger == QLatin1String("tick"))
        fire(window->syncSchedule().syncTimer());
    else if (trigger == QLatin1String("all"))
        window->syncAll();
    else
        fire(window->syncSchedule().optionsTimer());
    if (sent) {
        QTRY_COMPARE(m_setup->service.count(path, action), 1);
    } else {
        // Only this trigger's own request counts: a reply of an earlier window may still bring
        // that window's next request to the service.
        QTest::qWait(50);
        // An absence cannot be waited for, so the test gives the request a short time to arrive
        // and then counts none.
        QCOMPARE(m_setup->service.count(path, action), 0);
    }
}

void TestWindowCloud::publishCommand_data()
{
    // completes and reports exclude each other: a row expects either one completion and no report,
    // or no completion and one report.
    QTest::addColumn<bool>("fromCollection");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("completes");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QString>("message");
    QTest::newRow("menu command, accepted")
        << false << 200 << 1 << QStringList() << "Graphic published to the web";
    // 201 is used here to show that success is not limited to status 200.
    QTest::newRow("product's request, accepted")
        << true << 201 << 1 << QStringList() << "Graphic published to the web";
    // The service answered, but not with success: the page is not online.
    QTest::newRow("refused by the service")
        << false << 500 << 0 << QStringList {"Upload Failed"} << "";
    QTest::newRow("redirected") << false << 302 << 0 << QStringList {"Upload Failed"} << "";
}

void TestWindowCloud::publishCommand()
{
    QFETCH(bool, fromCollection);
    QFETCH(int, status);
    QFETCH(int, completes);
    QFETCH(QStringList, reports);
    QFETCH(QString, message);
    storeUserName(QStringLiteral("Ms Jones"));
    m_setup->service.svgStatus = status;
    auto window = start();
    // The plus sign checks the escaping, as an unescaped one would be read as a space in form
    // data.
    window->collection()->setAccessCode(QStringLiteral("oac+1"));
    TestGraphic *graphic = static_cast<TestGraphic *>(window->collection()->currentGraphic());
    // Gives the graphic an ID, which counts as having been edited. Without this step the window
    // refuses to publish, as the "graphic never edited" row shows.
    graphic->createNewID();
    // Looked for in the sent SVG at the end, to prove that this graphic was drawn and not an empty
    // page.
    graphic->setCaption(QStringLiteral("published"));
    // Both spies are connected before the command runs, so no early signal is missed.
    QSignalSpy complete(&window->uploader(), &WzZozeVedarurUploader::zozeVedarurUploadComplete);
    QSignalSpy failed(&window->uploader(), &WzZozeVedarurUploader::report);

    if (fromCollection)
        emit window->collection()->publishToWeb();
    else
        window->publishAction()->trigger();
    // Checked before the event loop runs again, because the reply replaces this message.
    QCOMPARE(
        window->statusBar()->currentMessage(), QStringLiteral("Publishing the graphic to the web"));
    // Waits for either signal, so a wrong outcome shows up in the counts below at once instead of
    // running into the timeout.
    QTRY_COMPARE(complete.count() + failed.count(), 1);
    // Nothing more arrives later.
    QTest::qWait(50);
    QCOMPARE(complete.count(), completes);
    QCOMPARE(failed.count(), int(reports.size()));

    QStringList shown;
    for (const UserNotice &notice : std::as_const(m_notices)) {
        QCOMPARE(notice.title, QStringLiteral("Publish Graphic To Web"));
        QCOMPARE(notice.icon, QMessageBox::Warning);
        shown << notice.text;
    }
    QCOMPARE(shown, reports);
    // After a failure the expected message is empty: the progress text has to be cleared, and the
    // warning alone tells the user.
    QCOMPARE(window->statusBar()->currentMessage(), message);

    QCOMPARE(m_setup->service.count(svgPath, QStringLiteral("update")), 1);
    const StandInRequest sent = m_setup->service.requests().constLast();
    // The names are compared as an ordered list, so an added, missing or moved field fails here
    // even when the values are right.
    QCOMPARE(sent.names(), QStringList({"id", "owner", "user", "code", "d", "action"}));
    QCOMPARE(sent.value(QStringLiteral("id")), graphic->id());
    QCOMPARE(sent.value(QStringLiteral("owner")), owner);
    QCOMPARE(sent.value(QStringLiteral("user")), QStringLiteral("Ms Jones"));
    QCOMPARE(sent.value(QStringLiteral("code")), QStringLiteral("oac+1"));
    const QString svg = sent.value(QStringLiteral("d"));
    QVERIFY(svg.contains(QStringLiteral("<svg")));
    QVERIFY(svg.contains(QStringLiteral("published")));
}

void TestWindowCloud::publishRefusedWithoutPermission_data()
{
    QTest::addColumn<bool>("network");
    QTest::addColumn<bool>("upload");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QString>("message");
    const QString notAllowed
        = QStringLiteral("Publishing is not allowed: connections or uploads are switched off");
    QTest::newRow("uploads forbidden") << true << false << true << notAllowed;
    QTest::newRow("connections forbidden") << false << true << true << notAllowed;
    // Both flags are on in this row, so the missing edit is the only reason left to refuse.
    QTest::newRow("graphic never edited")
        << true << true << false << "Nothing to publish: the graphic has not been edited yet";
}

void TestWindowCloud::publishRefusedWithoutPermission()
{
    QFETCH(bool, network);
    QFETCH(bool, upload);
    QFETCH(bool, edited);
    QFETCH(QString, message);
    auto window = start();
    if (edited)
        window->collection()->currentGraphic()->createNewID();
    setNetworkAllowed(network);
    setUploadAllowed(upload);
    QSignalSpy complete(&window->uploader(), &WzZozeVedarurUploader::zozeVedarurUploadComplete);
    QSignalSpy failed(&window->uploader(), &WzZozeVedarurUploader::report);
    window->publishToWeb();
    QCOMPARE(window->statusBar()->currentMessage(), message);
    QTest::qWait(50);
    // Requests are not cleared after start in this test, so the check also demands that start-up
    // sends nothing by itself before a timer fires.
    QVERIFY(m_setup->service.requests().isEmpty());
    QCOMPARE(complete.count() + failed.count(), 0);
    // A refusal is told in the status bar alone, with neither a signal from the uploader nor a
    // warning.
    QVERIFY(m_notices.isEmpty());
}

void TestWindowCloud::userNameCommand_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("expected");
    // The outer and doubled spaces must survive: the name is kept as typed, not trimmed. With
    // nothing stored, the dialog offers jsmith, the value of USER.
    QTest::newRow("new name, offered the system's")
        << QString() << owner << " Ms  Jones " << true << " Ms  Jones ";
    QTest::newRow("stored name offered and changed") << "Old Name"
                                                     << "Old Name"
                                                     << "New+Name&x=1" << true << "New+Name&x=1";
    QTest::newRow("cancelled") << "Old Name"
                               << "Old Name"
                               << "Other" << false << "Old Name";
    // OK stays off for a blank name.
    QTest::newRow("blank name") << "Old Name"
                                << "Old Name"
                                << "   " << true << "Old Name";
}

void TestWindowCloud::userNameCommand()
{
    QFETCH(QString, stored);
    QFETCH(QString, offered);
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    QFETCH(QString, expected);
    storeUserName(stored);
    auto window = start();
    QString shownName;
    // Runs where the dialog would otherwise wait for the user. If the dialog or one of its parts
    // is not the expected one, it is rejected and shownName stays empty, which fails the
    // comparison with the offered name.
    m_dialog = [&](QDialog &dialog) {
        auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("userName"));
        auto *button = dialog.findChild<QPushButton *>(
            accept ? QStringLiteral("okButton") : QStringLiteral("cancelButton"));
        if (dialog.objectName() != QLatin1String("WzCreateUsernameDlg") || !name || !button)
            return int(QDialog::Rejected);
        shownName = name->text();
        // Selecting first makes the typed text replace the offered name. Otherwise the second row
        // would give "Old NameNew+Name&x=1".
        name->selectAll();
        QTest::keyClicks(name, typed);
        QTest::mouseClick(button, Qt::LeftButton);
        // The click answers the dialog; a blank name leaves OK off, so nothing is accepted.
        return dialog.result();
    };
    // The command returns only once the dialog has been answered, so the checks below need no
    // waiting.
    window->cloudUserNameAction()->trigger();
    QCOMPARE(m_dialogs, 1);
    QCOMPARE(shownName, offered);
    QCOMPARE(window->currentCloudUserName(), expected);
    // The name has to agree in the settings file, the office integration and the collection, after
    // a cancelled or blank entry just as after OK.
    QCOMPARE(storedUserName().toString(), expected);
    QCOMPARE(window->officeIntegration().accountCode(), expected);
    QCOMPARE(window->collection()->defaultUsername(), expected);

    // The services send the name from now on: the next sync lists under it.
    QCOMPARE(syncListRequest(*window).value(QStringLiteral("user")), expected);
}

void TestWindowCloud::userNameCommandWhileItsDialogIsOpen()
{
    auto window = start();
    // The condition on the count keeps this callback from calling itself without end should a
    // second dialog open.
    m_dialog = [&](QDialog &dialog) {
        // The user chooses the command again while the dialog is open.
        if (m_dialogs == 1)
            window->changeCloudUserName();
        // Sets the text and returns Accepted without clicking OK, so the window has to read the
        // name from the dialog after the runner returns.
        if (auto *name = dialog.findChild<QLineEdit *>(QStringLiteral("userName")))
            name->setText(QStringLiteral("Once"));
        return int(QDialog::Accepted);
    };
    window->changeCloudUserName();
    // The nested call must return without opening a dialog of its own; a second one would make
    // this 2.
    QCOMPARE(m_dialogs, 1);
    QCOMPARE(window->currentCloudUserName(), QStringLiteral("Once"));
    QCOMPARE(storedUserName().toString(), QStringLiteral("Once"));
}

// Written out because the window needs a WzApplication, while QTEST_MAIN would create a plain
// QApplication. The high-DPI preparation comes first, as Qt wants such settings made before the
// application object exists. The test object is declared last, so it and its service are destroyed
// while the application is still there.
int main(int argc, char **argv)
{
    WzApplication::prepareHighDpi();
    WzApplication application(argc, argv);
    TestWindowCloud test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowcloud.moc"
