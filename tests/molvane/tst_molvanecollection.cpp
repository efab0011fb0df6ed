/*
 * Drives a real MolvaneCollection through key presses, mouse and wheel events, actions and direct
 * calls, and checks the state it leaves behind. Text typed into the entry editor flows through the
 * collection into the current MolvaneWidget, and painting that widget produces the layout that the
 * caret and scrolling tests measure. A fresh collection is built for each test from freshly
 * written settings, so tests share nothing but the temporary folders and process-wide values such
 * as the screen resolution. Graphics belong to the collection, while tool bars and scroll areas
 * are locals of the tests, which makes the order of destruction part of what is exercised.
 */
#include "MolvaneCollection.h"

#include "AdminFlags.h"
#include "MolvaneTextEdit.h"
#include "MolvaneWidget.h"
#include "ProcessValues.h"
#include "TemporaryUserFolders.h"
#include "WzMEntryButtonBar.h"
#include "WzMEntryTextBar.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QWheelEvent>

#include <cmath>
#include <memory>

namespace {

// Holds a ">" on purpose: the HTML form escapes it as "=&gt;", while toPlainText() gives it back
// unchanged, so both directions of the conversion can be compared with it.
const QString reaction = QStringLiteral("2H2 + O2 => 2H2O");

// Gives the graphic a layout without showing it. graphicRectangle() and
// document().paragraphBottoms() are read after this call, so it has to be repeated after an edit
// before they are measured again.
void paintGraphic(MolvaneWidget *graphic)
{
    // The image is declared before its painter so that the painter is destroyed first; a paint
    // device must outlive the painter working on it.
    QImage image(600, 400, QImage::Format_ARGB32);
    QPainter painter(&image);
    QRect rect = graphic->computeRect();
    graphic->paint(&painter, &rect);
}

// The event lives on the stack, which works because sendEvent() delivers it before returning; the
// effects of the press can be checked on the next line. Only y varies, since the tests choose a
// paragraph by height.
void pressAt(QWidget *widget, Qt::MouseButton button, int y)
{
    QMouseEvent press(
        QEvent::MouseButtonPress, QPointF(5, y), QPointF(5, y), button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

// The angle is the vertical delta in eighths of a degree, so 120 is one notch of an ordinary wheel
// turned forward. The pixel delta stays empty, and an angle of 0 leaves both deltas at zero.
void sendWheel(QWidget *widget, int angle)
{
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, angle), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(widget, &wheel);
}

} // namespace

// Qt Test calls init() and cleanup() around every test function and again for every data row, so a
// row can't inherit the text, graphics or flags of the row before it.
class TestMolvaneCollection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newCollection();
    void typingReachesTheCurrentGraphic();
    void forcedUpdateLaysOutAgain();
    void editsWithoutAGraphicChangeNothing();
    void addedGraphicIsLoadedIntoTheEditor();
    void zoomRescalesAndReloads();
    void graphicsAddedTogetherTakeTheEditorsFormWhenRead_data();
    void graphicsAddedTogetherTakeTheEditorsFormWhenRead();
    void pressMovesTheCaret_data();
    void pressMovesTheCaret();
    void moveCursorToBlock_data();
    void moveCursorToBlock();
    void editorBlockTopsAreMeasuredOnce();
    void viewScrollScrollsTheEditor();
    void wheelSteps_data();
    void wheelSteps();
    void displayStyleCycle();
    void displayStyleMenu();
    void decimalPlaces();
    void examinationModeBar();
    void parameterSlots();
    void regeneratingReachesEveryGraphicOfTheSet();
    void theDialogSharesOnlyWhatWasAccepted();
    void barsMayBeDeletedByTheirToolBars();

private:
    // Adds an empty graphic and returns it as the current one. The collection keeps ownership, so
    // callers must not delete it.
    MolvaneWidget *addGraphic();
    void type(const QString &text);
    // The entry line on screen at this height, so that its text is laid out.
    void showEditor(int height);

    TemporaryUserFolders m_folders;
    // Held by pointer so that init() can build it after the settings are written and cleanup() can
    // destroy it at a known moment.
    std::unique_ptr<MolvaneCollection> m_collection;
};

void TestMolvaneCollection::initTestCase()
{
    // The folders are installed before the first QSettings object is made, and the default format
    // is set before it too, because that format applies only to objects constructed afterwards. A
    // failure here makes Qt Test skip all the test functions.
    QVERIFY(m_folders.install(QStringLiteral("tst_molvanecollection")));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    setRunningProduct(molvaneProductIndex);
}

void TestMolvaneCollection::init()
{
    // The order matters: clear what the last test stored, write the view zoom, then construct the
    // collection. The zoom of 1.5 is the factor behind the sizes expected later, for example a 10
    // pt default font arriving as 15 pt.
    QSettings().clear();
    QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), 1.5);
    setScreenDpi(96);
    setExamModeOn(false);
    m_collection = std::make_unique<MolvaneCollection>();
}

void TestMolvaneCollection::cleanup()
{
    // The collection goes first, while examination mode is still as the test left it; the mode is
    // then switched off so that a test which turned it on can't affect the next one.
    m_collection.reset();
    setExamModeOn(false);
}

MolvaneWidget *TestMolvaneCollection::addGraphic()
{
    // createGraphic() hands out a base class pointer and does not add the graphic to the
    // collection; that is the separate call below. The static cast checks nothing at run time and
    // relies on this collection making MolvaneWidget objects.
    auto *graphic = static_cast<MolvaneWidget *>(
        m_collection->createGraphic(QStringLiteral("owner"), QStringLiteral("user")));
    m_collection->addGraphic(graphic);
    return graphic;
}

// The height decides what a test can see: 400 leaves room for a few lines, while 60 is too low for
// seven and forces the editor to scroll.
void TestMolvaneCollection::showEditor(int height)
{
    WzMEntryTextBar *bar = m_collection->entryTextBar();
    bar->resize(350, height);
    bar->show();
    // A failed check here returns from this helper only. The failure is recorded, but the calling
    // test carries on with its next line.
    QVERIFY(QTest::qWaitForWindowExposed(bar));
}

// Each line feed of the text is a press of Return.
void TestMolvaneCollection::type(const QString &text)
{
    // Splitting keeps empty pieces, so "\nCl2" becomes "" and "Cl2": nothing is typed for the
    // first piece, then Return, then Cl2. That is how a test appends a paragraph to text already
    // typed.
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Return is pressed between pieces, not after the last one, so "H2\nO2" gives two
        // paragraphs and no empty third.
        if (i > 0)
            QTest::keyClick(m_collection->editor(), Qt::Key_Return);
        QTest::keyClicks(m_collection->editor(), lines.at(i));
    }
}

// Pins the starting state the other tests build on: all three scroll and change flags are set, no
// block has been measured and the editor is empty. With no graphic in the collection, the
// parameter report is the word "Error".
void TestMolvaneCollection::newCollection()
{
    MolvaneCollection &collection = *m_collection;
    QCOMPARE(collection.background(), QColor(100, 255, 100, 50));
    QVERIFY(collection.editorChanged());
    QVERIFY(collection.scrollEntry());
    QVERIFY(collection.scrollDisplay());
    QVERIFY(collection.editorBlockTops().isEmpty());
    QCOMPARE(collection.entryButtonBar()->editor(), collection.editor());
    QVERIFY(collection.editor()->toPlainText().isEmpty());
    QCOMPARE(collection.globalParametersReport(), QStringLiteral("Error"));
    // Creating is not adding: the graphic is already a hidden child of the collection and knows
    // it, but its owner and user names come straight from the two arguments.
    auto *graphic = static_cast<MolvaneWidget *>(
        collection.createGraphic(QStringLiteral("owner"), QStringLiteral("user")));
    QCOMPARE(graphic->owner(), QStringLiteral("owner"));
    QCOMPARE(graphic->username(), QStringLiteral("user"));
    QCOMPARE(graphic->parent(), &collection);
    QVERIFY(graphic->isHidden());
    QCOMPARE(graphic->molvaneCollection(), &collection);
    QVERIFY(collection.newEmptyGraphic());
}

void TestMolvaneCollection::typingReachesTheCurrentGraphic()
{
    MolvaneWidget *graphic = addGraphic();
    paintGraphic(graphic);
    // The rectangle and thumbnail of the empty graphic are kept as values for comparison, so this
    // first paint has to happen before anything is typed.
    const QRect emptyRect = graphic->graphicRectangle();
    const QImage emptyThumbnail = graphic->thumbnail();

    type(reaction);
    // After typing, the graphic must hold exactly the HTML the editor would write, not merely the
    // same characters. The thumbnail is marked dirty at once, but it changes only with the paint
    // that follows.
    QCOMPARE(graphic->html(), m_collection->editor()->toHtml());
    QVERIFY(graphic->html().contains(QStringLiteral("2H2 + O2 =&gt; 2H2O")));
    QVERIFY(graphic->thumbnailDirty());
    paintGraphic(graphic);
    // The 50 pixel margin makes sure the growth comes from the laid out formula and not from
    // rounding or a border.
    QVERIFY(graphic->graphicRectangle().width() > emptyRect.width() + 50);
    // Spaces are removed from both sides, so the comparison covers the characters and their order
    // but leaves the spacing to the layout.
    QCOMPARE(graphic->document().plainText().remove(QLatin1Char(' ')),
        QString(reaction).remove(QLatin1Char(' ')));
    QVERIFY(graphic->thumbnail() != emptyThumbnail);
}

void TestMolvaneCollection::forcedUpdateLaysOutAgain()
{
    MolvaneWidget *graphic = addGraphic();
    graphic->setHtml(QStringLiteral("<p>H2</p>"));
    // The spy is created after setHtml(), so refreshes caused by preparing the graphic are not
    // counted.
    QSignalSpy refreshed(graphic, &WzGraphicBase::refreshScreen);
    // The HTML equals what the graphic already holds, and the last argument forces the update all
    // the same: three refreshes. The unforced call further down passes new text and adds two,
    // which takes the total from 3 to 5.
    m_collection->updateFromTextEditor(QStringLiteral("<p>H2</p>"), QString(), 0, true);
    QCOMPARE(refreshed.size(), 3);
    QCOMPARE(graphic->html(), QStringLiteral("<p>H2</p>"));
    m_collection->updateFromTextEditor(QStringLiteral("<p>O2</p>"), QString(), 0, false);
    QCOMPARE(refreshed.size(), 5);
    QCOMPARE(graphic->html(), QStringLiteral("<p>O2</p>"));

    // In mode 9 an update taken from the editor must leave the graphic's HTML and its mode alone,
    // even though the editor does not show that HTML.
    graphic->setMode(9);
    m_collection->updateFromTextEditor();
    QCOMPARE(graphic->html(), QStringLiteral("<p>O2</p>"));
    QCOMPARE(graphic->mode(), 9);
}

// With an empty collection there is no current graphic to receive anything. Each of these entry
// points has to return without creating one, and the typed text has to survive all of them.
void TestMolvaneCollection::editsWithoutAGraphicChangeNothing()
{
    type(reaction);
    m_collection->updateFromTextEditor();
    m_collection->scrollValueChanged(30);
    m_collection->globalIncCalcDisplayStyle();
    m_collection->globalSetCalcDP(3);
    m_collection->globalParametersBreakLink();
    QCOMPARE(m_collection->count(), 0);
    QCOMPARE(m_collection->editor()->toPlainText(), reaction);
}

void TestMolvaneCollection::addedGraphicIsLoadedIntoTheEditor()
{
    // Stored before the graphic is added, because adding it fills the button bar with the default
    // font: 10 pt times the view zoom of 1.5 gives the 15.0 checked below.
    QSettings().setValue(QStringLiteral("Default Font/Font"), QFont(QStringLiteral("Arial"), 10));
    MolvaneWidget *first = addGraphic();
    // Addresses are compared, not contents: the bar must edit the options record of the current
    // graphic itself and must switch to the other record when the selection moves.
    QCOMPARE(m_collection->entryButtonBar()->options(), &first->options());
    QCOMPARE(m_collection->entryButtonBar()->defaultFont().pointSizeF(), 15.0);
    type(QStringLiteral("NaCl"));

    // A graphic with text replaces the editor's text; an empty one empties it, so that the
    // text shown before is not typed on into it.
    auto *second = static_cast<MolvaneWidget *>(m_collection->newEmptyGraphic());
    second->setHtml(QStringLiteral("<p>KBr</p>"));
    m_collection->addGraphic(second);
    QCOMPARE(m_collection->editor()->toPlainText(), QStringLiteral("KBr"));
    QCOMPARE(m_collection->entryButtonBar()->options(), &second->options());
    auto *third = static_cast<MolvaneWidget *>(m_collection->newEmptyGraphic());
    m_collection->addGraphic(third);
    QCOMPARE(m_collection->editor()->toPlainText(), QString());
    // Emptying the editor for the third graphic must not be taken as an edit of the second, and
    // loading the second must not overwrite the first. Both still hold their own text.
    QVERIFY(second->html().contains(QStringLiteral("KBr")));
    QCOMPARE(first->html().contains(QStringLiteral("NaCl")), true);
}

void TestMolvaneCollection::zoomRescalesAndReloads()
{
    MolvaneWidget *graphic = addGraphic();
    graphic->setHtml(
        QStringLiteral("<html><body style=\" font-size:12pt;\"><p>CO2</p></body></html>"));
    // Zooming rewrites the sizes inside the stored HTML, 12 pt times 1.5 being 18 pt, and then
    // loads the result into the editor. Checking both places catches a change that reaches only
    // one of them.
    m_collection->setZoom(1.5);
    QVERIFY(graphic->html().contains(QStringLiteral("font-size:18pt;")));
    QCOMPARE(m_collection->editor()->toPlainText(), QStringLiteral("CO2"));
    QVERIFY(m_collection->editor()->toHtml().contains(QStringLiteral("font-size:18pt")));
}

// The rows differ in what the editor would normalise: body font, paragraph margins, pixel against
// point sizes, markup against plain text, and the absence of any text.
void TestMolvaneCollection::graphicsAddedTogetherTakeTheEditorsFormWhenRead_data()
{
    QTest::addColumn<QString>("html");
    QTest::newRow("written elsewhere, no body font")
        << QStringLiteral("<html><body><p style=\"margin:0px;\"><span style=\" "
                          "font-family:'Times New Roman'; font-size:18pt;\">Fe3+(aq) + 3OH-(aq) "
                          "=&gt; Fe(OH)3(s)</span></p><p>2H2 + O2</p></body></html>");
    QTest::newRow("another body font")
        << QStringLiteral("<html><body style=\" font-family:'Arial'; font-size:20pt;\">"
                          "<p align=\"center\"><span style=\" color:#ff0000;\">Cu2+</span> "
                          "<b>blue</b></p></body></html>");
    QTest::newRow("pixel sizes, a colour and an underline")
        << QStringLiteral("<p><span style=\" font-size:16px; color:#0000ff; "
                          "text-decoration: underline;\">NaCl</span>(aq)</p>");
    QTest::newRow("plain text") << QStringLiteral("2H2 + O2 => 2H2O");
    QTest::newRow("entities and a tab") << QStringLiteral("<p>a &lt; b &amp; c\td</p>");
    QTest::newRow("empty paragraph") << QStringLiteral("<p></p>");
    QTest::newRow("empty") << QString();
}

// A graphic that is added among others and never shown must read exactly as if it had passed
// through the entry box as it was added, and a zoom change on the way must come after that.
void TestMolvaneCollection::graphicsAddedTogetherTakeTheEditorsFormWhenRead()
{
    QFETCH(QString, html);
    // Builds a graphic with its HTML set but not yet added, so that each of the four compared
    // graphics starts from identical content and differs only in how it is added and zoomed.
    const auto made = [this, &html] {
        auto *graphic = static_cast<MolvaneWidget *>(
            m_collection->createGraphic(QStringLiteral("owner"), QStringLiteral("user")));
        graphic->setHtml(html);
        return graphic;
    };
    // The box has shown a graphic before, as it has in a window.
    addGraphic();
    // These two are the reference results: added singly, each passes through the entry box
    // immediately. The second is zoomed afterwards, which fixes the order that deferred loading
    // has to reproduce.
    MolvaneWidget *loaded = made();
    m_collection->addGraphic(loaded);
    MolvaneWidget *loadedThenZoomed = made();
    m_collection->addGraphic(loadedThenZoomed);
    loadedThenZoomed->setZoom(2.0);

    // Created after the reference graphics were loaded, so the count covers the batch alone: three
    // graphics added, one load.
    QSignalSpy loads(m_collection->entryButtonBar(), &WzMEntryButtonBar::needUpdate);
    m_collection->beginAddingGraphics();
    MolvaneWidget *deferred = made();
    m_collection->addGraphic(deferred);
    MolvaneWidget *deferredThenZoomed = made();
    m_collection->addGraphic(deferredThenZoomed);
    MolvaneWidget *last = addGraphic();
    // The text is set while the batch is still open, so the load done at its end is what brings it
    // into the editor.
    last->setHtml(reaction);
    m_collection->endAddingGraphics();
    // Only the current graphic went through the box.
    QCOMPARE(m_collection->currentMolvaneGraphic(), last);
    QCOMPARE(m_collection->editor()->toPlainText(), reaction);
    QCOMPARE(loads.count(), 1);
    // This has to be checked before html() is called on the deferred graphics, because reading the
    // HTML is what settles it.
    QVERIFY(last->htmlSettled());
    QVERIFY(!deferred->htmlSettled());
    QVERIFY(!deferredThenZoomed->htmlSettled());

    // A zoom change on an unsettled graphic must not settle it. The zoom is remembered and applied
    // after the conversion, giving the same HTML as the graphic that was loaded first and zoomed
    // second.
    deferredThenZoomed->setZoom(2.0);
    QVERIFY(!deferredThenZoomed->htmlSettled());
    QCOMPARE(deferred->html(), loaded->html());
    QVERIFY(deferred->htmlSettled());
    QCOMPARE(deferredThenZoomed->html(), loadedThenZoomed->html());
    // Settling the other graphics on reading must leave the text of the current graphic in the
    // editor.
    QCOMPARE(m_collection->editor()->toPlainText(), reaction);
}

// A block of -1 means that the caret has to stay where it was. A press below the text is a
// different case: it does move the caret, to the first paragraph.
void TestMolvaneCollection::pressMovesTheCaret_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("where");
    QTest::addColumn<int>("block");

    // where: -1 at y 0, -2 below all the text, otherwise inside that paragraph.
    QTest::newRow("left press in the last paragraph") << int(Qt::LeftButton) << 2 << 2;
    QTest::newRow("left press in the middle paragraph") << int(Qt::LeftButton) << 1 << 1;
    QTest::newRow("left press below the text goes to the start") << int(Qt::LeftButton) << -2 << 0;
    QTest::newRow("left press at y 0 changes nothing") << int(Qt::LeftButton) << -1 << -1;
    QTest::newRow("right press changes nothing") << int(Qt::RightButton) << 2 << -1;
}

void TestMolvaneCollection::pressMovesTheCaret()
{
    QFETCH(int, button);
    QFETCH(int, where);
    QFETCH(int, block);
    MolvaneWidget *graphic = addGraphic();
    type(QStringLiteral("H2\nO2\nH2O"));
    paintGraphic(graphic);
    // Three paragraphs give four entries, since the list starts with the upper edge of the first
    // one. Paragraph i therefore lies between entries i and i + 1, and the mean of the two is a
    // height inside it.
    const QList<int> bottoms = graphic->document().paragraphBottoms();
    QCOMPARE(bottoms.size(), 4);

    MolvaneTextEdit *editor = m_collection->editor();
    QTextCursor cursor = editor->textCursor();
    // In "H2\nO2\nH2O" position 5 is the end of the second paragraph. It is not the start of any
    // paragraph, so even a press that selects the second one produces a visible move.
    cursor.setPosition(5);
    editor->setTextCursor(cursor);
    int y = 0;
    if (where == -2)
        y = bottoms.last() + 10;
    else if (where >= 0)
        y = (bottoms.at(where) + bottoms.at(where + 1)) / 2;
    pressAt(graphic, Qt::MouseButton(button), y);
    // scrollDisplay() tells the two outcomes apart as well: it stays true when the press is
    // ignored and is false once the press has moved the caret.
    if (block < 0) {
        QCOMPARE(editor->textCursor().position(), 5);
        QVERIFY(m_collection->scrollDisplay());
    } else {
        QCOMPARE(editor->textCursor().blockNumber(), block);
        QCOMPARE(editor->textCursor().positionInBlock(), 0);
        QVERIFY(!m_collection->scrollDisplay());
    }
}

void TestMolvaneCollection::moveCursorToBlock_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("expected");
    QTest::newRow("the last paragraph") << 2 << 2;
    QTest::newRow("the first paragraph") << 0 << 0;
    QTest::newRow("beyond the last goes to the start") << 3 << 0;
}

// Typing leaves the caret at the end of the third paragraph, so the row for that paragraph passes
// only if the caret really goes to its start. Block 3 does not exist among blocks 0 to 2 and falls
// back to the first.
void TestMolvaneCollection::moveCursorToBlock()
{
    QFETCH(int, block);
    QFETCH(int, expected);
    type(QStringLiteral("H2\nO2\nH2O"));
    m_collection->moveCursorToBlock(block);
    const QTextCursor cursor = m_collection->editor()->textCursor();
    QCOMPARE(cursor.blockNumber(), expected);
    QCOMPARE(cursor.positionInBlock(), 0);
    QVERIFY(!m_collection->scrollDisplay());
}

// recordEditorBlockTops() measures only while editorChanged() is true and clears that flag, which
// makes repeated calls cheap but leaves the list stale until the flag is set again.
void TestMolvaneCollection::editorBlockTopsAreMeasuredOnce()
{
    MolvaneTextEdit *editor = m_collection->editor();
    showEditor(400);
    type(QStringLiteral("H2\nO2\nH2O"));
    m_collection->recordEditorBlockTops(editor);
    // Kept as a copy, so that the comparison after the next typing is with the old measurement and
    // not with the list itself.
    const QList<int> tops = m_collection->editorBlockTops();
    QCOMPARE(tops.size(), 3);
    QCOMPARE(tops.first(), 0);
    QVERIFY(tops.at(1) > 0);
    QVERIFY(tops.at(2) > tops.at(1));
    // Asks the editor which block lies at the measured height. This works because nothing is
    // scrolled at this size, so document heights and viewport heights agree.
    QCOMPARE(editor->cursorForPosition(QPoint(0, tops.at(2))).blockNumber(), 2);
    QVERIFY(!m_collection->editorChanged());

    // Without a change nothing is measured again.
    type(QStringLiteral("\nCl2"));
    m_collection->recordEditorBlockTops(editor);
    QCOMPARE(m_collection->editorBlockTops(), tops);
    // There is no graphic in this test, and typing alone has left the flag cleared. The slot is
    // called by hand to allow a new measurement, which then finds the fourth block.
    m_collection->textEditChanged();
    m_collection->recordEditorBlockTops(editor);
    QCOMPARE(m_collection->editorBlockTops().size(), 4);
}

void TestMolvaneCollection::viewScrollScrollsTheEditor()
{
    QScrollArea area;
    area.resize(300, 100);
    // The area is a local and dies at the end of the test, before cleanup() destroys the
    // collection. That is why it is detached again on the last line.
    m_collection->setScrollArea(&area);
    m_collection->buildScrollConnections();
    MolvaneTextEdit *editor = m_collection->editor();
    showEditor(60);
    MolvaneWidget *graphic = addGraphic();
    type(QStringLiteral("H2\nO2\nH2O\nCl2\nNaCl\nKBr\nCO2"));
    paintGraphic(graphic);
    // The editor scrolled to its caret while the text was typed, which holds the next view
    // scroll back from the editor once.
    m_collection->scrollValueChanged(0);
    QVERIFY(m_collection->scrollEntry());
    QVERIFY(m_collection->editorChanged());

    // Right after an edit, a view scroll takes the editor to its top and measures it.
    const int value = graphic->document().paragraphBottoms().at(1) - 1;
    // This first call only resets and measures: the editor goes to the top, its seven block tops
    // are recorded and the change flag is cleared. The same value passed a second time can then be
    // turned into an editor position.
    m_collection->scrollValueChanged(value);
    QVERIFY(!m_collection->editorChanged());
    const QList<int> tops = m_collection->editorBlockTops();
    QCOMPARE(tops.size(), 7);
    QScrollBar *bar = editor->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    QCOMPARE(bar->value(), 0);

    // Below the bottom of the first paragraph: the editor goes to its second paragraph.
    m_collection->scrollValueChanged(value);
    // A scroll bar clamps its value to its maximum, so the expected position is the second block's
    // top or the end of the range, whichever is smaller.
    QCOMPARE(bar->value(), std::min(tops.at(1), bar->maximum()));
    QVERIFY(m_collection->scrollEntry());
    m_collection->setScrollArea(nullptr);
}

// The step is 40 times the natural logarithm of the scroll maximum, cut to an integer. For 10000
// that is 368, so a bar at 5000 ends at 4632 or 5368. A maximum of 1 has logarithm 0 and gives no
// step, and a maximum of 0, which has no finite logarithm, must leave the bar still.
void TestMolvaneCollection::wheelSteps_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("expected");
    const int start = 5000;
    const int step = int(40 * std::log(10000.0));
    QTest::newRow("forward moves up") << 10000 << 120 << start - step;
    QTest::newRow("backward moves down") << 10000 << -120 << start + step;
    // With a vertical angle of zero the event takes the same direction as a negative angle.
    QTest::newRow("horizontal moves down") << 10000 << 0 << start + step;
    QTest::newRow("a range of one has no step") << 1 << 120 << 1;
    QTest::newRow("no range, no move") << 0 << 120 << 0;
}

void TestMolvaneCollection::wheelSteps()
{
    QFETCH(int, maximum);
    QFETCH(int, angle);
    QFETCH(int, expected);
    QScrollArea area;
    m_collection->setScrollArea(&area);
    QScrollBar *bar = area.verticalScrollBar();
    // The range is set before the value because the value is clamped to it: with a maximum of 1
    // the 5000 becomes 1, which is then also the expected result.
    bar->setRange(0, maximum);
    bar->setValue(5000);
    sendWheel(m_collection.get(), angle);
    QCOMPARE(bar->value(), expected);
    m_collection->setScrollArea(nullptr);
}

// Each trigger advances the current graphic by one style, and the tool tip, the menu's default
// action, the decimal places box and the signal must all follow in the same step.
void TestMolvaneCollection::displayStyleCycle()
{
    QToolBar bar;
    m_collection->createParameterBar(&bar);
    MolvaneWidget *graphic = addGraphic();
    QAction *style = m_collection->displayStyleAction();
    QVERIFY(style);
    QCOMPARE(style->objectName(), QStringLiteral("_calcDisplayStyle"));
    QSignalSpy updated(m_collection.get(), &MolvaneCollection::updatedGlobalParameters);

    struct Step
    {
        int type;
        const char *toolTip;
        bool decimalPlaces;
    };
    // Listed in the order of the walk, not by number. A new graphic starts at 0, so the first
    // trigger gives 4 and the seventh returns to 0. The flag says whether the style uses the
    // number in the decimal places box.
    const Step steps[] = {
        {4, "Display as a simplified rational if possible", false},
        {6, "Display as an UNSIMPLIFIED rational if possible", false},
        {1, "Round to set number of decimal places", true},
        {2, "Fix to set number of decimal places, padding with zeros if necessary", true},
        {3, "Display as scientific notation with a set number of decimal places in mantissa", true},
        {5, "Display using given number of significant figures", true},
        {0, "Leave numbers unrounded (or fixed)", false},
    };
    int count = 0;
    for (const Step &step : steps) {
        style->trigger();
        ++count;
        QCOMPARE(graphic->parameters().displayType, step.type);
        QCOMPARE(style->toolTip(), QString::fromLatin1(step.toolTip));
        // The default action is found by type number, including types 3, 4 and 6, whose actions
        // exist without being listed in the menu.
        QCOMPARE(
            m_collection->styleMenu()->defaultAction(), m_collection->displayAction(step.type));
        QCOMPARE(m_collection->decimalPlacesBox()->isEnabled(), step.decimalPlaces);
        QCOMPARE(updated.size(), count);
    }

    // A stored type the program does not know starts the walk again at Decimal.
    graphic->parameters().displayType = 9;
    style->trigger();
    QCOMPARE(graphic->parameters().displayType, 0);
}

void TestMolvaneCollection::displayStyleMenu()
{
    QToolBar bar;
    m_collection->createParameterBar(&bar);
    QMenu *menu = m_collection->styleMenu();
    QStringList texts;
    for (const QAction *action : menu->actions())
        texts.append(action->text());
    // The menu lists four of the seven styles; the others are reached through displayAction() or
    // by cycling.
    QCOMPARE(texts,
        QStringList({QStringLiteral("Decimal"), QStringLiteral("Rounded"), QStringLiteral("Fix"),
            QStringLiteral("Significant Figures")}));
    QCOMPARE(menu->defaultAction()->text(), QStringLiteral("Decimal"));
    QCOMPARE(m_collection->displayAction(3)->text(), QStringLiteral("Scientific Notation"));
    QCOMPARE(m_collection->displayAction(6)->text(), QStringLiteral("Unsimplified Exact"));

    MolvaneWidget *graphic = addGraphic();
    // Choosing a style also switches the graphic to tracking, so the state before the choice is
    // checked first.
    QVERIFY(!graphic->isTracking());
    QSignalSpy updated(m_collection.get(), &MolvaneCollection::updatedGlobalParameters);
    m_collection->displayAction(1)->trigger();
    QCOMPARE(graphic->parameters().displayType, 1);
    QVERIFY(graphic->isTracking());
    // A choice is an edit; the same choice again and filling the bar are none.
    QCOMPARE(updated.size(), 1);
    m_collection->displayAction(1)->trigger();
    m_collection->updateParameterToolbar();
    QCOMPARE(updated.size(), 1);
    QVERIFY(m_collection->decimalPlacesBox()->isEnabled());
    QCOMPARE(menu->defaultAction(), m_collection->displayAction(1));
    // Type 4 has no use for a number of places, so the box that type 1 enabled must be disabled
    // again.
    m_collection->displayAction(4)->trigger();
    QCOMPARE(graphic->parameters().displayType, 4);
    QVERIFY(!m_collection->decimalPlacesBox()->isEnabled());
}

void TestMolvaneCollection::decimalPlaces()
{
    QToolBar bar;
    m_collection->createParameterBar(&bar);
    MolvaneWidget *graphic = addGraphic();
    QSpinBox *places = m_collection->decimalPlacesBox();
    QCOMPARE(places->objectName(), QStringLiteral("_calcDP"));
    QCOMPARE(places->maximum(), 6);
    QSignalSpy updated(m_collection.get(), &MolvaneCollection::updatedGlobalParameters);
    places->setValue(4);
    QCOMPARE(graphic->parameters().dp, 4);
    QCOMPARE(updated.size(), 1);

    // Showing a record never writes back into it, even a value the box cannot show.
    graphic->parameters().dp = 9;
    graphic->parameters().displayType = 8;
    m_collection->updateParameterToolbar();
    QCOMPARE(places->value(), 6);
    QCOMPARE(graphic->parameters().dp, 9);
    QCOMPARE(graphic->parameters().displayType, 8);
    // An unknown display type leaves the box usable.
    QVERIFY(places->isEnabled());
    QCOMPARE(updated.size(), 1);
}

void TestMolvaneCollection::examinationModeBar()
{
    // The mode has to be on before the bar is created, because creation decides which controls
    // exist. In this mode there is no style action and no decimal places box, and the accessors
    // return null.
    setExamModeOn(true);
    QToolBar bar;
    m_collection->createParameterBar(&bar);
    QCOMPARE(bar.actions().size(), 3);
    QVERIFY(!m_collection->displayStyleAction());
    QVERIFY(!m_collection->decimalPlacesBox());
    auto *clear = bar.findChild<QPushButton *>(QStringLiteral("_newEquation"));
    QVERIFY(clear);
    type(reaction);
    // A press without a release is enough: the button clears the editor on the way down.
    QTest::mousePress(clear, Qt::LeftButton);
    QVERIFY(m_collection->editor()->toPlainText().isEmpty());
    // Adding a graphic and refreshing the bar both update controls that were not created here; the
    // two calls have to get through with null pointers.
    addGraphic();
    m_collection->updateParameterToolbar();
}

void TestMolvaneCollection::parameterSlots()
{
    MolvaneWidget *graphic = addGraphic();
    // A reference to the live record, so the later checks see what the slots change in it without
    // fetching it again.
    WzGlobalParameters &parameters = graphic->parameters();
    QCOMPARE(m_collection->globalParametersReport(), parameters.id + QStringLiteral(" : 1"));

    m_collection->globalParametersCopy();
    QCOMPARE(QGuiApplication::clipboard()->text(), parameters.toText());

    const QString id = parameters.id;
    QSignalSpy updated(m_collection.get(), &MolvaneCollection::updatedGlobalParameters);
    // Breaking the link gives the record a new identifier with the same "DP-" prefix, which
    // separates it from graphics that still carry the old one.
    m_collection->globalParametersBreakLink();
    QVERIFY(parameters.id != id);
    QVERIFY(parameters.id.startsWith(QStringLiteral("DP-")));
    QCOMPARE(updated.size(), 1);

    m_collection->globalParametersRegen();
    QCOMPARE(updated.size(), 2);

    QSignalSpy window(m_collection.get(), &MolvaneCollection::updateWindow);
    int shown = 0;
    const WzGlobalParameters *edited = nullptr;
    bool openWhileShown = false;
    // The callback stands in for the dialog and receives the record itself, not a copy. It returns
    // false, as for a cancelled dialog, yet the dp of 5 written into the record remains, and the
    // window and parameter signals are still sent once.
    m_collection->setParametersDialog([&](WzGlobalParameters &record) {
        ++shown;
        edited = &record;
        openWhileShown = m_collection->parametersDialogOpen();
        // A second request while the dialog is open shows no second dialog.
        m_collection->globalParametersDisplay();
        record.dp = 5;
        return false;
    });
    m_collection->globalParametersDisplay();
    QCOMPARE(shown, 1);
    QCOMPARE(edited, &parameters);
    QVERIFY(openWhileShown);
    QCOMPARE(parameters.dp, 5);
    QCOMPARE(window.size(), 1);
    QCOMPARE(updated.size(), 3);
    QVERIFY(!m_collection->parametersDialogOpen());
}

void TestMolvaneCollection::regeneratingReachesEveryGraphicOfTheSet()
{
    // Two graphics share one parameter set, a third has a set of its own.
    MolvaneWidget *first = addGraphic();
    // The wide range makes it very unlikely that a regeneration draws the same number again, so a
    // changed value can be tested with a plain inequality.
    first->parameters().loadDefinition(QStringLiteral("$a=range(1,100000)"), QString(), false);
    MolvaneWidget *other = addGraphic();
    other->parameters().loadDefinition(QStringLiteral("$b=range(1,100000)"), QString(), false);
    MolvaneWidget *linked = addGraphic();
    // Assigning the whole record copies the identifier along with the values, and this is what
    // links the two graphics.
    linked->parameters() = first->parameters();
    // The graphic added last is the current one, so the selection is moved back to make the first
    // one the source of the regeneration.
    m_collection->changeSelection(first);
    const QString before = first->parameters().current;
    const QString otherBefore = other->parameters().current;
    QCOMPARE(linked->parameters().current, before);
    for (MolvaneWidget *graphic : {first, other, linked})
        graphic->setThumbnailDirty(false);
    QSignalSpy filmStrip(m_collection.get(), &WzGraphicCollection::updateFilmStrip);

    m_collection->globalParametersRegen();
    QVERIFY(first->parameters().current != before);
    QCOMPARE(linked->parameters().current, first->parameters().current);
    QVERIFY(first->parameters().updated > 0);
    QVERIFY(first->thumbnailDirty());
    QVERIFY(linked->thumbnailDirty());
    QVERIFY(linked->isTracking());
    QVERIFY(!filmStrip.isEmpty());
    // The third graphic has its own set and must keep both its values and its thumbnail.
    QCOMPARE(other->parameters().current, otherBefore);
    QVERIFY(!other->thumbnailDirty());

    // A set that cannot change (here a locked one) redraws and shares nothing.
    first->parameters().locked = true;
    first->setThumbnailDirty(false);
    linked->setThumbnailDirty(false);
    const QString locked = first->parameters().current;
    m_collection->globalParametersRegen();
    QCOMPARE(first->parameters().current, locked);
    QVERIFY(!linked->thumbnailDirty());
}

void TestMolvaneCollection::theDialogSharesOnlyWhatWasAccepted()
{
    MolvaneWidget *first = addGraphic();
    first->parameters().loadDefinition(QStringLiteral("$a=range(1,100000)"), QString(), false);
    MolvaneWidget *linked = addGraphic();
    linked->parameters() = first->parameters();
    m_collection->changeSelection(first);
    const QString before = first->parameters().current;
    bool accept = false;
    // The lambda captures accept by reference, so one callback serves both runs. It regenerates
    // the record each time; only its answer differs, and the answer decides whether the linked
    // graphic receives the new values.
    m_collection->setParametersDialog([&](WzGlobalParameters &record) {
        record.regenerateIfDue();
        return accept;
    });

    // Cancelled: the shown graphic is drawn again, the linked one keeps its values.
    first->setThumbnailDirty(false);
    m_collection->globalParametersDisplay();
    QVERIFY(first->thumbnailDirty());
    QCOMPARE(linked->parameters().current, before);

    accept = true;
    m_collection->globalParametersDisplay();
    QVERIFY(first->parameters().current != before);
    QCOMPARE(linked->parameters().current, first->parameters().current);
}

// QToolBar::addWidget() makes the tool bar the parent of the widget, so the collection does not
// control how long its bars live. The two blocks cover both orders: tool bars destroyed first,
// then the collection destroyed first.
void TestMolvaneCollection::barsMayBeDeletedByTheirToolBars()
{
    {
        auto collection = std::make_unique<MolvaneCollection>();
        auto buttons = std::make_unique<QToolBar>();
        auto text = std::make_unique<QToolBar>();
        buttons->addWidget(collection->entryButtonBar());
        text->addWidget(collection->entryTextBar());
        auto parameters = std::make_unique<QToolBar>();
        collection->createParameterBar(parameters.get());
        // The editor goes with the text bar and the button bar with its own tool bar. Afterwards
        // the accessors must return null, and clearing or updating must cope with having no
        // editor.
        text.reset();
        buttons.reset();
        QVERIFY(!collection->entryButtonBar());
        QVERIFY(!collection->editor());
        collection->clearEquation();
        collection->updateFromTextEditor(QString(), QString(), 0, true);
        parameters.reset();
    }
    {
        auto buttons = std::make_unique<QToolBar>();
        auto text = std::make_unique<QToolBar>();
        auto parameters = std::make_unique<QToolBar>();
        // Declared after the tool bars and then reset explicitly, so the collection dies while
        // they still hold its widgets.
        auto collection = std::make_unique<MolvaneCollection>();
        buttons->addWidget(collection->entryButtonBar());
        text->addWidget(collection->entryTextBar());
        collection->createParameterBar(parameters.get());
        collection.reset();
        // The button tool bar still has its one entry after the collection has gone.
        QCOMPARE(buttons->actions().size(), 1);
    }
}

// Provides main() with a QApplication, which these widget tests need. The moc output is included
// below it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestMolvaneCollection)
#include "tst_molvanecollection.moc"
