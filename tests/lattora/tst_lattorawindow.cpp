/*
 * Works the complete program window by typing, clicking and calling its commands, then reads back
 * the graphics, settings, files and messages that result. Before each test the process-wide hooks
 * for exit, messages, file names and modal dialogs are replaced, so that questions are answered
 * without a user; afterwards they are restored. Most tests get their window from start() and type
 * into the entry line, which feeds the current graphic. Settings and the documents folder outlast
 * a single test, so tests that depend on a stored setting remove it first.
 */
#include "LattoraWindow.h"

#include "LattoraCollection.h"
#include "LattoraDocumentFile.h"
#include "LattoraWidget.h"
#include "MenuDump.h"
#include "OutputTargetCode.h"
#include "PreferenceChoices.h"
#include "ProcessExit.h"
#include "ProcessValues.h"
#include "TemporaryUserFolders.h"
#include "TestData.h"
#include "TypedSaveName.h"
#include "UserNotifier.h"
#include "WzFilmStrip.h"
#include "WzGeneralPreferencesPage.h"
#include "WzGraphicThumbnails.h"
#include "WzLDisplayOptionsBar.h"
#include "WzLEntryButtonBar.h"
#include "WzLEntryTextBar.h"
#include "WzLPreferencesTree.h"
#include "WzLineEdit.h"
#include "WzWindowActions.h"
#include "WzZoomSpinBox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <memory>

namespace {

// The window with the Office launch mode that the command words would set.
class LaunchedWindow : public LattoraWindow
{
public:
    // Changes the member alone; the toolbar follows after updateMainToolbar(), which start() calls
    // next.
    void setOleStatus(int status) { m_oleStatus = status; }
    // Sets just the name. No connection is made, so the file need not exist.
    void setConnectedFileName(const QString &file) { m_connectedFile = file; }
    QAction *copyToolAction() { return windowActions().action(WzWindowActions::copyTool); }
};

// Writes a separator as a bar, so that an expected list fixes the places of the separators along
// with the order of the actions.
QStringList toolTips(const QToolBar *bar)
{
    QStringList tips;
    for (const QAction *action : bar->actions())
        tips << (action->isSeparator() ? QStringLiteral("|") : action->toolTip());
    return tips;
}

} // namespace

// QTest runs the slots in the order of their declaration, with init() before and cleanup() after
// every test and every data row. The two folders are members, so files and settings written by one
// test are still there for the next.
class TestLattoraWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyMenuInItsOrder_data();
    void everyMenuInItsOrder();

    void windowIsBuiltAsTheProgramShowsIt();
    void mainBarStartsWithSaveOnlyForOffice_data();
    void mainBarStartsWithSaveOnlyForOffice();
    void returnActionsSpeakOfTheGraphic();
    void entryBarsStackBelowTheMainBarAndKeepTheirAreas();
    void zoomStepsAreStored();
    void typingDrawsAndMarksTheDocument();
    void newGraphicTakesTheDefaultFontAndAnEmptyLine();
    void unsavedWorkIsAskedAboutBeforeANewDocument();
    void cloneCopiesEverything();
    void everyGraphicIsShownAndReachable_data();
    void everyGraphicIsShownAndReachable();
    void graphicChosenInTheStripKeepsItsFormula_data();
    void graphicChosenInTheStripKeepsItsFormula();
    void cutAndPasteGoThroughTheEntryLine();
    void graphicLoadedFromItsDataShowsItsFormula();
    void entryIsRefreshedFromTheGraphic();
    void graphicWithoutWidthKeepsItsRectangle();
    void documentSavedAndOpened();
    void savingLeavesNoGraphicUnsaved_data();
    void savingLeavesNoGraphicUnsaved();
    void documentNamedAtStartOpensWithoutAQuestion_data();
    void documentNamedAtStartOpensWithoutAQuestion();
    void fileMergeKeepsTheWindowsFiles();
    void refusedDocumentIsReportedAndKept();
    void damagedDocumentsAreRefusedBeforeTheOpenOneCloses_data();
    void damagedDocumentsAreRefusedBeforeTheOpenOneCloses();
    void collectionDocumentOfANewerVersionIsRefused_data();
    void collectionDocumentOfANewerVersionIsRefused();
    void typedNameKeepsTheFormItNames_data();
    void typedNameKeepsTheFormItNames();
    void connectBreakReturnsToNoTarget();
    void renderedStructureIsNotLowered();
    void preferencesHideTheViewZoom();
    void preferencesHoldAfterARestartAndTakeEffect();

private:
    // Returns a window that is initialised but not shown; tests that need geometry or focus show
    // it themselves.
    std::unique_ptr<LaunchedWindow> start(int oleStatus = 0);

    TemporaryUserFolders m_folders;
    // Deleted with its files when the test object is destroyed.
    QTemporaryDir m_documents;
    // The messages since init(), in the order they came. Tests check their number too, as one
    // question too many is also a failure.
    QList<UserNotice> m_notices;
    QList<int> m_exits;
    // The answer to the next open dialog. Empty means that the dialog was cancelled.
    QString m_openName;
};

void TestLattoraWindow::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("Lattora")));
    setRunningProduct(lattoraProductIndex);
}

void TestLattoraWindow::init()
{
    m_notices.clear();
    m_exits.clear();
    // Recording the code keeps the test process running when the window asks the program to end.
    setProcessExit([this](int code) { m_exits << code; });
    UserNotifier notifier;
    // Every message is recorded and answered with Discard, so unsaved work does not hold a test
    // up. A test that needs another answer installs a notifier of its own.
    notifier.notify = [this](QWidget *, const UserNotice &notice) {
        m_notices << notice;
        return QMessageBox::Discard;
    };
    m_openName.clear();
    // Reads m_openName when the dialog would appear, so a test can set the name long after init().
    notifier.openFileName = [this](QWidget *, const QString &, const QString &, const QString &) {
        return m_openName;
    };
    // A save that would ask for a name is cancelled.
    notifier.saveFileName
        = [](QWidget *, const QString &, const QString &, const QString &) { return QString(); };
    setUserNotifier(notifier);
    // A modal dialog would wait for a user, so it is rejected without being run.
    // preferencesHideTheViewZoom() installs its own runner to look inside one.
    setDialogRunner([](QDialog &) { return int(QDialog::Rejected); });
}

void TestLattoraWindow::cleanup()
{
    // The hooks hold a pointer to this object and are taken out after each test, along with any
    // that the test installed itself. A window local to a test is gone by now, so whatever its
    // destruction asks still meets the replacements.
    resetProcessExit();
    resetUserNotifier();
    resetDialogRunner();
}

// Builds a window the way the program does at its start. A status of 0 leaves the toolbar as
// initialise() made it.
std::unique_ptr<LaunchedWindow> TestLattoraWindow::start(int oleStatus)
{
    auto window = std::make_unique<LaunchedWindow>();
    // Given before initialise(), which acts on the words. The first word stands for the program's
    // path, as in argv, so this window is started without a document.
    window->setCommandArguments({QStringLiteral("/opt/lattora")});
    window->initialise();
    // The launch mode comes from the command words, which a test cannot hand over.
    if (oleStatus != 0) {
        window->setOleStatus(oleStatus);
        // The toolbar was built before the status was known, so it has to be brought up to date.
        window->updateMainToolbar();
    }
    return window;
}

void TestLattoraWindow::everyMenuInItsOrder_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("golden");
    QTest::newRow("stand-alone") << QStringList {} << "menus-stand-alone";
    // The word is what the program gets on its command line; the last column names the text file
    // with the expected menus.
    QTest::newRow("classic inserted object")
        << QStringList {"oleedit"} << "menus-classic-inserted-object";
}

void TestLattoraWindow::everyMenuInItsOrder()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, golden);
    // The recent-file entries show what earlier tests opened; the dump shows them empty.
    QSettings().remove(QStringLiteral("recentFileList"));
    // Built by hand and not through start(), because the row's words have to be in place before
    // initialise() runs.
    auto window = std::make_unique<LaunchedWindow>();
    window->setCommandArguments(QStringList {QStringLiteral("/opt/lattora")} + arguments);
    window->initialise();
    // The row's name for the expected dump picks a file from the test data, and the complete dump
    // is compared with it, so an added, renamed or moved entry fails.
    compareWithMenuDump(testDataPath(QStringLiteral("lattora/%1.txt").arg(golden)),
        menuDump(*window, {{QStringLiteral("connect"), window->connectMenu()}}));
}

void TestLattoraWindow::windowIsBuiltAsTheProgramShowsIt()
{
    auto window = start();
    QCOMPARE(window->objectName(), QStringLiteral("LattoraWindow"));
    // The collection is the central widget itself, without a scroll area.
    QCOMPARE(window->centralWidget(), window->collection());
    // A new window already has one graphic to type into.
    QCOMPARE(window->collection()->count(), 1);
    // Only the beginning is compared, because the title can go on with a document's path.
    QVERIFY(window->windowTitle().startsWith(productDisplayName()));

    const QList<QAction *> file = window->fileMenu()->actions();
    QCOMPARE(file.at(0)->text(), QStringLiteral("Create New Graphic"));
    QCOMPARE(file.at(1)->text(), QStringLiteral("Clone Current Graphic"));
    // Lattora connects to Office alone.
    QCOMPARE(window->connectMenu()->actions().size(), 1);
    QVERIFY(window->zoomSpinBox());
}

void TestLattoraWindow::mainBarStartsWithSaveOnlyForOffice_data()
{
    QTest::addColumn<int>("oleStatus");
    QTest::addColumn<QString>("first");

    // With status 0 the window counts as started alone, and the bar begins with the command for a
    // new graphic.
    QTest::newRow("started alone") << 0 << "Create New Graphic";
    QTest::newRow("OLENEW") << 1 << "Save";
    QTest::newRow("OLEEDIT") << 2 << "Save";
    QTest::newRow("OLEUPDATE") << 4 << "Save";
}

void TestLattoraWindow::mainBarStartsWithSaveOnlyForOffice()
{
    QFETCH(int, oleStatus);
    QFETCH(QString, first);

    auto window = start(oleStatus);
    // The first entry alone varies with the launch mode; the others, with their order and the
    // separator, have to be the same in every row.
    const QStringList expected {first, QStringLiteral("Print"), QStringLiteral("Cut"),
        QStringLiteral("Copy"), QStringLiteral("Paste"), QStringLiteral("Copy Graphic and Return"),
        QStringLiteral("Return without Update"), QStringLiteral("|"),
        QStringLiteral("Read Online Reference Manual")};
    QCOMPARE(toolTips(window->mainToolBar()), expected);
}

void TestLattoraWindow::returnActionsSpeakOfTheGraphic()
{
    auto window = start();
    QStringList texts;
    // The two actions are found by their shortcuts, so that their texts are free to be compared.
    // They come out in menu order, which the expected list relies on.
    for (const QAction *action : window->editMenu()->actions())
        if (action->shortcut() == QKeySequence(QStringLiteral("Ctrl+R"))
            || action->shortcut() == QKeySequence(QStringLiteral("Ctrl+U")))
            texts << action->text();
    QCOMPARE(texts,
        QStringList({QStringLiteral("Copy Graphic and Return"),
            QStringLiteral("Copy Graphic As A Data URL and Return")}));
    // Goes through every action the window owns, texts and tool tips alike. A text such as "Copy
    // Equation and Return" would fail, since it speaks of returning without naming the graphic.
    for (const QAction *action : window->findChildren<QAction *>())
        for (const QString &text : {action->text(), action->toolTip()})
            QVERIFY2(!text.contains(QStringLiteral("Return"))
                    || text.contains(QStringLiteral("Graphic"))
                    || text == QStringLiteral("Return without Update"),
                qPrintable(text));
}

void TestLattoraWindow::entryBarsStackBelowTheMainBarAndKeepTheirAreas()
{
    // A place stored earlier would move the bar away from the top, where this test expects it at
    // first.
    QSettings().remove(QStringLiteral("Options Location"));
    {
        auto window = start();
        window->resize(1200, 700);
        window->show();
        // The rows are laid out when the window is shown, so their geometry means nothing before
        // it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Listed from top to bottom: the loops below take this order as the expected stacking.
        QToolBar *bars[] = {window->mainToolBar(), window->buttonBarToolBar(),
            window->optionsToolBar(), window->textBarToolBar()};
        for (QToolBar *bar : bars)
            QCOMPARE(window->toolBarArea(bar), Qt::TopToolBarArea);
        // Each on a row of its own, in this order.
        for (int i = 1; i < 4; ++i)
            QVERIFY(bars[i]->geometry().top() >= bars[i - 1]->geometry().bottom());
        QVERIFY(window->buttonBarToolBar()->isAncestorOf(window->entryButtonBar()));
        QVERIFY(window->optionsToolBar()->isAncestorOf(
            static_cast<LattoraCollection *>(window->collection())->displayOptionsBar()));
        QVERIFY(window->textBarToolBar()->isAncestorOf(window->entryTextBar()));
        // Moves one bar as a user would by dragging it. The window is destroyed at the end of the
        // block, with the new place still to be found in the settings.
        window->addToolBar(Qt::LeftToolBarArea, window->optionsToolBar());
    }
    // The area is stored as Qt's own number, and Qt::LeftToolBarArea is 1.
    QCOMPARE(QSettings().value(QStringLiteral("Options Location")).toInt(), 1);
    auto again = start();
    QCOMPARE(again->toolBarArea(again->optionsToolBar()), Qt::LeftToolBarArea);
    // Only the bar that was moved changes its area; its neighbour stays at the top.
    QCOMPARE(again->toolBarArea(again->textBarToolBar()), Qt::TopToolBarArea);
    // Leaves the bars at the top for the tests that follow.
    QSettings().remove(QStringLiteral("Options Location"));
}

void TestLattoraWindow::zoomStepsAreStored()
{
    QSettings().remove(QStringLiteral("BaseDoc/viewZoom"));
    auto window = start();
    // Without a stored zoom the window starts at 150 percent.
    QCOMPARE(window->zoomSpinBox()->value(), 150);
    window->incZoom();
    const int stepped = window->zoomSpinBox()->value();
    // The size of a step is left open; it only has to go up.
    QVERIFY(stepped > 150);
    // The box counts in percent and the setting is a factor, so 150 in the box is 1.5 in the
    // settings. QCOMPARE allows doubles a tiny relative difference, so the division need not match
    // to the last bit.
    QCOMPARE(QSettings().value(QStringLiteral("BaseDoc/viewZoom")).toDouble(), stepped / 100.0);
    QCOMPARE(window->collection()->viewZoom(), stepped / 100.0);
    window->decZoom();
    // One step down has to undo one step up exactly, in the box and in the settings.
    QCOMPARE(window->zoomSpinBox()->value(), 150);
    QCOMPARE(QSettings().value(QStringLiteral("BaseDoc/viewZoom")).toDouble(), 1.5);
}

void TestLattoraWindow::typingDrawsAndMarksTheDocument()
{
    auto window = start();
    QVERIFY(!window->collection()->anyTracking());
    QLineEdit *line = window->entryTextBar()->lineEdit();
    // Sends one key at a time, so each letter takes the path of real typing and redraws the
    // formula.
    QTest::keyClicks(line, QStringLiteral("H2SO4"));
    // The collection hands out the base type. The cast holds because this program's collection is
    // filled with LattoraWidget graphics.
    auto *graphic = static_cast<LattoraWidget *>(window->collection()->currentGraphic());
    QCOMPARE(graphic->raw(), QStringLiteral("H2SO4"));
    // Two marks are kept: one for the window's document and one for its graphics. An edit has to
    // set both and a save has to clear both, or closing asks about work that is already in the
    // file.
    QVERIFY(window->isModified());
    QVERIFY(window->collection()->anyTracking());

    // A click on a display option is an edit too.
    const QString path = m_documents.filePath(QStringLiteral("typed.wzl"));
    QVERIFY(window->writeDocument(path));
    QVERIFY(!window->isModified());
    QVERIFY(!window->collection()->anyTracking());
    auto *display = static_cast<LattoraCollection *>(window->collection())->displayOptionsBar();
    // The button is found by its object name. One click turns structure 0 from 0 to 15 degrees.
    display->findChild<QPushButton *>("rotateClockwise")->click();
    QCOMPARE(graphic->structureData().m_rotate[0], 15);
    QVERIFY(window->isModified());
    QVERIFY(window->collection()->anyTracking());
}

void TestLattoraWindow::newGraphicTakesTheDefaultFontAndAnEmptyLine()
{
    // Removes stored defaults, so that the font found later can only come from setAsDefault().
    QSettings().remove(QStringLiteral("Default"));
    auto window = start();
    WzLEntryButtonBar *bar = window->entryButtonBar();
    // The size is typed into the box and not chosen from its list, so setAsDefault() has to use
    // the edited text.
    bar->fontSizeBox()->setEditText(QStringLiteral("26"));
    bar->setAsDefault();
    // Gives the first graphic a formula, so that an empty line after the new graphic proves that
    // the line was switched over.
    window->entryTextBar()->lineEdit()->setText(QStringLiteral("NH3"));
    window->show();
    window->createNewGraphic();
    QCOMPARE(window->collection()->count(), 2);
    QCOMPARE(window->collection()->currentIndex(), 1);
    auto *graphic = static_cast<LattoraWidget *>(window->collection()->currentGraphic());
    QCOMPARE(graphic->options().fontColor.font.pointSize(), 26);
    QCOMPARE(
        graphic->options().fontColor.font.family(), bar->fontNameBox()->currentFont().family());
    QVERIFY(graphic->raw().isEmpty());
    QVERIFY(window->entryTextBar()->lineEdit()->text().isEmpty());
    // The bar works on the options of a graphic through a pointer. It has to point at the new
    // graphic, or the next click on the bar would change the one before it.
    QCOMPARE(bar->options(), &graphic->options());
    // Other tests make new graphics too and would inherit the 26 points.
    QSettings().remove(QStringLiteral("Default"));
}

void TestLattoraWindow::unsavedWorkIsAskedAboutBeforeANewDocument()
{
    auto window = start();
    // Nothing typed: nothing to ask about.
    window->fileNew();
    // An empty document is replaced without a question.
    QCOMPARE(m_notices.size(), 0);

    QTest::keyClicks(window->entryTextBar()->lineEdit(), QStringLiteral("HCl"));
    window->fileNew();
    QCOMPARE(m_notices.size(), 1);
    // init() answers this question with Discard, so fileNew() goes on without writing a file.
    QCOMPARE(m_notices.first().title, QStringLiteral("Save File?"));
    // Discarded: a new document with one empty graphic that the entry line types into.
    QCOMPARE(window->collection()->count(), 1);
    QVERIFY(window->entryTextBar()->lineEdit()->text().isEmpty());
    // Typing again proves that the entry line is tied to the graphic of the new document and not
    // to the one that was discarded.
    QTest::keyClicks(window->entryTextBar()->lineEdit(), QStringLiteral("N2"));
    QCOMPARE(static_cast<LattoraWidget *>(window->collection()->currentGraphic())->raw(),
        QStringLiteral("N2"));
}

void TestLattoraWindow::cloneCopiesEverything()
{
    auto window = start();
    QTest::keyClicks(window->entryTextBar()->lineEdit(), QStringLiteral("CO3 2-"));
    auto *original = static_cast<LattoraWidget *>(window->collection()->currentGraphic());
    // Rendering the widget forces a paint although the window is not shown, so the original has a
    // measured width before it is cloned.
    original->grab();
    original->options().StructuralBondLen = 45;
    original->options().ShowChargeOption = 2;
    WzChemicalStructureData &data = original->structureData();
    data.m_rotate[0] = 90;
    data.m_reverse[0] = 1;
    data.m_reverseH[1] = 1;
    data.m_numClicks = 1;
    // The selection belongs to the structure data as well and has to be carried over with the
    // clicks.
    data.m_selectedItem = 2;
    data.m_selectedStructure = 0;

    window->createNewCopyGraphic();
    QCOMPARE(window->collection()->count(), 2);
    auto *copy = static_cast<LattoraWidget *>(window->collection()->currentGraphic());
    QVERIFY(copy != original);
    QCOMPARE(copy->raw(), QStringLiteral("CO3 2-"));
    QVERIFY(copy->options() == original->options());
    // Compares the complete structure data, so a field that the cloning left out shows up if it
    // was changed above.
    QVERIFY(copy->structureData() == original->structureData());
    QCOMPARE(copy->measuredExtent().width, original->measuredExtent().width);
    QCOMPARE(window->entryTextBar()->lineEdit()->text(), QStringLiteral("CO3 2-"));
    // The clone is a graphic of its own.
    copy->structureData().m_rotate[0] = 0;
    QCOMPARE(original->structureData().m_rotate[0], 90);
}

void TestLattoraWindow::everyGraphicIsShownAndReachable_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("count");
    // Three graphics exist before the step. A new one or a clone makes four, opening replaces them
    // with the three in the file, and merging adds three to make six.
    QTest::newRow("Create New Graphic") << "new" << 4;
    QTest::newRow("Clone Current Graphic") << "clone" << 4;
    QTest::newRow("a document of three opened") << "open" << 3;
    QTest::newRow("a document of three merged") << "merge" << 6;
}

// Each graphic, as it is made, shrinks the drawing area to a dot: the window must lay it out
// again before anything is drawn. The film strip is the only way to the document's other
// graphics.
void TestLattoraWindow::everyGraphicIsShownAndReachable()
{
    QFETCH(QString, how);
    QFETCH(int, count);
    auto window = start();
    window->resize(1000, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTest::keyClicks(window->entryTextBar()->lineEdit(), QStringLiteral("H2O"));
    // The window starts with one graphic, which took the first formula, so two more make the three
    // of the saved document.
    for (const QString &formula : {QStringLiteral("NH4+"), QStringLiteral("CO2")}) {
        window->createNewGraphic();
        QTest::keyClicks(window->entryTextBar()->lineEdit(), formula);
    }
    // The document is saved from this window, so opening it keeps the window's size.
    const QString path = m_documents.filePath(QStringLiteral("three.wzl"));
    QVERIFY(window->writeDocument(path));
    // Lets the layout changes still waiting in the event queue happen, so that the area noted
    // below is the settled one.
    QCoreApplication::processEvents();
    WzGraphicCollection *collection = window->collection();
    const QRect area = collection->geometry();
    // Guards the comparison further down: had the area already shrunk to a dot, it would be equal
    // before and after and prove nothing.
    QVERIFY(area.width() > 500 && area.height() > 200);

    if (how == QLatin1String("new"))
        window->createNewGraphic();
    else if (how == QLatin1String("clone"))
        window->createNewCopyGraphic();
    else if (how == QLatin1String("open"))
        window->loadDocumentFile(path, false);
    else {
        // Answers the file dialog that fileMerge() opens.
        m_openName = path;
        window->fileMerge();
    }

    QCOMPARE(collection->count(), count);
    QCOMPARE(collection->geometry(), area);
    QVERIFY(window->graphsToolBar()->isVisibleTo(window.get()));
    const WzGraphicThumbnails *thumbnails = window->filmStrip()->thumbnails();
    // Compares the graphics themselves and their order. Opening a document replaces them, so a
    // strip that kept its old list would differ here.
    QCOMPARE(thumbnails->graphics(), collection->graphics());
    // The strip has to mark the graphic that the entry line is typing into, whichever way it was
    // made.
    QCOMPARE(thumbnails->selectedIndex(), collection->currentIndex());
}

void TestLattoraWindow::graphicChosenInTheStripKeepsItsFormula_data()
{
    QTest::addColumn<bool>("deleteFirst");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("after");
    // The last column holds the formulas of all graphics after " + O2" was typed, so it also shows
    // that the others were left alone.
    QTest::newRow("clicked") << false << "H2O" << QStringList {"H2O + O2", "NH3", "CO2"};
    // Deleting the second of three moves the third to its place, and that one becomes the chosen
    // graphic.
    QTest::newRow("moved up by deleting the one before it")
        << true << "CO2" << QStringList {"H2O", "CO2 + O2"};
}

// A click in the strip chooses the graphic without telling the row which graphic the collection
// has: the next repaint must not choose it a second time while its formula is the blank of a
// first repaint, or the line keeps that blank and the next key replaces the formula.
void TestLattoraWindow::graphicChosenInTheStripKeepsItsFormula()
{
    QFETCH(bool, deleteFirst);
    QFETCH(QString, chosen);
    QFETCH(QStringList, after);
    auto window = start();
    window->resize(1000, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QLineEdit *line = window->entryTextBar()->lineEdit();
    QTest::keyClicks(line, QStringLiteral("H2O"));
    for (const QString &formula : {QStringLiteral("NH3"), QStringLiteral("CO2")}) {
        window->createNewGraphic();
        QTest::keyClicks(line, formula);
    }
    WzGraphicCollection *collection = window->collection();
    WzGraphicThumbnails *thumbnails = window->filmStrip()->thumbnails();
    // The thumbnails lie side by side, each this wide: the middle of the first is at half a cell
    // and that of the second at a cell and a half.
    const int cell = thumbnails->thumbnailWidth();
    if (deleteFirst) {
        QTest::mouseClick(thumbnails, Qt::LeftButton, {}, QPoint(cell + cell / 2, 40));
        QCOMPARE(collection->currentIndex(), 1);
        // repaint() draws at once instead of queueing, so the strip has been drawn with the second
        // graphic selected before its delete mark is asked for.
        thumbnails->repaint();
        // The notifier from init() answers Discard, which does not agree to a deletion. This one
        // answers Yes, and cleanup() takes it out again.
        UserNotifier sure;
        sure.notify = [](QWidget *, const UserNotice &) { return QMessageBox::Yes; };
        setUserNotifier(sure);
        QTest::mouseClick(thumbnails, Qt::LeftButton, {}, thumbnails->deleteMark().center());
    } else {
        QTest::mouseClick(thumbnails, Qt::LeftButton, {}, QPoint(cell / 2, 40));
    }
    QCOMPARE(collection->count(), after.size());
    // The line has to show the chosen formula before any key is pressed; if it were blank, typing
    // would replace the formula.
    QCOMPARE(line->text(), chosen);

    // Going on with the formula changes that graphic alone.
    line->setFocus();
    // Moves the cursor to the end without selecting, so that the keys are appended and do not
    // overwrite a selection.
    line->end(false);
    QTest::keyClicks(line, QStringLiteral(" + O2"));
    QCOMPARE(line->text(), chosen + QStringLiteral(" + O2"));
    QStringList formulas;
    // Collects the formulas in document order, so that a key that went to the wrong graphic is
    // seen.
    for (WzGraphicBase *graphic : collection->graphics())
        formulas << static_cast<LattoraWidget *>(graphic)->raw();
    QCOMPARE(formulas, after);
}

void TestLattoraWindow::cutAndPasteGoThroughTheEntryLine()
{
    auto window = start();
    QLineEdit *line = window->entryTextBar()->lineEdit();
    line->setText(QStringLiteral("CH3COOH"));
    // Selects three characters from position 0, which is "CH3".
    line->setSelection(0, 3);
    window->editCut();
    QCOMPARE(line->text(), QStringLiteral("COOH"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("CH3"));
    // Position 4 is behind "COOH", so the paste is appended.
    line->setCursorPosition(4);
    window->editPaste();
    QCOMPARE(line->text(), QStringLiteral("COOHCH3"));
    auto *graphic = static_cast<LattoraWidget *>(window->collection()->currentGraphic());
    // The window's commands act on the entry line, and the change has to reach the graphic from
    // there.
    QCOMPARE(graphic->raw(), QStringLiteral("COOHCH3"));
}

void TestLattoraWindow::documentSavedAndOpened()
{
    const QString path = m_documents.filePath(QStringLiteral("two.wzl"));
    {
        auto window = start();
        QTest::keyClicks(window->entryTextBar()->lineEdit(), QStringLiteral("H2O"));
        window->createNewGraphic();
        QTest::keyClicks(window->entryTextBar()->lineEdit(), QStringLiteral("NH4+"));
        // Set on the second graphic only, so that reading it back also shows that the data went to
        // the right one.
        static_cast<LattoraWidget *>(window->collection()->currentGraphic())
            ->structureData()
            .m_rotate[0]
            = 30;
        window->setOutputTarget(1);
        QVERIFY(window->writeDocument(path));
        QCOMPARE(window->currentFile(), path);
    }
    // The writing window is gone by now, so what this one shows comes from the file.
    auto reader = start();
    reader->loadDocumentFile(path, false);
    QCOMPARE(reader->collection()->count(), 2);
    // The second graphic was current when the document was saved, and it has to be current again
    // on opening.
    QCOMPARE(reader->collection()->currentIndex(), 1);
    QCOMPARE(reader->outputTarget(), 1);
    auto *second = static_cast<LattoraWidget *>(reader->collection()->currentGraphic());
    QCOMPARE(second->raw(), QStringLiteral("NH4+"));
    QCOMPARE(second->structureData().m_rotate[0], 30);
    QCOMPARE(reader->entryTextBar()->lineEdit()->text(), QStringLiteral("NH4+"));
    // Typing goes on in the graphic that is current.
    QTest::keyClicks(reader->entryTextBar()->lineEdit(), QStringLiteral("Cl"));
    QCOMPARE(second->raw(), QStringLiteral("NH4+Cl"));

    // Merging returns the number of graphics added. The document merged is the open one itself, so
    // 2 + 2 = 4 graphics follow, and the window keeps its file name.
    QCOMPARE(reader->mergeDocument(path, nullptr), 2);
    QCOMPARE(reader->collection()->count(), 4);
    QCOMPARE(reader->currentFile(), path);
}

void TestLattoraWindow::savingLeavesNoGraphicUnsaved_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("document") << QStringLiteral("sheet.wzl");
    QTest::newRow("collection document") << QStringLiteral("sheet.wzlx");
}

void TestLattoraWindow::savingLeavesNoGraphicUnsaved()
{
    // Every graphic of a worksheet typed into, then the whole document saved: closing has
    // nothing to ask about, whichever graphic was current when it was saved.
    QFETCH(QString, name);
    auto window = start();
    QTest::keyClicks(window->entryTextBar()->lineEdit(), QStringLiteral("H2O"));
    window->createNewGraphic();
    QTest::keyClicks(window->entryTextBar()->lineEdit(), QStringLiteral("NH4+"));
    QCOMPARE(window->collection()->count(), 2);
    QVERIFY(window->collection()->anyTracking());

    const QString path = m_documents.filePath(name);
    // The last letter of the name picks the form: ".wzlx" goes to the collection writer and ".wzl"
    // to the document writer.
    QVERIFY(name.endsWith(QLatin1Char('x')) ? window->writeCollectionDocument(path, false, false)
                                            : window->writeDocument(path));
    QVERIFY(!window->isModified());
    // Asks about all graphics: the first was typed into but is not current at the save, and its
    // mark has to be cleared too.
    QVERIFY(!window->collection()->anyTracking());
    QVERIFY(window->close());
    // This is the decisive check: had the window asked, Discard would have let close() succeed all
    // the same.
    QVERIFY(m_notices.isEmpty());
}

void TestLattoraWindow::documentNamedAtStartOpensWithoutAQuestion_data()
{
    QTest::addColumn<quint8>("target");
    QTest::newRow("a document of its own") << quint8(OutputTarget::none);
    // Connected to an Office document, every change saves at once; it must reach the file.
    QTest::newRow("a document connected to Office") << quint8(OutputTarget::officeEquation);
}

void TestLattoraWindow::documentNamedAtStartOpensWithoutAQuestion()
{
    QFETCH(quint8, target);
    // A double-clicked document: the program starts with its name and shows it at once.
    const QString path = m_documents.filePath(QStringLiteral("named.wzl"));
    {
        auto window = start();
        QTest::keyClicks(window->entryTextBar()->lineEdit(), QStringLiteral("CH3COOH"));
        // Set after the typing, so the target is part of the document when the line below writes
        // it.
        window->setOutputTarget(target);
        QVERIFY(window->writeDocument(path));
    }
    // Only messages from the opening are of interest, not those of the window that wrote the file.
    m_notices.clear();
    // Built by hand, because the path has to be among the command words when initialise() reads
    // them.
    auto window = std::make_unique<LaunchedWindow>();
    window->setCommandArguments({QStringLiteral("/opt/lattora"), path});
    window->initialise();
    // value(0) gives an empty notice when the list has none, where first() would not be allowed,
    // so the text can be built even if the check passes.
    QVERIFY2(m_notices.isEmpty(), qPrintable(m_notices.value(0).text));
    QCOMPARE(window->collection()->count(), 1);
    QCOMPARE(static_cast<LattoraWidget *>(window->collection()->currentGraphic())->raw(),
        QStringLiteral("CH3COOH"));
    QVERIFY(!window->isModified());
    QCOMPARE(window->currentFile(), path);
    QVERIFY(window->windowTitle().endsWith(path));

    // Typed work goes back into the opened file: at once, or with a save that asks no name.
    QTest::keyClicks(window->entryTextBar()->lineEdit(), QStringLiteral("Na"));
    // With the Office target the keys may already have been saved one by one. Otherwise the save
    // has to know its file: a dialog for the name would return an empty one here and the save
    // would fail.
    if (window->isModified())
        QVERIFY(window->fileSave());
    QVERIFY(!window->isModified());
    // Reads the file without a window, so the formula compared is what reached the disk.
    LattoraCollection reread;
    QCOMPARE(readLattoraDocumentFile(path, reread, nullptr, nullptr), LattoraReadResult::Read);
    QCOMPARE(
        static_cast<LattoraWidget *>(reread.currentGraphic())->raw(), QStringLiteral("CH3COOHNa"));
}

void TestLattoraWindow::fileMergeKeepsTheWindowsFiles()
{
    const QString merged = m_documents.filePath(QStringLiteral("other.wzl"));
    {
        auto other = start();
        QTest::keyClicks(other->entryTextBar()->lineEdit(), QStringLiteral("CH4"));
        // Target and connected file differ from those of the window below, so that a merge that
        // took them over would be noticed.
        other->setOutputTarget(12);
        other->setConnectedFileName(QStringLiteral("C:/docs/other.docx"));
        QVERIFY(other->writeDocument(merged));
    }
    auto window = start();
    const QString own = m_documents.filePath(QStringLiteral("own.wzl"));
    window->setOutputTarget(9);
    window->setConnectedFileName(QStringLiteral("/home/a/talk.key"));
    QVERIFY(window->writeDocument(own));
    // The file that the dialog of fileMerge() will return.
    m_openName = merged;
    window->fileMerge();
    QCOMPARE(window->collection()->count(), 2);
    // The merge brings in graphics only: file name, connected file and target stay those of the
    // window.
    QCOMPARE(window->currentFile(), own);
    QCOMPARE(window->connectedFile(), QStringLiteral("/home/a/talk.key"));
    QCOMPARE(window->outputTarget(), 9);
}

void TestLattoraWindow::refusedDocumentIsReportedAndKept()
{
    const QString path = m_documents.filePath(QStringLiteral("not.wzl"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Plain text without the header of a document.
    file.write("not a structure document at all");
    // Closing flushes the bytes, so the window reads the complete file.
    file.close();
    auto window = start();
    QTest::keyClicks(window->entryTextBar()->lineEdit(), QStringLiteral("O2"));
    // A refusal is told twice: by the false result to the caller and by one message to the user.
    QVERIFY(!window->readDocument(path, window->collection(), nullptr));
    QCOMPARE(m_notices.size(), 1);
    QVERIFY(m_notices.first().text.startsWith(QStringLiteral("Cannot read file")));
    QCOMPARE(window->collection()->count(), 1);
    QCOMPARE(static_cast<LattoraWidget *>(window->collection()->currentGraphic())->raw(),
        QStringLiteral("O2"));
}

void TestLattoraWindow::damagedDocumentsAreRefusedBeforeTheOpenOneCloses_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray whole
        = fileBytes(testDataPath(QStringLiteral("lattora/three-structures.wzl")));
    // On failure this leaves before any row is added, instead of testing with empty bytes.
    QVERIFY(!whole.isEmpty());
    // The first half starts as a real document does, so the damage is met only while reading on.
    QTest::newRow("cut off") << QStringLiteral("cut.wzl") << whole.left(whole.size() / 2);
    QTest::newRow("no header") << QStringLiteral("text.wzl") << QByteArray("just some text here");
    const QByteArray collection
        = fileBytes(testDataPath(QStringLiteral("lattora/one-structure.wzlx")));
    QVERIFY(!collection.isEmpty());
    // All but the last byte is intact. It can be refused only by reading to the end before the
    // open document is touched.
    QTest::newRow("collection document less its last byte")
        << QStringLiteral("one.wzlx") << collection.chopped(1);
    // The leading bytes come from hex digits because a zero byte would end a C string literal. The
    // file stops after two version bytes.
    QTest::newRow("recovery file cut off")
        << QStringLiteral("run.recovery") << QByteArray::fromHex("00000004") + "wzlx\x18\x09";
}

void TestLattoraWindow::damagedDocumentsAreRefusedBeforeTheOpenOneCloses()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const QString path = m_documents.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    auto window = start();
    QTest::keyClicks(window->entryTextBar()->lineEdit(), QStringLiteral("NH3"));
    QVERIFY(window->isModified());
    // The addresses of the graphics are kept, so that replacing them with equal ones would also be
    // noticed.
    const QList<WzGraphicBase *> before = window->collection()->graphics();
    // Asks for the current graphic at each call, in case the one from before has been replaced.
    const auto formula = [&window] {
        return static_cast<LattoraWidget *>(window->collection()->currentGraphic())->raw();
    };

    // Named at start or from the recent files: refused once, nothing asked, nothing closed.
    window->loadDocumentFile(path, false);
    // A single message means that the refusal came without the question about unsaved work.
    QCOMPARE(m_notices.size(), 1);
    QVERIFY(m_notices.first().text.contains(name));
    QCOMPARE(window->collection()->graphics(), before);
    QCOMPARE(formula(), QStringLiteral("NH3"));
    QVERIFY(window->isModified());

    // Through the open dialog the question comes first, then the refusal, and the document stays.
    m_notices.clear();
    m_openName = path;
    // The question is answered with Discard, and still the document may not be closed until the
    // new file has proved readable.
    window->fileOpen();
    QCOMPARE(m_notices.size(), 2);
    QCOMPARE(m_notices.first().title, QStringLiteral("Save File?"));
    QVERIFY(m_notices.last().text.contains(name));
    QCOMPARE(window->collection()->graphics(), before);
    QCOMPARE(formula(), QStringLiteral("NH3"));
}

void TestLattoraWindow::collectionDocumentOfANewerVersionIsRefused_data()
{
    QTest::addColumn<int>("firstVersionByte");
    QTest::addColumn<bool>("read");
    QTest::newRow("24, as written") << 24 << true;
    QTest::newRow("25: a newer version") << 25 << false;
    // Stored in a signed char, 255 is -1 and would pass for an old version unless the byte is read
    // as unsigned.
    QTest::newRow("255, above 127") << 255 << false;
}

void TestLattoraWindow::collectionDocumentOfANewerVersionIsRefused()
{
    // Refused whole, with a message that names the newer version, and the file left alone: this
    // version cannot tell where a newer one's additions to the collection stream end.
    QFETCH(int, firstVersionByte);
    QFETCH(bool, read);
    QFile fixture(testDataPath(QStringLiteral("lattora/one-structure.wzlx")));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QByteArray bytes = fixture.readAll();
    // Fixes the layout that the next line relies on: four letters at offsets 4 to 7, then the
    // version bytes 24, 9 and 26. The first version byte is therefore at offset 8.
    QCOMPARE(bytes.mid(4, 7), QByteArray("wzlx\x18\x09\x1a"));
    // Changes this one byte, so a different result between the rows comes from the version number
    // alone.
    bytes[8] = char(firstVersionByte);
    const QString path = m_documents.filePath(QStringLiteral("version.wzlx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    auto window = start();
    QTest::keyClicks(window->entryTextBar()->lineEdit(), QStringLiteral("O2"));
    QCOMPARE(window->readDocument(path, window->collection(), nullptr), read);
    if (read) {
        // The row with 24 shows that the copied fixture is readable, which gives the refusals in
        // the other rows their meaning.
        QVERIFY(m_notices.isEmpty());
        return;
    }
    QCOMPARE(m_notices.size(), 1);
    QVERIFY2(m_notices.first().text.contains(
                 QStringLiteral("it was written by a newer version of Lattora")),
        qPrintable(m_notices.first().text));
    QCOMPARE(static_cast<LattoraWidget *>(window->collection()->currentGraphic())->raw(),
        QStringLiteral("O2"));
    // The same QFile was closed after writing and can be opened again, now for reading.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

void TestLattoraWindow::typedNameKeepsTheFormItNames_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("collectionDocument");
    QTest::newRow("save: the own form typed") << "save"
                                              << "three.wzl"
                                              << "three.wzl" << false;
    // A name without an ending gets that of the collection form.
    QTest::newRow("save: nothing typed after the name") << "save"
                                                        << "three"
                                                        << "three.wzlx" << true;
    // The ending is recognised whatever its case, and the name is kept as it was typed.
    QTest::newRow("save: the own form in capitals") << "save"
                                                    << "three.WZL"
                                                    << "three.WZL" << false;
    QTest::newRow("save as: the collection form typed") << "save as"
                                                        << "three.wzlx"
                                                        << "three.wzlx" << true;
    QTest::newRow("save as: the own form typed") << "save as"
                                                 << "three.wzl"
                                                 << "three.wzl" << false;
}

void TestLattoraWindow::typedNameKeepsTheFormItNames()
{
    // "three.wzl" typed in the dialog that offers the collection form is the program's own
    // form named three.wzl, not "three.wzl.wzlx".
    QFETCH(QString, command);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QFETCH(bool, collectionDocument);
    TypedSaveName dialog(typed, m_notices);
    auto window = start();
    QTest::keyClicks(window->entryTextBar()->lineEdit(), QStringLiteral("H2O"));
    // The row's command decides how the typed name reaches the window; saving has to report
    // success.
    QVERIFY(dialog.save(*window, command));
    dialog.verifySaved(*window, saved, collectionDocument);

    // A second window opens the result, which shows that the contents can be read under the name
    // they were given.
    auto reader = start();
    QVERIFY(reader->readDocument(dialog.path(saved), reader->collection(), nullptr));
    QCOMPARE(static_cast<LattoraWidget *>(reader->collection()->currentGraphic())->raw(),
        QStringLiteral("H2O"));
    // Neither saving nor reading may have raised a message.
    QVERIFY(m_notices.isEmpty());
}

void TestLattoraWindow::connectBreakReturnsToNoTarget()
{
    auto window = start();
    window->setOutputTarget(9);
    // The font box is checked after this call, since it has to follow the target: disabled with
    // target 9 and enabled again once the connection is broken.
    window->updateMainToolbar();
    QVERIFY(!window->entryButtonBar()->fontNameBox()->isEnabled());
    window->connectBreak();
    QCOMPARE(window->outputTarget(), 0);
    // The title is back to the bare program name.
    QCOMPARE(window->windowTitle(), QStringLiteral("Lattora"));
    QVERIFY(window->entryButtonBar()->fontNameBox()->isEnabled());
}

void TestLattoraWindow::renderedStructureIsNotLowered()
{
    auto window = start();
    QTest::keyClicks(window->entryTextBar()->lineEdit(), QStringLiteral("SO4 2-"));
    WzGraphicBase *graphic = window->collection()->currentGraphic();
    // Trimming measures a lowering from the image; the structure program reports none.
    for (const bool trim : {true, false}) {
        // Declared inside the loop, so both passes start at 300 whatever the call does with the
        // variable.
        int dpi = 300;
        const std::unique_ptr<QImage> image = graphic->renderImage(dpi, true, trim);
        QVERIFY(image && !image->isNull());
        QCOMPARE(graphic->lowering(), 0.0);
    }
}

void TestLattoraWindow::preferencesHideTheViewZoom()
{
    auto window = start();
    // The starting values would all fail the checks below, so the test cannot pass if the
    // preferences dialog was not opened.
    QString title;
    int pages = 0;
    bool zoomHidden = false;
    bool generalFirst = false;
    setDialogRunner([&](QDialog &dialog) {
        // The dialog is examined inside the runner, while it is certain to exist, and only plain
        // copies are taken out. Dialogs of another type are passed over.
        if (auto *tree = qobject_cast<WzLPreferencesTree *>(&dialog)) {
            title = tree->windowTitle();
            pages = tree->pageList()->count();
            zoomHidden = tree->generalPage()->viewZoomBox()->isHidden();
            generalFirst = tree->currentPage() == tree->generalPage();
        }
        // Rejecting acts like Cancel, so looking at the pages is not meant to accept any choice.
        return int(QDialog::Rejected);
    });
    window->toolsPreferences();
    QCOMPARE(title, QStringLiteral("Lattora Preferences"));
    QCOMPARE(pages, 2);
    QVERIFY(zoomHidden);
    QVERIFY(generalFirst);
}

void TestLattoraWindow::graphicLoadedFromItsDataShowsItsFormula()
{
    auto window = start();
    QLineEdit *line = window->entryTextBar()->lineEdit();
    QTest::keyClicks(line, QStringLiteral("H2O"));
    // Taken while the first graphic is current; the second one is then given another formula,
    // which this data has to replace.
    const QString data = window->collection()->currentGraphic()->toDataString();
    window->createNewGraphic();
    QTest::keyClicks(line, QStringLiteral("NH3"));
    // A graphic loaded from the library or the clipboard shows its own formula in the entry line,
    // so the next key edits that formula and not the one typed before.
    QVERIFY(window->loadDataStringToCurrent(data));
    auto *current = static_cast<LattoraWidget *>(window->collection()->currentGraphic());
    QCOMPARE(current->raw(), QStringLiteral("H2O"));
    QCOMPARE(line->text(), QStringLiteral("H2O"));
    // The cursor goes to the end first, so that the key makes "H2O2" out of the loaded formula.
    line->end(false);
    QTest::keyClicks(line, QStringLiteral("2"));
    QCOMPARE(current->raw(), QStringLiteral("H2O2"));
}

void TestLattoraWindow::entryIsRefreshedFromTheGraphic()
{
    auto window = start();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // A widget has the focus only in the active window, and the last check depends on it.
    window->activateWindow();
    QLineEdit *line = window->entryTextBar()->lineEdit();
    auto *current = static_cast<LattoraWidget *>(window->collection()->currentGraphic());
    QFont font = current->options().fontColor.font;
    QVERIFY(!window->entryButtonBar()->boldButton()->isChecked());
    // An Office job or a pasted image changed the graphic behind the bar's back.
    font.setBold(true);
    // Written straight into the options of the graphic, so the bar is not told and its button
    // still shows the old state.
    current->options().fontColor.font = font;
    // Moves the focus away from the line, so that finding it there at the end is the work of
    // refreshEntryFromGraphic().
    window->zoomSpinBox()->setFocus(Qt::OtherFocusReason);
    QVERIFY(!line->hasFocus());
    window->refreshEntryFromGraphic();
    QVERIFY(window->entryButtonBar()->boldButton()->isChecked());
    QVERIFY(line->hasFocus());
}

void TestLattoraWindow::graphicWithoutWidthKeepsItsRectangle()
{
    auto window = start();
    WzGraphicBase *graphic = window->collection()->currentGraphic();
    graphic->setGraphicRect(QRect(0, 0, 320, 90));
    // A width of 0 is the case in which the rectangle might be taken for undefined and be
    // replaced. The height is kept, so the width alone is tested.
    graphic->resize(0, graphic->height());
    // The structure program draws a structure at the size it measures, whatever the widget's.
    window->ensureGraphicsRectDefined();
    QCOMPARE(graphic->graphicRectangle(), QRect(0, 0, 320, 90));
}

void TestLattoraWindow::preferencesHoldAfterARestartAndTakeEffect()
{
    // Runs however the function is left, including the early return of a failed check, so the
    // altered choices do not stay behind.
    auto restore = qScopeGuard([] { forgetPreferenceChoices(); });
    // The helper gets one function that builds a window and one that checks it. Each window comes
    // from start() anew, so a choice can reach it only through what was stored.
    turnEveryPreferenceOverAcrossRestarts<WzLPreferencesTree>([this] { return start(); },
        [this](LaunchedWindow &window, const PreferenceChoices &chosen) {
            // Typed first, so that the copied and saved output has a drawing in it.
            QTest::keyClicks(window.entryTextBar()->lineEdit(), QStringLiteral("H2SO4"));
            verifyOutputChoices(window, window.copyToolAction(), chosen,
                m_documents.filePath(QStringLiteral("preferences.png")));
        });
}

// The clipboard, focus and exposure checks above need the full QApplication that is created here.
QTEST_MAIN(TestLattoraWindow)
#include "tst_lattorawindow.moc"
