/*
 * Draws small token trees on a device that records the calls, then compares the recorded lines and
 * texts and the stored extents with sizes worked out from font metrics. Tests of drawing use
 * Recorded, which holds options, equation, device and painter together; tests of sizes alone use
 * LayoutFixture and its measure. Extents are filled by measuring or drawing, so they are read only
 * afterwards. An extent's height includes its depth and y grows downwards, so a token drawn at y
 * reaches from y + depth - height to y + depth.
 */
#include "EquationTreeBuilder.h"
#include "LayoutFixture.h"
#include "RecordingPaintDevice.h"
#include "WzQExtent.h"

#include <QTest>

#include <cmath>
#include <functional>

// Structures laid out by the dispatchers: boxes, strike-outs, underlines, triangles, limits,
// tallies, permutations, term groups, columns, small fractions, text under, long division, tabs
// and rules. Expected places come from the font's own metrics, never from pixels.
class TestStructureLayout : public QObject
{
    Q_OBJECT
private slots:
    void wrappingLines_data();
    void wrappingLines();
    void boxesFrameTheirContents();
    void emptyBoxIsAsLargeAsTwo();
    void wrappedExtents_data();
    void wrappedExtents();
    void triangleOverContents();
    void limitHangsItsSubscript();
    void tally_data();
    void tally();
    void hugeTallyStaysBounded();
    void permutationStyles_data();
    void permutationStyles();
    void termGroupIsASliverWider();
    void columnStacksAndCentres();
    void drawingAColumnLeavesTheOptions();
    void smallFractionWithEmptyDenominator();
    void textUnderKeepsTheSizeLevel();
    void longDivision();
    void tabReachesTheNextStop_data();
    void tabReachesTheNextStop();
    void tabsAdvanceByTheSpacing();
    void rules_data();
    void rules();
    void ruleInsideATermGroupTakesItsLength();
    void typedRuleAfterATab();
};

// Allows 1/32 of a unit for rounding, while a shift that could be seen still fails. The arguments
// may be evaluated twice, so they should have no side effects. A failure returns from the function
// the macro stands in.
#define COMPARE_NEAR(actual, expected)                                                             \
    QVERIFY2(std::abs((actual) - (expected)) <= 1.0 / 32,                                          \
        qPrintable(QStringLiteral("%1 is not %2").arg(actual).arg(expected)))

namespace {

// An equation of hand-built tokens in the fixture's options, measured and drawn on a recorder
// at (x, y).
struct Recorded
{
    // An origin away from zero with different x and y, so a forgotten offset or a swapped pair
    // shows up.
    static constexpr double x = 100;
    static constexpr double y = 200;

    LayoutFixture fixture;
    Quenra equation;
    RecordingPaintDevice device;
    // Declared after the device, so it is destroyed first: a painter must not outlive the device
    // it paints on.
    QPainter painter;
    // Members are initialised in the order of their declaration, so the equation has to stand
    // above the builder that takes its factory.
    EquationTreeBuilder build {equation.factory};

    // Hands the same pointer back, so a test can read the token's extent once it has been drawn.
    WzQToken *add(WzQToken *token)
    {
        equation.rootList.append(token);
        return token;
    }

    // Sets the size levels from the root list down before anything is measured. A test that needs
    // other levels, such as permutationStyles, paints by hand instead.
    void draw()
    {
        equation.rootList.setLevel(0);
        painter.begin(&device);
        // Has to follow begin, which resets the painter's font and other settings.
        painter.setFont(LayoutFixture::baseFont());
        equation.Draw(&painter, x, y, &fixture.options);
        painter.end();
    }

    // Gathers the segments in the order they were drawn, which the comparisons rely on. Curves are
    // recorded as paths and do not appear here.
    QList<QLineF> lines() const
    {
        QList<QLineF> result;
        for (const DrawCall &call : device.calls()) {
            if (call.kind == DrawCall::Lines)
                result << call.lines;
        }
        return result;
    }

    // The metrics of the base font as tokens carry it, on the recorder.
    QFontMetricsF metrics() const
    {
        // The device is passed so that the metrics come out for its resolution and not for the
        // screen's.
        return QFontMetricsF(LayoutFixture::spaced(LayoutFixture::baseFont()), &device);
    }
};

// The tolerance of COMPARE_NEAR as a plain condition, for use inside larger checks.
bool near(double a, double b)
{
    return std::abs(a - b) <= 1.0 / 32;
}

// The direction counts: the same segment drawn from its other end does not match, so the expected
// lines also fix how a figure is traced.
bool sameLine(const QLineF &a, const QLineF &b)
{
    return near(a.x1(), b.x1()) && near(a.y1(), b.y1()) && near(a.x2(), b.x2())
        && near(a.y2(), b.y2());
}

QString lineText(const QLineF &line)
{
    return QStringLiteral("(%1, %2)-(%3, %4)")
        .arg(line.x1())
        .arg(line.y1())
        .arg(line.x2())
        .arg(line.y2());
}

// The number is checked first, so the loop cannot index past the drawn lines, and a wrong number
// prints what was drawn. A failure leaves only this function; the calling test carries on.
void compareLines(const QList<QLineF> &actual, const QList<QLineF> &expected)
{
    QStringList shown;
    for (const QLineF &line : actual)
        shown << lineText(line);
    QVERIFY2(actual.size() == expected.size(), qPrintable(shown.join(QLatin1Char(' '))));
    for (qsizetype i = 0; i < expected.size(); ++i)
        QVERIFY2(sameLine(actual[i], expected[i]),
            qPrintable(QStringLiteral("line %1 is %2, not %3")
                           .arg(i)
                           .arg(lineText(actual[i]), lineText(expected[i]))));
}

// What the wrapping kinds are built from: the contents "123" and the margins of the base font.
struct Wrap
{
    double x, y; // where the token is drawn
    double w, h, d; // the contents' size, at least the size of "2"
    // A sixth and an eighteenth of the font height, the units in which margins and line distances
    // are counted, and the font's descent.
    double s6, s18, descent;
};

using LinesOf = std::function<QList<QLineF>(const Wrap &)>;

// One closed trace from the bottom left corner: along the bottom, up the right side, back over the
// top and down the left.
QList<QLineF> frame(double left, double top, double right, double bottom)
{
    return {QLineF(left, bottom, right, bottom), QLineF(right, bottom, right, top),
        QLineF(right, top, left, top), QLineF(left, top, left, bottom)};
}

} // namespace

// The font's sizes are not known while the rows are set up, so a row carries a function that works
// out its lines once the contents are measured.
void TestStructureLayout::wrappingLines_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<LinesOf>("expected");
    // With a font height of 18, s6 is 3 and s18 is 1. Contents 30 wide and 18 high with a depth of
    // 4 then get a frame from x + 0.5 to x + 37.5 and from y - 16.5 to y + 6.5.
    QTest::newRow("box: bottom, right, top, left") << int(TK_BOX) << LinesOf([](const Wrap &v) {
        return frame(v.x + 0.5 * v.s18, v.y + v.d - v.h - v.s6 + 0.5 * v.s18,
            v.x + v.w + 2 * v.s6 + 1.5 * v.s18, v.y + v.d + v.s6 - 0.5 * v.s18);
    });
    // The outer frame lies two eighteenths outside the inner one on all four sides. With the same
    // numbers the inner frame reaches from x + 2.5 to x + 38.5 and the outer from x + 0.5 to x +
    // 40.5.
    QTest::newRow("double box: inner frame first") << int(TK_DBOX) << LinesOf([](const Wrap &v) {
        return frame(v.x + 2.5 * v.s18, v.y + v.d - v.h - v.s6 - 0.5 * v.s18,
                   v.x + v.w + 2 * v.s6 + 2.5 * v.s18, v.y + v.d + v.s6 + 0.5 * v.s18)
            + frame(v.x + 0.5 * v.s18, v.y + v.d - v.h - v.s6 - 2.5 * v.s18,
                v.x + v.w + 2 * v.s6 + 4.5 * v.s18, v.y + v.d + v.s6 + 2.5 * v.s18);
    });
    // The stroke starts a sixth below the contents' top, not at the corner. For a height of 18 and
    // a depth of 4 it runs from y - 11 down to y + 4.
    QTest::newRow("cancel: one stroke down to the bottom right")
        << int(TK_CANCEL) << LinesOf([](const Wrap &v) {
               return QList<QLineF> {QLineF(v.x, v.y + v.d - v.h + v.s6, v.x + v.w, v.y + v.d)};
           });
    QTest::newRow("cross: up, then down") << int(TK_CROSS) << LinesOf([](const Wrap &v) {
        const double top = v.y + v.d - v.h + v.s6;
        return QList<QLineF> {
            QLineF(v.x, v.y + v.d, v.x + v.w, top), QLineF(v.x, top, v.x + v.w, v.y + v.d)};
    });
    // Half the height is cut to a whole number before the sixth is added, so a height of 19.5
    // counts as 9 and not as 9.75.
    QTest::newRow("strike: across the middle") << int(TK_STRIKE) << LinesOf([](const Wrap &v) {
        const double height = v.y - std::trunc(0.5 * v.h) + v.s6;
        return QList<QLineF> {QLineF(v.x, height, v.x + v.w, height)};
    });
    QTest::newRow("underline: at the contents' bottom")
        << int(TK_UNDERLINE) << LinesOf([](const Wrap &v) {
               return QList<QLineF> {QLineF(v.x, v.y + v.d, v.x + v.w, v.y + v.d)};
           });
    // The second line keeps to the half sixth that the measure reserves under the contents.
    QTest::newRow("double underline: second line inside the measured depth")
        << int(TK_DOUBLEUNDERLINE) << LinesOf([](const Wrap &v) {
               const double second = v.y + v.d + 0.5 * v.s6;
               return QList<QLineF> {QLineF(v.x, v.y + v.d, v.x + v.w, v.y + v.d),
                   QLineF(v.x, second, v.x + v.w, second)};
           });
}

void TestStructureLayout::wrappingLines()
{
    QFETCH(int, kind);
    QFETCH(LinesOf, expected);
    Recorded r;
    WzQToken *token
        = r.add(r.build.token(kind, QString(), {r.build.token(TK_NUMBER, QStringLiteral("123"))}));
    r.draw();
    const QFontMetricsF fm = r.metrics();
    // The two box kinds round the width and height of their contents up to whole units, while the
    // others keep the fractions. The expected sizes must follow the same split.
    const bool box = kind == TK_BOX || kind == TK_DBOX;
    const double contentsWidth = fm.horizontalAdvance(QStringLiteral("123"));
    // Filled by position in the order of Wrap's fields, so a field added there needs its value at
    // the same place here.
    Wrap v {Recorded::x, Recorded::y,
        std::max(box ? std::ceil(contentsWidth) : contentsWidth,
            fm.horizontalAdvance(QStringLiteral("2"))),
        box ? std::ceil(fm.height()) : fm.height(), fm.descent(), fm.height() / 6, fm.height() / 18,
        fm.descent()};
    compareLines(r.lines(), expected(v));
    // The lines stay inside the measured box.
    const WzQExtent e = token->extent;
    // The extent as a rectangle around the drawing position, widened by 0.01 on each side so that
    // rounding does not push a line on the very edge outside.
    const QRectF measured(Recorded::x - 0.01, Recorded::y + e.depth - e.height - 0.01,
        e.width + 0.02, e.height + 0.02);
    for (const QLineF &line : r.lines())
        QVERIFY2(measured.contains(line.p1()) && measured.contains(line.p2()),
            qPrintable(lineText(line)));
}

void TestStructureLayout::boxesFrameTheirContents()
{
    for (const int kind : {TK_BOX, TK_DBOX}) {
        Recorded r;
        r.add(r.build.token(kind, QString(), {r.build.token(TK_NUMBER, QStringLiteral("123"))}));
        r.draw();
        const QFontMetricsF fm = r.metrics();
        // With a font height of 18 the contents start 5 units in for a box and 6.5 for a double
        // box.
        const double offset = kind == TK_BOX ? fm.height() / 6 + 2 * fm.height() / 18
                                             : fm.height() / 6 + 3.5 * fm.height() / 18;
        const QList<DrawCall> texts = r.device.texts();
        QCOMPARE(texts.size(), 1);
        COMPARE_NEAR(texts[0].position.x(), Recorded::x + offset);
        // The frame grows around the contents, above and below, and leaves their baseline where it
        // was.
        COMPARE_NEAR(texts[0].position.y(), Recorded::y);
    }
}

// Without contents a box falls back on the width and height of the digit 2. The margins are added
// as usual: a font height of 18 gives 2 * 3 + 2 * 1 = 8 in either direction.
void TestStructureLayout::emptyBoxIsAsLargeAsTwo()
{
    LayoutFixture f;
    WzQToken *box = f.make(TK_BOX);
    const WzQExtent e = f.measure(box);
    const QFontMetricsF fm = f.spacedMetrics();
    const double margins = 2 * fm.height() / 6 + 2 * fm.height() / 18;
    QCOMPARE(e.width, fm.horizontalAdvance(QStringLiteral("2")) + margins);
    QCOMPARE(e.height, fm.height() + margins);
}

void TestStructureLayout::wrappedExtents_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("extraWidth"); // in sixths and eighteenths: s6 count, s18 count
    QTest::addColumn<double>("s6Height");
    QTest::addColumn<double>("s18Height");
    QTest::addColumn<double>("s6Depth");
    QTest::addColumn<double>("s18Depth");
    QTest::addColumn<double>("s6Width");
    QTest::addColumn<double>("s18Width");
    // For a font height of 18 this row adds 8 to the height, 4 to the depth and 8 to the width.
    QTest::newRow("box") << int(TK_BOX) << 0.0 << 2.0 << 2.0 << 1.0 << 1.0 << 2.0 << 2.0;
    // Here a font height of 18 adds 17 to the height, 10 to the depth and 17 to the width.
    QTest::newRow("double box: five sixths in width")
        << int(TK_DBOX) << 0.0 << 5.0 << 2.0 << 3.0 << 1.0 << 5.0 << 2.0;
    QTest::newRow("cancel") << int(TK_CANCEL) << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("cross") << int(TK_CROSS) << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("strike") << int(TK_STRIKE) << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
    // Half of the extra sixth lies below the contents and half above: with a font height of 18 the
    // height grows by 3 and the depth by 1.5.
    QTest::newRow("underline") << int(TK_UNDERLINE) << 0.0 << 1.0 << 0.0 << 0.5 << 0.0 << 0.0
                               << 0.0;
    QTest::newRow("double underline")
        << int(TK_DOUBLEUNDERLINE) << 0.0 << 1.0 << 0.0 << 0.5 << 0.0 << 0.0 << 0.0;
}

void TestStructureLayout::wrappedExtents()
{
    QFETCH(int, kind);
    QFETCH(double, s6Height);
    QFETCH(double, s18Height);
    QFETCH(double, s6Depth);
    QFETCH(double, s18Depth);
    QFETCH(double, s6Width);
    QFETCH(double, s18Width);
    LayoutFixture f;
    WzQToken *contents = f.make(TK_NUMBER, QStringLiteral("1234"));
    WzQToken *token = f.around(kind, {contents});
    const WzQExtent e = f.measure(token);
    const WzQExtent c = token->m_tokenlist[0].extent;
    const QFontMetricsF fm = f.spacedMetrics();
    const double s6 = fm.height() / 6;
    const double s18 = fm.height() / 18;
    const bool box = kind == TK_BOX || kind == TK_DBOX;
    // Only width and height are rounded up for the boxes; the depth enters the last comparison
    // with its fraction.
    const double w = box ? std::ceil(c.width) : c.width;
    const double h = box ? std::ceil(c.height) : c.height;
    QCOMPARE(e.width, w + s6Width * s6 + s18Width * s18);
    QCOMPARE(e.height, h + s6Height * s6 + s18Height * s18);
    QCOMPARE(e.depth, c.depth + s6Depth * s6 + s18Depth * s18);
}

void TestStructureLayout::triangleOverContents()
{
    Recorded r;
    WzQToken *tri
        = r.add(r.build.token(TK_TRI, QString(), {r.build.token(TK_RAW, QStringLiteral("ABC"))}));
    r.draw();
    const QFontMetricsF fm = r.metrics();
    const QString sign(QChar(0x2206));
    const double contentsWidth = fm.horizontalAdvance(QStringLiteral("ABC"));
    // The wider of the sign and the contents sets the width, so neither sticks out at the sides.
    QCOMPARE(tri->extent.width, std::max(contentsWidth, fm.horizontalAdvance(sign)));
    const QList<DrawCall> texts = r.device.texts();
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts[0].text, sign);
    COMPARE_NEAR(texts[0].position.x(),
        Recorded::x + 0.5 * contentsWidth - 0.5 * fm.horizontalAdvance(sign));
    const WzQExtent c = tri->m_tokenlist[0].extent;
    // For contents as deep as the font's descent this is their top, y + depth - height, so the
    // sign stands with its baseline on them.
    COMPARE_NEAR(texts[0].position.y(), Recorded::y - c.height + fm.descent());
    QCOMPARE(texts[1].text, QStringLiteral("ABC"));

    // Over a narrow letter the sign stays inside the measured width.
    Recorded narrow;
    // The letter is narrower than the sign, so now the sign sets the width and starts at x. The
    // metrics of the first recorder still hold, as both use the same font and the same kind of
    // device.
    WzQToken *small = narrow.add(
        narrow.build.token(TK_TRI, QString(), {narrow.build.token(TK_RAW, QStringLiteral("i"))}));
    narrow.draw();
    QCOMPARE(small->extent.width, fm.horizontalAdvance(sign));
    COMPARE_NEAR(narrow.device.texts().at(0).position.x(), Recorded::x);
}

void TestStructureLayout::limitHangsItsSubscript()
{
    Recorded r;
    WzQToken *limit = r.add(r.build.token(TK_LIMIT, QString(),
        {r.build.token(TK_VARIABLE, QStringLiteral("x")),
            r.build.token(TK_SYMBOL, QString(QChar(0x2192))),
            r.build.token(TK_NUMBER, QStringLiteral("0"))}));
    r.draw();
    const WzQExtent c = limit->m_tokenlist[0].extent;
    const QFontMetricsF fm = r.metrics();
    // The whole subscript hangs below the baseline. With a font height of 18, a descent of 4 and a
    // subscript 12 high, the depth is 12 and the height 18 + 12 - 4 = 26, which leaves 14 above
    // the baseline.
    QCOMPARE(limit->extent.depth, c.height);
    QCOMPARE(limit->extent.height, fm.height() + c.height - fm.descent());
    const double wordWidth = fm.horizontalAdvance(QStringLiteral("lim"));
    // Word and subscript are both centred in the wider of the two, so at least one of the two
    // offsets below is zero.
    const double widest = std::max(wordWidth, c.width);
    QCOMPARE(limit->extent.width, widest);
    const QList<DrawCall> texts = r.device.texts();
    QCOMPARE(texts.first().text, QStringLiteral("lim"));
    COMPARE_NEAR(texts.first().position.x(), Recorded::x + (widest - wordWidth) / 2);
    // The subscript's top meets the word's baseline.
    COMPARE_NEAR(texts.at(1).position.x(), Recorded::x + (widest - c.width) / 2);
    COMPARE_NEAR(texts.at(1).position.y(), Recorded::y + c.height - c.depth);
}

void TestStructureLayout::tally_data()
{
    QTest::addColumn<QString>("text");
    // The count includes a last group that is only partly filled, and lastMarks is the number of
    // marks in it. 12 is 5 + 5 + 2, so three groups with two marks in the last; 10 ends with a
    // full group and not with an empty third one.
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("lastMarks");
    QTest::newRow("12 on one row: two full groups and two marks") << "tally(12)" << 3 << 1 << 2;
    QTest::newRow("12, two groups a row: a second row of two marks")
        << "tally(12,2)" << 3 << 2 << 2;
    QTest::newRow("10 ends with a full group") << "tally(10)" << 2 << 1 << 5;
    QTest::newRow("3 is one group of three") << "tally(3)" << 1 << 1 << 3;
    QTest::newRow("0 draws no marks") << "tally(0)" << 0 << 1 << 0;
}

void TestStructureLayout::tally()
{
    QFETCH(QString, text);
    QFETCH(int, groups);
    QFETCH(int, rows);
    QFETCH(int, lastMarks);
    Recorded r;
    r.equation.Set(text, r.fixture.options);
    WzQToken *tally = nullptr;
    // The tally may sit inside other tokens, so the tree is searched depth first until one is
    // found. The lambda is held in a std::function so that it can call itself.
    std::function<void(WzQTokenList &)> find = [&](WzQTokenList &list) {
        for (int i = 0; i < list.count() && !tally; ++i) {
            WzQToken *token = list.GetAt(i);
            if (token->kind == TK_TALLY)
                tally = token;
            for (WzQTokenList &child : token->m_tokenlist)
                find(child);
        }
    };
    r.draw();
    find(r.equation.rootList);
    QVERIFY(tally);

    const QFontMetricsF fm = r.metrics();
    const double a = fm.averageCharWidth();
    // Groups per row, rounded up: 3 groups on 2 rows give (3 + 2 - 1) / 2 = 2.
    const int perRow = rows > 1 ? (groups + rows - 1) / rows : groups;
    // A group is two average characters wide with half a character between groups. Three groups in
    // one row take 6a + a = 7a.
    const double expectedWidth = groups == 0 ? 0.0 : perRow * 2 * a + (perRow - 1) * a / 2;
    QCOMPARE(tally->extent.width, expectedWidth);
    // A tally of zero keeps the height of one row although its width is zero.
    QCOMPARE(tally->extent.height, fm.height() * rows);
    QCOMPARE(tally->extent.depth, fm.descent() + fm.height() * (rows - 1));

    // Four upright marks and a slanted one in each full group.
    const QList<QLineF> lines = r.lines();
    const int marks = groups == 0 ? 0 : (groups - 1) * 5 + lastMarks;
    QCOMPARE(lines.size(), marks);
    if (marks == 0)
        return;
    // Taken from the first drawn mark and not from the origin, so the checks hold wherever the
    // parsed tree places the tally.
    const double left = lines.first().x1() - 0.25 * a; // the first mark stands a quarter in
    const double top = Recorded::y - (fm.ascent() - fm.descent());
    QVERIFY(sameLine(lines.first(), QLineF(left + 0.25 * a, top, left + 0.25 * a, Recorded::y)));
    // The fifth line is the slanted mark that closes the first group. It exists if another group
    // follows or the only group is full; with three marks, index 4 would be out of range.
    if (groups > 1 || lastMarks == 5)
        QVERIFY(sameLine(lines.at(4),
            QLineF(
                left, Recorded::y - 0.5 * fm.descent(), left + 2 * a, top + 0.5 * fm.descent())));
    // The last group starts its row's column and stands on its row's baseline.
    const int lastGroup = groups - 1;
    // Columns are 2.5a apart, the group and its gap. For 12 marks with two groups a row the last
    // group has index 2, which is column 0 of row 1.
    const double lastLeft = left + (lastGroup % perRow) * 2.5 * a;
    const double lastBaseline = Recorded::y + (lastGroup / perRow) * fm.height();
    const QLineF lastFirstMark = lines.at(lastGroup * 5);
    QVERIFY2(sameLine(lastFirstMark,
                 QLineF(lastLeft + 0.25 * a, lastBaseline - (fm.ascent() - fm.descent()),
                     lastLeft + 0.25 * a, lastBaseline)),
        qPrintable(lineText(lastFirstMark)));
}

// The number does not fit into 32 bits, and drawing that many marks would never end. The test only
// asks for bounds on the lines and the width, not for a particular cap.
void TestStructureLayout::hugeTallyStaysBounded()
{
    Recorded r;
    r.equation.Set(QStringLiteral("tally(123456789012)"), r.fixture.options);
    r.draw();
    QVERIFY(r.lines().size() <= 10000);
    QVERIFY(r.equation.rootList.extent.width < 1e6);
}

void TestStructureLayout::permutationStyles_data()
{
    QTest::addColumn<int>("style");
    // The text in drawing order. 5 comes from the second list and 2 from the first, and the raised
    // index is the 5.
    QTest::addColumn<QString>("order");
    QTest::addColumn<bool>("secondRaised");
    QTest::newRow("0: the letter, then both indices") << 0 << "P52" << true;
    QTest::newRow("1: both indices low") << 1 << "5P2" << false;
    QTest::newRow("2: the second index high on the left") << 2 << "5P2" << true;
}

void TestStructureLayout::permutationStyles()
{
    QFETCH(int, style);
    QFETCH(QString, order);
    QFETCH(bool, secondRaised);
    Recorded r;
    r.fixture.options.PermCombStyle = style;
    WzQToken *perm = r.add(r.build.token(TK_PERMUTATION, QStringLiteral("P"),
        {r.build.token(TK_NUMBER, QStringLiteral("2"))},
        {r.build.token(TK_NUMBER, QStringLiteral("5"))}));
    // The index lists get their level directly, so the test paints by hand: the draw helper starts
    // by setting the root list to level 0.
    perm->m_tokenlist[0].setLevel(1);
    perm->m_tokenlist[1].setLevel(1);
    // A follower for the last check, where its position shows how far the permutation advances the
    // line. It is also why only the first three drawn characters are compared.
    r.equation.rootList.append(r.build.token(TK_VARIABLE, QStringLiteral("x")));
    r.painter.begin(&r.device);
    r.painter.setFont(LayoutFixture::baseFont());
    r.equation.Draw(&r.painter, Recorded::x, Recorded::y, &r.fixture.options);
    r.painter.end();

    const QList<DrawCall> texts = r.device.texts();
    QString drawn;
    for (const DrawCall &call : texts)
        drawn += call.text;
    QCOMPARE(drawn.left(3), order);

    const WzQExtent t = perm->extent;
    const WzQExtent a0 = perm->m_tokenlist[0].extent;
    const WzQExtent a1 = perm->m_tokenlist[1].extent;
    // The letter is drawn bold, so its width comes from the bold font. A lambda builds that font
    // in place because setBold returns nothing.
    const QFontMetricsF fm(LayoutFixture::spaced([] {
        QFont bold = LayoutFixture::baseFont();
        bold.setBold(true);
        return bold;
    }()),
        &r.device);
    const double letter = fm.horizontalAdvance(QStringLiteral("P"));
    // Style 0 stacks both indices behind the letter, so only the wider one counts. The other
    // styles put one on either side, and both widths add up.
    const double expectedWidth
        = style == 0 ? letter + std::max(a0.width, a1.width) : letter + a0.width + a1.width;
    QCOMPARE(t.width, expectedWidth);
    QCOMPARE(t.depth, 2 * fm.descent());

    // The token's top, y + depth - height, plus the part of the index above its baseline. The
    // sizes of one index serve for both, as both are single digits at the same level.
    const double raised = Recorded::y - t.height + t.depth + a0.height - a0.depth;
    const double lowered = Recorded::y + t.depth - a0.depth;
    // The search cannot run to the end here: the comparison of the drawing order has already
    // stopped the test if a digit was missing.
    const DrawCall &five = *std::find_if(texts.begin(), texts.end(),
        [](const DrawCall &call) { return call.text == QLatin1String("5"); });
    const DrawCall &two = *std::find_if(texts.begin(), texts.end(),
        [](const DrawCall &call) { return call.text == QLatin1String("2"); });
    COMPARE_NEAR(five.position.y(), secondRaised ? raised : lowered);
    COMPARE_NEAR(two.position.y(), lowered);
    COMPARE_NEAR(two.position.x(), Recorded::x + (style == 0 ? letter : a1.width + letter));
    // The next token follows the measured width.
    COMPARE_NEAR(texts.last().position.x(), Recorded::x + t.width);
}

void TestStructureLayout::termGroupIsASliverWider()
{
    LayoutFixture f;
    WzQToken *group = f.around(TK_TERMGROUP,
        {f.make(TK_ADD, QStringLiteral("+")), f.make(TK_VARIABLE, QStringLiteral("x"))});
    const WzQExtent e = f.measure(group);
    WzQToken *plus = group->m_tokenlist[0].GetAt(0);
    WzQToken *x = group->m_tokenlist[0].GetAt(1);
    QCOMPARE(e.width, 0.01 + plus->extent.width + x->extent.width);
    // The operator at the group's start keeps the space of an operator inside a line.
    WzQToken *inside = f.make(TK_ADD, QStringLiteral("+"));
    // The second argument is the left position. At 20 the lone plus is measured as if something
    // stood before it, not as the start of a line.
    QCOMPARE(plus->extent.width, f.measure(inside, 20.0).width);
    QCOMPARE(e.height, group->m_tokenlist[0].extent.height);
    QCOMPARE(e.depth, group->m_tokenlist[0].extent.depth);

    // Measured again when asked again, even from a list that was measured before.
    group->needsMeasure = true;
    // The width must come out the same. A second pass that added the sliver of 0.01 to the old
    // result would show here.
    QCOMPARE(f.measure(group).width, e.width);
}

void TestStructureLayout::columnStacksAndCentres()
{
    Recorded r;
    r.fixture.options.FractionGap = 3;
    WzQToken *column = r.add(
        r.build.token(TK_COLUMN, QString(), {r.build.token(TK_NUMBER, QStringLiteral("123"))},
            {r.build.token(TK_NUMBER, QStringLiteral("4"))}));
    r.draw();
    const QFontMetricsF fm = r.metrics();
    const WzQExtent t = column->extent;
    const WzQExtent c = column->m_tokenlist[0].extent;
    const WzQExtent b = column->m_tokenlist[1].extent;
    QCOMPARE(t.width, fm.horizontalAdvance(QStringLiteral("123")));
    // The gap counts twice. With both lists 18 high and a descent of 4, the height is 42 and the
    // depth 4 + 9 = 13. The upper baseline is then at y - 15 and the lower one at y + 9.
    QCOMPARE(t.height, c.height + b.height + 2 * 3);
    QCOMPARE(t.depth, fm.descent() + 0.5 * b.height);
    // The gap plus the lower list's height, cut to a whole number.
    QCOMPARE(column->number, int(3 + b.height));

    const QList<DrawCall> texts = r.device.texts();
    QCOMPARE(texts.size(), 2);
    COMPARE_NEAR(texts[0].position.x(), Recorded::x);
    COMPARE_NEAR(texts[0].position.y(), Recorded::y - b.height - 2 * 3 + t.depth - c.depth);
    // The narrower lower list is centred under the upper one.
    COMPARE_NEAR(texts[1].position.x(), Recorded::x + (t.width - b.width) / 2);
    COMPARE_NEAR(texts[1].position.y(), Recorded::y + t.depth - b.depth);
    // The upper list's top is the column's top.
    COMPARE_NEAR(texts[0].position.y() - (c.height - c.depth), Recorded::y + t.depth - t.height);
}

// Draw gets the options by pointer, so a column that changed the gap for its own layout and did
// not put it back would alter the spacing of later drawings.
void TestStructureLayout::drawingAColumnLeavesTheOptions()
{
    Recorded r;
    r.fixture.options.FractionGap = 4;
    r.equation.Set(QStringLiteral("(a,b)"), r.fixture.options);
    bool hasColumn = false;
    std::function<void(const WzQTokenList &)> find = [&](const WzQTokenList &list) {
        for (int i = 0; i < list.count(); ++i) {
            hasColumn = hasColumn || list.GetAt(i)->kind == TK_COLUMN;
            for (const WzQTokenList &child : list.GetAt(i)->m_tokenlist)
                find(child);
        }
    };
    find(r.equation.rootList);
    // Makes sure that the parsed text holds a column at all; without one the comparisons at the
    // end would prove nothing.
    QVERIFY(hasColumn);
    r.painter.begin(&r.device);
    r.painter.setFont(LayoutFixture::baseFont());
    r.equation.rootList.GetExtent(
        &r.painter, &r.fixture.options, &r.equation.factory, r.equation.formats);
    // Copied after measuring, so the comparison at the end shows what drawing alone does to the
    // options. The separate check of the gap against 4 covers the measuring as well.
    const WzQOptions measured = r.fixture.options;
    r.equation.Draw(&r.painter, Recorded::x, Recorded::y, &r.fixture.options);
    r.painter.end();
    QCOMPARE(r.fixture.options.FractionGap, 4);
    QVERIFY(r.fixture.options == measured);
}

void TestStructureLayout::smallFractionWithEmptyDenominator()
{
    Recorded r;
    // Only one list is given, so the denominator has no contents.
    WzQToken *fraction = r.add(r.build.token(
        TK_SMALLFRACTION, QString(), {r.build.token(TK_NUMBER, QStringLiteral("1"))}));
    r.draw();
    const QFontMetricsF fm = r.metrics();
    const WzQExtent t = fraction->extent;
    QVERIFY(t.width >= fm.averageCharWidth());
    // The missing denominator still takes up room below the baseline: 14 units for a font height
    // of 18 and a descent of 4.
    QCOMPARE(t.depth, fm.height() - fm.descent());
    const WzQExtent c = fraction->m_tokenlist[0].extent;
    const double gap = 3 * fm.height() / 18;
    const QList<QLineF> lines = r.lines();
    QCOMPARE(lines.size(), 1);
    // The bar lies above the baseline, clear of the numerator's depth and the gap. A numerator
    // depth of 4 and a gap of 3 put it at y - 7, and it spans the whole measured width.
    const double bar = Recorded::y - c.depth - gap;
    QVERIFY(sameLine(lines[0], QLineF(Recorded::x, bar, Recorded::x + t.width, bar)));
    // The numerator stays inside the measured box.
    const DrawCall numerator = r.device.texts().at(0);
    QVERIFY(numerator.position.y() - (c.height - c.depth)
        >= Recorded::y + t.depth - t.height - 1.0 / 32);
}

void TestStructureLayout::textUnderKeepsTheSizeLevel()
{
    Recorded r;
    WzQToken *under = r.add(
        r.build.token(TK_TEXTUNDER, QString(), {r.build.token(TK_VARIABLE, QStringLiteral("x"))},
            {r.build.token(TK_QUOTED, QStringLiteral("text"))}));
    r.equation.rootList.setLevel(0);
    WzQToken *text = under->m_tokenlist[1].GetAt(0);
    // Read after the levels are set and before painting. The smaller size must hold for the
    // drawing only; if it stayed in the token, each repaint would shrink the text further.
    const double level = text->powerLevel;
    r.painter.begin(&r.device);
    r.painter.setFont(LayoutFixture::baseFont());
    r.equation.Draw(&r.painter, Recorded::x, Recorded::y, &r.fixture.options);
    r.painter.end();
    QCOMPARE(text->powerLevel, level);
    const QList<DrawCall> texts = r.device.texts();
    QCOMPARE(texts.size(), 2);
    // The text is set one size level smaller, under the contents.
    QVERIFY(texts[1].font.pointSizeF() < texts[0].font.pointSizeF());
    const WzQExtent c = under->m_tokenlist[0].extent;
    COMPARE_NEAR(texts[1].position.y(), Recorded::y + c.height);
}

void TestStructureLayout::longDivision()
{
    Recorded r;
    WzQToken *division = r.add(
        r.build.token(TK_LONGDIV, QString(), {r.build.token(TK_NUMBER, QStringLiteral("567"))},
            {r.build.token(TK_NUMBER, QStringLiteral("7"))}));
    r.draw();
    const QFontMetricsF fm = r.metrics();
    const WzQExtent c = division->m_tokenlist[0].extent;
    const WzQExtent b = division->m_tokenlist[1].extent;
    // The dividend's height loses its fraction before anything is derived from it. With a height
    // of 18.6, a width of 30.2 and a divisor 10 wide, h is 18 and the total is int(9 + 30.2) + 10
    // = 49.
    const int h = int(c.height);
    QCOMPARE(division->extent.width, double(int(0.5 * h + c.width)) + b.width);
    // This descent comes from the integer metrics, which round it, and not from the fractional
    // ones used elsewhere.
    QCOMPARE(division->extent.height,
        double(
            int(QFontMetrics(LayoutFixture::spaced(LayoutFixture::baseFont()), &r.device).descent()
                + h)));
    QCOMPARE(b.width, fm.horizontalAdvance(QStringLiteral("7")));

    const QList<DrawCall> texts = r.device.texts();
    QCOMPARE(texts.size(), 2);
    // The divisor is drawn first and stands on the left, although it is the token's second list.
    QCOMPARE(texts[0].text, QStringLiteral("7"));
    COMPARE_NEAR(texts[0].position.x(), Recorded::x);
    QCOMPARE(texts[1].text, QStringLiteral("567"));
    const double left = Recorded::x + b.width;
    // The dividend's offset is cut to a whole number, while the bar's length below keeps the
    // fraction: for h = 18 these are 5 and 5.94.
    COMPARE_NEAR(texts[1].position.x(), left + int(0.33 * h));
    const double top = Recorded::y - h + c.depth;
    const QList<QLineF> lines = r.lines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(sameLine(lines[0], QLineF(left, top, left + c.width + 0.33 * h, top)),
        qPrintable(lineText(lines[0])));
    // The bracket: the right half of an ellipse from the bar down to the dividend's bottom.
    QRectF arc;
    // The bracket is recorded as a path, so only its bounds can be compared. They belong to a
    // curve and are held to half a unit, more loosely than the lines.
    for (const DrawCall &call : r.device.calls()) {
        if (call.kind == DrawCall::Path)
            arc = call.pathBounds;
    }
    QVERIFY(!arc.isNull());
    QVERIFY(std::abs(arc.left() - left) < 0.5);
    QVERIFY(std::abs(arc.right() - (left + 0.25 * h)) < 0.5);
    QVERIFY(std::abs(arc.top() - top) < 0.5);
    QVERIFY(std::abs(arc.bottom() - (top + h)) < 0.5);
}

void TestStructureLayout::tabReachesTheNextStop_data()
{
    QTest::addColumn<double>("fractionOfStop");
    QTest::addColumn<double>("expectedFraction");
    // With stops every 40 units, a tab at 25 is 15 wide. A tab that already stands on a stop goes
    // a full 40 to the next one and does not shrink to nothing.
    QTest::newRow("before a stop: to the stop") << 0.625 << 0.375;
    QTest::newRow("at a stop: a whole tab") << 1.0 << 1.0;
    QTest::newRow("at the start: a whole tab") << 0.0 << 1.0;
}

void TestStructureLayout::tabReachesTheNextStop()
{
    QFETCH(double, fractionOfStop);
    QFETCH(double, expectedFraction);
    LayoutFixture f;
    f.options.TabWidth = 40;
    const double average = f.spacedMetrics().averageCharWidth();
    // Not simply 40: dividing and multiplying again can end a hair below it, and the cut to a
    // whole number would then give 39. The expected stop has to take the same steps as the layout.
    const int stop = int(average * (40 / average));
    WzQToken *tab = f.make(TK_TAB);
    const WzQExtent e = f.measure(tab, stop * fractionOfStop);
    QCOMPARE(e.width, stop * expectedFraction);
    // Always the whole stop, even where the tab itself is narrower.
    QCOMPARE(e.ruleAdvance, double(stop));
    QCOMPARE(e.height, 0.0);
}

void TestStructureLayout::tabsAdvanceByTheSpacing()
{
    Recorded r;
    r.fixture.options.TabWidth = 120;
    r.add(r.build.token(TK_VARIABLE, QStringLiteral("a")));
    r.add(r.build.token(TK_TAB));
    r.add(r.build.token(TK_VARIABLE, QStringLiteral("b")));
    r.add(r.build.token(TK_TAB));
    r.add(r.build.token(TK_VARIABLE, QStringLiteral("c")));
    r.draw();
    const double average = r.metrics().averageCharWidth();
    const int stop = int(average * (120 / average));
    // A tab reaches the next stop from the whole-number part of its left position.
    const double a = r.equation.rootList.GetAt(0)->extent.width;
    const double b = r.equation.rootList.GetAt(2)->extent.width;
    // The fraction of the left position survives. With a stop of 120 and an a 9.6 wide, b starts
    // at 9.6 + 111 = 120.6, which is why the last check allows up to one unit past the stop.
    const double bLeft = a + (stop - int(a));
    const double cLeft = bLeft + b + (2 * stop - int(bLeft + b));
    const QList<DrawCall> texts = r.device.texts();
    QCOMPARE(texts.size(), 3);
    COMPARE_NEAR(texts[1].position.x(), Recorded::x + bLeft);
    COMPARE_NEAR(texts[2].position.x(), Recorded::x + cLeft);
    QVERIFY(std::abs(cLeft - 2 * stop) < 1);
}

void TestStructureLayout::rules_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("ruleWidth");
    QTest::addColumn<bool>("doubled");
    QTest::addColumn<bool>("dotted");
    QTest::newRow("line") << int(TK_HORIZONTALLINE) << 300 << false << false;
    QTest::newRow("dotted line") << int(TK_DOTTEDHORIZONTAL) << 300 << false << true;
    QTest::newRow("double line") << int(TK_DOUBLEHORIZONTALLINE) << 300 << true << false;
    QTest::newRow("double dotted line") << int(TK_DOUBLEDOTTEDHORIZONTAL) << 300 << true << true;
    QTest::newRow("no rule length: nothing") << int(TK_HORIZONTALLINE) << 0 << false << false;
}

void TestStructureLayout::rules()
{
    QFETCH(int, kind);
    QFETCH(int, ruleWidth);
    QFETCH(bool, doubled);
    QFETCH(bool, dotted);
    Recorded r;
    r.fixture.options.TabWidth = 80;
    r.equation.ruleWidth = ruleWidth;
    r.add(r.build.token(TK_TAB));
    WzQToken *rule = r.add(r.build.token(kind));
    r.draw();
    const QFontMetricsF fm = r.metrics();
    // The measured width is -1 for any rule, also when nothing is drawn. The length comes from the
    // equation's rule width and is checked on the recorded lines.
    QCOMPARE(rule->extent.width, -1.0);
    QCOMPARE(rule->extent.height, fm.xHeight() * (doubled ? 1.5 : 1.0));
    QCOMPARE(rule->extent.depth, 0.0);
    const double stop = int(fm.averageCharWidth() * (80 / fm.averageCharWidth()));
    const QList<QLineF> lines = r.lines();
    if (ruleWidth == 0) {
        // With no rule width there is nothing to draw, and the length worked out below would be
        // negative.
        QVERIFY(lines.isEmpty());
        return;
    }
    // The rule starts after the tab and reaches as far as the rule width less the tab.
    const double left = Recorded::x + stop;
    // The rule ends at the rule width counted from the equation's left edge. With a stop of 80 and
    // a width of 300 it is 220 long and ends at x + 300.
    const double length = ruleWidth - stop;
    QList<QLineF> expected {QLineF(left, Recorded::y, left + length, Recorded::y)};
    if (doubled) {
        // Two ninths of the line of the font the list left on the painter: the base font.
        const double tn = QFontMetricsF(LayoutFixture::baseFont(), &r.device).height() / 4.5;
        // The second line lies above the first, since y grows downwards: 4 units higher for a font
        // height of 18.
        expected << QLineF(left, Recorded::y - tn, left + length, Recorded::y - tn);
    }
    compareLines(lines, expected);
    for (const DrawCall &call : r.device.calls()) {
        if (call.kind == DrawCall::Lines)
            QCOMPARE(call.pen.style(), dotted ? Qt::DotLine : Qt::SolidLine);
    }
}

// The rule sits one level down, in the group's own list, so the equation's rule width has to be
// passed on to it. No tab stands before it, hence the full 250.
void TestStructureLayout::ruleInsideATermGroupTakesItsLength()
{
    Recorded r;
    r.equation.ruleWidth = 250;
    r.add(r.build.token(TK_TERMGROUP, QString(), {r.build.token(TK_HORIZONTALLINE)}));
    r.draw();
    compareLines(r.lines(), {QLineF(Recorded::x, Recorded::y, Recorded::x + 250, Recorded::y)});
}

void TestStructureLayout::typedRuleAfterATab()
{
    Recorded r;
    r.equation.ruleWidth = 400;
    // This goes through the parser, unlike the hand-built rules above: the character between the
    // letters acts as a tab and hl becomes the rule.
    r.equation.Set(QStringLiteral("a") + QChar(0x204D) + QStringLiteral("hl"), r.fixture.options);
    r.painter.begin(&r.device);
    r.painter.setFont(LayoutFixture::baseFont());
    r.equation.Draw(&r.painter, Recorded::x, Recorded::y, &r.fixture.options);
    r.painter.end();
    const QList<QLineF> lines = r.lines();
    QCOMPARE(lines.size(), 1);
    // The test sets no tab width, so the stop rests on the 80 the options come with.
    const double stop = int(r.metrics().averageCharWidth() * (80 / r.metrics().averageCharWidth()));
    // The length is counted from the whole stop, not from where the rule really starts. With an a
    // 9.6 wide it starts at x + 80.6 and is 320 long, so its end also lies 0.6 past x + 400.
    COMPARE_NEAR(lines[0].length(), 400 - stop);
    // It starts at the tab stop, less than a unit past the stop's whole position.
    QVERIFY(std::abs(lines[0].x1() - (Recorded::x + stop)) < 1);
}

// Fonts and painting need a GUI application, so the guiless main would not do here.
QTEST_MAIN(TestStructureLayout)
#include "tst_structurelayout.moc"
