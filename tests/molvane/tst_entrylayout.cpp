/*
 * Checks how paragraphs of entry runs are broken into lines, measured and painted by the static
 * functions of WzAEDocument. A test builds a paragraph, lays it out against a pixel limit, then
 * reads back the line texts, the stored extents and the points where runs were drawn. Runs of
 * fixed size give exact sums without a painter, while real text and chemistry runs are measured on
 * a canvas and compared with widths taken from that same canvas. Layout and measuring both write
 * the extent kept in a line, so the order of the two calls decides what that extent holds.
 */
#include "WzAEDocument.h"

#include "EntryCanvas.h"
#include "WzAEChemString.h"
#include "WzAELine.h"
#include "WzAEParagraph.h"
#include "WzAETextString.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>

namespace {

// A run of a fixed size that counts its measures and remembers where it was drawn.
class FixedRun : public WzAEBase
{
public:
    // The extent keeps no ascent of its own: it is folded into the height and comes back as height
    // minus depth. With the defaults the height is 10 + 3 = 13 and the depth 3.
    FixedRun(const QString &text, double width, double ascent = 10.0, double depth = 3.0)
        : m_text(text)
    {
        m_size.width = width;
        m_size.height = ascent + depth;
        m_size.depth = depth;
    }

    WzQExtent draw(QPainter *, double &x, double baselineY) override
    {
        // The start is stored before x moves on; after the next statement it would be the right
        // edge of the run instead.
        drawnAt = QPointF(x, baselineY);
        x += m_size.width;
        return m_size;
    }
    WzQExtent measure(QPainter *) override
    {
        // Lets a test tell a line that was laid out again from one whose stored extent was reused.
        ++measures;
        return m_size;
    }
    bool isUnderlined() const override { return false; }
    bool reservedQuery() const override { return false; }
    bool isText() const override { return false; }
    QString text() const override { return m_text; }
    QString displayText() const override { return m_text; }
    QString editText() const override { return m_text; }
    QString toLatex() const override { return m_text; }
    QString toInlineLatex() const override { return m_text; }
    QString toLibreOffice() const override { return m_text; }
    QString toMathML() const override { return m_text; }
    QString toWordMath(double) const override { return m_text; }
    bool isSolutionLine() const override { return false; }
    bool endsWithLineBreak() const override { return false; }
    bool endsWithAlignMark() const override { return false; }
    // Refusing to split, together with the -1 from firstBreak, leaves the layout only the choice
    // of moving this run whole or keeping it.
    bool splitToWidth(QPainter *, int) override { return false; }
    int firstBreak(QPainter *) override { return -1; }

    int measures = 0;
    QPointF drawnAt;

private:
    QString m_text;
    WzQExtent m_size;
};

WzFontColor arial12()
{
    WzFontColor font;
    font.font = QFont(QStringLiteral("Arial"), 12);
    font.color = Qt::black;
    return font;
}

// A paragraph of one line holding the runs.
std::unique_ptr<WzAEParagraph> paragraphOf(std::initializer_list<WzAEBase *> runs)
{
    // Runs are appended in argument order, so m_runs.at(i) is the i-th argument. Tests keep the
    // plain pointers to look at runs later, which works only while the paragraph is alive.
    auto paragraph = std::make_unique<WzAEParagraph>();
    auto *line = new WzAELine;
    for (WzAEBase *run : runs)
        line->m_runs.append(run);
    paragraph->m_lines.append(line);
    return paragraph;
}

// One string for each line, its runs joined without a separator: runs "a" and "b" on one line give
// "ab".
QStringList lineTexts(const WzAEParagraph &paragraph)
{
    QStringList texts;
    for (const WzAELine *line : paragraph.m_lines)
        texts.append(WzAEDocument::lineText(line));
    return texts;
}

} // namespace

// A slot whose name ends in _data fills the table for the slot of the same name, which Qt Test
// then runs once for each row. Each test builds its own paragraphs, so the slots do not depend on
// their order.
class TestEntryLayout : public QObject
{
    Q_OBJECT

private slots:
    void runsThatFitStayAndAreNotMeasuredAgain();
    void wholeRunsMoveToANewLine();
    void plainTextWrapsAtSpaces();
    void longPlainTextWrapsIntoLinesThatFit();
    void singleCharacterRemainderIsShown();
    void overlongChemistryRunStaysWholeOnItsLine();
    void overlongTextRunKeepsItsFirstWord();
    void negativeLimitLaysOutNothing();
    void newLineTakesTheRunsFromAnIndex();
    void lineAndParagraphSizes();
    void alignmentShiftsLines_data();
    void alignmentShiftsLines();
    void overlongLineIsAlignedAsTheDocumentWidth();
};

void TestEntryLayout::runsThatFitStayAndAreNotMeasuredAgain()
{
    auto *a = new FixedRun(QStringLiteral("a"), 40);
    auto *b = new FixedRun(QStringLiteral("b"), 50);
    auto paragraph = paragraphOf({a, b});
    WzAELine *line = paragraph->m_lines.first();
    // A null result means that nothing was left over for another line: 40 + 50 = 90 is within 100.
    // The null painter will do because FixedRun never touches it.
    QCOMPARE(WzAEDocument::layoutLine(line, nullptr, 100), nullptr);
    QCOMPARE(line->m_runs.size(), 2);
    QCOMPARE(line->m_extent.width, 90.0);
    QCOMPARE(line->m_extent.height, 13.0);
    QCOMPARE(line->m_extent.depth, 3.0);
    QCOMPARE(a->measures, 1);
    QCOMPARE(WzAEDocument::layoutLine(line, nullptr, 100), nullptr);
    QCOMPARE(a->measures, 1);
    // One pixel of slack still counts as fitting.
    QCOMPARE(WzAEDocument::layoutLine(line, nullptr, 89), nullptr);
    QCOMPARE(a->measures, 1);
    // Narrower: laid out again.
    std::unique_ptr<WzAELine> rest(WzAEDocument::layoutLine(line, nullptr, 60));
    // The stored width of 90 exceeds 60 by more than the pixel of slack, so the extent can't be
    // reused and the runs are measured afresh. The line handed back belongs to the caller, hence
    // the unique_ptr.
    QCOMPARE(a->measures, 2);
    QVERIFY(rest);
}

void TestEntryLayout::wholeRunsMoveToANewLine()
{
    auto *a = new FixedRun(QStringLiteral("a"), 40);
    auto *b = new FixedRun(QStringLiteral("b"), 50);
    auto *c = new FixedRun(QStringLiteral("c"), 30);
    auto paragraph = paragraphOf({a, b, c});
    WzAEDocument::layoutParagraph(paragraph.get(), nullptr, 100);
    QCOMPARE(paragraph->m_widthLimit, 100);
    // 40 + 50 = 90 fits in 100, but adding 30 makes 120, so c moves whole to a second line.
    QCOMPARE(lineTexts(*paragraph), (QStringList {"ab", "c"}));
    QCOMPARE(paragraph->m_lines.at(1)->m_runs.first(), c);
    QCOMPARE(paragraph->m_lines.at(1)->m_alignment, EntryAlignment::Left);
    WzAEDocument::layoutParagraph(paragraph.get(), nullptr, 60);
    // At 60 the first line breaks again, since 90 is too wide. Run b can't be joined by c either,
    // as 50 + 30 = 80, and each run ends up alone.
    QCOMPARE(lineTexts(*paragraph), (QStringList {"a", "b", "c"}));
}

void TestEntryLayout::plainTextWrapsAtSpaces()
{
    EntryCanvas canvas;
    const WzFontColor font = arial12();
    auto paragraph = paragraphOf({new WzAETextString(QStringLiteral("aaa bbb ccc"), font)});
    const double whole = canvas.width(QStringLiteral("aaa bbb ccc"), font);
    // The limit is cut to whole pixels and then raised by two, which leaves room for the first two
    // words and their trailing space. The check below makes sure that the whole text is still too
    // wide.
    const int limit = int(canvas.width(QStringLiteral("aaa bbb "), font)) + 2;
    QVERIFY(limit < whole);
    WzAEDocument::layoutParagraph(paragraph.get(), &canvas.painter, limit);
    // The space at the break stays at the end of the first line. That is why joining the lines
    // gives the original text back without anything being inserted.
    QCOMPARE(lineTexts(*paragraph), (QStringList {"aaa bbb ", "ccc"}));
    QCOMPARE(WzAEDocument::paragraphText(paragraph.get()), QStringLiteral("aaa bbb ccc"));
    for (const WzAELine *line : paragraph->m_lines)
        QVERIFY(line->m_extent.width <= limit);
}

void TestEntryLayout::longPlainTextWrapsIntoLinesThatFit()
{
    EntryCanvas canvas;
    const WzFontColor font = arial12();
    QString text;
    // The numbers run from 0 to 59 * 7 = 413, so words have one to three digits and lines don't
    // all break after the same pattern.
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("word%1 ").arg(i * 7);
    text += QStringLiteral("end");
    auto paragraph = paragraphOf({new WzAETextString(text, font),
        new WzAETextString(QStringLiteral(" and a second run"), font)});
    const int limit = 200;
    WzAEDocument::layoutParagraph(paragraph.get(), &canvas.painter, limit);
    QVERIFY(paragraph->m_lines.size() > 10);
    QCOMPARE(
        WzAEDocument::paragraphText(paragraph.get()), text + QStringLiteral(" and a second run"));
    const WzQExtent size = WzAEDocument::measureParagraph(paragraph.get(), &canvas.painter);
    QVERIFY(size.width <= limit);
    double heights = 0.0;
    for (const WzAELine *line : paragraph->m_lines) {
        QVERIFY(line->m_extent.width <= limit);
        QVERIFY(line->m_extent.width > 0.0);
        heights += line->m_extent.height;
    }
    // Paragraph height is the plain sum of the line heights, with no spacing added between lines.
    QCOMPARE(size.height, heights);
    // Every line but the last is nearly full: the next word would not have fitted.
    for (qsizetype i = 0; i + 1 < paragraph->m_lines.size(); ++i) {
        const QString next
            = WzAEDocument::lineText(paragraph->m_lines.at(i + 1)).section(' ', 0, 0);
        // The next word is taken without its trailing space, while the line's width includes its
        // own. The limit is lowered by one to allow for whole-pixel rounding, so with 200 the sum
        // must exceed 199.
        QVERIFY(paragraph->m_lines.at(i)->m_extent.width + canvas.width(next, font) > limit - 1);
    }
}

void TestEntryLayout::singleCharacterRemainderIsShown()
{
    EntryCanvas canvas;
    const WzFontColor font = arial12();
    auto paragraph = paragraphOf({new WzAETextString(QStringLiteral("aaa bbb c"), font)});
    const int limit = int(canvas.width(QStringLiteral("aaa bbb "), font)) + 1;
    QVERIFY(limit < canvas.width(QStringLiteral("aaa bbb c"), font));
    WzAEDocument::layoutParagraph(paragraph.get(), &canvas.painter, limit);
    // The remainder is just one character, the shortest there can be, and it must still get a line
    // of its own rather than be dropped.
    QCOMPARE(lineTexts(*paragraph), (QStringList {"aaa bbb ", "c"}));
}

void TestEntryLayout::overlongChemistryRunStaysWholeOnItsLine()
{
    EntryCanvas canvas;
    auto *run = new WzAEChemString;
    QString span = QStringLiteral("2KMnO4 + 16HCl -&gt; 2KCl + 2MnCl2 + 5Cl2 + 8H2O");
    run->resetFromSpan(span, arial12(), WzMOptions());
    auto paragraph = paragraphOf({run});
    const double width = run->measure(&canvas.painter).width;
    QVERIFY(width > 100.0);
    WzAEDocument::layoutParagraph(paragraph.get(), &canvas.painter, 100);
    QCOMPARE(paragraph->m_lines.size(), 1);
    // The marker stands in the width field in place of a real width, so code reading a width after
    // layout must expect it. The height is still a real one, as the check below shows.
    QCOMPARE(paragraph->m_lines.first()->m_extent.width, WzAELine::overlongMarker);
    QCOMPARE(paragraph->m_lines.first()->m_runs.size(), 1);
    QVERIFY(paragraph->m_lines.first()->m_extent.height > 10.0);
    // Measured, the line is as wide as its run.
    QCOMPARE(WzAEDocument::measureParagraph(paragraph.get(), &canvas.painter).width, width);
    // The layout looks no further: a run after it stays on its line.
    auto *after = new FixedRun(QStringLiteral("x"), 20);
    paragraph->m_lines.first()->m_runs.append(after);
    WzAEDocument::layoutParagraph(paragraph.get(), &canvas.painter, 100);
    QCOMPARE(paragraph->m_lines.size(), 1);
    QCOMPARE(paragraph->m_lines.first()->m_runs.size(), 2);
    QCOMPARE(after->measures, 0);
    // A run after a run that fits moves to a line of its own.
    auto *small = new FixedRun(QStringLiteral("s"), 20);
    auto mixed = paragraphOf({small, new WzAEChemString});
    auto *chemistry = static_cast<WzAEChemString *>(mixed->m_lines.first()->m_runs.at(1));
    chemistry->resetFromSpan(span, arial12(), WzMOptions());
    WzAEDocument::layoutParagraph(mixed.get(), &canvas.painter, 100);
    // The 20 pixel run fits and closes its line, because the chemistry is over 100 wide by itself.
    // On the second line the chemistry comes first, so it stays there and the line gets the
    // marker.
    QCOMPARE(mixed->m_lines.size(), 2);
    QCOMPARE(mixed->m_lines.at(1)->m_extent.width, WzAELine::overlongMarker);
}

void TestEntryLayout::overlongTextRunKeepsItsFirstWord()
{
    EntryCanvas canvas;
    const WzFontColor font = arial12();
    auto paragraph = paragraphOf({new WzAETextString(QStringLiteral("Unbreakable"), font)});
    WzAEDocument::layoutParagraph(paragraph.get(), &canvas.painter, 20);
    QCOMPARE(lineTexts(*paragraph), QStringList {"Unbreakable"});
    // Unlike chemistry, a text run gives the line a real width here, that of its first word cut to
    // whole pixels, even though it is over the limit of 20.
    QCOMPARE(paragraph->m_lines.first()->m_extent.width,
        double(int(canvas.width(QStringLiteral("Unbreakable"), font))));
    // A first word wider than the limit keeps the whole run on the line, which counts as wide
    // as that word.
    auto words = paragraphOf({new WzAETextString(QStringLiteral("Alpha Beta Gamma"), font)});
    WzAEDocument::layoutParagraph(words.get(), &canvas.painter, 10);
    QCOMPARE(lineTexts(*words), QStringList {"Alpha Beta Gamma"});
    QCOMPARE(words->m_lines.first()->m_extent.width,
        double(int(canvas.width(QStringLiteral("Alpha "), font))));
}

void TestEntryLayout::negativeLimitLaysOutNothing()
{
    auto *a = new FixedRun(QStringLiteral("a"), 40);
    auto paragraph = paragraphOf({a});
    WzAEDocument::layoutParagraph(paragraph.get(), nullptr, -1);
    // The limit is recorded even though no run is measured, so m_widthLimit alone doesn't show
    // that a layout took place.
    QCOMPARE(paragraph->m_widthLimit, -1);
    QCOMPARE(a->measures, 0);
    WzAEParagraph empty;
    WzAEDocument::layoutParagraph(&empty, nullptr, 100);
    QVERIFY(empty.m_lines.isEmpty());
}

void TestEntryLayout::newLineTakesTheRunsFromAnIndex()
{
    auto *a = new FixedRun(QStringLiteral("a"), 1);
    auto *b = new FixedRun(QStringLiteral("b"), 1);
    auto *c = new FixedRun(QStringLiteral("c"), 1);
    auto paragraph = paragraphOf({a, b, c});
    WzAELine *line = paragraph->m_lines.first();
    // Index 1 is the first run to move: a stays, b and c go over in order. A run is in just one of
    // the two lines afterwards, and the new line has an empty extent until it is measured or laid
    // out.
    std::unique_ptr<WzAELine> moved(WzAEDocument::newLine(line, 1));
    QCOMPARE(line->m_runs, QList<WzAEBase *> {a});
    QCOMPARE(moved->m_runs, (QList<WzAEBase *> {b, c}));
    QCOMPARE(moved->m_extent, WzQExtent());
    // An index past the end is allowed. It gives a line without runs and leaves the source line as
    // it was.
    std::unique_ptr<WzAELine> none(WzAEDocument::newLine(line, 5));
    QVERIFY(none->m_runs.isEmpty());
    QCOMPARE(line->m_runs, QList<WzAEBase *> {a});
}

void TestEntryLayout::lineAndParagraphSizes()
{
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    auto paragraph = paragraphOf({new FixedRun(QStringLiteral("a"), 30, 20, 2),
        new FixedRun(QStringLiteral("b"), 10, 8, 6)});
    paragraph->m_lines.append(new WzAELine);
    paragraph->m_lines.last()->m_runs.append(new FixedRun(QStringLiteral("c"), 55, 5, 1));
    const WzQExtent first = WzAEDocument::measureLine(paragraph->m_lines.first(), &painter);
    QCOMPARE(first.width, 40.0);
    QCOMPARE(first.depth, 6.0);
    // Ascent and depth are taken from different runs: the largest ascent is 20 from a, the largest
    // depth 6 from b, so the line is 26 high although its tallest run has only 22.
    QCOMPARE(first.height, 26.0);
    const WzQExtent size = WzAEDocument::measureParagraph(paragraph.get(), &painter);
    QCOMPARE(size.width, 55.0);
    // Heights add up, 26 + 6 = 32, while the width is that of the widest line, 55 against 40.
    QCOMPARE(size.height, 32.0);
    QCOMPARE(size.depth, 6.0);
    QCOMPARE(size.lineHeight, 0.0);
    // Without a painter the stored sizes come back.
    QCOMPARE(WzAEDocument::measureParagraph(paragraph.get(), nullptr), size);
    QCOMPARE(WzAEDocument::measureLine(paragraph->m_lines.first(), nullptr), first);
}

void TestEntryLayout::alignmentShiftsLines_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<double>("firstX");
    QTest::addColumn<double>("secondX");
    QTest::newRow("left") << EntryAlignment::Left << 7.5 << 7.0;
    // The free space goes in front of the line: 7.5 + (300 - 100) = 207.5 for the first and 7 +
    // (300 - 150) = 157 for the second. Centring uses half of it, giving 107.5 and 82.
    QTest::newRow("right") << EntryAlignment::Right << 207.5 << 157.0;
    QTest::newRow("centre") << EntryAlignment::Centre << 107.5 << 82.0;
}

void TestEntryLayout::alignmentShiftsLines()
{
    QFETCH(int, alignment);
    QFETCH(double, firstX);
    QFETCH(double, secondX);
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    auto *a = new FixedRun(QStringLiteral("a"), 100, 10, 4);
    auto *b = new FixedRun(QStringLiteral("b"), 150, 20, 5);
    auto paragraph = paragraphOf({a});
    paragraph->m_lines.append(new WzAELine);
    paragraph->m_lines.last()->m_runs.append(b);
    paragraph->m_alignment = alignment;
    // Painting aligns lines by their stored extents, so the paragraph is measured first. It needs
    // a real painter, because a null one only returns what is already stored.
    WzAEDocument::measureParagraph(paragraph.get(), &painter);
    double x = 7.5;
    WzAEDocument::paintParagraph(paragraph.get(), &painter, x, 40.0, 300.0);
    // The y passed in is the top of the paragraph, not a baseline. The first baseline is 40 + 10 =
    // 50, the second 40 + 14 + 20 = 74: top, height of the first line, ascent of the second.
    QCOMPARE(a->drawnAt, QPointF(firstX, 50.0));
    // Later lines start from the start truncated to a whole pixel.
    QCOMPARE(b->drawnAt, QPointF(secondX, 74.0));
    QCOMPARE(x, 7.0);
}

void TestEntryLayout::overlongLineIsAlignedAsTheDocumentWidth()
{
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    auto *a = new FixedRun(QStringLiteral("a"), 400, 10, 4);
    auto paragraph = paragraphOf({a});
    paragraph->m_alignment = EntryAlignment::Centre;
    WzAEDocument::measureParagraph(paragraph.get(), &painter);
    // Set by hand after measuring, since measuring would overwrite the marker. Counted as the
    // document's 400 pixels, the line has (400 - 400) / 2 = 0 of shift and starts at x itself.
    paragraph->m_lines.first()->m_extent.width = WzAELine::overlongMarker;
    double x = 10.0;
    WzAEDocument::paintParagraph(paragraph.get(), &painter, x, 0.0, 400.0);
    QCOMPARE(a->drawnAt.x(), 10.0);
}

// Creates the application object before the slots run, which the fonts need. The moc include has
// to follow because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestEntryLayout)
#include "tst_entrylayout.moc"
