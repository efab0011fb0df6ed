/*
 * Drives the whole program window as a user would, through the entry box, the film strip, the
 * parameter bar and the menus' commands, and checks the graphics, the written files, the clipboard
 * and the messages. Text typed into the entry box becomes the HTML of the current graphic, goes
 * from there into a file, and is often read back by a second window. init() puts recorders in
 * place of process exit, message boxes, the open dialog and the hand-over to Office, and cleanup()
 * takes them out again. start() builds a window the way a plain launch does. The tests share one
 * settings store and one document folder, so whatever a test stores there stays for the later ones
 * unless it is removed.
 */
#include "MolvaneWindow.h"

#include "CollectionDocument.h"
#include "EntryHtml.h"
#include "ExchangeFiles.h"
#include "Folders.h"
#include "MolvaneCollection.h"
#include "MolvaneTextEdit.h"
#include "MolvaneWidget.h"
#include "OfficeHandOver.h"
#include "OutputTargets.h"
#include "MenuDump.h"
#include "PreferenceChoices.h"
#include "ProcessExit.h"
#include "ProcessValues.h"
#include "TemporaryUserFolders.h"
#include "TestData.h"
#include "TypedSaveName.h"
#include "UserNotifier.h"
#include "ViewZoom.h"
#include "WzFilmStrip.h"
#include "WzFontStyle.h"
#include "WzFontStyleDlg.h"
#include "WzGeneralPreferencesPage.h"
#include "WzGlobalParametersDlg.h"
#include "WzGraphicThumbnails.h"
#include "WzMEntryButtonBar.h"
#include "WzMPreferencesTree.h"
#include "WzWindowActions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>

#include <functional>
#include <memory>

namespace {

// The window with the Office connection mode that the command words would set.
class ConnectedWindow : public MolvaneWindow
{
public:
    // Sets the member directly. The tests for leaving an Office edit use status 2, which makes
    // redCross() write its answer and end the program.
    void setOleStatus(int status) { m_oleStatus = status; }
    // Changes this window alone, whereas selecting a target through its slot also stores the code
    // as the default for later starts.
    void setOutputTargetCode(quint8 code) { m_outputTarget = code; }
    void setConnectedFileName(const QString &file) { m_connectedFile = file; }
    QString connectedFileName() const { return m_connectedFile; }
    QAction *copyToolAction() { return windowActions().action(WzWindowActions::copyTool); }
};

// The cast is unchecked and relies on a Molvane collection holding MolvaneWidget graphics. The
// index has to name an existing one before the result is used.
MolvaneWidget *graphicAt(MolvaneWindow &window, int index)
{
    return static_cast<MolvaneWidget *>(window.collection()->graphicAt(index));
}

// The point sizes a graphic's HTML writes, in order.
QStringList fontSizesIn(const QString &html)
{
    // Matches number, unit and semicolon together, so sizes in pixels are passed over:
    // "font-size:18pt;" gives "18". The expression is static and thus compiled once.
    static const QRegularExpression size(QStringLiteral("font-size:([0-9.]+)pt;"));
    QStringList sizes;
    // The loop has no step of its own, because next() moves the iterator on.
    for (auto match = size.globalMatch(html); match.hasNext();)
        sizes << match.next().captured(1);
    return sizes;
}

} // namespace

// One object serves the whole run, so its members keep their contents from test to test; init()
// empties the recorded lists. The tests run in the order of declaration, once for each data row.
class TestMolvaneWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void graphicWithoutWidthGetsTheDefaultRectangle();
    void parametersAreIncludedOnlyWithGenerators();

    void everyMenuInItsOrder_data();
    void everyMenuInItsOrder();

    void threeGraphicsSaveAndReadBack();
    void filmStripChoiceIsShownAndEdited();
    void frozenFixturesOpen_data();
    void frozenFixturesOpen();
    void legacyTextOpensAtItsFontSize();
    void theEntryBoxEditsTheCurrentGraphicAfterAnOpen();
    void anOpenLoadsOnlyTheCurrentGraphicAndSavesTheSameBytes();
    void mergeAddsGraphicsAndKeepsTheWindowsTarget();
    void fileMergeKeepsTheWindowsFiles_data();
    void fileMergeKeepsTheWindowsFiles();
    void collectionDocumentSavedAsDocumentOpens();
    void damagedDocumentsAreRefusedAndTheOpenDocumentStays_data();
    void damagedDocumentsAreRefusedAndTheOpenDocumentStays();
    void collectionDocumentOfANewerVersionIsRefused_data();
    void collectionDocumentOfANewerVersionIsRefused();
    void typedNameKeepsTheFormItNames_data();
    void typedNameKeepsTheFormItNames();
    void emptyDocumentGetsOneGraphicAndTargetsSaveOnChange();
    void typedTextIsAskedAboutBeforeItIsDropped_data();
    void typedTextIsAskedAboutBeforeItIsDropped();
    void loadingAndSwitchingGraphicsAreNoEdits();
    void savingLeavesNoGraphicUnsaved_data();
    void savingLeavesNoGraphicUnsaved();
    void parameterBarEditsMarkTheDocument_data();
    void parameterBarEditsMarkTheDocument();
    void typedTextReachesTheRecoveryFile();
    void filmStripShowsWhenThereIsMoreThanOneGraphic();
    void aNewGraphicTakesWhatIsTypedNext();
    void typedSizesComeBackAtTheirSize_data();
    void typedSizesComeBackAtTheirSize();
    void aZoomChangeKeepsEveryGraphicsSize();

    void selectingATargetStoresItsCode_data();
    void selectingATargetStoresItsCode();
    void startSelectsTheStoredDefault_data();
    void startSelectsTheStoredDefault();
    void connectedProductsAreHandedTheGraphic_data();
    void connectedProductsAreHandedTheGraphic();
    void copyAsButtonFollowsTheLastCopy();
    void copyGivesTheOutputTargetsForm_data();
    void copyGivesTheOutputTargetsForm();
    void everyCopyAsCommandIsInTheMenuBar();
    void clearingTheGraphicCanBeUndone();
    void parameterCommandsEditAndRegenerate();
    void turningToAnotherProgramTakesOverTheOpenParametersDialog();
    void theWindowKeepsItsToolBarsReadable();
    void anOpenShowsTheGraphicsFontAndLeavesTheWindowWhereItIs();
    void copyAsGraphicComesBackFromTheClipboard();

    void returnWithoutUpdateWritesTheAnswerAndEnds();
    void returnWithoutUpdateReportsAnUnwritableFile();
    void returnWithoutUpdateAsksLikeAClose();
    void adjustStoreFollowsTheOfficeEdit();
    void emfIsNeverWritten();
    void preferencesOpenOnGeneralAndKeepTheClipboard();
    void preferencesHoldAfterARestartAndTakeEffect();
    void chooseFontStyleAppliesTheChosenStyle();

private:
    std::unique_ptr<ConnectedWindow> start();

    TemporaryUserFolders m_folders;
    // Shared by the tests, and some names are used more than once, so a test writes a file before
    // it reads it here. The folder is removed together with the test object.
    QTemporaryDir m_documents;
    // The codes the program tried to end with. As the exit is recorded and not carried out, the
    // code behind an exit call goes on running in these tests.
    QList<int> m_exits;
    QList<UserNotice> m_notices;
    QList<OfficeHandOver> m_handOvers;
    // The reply to each message, looked up at the moment it is shown. A test can therefore cancel
    // first and discard later with the same window.
    QMessageBox::StandardButton m_answer = QMessageBox::Discard;
    // What the open dialog returns, so a test sets it before it calls fileOpen() or fileMerge().
    QString m_openName;
};

void TestMolvaneWindow::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("Molvane")));
    setRunningProduct(molvaneProductIndex);
}

void TestMolvaneWindow::init()
{
    m_exits.clear();
    m_notices.clear();
    m_handOvers.clear();
    // The recorders capture this object and write into its lists, so a test can count what the
    // program did without ending the process or waiting for a click.
    setProcessExit([this](int code) { m_exits << code; });
    UserNotifier notifier;
    // An earlier test may have left Cancel here, with which a later window would keep its document
    // instead of dropping it.
    m_answer = QMessageBox::Discard;
    notifier.notify = [this](QWidget *, const UserNotice &notice) {
        m_notices << notice;
        return m_answer;
    };
    m_openName.clear();
    notifier.openFileName = [this](QWidget *, const QString &, const QString &, const QString &) {
        return m_openName;
    };
    setUserNotifier(notifier);
    setOfficeHandOverRecorder([this](OfficeHandOver handOver) { m_handOvers << handOver; });
    // Removes the default target that a test may have stored, as the next window would start with
    // it.
    QSettings().remove(QStringLiteral("defaultConnect"));
}

// Qt Test calls this after a failed test as well, so the recorders, which refer to this object, do
// not stay installed.
void TestMolvaneWindow::cleanup()
{
    resetProcessExit();
    resetUserNotifier();
    setOfficeHandOverRecorder(nullptr);
}

// Builds the window a launch without further arguments gives, holding one empty graphic. The
// arguments are passed before initialise(), which sets the window up according to them. The window
// is not shown; a test that needs it on screen calls show() itself.
std::unique_ptr<ConnectedWindow> TestMolvaneWindow::start()
{
    auto window = std::make_unique<ConnectedWindow>();
    window->setCommandArguments({QStringLiteral("/opt/molvane")});
    window->initialise();
    return window;
}

// Each row pairs the words after the program path with the text file that lists the expected
// menus.
void TestMolvaneWindow::everyMenuInItsOrder_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("golden");
    QTest::newRow("stand-alone") << QStringList {} << "menus-stand-alone";
    QTest::newRow("classic inserted object")
        << QStringList {"oleedit"} << "menus-classic-inserted-object";
}

void TestMolvaneWindow::everyMenuInItsOrder()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, golden);
    // The recent-file entries show what earlier tests opened; the dump shows them empty.
    QSettings().remove(QStringLiteral("recentFileList"));
    // Not made with start(), because the arguments of the row have to be in place before
    // initialise().
    auto window = std::make_unique<ConnectedWindow>();
    window->setCommandArguments(QStringList {QStringLiteral("/opt/molvane")} + arguments);
    window->initialise();
    compareWithMenuDump(testDataPath(QStringLiteral("molvane/%1.txt").arg(golden)),
        menuDump(*window, {{QStringLiteral("connect"), window->connectMenu()}}));
}

// Saves three graphics with differing fields and reads them in a second window. Since each field
// depends on the index, a value that lands in the wrong graphic is noticed, not just one that is
// lost.
void TestMolvaneWindow::threeGraphicsSaveAndReadBack()
{
    auto window = start();
    window->newGraphic(nullptr);
    window->newGraphic(nullptr);
    QCOMPARE(window->collection()->count(), 3);
    MolvaneCollection *collection = window->molvaneCollection();
    QStringList html;
    for (int i = 0; i < 3; ++i) {
        MolvaneWidget *graphic = graphicAt(*window, i);
        // Text reaches a graphic through the entry box, which writes it as its own HTML; the
        // reader loads every graphic into the box again.
        collection->changeSelection(graphic);
        collection->editor()->setPlainText(QStringLiteral("graphic %1: 2H2 + O2 => 2H2O").arg(i));
        html << graphic->html();
        QVERIFY(html.last().contains(QStringLiteral("graphic %1: 2H2 + O2 =&gt; 2H2O").arg(i)));
        // The fields below get values that follow from the index; the applied zooms become 1.0,
        // 1.25 and 1.5. The HTML was recorded before and is not rescaled by restoreAppliedZoom(),
        // which the expected sizes after the load rely on.
        graphic->options().EquilibriumArrow = i + 1;
        graphic->setMode(i + 4);
        graphic->restoreAppliedZoom(1.0 + i / 4.0);
        graphic->parameters().setId(QStringLiteral("DP-000000%1").arg(i));
    }
    // The last graphic was edited last, so the choice of the middle one shows that the current
    // index itself is saved.
    window->collection()->setCurrentIndex(1);
    window->setOutputTargetCode(OutputTarget::latex);
    window->setConnectedFileName(QStringLiteral("C:/docs/report.docx"));
    const QString path = m_documents.filePath(QStringLiteral("three.wzm"));
    QVERIFY(window->writeDocument(path));
    QCOMPARE(window->currentFile(), path);
    QVERIFY(!window->isModified());
    // The file begins with the number 2 in four bytes, then the bytes 24, 9 and 26, then the code
    // of the output target, which is 9 for LaTeX. The spaces in the hex text are ignored by
    // fromHex().
    QVERIFY(fileBytes(path).startsWith(QByteArray::fromHex("00000002 18091A 09")));

    auto reader = start();
    reader->loadDocumentFile(path, false);
    QCOMPARE(reader->collection()->count(), 3);
    QCOMPARE(reader->collection()->currentIndex(), 1);
    QCOMPARE(reader->outputTarget(), int(OutputTarget::latex));
    QCOMPARE(reader->connectedFileName(), QStringLiteral("C:/docs/report.docx"));
    for (int i = 0; i < 3; ++i) {
        MolvaneWidget *graphic = graphicAt(*reader, i);
        // After a load the window shows every graphic at the view zoom, which rescales the
        // sizes each graphic was saved with.
        const QString shown = rescaleFontSizes(html.at(i), storedViewZoom() / (1.0 + i / 4.0), 1.0);
        if (i == 1) {
            // The current graphic is loaded into the entry box, which writes it back in its own
            // form: the same text at the same size (18 pt saved at zoom 1.25, shown at 1.5).
            QVERIFY(graphic->html().contains(QStringLiteral("graphic 1: 2H2 + O2 =&gt; 2H2O")));
            QVERIFY(graphic->html().contains(QStringLiteral("font-size:21.6pt;")));
        } else {
            QCOMPARE(graphic->html(), shown);
        }
        QCOMPARE(graphic->options().EquilibriumArrow, i + 1);
        QCOMPARE(graphic->mode(), i + 4);
        // After the load the graphics share one applied zoom, although they were saved with three.
        // With a view zoom of 1.5 the sizes of graphic 0 are multiplied by 1.5, those of graphic 2
        // by 1.5 / 1.5 = 1.
        QCOMPARE(graphic->appliedZoom(), storedViewZoom());
        QCOMPARE(graphic->parameters().id, QStringLiteral("DP-000000%1").arg(i));
    }
    QVERIFY(m_notices.isEmpty());
}

// The files come with the test data and are not written by the tests. Only the first one names a
// current graphic and a target; the other three open with one graphic, index 0 and target 0, even
// where no text is stored.
void TestMolvaneWindow::frozenFixturesOpen_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("target");
    QTest::newRow("document") << QStringLiteral("document-records-v1-v2.wzm") << 2 << 1 << 9;
    QTest::newRow("headerless") << QStringLiteral("headerless-collection.wzm") << 1 << 0 << 0;
    QTest::newRow("WzM2") << QStringLiteral("legacy-wzm2.wzm") << 1 << 0 << 0;
    QTest::newRow("WzM2 without text") << QStringLiteral("legacy-wzm2-no-text.wzm") << 1 << 0 << 0;
}

void TestMolvaneWindow::frozenFixturesOpen()
{
    QFETCH(QString, file);
    QFETCH(int, count);
    QFETCH(int, current);
    QFETCH(int, target);
    auto window = start();
    window->loadDocumentFile(testDataPath(QStringLiteral("molvane/") + file), false);
    QCOMPARE(window->collection()->count(), count);
    QCOMPARE(window->collection()->currentIndex(), current);
    QCOMPARE(window->outputTarget(), target);
    // The forms have to open without a message, so no recorded notice is expected.
    QVERIFY(m_notices.isEmpty());
}

// The oldest form keeps plain text that takes the options' 12 pt font, written into the HTML
// at the view zoom: an open shows it at 12 pt, not zoomed a second time.
void TestMolvaneWindow::legacyTextOpensAtItsFontSize()
{
    auto window = start();
    window->loadDocumentFile(testDataPath(QStringLiteral("molvane/legacy-wzm2.wzm")), false);
    QCOMPARE(window->collection()->count(), 1);
    const QString html = graphicAt(*window, 0)->html();
    QStringList sizes = fontSizesIn(html);
    QVERIFY2(!sizes.isEmpty(), qPrintable(html));
    // The HTML may repeat the size in several places, so duplicates are dropped and one value has
    // to remain: 12 * 1.5 = 18. Zoomed twice it would be 27.
    sizes.removeDuplicates();
    QCOMPARE(sizes, QStringList {QString::number(12 * storedViewZoom())});
    QCOMPARE(graphicAt(*window, 0)->appliedZoom(), storedViewZoom());
}

void TestMolvaneWindow::theEntryBoxEditsTheCurrentGraphicAfterAnOpen()
{
    auto window = start();
    window->loadDocumentFile(testDataPath(QStringLiteral("molvane/sample.wzm")), false);
    QCOMPARE(window->collection()->count(), 2);
    QCOMPARE(window->collection()->currentIndex(), 0);
    MolvaneTextEdit *editor = window->molvaneCollection()->editor();
    QVERIFY(editor->toPlainText().startsWith(QStringLiteral("2H2(g) + O2(g) => 2H2O(l)")));
    const QString second = graphicAt(*window, 1)->html();

    // The text is inserted at the cursor, which is therefore moved to the end first so that the
    // old text stays whole.
    editor->moveCursor(QTextCursor::End);
    editor->insertPlainText(QStringLiteral("\nNaCl(aq)"));
    QVERIFY(graphicAt(*window, 0)->html().contains(QStringLiteral("2H2(g) + O2(g)")));
    QVERIFY(graphicAt(*window, 0)->html().contains(QStringLiteral("NaCl(aq)")));
    // The comparison is with the HTML taken before the edit: what is typed may reach the current
    // graphic only.
    QCOMPARE(graphicAt(*window, 1)->html(), second);
}

// Writes forty graphics, brings the file into a settled form, and then checks that an open works
// on the current graphic only and that a save without edits gives identical bytes. The bytes could
// differ if an open rewrote graphics that nobody looked at.
void TestMolvaneWindow::anOpenLoadsOnlyTheCurrentGraphicAndSavesTheSameBytes()
{
    constexpr int count = 40;
    // The number in front makes each text unique, so a text that ends up in the wrong graphic is
    // found.
    const auto text
        = [](int i) { return QStringLiteral("%1: Fe3+(aq) + 3OH-(aq) => Fe(OH)3(s)").arg(i); };
    const QString path = m_documents.filePath(QStringLiteral("forty.wzm"));
    {
        auto writer = start();
        MolvaneCollection *collection = writer->molvaneCollection();
        // A started window already has one graphic, so the loop adds until the count is reached
        // and not forty times.
        while (collection->count() < count)
            writer->newGraphic(nullptr);
        for (int i = 0; i < count; ++i) {
            collection->changeSelection(graphicAt(*writer, i));
            collection->loadGraphicIntoEditor(graphicAt(*writer, i));
            collection->editor()->setPlainText(text(i));
        }
        // Leaves a graphic current that is neither the first nor the last one edited, so that
        // index 7 must come out of the file.
        collection->setCurrentIndex(7);
        QVERIFY(writer->writeDocument(path));
    }
    // The first open rescales the text to the view zoom, the second gives the larger body font
    // to each paragraph's text: from then on the box's form of the text is the text.
    for (int round = 0; round < 2; ++round) {
        auto settler = start();
        settler->loadDocumentFile(path, false);
        QVERIFY(settler->writeDocument(path));
    }
    // Taken after the two settling rounds. The file as first written would differ from a later
    // save, because the first opens still change the form of the text.
    const QByteArray original = fileBytes(path);

    auto reader = start();
    MolvaneCollection *collection = reader->molvaneCollection();
    // Connected before the load, so it counts each time the entry box receives a text. Loading all
    // forty graphics would give at least 40 signals, and the check below allows fewer than 40 / 4
    // = 10.
    QSignalSpy loads(collection->editor(), &QTextEdit::textChanged);
    reader->loadDocumentFile(path, false);
    QCOMPARE(collection->count(), count);
    QCOMPARE(collection->currentIndex(), 7);
    QCOMPARE(collection->editor()->toPlainText(), text(7));
    // The box was loaded with the current graphic only (the open loads it more than once); the
    // others are still as the file holds them.
    QVERIFY(loads.count() < count / 4);
    // A settled graphic has its HTML in the form the entry box writes. After the open this holds
    // for number 7 alone.
    for (int i = 0; i < count; ++i)
        QCOMPARE(graphicAt(*reader, i)->htmlSettled(), i == 7);

    // A graphic never shown gives the copies the markup it gives once it is shown.
    const QString copied = graphicAt(*reader, 30)->mathMLDocument();
    // The text begins with "30:", and the markup puts each digit into an element of its own.
    QVERIFY(copied.contains(QStringLiteral("<mml:mtext>3</mml:mtext><mml:mtext>0</mml:mtext>")));
    QVERIFY(graphicAt(*reader, 30)->htmlSettled());

    const QString again = m_documents.filePath(QStringLiteral("forty again.wzm"));
    // Graphic 30 has been settled by the copy in the meantime. The bytes must still match, so
    // settling may not show in the saved file.
    QVERIFY(reader->writeDocument(again));
    QCOMPARE(fileBytes(again), original);

    // Turning to another graphic loads the box anew. Afterwards both the graphic left and the one
    // entered must hold their own text, so the change of the box's contents may not be taken for
    // an edit of graphic 7.
    reader->changeSelection(graphicAt(*reader, 12));
    QCOMPARE(collection->currentIndex(), 12);
    QCOMPARE(collection->editor()->toPlainText(), text(12));
    QVERIFY(graphicAt(*reader, 12)->html().contains(text(12).toHtmlEscaped()));
    QVERIFY(graphicAt(*reader, 7)->html().contains(text(7).toHtmlEscaped()));
    reader->changeSelection(graphicAt(*reader, 30));
    QCOMPARE(collection->editor()->toPlainText(), text(30));
    // The markup copied before the graphic was ever shown must equal the one after it has been
    // through the entry box.
    QCOMPARE(graphicAt(*reader, 30)->mathMLDocument(), copied);
    QVERIFY(m_notices.isEmpty());
}

// The merged file has a target of its own, 9 for LaTeX, which must not replace that of the window.
// Its two graphics are put behind the one the window started with: 1 + 2 = 3.
void TestMolvaneWindow::mergeAddsGraphicsAndKeepsTheWindowsTarget()
{
    auto window = start();
    window->setOutputTargetCode(OutputTarget::pages);
    window->setConnectedFileName(QStringLiteral("/home/a/talk.key"));
    QByteArray windowData;
    const int merged = window->mergeDocument(
        testDataPath(QStringLiteral("molvane/document-records-v1-v2.wzm")), &windowData);
    QCOMPARE(merged, 2);
    QCOMPARE(window->collection()->count(), 3);
    QCOMPARE(window->outputTarget(), int(OutputTarget::pages));
    QCOMPARE(window->connectedFileName(), QStringLiteral("/home/a/talk.key"));
    QVERIFY(graphicAt(*window, 2)->html().contains(QStringLiteral("NaCl(aq)")));
    // A merged graphic has to belong to the window's collection and no longer to the one it was
    // read into.
    QCOMPARE(graphicAt(*window, 2)->collection(), window->collection());
}

void TestMolvaneWindow::collectionDocumentSavedAsDocumentOpens()
{
    // Ctrl+S on a new document writes the collection form; a teacher who types the other suffix
    // into the save dialog must still be able to open the worksheet again.
    const QString sheet = m_documents.filePath(QStringLiteral("sheet.wzm"));
    {
        auto writer = start();
        writer->newGraphic(nullptr);
        // Writes the collection form under the name of the other form. The open below can thus not
        // rely on the suffix to tell which form it has.
        QVERIFY(writer->writeCollectionDocument(sheet, false, false));
    }
    auto window = start();
    window->fileOpen(sheet);
    QCOMPARE(window->collection()->count(), 2);
    QCOMPARE(window->currentFile(), sheet);
}

void TestMolvaneWindow::fileMergeKeepsTheWindowsFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("document with a target and a file of its own") << QStringLiteral("other.wzm");
    QTest::newRow("collection document") << QStringLiteral("other.wzmx");
}

void TestMolvaneWindow::fileMergeKeepsTheWindowsFiles()
{
    QFETCH(QString, name);
    const QString merged = m_documents.filePath(name);
    {
        // The other window gets a target and a connected file that differ from those set below, so
        // values taken over from the merged file would be noticed. The block ends its life before
        // the merge.
        auto other = start();
        other->newGraphic(nullptr);
        other->setOutputTargetCode(OutputTarget::latex);
        other->setConnectedFileName(QStringLiteral("C:/docs/other.docx"));
        // The shell writes the collection document; the program writes its own.
        QVERIFY(name.endsWith(QLatin1Char('x'))
                ? other->writeCollectionDocument(merged, false, false)
                : other->writeDocument(merged));
    }

    auto window = start();
    const QString own = m_documents.filePath(QStringLiteral("own.wzm"));
    window->setOutputTargetCode(OutputTarget::pages);
    window->setConnectedFileName(QStringLiteral("/home/a/talk.key"));
    // Saving gives the window its own file name. The merge must keep it, since the next save would
    // otherwise overwrite the merged file.
    QVERIFY(window->writeDocument(own));
    m_openName = merged;
    window->fileMerge();
    QCOMPARE(window->collection()->count(), 3);
    QCOMPARE(window->currentFile(), own);
    QCOMPARE(window->connectedFileName(), QStringLiteral("/home/a/talk.key"));
    QCOMPARE(window->outputTarget(), int(OutputTarget::pages));
    QVERIFY(window->windowTitle().contains(QStringLiteral("own.wzm")));
}

// Each row is a file that must be refused as a whole: cut short, from a later version, or without
// a tag that is known.
void TestMolvaneWindow::damagedDocumentsAreRefusedAndTheOpenDocumentStays_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray whole
        = fileBytes(testDataPath(QStringLiteral("molvane/document-records-v1-v2.wzm")));
    QTest::newRow("cut off") << QStringLiteral("cut.wzm") << whole.left(whole.size() / 2);
    QByteArray newer = whole;
    // Byte 4 follows the four-byte number at the start and is the first version byte, 24 in files
    // written here. The value 200 stands for a later version.
    newer[4] = char(200);
    QTest::newRow("newer") << QStringLiteral("newer.wzm") << newer;
    QTest::newRow("no tag") << QStringLiteral("text.wzm") << QByteArray("just some text here");
    QTest::newRow("collection document of another tag")
        << QStringLiteral("other.wzmx") << QByteArray::fromHex("00000004") + "wzlx";
    // The tag is right, but the data ends after two of the three version bytes.
    QTest::newRow("recovery file cut off")
        << QStringLiteral("run.recovery") << QByteArray::fromHex("00000004") + "wzmx\x18\x09";
    // Whole graphics, then the window data cut short.
    const QByteArray three = fileBytes(QStringLiteral(WZ_TEST_DATA_FOLDER)
        + QStringLiteral("/../../fuzz/seeds/collection_document/three-graphics.wzmx"));
    // A missing file would give an empty array, and the row below would then test something else,
    // so the data function fails instead.
    QVERIFY(!three.isEmpty());
    // One byte is missing at the very end, after the graphics could be read. Even so none of them
    // may get into the open document.
    QTest::newRow("collection document less its last byte")
        << QStringLiteral("three.wzmx") << three.chopped(1);
}

void TestMolvaneWindow::damagedDocumentsAreRefusedAndTheOpenDocumentStays()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    const QString path = m_documents.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    auto window = start();
    // Target, text and graphics are set to known values first, so that each can be compared after
    // the refused read.
    window->setOutputTargetCode(OutputTarget::mathML);
    graphicAt(*window, 0)->setHtml(QStringLiteral("<p>kept</p>"));
    // The list holds pointers. Comparing it later shows that the same objects are still in place,
    // not just as many.
    const QList<WzGraphicBase *> before = window->collection()->graphics();
    QByteArray windowData;
    QVERIFY(!window->readDocument(path, window->collection(), &windowData));
    QCOMPARE(window->collection()->graphics(), before);
    QCOMPARE(graphicAt(*window, 0)->html(), QStringLiteral("<p>kept</p>"));
    QCOMPARE(window->outputTarget(), int(OutputTarget::mathML));
    QCOMPARE(m_notices.size(), 1);
    QVERIFY(m_notices.first().text.contains(name));
    // A merge of the refused file adds nothing and reports 0 graphics.
    QCOMPARE(window->mergeDocument(path, &windowData), 0);
    QCOMPARE(window->collection()->graphics(), before);

    // Opened as a document, the refusal is reported once, with its reason, and the open
    // document stays as it was, unsaved changes and all.
    m_notices.clear();
    // The mark must survive the refused load. If it were cleared, the unsaved text could be closed
    // without a question.
    window->markModified();
    window->loadDocumentFile(path, false);
    QCOMPARE(m_notices.size(), 1);
    QVERIFY(m_notices.first().text.contains(name));
    QCOMPARE(window->collection()->graphics(), before);
    QCOMPARE(graphicAt(*window, 0)->html(), QStringLiteral("<p>kept</p>"));
    QVERIFY(window->isModified());
    // The same through the open dialog.
    m_notices.clear();
    m_openName = path;
    window->fileOpen();
    // Opening from a modified document asks about saving first and then reports the refusal. The
    // question was answered with Discard, yet the graphics stay, so the old document may be
    // dropped only once the new one has been read.
    QCOMPARE(m_notices.size(), 2);
    QCOMPARE(m_notices.first().title, QStringLiteral("Save File?"));
    QVERIFY(m_notices.last().text.contains(name));
    QCOMPARE(window->collection()->graphics(), before);
}

// A collection document begins with a length of four bytes and the tag of four, so the three
// version bytes are at positions 8 to 10. Only the first of them decides: up to 24 the file is
// read, from 25 on it is refused.
void TestMolvaneWindow::collectionDocumentOfANewerVersionIsRefused_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("read");
    QTest::newRow("as written: 24, 9, 26") << 8 << 24 << true;
    QTest::newRow("an older first byte") << 8 << 23 << true;
    QTest::newRow("later second and third bytes") << 10 << 99 << true;
    QTest::newRow("first byte 25: a newer version") << 8 << 25 << false;
    // 200 does not fit a signed byte, where it reads as -56 and would pass for a version older
    // than 24. The byte must be compared as unsigned.
    QTest::newRow("first byte 200, above 127") << 8 << 200 << false;
}

void TestMolvaneWindow::collectionDocumentOfANewerVersionIsRefused()
{
    // A newer version may have changed the collection stream, which has nothing by which this
    // version could pass over its newer parts: such a document is refused with a message that
    // says so, and the file is left as it is, so saving can never cut it down.
    QFETCH(int, position);
    QFETCH(int, value);
    QFETCH(bool, read);
    QByteArray bytes = fileBytes(QStringLiteral(WZ_TEST_DATA_FOLDER)
        + QStringLiteral("/../../fuzz/seeds/collection_document/three-graphics.wzmx"));
    // Makes sure that the positions of the rows really meet the version bytes before one of them
    // is changed.
    QCOMPARE(bytes.mid(8, 3), QByteArray::fromHex("18091a"));
    bytes[position] = char(value);
    const QString path = m_documents.filePath(QStringLiteral("version.wzmx"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    auto window = start();
    QCOMPARE(window->readDocument(path, window->collection(), nullptr), read);
    // A successful read replaces the single graphic of the new window by the three of the file,
    // while a refusal leaves that one graphic.
    QCOMPARE(window->collection()->count(), read ? 3 : 1);
    if (read) {
        QVERIFY(m_notices.isEmpty());
        return;
    }
    QCOMPARE(m_notices.size(), 1);
    QVERIFY2(m_notices.first().text.contains(
                 QStringLiteral("The file was written by a newer version of Molvane")),
        qPrintable(m_notices.first().text));
    // The refused file must be unchanged on disk, byte for byte.
    QCOMPARE(fileBytes(path), bytes);
}

void TestMolvaneWindow::typedNameKeepsTheFormItNames_data()
{
    // typed is what is entered in the dialog and saved is the file that must result. Where no
    // known suffix is typed, the command decides: "save" adds .wzmx and "save as" adds .wzm.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("collectionDocument");
    QTest::newRow("save: the own form typed") << "save"
                                              << "three.wzm"
                                              << "three.wzm" << false;
    QTest::newRow("save: nothing typed after the name") << "save"
                                                        << "three"
                                                        << "three.wzmx" << true;
    QTest::newRow("save: the collection form typed") << "save"
                                                     << "three.wzmx"
                                                     << "three.wzmx" << true;
    // ".v2" is none of the program's suffixes, so it counts as part of the name and the suffix is
    // added behind it.
    QTest::newRow("save: another suffix") << "save"
                                          << "three.v2"
                                          << "three.v2.wzmx" << true;
    QTest::newRow("save as: the collection form typed") << "save as"
                                                        << "three.wzmx"
                                                        << "three.wzmx" << true;
    // The suffix is recognised in capitals as well and the name is kept as typed, without a second
    // suffix.
    QTest::newRow("save as: in capitals") << "save as"
                                          << "three.WZMX"
                                          << "three.WZMX" << true;
    QTest::newRow("save as: nothing typed after the name") << "save as"
                                                           << "three"
                                                           << "three.wzm" << false;
}

void TestMolvaneWindow::typedNameKeepsTheFormItNames()
{
    // A name that ends in one of the program's own document suffixes is saved in that form
    // under that name, whichever form the dialog offered.
    QFETCH(QString, command);
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QFETCH(bool, collectionDocument);
    TypedSaveName dialog(typed, m_notices, m_answer);
    auto window = start();
    window->newGraphic(nullptr);
    // The two graphics have different texts, so that the file holds more than what an empty start
    // would write.
    graphicAt(*window, 0)->setHtml(QStringLiteral("<p>first</p>"));
    graphicAt(*window, 1)->setHtml(QStringLiteral("<p>second</p>"));
    QVERIFY(dialog.save(*window, command));
    dialog.verifySaved(*window, saved, collectionDocument);

    auto reader = start();
    QVERIFY(reader->readDocument(dialog.path(saved), reader->collection(), nullptr));
    QCOMPARE(reader->collection()->count(), 2);
    QVERIFY(m_notices.isEmpty());
}

void TestMolvaneWindow::typedTextIsAskedAboutBeforeItIsDropped_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("close") << QStringLiteral("close");
    QTest::newRow("exit") << QStringLiteral("exit");
    QTest::newRow("new") << QStringLiteral("new");
    QTest::newRow("open") << QStringLiteral("open");
}

void TestMolvaneWindow::typedTextIsAskedAboutBeforeItIsDropped()
{
    QFETCH(QString, command);
    auto window = start();
    QVERIFY(!window->isModified());
    // Taken before the typing, so the modified title can be compared exactly: a star in front of
    // the old title and nothing else.
    const QString untouchedTitle = window->windowTitle();
    MolvaneTextEdit *editor = window->molvaneCollection()->editor();
    // Sends key events one by one, so the text takes the way of real typing, including the marking
    // of the document as modified.
    QTest::keyClicks(editor, QStringLiteral("CuSO4.5H2O"));
    QVERIFY(window->isModified());
    QCOMPARE(window->windowTitle(), QLatin1Char('*') + untouchedTitle);

    m_openName = testDataPath(QStringLiteral("molvane/sample.wzm"));
    // Only the exit row has a result to report, that of close(); the other commands return
    // nothing, so true is given for them.
    const auto run = [&] {
        if (command == QLatin1String("close"))
            window->fileClose();
        else if (command == QLatin1String("exit"))
            return window->close();
        else if (command == QLatin1String("new"))
            window->fileNew();
        else
            window->fileOpen();
        return true;
    };
    // The document never had a file: it is asked about all the same, and Cancel keeps it.
    m_answer = QMessageBox::Cancel;
    // run() stands first so that the command is carried out in each row. With the operands
    // exchanged, the test for "exit" would cut the expression short and three of the commands
    // would not run. For exit a cancelled close() has to return false.
    QVERIFY(!run() || command != QLatin1String("exit"));
    QCOMPARE(m_notices.size(), 1);
    QCOMPARE(m_notices.first().title, QStringLiteral("Save File?"));
    QCOMPARE(window->collection()->count(), 1);
    QCOMPARE(editor->toPlainText(), QStringLiteral("CuSO4.5H2O"));
    QVERIFY(graphicAt(*window, 0)->html().contains(QStringLiteral("CuSO4.5H2O")));
    QVERIFY(window->isModified());

    // Discard drops it: Close and New leave one empty graphic to type into.
    m_answer = QMessageBox::Discard;
    QVERIFY(run());
    // The question is asked again, as Cancel settles only the one attempt.
    QCOMPARE(m_notices.size(), 2);
    if (command == QLatin1String("exit"))
        return;
    // The sample document holds two graphics; Close and New leave one.
    const int graphics = command == QLatin1String("open") ? 2 : 1;
    QCOMPARE(window->collection()->count(), graphics);
    QVERIFY(!window->isModified());
    QCOMPARE(window->windowTitle().startsWith(QLatin1Char('*')), false);
    QVERIFY(!editor->toPlainText().contains(QStringLiteral("CuSO4")));
}

void TestMolvaneWindow::loadingAndSwitchingGraphicsAreNoEdits()
{
    auto window = start();
    window->loadDocumentFile(testDataPath(QStringLiteral("molvane/sample.wzm")), false);
    QVERIFY(!window->isModified());
    // A graphic that has been edited is tracked. The load fills the entry box, and neither that
    // nor the switch below may count as an edit, or the program would ask about a document nobody
    // changed.
    QVERIFY(!window->collection()->anyTracking());
    window->filmStrip()->changeSelection(graphicAt(*window, 1));
    QCOMPARE(window->collection()->currentIndex(), 1);
    QVERIFY(!window->isModified());
    // Nothing changed: the program closes without a question.
    QVERIFY(window->close());
    QVERIFY(m_notices.isEmpty());
}

void TestMolvaneWindow::savingLeavesNoGraphicUnsaved_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("document") << QStringLiteral("sheet.wzm");
    QTest::newRow("collection document") << QStringLiteral("sheet.wzmx");
}

void TestMolvaneWindow::savingLeavesNoGraphicUnsaved()
{
    // Every graphic of a worksheet typed into, then the whole document saved: closing has
    // nothing to ask about, whichever graphic was current when it was saved.
    QFETCH(QString, name);
    auto window = start();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    MolvaneTextEdit *editor = window->molvaneCollection()->editor();
    QTest::keyClicks(editor, QStringLiteral("Mg + 2HCl"));
    window->createNewGraphic();
    // Lets the event loop run, so that work queued while the new graphic was made is done before
    // the next keys arrive.
    QTest::qWait(50);
    QTest::keyClicks(editor, QStringLiteral("CuSO4.5H2O"));
    QTest::qWait(50);
    QCOMPARE(window->collection()->count(), 2);
    // Shows that the typing really left tracked graphics, without which the check after the save
    // would prove nothing.
    QVERIFY(window->collection()->anyTracking());

    const QString path = m_documents.filePath(name);
    // The last letter of the name picks the form. Both ways of saving must clear the document's
    // mark and the tracking of each graphic, including the one that is not current.
    QVERIFY(name.endsWith(QLatin1Char('x')) ? window->writeCollectionDocument(path, false, false)
                                            : window->writeDocument(path));
    QVERIFY(!window->isModified());
    QVERIFY(!window->collection()->anyTracking());
    QVERIFY(window->close());
    QVERIFY(m_notices.isEmpty());
}

// control is the object name of an action or of the spin box, or else the text of an entry in the
// display style menu. accepted is the answer of the parameters dialog, and marks tells whether the
// document must count as modified afterwards.
void TestMolvaneWindow::parameterBarEditsMarkTheDocument_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("definition");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<bool>("marks");
    const QString none;
    const QString range = QStringLiteral("$b=range(2,9)");
    QTest::newRow("display style") << QStringLiteral("_calcDisplayStyle") << none << true << true;
    QTest::newRow("display style from its menu") << QStringLiteral("Fix") << none << true << true;
    QTest::newRow("decimal places") << QStringLiteral("_calcDP") << none << true << true;
    QTest::newRow("regenerate") << QStringLiteral("_regenerateParameters") << range << true << true;
    // Without a definition there is nothing to draw anew, so nothing changes and the document
    // stays unmarked.
    QTest::newRow("regenerate with nothing to draw")
        << QStringLiteral("_regenerateParameters") << none << true << false;
    QTest::newRow("parameters dialog") << QStringLiteral("_editParameters") << none << true << true;
    // The dialog is opened and given up. Opening it alone may not mark the document.
    QTest::newRow("parameters dialog cancelled")
        << QStringLiteral("_editParameters") << range << false << false;
}

void TestMolvaneWindow::parameterBarEditsMarkTheDocument()
{
    QFETCH(QString, control);
    QFETCH(QString, definition);
    QFETCH(bool, accepted);
    QFETCH(bool, marks);
    auto window = start();
    if (!definition.isEmpty()) {
        graphicAt(*window, 0)->parameters().loadDefinition(definition, QString(), false);
        // The definition is only the starting point of the row, so the document is set back to
        // unmodified after it.
        window->setModified(false);
    }
    window->molvaneCollection()->setParametersDialog([accepted](WzGlobalParameters &parameters) {
        // The real dialog edits a copy and hands it back only when accepted.
        if (accepted)
            parameters.loadDefinition(QStringLiteral("$b=range(2,9)"), QString(), false);
        return accepted;
    });
    QToolBar *bar = window->parameterBar();
    // Looks for the action by its object name and gives a null pointer when there is none, which
    // sends the search below on to the menu entries.
    const auto barAction = [bar](const QString &name) -> QAction * {
        for (QAction *action : bar->actions())
            if (action->objectName() == name)
                return action;
        return nullptr;
    };
    const auto styleItem = [&](const QString &text) -> QAction * {
        for (QAction *action : barAction(QStringLiteral("_calcDisplayStyle"))->menu()->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    };
    auto *places = bar->findChild<QSpinBox *>(QStringLiteral("_calcDP"));
    QVERIFY(places);
    // The spin box is enabled once the "Fix" style has been chosen. That choice is an edit too, so
    // its mark is removed before the change that the row is about.
    if (control == places->objectName()) {
        // Decimal places take effect only in a style that rounds.
        styleItem(QStringLiteral("Fix"))->trigger();
        window->setModified(false);
        QVERIFY(places->isEnabled());
    }
    QVERIFY(!window->isModified());

    // The spin box is tried first, then an action of that name, then an entry of the style menu:
    // "Fix" names no action and is found in the last step. A name found nowhere fails the test
    // instead of passing as "no change".
    if (control == places->objectName())
        QTest::keyClick(places, Qt::Key_Up);
    else if (QAction *action = barAction(control))
        action->trigger();
    else if (QAction *item = styleItem(control))
        item->trigger();
    else
        QFAIL("no such control on the parameter bar");
    // Unmarked, the edit would get no "*" in the title and never reach the recovery file; a
    // change that changed nothing would ask "Save File?" of a document with nothing to save.
    QCOMPARE(window->isModified(), marks);
    QCOMPARE(window->windowTitle().startsWith(QLatin1Char('*')), marks);
    // A regeneration that draws nothing says so in the status bar.
    if (control == QLatin1String("_regenerateParameters")) {
        const QString told = window->statusBar()->currentMessage();
        // The message about missing variables has to appear exactly when the regeneration left the
        // document unmarked.
        QCOMPARE(told.contains(QStringLiteral("no variables")), !marks);
    }
}

// The recovery file is written by a timer once there is something to recover. It has the
// collection form, so it can be read into a collection that belongs to no window.
void TestMolvaneWindow::typedTextReachesTheRecoveryFile()
{
    // Shortens the interval to 20 ms for this window only. The variable is removed as soon as the
    // window is built, so later windows use their normal interval.
    qputenv("WZ_RECOVERY_INTERVAL_MS", "20");
    auto window = start();
    qunsetenv("WZ_RECOVERY_INTERVAL_MS");
    // Three intervals pass without an edit, and no file may appear in that time.
    QTest::qWait(60);
    QVERIFY(!QFile::exists(recoveryFilePath()));
    QTest::keyClicks(window->molvaneCollection()->editor(), QStringLiteral("Ba(OH)2"));
    // The file is written at some later tick of the timer, so the check is repeated until it holds
    // or its time runs out.
    QTRY_VERIFY(QFile::exists(recoveryFilePath()));
    MolvaneCollection recovered(nullptr);
    QVERIFY(readCollectionDocumentFile(recoveryFilePath(), recovered, nullptr));
    QCOMPARE(recovered.count(), 1);
    QVERIFY(static_cast<MolvaneWidget *>(recovered.graphicAt(0))
                ->html()
                .contains(QStringLiteral("Ba(OH)2")));
}

void TestMolvaneWindow::aNewGraphicTakesWhatIsTypedNext()
{
    auto window = start();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The box belongs to the collection and is the same for each graphic. Keys sent to it after
    // the new graphic was made must go to that graphic, and the first must keep its text.
    MolvaneTextEdit *editor = window->molvaneCollection()->editor();
    QTest::keyClicks(editor, QStringLiteral("Mg + 2HCl"));
    window->createNewGraphic();
    QTest::qWait(50);
    QTest::keyClicks(editor, QStringLiteral("CuSO4.5H2O"));
    QTest::qWait(50);
    QCOMPARE(window->collection()->count(), 2);
    QCOMPARE(window->collection()->currentIndex(), 1);
    QVERIFY(graphicAt(*window, 0)->html().contains(QStringLiteral("Mg + 2HCl")));
    QVERIFY(!graphicAt(*window, 0)->html().contains(QStringLiteral("CuSO4")));
    // The second text must be in the new graphic; together with the two checks before it this
    // rules out that the typing went to both.
    QVERIFY(graphicAt(*window, 1)->html().contains(QStringLiteral("CuSO4.5H2O")));
}

void TestMolvaneWindow::typedSizesComeBackAtTheirSize_data()
{
    QTest::addColumn<bool>("collectionForm");
    QTest::newRow("collection document") << true;
    QTest::newRow("document") << false;
}

// Graphics added after the start hold the entry box's sizes at the view zoom as every other
// graphic does; a reopened worksheet shows each one at the size it was typed in.
void TestMolvaneWindow::typedSizesComeBackAtTheirSize()
{
    QFETCH(bool, collectionForm);
    auto window = start();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    MolvaneTextEdit *editor = window->molvaneCollection()->editor();
    const QStringList lines {QStringLiteral("2H2(g) + O2(g) => 2H2O(l)"),
        QStringLiteral("Fe3+ + 3OH- => Fe(OH)3(s)"), QStringLiteral("CuSO4.5H2O")};
    for (const QString &line : lines) {
        // Compares addresses to recognise the first line, which goes into the graphic the window
        // started with. The other two lines each get a new one, which makes three.
        if (&line != &lines.first())
            window->createNewGraphic();
        QTest::keyClicks(editor, line);
    }
    QCOMPARE(window->collection()->count(), 3);
    QStringList typed;
    for (int i = 0; i < 3; ++i) {
        typed << fontSizesIn(graphicAt(*window, i)->html()).join(QLatin1Char(' '));
        QVERIFY(!typed.last().isEmpty());
        // The graphics added later must have the sizes of the first one. If they lacked the view
        // zoom, they would be written with smaller numbers and come back at another size.
        QCOMPARE(typed.last(), typed.first());
    }
    // Makes a graphic current that was not typed into last, so the reopened file loads that one
    // into the entry box and the others only by rescaling.
    window->collection()->setCurrentIndex(0);
    const QString path = m_documents.filePath(
        collectionForm ? QStringLiteral("sizes.wzmx") : QStringLiteral("sizes.wzm"));
    QVERIFY(collectionForm ? window->writeCollectionDocument(path, false, false)
                           : window->writeDocument(path));

    auto reader = start();
    reader->loadDocumentFile(path, false);
    QCOMPARE(reader->collection()->count(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(fontSizesIn(graphicAt(*reader, i)->html()).join(QLatin1Char(' ')), typed.at(i));
    QVERIFY(m_notices.isEmpty());
}

// The view zoom is how large the screen shows the text; every graphic, not only the one in the
// entry box, keeps the size it was typed in, and so its exports and the saved document.
void TestMolvaneWindow::aZoomChangeKeepsEveryGraphicsSize()
{
    // Reduces the sizes of one graphic to its distinct values, so "18" means that all of its text
    // has that size.
    const auto sizesOf = [](const QString &html) {
        QStringList sizes = fontSizesIn(html);
        sizes.removeDuplicates();
        return sizes.join(QLatin1Char(' '));
    };
    // Remembers the zoom at this point and stores it again on leaving the function, also when a
    // check fails half way. The setting is shared with the tests that follow.
    const auto restoreZoom = qScopeGuard([previous = storedViewZoom()] {
        QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), previous);
    });
    auto window = start();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    MolvaneTextEdit *editor = window->molvaneCollection()->editor();
    QTest::keyClicks(editor, QStringLiteral("Zn(s) + Cu2+(aq)"));
    window->createNewGraphic();
    QTest::keyClicks(editor, QStringLiteral("C(s) + O2(g) => CO2(g)"));
    QCOMPARE(sizesOf(graphicAt(*window, 0)->html()), QStringLiteral("18"));
    QCOMPARE(sizesOf(graphicAt(*window, 1)->html()), QStringLiteral("18"));
    // The zoom is given in percent and the stored value is a factor. A 12 pt text is 12 * 2.0 = 24
    // at 200 and 12 * 1.5 = 18 at 150, so the second step also checks the way back.
    for (const auto &[zoom, size] : {std::pair {200, "24"}, std::pair {150, "18"}}) {
        window->zoomChanged(zoom);
        QCOMPARE(storedViewZoom(), zoom / 100.0);
        // Includes the graphic that is not in the entry box. Size and applied zoom have to change
        // together, or the next rescaling would start from a wrong ratio.
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(sizesOf(graphicAt(*window, i)->html()), QLatin1String(size));
            QCOMPARE(graphicAt(*window, i)->appliedZoom(), zoom / 100.0);
        }
    }
}

void TestMolvaneWindow::filmStripShowsWhenThereIsMoreThanOneGraphic()
{
    auto window = start();
    QToolBar *strip = window->graphsToolBar();
    // Searches for the thumbnails at each call, so the count is that of the moment and not of the
    // first look.
    const auto thumbnails
        = [&] { return window->filmStrip()->findChild<WzGraphicThumbnails *>()->count(); };
    // isVisibleTo() tells whether the strip would be seen if the window were shown. isVisible()
    // would be false throughout, as this window stays hidden.
    QVERIFY(!strip->isVisibleTo(window.get()));
    window->newGraphic(nullptr);
    QVERIFY(strip->isVisibleTo(window.get()));
    QCOMPARE(thumbnails(), 2);
    window->deleteGraphic(graphicAt(*window, 1));
    QVERIFY(!strip->isVisibleTo(window.get()));
    QCOMPARE(thumbnails(), 1);

    window->setModified(false);
    window->collection()->setTracking(false);
    window->loadDocumentFile(testDataPath(QStringLiteral("molvane/sample.wzm")), false);
    QVERIFY(strip->isVisibleTo(window.get()));
    QCOMPARE(thumbnails(), 2);
    // The strip marks the graphic the entry box edits.
    QCOMPARE(window->filmStrip()->findChild<WzGraphicThumbnails *>()->selectedIndex(),
        window->collection()->currentIndex());
}

// Writes a document without graphics by hand, since saving from a window would include at least
// one. After the load the window has to provide a graphic, because the entry box needs one to
// edit.
void TestMolvaneWindow::emptyDocumentGetsOneGraphicAndTargetsSaveOnChange()
{
    auto window = start();
    const QString path = m_documents.filePath(QStringLiteral("empty.wzm"));
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        // Fixes the way the strings and numbers are laid out, independent of the Qt version the
        // tests are built with.
        stream.setVersion(QDataStream::Qt_4_6);
        // The beginning is the header of a saved document: the number 2 in four bytes, the three
        // version bytes 24, 9 and 26, and the target code 9.
        stream << qint32(2) << qint8(24) << qint8(9) << qint8(26) << qint8(9) << QString()
               << QStringLiteral("MolvaneCollection") << qint8(1) << qint32(0) << qint32(-1)
               << QStringLiteral("/MolvaneCollection/") << QByteArray() << QByteArray();
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    window->loadDocumentFile(path, false);
    QCOMPARE(window->collection()->count(), 1);
    QCOMPARE(window->outputTarget(), int(OutputTarget::latex));
    // A target without an Office document to hand back to keeps changes for the save question
    // and the recovery file instead of writing the file at every key.
    QVERIFY(!window->saveOnChange());

    // The same document without a target.
    bytes[7] = 0;
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // The byte at position 7 comes after four bytes for the number and three for the version, so
    // it is the target. With 0 there the same window must give up the LaTeX target of the first
    // load.
    window->loadDocumentFile(path, false);
    QCOMPARE(window->outputTarget(), 0);
    QVERIFY(!window->saveOnChange());
}

void TestMolvaneWindow::selectingATargetStoresItsCode_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<int>("code");
    // One row for each selectable target, so a target added to that list is tested without a
    // change here. invokeMethod() wants the bare name of a slot, so the two characters of "()" are
    // cut off.
    for (const SelectableOutputTarget &target : selectableOutputTargets())
        QTest::newRow(target.selectSlot)
            << QByteArray(target.selectSlot).chopped(2) << int(target.code);
}

void TestMolvaneWindow::selectingATargetStoresItsCode()
{
    QFETCH(QByteArray, slot);
    QFETCH(int, code);
    auto window = start();
    // Gives false when the window has no slot of that name, so a wrong entry in the list of
    // targets fails here.
    QVERIFY(QMetaObject::invokeMethod(window.get(), slot.constData()));
    QCOMPARE(window->outputTarget(), code);
    QCOMPARE(window->defaultOutputTarget(), code);
    // The choice has to reach the settings as well, because the next start takes its target from
    // there.
    QCOMPARE(QSettings().value(QStringLiteral("defaultConnect")).toInt(), code);
    QVERIFY(m_handOvers.isEmpty());
}

// A valid code is taken over, while 2, 13 and 99 are in the settings but must lead to 0, that is,
// to no target.
void TestMolvaneWindow::startSelectsTheStoredDefault_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("selected");
    QTest::newRow("LaTeX") << 9 << 9;
    QTest::newRow("Moodle") << 12 << 12;
    QTest::newRow("2 is never selected") << 2 << 0;
    QTest::newRow("13 is never selected") << 13 << 0;
    QTest::newRow("outside the codes") << 99 << 0;
}

void TestMolvaneWindow::startSelectsTheStoredDefault()
{
    QFETCH(int, stored);
    QFETCH(int, selected);
    // Stored before start(), since the window reads the default while it is being set up.
    QSettings().setValue(QStringLiteral("defaultConnect"), stored);
    auto window = start();
    QCOMPARE(window->outputTarget(), selected);
}

void TestMolvaneWindow::connectedProductsAreHandedTheGraphic_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QList<OfficeHandOver>>("handOvers");
    // Only the codes 1, 3 and 4 lead to a hand-over, and each to exactly one. The loop below
    // covers the other codes from 0 to 12, for which nothing may be recorded.
    QTest::newRow("Office") << 1 << QList<OfficeHandOver> {OfficeHandOver::BringWordToFront};
    QTest::newRow("Pages") << 3 << QList<OfficeHandOver> {OfficeHandOver::PagesPaste};
    QTest::newRow("Keynote") << 4 << QList<OfficeHandOver> {OfficeHandOver::KeynotePaste};
    for (int code : {0, 2, 5, 6, 7, 8, 9, 10, 11, 12})
        QTest::newRow(qPrintable(QString::number(code))) << code << QList<OfficeHandOver> {};
}

void TestMolvaneWindow::connectedProductsAreHandedTheGraphic()
{
    QFETCH(int, target);
    QFETCH(QList<OfficeHandOver>, handOvers);
    auto window = start();
    // Set directly and not by selecting the target, so neither the stored default nor the window's
    // own reactions to a choice play a part.
    window->setOutputTargetCode(quint8(target));
    window->handleConnectedProducts();
    QCOMPARE(m_handOvers, handOvers);
}

void TestMolvaneWindow::copyGivesTheOutputTargetsForm_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("text");
    // Each text is a fragment typical of the form, not the whole output, so the rows do not depend
    // on details of the markup. Rows without a fragment expect an image.
    QTest::newRow("LaTeX") << int(OutputTarget::latex) << QStringLiteral("\\begin");
    QTest::newRow("simple LaTeX") << int(OutputTarget::simpleLatex)
                                  << QStringLiteral("\\xrightarrow");
    QTest::newRow("Moodle") << int(OutputTarget::moodle) << QStringLiteral("$$");
    QTest::newRow("MathML") << int(OutputTarget::mathML) << QStringLiteral("<mml:math");
    QTest::newRow("LibreOffice") << int(OutputTarget::libreOfficeMath)
                                 << QStringLiteral("rightarrow");
    QTest::newRow("Graphic: an image") << int(OutputTarget::graphic) << QString();
    QTest::newRow("Office: an image") << int(OutputTarget::officeEquation) << QString();
}

void TestMolvaneWindow::copyGivesTheOutputTargetsForm()
{
    QFETCH(int, target);
    QFETCH(QString, text);
    auto window = start();
    window->setOutputTargetCode(quint8(target));
    window->molvaneCollection()->editor()->setPlainText(QStringLiteral("2H2 + O2 => 2H2O"));
    // Puts a known text on the clipboard, so a copy that does nothing cannot pass with what an
    // earlier test left there.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    const QString buttonText = window->copyAsButtonAction()->text();
    window->editCopy();
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!text.isEmpty()) {
        QVERIFY2(data->text().contains(text), qPrintable(data->text()));
        QVERIFY(!data->hasImage());
    } else {
        QVERIFY(data->hasImage());
        // Cut to its ink: narrower than the whole drawing area.
        const QImage copied = QApplication::clipboard()->image();
        int dpi = window->molvaneCollection()->normalExportDpi();
        const std::unique_ptr<QImage> whole
            = window->molvaneCollection()->renderCurrentImage(dpi, true, false);
        QVERIFY(copied.width() > 20);
        QVERIFY(copied.width() < whole->width());
    }
    // Copy leaves the Copy As button alone.
    QCOMPARE(window->copyAsButtonAction()->text(), buttonText);
}

// Gathers what a user can reach from the menu bar and looks up each Copy As command in it.
void TestMolvaneWindow::everyCopyAsCommandIsInTheMenuBar()
{
    auto window = start();
    QList<QAction *> reachable;
    // A std::function, since the lambda has to call itself for submenus. A hidden entry is left
    // out together with the menu below it.
    const std::function<void(QMenu *)> collect = [&](QMenu *menu) {
        for (QAction *action : menu->actions()) {
            if (!action->isVisible())
                continue;
            reachable << action;
            if (action->menu())
                collect(action->menu());
        }
    };
    for (QAction *top : window->menuBar()->actions())
        collect(top->menu());
    for (QAction *copyAs : window->copyAsActions())
        QVERIFY2(reachable.contains(copyAs), qPrintable(copyAs->text()));
    // Commands with nothing behind them are not offered.
    QStringList offered;
    for (QAction *action : std::as_const(reachable))
        offered << action->text();
    // The texts are compared whole, including the "&" that marks the keyboard shortcut.
    for (const char *idle : {"Cut", "&Rerun Initial Preference Selection...",
             "Manage Office Integration", "Output Equations as MathJax"})
        QVERIFY2(!offered.contains(QString::fromLatin1(idle)), idle);
}

void TestMolvaneWindow::clearingTheGraphicCanBeUndone()
{
    auto window = start();
    QTest::keyClicks(window->molvaneCollection()->editor(), QStringLiteral("Zn + 2HCl"));
    // Removes the mark left by the typing, so the one checked below comes from the clearing.
    window->setModified(false);
    auto *clear = window->parameterBar()->findChild<QPushButton *>(QStringLiteral("_newEquation"));
    QVERIFY(clear);
    QVERIFY(!clear->toolTip().isEmpty());
    QTest::mousePress(clear, Qt::LeftButton);
    QTest::mouseRelease(clear, Qt::LeftButton);
    QCOMPARE(window->molvaneCollection()->editor()->toPlainText(), QString());
    // The graphic must follow the entry box at once, when it is cleared and again when the undo
    // brings the text back. Otherwise a save would write something other than what is shown.
    QVERIFY(!graphicAt(*window, 0)->html().contains(QStringLiteral("Zn")));
    QVERIFY(window->isModified());
    window->editUndo();
    QCOMPARE(window->molvaneCollection()->editor()->toPlainText(), QStringLiteral("Zn + 2HCl"));
    QVERIFY(graphicAt(*window, 0)->html().contains(QStringLiteral("Zn + 2HCl")));
}

// Follows one parameter set from the dialog into the graphic, through a regeneration and into the
// database. Later refreshes read the database, so values that were not stored there would be lost
// at the next one.
void TestMolvaneWindow::parameterCommandsEditAndRegenerate()
{
    auto window = start();
    // The real dialog runs modally; here its stand-in types a definition and accepts.
    window->molvaneCollection()->setParametersDialog([](WzGlobalParameters &parameters) {
        // The range is wide enough that a second draw hardly ever gives the same value, which the
        // comparison of the two results relies on.
        parameters.loadDefinition(QStringLiteral("$a=range(1,100000)"), QString(), false);
        return true;
    });
    auto *edit = window->parameterBar()->findChild<QAction *>(QStringLiteral("_editParameters"));
    auto *regenerate
        = window->parameterBar()->findChild<QAction *>(QStringLiteral("_regenerateParameters"));
    QVERIFY(edit);
    QVERIFY(regenerate);
    for (const QAction *action : {edit, regenerate})
        QVERIFY(!action->icon().pixmap(32).isNull());
    edit->trigger();
    // A reference into the graphic, so it shows the new values after the regeneration without
    // being fetched again. The text before it is kept as a copy.
    WzGlobalParameters &parameters = graphicAt(*window, 0)->parameters();
    QCOMPARE(parameters.defn, QStringLiteral("$a=range(1,100000)"));
    window->setModified(false);
    const QString before = parameters.current;
    regenerate->trigger();
    QVERIFY(parameters.current != before);
    QVERIFY(window->isModified());

    // The window's own parameter database holds the new values, so the refresh from it that
    // follows every return to the program keeps them.
    QVERIFY(window->parametersDatabase().isOpen());
    bool found = false;
    const WzGlobalParameters stored = window->parametersDatabase().getRecord(
        parameters.id, QStringLiteral("Parameters"), &found);
    QVERIFY(found);
    QCOMPARE(stored.current, parameters.current);
    const QString regenerated = parameters.current;
    // Reads the parameters back from the database. Had the regeneration changed only the graphic,
    // this call would bring the old values back.
    window->updateGlobalParametersFromDatabase();
    QCOMPARE(parameters.current, regenerated);
    QVERIFY(QFile::exists(makerDataFolder() + QStringLiteral("volqenParameters.db")));
}

void TestMolvaneWindow::turningToAnotherProgramTakesOverTheOpenParametersDialog()
{
    // The real dialog, typed into, is open when the user turns to Word, which will ask for the
    // graphic: what the dialog shows is taken over and stored, and the dialog closes.
    auto window = start();
    auto *edit = window->parameterBar()->findChild<QAction *>(QStringLiteral("_editParameters"));
    QVERIFY(edit);
    bool typed = false;
    // trigger() does not return while the modal dialog is open, so this step is queued beforehand
    // and runs inside the dialog's own event loop.
    QTimer::singleShot(0, window.get(), [&] {
        auto *dialog = qobject_cast<WzGlobalParametersDlg *>(QApplication::activeModalWidget());
        auto *editor = dialog
            ? dialog->findChild<QPlainTextEdit *>(QStringLiteral("equationVariables"))
            : nullptr;
        // Without the expected editor the dialog is closed, so that the test goes on and fails at
        // the check of typed instead of waiting for ever.
        if (!editor) {
            if (dialog)
                dialog->reject();
            return;
        }
        editor->setPlainText(QStringLiteral("$k=range(3,7)"));
        typed = true;
        // Calls the window's handler directly, as if another program had come to the front. The
        // dialog is open at this moment and nobody has accepted it.
        window->applicationStateChanged(Qt::ApplicationInactive);
        // Left open, the dialog is cancelled here so that the checks below can fail.
        if (dialog->isVisible())
            dialog->reject();
    });
    edit->trigger();
    QVERIFY(typed);
    // The handler must have closed the dialog; one left open would block the window while another
    // program asks it for the graphic.
    QVERIFY(!QApplication::activeModalWidget());
    const WzGlobalParameters &parameters = graphicAt(*window, 0)->parameters();
    QCOMPARE(parameters.defn, QStringLiteral("$k=range(3,7)"));
    bool found = false;
    const WzGlobalParameters stored = window->parametersDatabase().getRecord(
        parameters.id, QStringLiteral("Parameters"), &found);
    QVERIFY(found);
    QCOMPARE(stored.defn, parameters.defn);
    QCOMPARE(stored.current, parameters.current);
    QVERIFY(window->isModified());

    // Without an open dialog, turning away takes nothing over.
    window->setModified(false);
    // The mark was just removed, so a handler that stored the parameters again without a dialog
    // would show up as a modification.
    window->applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(!window->isModified());
}

void TestMolvaneWindow::theWindowKeepsItsToolBarsReadable()
{
    auto window = start();
    // Asks for far less room than the tool bars need. The window's minimum size has to win, at
    // least as wide as either bar wants to be and 480 high.
    window->resize(200, 200);
    QVERIFY(window->width() >= window->buttonBarToolBar()->sizeHint().width());
    QVERIFY(window->width() >= window->mainToolBar()->sizeHint().width());
    QVERIFY(window->height() >= 480);
}

void TestMolvaneWindow::anOpenShowsTheGraphicsFontAndLeavesTheWindowWhereItIs()
{
    auto window = start();
    QComboBox *size = window->molvaneCollection()->entryButtonBar()->fontSizeBox();
    // Makes the box show something other than 12, so the value after the load must come from the
    // document.
    size->setEditText(QStringLiteral("20"));
    window->move(120, 90);
    // Read back and not assumed, because the platform may place a window differently from what was
    // asked.
    const QPoint where = window->pos();
    // The sample's text is 18 pt in the editor: 12 at the view zoom of 1.5.
    window->loadDocumentFile(testDataPath(QStringLiteral("molvane/sample.wzm")), false);
    QCOMPARE(size->currentText(), QStringLiteral("12"));
    QCOMPARE(window->pos(), where);
}

void TestMolvaneWindow::copyAsButtonFollowsTheLastCopy()
{
    auto window = start();
    // The button starts with the LaTeX form and later takes the name of the form copied last. An
    // ordinary Copy leaves it as it is.
    QCOMPARE(window->copyAsButtonAction()->text(), QStringLiteral("Latex"));
    window->molvaneCollection()->editor()->setPlainText(QStringLiteral("2H2 + O2 => 2H2O"));
    QApplication::clipboard()->setText(QStringLiteral("before"));
    window->copyAsGraphic();
    QCOMPARE(window->copyAsButtonAction()->text(), QStringLiteral("Graphic"));
    QVERIFY(QApplication::clipboard()->mimeData()->hasImage());
    QVERIFY(QApplication::clipboard()->image().width() > 20);
    // The graphic is the last of the Copy As commands, and the menu has to point out the same one
    // that the button now repeats.
    QCOMPARE(window->copyAsMenu()->defaultAction(), window->copyAsActions().last());
    window->copyAsMathML();
    QCOMPARE(window->copyAsButtonAction()->text(), QStringLiteral("MathML"));
}

// A graphic copied as an image can be taken back from the clipboard. The copy also stores a record
// under the graphic's id in the local database, which is checked before the text is changed.
void TestMolvaneWindow::copyAsGraphicComesBackFromTheClipboard()
{
    auto window = start();
    window->collection()->addSVGToClipboard = true;
    MolvaneWidget *graphic = graphicAt(*window, 0);
    graphic->setHtml(QStringLiteral("<p>2H2 + O2 => 2H2O</p>"));
    window->copyAsGraphic();
    const QMimeData *mime = QApplication::clipboard()->mimeData();
    QVERIFY(mime->hasImage());
    QVERIFY(mime->hasFormat(QStringLiteral("image/svg+xml")));
    const QString id = graphic->id();
    QCOMPARE(window->localDatabase().getRecord(id, QStringLiteral("Graphics")).id, id);

    // Replaces the text, so that the old reaction can be found afterwards only if it was really
    // restored.
    graphic->setHtml(QStringLiteral("<p>cleared</p>"));
    QVERIFY(window->processClipboard());
    QVERIFY(graphic->html().contains(QStringLiteral("2H2O")));
    const QMimeData *after = QApplication::clipboard()->mimeData();
    // The image is taken off the clipboard once it has been used, so the next look at the
    // clipboard does not restore it again. A platform that returns no data at all is accepted too.
    QVERIFY(!after || !after->hasImage());
}

void TestMolvaneWindow::returnWithoutUpdateWritesTheAnswerAndEnds()
{
    auto window = start();
    // Without an Office edit this may not end the program, so no exit is recorded at first.
    window->redCross();
    QVERIFY(m_exits.isEmpty());

    // The add-in shares the maker's data folder with the library.
    QVERIFY(QDir().mkpath(makerDataFolder()));
    window->setOleStatus(2);
    window->setModified(false);
    window->redCross();
    QCOMPARE(m_exits, QList<int> {0});
    const int product = productNumber();
    // The answer goes to four places, two files in each of two folders, and each must hold exactly
    // the word "noupdate". An answer in one folder alone would be missed by whoever looks in the
    // other.
    for (const QString &path : {productFromPath(product), productBitmapPath(product),
             productFromPathInDataFolder(product), productBitmapPathInDataFolder(product)})
        QCOMPARE(fileBytes(path), QByteArray("noupdate"));
    // The temporary bitmap is a step on the way and must be gone when the program ends.
    QVERIFY(!QFile::exists(productTempBitmapPath(product)));
    QVERIFY(m_notices.isEmpty());
}

void TestMolvaneWindow::returnWithoutUpdateReportsAnUnwritableFile()
{
    auto window = start();
    window->setOleStatus(2);
    window->setModified(false);
    const QString blocked = productTempBitmapPath(productNumber());
    QFile::remove(blocked);
    // A folder with the name of the file cannot be opened for writing, whatever rights the user
    // running the tests has.
    QVERIFY(QDir().mkpath(blocked));
    window->redCross();
    // Removed before the checks, so a failing one does not leave the folder in the way of other
    // tests.
    QDir(blocked).removeRecursively();
    // The program ends with code 0 all the same; the failure is told in one message that names the
    // path.
    QCOMPARE(m_exits, QList<int> {0});
    QCOMPARE(m_notices.size(), 1);
    QVERIFY(m_notices.first().text.contains(QDir::toNativeSeparators(blocked)));
}

void TestMolvaneWindow::returnWithoutUpdateAsksLikeAClose()
{
    auto window = start();
    window->setOleStatus(2);
    // A program just started has nothing unsaved.
    QVERIFY(!window->isModified());
    // A change the user made: the current graphic is tracked.
    window->collection()->setTracking(true);
    // The document itself is unmodified here, so the question below must come from the tracked
    // graphic.
    QVERIFY(window->collection()->anyTracking());
    const QString answer = productFromPath(productNumber());
    // An earlier test may have left this file. It is removed so that its absence after Cancel
    // means something.
    QFile::remove(answer);
    m_answer = QMessageBox::Cancel;
    // Cancel has to stop the return entirely: no exit and no answer file. After Discard the same
    // call writes the answer and ends.
    window->redCross();
    QCOMPARE(m_notices.size(), 1);
    QCOMPARE(
        m_notices.first().buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    QVERIFY(m_exits.isEmpty());
    QVERIFY(!QFile::exists(answer));

    m_answer = QMessageBox::Discard;
    window->redCross();
    QCOMPARE(m_exits, QList<int> {0});
    QCOMPARE(fileBytes(answer), QByteArray("noupdate"));
}

void TestMolvaneWindow::adjustStoreFollowsTheOfficeEdit()
{
    auto window = start();
    // A second settings object on the same file, as another program would see it. It must call
    // sync() before each look, or it could show values from before the window's last write.
    QSettings store(window->adjustStore().fileName(), QSettings::IniFormat);
    window->setOleStatus(2);
    QByteArray windowData;
    QVERIFY(window->readDocument(testDataPath(QStringLiteral("molvane/legacy-wzm2.wzm")),
        window->collection(), &windowData));
    store.sync();
    // The entry is 1 from the reading of the document until the lowering information is saved, and
    // 0 after that. The status is set first because the store belongs to an Office edit.
    QCOMPARE(store.value(QStringLiteral("Control/Running")).toInt(), 1);
    window->saveLoweringInformation();
    store.sync();
    QCOMPARE(store.value(QStringLiteral("Control/Running")).toInt(), 0);
    QVERIFY(store.contains(QStringLiteral("Lowering/Amount")));
}

// The request must be answered with false and must not leave an empty file behind.
void TestMolvaneWindow::emfIsNeverWritten()
{
    auto window = start();
    const QString path = m_documents.filePath(QStringLiteral("graphic.emf"));
    QVERIFY(!window->saveAsEMF(path));
    QVERIFY(!QFile::exists(path));
}

// Opens the preferences while a foreign image is on the clipboard. The dialog has to start on the
// general page, and neither it nor the focus check before it may take the image away.
void TestMolvaneWindow::preferencesOpenOnGeneralAndKeepTheClipboard()
{
    auto window = start();
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QApplication::clipboard()->setImage(image);
    window->focusInCheck();

    QString title;
    QString page;
    // Starts with the opposite of what is expected, as do the other variables here, so the checks
    // fail if the queued step never gets to read the dialog.
    bool zoomShown = true;
    int pages = 0;
    // Queued before the trigger, which does not return until the dialog is closed; the step has to
    // close it by itself at the end.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<WzMPreferencesTree *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        title = dialog->windowTitle();
        page = dialog->pageList()->currentItem()->text();
        pages = dialog->pageList()->count();
        zoomShown = dialog->generalPage()->viewZoomBox()->isVisible();
        QCOMPARE(dialog->currentPage(), dialog->generalPage());
        QVERIFY(!dialog->setAsDefaultButton()->isVisible());
        dialog->setAsDefault();
        dialog->reject();
    });
    window->preferencesAction()->trigger();
    QCOMPARE(title, QStringLiteral("Molvane General Preferences"));
    QCOMPARE(page, QStringLiteral("General"));
    QCOMPARE(pages, 2);
    QVERIFY(!zoomShown);
    QVERIFY(QApplication::clipboard()->mimeData()->hasImage());
    // Looks at a pixel as well, since another image on the clipboard would also satisfy the check
    // before.
    QCOMPARE(QApplication::clipboard()->image().pixelColor(2, 2), QColor(Qt::blue));
}

void TestMolvaneWindow::preferencesHoldAfterARestartAndTakeEffect()
{
    // Puts the settings back even when a check fails, because later tests would otherwise run with
    // the changed preferences.
    auto restore = qScopeGuard([] { forgetPreferenceChoices(); });
    turnEveryPreferenceOverAcrossRestarts<WzMPreferencesTree>([this] { return start(); },
        [this](ConnectedWindow &window, const PreferenceChoices &chosen) {
            // The output choices are judged by what a copy or an export contains, so the window
            // needs a text before they are verified.
            window.molvaneCollection()->editor()->setPlainText(QStringLiteral("2H2 + O2 => 2H2O"));
            verifyOutputChoices(window, window.copyToolAction(), chosen,
                m_documents.filePath(QStringLiteral("preferences.png")));
        });
}

void TestMolvaneWindow::filmStripChoiceIsShownAndEdited()
{
    auto window = start();
    window->newGraphic(nullptr);
    MolvaneCollection *collection = window->molvaneCollection();
    for (int i = 0; i < 2; ++i) {
        // Each graphic is made current before its text is set, because the entry box writes to the
        // current one. Afterwards the second graphic is current, so the choice of the first is a
        // real change.
        collection->changeSelection(graphicAt(*window, i));
        collection->editor()->setPlainText(QStringLiteral("graphic %1").arg(i));
    }
    QCOMPARE(collection->currentIndex(), 1);

    // A click on the first thumbnail: the film strip passes the graphic on to the window.
    window->filmStrip()->changeSelection(graphicAt(*window, 0));
    QCOMPARE(collection->currentIndex(), 0);
    QCOMPARE(collection->editor()->toPlainText(), QStringLiteral("graphic 0"));
    // Typing now edits the chosen graphic and leaves the other one alone.
    collection->editor()->setPlainText(QStringLiteral("graphic 0 edited"));
    QVERIFY(graphicAt(*window, 0)->html().contains(QStringLiteral("graphic 0 edited")));
    // A film strip that changed only its own marking would send this edit to the second graphic.
    QVERIFY(!graphicAt(*window, 1)->html().contains(QStringLiteral("edited")));
}

void TestMolvaneWindow::chooseFontStyleAppliesTheChosenStyle()
{
    // Takes a family from the list of installed fonts, so the test does not depend on a certain
    // font being there.
    const QString family = QFontComboBox().itemText(1);
    {
        // The block ends the life of the settings object, which writes the style to disk before
        // the window reads the same file.
        QSettings common(commonSettingsPath(), QSettings::IniFormat);
        WzFontStyle style;
        style.textFontFamily = family;
        style.save(common, QStringLiteral("Style4"));
    }
    auto window = start();
    MolvaneTextEdit *editor = window->molvaneCollection()->editor();
    editor->setPlainText(QStringLiteral("NaCl"));
    QString settingsPath;
    bool previewsDrawn = false;
    // Takes the place of running a dialog modally: the dialog is filled in and its result returned
    // at once. Dialogs other than the style dialog are rejected.
    setDialogRunner([&](QDialog &dialog) {
        auto *styles = qobject_cast<WzFontStyleDlg *>(&dialog);
        if (!styles)
            return int(QDialog::Rejected);
        settingsPath = styles->settingsPath();
        previewsDrawn = !styles->styleButton(4)->icon().isNull();
        styles->styleButton(4)->click();
        return styles->result();
    });
    window->fontStyleActions().first()->trigger();
    // The runner refers to local variables of this function, so it must be removed before they go
    // out of scope.
    resetDialogRunner();
    QCOMPARE(settingsPath, commonSettingsPath());
    QVERIFY(previewsDrawn);
    QTextCursor cursor(editor->document());
    // With the cursor at the end, charFormat() gives the format of the last character, so the
    // style must have reached the existing text.
    cursor.movePosition(QTextCursor::End);
    QCOMPARE(cursor.charFormat().font().family(), family);
}

void TestMolvaneWindow::graphicWithoutWidthGetsTheDefaultRectangle()
{
    auto window = start();
    MolvaneWidget *graphic = graphicAt(*window, 0);
    graphic->setGraphicRect(QRect(0, 0, 320, 90));
    window->ensureGraphicsRectDefined();
    // A graphic with a width keeps its rectangle.
    QCOMPARE(graphic->graphicRectangle(), QRect(0, 0, 320, 90));
    // A width of 0 is what counts as undefined. Only then may the rectangle of 320 by 90 set above
    // be replaced by the default of 1000 by 1000.
    graphic->resize(0, graphic->height());
    window->ensureGraphicsRectDefined();
    QCOMPARE(graphic->graphicRectangle(), QRect(0, 0, 1000, 1000));
}

void TestMolvaneWindow::parametersAreIncludedOnlyWithGenerators()
{
    auto window = start();
    QVERIFY(!window->includesParameters());
    WzGlobalParameters &parameters = graphicAt(*window, 0)->parameters();
    // A definition with a generator such as range() makes the window include the parameters. The
    // new graphic made below has none, so the answer changes back although the first one still has
    // its definition.
    parameters.loadDefinition(QStringLiteral("$a=range(1,9)"), QString(), false);
    QVERIFY(window->includesParameters());
    // The question is asked of the current graphic alone.
    window->createNewGraphic();
    QVERIFY(!window->includesParameters());
}

// Supplies main() and the application object on which windows, timers and the clipboard depend.
// The moc output for the class above is compiled in with the line below.
QTEST_MAIN(TestMolvaneWindow)
#include "tst_molvanewindow.moc"
