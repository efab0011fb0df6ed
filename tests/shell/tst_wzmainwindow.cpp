/*
 * Starts the main window with different command words and stored settings and checks its titles,
 * menus, timers, marker files, closing and teardown, and also some services of WzApplication.
 * start() passes the arguments to a TestWindow and then calls initialise(), so settings and flags
 * that affect start-up have to be written before it. init() replaces the program's exit, its
 * message boxes and the opening of links by handlers that record the call or simply answer it. The
 * modes and the administrator's settings outlive a window, and so init() and cleanup() reset them
 * around each test.
 */
#include "AdminFlags.h"
#include "ClipboardFlush.h"
#include "ExchangeFiles.h"
#include "Folders.h"
#include "MenuDump.h"
#include "ProcessExit.h"
#include "ProcessValues.h"
#include "ShellRunModes.h"
#include "TemporaryUserFolders.h"
#include "TestCollection.h"
#include "TestData.h"
#include "TestWindow.h"
#include "UserNotifier.h"
#include "WzApplication.h"
#include "WzGoogleSearchLineEdit.h"
#include "WzSyncSchedule.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileOpenEvent>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Separators become "-", so that a comparison covers the grouping of a menu as well as its texts.
QStringList menuTexts(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

} // namespace

class TestWzMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startUpWithoutArguments();
    void titleInEachMode_data();
    void titleInEachMode();
    void menusInOleMode();
    void uploadsForbiddenHideSync();
    void everyMenuInItsOrder_data();
    void everyMenuInItsOrder();
    void everyActionReachesItsSlot();
    void closeAnsweredNo();
    void examWordsEndTheProgram_data();
    void examWordsEndTheProgram();
    void officeTargetWithoutAnswerKeepsDefault();
    void targetWaitsForItsProgramsAnswer_data();
    void targetWaitsForItsProgramsAnswer();
    void closeInAnExchangeAnswersInstead();
    void teardownRemovesFlagsAndRecovery();
    void applicationMetrics_data();
    void applicationMetrics();
    void fileOpenEventsEmitSignal();
    void noConnectGivesNoManager();

private:
    std::unique_ptr<TestWindow> start(const QStringList &arguments);

    TemporaryUserFolders m_folders;
    // Exit codes in the order requested, since the handler records a code instead of ending the
    // test program.
    QList<int> m_exits;
    QList<UserNotice> m_notices;
    // Given as the answer to each question. It is read when the question is asked, so a test may
    // change it after the window has started.
    QMessageBox::StandardButton m_answer = QMessageBox::Yes;
};

void TestWzMainWindow::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("Lattora")));
    setRunningProduct(lattoraProductIndex);
}

void TestWzMainWindow::init()
{
    m_exits.clear();
    m_notices.clear();
    m_answer = QMessageBox::Yes;
    // Unlike a real exit this handler returns, so the code after an exit request goes on running
    // in these tests.
    setProcessExit([this](int code) { m_exits << code; });
    UserNotifier notifier;
    notifier.notify = [this](QWidget *, const UserNotice &notice) {
        m_notices << notice;
        return m_answer;
    };
    notifier.openUrl = [](const QUrl &) { return true; };
    setUserNotifier(notifier);
    // The mode belongs to the process and not to a window, so a word on one test's command line
    // would otherwise carry over to the next.
    setRurivArurMode(false);
    setUploadAllowed(false);
}

void TestWzMainWindow::cleanup()
{
    resetProcessExit();
    resetUserNotifier();
    setRurivArurMode(false);
    // Removes the exam mode and upload settings that a test may have written, before the next
    // window reads them.
    QFile::remove(adminSettingsFilePath());
}

std::unique_ptr<TestWindow> TestWzMainWindow::start(const QStringList &arguments)
{
    auto window = std::make_unique<TestWindow>();
    // The program path comes first, as in argv, so the words of a test start at index 1. The list
    // has to be set before initialise(), which acts on it.
    window->setCommandArguments(QStringList {QStringLiteral("/opt/lattora")} + arguments);
    window->initialise();
    return window;
}

void TestWzMainWindow::startUpWithoutArguments()
{
    auto window = start({});
    // The order is checked too: the graphics come first, then the actions, and the menus and tool
    // bars last.
    QCOMPARE(window->calls,
        QStringList({"createGraphics", "createActions", "createZoomActions", "createMenus",
            "createToolBars"}));
    QCOMPARE(window->collection()->count(), 1);
    QCOMPARE(window->newGraphicCount, 1);
    QVERIFY(window->spareGraphic());
    QCOMPARE(window->windowTitle(), productDisplayName() + QStringLiteral(" - V24.09.26"));

    QCOMPARE(window->syncSchedule().syncTimer().interval(), 30000);
    QCOMPARE(window->officeJobTimer().interval(), 500);
    QCOMPARE(window->autoSaveTimer().interval(), 60009);
    QCOMPARE(window->syncSchedule().versionTimer().interval(), 36542);
    QCOMPARE(window->syncSchedule().feedTimer().interval(), 48562);
    QCOMPARE(window->syncSchedule().optionsTimer().interval(), 60100);
    for (const QTimer *timer : {&window->syncSchedule().syncTimer(), &window->officeJobTimer(),
             &window->autoSaveTimer(), &window->syncSchedule().versionTimer(),
             &window->syncSchedule().feedTimer(), &window->syncSchedule().optionsTimer()})
        QVERIFY(timer->isActive());
    // The version check fires once per start, whereas the timer for Office jobs keeps repeating.
    QVERIFY(window->syncSchedule().versionTimer().isSingleShot());
    QVERIFY(!window->officeJobTimer().isSingleShot());

    QVERIFY(QFile::exists(wordRunningPath()));
    QVERIFY(QFile::exists(wordSilentPath()));
    QFile pathFile(wordPathFile());
    QVERIFY(pathFile.open(QIODevice::ReadOnly));
    // The file holds this process's id as decimal text.
    QCOMPARE(pathFile.readAll().toLongLong(), QCoreApplication::applicationPid());
    QFile installed(wordExchangeFolder() + QStringLiteral("YelvarToolsInstalled.txt"));
    QVERIFY(installed.open(QIODevice::ReadOnly));
    QCOMPARE(installed.readAll(), QByteArray("Installed"));

    QVERIFY(window->searchBox());
    QCOMPARE(window->searchBox()->placeholderText(), QStringLiteral("How Do I Create?"));
    QVERIFY(window->zoomSpinBox());
    QVERIFY(!window->historyButton()->isHidden());

    // Compares just the first nine entries. The complete menus are checked against stored dumps in
    // everyMenuInItsOrder().
    QCOMPARE(menuTexts(window->fileMenu()).mid(0, 9),
        QStringList({"Create New Graphic", "Clone Current Graphic", "New", "Open...", "Close",
            "Save", "&Save As", "-", "Print"}));
    QCOMPARE(menuTexts(window->editMenu()),
        QStringList({"&Undo", "&Redo", "-", "Copy Graphic and Return", "Select &All"}));
    QCOMPARE(menuTexts(window->toolsMenu()),
        QStringList({"&Preferences...", "&Rerun Initial Preference Selection...", "-",
            "View Notifications...", "View History..."}));
    QCOMPARE(
        menuTexts(window->connectMenu()), QStringList({"Output as Microsoft Office Equation"}));
    QCOMPARE(window->connectAction()->text(), QStringLiteral("Office"));
    QVERIFY(!window->connectAction()->icon().isNull());
    QCOMPARE(window->saveAsMenu()->actions().size(), 7);
}

// Exam mode comes from a stored setting, the other modes from words on the command line. "suffix"
// is what follows the version in the title.
void TestWzMainWindow::titleInEachMode_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("examMode");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("stand-alone") << QStringList {} << false << "";
    QTest::newRow("rurivarur edition") << QStringList {"x.wzlx", "RURIVARUR"} << false << "";
    QTest::newRow("classic inserted object")
        << QStringList {"OLEEDIT"} << false << " - 'Classic Mode' Inserted Object";
    QTest::newRow("exam mode") << QStringList {} << true << " - EXAM MODE";
}

void TestWzMainWindow::titleInEachMode()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, examMode);
    QFETCH(QString, suffix);
    // Written before the window starts, because the title and the history button are set up during
    // start-up.
    writeExamModeSetting(examMode);
    auto window = start(arguments);
    // Worked out after start(), since the command line has switched the edition on or off by then.
    const QString name = productDisplayName()
        + (rurivArurMode() ? QStringLiteral(" - RurivArur Edition") : QString());
    QCOMPARE(window->windowTitle(), name + QStringLiteral(" - V24.09.26") + suffix);
    // isHidden() reports an explicit hide, so the result does not depend on whether the window
    // itself is on screen.
    QCOMPARE(window->historyButton()->isHidden(), examMode);
    window->setCurrentFile(QStringLiteral("/home/u/a.wzlx"));
    // A file name is expected in the title just for windows that are neither an inserted object
    // nor in exam mode.
    if (window->oleStatus() == 0 && !examMode)
        QCOMPARE(window->windowTitle(), name + QStringLiteral(" - V24.09.26 - /home/u/a.wzlx"));
}

void TestWzMainWindow::menusInOleMode()
{
    // Lower case here and upper case in titleInEachMode_data(): both spellings of the word are
    // recognised.
    auto window = start({QStringLiteral("oleedit")});
    QCOMPARE(window->oleStatus(), 2);
    // An inserted object belongs to its container, so the entries for creating, opening and
    // closing files are gone and the two for saving remain.
    QCOMPARE(menuTexts(window->fileMenu()), QStringList({"Save", "&Save As"}));
    QCOMPARE(menuTexts(window->toolsMenu()), QStringList({"&Preferences..."}));
    QCOMPARE(
        menuTexts(window->editMenu()), QStringList({"&Undo", "&Redo", "-", "Copy", "Select &All"}));
}

void TestWzMainWindow::uploadsForbiddenHideSync()
{
    {
        // The inner block destroys this object, and so writes the file, before the window below
        // reads it.
        QSettings admin(adminSettingsFilePath(), QSettings::IniFormat);
        admin.setValue(QStringLiteral("Registration/NoDataUpload"), false);
    }
    // Shows that the entry exists when uploads are allowed. Without this half, the checks for its
    // absence would also pass if its text had merely changed.
    auto allowed = start({});
    QVERIFY(menuTexts(allowed->toolsMenu())
                .contains(QStringLiteral("Synchronize ALL graphics with cloud")));
    {
        QSettings admin(adminSettingsFilePath(), QSettings::IniFormat);
        admin.setValue(QStringLiteral("Registration/NoDataUpload"), true);
    }
    auto forbidden = start({});
    QVERIFY(!menuTexts(forbidden->toolsMenu())
                 .contains(QStringLiteral("Synchronize recent graphics with cloud")));
    QVERIFY(!menuTexts(forbidden->toolsMenu())
                 .contains(QStringLiteral("Synchronize ALL graphics with cloud")));
}

void TestWzMainWindow::everyMenuInItsOrder_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("uploads");
    // Names the stored dump to compare with: "stand-alone" leads to shell/menus/stand-alone.txt in
    // the test data.
    QTest::addColumn<QString>("golden");
    QTest::newRow("stand-alone") << QStringList {} << false << "stand-alone";
    QTest::newRow("uploads allowed") << QStringList {} << true << "uploads-allowed";
    QTest::newRow("classic inserted object")
        << QStringList {"oleedit"} << false << "classic-inserted-object";
}

void TestWzMainWindow::everyMenuInItsOrder()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, uploads);
    QFETCH(QString, golden);
    {
        QSettings admin(adminSettingsFilePath(), QSettings::IniFormat);
        // The setting forbids uploads, so it is the opposite of the column.
        admin.setValue(QStringLiteral("Registration/NoDataUpload"), !uploads);
    }
    // The recent-file entries show what earlier tests opened; the dump shows them empty.
    QSettings().remove(QStringLiteral("recentFileList"));
    auto window = start(arguments);
    compareWithMenuDump(testDataPath(QStringLiteral("shell/menus/%1.txt").arg(golden)),
        menuDump(*window, {{QStringLiteral("connect"), window->connectMenu()}}));
}

void TestWzMainWindow::everyActionReachesItsSlot()
{
    auto window = start({});
    // The search goes through all levels of children, so actions owned by menus and tool bars are
    // found as well.
    const QList<QAction *> actions = window->findChildren<QAction *>();
    int named = 0;
    QStringList missing;
    for (const QAction *action : actions) {
        const QByteArray slot = action->property("wzSlot").toByteArray();
        if (slot.isEmpty())
            continue;
        ++named;
        // Looks the signature up in the window's meta-object and gets -1 when there is no such
        // slot. Connections made by name fail only at run time, so a mistyped one would otherwise
        // stay hidden.
        if (window->metaObject()->indexOfSlot(slot.constData()) < 0)
            missing << QString::fromLatin1(slot);
    }
    // Guards against a loop that found nothing to check, in which case the list of missing slots
    // would prove little.
    QVERIFY(named > 60);
    missing.sort();
    // The list is exact in both directions: a further action without a slot fails the test, and so
    // does a slot added for one of these four, until the list is changed.
    QCOMPARE(missing,
        QStringList({"setOutputToGraphic()", "setOutputToMathJax()", "setOutputToMoodle()",
            "setOutputToStrippedLatex()"}));
    QStringList unreached = window->unreachedSlots();
    unreached.sort();
    // The window keeps its own account of slots it could not connect, and it has to agree with the
    // search above.
    QCOMPARE(unreached, missing);
}

void TestWzMainWindow::closeAnsweredNo()
{
    auto window = start({QStringLiteral("x.wzlx"), QStringLiteral("rurivarur")});
    m_answer = QMessageBox::No;
    QCloseEvent refused;
    // sendEvent() delivers at once, so the event already carries the window's answer on the next
    // line.
    QCoreApplication::sendEvent(window.get(), &refused);
    QVERIFY(!refused.isAccepted());
    QCOMPARE(m_notices.size(), 1);
    QCOMPARE(m_notices.at(0).title, QStringLiteral("Really Close?"));
    // The question answers itself with yes after seven seconds.
    QCOMPARE(m_notices.at(0).autoYesMilliseconds, 7000);
    m_answer = QMessageBox::Yes;
    QCloseEvent accepted;
    QCoreApplication::sendEvent(window.get(), &accepted);
    QVERIFY(accepted.isAccepted());
    // The geometry is stored by the time the close has been accepted.
    QVERIFY(QSettings().contains(QStringLiteral("mainWindowGeometry")));
}

void TestWzMainWindow::examWordsEndTheProgram_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("after");
    QTest::newRow("EXAMMODE sets it") << "EXAMMODE" << false << true;
    QTest::newRow("NOEXAMMODE clears a user's setting") << "noexammode" << false << false;
    // The flag is already set before the start, and the word on the command line must not remove
    // it.
    QTest::newRow("NOEXAMMODE cannot lift the administrator's flag")
        << "NOEXAMMODE" << true << true;
}

void TestWzMainWindow::examWordsEndTheProgram()
{
    QFETCH(QString, word);
    QFETCH(bool, before);
    QFETCH(bool, after);
    writeExamModeSetting(before);
    auto window = start({QStringLiteral("x"), word});
    // The word ends the program with code 0 after one notice. The recording handler lets start()
    // return all the same, so the result can be examined.
    QCOMPARE(m_exits, QList<int>({0}));
    QCOMPARE(m_notices.size(), 1);
    QCOMPARE(m_notices.at(0).title, QStringLiteral("Examination Mode"));
    // Reads the stored setting again, so that examModeOn() reports what was saved and not what
    // this process remembered.
    readAdminSettings();
    QCOMPARE(examModeOn(), after);
    writeExamModeSetting(false);
    readAdminSettings();
}

void TestWzMainWindow::officeTargetWithoutAnswerKeepsDefault()
{
    QSettings().setValue(QStringLiteral("defaultConnect"), 7);
    auto window = start({});
    QCOMPARE(window->defaultOutputTarget(), 7);
    window->setOutputToOfficeEquation();
    // Word gives no answer here, so no target is chosen: it stays 0, and the stored default of 7
    // is not overwritten.
    QCOMPARE(window->outputTarget(), 0);
    QCOMPARE(QSettings().value(QStringLiteral("defaultConnect")).toInt(), 7);
    window->setOutputToLibreMath();
    QCOMPARE(window->outputTarget(), 7);
    QSettings().remove(QStringLiteral("defaultConnect"));
}

// Word, Pages and Keynote must save the open document and answer before their target is chosen;
// here none answers. LibreOffice is chosen at once and named on the connect command.
void TestWzMainWindow::targetWaitsForItsProgramsAnswer_data()
{
    // "command" is the name of a slot, and "chosen" is the target expected afterwards, with 0 for
    // none.
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("chosen");
    QTest::newRow("Office equation, Word silent") << QByteArray("setOutputToOfficeEquation") << 0;
    QTest::newRow("Pages silent") << QByteArray("setOutputToPages") << 0;
    QTest::newRow("Keynote silent") << QByteArray("setOutputToKeynote") << 0;
    QTest::newRow("LibreOffice without a question") << QByteArray("setOutputToLibreMath") << 7;
}

void TestWzMainWindow::targetWaitsForItsProgramsAnswer()
{
    QFETCH(QByteArray, command);
    QFETCH(int, chosen);
    // The settings' place is set by the window's start-up; the stored default must be there first.
    setUpSettingsFiles();
    // Differs from the 7 of LibreOffice, so a default that was overwritten can be told from one
    // that was kept.
    const int stored = 9;
    QSettings().setValue(QStringLiteral("defaultConnect"), stored);
    auto window = start({});
    // Calls the slot by name and gives false if the window has none, so a mistyped row fails here.
    QVERIFY(QMetaObject::invokeMethod(window.get(), command.constData()));
    QCOMPARE(window->outputTarget(), chosen);
    // After LibreOffice both defaults become 7. In the silent rows they stay at 9, in the window
    // and in the settings.
    QCOMPARE(window->defaultOutputTarget(), chosen ? chosen : stored);
    QCOMPARE(QSettings().value(QStringLiteral("defaultConnect")).toInt(), chosen ? chosen : stored);
    if (chosen) {
        QCOMPARE(window->connectAction()->text(), QStringLiteral("LibreOffice"));
        QCOMPARE(
            window->connectAction()->toolTip(), QStringLiteral("Choose Equation Output Style"));
    }
    QSettings().remove(QStringLiteral("defaultConnect"));
}

// A window in a classic exchange answers its container (and so ends) instead of closing, and
// keeps no geometry of that run. The answer ends with a cloud sync; the network stays off so that
// no test starts the application's network manager.
void TestWzMainWindow::closeInAnExchangeAnswersInstead()
{
    auto window = start({QStringLiteral("oleedit")});
    // Drops anything recorded during start-up, so the single 0 expected below comes from the close
    // request.
    m_exits.clear();
    // An earlier test may have stored a geometry, which would hide whether this close writes one.
    QSettings().remove(QStringLiteral("mainWindowGeometry"));
    setNetworkAllowed(false);
    QCloseEvent request;
    QCoreApplication::sendEvent(window.get(), &request);
    // Restored before the checks, since a failing one leaves the function and would keep the
    // network off for the rest of the run.
    setNetworkAllowed(true);
    // The answer to the container asks for the exit. As that returns in this test, the event comes
    // back refused.
    QVERIFY(!request.isAccepted());
    QCOMPARE(m_exits, QList<int>({0}));
    QVERIFY(!QSettings().contains(QStringLiteral("mainWindowGeometry")));
}

void TestWzMainWindow::teardownRemovesFlagsAndRecovery()
{
    int flushes = 0;
    setClipboardFlusher([&flushes] { ++flushes; });
    auto window = start({});
    QVERIFY(QFile::exists(wordRunningPath()));
    QFile recovery(recoveryFilePath());
    QVERIFY(recovery.open(QIODevice::WriteOnly));
    recovery.close();
    // With nothing on the clipboard there is nothing to hand over at the end, which is why no
    // flush is expected below.
    QGuiApplication::clipboard()->clear();
    // Destroying the window does the tidying: the marker file for Word and the recovery file must
    // both be gone afterwards.
    window.reset();
    QVERIFY(!QFile::exists(wordRunningPath()));
    QVERIFY(!QFile::exists(recoveryFilePath()));
    QCOMPARE(flushes, 0);
    resetClipboardFlusher();
}

void TestWzMainWindow::applicationMetrics_data()
{
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("screen");
    QTest::addColumn<double>("sizeFactor");
    QTest::addColumn<int>("fontPixels");
    QTest::newRow("96 dpi") << 96.0 << 96 << 1.0 << 11;
    QTest::newRow("120 dpi") << 120.0 << 120 << 1.25 << 13;
    QTest::newRow("144 dpi") << 144.0 << 144 << 1.5 << 16;
    // The screen value is cut to 119, and the area factor uses it: 119 / 96, about 1.240. The size
    // factor keeps the fraction: 119.6 / 96, about 1.246. The font sizes fit 11 pixels times the
    // size factor, cut to whole pixels: 13.7 gives 13 here, and 16.5 gives 16 at 144 dpi.
    QTest::newRow("fractional 119.6 dpi") << 119.6 << 119 << 119.6 / 96.0 << 13;
}

void TestWzMainWindow::applicationMetrics()
{
    QFETCH(double, dpi);
    QFETCH(int, screen);
    QFETCH(double, sizeFactor);
    QFETCH(int, fontPixels);
    const QFont before = QApplication::font();
    WzApplication::applyScreenResolution(dpi);
    QCOMPARE(screenDpi(), screen);
    QCOMPARE(areaScaleFactor(), screen / 96.0);
    QCOMPARE(sizeScaleFactor(), sizeFactor);
    QCOMPARE(QApplication::font().pixelSize(), fontPixels);
    QApplication::setFont(before);
    // The resolution is shared by the whole process, so the tests that follow get 96 dpi again.
    WzApplication::applyScreenResolution(96.0);
}

void TestWzMainWindow::fileOpenEventsEmitSignal()
{
    // The cast succeeds because main() creates a WzApplication. With a plain QApplication it would
    // give null.
    auto *application = qobject_cast<WzApplication *>(qApp);
    QVERIFY(application);
    QSignalSpy opened(application, &WzApplication::fileOpenDblClick);
    QFileOpenEvent first(QStringLiteral("/home/u/a.wzlx"));
    QFileOpenEvent second(QStringLiteral("/home/u/b.wzlx"));
    QVERIFY(QCoreApplication::sendEvent(application, &first));
    QVERIFY(QCoreApplication::sendEvent(application, &second));
    QCOMPARE(opened.count(), 2);
    // Just the latest name is kept, so a receiver has to read it on each signal or it loses the
    // first of two files.
    QCOMPARE(application->fileOpenName(), QStringLiteral("/home/u/b.wzlx"));
}

void TestWzMainWindow::noConnectGivesNoManager()
{
    auto *application = qobject_cast<WzApplication *>(qApp);
    setNetworkAllowed(false);
    QVERIFY(!application->networkManager());
    QVERIFY(!application->canConnect());
    // Asked twice, because a repeated question must get the same refusal as the first one.
    QVERIFY(!application->canConnect());
    setNetworkAllowed(true);
    // The refusals above must not stick: once the network is allowed, the same object connects and
    // has a manager and a proxy.
    QVERIFY(application->canConnect());
    QVERIFY(application->networkManager());
    QVERIFY(application->proxy());
}

int main(int argc, char **argv)
{
    // Called before the application is built, because Qt takes its high-DPI settings into account
    // only at construction.
    WzApplication::prepareHighDpi();
    WzApplication application(argc, argv);
    TestWzMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wzmainwindow.moc"
