/*
 * Builds small equation trees by hand, or from typed text, draws them onto a recording device and
 * compares the recorded lines and text positions with the layout stored in the tokens. A test
 * fills a Case, adds the table to the equation's root list and calls draw(); extents and layout
 * are read after that, since drawing is what brings them up to date. Expected positions are worked
 * out from the measured column widths, row heights and ascents, so the checks hold for whichever
 * font is installed. The option lookup alone is tested without drawing.
 */
#include "EquationTreeBuilder.h"
#include "LayoutFixture.h"
#include "ProcessValues.h"
#include "RecordingPaintDevice.h"
#include "TableLayout.h"

#include <QTest>

#include <cmath>

// Tables, grids, new-style and old-style matrices: columns as wide as their widest cell, rows as
// tall as their tallest, the rules, brackets and alignments drawn where the measure put them,
// and odd or huge trees laid out without harm.
class TestTableLayout : public QObject
{
    Q_OBJECT
private slots:
    void optionsTextIsFoundInTheFirstCell();
    void tableMeasuresRowsAndColumns();
    void minimumSizesGrowCellsAndRows();
    void decimalPointsLineUpInAColumn();
    void columnAlignments_data();
    void columnAlignments();
    void markAlignmentPastTheHundredthColumn();
    void tableRulesEveryBoundary();
    void gridRulesWhatTheOptionsSay_data();
    void gridRulesWhatTheOptionsSay();
    void centredCellsShareTheRowMiddle();
    void matrixBracketsCloseTheBody_data();
    void matrixBracketsCloseTheBody();
    void drawingLeavesTheOptionsAlone();
    void oddTables_data();
    void oddTables();
    void oldStyleColumnsAndRows();
    void oldStyleSeparatorsWidenTheGap();
    void oldStyleEmptyColumnTakesNoSpacing();
    void oldStyleRowsShareTheDeepestDepth();
    void hugeMatrices_data();
    void hugeMatrices();
    void typedTablesDraw_data();
    void typedTablesDraw();
};

namespace {

// The point handed to Draw. Expected x positions count from left and expected y positions from
// baseline, with y growing downwards.
constexpr double left = 50;
constexpr double baseline = 300;

// Hundredths of a millimetre per device pixel, as an inch has 2540 of them. Margins and spacings
// in the options are divided by this to get pixels: at 96 dpi it is about 26.46, so 3000 becomes
// about 113.4 pixels.
double unit()
{
    return 2540.0 / screenDpi();
}

// Infinity or NaN in one field is enough to fail. Such a value could spread from a division by
// zero or the maximum of an empty list into the sizes of the enclosing tokens.
bool finite(const WzQExtent &e)
{
    return std::isfinite(e.width) && std::isfinite(e.height) && std::isfinite(e.depth)
        && std::isfinite(e.alignPoint);
}

// Text positions reach the paint engine rounded to a fraction of a device unit.
bool near(double a, double b)
{
    // A NaN on either side makes the comparison false, so a broken position fails the test instead
    // of slipping through.
    return std::abs(a - b) < 0.05;
}

// An equation whose tree a test builds, drawn onto a recording device.
struct Case
{
    // The same base font goes into the options here and onto the painter in draw(), so measured
    // text and the metrics computed in the tests agree.
    Case() { options.Font = LayoutFixture::baseFont(); }

    WzQToken *text(const QString &s, int kind = TK_VARIABLE) { return build.token(kind, s); }
    // An empty list gives a cell without content. The contents go into the first token list, which
    // is where cellOf() and the tests look for them.
    WzQToken *cell(const QList<WzQToken *> &contents)
    {
        WzQToken *c = build.token(TK_TABLECELL);
        for (WzQToken *t : contents)
            c->m_tokenlist[0].append(t);
        return c;
    }
    // Cells are appended as they come, null pointers and tokens of other kinds included;
    // oddTables() uses this to build malformed rows.
    WzQToken *row(const QList<WzQToken *> &cells)
    {
        WzQToken *r = build.token(TK_TABLEROW);
        for (WzQToken *c : cells)
            r->m_tokenlist[0].append(c);
        return r;
    }
    // A table of the kind whose rows hold one cell per text; an options text goes first into
    // the first cell.
    WzQToken *table(int kind, const QList<QStringList> &rows, const QString &optionsText = {})
    {
        WzQToken *t = build.token(kind);
        for (const QStringList &texts : rows) {
            QList<WzQToken *> cells;
            for (const QString &s : texts) {
                // Texts that parse as a number become number tokens and the rest variables:
                // "12.25" gets an alignment mark to line up on, "x" does not.
                bool number = false;
                s.toDouble(&number);
                cells.append(cell({text(s, number ? TK_NUMBER : TK_VARIABLE)}));
            }
            t->m_tokenlist[0].append(row(cells));
        }
        // Needs a first row with a first cell. The options token goes in at index 0, so the
        // visible content of that cell moves to index 1, while the other cells keep theirs at
        // index 0.
        if (!optionsText.isEmpty()) {
            WzQToken *first = t->m_tokenlist[0].GetAt(0)->m_tokenlist[0].GetAt(0);
            first->m_tokenlist[0].InsertAt(0, text(optionsText, TK_OPTIONS));
        }
        return t;
    }
    // Hands the token back so that a test can build and add in one expression and read its layout
    // after draw(). The first token added starts at left; later ones follow it, so their x
    // positions are not measured from there.
    WzQToken *add(WzQToken *token)
    {
        equation.rootList.append(token);
        return token;
    }
    void draw()
    {
        // Clearing first means that the recorded calls belong to the latest drawing alone, which
        // lets a test draw twice and compare. The painter ends with this function, before the
        // recording is read.
        device.clear();
        QPainter painter(&device);
        painter.setFont(LayoutFixture::baseFont());
        equation.Draw(&painter, left, baseline, &options);
    }
    QList<QLineF> lines() const
    {
        QList<QLineF> result;
        for (const DrawCall &call : device.calls()) {
            if (call.kind == DrawCall::Lines)
                result += call.lines;
        }
        return result;
    }
    // The x of each vertical line, in ascending order whatever the drawing order. Equal values are
    // kept, so a rule drawn twice shows up as one value too many. Lines of no length are left out.
    QList<double> verticalXs() const
    {
        QList<double> xs;
        for (const QLineF &l : lines()) {
            if (l.x1() == l.x2() && l.length() > 0)
                xs.append(l.x1());
        }
        std::sort(xs.begin(), xs.end());
        return xs;
    }
    // Works like verticalXs(). The kept duplicates matter for brackets, whose left and right
    // serifs lie at the same height and so give the same y twice.
    QList<double> horizontalYs() const
    {
        QList<double> ys;
        for (const QLineF &l : lines()) {
            if (l.y1() == l.y2() && l.length() > 0)
                ys.append(l.y1());
        }
        std::sort(ys.begin(), ys.end());
        return ys;
    }
    // The position the text was drawn at.
    QPointF textAt(const QString &s) const
    {
        // The first match wins, so texts looked up in a test should differ from one another. A
        // text that was not drawn gives (-1, -1), a point left of the equation's origin.
        for (const DrawCall &call : device.texts()) {
            if (call.text == s)
                return call.position;
        }
        return QPointF(-1, -1);
    }
    double lineHeight() const
    {
        return QFontMetricsF(LayoutFixture::spaced(LayoutFixture::baseFont()), &device).height();
    }

    // Must stay declared before build, whose initializer takes the equation's factory; members are
    // initialized in the order of their declaration.
    Quenra equation;
    EquationTreeBuilder build {equation.factory};
    WzQOptions options;
    RecordingPaintDevice device {1200, 800};
};

// Goes through the row's children by index, so a rule row counts as a row. The row and the cell
// must exist.
WzQToken *cellOf(WzQToken *table, int row, int column)
{
    return table->m_tokenlist[0].GetAt(row)->m_tokenlist[0].GetAt(column);
}

// The y of the upper edge of a token that sits on the equation's baseline, as a table added
// directly to the root list does. Not usable for nested tokens that are shifted.
double top(const WzQToken *token)
{
    return baseline - token->extent.ascent();
}

// Compares in order and by count: a missing, extra or doubled line fails even when the other
// positions fit. Both lists are therefore expected in the same order, usually ascending.
bool nearAll(const QList<double> &actual, const QList<double> &expected)
{
    if (actual.size() != expected.size())
        return false;
    for (qsizetype i = 0; i < actual.size(); ++i) {
        if (!near(actual[i], expected[i]))
            return false;
    }
    return true;
}

// Text for the failure message of QVERIFY2. Callers use constData() within the same expression,
// while the returned temporary is still alive.
QByteArray show(const QList<double> &values)
{
    QStringList texts;
    for (const double v : values)
        texts << QString::number(v, 'f', 3);
    return texts.join(QLatin1Char(' ')).toUtf8();
}

} // namespace

void TestTableLayout::optionsTextIsFoundInTheFirstCell()
{
    // Nothing is drawn in this test: the lookup works on the bare tree, before any measuring.
    Case c;
    WzQToken *table = c.table(TK_TABLE, {{"a", "b"}, {"c", "d"}}, "m=1");
    QCOMPARE(TableLayout::tableOptions(table), QStringLiteral("m=1"));
    // Inside a wrapper at the first position of the first cell.
    WzQToken *wrapped = c.table(TK_GRID, {{"a"}});
    WzQToken *bracket = c.build.token(TK_BRACKETS, "", {c.text("hl", TK_OPTIONS)});
    cellOf(wrapped, 0, 0)->m_tokenlist[0].InsertAt(0, bracket);
    QCOMPARE(TableLayout::tableOptions(wrapped), QStringLiteral("hl"));
    // Not in a later cell, nor in a table nested in the first cell.
    WzQToken *later = c.table(TK_GRID, {{"a", "b"}});
    cellOf(later, 0, 1)->m_tokenlist[0].InsertAt(0, c.text("hl", TK_OPTIONS));
    QCOMPARE(TableLayout::tableOptions(later), QString());
    WzQToken *outer = c.table(TK_TABLE, {{"a"}});
    cellOf(outer, 0, 0)->m_tokenlist[0].InsertAt(0, c.table(TK_GRID, {{"x"}}, "vl"));
    QCOMPARE(TableLayout::tableOptions(outer), QString());
    // An options token given directly yields its own text, and a null pointer yields an empty one,
    // so callers need no check beforehand.
    QCOMPARE(TableLayout::tableOptions(c.text("oa", TK_OPTIONS)), QStringLiteral("oa"));
    QCOMPARE(TableLayout::tableOptions(nullptr), QString());
}

void TestTableLayout::tableMeasuresRowsAndColumns()
{
    Case c;
    // The widest cells lie in different rows: "mm" in the second row sets the first column, "www"
    // in the first row sets the second. Measuring from a single row would get one of them wrong.
    WzQToken *table = c.add(c.table(TK_TABLE, {{"a", "www"}, {"mm", "i"}}));
    c.draw();
    const WzQTableFormat &f = c.options.table;
    auto cellWidth = [&](int column) {
        const double content = std::max(
            cellOf(table, 0, column)->extent.width, cellOf(table, 1, column)->extent.width);
        return f.left / unit() + content + f.right / unit();
    };
    QCOMPARE(table->layout().tableColumns.size(), 2);
    QVERIFY(near(table->layout().tableColumns[0].cellWidth, cellWidth(0)));
    QVERIFY(near(table->layout().tableColumns[1].cellWidth, cellWidth(1)));
    QVERIFY(near(table->extent.width, cellWidth(0) + cellWidth(1)));

    QList<double> heights;
    QList<double> ascents;
    for (int r = 0; r < 2; ++r) {
        const WzQExtent a = cellOf(table, r, 0)->extent;
        const WzQExtent b = cellOf(table, r, 1)->extent;
        const double ascent = std::max(a.ascent(), b.ascent());
        const double depth = std::max(a.depth, b.depth);
        // Ascent and depth are maximised separately, because the tallest part above the baseline
        // and the deepest part below it may come from different cells. Adding up the height of one
        // cell could be too little.
        heights << f.top / unit() + ascent + depth + f.bottom / unit();
        ascents << f.top / unit() + ascent;
    }
    QVERIFY(nearAll(table->layout().rowHeights, heights));
    QVERIFY(nearAll(table->layout().rowAscents, ascents));
    QCOMPARE(table->layout().rowGaps.size(), 1);
    // A row gap runs from baseline to baseline: what the upper row has below its baseline plus the
    // ascent of the lower one. With heights[0] = 20 and ascents 15 and 14 it is 20 - 15 + 14 = 19.
    // Two rows have one gap.
    QVERIFY(near(table->layout().rowGaps[0], heights[0] - ascents[0] + ascents[1]));
    QVERIFY(near(table->extent.height, heights[0] + heights[1]));
    // Centred on the middle of the line: as far below the line's middle as above it.
    const QFontMetricsF fm(LayoutFixture::spaced(LayoutFixture::baseFont()), &c.device);
    const double middle = fm.height() * 0.5 - fm.descent();
    // The middle of the line lies above the baseline. For a font 20 high with descent 4 it is 10 -
    // 4 = 6 above; a table 60 high then gets depth 30 - 6 = 24 and ascent 36, reaching 30 to
    // either side of that middle.
    QVERIFY(near(table->extent.depth, table->extent.height * 0.5 - middle));
    // Every row is as wide as the table.
    QCOMPARE(table->m_tokenlist[0].GetAt(1)->extent.width, table->extent.width);
}

void TestTableLayout::minimumSizesGrowCellsAndRows()
{
    Case c;
    // The sizes are in millimetres, hence 3000 and 2500 in hundredths below. The minimum width
    // includes the margins, as the whole cellWidth is compared with it.
    WzQToken *table = c.add(c.table(TK_TABLE, {{"a", "b"}, {"c", "d"}}, "w=30;h=25"));
    c.draw();
    for (const WzQTableColumn &column : std::as_const(table->layout().tableColumns))
        QVERIFY(near(column.cellWidth, 3000 / unit()));
    QVERIFY(nearAll(table->layout().rowHeights, {2500 / unit(), 2500 / unit()}));
    // The extra height goes below the baseline: the ascent is the natural one.
    const double naturalAscent = c.options.table.top / unit()
        + std::max(cellOf(table, 0, 0)->extent.ascent(), cellOf(table, 0, 1)->extent.ascent());
    QVERIFY(near(table->layout().rowAscents[0], naturalAscent));
    // The cells sit where the margins and the minimum width put them.
    const QPointF b = c.textAt("b");
    // The second cell begins exactly one minimum width after left, and its margin moves the text
    // further, so the comparison is strict.
    QVERIFY(b.x() > left + 3000 / unit());
    QVERIFY(near(b.y(), top(table) + naturalAscent));
}

void TestTableLayout::decimalPointsLineUpInAColumn()
{
    Case c;
    // "100" is widest before the mark and "12.25" widest after it. With digits 10 wide, a point 5
    // wide and "100" marked at its right end, the column needs 30 + 25 = 55 plus margins, though
    // no number is wider than 45.
    WzQToken *table = c.add(c.table(TK_TABLEN, {{"1.5"}, {"12.25"}, {"100"}, {"x"}}));
    c.draw();
    QList<double> marks;
    double widestBefore = 0;
    double widestAfter = 0;
    // Stops before the fourth row: "x" is a variable without a mark and has its own check at the
    // end.
    for (int r = 0; r < 3; ++r) {
        const WzQToken *number = cellOf(table, r, 0)->m_tokenlist[0].GetAt(0);
        QVERIFY(number->extent.alignPoint > 0);
        marks << c.textAt(number->text).x() + number->extent.alignPoint;
        widestBefore = std::max(widestBefore, number->extent.alignPoint);
        widestAfter = std::max(widestAfter, number->extent.width - number->extent.alignPoint);
    }
    QVERIFY2(near(marks[0], marks[1]) && near(marks[1], marks[2]), show(marks).constData());
    // Wide enough for the widest part before and after the mark, plus the margins.
    const WzQTableFormat &f = c.options.table;
    QVERIFY(near(table->layout().tableColumns[0].cellWidth,
        widestBefore + widestAfter + (f.left + f.right) / unit()));
    // The column's mark lies behind the left margin and the widest part before it, so the number
    // with that part touches the margin and the others are indented.
    QVERIFY(near(marks[0], left + f.left / unit() + widestBefore));
    // A cell without a mark starts at the column's mark.
    QVERIFY(near(c.textAt("x").x(), marks[0]));
}

void TestTableLayout::columnAlignments_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("optionsText");
    // 0: left edges line up, 1: middles, 2: right edges
    QTest::addColumn<int>("edge");
    QTest::newRow("table left") << int(TK_TABLEL) << "" << 0;
    QTest::newRow("table centre") << int(TK_TABLEC) << "" << 1;
    QTest::newRow("table right") << int(TK_TABLER) << "" << 2;
    QTest::newRow("grid left") << int(TK_GRIDL) << "" << 0;
    QTest::newRow("grid right") << int(TK_GRIDR) << "" << 2;
    QTest::newRow("matrix left") << int(TK_MATRIXL) << "" << 0;
    QTest::newRow("matrix right") << int(TK_MATRIXR) << "" << 2;
    // The column letter in the options is stronger than the alignment that belongs to the table
    // kind: a left-aligned table comes out right-aligned.
    QTest::newRow("letter overrides the kind") << int(TK_TABLEL) << "f=r" << 2;
    QTest::newRow("label matrix as measured") << int(TK_LABELMATRIX) << "" << 0;
}

void TestTableLayout::columnAlignments()
{
    QFETCH(int, kind);
    QFETCH(QString, optionsText);
    QFETCH(int, edge);
    Case c;
    // Label matrices are drawn with the alignment they were measured with, here left.
    c.options.matrix.align = 0;
    WzQToken *table = c.add(c.table(kind, {{"a"}, {"wwww"}}, optionsText));
    c.draw();
    const double narrow = cellOf(table, 0, 0)->extent.width;
    const double wide = cellOf(table, 1, 0)->extent.width;
    // edge * 0.5 picks the point of the text that has to line up: 0 its start, 0.5 its middle, 1
    // its end. Right-aligned texts 10 and 40 wide starting at 80 and 50 both end at 90.
    const double a = c.textAt("a").x() + narrow * edge * 0.5;
    const double w = c.textAt("wwww").x() + wide * edge * 0.5;
    QVERIFY2(near(a, w), qPrintable(QStringLiteral("%1 %2").arg(a).arg(w)));
}

void TestTableLayout::markAlignmentPastTheHundredthColumn()
{
    // The last of 101 columns is measured as it is drawn: on the mark.
    Case c;
    // A hundred plain columns fill indices 0 to 99, which puts the numbers under test at index
    // 100. A fixed limit of a hundred columns in measuring or drawing would show there.
    QStringList first(100, QStringLiteral("0"));
    QStringList second = first;
    first << QStringLiteral("1.5");
    second << QStringLiteral("12");
    WzQToken *table = c.add(c.table(TK_TABLEN, {first, second}));
    c.draw();
    const WzQToken *point = cellOf(table, 0, 100)->m_tokenlist[0].GetAt(0);
    const WzQToken *whole = cellOf(table, 1, 100)->m_tokenlist[0].GetAt(0);
    const double before = std::max(point->extent.alignPoint, whole->extent.alignPoint);
    // Taken from "1.5" alone, since "12" has no decimals that could reach further past the mark.
    const double after = point->extent.width - point->extent.alignPoint;
    const WzQTableFormat &f = c.options.table;
    QCOMPARE(table->layout().tableColumns.size(), 101);
    QVERIFY(near(
        table->layout().tableColumns[100].cellWidth, before + after + (f.left + f.right) / unit()));
    QVERIFY(near(c.textAt("1.5").x() + point->extent.alignPoint,
        c.textAt("12").x() + whole->extent.alignPoint));
    // The end of the last number must stay inside the box; it would stick out if drawing shifted
    // it to a mark that measuring had not counted.
    QVERIFY(c.textAt("1.5").x() + point->extent.width <= left + table->extent.width);
}

void TestTableLayout::tableRulesEveryBoundary()
{
    Case c;
    WzQToken *table = c.add(c.table(TK_TABLE, {{"a", "b"}, {"c", "d"}}));
    c.draw();
    const double w0 = table->layout().tableColumns[0].cellWidth;
    const double w1 = table->layout().tableColumns[1].cellWidth;
    // Two columns have three boundaries, both outer edges included. As nearAll() compares the
    // count as well, a rule drawn in pieces, one per row, would fail.
    QVERIFY2(nearAll(c.verticalXs(), {left, left + w0, left + w0 + w1}),
        show(c.verticalXs()).constData());
    const double t = top(table);
    const double h0 = table->layout().rowHeights[0];
    QVERIFY2(nearAll(c.horizontalYs(), {t, t + h0, t + table->extent.height}),
        show(c.horizontalYs()).constData());
    // Positions alone do not show how long a rule is: vertical ones must run from the top to the
    // bottom of the table and horizontal ones across its full width.
    for (const QLineF &l : c.lines()) {
        if (l.x1() == l.x2()) {
            QVERIFY(near(std::max(l.y1(), l.y2()), baseline + table->extent.depth));
            QVERIFY(near(std::min(l.y1(), l.y2()), t));
        } else {
            QCOMPARE(std::min(l.x1(), l.x2()), left);
            QVERIFY(near(std::max(l.x1(), l.x2()), left + table->extent.width));
        }
    }
}

void TestTableLayout::gridRulesWhatTheOptionsSay_data()
{
    QTest::addColumn<QString>("optionsText");
    QTest::addColumn<bool>("ruleRow");
    // Boundaries ruled once, as indices; doubled ones give two lines around the boundary.
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QList<int>>("doubleColumns");
    QTest::addColumn<QList<int>>("rows");

    // Unlike a plain table, a grid draws no rules unless its options or a rule row ask for them.
    // In the index lists 0 is the outer left or top edge, 1 the inner boundary and 2 the outer
    // right or bottom edge.
    QTest::newRow("no options, no lines")
        << "" << false << QList<int> {} << QList<int> {} << QList<int> {};
    QTest::newRow("all lines") << "hl;vl" << false << QList<int> {0, 1, 2} << QList<int> {}
                               << QList<int> {0, 1, 2};
    QTest::newRow("outline") << "oa" << false << QList<int> {0, 2} << QList<int> {}
                             << QList<int> {0, 2};
    QTest::newRow("inner lines") << "hi;vi" << false << QList<int> {1} << QList<int> {}
                                 << QList<int> {1};
    // Bars in the column text rule vertical boundaries only, so the list of rows stays empty; the
    // exclamation mark between the two letters doubles the inner one.
    QTest::newRow("a double bar") << "|l!c|" << false << QList<int> {0, 2} << QList<int> {1}
                                  << QList<int> {};
    QTest::newRow("a rule row") << "" << true << QList<int> {} << QList<int> {} << QList<int> {1};
}

void TestTableLayout::gridRulesWhatTheOptionsSay()
{
    QFETCH(QString, optionsText);
    QFETCH(bool, ruleRow);
    QFETCH(QList<int>, columns);
    QFETCH(QList<int>, doubleColumns);
    QFETCH(QList<int>, rows);
    Case c;
    WzQToken *grid = c.table(TK_GRID, {{"a", "b"}, {"c", "d"}}, optionsText);
    // Inserted as the second child, so the layout has an entry for it between the two text rows.
    // Index 1 of boundaryY is still the bottom of the first row, which is where the rule is
    // expected.
    if (ruleRow)
        grid->m_tokenlist[0].InsertAt(1, c.row({c.cell({c.text("", TK_HORIZONTALLINE)})}));
    c.add(grid);
    c.draw();

    // A running sum from the left edge: columns 30 and 40 wide give 50, 80 and 120. boundaryY is
    // built the same way from the top.
    QList<double> boundaryX {left};
    for (const WzQTableColumn &column : std::as_const(grid->layout().tableColumns))
        boundaryX << boundaryX.last() + column.cellWidth;
    QList<double> boundaryY {top(grid)};
    for (const double height : std::as_const(grid->layout().rowHeights))
        boundaryY << boundaryY.last() + height;

    QList<double> xs;
    for (const int i : std::as_const(columns))
        xs << boundaryX[i];
    // The pen of the last cell drawn, a variable of the base font.
    const double apart = 0.8 * LayoutFixture::pointSize / 12 * 96 / 72;
    // The two lines lie one pen width to either side of the boundary. At 12 points that is 0.8 *
    // 96 / 72, about 1.07 pixels, so a boundary at 80 gives 78.93 and 81.07. Starting the product
    // with 0.8 keeps the divisions in floating point.
    for (const int i : std::as_const(doubleColumns))
        xs << boundaryX[i] - apart << boundaryX[i] + apart;
    // The doubled lines were added after the single ones, so the list is out of order here, while
    // verticalXs() is sorted.
    std::sort(xs.begin(), xs.end());
    QList<double> ys;
    for (const int i : std::as_const(rows))
        ys << boundaryY[i];
    QVERIFY2(nearAll(c.verticalXs(), xs), show(c.verticalXs()).constData());
    QVERIFY2(nearAll(c.horizontalYs(), ys), show(c.horizontalYs()).constData());
}

void TestTableLayout::centredCellsShareTheRowMiddle()
{
    // The "vt" run is the counterpart: there the letter has to stay on the row's baseline, which
    // shows that the shift in the other run comes from "vc".
    for (const bool centred : {false, true}) {
        Case c;
        // A cell with a tall nested table beside a letter.
        WzQToken *table = c.table(TK_TABLE, {{"x", "y"}}, centred ? "vc" : "vt");
        WzQToken *tall = c.table(TK_TABLE, {{"p"}, {"q"}, {"r"}});
        // Replaces "y" by the tall table. Index 0 is right in this cell because the options token
        // sits in the first one.
        cellOf(table, 0, 1)->m_tokenlist[0].SetAt(0, tall);
        c.add(table);
        c.draw();
        const WzQToken *row = table->m_tokenlist[0].GetAt(0);
        const WzQToken *letter = cellOf(table, 0, 0);
        const double rowBaseline = top(table) + table->layout().rowAscents[0];
        const double drawnAt = c.textAt("x").y();
        if (!centred) {
            QVERIFY(near(drawnAt, rowBaseline));
            continue;
        }
        // The middle of a box is its lower edge less half its height. A letter at y 100 with depth
        // 4 and height 20 ends at 104 and has its middle at 94.
        const double letterMiddle = drawnAt + letter->extent.depth - letter->extent.height * 0.5;
        const double rowMiddle = rowBaseline + row->extent.depth - row->extent.height * 0.5;
        QVERIFY2(near(letterMiddle, rowMiddle),
            qPrintable(QStringLiteral("%1 %2").arg(letterMiddle).arg(rowMiddle)));
        // A larger y is further down. Without this the middles could agree by chance with the
        // letter still on the baseline.
        QVERIFY(drawnAt > rowBaseline);
    }
}

void TestTableLayout::matrixBracketsCloseTheBody_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("matrix") << int(TK_MATRIXNEW);
    QTest::newRow("label matrix") << int(TK_LABELMATRIX);
    QTest::newRow("right label matrix") << int(TK_RLABELMATRIX);
}

void TestTableLayout::matrixBracketsCloseTheBody()
{
    QFETCH(int, kind);
    Case c;
    c.options.matrix.valign = 0x20;
    WzQToken *matrix = c.add(c.table(kind, {{"s", "a", "b"}, {"t", "c", "d"}, {"u", "e", "f"}}));
    c.draw();
    // A sixth of the line height is both the length of the brackets' serifs and the margin around
    // the body. Rows of 20 each and a serif of 3 make a matrix 3 * 20 + 2 * 3 = 66 high.
    const double serif = c.lineHeight() / 6;
    const double boxTop = top(matrix);
    const double boxBottom = baseline + matrix->extent.depth;
    QVERIFY(near(matrix->extent.height,
        matrix->layout().rowHeights[0] + matrix->layout().rowHeights[1]
            + matrix->layout().rowHeights[2] + 2 * serif));

    // Start from the plain matrix, whose brackets enclose everything, and move the edges inwards
    // for labels. A label matrix keeps its first column outside, a right label matrix its last,
    // and both keep the first row above the brackets.
    double bracketLeft = left + serif;
    double bracketRight = left + matrix->extent.width - serif;
    double bracketTop = boxTop + serif;
    if (kind == TK_LABELMATRIX)
        bracketLeft += matrix->layout().tableColumns[0].cellWidth;
    if (kind == TK_RLABELMATRIX)
        bracketRight -= matrix->layout().tableColumns[2].cellWidth;
    if (kind != TK_MATRIXNEW)
        bracketTop += matrix->layout().rowHeights[0];
    QVERIFY2(
        nearAll(c.verticalXs(), {bracketLeft, bracketRight}), show(c.verticalXs()).constData());
    // A bracket is one vertical line with a serif at either end, so the pair gives two values at
    // the top and two at the bottom.
    QVERIFY2(
        nearAll(c.horizontalYs(), {bracketTop, bracketTop, boxBottom - serif, boxBottom - serif}),
        show(c.horizontalYs()).constData());
    // The body lies between the brackets, the labels outside them.
    const double a = c.textAt("a").x();
    // "a" stands in the middle column, which lies between the brackets for all three kinds; the
    // outer columns may hold labels.
    QVERIFY(a > bracketLeft && a < bracketRight);
    QVERIFY(c.textAt("c").y() > bracketTop);
    if (kind == TK_LABELMATRIX)
        QVERIFY(c.textAt("t").x() < bracketLeft);
    if (kind == TK_RLABELMATRIX)
        QVERIFY(c.textAt("f").x() > bracketRight);
    if (kind != TK_MATRIXNEW)
        QVERIFY(c.textAt("a").y() < bracketTop);
    // Rows start one margin below the top of the box.
    QVERIFY(near(c.textAt("a").y(), boxTop + serif + matrix->layout().rowAscents[0]));
}

void TestTableLayout::drawingLeavesTheOptionsAlone()
{
    Case c;
    // The option texts change margins, rules, alignment and minimum width for these two tables.
    // They must act on a copy of the format: written into the shared options, they would leak into
    // the next table and the next drawing.
    c.add(c.table(TK_GRID, {{"a", "b"}}, "m=5;hl;vl;vc;f=r|l"));
    c.add(c.table(TK_MATRIXNEW, {{"1", "2"}}, "oa;w=9"));
    const WzQOptions before = c.options;
    c.draw();
    const QList<DrawCall> first = c.device.calls();
    // The second drawing must give as many calls as the first, so nothing left in the tokens or
    // the options may add up from one drawing to the next.
    c.draw();
    QCOMPARE(c.options.table, before.table);
    QCOMPARE(c.options.grid, before.grid);
    QCOMPARE(c.options.matrix, before.matrix);
    QCOMPARE(c.device.calls().size(), first.size());
    // The grid's three column and two row boundaries, the matrix's two brackets.
    QCOMPARE(c.lines().size(), 3 + 2 + 6);
}

void TestTableLayout::oddTables_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("shape");
    const int kinds[]
        = {TK_TABLE, TK_TABLEN, TK_GRID, TK_GRIDR, TK_MATRIXNEW, TK_LABELMATRIX, TK_RLABELMATRIX};
    // The position in this list is the shape number that oddTables() switches on, so both have to
    // be changed together. "no rows" is 0 and has no case of its own: the table simply stays
    // empty.
    const char *const shapes[] = {"no rows", "a row without cells", "children that are no rows",
        "rows of unequal length", "empty cells", "only a rule row"};
    // Each kind meets each shape: 7 kinds times 6 shapes make 42 data rows.
    for (const int kind : kinds) {
        for (int shape = 0; shape < int(std::size(shapes)); ++shape)
            QTest::addRow("%s, %s", qPrintable(tokenKindName(kind)), shapes[shape])
                << kind << shape;
    }
}

void TestTableLayout::oddTables()
{
    QFETCH(int, kind);
    QFETCH(int, shape);
    Case c;
    WzQToken *table = c.build.token(kind);
    WzQTokenList &rows = table->m_tokenlist[0];
    switch (shape) {
    case 1:
        rows.append(c.row({}));
        break;
    // Wrong children at both levels: a number and a null pointer in place of rows, then a row with
    // a null pointer and a bare variable in place of cells.
    case 2:
        rows.append(c.text("7", TK_NUMBER));
        rows.append(nullptr);
        rows.append(c.row({c.cell({c.text("a")}), nullptr, c.text("b")}));
        break;
    case 3:
        rows.append(c.row({c.cell({c.text("a")})}));
        rows.append(c.row({c.cell({c.text("b")}), c.cell({}), c.cell({c.text("www")})}));
        break;
    case 4:
        rows.append(c.row({c.cell({}), c.cell({})}));
        rows.append(c.row({c.cell({c.text("q")}), c.cell({})}));
        break;
    case 5:
        rows.append(c.row({c.cell({c.text("", TK_HORIZONTALLINE)})}));
        break;
    default:
        break;
    }
    c.add(table);
    c.draw();
    QVERIFY(finite(table->extent));
    QVERIFY(table->extent.width >= 0 && table->extent.height >= 0);
    if (shape == 3) {
        // A column exists as long as one row has it; a missing cell counts as zero wide.
        QCOMPARE(table->layout().tableColumns.size(), 3);
        const WzQTableFormat f = TableLayout::tokenFormat(*table, c.options);
        QVERIFY(near(table->layout().tableColumns[2].cellWidth,
            cellOf(table, 1, 2)->extent.width + (f.left + f.right) / unit()));
    }
    // A rule row is a line and takes no height, even where it is the only row and the margins of a
    // normal row might be expected.
    if (shape == 5)
        QCOMPARE(table->layout().rowHeights, QList<double> {0});
}

void TestTableLayout::oldStyleColumnsAndRows()
{
    Case c;
    c.options.MatrixAlign = 0;
    // An old-style matrix is a flat list read column by column, with a space token starting the
    // next column. Here "a", "www" and "m" form the first column and "b" and "c" the second, which
    // ends one row short.
    WzQToken *matrix = c.add(c.build.token(TK_MATRIX, "",
        {c.text("a"), c.text("www"), c.text("m"), c.text(" ", TK_SPACE), c.text("b"),
            c.text("c")}));
    c.draw();
    const double hs = c.options.MatrixHorizontalSpacing / unit();
    const double vs = c.options.MatrixVerticalSpacing / unit();
    const WzQTokenList &elements = matrix->m_tokenlist[0];
    // Indices into the flat list count the separator: it is number 3, so the second column's
    // elements are 4 and 5.
    const double w0 = elements.GetAt(1)->extent.width;
    const double w1 = std::max(elements.GetAt(4)->extent.width, elements.GetAt(5)->extent.width);
    QVERIFY(near(matrix->extent.width, w0 + hs + w1));
    const double rowHeight = elements.GetAt(0)->extent.height;
    QVERIFY(near(matrix->extent.height, 3 * rowHeight + 2 * vs));
    // Old-style matrices are centred on the baseline itself, not on the middle of the line as
    // tables are.
    QVERIFY(near(matrix->extent.depth, matrix->extent.height * 0.5));
    QCOMPARE(matrix->layout().matrixColumnWidth.size(), 2);
    QCOMPARE(matrix->layout().matrixRowBaseline.size(), 3);

    // Column by column, row by row, from the top of the box.
    const double boxTop = top(matrix);
    const double depth = elements.GetAt(0)->extent.depth;
    QVERIFY(near(c.textAt("a").x(), left));
    QVERIFY(near(c.textAt("b").x(), left + w0 + hs));
    // A baseline is the lower edge of its row less the depth. With rows of 20, a spacing of 5 and
    // a depth of 4 the three lie 16, 41 and 66 below the top of the box.
    QVERIFY(near(c.textAt("a").y(), boxTop + rowHeight - depth));
    QVERIFY(near(c.textAt("c").y(), boxTop + 2 * rowHeight + vs - depth));
    QVERIFY(near(c.textAt("m").y(), boxTop + 3 * rowHeight + 2 * vs - depth));

    // Centred in their column.
    Case centred;
    centred.options.MatrixAlign = 1;
    WzQToken *vector
        = centred.add(centred.build.token(TK_MATRIX, "", {centred.text("a"), centred.text("www")}));
    centred.draw();
    const WzQToken *narrow = vector->m_tokenlist[0].GetAt(0);
    const WzQToken *wide = vector->m_tokenlist[0].GetAt(1);
    QVERIFY(near(vector->extent.width, wide->extent.width));
    QVERIFY(near(centred.textAt("a").x() + narrow->extent.width * 0.5,
        centred.textAt("www").x() + wide->extent.width * 0.5));
}

void TestTableLayout::oldStyleSeparatorsWidenTheGap()
{
    Case c;
    // The leading space opens no column and takes no width. With "a" 10 wide and a spacing of 8,
    // the three separators after it make a gap of 8 + 4 + 4 = 16, so "b" starts at 26.
    WzQToken *matrix = c.add(c.build.token(TK_MATRIX, "",
        {c.text(" ", TK_SPACE), c.text("a"), c.text(" ", TK_SPACE), c.text("", TK_NOSPACE),
            c.text(" ", TK_SPACE), c.text("b")}));
    c.draw();
    const double hs = c.options.MatrixHorizontalSpacing / unit();
    const double wa = matrix->m_tokenlist[0].GetAt(1)->extent.width;
    const double wb = matrix->m_tokenlist[0].GetAt(5)->extent.width;
    // One new column; two more separators widen its gap by half a spacing each.
    QCOMPARE(matrix->layout().matrixColumnWidth.size(), 2);
    QVERIFY(near(matrix->extent.width, wa + 2 * hs + wb));
    QVERIFY(near(c.textAt("b").x(), left + wa + 2 * hs));
}

void TestTableLayout::oldStyleEmptyColumnTakesNoSpacing()
{
    Case c;
    // The brackets without content make a middle column of zero width. It is counted as a column
    // but brings no spacing, so "a" and "b" are one spacing apart instead of two.
    WzQToken *matrix = c.add(c.build.token(TK_MATRIX, "",
        {c.text("a"), c.text(" ", TK_SPACE), c.build.token(TK_BRACKETS), c.text(" ", TK_SPACE),
            c.text("b")}));
    c.draw();
    const double hs = c.options.MatrixHorizontalSpacing / unit();
    const double wa = matrix->m_tokenlist[0].GetAt(0)->extent.width;
    const double wb = matrix->m_tokenlist[0].GetAt(4)->extent.width;
    QCOMPARE(matrix->layout().matrixColumnWidth.size(), 3);
    QVERIFY(near(matrix->extent.width, wa + hs + wb));
    // The column after it is drawn where the width counted it, inside the box.
    QVERIFY(near(c.textAt("b").x(), left + wa + hs));
}

void TestTableLayout::oldStyleRowsShareTheDeepestDepth()
{
    Case c;
    WzQToken *deep = c.table(TK_TABLE, {{"p"}, {"q"}, {"r"}});
    WzQToken *letter = c.text("a");
    WzQToken *matrix
        = c.add(c.build.token(TK_MATRIX, "", {deep, letter, c.text(" ", TK_SPACE), c.text("b")}));
    c.draw();
    // Makes sure that the nested table is deeper than a whole line; otherwise the letter could
    // have the expected depth by itself and the next check would prove nothing.
    QVERIFY(deep->extent.depth > c.lineHeight());
    // The letter of the second row is as deep as the table of the first.
    QVERIFY(near(letter->extent.depth, deep->extent.depth));
    // And the matrix holds both rows.
    const double vs = c.options.MatrixVerticalSpacing / unit();
    QVERIFY(matrix->extent.height >= deep->extent.height + vs + letter->extent.ascent());
}

void TestTableLayout::hugeMatrices_data()
{
    QTest::addColumn<bool>("oldStyle");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::newRow("1 x 1000") << false << 1 << 1000;
    QTest::newRow("1000 x 1") << false << 1000 << 1;
    QTest::newRow("old style 1 x 1000") << true << 1 << 1000;
    QTest::newRow("old style 1000 x 1") << true << 1000 << 1;
    QTest::newRow("old style 25 x 25") << true << 25 << 25;
}

void TestTableLayout::hugeMatrices()
{
    QFETCH(bool, oldStyle);
    QFETCH(int, rows);
    QFETCH(int, columns);
    Case c;
    WzQToken *matrix = c.build.token(oldStyle ? TK_MATRIX : TK_MATRIXNEW);
    // The new style nests cells in rows, so it is filled row by row; the old style below is filled
    // column by column. The oldStyle test in the conditions lets just one of the two loops run.
    for (int r = 0; r < rows && !oldStyle; ++r) {
        QList<WzQToken *> cells;
        for (int col = 0; col < columns; ++col)
            cells << c.cell({c.text(QString::number(r + col), TK_NUMBER)});
        matrix->m_tokenlist[0].append(c.row(cells));
    }
    for (int col = 0; col < columns && oldStyle; ++col) {
        if (col > 0)
            matrix->m_tokenlist[0].append(c.text(" ", TK_SPACE));
        for (int r = 0; r < rows; ++r)
            matrix->m_tokenlist[0].append(c.text(QString::number(r + col), TK_NUMBER));
    }
    c.add(matrix);
    c.draw();
    // Sums over a thousand columns or rows must not overflow or turn into NaN.
    QVERIFY(finite(matrix->extent));
    // Every element is drawn: the layout grows with the matrix.
    QCOMPARE(c.device.texts().size(), rows * columns);
    double widest = 0;
    for (const DrawCall &call : c.device.texts())
        widest = std::max(widest, call.position.x());
    // Compares where the rightmost text starts with the right edge of the box, so columns past
    // some limit cannot be drawn outside the measured width.
    QVERIFY(widest < left + matrix->extent.width);
    if (oldStyle) {
        QCOMPARE(matrix->layout().matrixColumnWidth.size(), columns);
        QCOMPARE(matrix->layout().matrixRowBaseline.size(), rows);
    } else {
        QCOMPARE(matrix->layout().tableColumns.size(), columns);
        QCOMPARE(matrix->layout().rowHeights.size(), rows);
    }
}

void TestTableLayout::typedTablesDraw_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    // The four backslashes are two in the equation's text, where they end a row. Two rows and two
    // columns have three boundaries in each direction, which makes six lines.
    QTest::newRow("table") << "table(a&b\\\\c&d)" << 6;
    QTest::newRow("grid") << "grid(a&b\\\\c&d)" << 0;
    QTest::newRow("grid with all lines") << "grid(opt(hl;vl)a&b\\\\c&d)" << 6;
    QTest::newRow("grid with an outline") << "grid(opt(oa) a&b&c\\\\d&e&f)" << 4;
    QTest::newRow("grid with a column text") << "gridn(opt(f=|n|n|)1.5&2\\\\10.25&3)" << 3;
    QTest::newRow("matrix") << "matrix(1&0\\\\0&1)" << 6;
    // -1 leaves the number of lines unchecked; such rows only ask for a finite extent after
    // parsing and drawing.
    QTest::newRow("empty table") << "table()" << -1;
    QTest::newRow("old-style matrix") << "(1,2 3,4)" << -1;
}

void TestTableLayout::typedTablesDraw()
{
    QFETCH(QString, text);
    QFETCH(int, lines);
    Case c;
    // The parser builds the tree here instead of the helpers, so these rows also cover option
    // texts and row separators as a user types them.
    c.equation.Set(text, c.options);
    c.draw();
    QVERIFY(finite(c.equation.rootList.extent));
    if (lines >= 0)
        QCOMPARE(c.lines().size(), lines);
}

// Measuring and painting text needs fonts, so this test runs with a full application object.
QTEST_MAIN(TestTableLayout)
#include "tst_tablelayout.moc"
