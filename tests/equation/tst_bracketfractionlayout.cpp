/*
 * Checks the layout of fractions, roots, brackets, big operators and integrals in two ways. Token
 * trees are built by hand through LayoutFixture and measured, which fills the extents of the
 * tokens and their lists; the tests compare these with sums worked out from font metrics. Most
 * then draw the same tree through a Recorder and look up the recorded texts, lines, polygons and
 * paths to see whether they lie where the extents say. Measuring comes before drawing throughout.
 * The last test instead nests structures hundreds deep, by hand and as typed text, and asks for
 * finite sizes.
 */
#include "LayoutFixture.h"
#include "RecordingPaintDevice.h"
#include "WzQExtent.h"
#include "WzQStrikeRecord.h"

#include <QTest>

#include <algorithm>
#include <cmath>

// Fractions, radicals, bracket groups, big operators and integrals: extents derived from the
// font metrics of their parts, and what the drawing puts where, recorded rather than painted.
class TestBracketFractionLayout : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row, so the two names must stay in step.
    void fractionStacksItsParts_data();
    void fractionStacksItsParts();
    void fractionDrawsPartsAroundTheVinculum();
    void tallContentsStretchTheBrackets();
    void shortContentsKeepTextBrackets_data();
    void shortContentsKeepTextBrackets();
    void drawingKeepsTheOptions();
    void squareRootCoversItsRadicand();
    void emptySquareRootGrowsByThePen();
    void rootPutsItsIndexBeforeTheSign();
    void bigOperatorsCentreTheirLimits_data();
    void bigOperatorsCentreTheirLimits();
    void limitWordHasNoOperand();
    void integralsInBothStyles_data();
    void integralsInBothStyles();
    void deepNestingStaysBounded_data();
    void deepNestingStaysBounded();
};

namespace {

// The point where tokens are drawn: left edge and baseline. It is away from zero, so a position
// that forgets the offset does not pass by chance.
constexpr double left0 = 50;
constexpr double baseline0 = 250;
// For values that should agree up to floating-point error. Many checks of recorded positions allow
// 0.02 instead, and those of shapes against boxes half a unit.
constexpr double near = 1e-6;

// A painter on a recording device at the fixture's resolution, holding the base font.
struct Recorder
{
    // The font is set after begin, because begin resets the painter's settings.
    Recorder()
        : device(1200, 800)
    {
        painter.begin(&device);
        painter.setFont(LayoutFixture::baseFont());
    }

    // Measures as the first token on a line, at x = 0 with an empty previous extent. The result is
    // also left in the tree: the tests read the extents of the token's lists afterwards.
    WzQExtent measure(LayoutFixture &fx, WzQToken *token)
    {
        return token->GetExtent(&painter, 0.0, WzQExtent(), &fx.options, &fx.factory, fx.formats);
    }

    // Draws at the fixed origin with a new strike record, so nothing is carried over from one draw
    // to the next.
    void draw(LayoutFixture &fx, WzQToken *token)
    {
        WzQStrikeRecord strike;
        token->Draw(&painter, left0, baseline0, true, &fx.options, &fx.factory, fx.formats, strike);
    }

    // Keeps the drawing order, which the tests rely on when they take the first polygon for the
    // opening bracket.
    QList<DrawCall> calls(DrawCall::Kind kind) const
    {
        QList<DrawCall> found;
        for (const DrawCall &call : device.calls()) {
            if (call.kind == kind)
                found.append(call);
        }
        return found;
    }

    // Finds the first text that matches as a whole, or null when it was not drawn. The pointer
    // leads into the device's own list, so it must not be used after further drawing or a clear.
    const DrawCall *text(const QString &shown) const
    {
        for (const DrawCall &call : device.calls()) {
            if (call.kind == DrawCall::Text && call.text == shown)
                return &call;
        }
        return nullptr;
    }

    // Declared before the painter so that it is destroyed after it: the painter has to end before
    // its device goes away.
    RecordingPaintDevice device;
    QPainter painter;
};

// List 0 is the numerator and list 1 the denominator. An empty bottom leaves list 1 without
// tokens, which gives the empty-denominator case and also lets a caller append a subtree there.
WzQToken *fraction(LayoutFixture &fx, const QString &top, const QString &bottom)
{
    WzQToken *token = fx.make(TK_FRACTION);
    token->m_tokenlist[0].append(fx.make(TK_NUMBER, top));
    if (!bottom.isEmpty())
        token->m_tokenlist[1].append(fx.make(TK_NUMBER, bottom));
    return token;
}

// The token's box as the drawing places it.
QRectF boxOf(const WzQExtent &e)
{
    // Depth is the part of the height below the baseline, and y grows downwards. With a depth of
    // 10 and a height of 40 the box runs from 250 + 10 - 40 = 220 down to 260.
    return QRectF(left0, baseline0 + e.depth - e.height, e.width, e.height);
}

// The outer box is widened by the slack on all four sides, so rounding at an edge does not fail
// the check.
bool within(const QRectF &inner, const QRectF &outer, double slack = 0.5)
{
    return outer.adjusted(-slack, -slack, slack, slack).contains(inner);
}

// Scales the point size, so a factor of 3 turns the 20 point base font into 60 points.
QFont scaled(double factor)
{
    QFont font = LayoutFixture::baseFont();
    font.setPointSizeF(LayoutFixture::pointSize * factor);
    return font;
}

} // namespace

void TestBracketFractionLayout::fractionStacksItsParts_data()
{
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("bottom");
    QTest::newRow("one half") << "1"
                              << "2";
    QTest::newRow("wide numerator") << "123456"
                                    << "7";
    QTest::newRow("wide denominator") << "7"
                                      << "123456";
    QTest::newRow("empty denominator") << "3"
                                       << "";
}

void TestBracketFractionLayout::fractionStacksItsParts()
{
    QFETCH(QString, top);
    QFETCH(QString, bottom);
    LayoutFixture fx;
    WzQToken *f = fraction(fx, top, bottom);
    const WzQExtent e = fx.measure(f);
    const WzQExtent n = f->m_tokenlist[0].extent;
    // A copy, unlike a reference, can be given the placeholder's size below without changing the
    // token.
    WzQExtent d = f->m_tokenlist[1].extent;
    const QFontMetricsF fm = fx.spacedMetrics();
    const double t = fm.height() / 18;
    if (bottom.isEmpty()) {
        // An empty denominator holds one average character's place, one line high.
        QCOMPARE(d.height, 0.0);
        d.width = fm.averageCharWidth();
        d.height = fm.height();
    }
    QVERIFY(std::abs(e.width - std::max(n.width, d.width)) < near);
    QVERIFY(std::abs(e.height - (n.height + d.height + 3 * t)) < near);
    QVERIFY(std::abs(e.depth - (d.height - fm.descent())) < near);
}

// The denominator is the wider part here, so it starts at the left edge and the numerator is the
// one that gets shifted.
void TestBracketFractionLayout::fractionDrawsPartsAroundTheVinculum()
{
    LayoutFixture fx;
    Recorder r;
    WzQToken *f = fraction(fx, QStringLiteral("1"), QStringLiteral("234"));
    const WzQExtent e = r.measure(fx, f);
    r.draw(fx, f);
    const WzQExtent n = f->m_tokenlist[0].extent;
    const WzQExtent d = f->m_tokenlist[1].extent;
    // Taken from the fixture's image while the token was measured on the recorder; the two agree
    // because both work at 96 dpi.
    const double t = fx.spacedMetrics().height() / 18;

    const DrawCall *one = r.text(QStringLiteral("1"));
    const DrawCall *below = r.text(QStringLiteral("234"));
    // A failed QVERIFY leaves the test function, so the pointers can be used from here on.
    QVERIFY(one && below);
    // Each part is centred on the wider one.
    QVERIFY(std::abs(one->position.x() - (left0 + (e.width - n.width) / 2)) < 0.02);
    QVERIFY(std::abs(below->position.x() - left0) < 0.02);
    // The denominator's bottom is the box's; the numerator ends 3t above the denominator.
    QVERIFY(std::abs(below->position.y() + d.depth - (baseline0 + e.depth)) < 0.02);
    // Worked out from the bottom of the box upwards, since the denominator closes the box below.
    const double denominatorTop = baseline0 + e.depth - d.height;
    QVERIFY(std::abs(one->position.y() + n.depth - (denominatorTop - 3 * t)) < 0.02);

    const QList<DrawCall> lines = r.calls(DrawCall::Lines);
    QCOMPARE(lines.size(), 1);
    const QLineF bar = lines.first().lines.first();
    // The line's middle is t above the denominator, so a pen of width t leaves 0.5t below it and
    // 1.5t above. With t = 2 and the denominator's top at 240, the line is at 238, covers 237 to
    // 239, and the numerator ends at 234.
    QVERIFY(std::abs(bar.y1() - (denominatorTop - t)) < 0.02);
    QCOMPARE(bar.y1(), bar.y2());
    QVERIFY(std::abs(bar.x1() - left0) < 0.02);
    // The line stops one thickness short of the right edge of the box.
    QVERIFY(std::abs(bar.x2() - (left0 + e.width - t)) < 0.02);
    QVERIFY(std::abs(lines.first().pen.widthF() - t) < 0.02);
}

// A fraction is too tall for brackets set as text, so they must be drawn as two polygons, each
// reaching past the contents above and below but staying inside the measured box.
void TestBracketFractionLayout::tallContentsStretchTheBrackets()
{
    LayoutFixture fx;
    Recorder r;
    WzQToken *f = fraction(fx, QStringLiteral("1"), QStringLiteral("2"));
    // The token's text names both brackets, the opening one before the comma and the closing one
    // after it.
    WzQToken *group = fx.around(TK_BRACKETS, {f}, QStringLiteral("(,)"));
    const WzQExtent e = r.measure(fx, group);
    const WzQExtent inner = f->extent;
    r.draw(fx, group);

    const QList<DrawCall> shapes = r.calls(DrawCall::Polygon);
    QCOMPARE(shapes.size(), 2);
    // The stretched shape replaces the character; both at once would draw the bracket twice.
    QVERIFY(r.text(QStringLiteral("(")) == nullptr);
    const DrawCall *one = r.text(QStringLiteral("1"));
    QVERIFY(one);
    const double contentsTop = baseline0 + inner.depth - inner.height;
    const double contentsBottom = baseline0 + inner.depth;
    const QRectF open = shapes[0].polygon.boundingRect();
    const QRectF close = shapes[1].polygon.boundingRect();
    for (const QRectF &shape : {open, close}) {
        QVERIFY(shape.height() > inner.height);
        QVERIFY(shape.top() < contentsTop);
        QVERIFY(shape.bottom() > contentsBottom);
        QVERIFY2(within(shape, boxOf(e)), "bracket outside the measured box");
    }
    QVERIFY(e.height > inner.height);
    QVERIFY(open.right() <= one->position.x());
    // left0 cancels out: the closing bracket may start at most one unit before the place where the
    // contents end after the opening one.
    QVERIFY(close.left() >= left0 + (open.right() - left0) + inner.width - 1);
}

void TestBracketFractionLayout::shortContentsKeepTextBrackets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("close");
    QTest::newRow("parentheses") << "(,)"
                                 << "("
                                 << ")";
    // Short, the barred square brackets show the bar alone, as they are measured.
    QTest::newRow("barred square brackets") << "|[,]|"
                                            << "|"
                                            << "|";
}

// A single letter does not make the brackets grow, so they come out as two texts around it and no
// polygon is drawn.
void TestBracketFractionLayout::shortContentsKeepTextBrackets()
{
    QFETCH(QString, text);
    QFETCH(QString, open);
    QFETCH(QString, close);
    LayoutFixture fx;
    Recorder r;
    WzQToken *group = fx.around(TK_BRACKETS, {fx.make(TK_VARIABLE, QStringLiteral("x"))}, text);
    const WzQExtent e = r.measure(fx, group);
    r.draw(fx, group);
    QVERIFY(r.calls(DrawCall::Polygon).isEmpty());
    const QList<DrawCall> texts = r.calls(DrawCall::Text);
    // Exactly three, in drawing order: opening bracket, contents, closing bracket. The indexes
    // below depend on it.
    QCOMPARE(texts.size(), 3);
    const DrawCall &opening = texts.at(0);
    const DrawCall &x = texts.at(1);
    const DrawCall &closing = texts.at(2);
    QCOMPARE(opening.text, open);
    QCOMPARE(x.text, QStringLiteral("x"));
    QCOMPARE(closing.text, close);
    const QFontMetricsF fm = fx.spacedMetrics();
    // The contents follow straight after the opening bracket's advance. The closing bracket is
    // held less strictly: right of the letter and ending within the measured width.
    QVERIFY(std::abs(x.position.x() - (left0 + fm.horizontalAdvance(open))) < 0.02);
    QVERIFY(closing.position.x() > x.position.x());
    QVERIFY(closing.position.x() + fm.horizontalAdvance(close) <= left0 + e.width + near);
}

// The options are passed to drawing by pointer and are shared by the whole tree, so a value
// changed for one token and not put back would leak into later ones.
void TestBracketFractionLayout::drawingKeepsTheOptions()
{
    LayoutFixture fx;
    Recorder r;
    fx.options.MatrixAlign = 2;
    WzQToken *group = fx.around(TK_BRACKETS,
        {fraction(fx, QStringLiteral("1"), QStringLiteral("2"))}, QStringLiteral("{,#"));
    r.measure(fx, group);
    // Copied after measuring, so the comparison below shows changes made by drawing alone.
    const WzQOptions measured = fx.options;
    // Drawn twice so that anything the first pass left behind would reach the second. The four
    // polygons counted below are two for each pass, all from the one brace, as the fraction's bar
    // is recorded as a line.
    r.draw(fx, group);
    r.draw(fx, group);
    QCOMPARE(fx.options.MatrixAlign, 2);
    QVERIFY(fx.options == measured);
    // "{,#" has an opening brace and no closing one.
    QCOMPARE(r.calls(DrawCall::Polygon).size(), 4);
}

void TestBracketFractionLayout::squareRootCoversItsRadicand()
{
    LayoutFixture fx;
    Recorder r;
    WzQToken *root = fx.around(TK_SQRT, {fx.make(TK_VARIABLE, QStringLiteral("x"))});
    const WzQExtent e = r.measure(fx, root);
    const WzQExtent c = root->m_tokenlist[0].extent;
    const double t = fx.spacedMetrics().height() / 18;
    // The sign adds room above and to the left but none below, so the depth stays that of the
    // radicand.
    QCOMPARE(e.depth, c.depth);
    QVERIFY(e.height > c.height + 3 * t);
    QVERIFY(e.width > c.width);
    r.draw(fx, root);

    const QList<DrawCall> signs = r.calls(DrawCall::Polygon);
    QCOMPARE(signs.size(), 1);
    // Sign and vinculum are one filled outline of 11 points. As it has no pen, the bounds of its
    // points are all that gets painted, and the box check needs no allowance for a stroke.
    QCOMPARE(signs.first().polygon.size(), 11);
    QCOMPARE(signs.first().pen.style(), Qt::NoPen);
    QVERIFY(signs.first().brushFilled);
    const QRectF sign = signs.first().polygon.boundingRect();
    QVERIFY2(within(sign, boxOf(e)), "sign outside the measured box");
    // The radicand starts a whole number of units after x, right of the sign's foot, and the
    // vinculum runs over it.
    const DrawCall *x = r.text(QStringLiteral("x"));
    QVERIFY(x);
    const double offset = x->position.x() - left0;
    QCOMPARE(offset, std::trunc(offset));
    QVERIFY(x->position.x() > sign.left() + 3 * t);
    // The vinculum may end a little before the radicand does, by up to 2t and one unit.
    QVERIFY(sign.right() > x->position.x() + c.width - 2 * t - 1);
    QVERIFY(sign.top() < baseline0 + c.depth - c.height);
}

// Nothing is there to give a depth, so it comes from the font's descent plus the width of the
// general pen, unlike a filled root, whose depth is just its radicand's.
void TestBracketFractionLayout::emptySquareRootGrowsByThePen()
{
    LayoutFixture fx;
    Recorder r;
    WzQToken *root = fx.make(TK_SQRT);
    const WzQExtent e = r.measure(fx, root);
    const double pen = fx.options.GeneralPen.widthPoints();
    const QFontMetricsF fm = fx.spacedMetrics();
    QVERIFY(std::abs(e.depth - (fm.descent() + pen)) < near);
    QVERIFY(e.width > fm.averageCharWidth());
    QVERIFY(e.height > fm.height() + 2 * pen);
    r.draw(fx, root);
    const QList<DrawCall> signs = r.calls(DrawCall::Polygon);
    QCOMPARE(signs.size(), 1);
    // The sign is drawn over the room that measuring gave the empty radicand.
    const QRectF sign = signs.first().polygon.boundingRect();
    QVERIFY2(within(sign, boxOf(e)), "sign outside the measured box");
    // Drawing must use the same placeholder as measuring; a sign sized from the empty list's own
    // height would fail here.
    QVERIFY(sign.height() > fm.height() + 2 * pen);
}

// A square root of the same radicand serves as the yardstick: the index adds its width to it, and
// stands on a third of its height. With a root 45 high and an index 36 high the total is 15 + 36 =
// 51; an index of 30 or less adds nothing.
void TestBracketFractionLayout::rootPutsItsIndexBeforeTheSign()
{
    LayoutFixture fx;
    Recorder r;
    WzQToken *square = fx.around(TK_SQRT, {fx.make(TK_VARIABLE, QStringLiteral("y"))});
    WzQToken *cube = fx.around(TK_ROOT, {fx.make(TK_VARIABLE, QStringLiteral("y"))});
    cube->m_tokenlist[1].append(fx.make(TK_NUMBER, QStringLiteral("3")));
    const WzQExtent s = r.measure(fx, square);
    const WzQExtent e = r.measure(fx, cube);
    const WzQExtent index = cube->m_tokenlist[1].extent;
    QVERIFY(std::abs(e.width - (s.width + index.width)) < near);
    QVERIFY(std::abs(e.height - std::max(s.height / 3 + index.height, s.height)) < near);
    QCOMPARE(e.depth, s.depth);

    r.draw(fx, cube);
    const DrawCall *three = r.text(QStringLiteral("3"));
    const DrawCall *y = r.text(QStringLiteral("y"));
    QVERIFY(three && y);
    QCOMPARE(three->position.x(), left0);
    const QList<DrawCall> signs = r.calls(DrawCall::Polygon);
    QCOMPARE(signs.size(), 1);
    // The sign starts before the index ends. For an index 15 wide and 30 high, 30 * 0.46799365 is
    // cut to 14, three quarters of that is 10.5, and the sign begins 4.5 to the right of the left
    // edge. The measured width above does not take this overlap off.
    const double shift = index.width - std::trunc(index.height * 0.46799365) * 0.75;
    QVERIFY(std::abs(signs.first().polygon.first().x() - (left0 + shift)) < near);
    // The index sits on the sign's rising tick, above the radicand's baseline.
    QVERIFY(three->position.y() < baseline0);
    QVERIFY(y->position.x() > left0 + shift);
}

// Rows give both limits or neither, since the test looks for the upper limit whenever there is a
// lower one.
void TestBracketFractionLayout::bigOperatorsCentreTheirLimits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("sign");
    const QString sigma(QChar(0x03A3));
    QTest::newRow("sum") << "sum"
                         << "1"
                         << "9" << sigma;
    QTest::newRow("sigma is the same sign") << "sigma"
                                            << "1"
                                            << "9" << sigma;
    QTest::newRow("product") << "product"
                             << "1"
                             << "9" << QString(QChar(0x03A0));
    QTest::newRow("limit wider than the sign") << "sum"
                                               << "123456789"
                                               << "9" << sigma;
    QTest::newRow("no limits") << "sum"
                               << ""
                               << "" << sigma;
}

// List 0 holds the lower limit, list 1 the upper and list 2 the operand. Sign and limits share one
// column, as wide as its widest member, and the operand starts right after it on the token's
// baseline.
void TestBracketFractionLayout::bigOperatorsCentreTheirLimits()
{
    QFETCH(QString, text);
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(QString, sign);
    LayoutFixture fx;
    Recorder r;
    WzQToken *op = fx.make(TK_CODEDRAW2, text);
    if (!lower.isEmpty())
        op->m_tokenlist[0].append(fx.make(TK_VARIABLE, lower));
    if (!upper.isEmpty())
        op->m_tokenlist[1].append(fx.make(TK_NUMBER, upper));
    op->m_tokenlist[2].append(fx.make(TK_VARIABLE, QStringLiteral("k")));
    const WzQExtent e = r.measure(fx, op);
    const WzQExtent w0 = op->m_tokenlist[0].extent;
    const WzQExtent w1 = op->m_tokenlist[1].extent;
    const WzQExtent operand = op->m_tokenlist[2].extent;

    // The sign is set three times the size of the text.
    const QFontMetricsF fm = fx.spacedMetrics(scaled(3));
    const double sw = fm.horizontalAdvance(sign);
    const double operatorWidth = std::max({sw, w0.width, w1.width});
    QVERIFY(std::abs(op->layout().operatorExtent.width - operatorWidth) < near);
    QVERIFY(std::abs(e.width - (operatorWidth + operand.width)) < near);
    // With a descent of 20 for the large font, a line of 90 and limits 30 high, the depth is 20 +
    // 30 = 50 and the operator's height 30 + 90 + 30 - 30 = 120. The operand decides the height
    // when it is taller than that.
    QVERIFY(std::abs(e.depth - (fm.descent() + w0.height)) < near);
    const double operatorHeight = w0.height + fm.height() + w1.height - 1.5 * fm.descent();
    QVERIFY(std::abs(e.height - std::max(operand.height, operatorHeight)) < near);

    r.draw(fx, op);
    const DrawCall *drawnSign = r.text(sign);
    QVERIFY(drawnSign);
    QVERIFY(std::abs(drawnSign->position.x() - (left0 + (operatorWidth - sw) / 2)) < 0.02);
    // The sign's own baseline lies one descent below the token's, which is also where the lower
    // limit's box begins.
    QVERIFY(std::abs(drawnSign->position.y() - (baseline0 + fm.descent())) < 0.02);
    const DrawCall *k = r.text(QStringLiteral("k"));
    QVERIFY(k);
    QVERIFY(std::abs(k->position.x() - (left0 + operatorWidth)) < 0.02);
    QCOMPARE(k->position.y(), baseline0);
    if (!lower.isEmpty()) {
        const DrawCall *below = r.text(lower);
        QVERIFY(below);
        QVERIFY(std::abs(below->position.x() - (left0 + (operatorWidth - w0.width) / 2)) < 0.02);
        // The lower limit's bottom is the box's bottom.
        QVERIFY(std::abs(below->position.y() + w0.depth - (baseline0 + e.depth)) < 0.02);
        const DrawCall *above = r.text(upper);
        QVERIFY(above);
        QVERIFY(above->position.y() < drawnSign->position.y() - fm.ascent() / 2);
    }
}

// For "lim" list 2 is passed over: it adds no width and is not drawn, while the text under the
// word still is. The n is narrower than the word, so the word alone gives the width.
void TestBracketFractionLayout::limitWordHasNoOperand()
{
    LayoutFixture fx;
    Recorder r;
    WzQToken *op = fx.make(TK_CODEDRAW2, QStringLiteral("lim"));
    op->m_tokenlist[0].append(fx.make(TK_VARIABLE, QStringLiteral("n")));
    op->m_tokenlist[2].append(fx.make(TK_VARIABLE, QStringLiteral("k")));
    const WzQExtent e = r.measure(fx, op);
    const QFontMetricsF fm = fx.spacedMetrics();
    QVERIFY(std::abs(e.width - fm.horizontalAdvance(QStringLiteral("lim"))) < near);
    r.draw(fx, op);
    QVERIFY(r.text(QStringLiteral("lim")));
    QVERIFY(r.text(QStringLiteral("n")));
    QVERIFY(!r.text(QStringLiteral("k")));

    // A text that names no operator measures and draws nothing.
    Recorder other;
    // The capital letter makes it unknown, as operator names are matched by case. A recorder of
    // its own is used so that its log can be expected to be empty.
    WzQToken *unknown = fx.make(TK_CODEDRAW2, QStringLiteral("Sum"));
    unknown->m_tokenlist[2].append(fx.make(TK_VARIABLE, QStringLiteral("k")));
    const WzQExtent nothing = other.measure(fx, unknown);
    QCOMPARE(nothing.width, 0.0);
    QCOMPARE(nothing.height, 0.0);
    other.draw(fx, unknown);
    QVERIFY(other.device.calls().isEmpty());
}

// Style 0 sets the limits beside the sign, style 1 over and under it, and style 2 stands for a
// value with no sign. The depth counts the nested fractions that follow the letter f in the
// integrand.
void TestBracketFractionLayout::integralsInBothStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
    QTest::addColumn<int>("integrandDepth");
    QTest::newRow("limits beside") << 0 << "0"
                                   << "1" << 0;
    QTest::newRow("limits beside, wide") << 0 << "-123456"
                                         << "123456" << 0;
    QTest::newRow("no limits beside") << 0 << ""
                                      << "" << 0;
    QTest::newRow("limits over and under") << 1 << "0"
                                           << "1" << 0;
    // A tower of fractions reaches far below the sign; the box holds it.
    QTest::newRow("deep integrand") << 0 << "0"
                                    << "1" << 6;
    QTest::newRow("deep integrand, limits over and under") << 1 << "0"
                                                           << "1" << 6;
    QTest::newRow("limits over and under, wide") << 1 << "-123456"
                                                 << "123456" << 0;
    QTest::newRow("no sign for another style") << 2 << "0"
                                               << "1" << 0;
}

void TestBracketFractionLayout::integralsInBothStyles()
{
    QFETCH(int, style);
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    QFETCH(int, integrandDepth);
    LayoutFixture fx;
    fx.options.IntegralStyle = style;
    Recorder r;
    WzQToken *integral = fx.make(TK_INTEGRAL);
    if (!lower.isEmpty())
        integral->m_tokenlist[0].append(fx.make(TK_VARIABLE, lower));
    if (!upper.isEmpty())
        integral->m_tokenlist[1].append(fx.make(TK_VARIABLE, upper));
    integral->m_tokenlist[2].append(fx.make(TK_VARIABLE, QStringLiteral("f")));
    if (integrandDepth > 0) {
        WzQToken *tower = fraction(fx, QStringLiteral("1"), QStringLiteral("2"));
        // Starts at 1 because the innermost fraction already counts as a level. Each round puts
        // the tower into a new denominator, so it grows downwards: a depth of 6 takes five rounds.
        for (int level = 1; level < integrandDepth; ++level) {
            WzQToken *outer = fraction(fx, QStringLiteral("1"), QString());
            outer->m_tokenlist[1].append(tower);
            tower = outer;
        }
        integral->m_tokenlist[2].append(tower);
    }
    const WzQExtent e = r.measure(fx, integral);
    const WzQExtent w0 = integral->m_tokenlist[0].extent;
    const WzQExtent w1 = integral->m_tokenlist[1].extent;
    const WzQExtent integrand = integral->m_tokenlist[2].extent;

    // The sign's box: the bold "Symbol" face of the upright token font, as wide as its line
    // less its descent.
    QFont symbol = LayoutFixture::spaced(LayoutFixture::baseFont());
    symbol.setFamily(QStringLiteral("Symbol"));
    symbol.setBold(true);
    const QFontMetricsF fm2(QFontMetrics(symbol, &fx.image));
    // Just the descent is cut to a whole number: a line of 48 with a descent of 10.6 gives 48 - 10
    // = 38.
    const double signWidth = fm2.height() - std::trunc(fm2.descent());
    const double limitsWidth = std::max(w0.width, w1.width);
    // Stays 0 for a style that draws no sign. Limits narrower than one unit count as absent. With
    // a sign width of 38 and limits 25.7 wide, style 0 gives 0.99 * 38 + 25 = 62.62, and without
    // limits 0.9 * 38 = 34.2; style 1 takes the wider of the two, 38.
    double operatorWidth = 0;
    if (style == 1)
        operatorWidth = std::max(limitsWidth, signWidth);
    else if (style == 0)
        operatorWidth
            = limitsWidth >= 1 ? 0.99 * signWidth + std::trunc(limitsWidth) : 0.9 * signWidth;
    QVERIFY(std::abs(integral->layout().operatorExtent.width - operatorWidth) < near);
    QVERIFY(std::abs(e.width - (operatorWidth + integrand.width)) < near);
    // The integrand stands on the sign's baseline, inside the box.
    QVERIFY(integrand.depth <= e.depth + near);
    // Height less depth is the part above the baseline, so this check and the one before hold the
    // integrand in on both sides.
    QVERIFY(integrand.height - integrand.depth <= e.height - e.depth + near);

    r.draw(fx, integral);
    const DrawCall *f = r.text(QStringLiteral("f"));
    QVERIFY(f);
    // Holds for every style: with an operator width of 0 the integrand simply starts at the left
    // edge.
    QVERIFY(std::abs(f->position.x() - (left0 + operatorWidth)) < 0.02);
    const QList<DrawCall> paths = r.calls(DrawCall::Path);
    // Without a sign the limits are dropped too, although they were measured; the integrand has
    // already been checked.
    if (style != 0 && style != 1) {
        QVERIFY(paths.isEmpty());
        QVERIFY(!r.text(lower));
        return;
    }
    QCOMPARE(paths.size(), 1);
    QVERIFY(paths.first().brushFilled);
    const QRectF sign = paths.first().pathBounds;
    // The drawn curve takes up four fifths of the width reckoned for the sign.
    QVERIFY(std::abs(sign.width() - 0.8 * signWidth) < 0.02);
    QVERIFY2(within(sign, boxOf(e)), "sign outside the measured box");
    // The rows leave both limits out together, so nothing is left to look up.
    if (lower.isEmpty())
        return;
    const DrawCall *below = r.text(lower);
    const DrawCall *above = r.text(upper);
    QVERIFY(below && above);
    QVERIFY(above->position.y() < below->position.y());
    if (style == 1) {
        // The limits close the operator's own box, which is the whole box unless the integrand
        // outgrows it.
        const WzQExtent &op = integral->layout().operatorExtent;
        QVERIFY(std::abs(below->position.x() - (left0 + (operatorWidth - w0.width) / 2)) < 0.02);
        QVERIFY(std::abs(below->position.y() + w0.depth - (baseline0 + op.depth)) < 0.02);
        QVERIFY(std::abs(above->position.y() - w1.ascent() - (baseline0 + op.depth - op.height))
            < 0.02);
    } else {
        // Beside the sign the limits start at different places, the upper further right. For a
        // sign width of 38 they begin 22.8 and 36.1 from the left edge.
        QVERIFY(std::abs(below->position.x() - (left0 + 0.6 * signWidth)) < 0.02);
        QVERIFY(std::abs(above->position.x() - (left0 + 0.95 * signWidth)) < 0.02);
    }
}

// The token kind goes through an int column, so the enum needs no registration with Qt's type
// system.
void TestBracketFractionLayout::deepNestingStaysBounded_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("fractions") << int(TK_FRACTION);
    QTest::newRow("square roots") << int(TK_SQRT);
    QTest::newRow("roots with an index") << int(TK_ROOT);
    QTest::newRow("brackets") << int(TK_BRACKETS);
}

void TestBracketFractionLayout::deepNestingStaysBounded()
{
    QFETCH(int, kind);
    // Deeper than the layout walks: the layout cuts the tree off instead of exhausting the stack.
    LayoutFixture fx;
    WzQToken *inner = fx.make(TK_VARIABLE, QStringLiteral("x"));
    // Built from the inside out in a loop, so making 300 levels uses no recursion of its own.
    for (int i = 0; i < 300; ++i) {
        WzQToken *outer = fx.make(kind, kind == TK_BRACKETS ? QStringLiteral("(,)") : QString());
        outer->m_tokenlist[0].append(inner);
        // Every kind but the square root also gets a second list: a denominator, an index, or for
        // brackets just one more token.
        if (kind != TK_SQRT)
            outer->m_tokenlist[1].append(fx.make(TK_NUMBER, QStringLiteral("2")));
        // Fractions are numbered from the inside, 0 for the innermost and 299 for the outermost.
        outer->fractionLevel = kind == TK_FRACTION ? i : 0;
        inner = outer;
    }
    const WzQExtent e = fx.measure(inner);
    // isfinite rejects NaN as well as infinity, either of which could come from sums carried
    // through many levels.
    QVERIFY(std::isfinite(e.width) && std::isfinite(e.height) && std::isfinite(e.depth));
    WzQStrikeRecord strike;
    // Painted on the fixture's image; nothing is compared, the call just has to return.
    inner->Draw(&fx.painter, 10, 200, true, &fx.options, &fx.factory, fx.formats, strike);

    // Typed: two hundred nested structures parse, measure and draw. The parser keeps every level
    // (three lists for each typed structure); the layout walks cut the tree off at their depth
    // limit.
    QString text = QStringLiteral("x");
    // Each round wraps the text so far: for fractions "x" becomes "1/(x)" and then "1/(1/(x))".
    for (int i = 0; i < 200; ++i) {
        switch (kind) {
        case TK_FRACTION:
            text = QStringLiteral("1/(") + text + QLatin1Char(')');
            break;
        case TK_SQRT:
            text = QStringLiteral("sqrt(") + text + QLatin1Char(')');
            break;
        case TK_ROOT:
            text = QStringLiteral("3root(") + text + QLatin1Char(')');
            break;
        default:
            text = QLatin1Char('(') + text + QLatin1Char(')');
            break;
        }
    }
    Quenra equation;
    equation.Set(text, fx.options);
    // The painter was already used for the first half, so the base font is set again before the
    // typed equation is drawn.
    fx.painter.setFont(LayoutFixture::baseFont());
    equation.Draw(&fx.painter, 10, 200, &fx.options);
    // Set and Draw are the only calls made on the equation, so this extent comes from them without
    // a separate measuring step.
    const WzQExtent drawn = equation.rootList.extent;
    QVERIFY(std::isfinite(drawn.width) && std::isfinite(drawn.height));
    // A tree cut off at the limit must still be laid out down to there, not dropped as a whole.
    QVERIFY(drawn.width > 0);
}

// The .moc include has to follow because a class with Q_OBJECT is defined in a .cpp file here, so
// its generated code must be compiled along with it.
QTEST_MAIN(TestBracketFractionLayout)
#include "tst_bracketfractionlayout.moc"
