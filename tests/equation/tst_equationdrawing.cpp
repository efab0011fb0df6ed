/*
 * Draws equations and single decorations on a recording paint device and checks the calls that
 * arrive: texts, lines, polygons, paths and rectangles, with their positions. Most tests fill a
 * Recorded with tokens, set options, call draw and then compare the recorded calls with the
 * extents that drawing left in the tokens. Expected positions are worked out from those extents
 * and from font metrics of the same device, so they hold for whatever font is installed. Extents
 * are therefore read only after draw. The decoration table calls Decorations directly with a fixed
 * box, and the last tests cover inactive painters and real PDF and SVG output.
 */
#include "Decorations.h"
#include "LayoutFixture.h"
#include "RecordingPaintDevice.h"
#include "WzQExtent.h"
#include "WzQStrikeRecord.h"

#include "ProcessValues.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QTest>

#include <cmath>

// Drawing: what reaches the paint engine, and where, for the equation frame, token lists and
// each kind of the core layout.
class TestEquationDrawing : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs a slot once for each row of the slot with the same name plus _data, so both
    // names must change together.
    void alignment_data();
    void alignment();
    void wipedBackground();
    void struckRun();
    void struckRunClosedAtTheEnd();
    void struckBracketsExtendButNeverStart();
    void operatorsKeepTheirSpace();
    void relationsShiftByTheirBearing();
    void negativeNumbers_data();
    void negativeNumbers();
    void raisedDecimalPointStays();
    void shownTexts_data();
    void shownTexts();
    void powerHangsFromThePreviousTop();
    void primesFollowTheirContents();
    void lowerCaseVectorIsCentred();
    void decorations_data();
    void decorations();
    void intervalCentresShortContents();
    void noActivePainterDrawsNothing();
    void drawsOnOtherDevices();
};

// Text positions reach the paint engine in steps of 1/64 of a unit.
#define COMPARE_NEAR(actual, expected)                                                             \
    QVERIFY2(std::abs((actual) - (expected)) <= 1.0 / 32,                                          \
        qPrintable(QStringLiteral("%1 is not %2").arg(actual).arg(expected)))
// Kept as a macro because a failed QVERIFY2 returns from the enclosing function; inside a helper
// function it would leave only the helper and the test would go on. The do-while makes both checks
// one statement, usable after an if without braces.
#define COMPARE_POINT(actual, expected)                                                            \
    do {                                                                                           \
        COMPARE_NEAR((actual).x(), (expected).x());                                                \
        COMPARE_NEAR((actual).y(), (expected).y());                                                \
    } while (false)

namespace {

// An equation of the given tokens in the fixture's options, measured and drawn on a recorder.
struct Recorded
{
    LayoutFixture fixture;
    Quenra equation;
    RecordingPaintDevice device;
    // Declared after the device it paints on, so it is destroyed before it.
    QPainter painter;

    // Creates the token with the equation's own factory and puts it at the end of the root list.
    // The returned pointer is kept by tests that set a format or child tokens before draw and read
    // the extent after it.
    WzQToken *add(int kind, const QString &text = QString())
    {
        WzQToken *token = equation.factory.createToken(kind);
        token->text = text;
        equation.rootList.append(token);
        return token;
    }

    // Like add, but leaves the token outside any list; the caller appends it to a child list such
    // as m_tokenlist[0].
    WzQToken *make(int kind, const QString &text = QString())
    {
        WzQToken *token = equation.factory.createToken(kind);
        token->text = text;
        return token;
    }

    // Measures and draws in one go. The font has to be set after begin, since QPainter::begin
    // resets the painter's state, and the extents that tests compare with are filled in by this
    // call.
    void draw(double x = 100, double y = 200)
    {
        equation.rootList.setLevel(0);
        painter.begin(&device);
        painter.setFont(LayoutFixture::baseFont());
        equation.Draw(&painter, x, y, &fixture.options);
        painter.end();
    }

    QList<DrawCall> calls() const { return device.calls(); }
    QList<DrawCall> texts() const { return device.texts(); }

    // Metrics are bound to the recording device because their values depend on a device's
    // resolution; metrics for the screen could differ from what was drawn.
    QFontMetricsF spaced(const QFont &font = LayoutFixture::baseFont()) const
    {
        return QFontMetricsF(LayoutFixture::spaced(font), &device);
    }
};

// Keeps the order in which the calls were made, so index 0 is the first call of that kind.
QList<DrawCall> ofKind(const QList<DrawCall> &calls, DrawCall::Kind kind)
{
    QList<DrawCall> result;
    for (const DrawCall &call : calls) {
        if (call.kind == kind)
            result.append(call);
    }
    return result;
}

} // namespace

void TestEquationDrawing::alignment_data()
{
    // The shifts are stored as names, not numbers, because they depend on the extent, which is
    // known only after the equation has been measured.
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    QTest::addColumn<QString>("dx");
    QTest::addColumn<QString>("dy");
    // A vertical value of -1 leaves the baseline at the given y; the horizontal rows keep it so
    // that only x moves.
    QTest::newRow("left, on the baseline") << 1 << -1 << "0"
                                           << "0";
    QTest::newRow("right") << 2 << -1 << "-width"
                           << "0";
    QTest::newRow("centre") << 4 << -1 << "-width/2"
                            << "0";
    QTest::newRow("top") << 1 << 32 << "0"
                         << "ascent";
    QTest::newRow("bottom") << 1 << 64 << "0"
                            << "-depth";
    QTest::newRow("vertical centre") << 1 << 128 << "0"
                                     << "height/2-depth";
}

void TestEquationDrawing::alignment()
{
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    QFETCH(QString, dx);
    QFETCH(QString, dy);
    Recorded r;
    r.add(TK_NUMBER, QStringLiteral("42"));
    r.add(TK_ADD, QStringLiteral("+"));
    r.add(TK_VARIABLE, QStringLiteral("y"));
    r.equation.horizontalAlign = horizontal;
    r.equation.verticalAlign = vertical;
    r.draw(300, 200);
    const WzQExtent e = r.equation.rootList.extent;
    // Turns the names of the table into distances, with y growing downwards. With height 30 and
    // depth 6, "ascent" moves the baseline down by 24, "-depth" up by 6, and "height/2-depth" down
    // by 9.
    const QHash<QString, double> offsets {
        {QStringLiteral("0"), 0.0},
        {QStringLiteral("-width"), -e.width},
        {QStringLiteral("-width/2"), -e.width / 2},
        {QStringLiteral("ascent"), e.height - e.depth},
        {QStringLiteral("-depth"), -e.depth},
        {QStringLiteral("height/2-depth"), e.height * 0.5 - e.depth},
    };
    const QList<DrawCall> texts = r.texts();
    QCOMPARE(texts.size(), 3);
    QCOMPARE(texts[0].text, QStringLiteral("42"));
    COMPARE_POINT(texts[0].position, QPointF(300 + offsets.value(dx), 200 + offsets.value(dy)));
    // The operator's spacing: its advance plus two spaces in all.
    COMPARE_NEAR(texts[2].position.x(),
        texts[0].position.x() + r.equation.rootList.GetAt(0)->extent.width
            + r.equation.rootList.GetAt(1)->extent.width);
}

// Runs with wiping on and off. Without it the text is the only call recorded; with it one filled
// rectangle comes in addition.
void TestEquationDrawing::wipedBackground()
{
    for (bool wipe : {true, false}) {
        Recorded r;
        r.fixture.options.WipeBackground = wipe;
        r.add(TK_NUMBER, QStringLiteral("7"));
        r.draw(10, 50);
        const QList<DrawCall> rects = ofKind(r.calls(), DrawCall::Rects);
        if (!wipe) {
            QVERIFY(rects.isEmpty());
            QCOMPARE(r.calls().size(), 1);
            continue;
        }
        QCOMPARE(rects.size(), 1);
        const WzQExtent e = r.equation.rootList.extent;
        // The rectangle covers the equation's extent around the baseline: for height 20 and depth
        // 5 it runs from y 35 to y 55 when the baseline is at 50.
        QCOMPARE(rects[0].rects.first(), QRectF(10, 50 - e.height + e.depth, e.width, e.height));
        // A quarter of a point in device units: a point is 1/72 inch, so at 96 dpi the pen is a
        // third of a pixel wide.
        QCOMPARE(rects[0].pen.widthF(), 0.25 / 72 * screenDpi());
        QVERIFY(rects[0].brushFilled);
        // The wipe must come before the text, or it would paint over it.
        QCOMPARE(r.calls().first().kind, DrawCall::Rects);
    }
}

// Neighbouring struck tokens share one line instead of getting one each. The run of three ends at
// the fourth token, which has no struck format.
void TestEquationDrawing::struckRun()
{
    Recorded r;
    QFont struck = LayoutFixture::baseFont();
    struck.setStrikeOut(true);
    r.equation.formats.append(WzQFormat {struck, QColor(Qt::red)});
    QList<WzQToken *> tokens;
    for (const QString &text : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}) {
        tokens.append(r.add(TK_NUMBER, text));
        // An index into equation.formats, here the entry appended above.
        tokens.last()->m_formatIndex = 0;
    }
    r.add(TK_NUMBER, QStringLiteral("4"));
    r.draw(10, 100);
    const QList<DrawCall> lines = ofKind(r.calls(), DrawCall::Lines);
    QCOMPARE(lines.size(), 1);
    double width = 0;
    for (const WzQToken *token : tokens)
        width += token->extent.width;
    const WzQExtent e = tokens.first()->extent;
    // The box joins the widths of the three tokens but takes height and depth from the first one,
    // which suffices as all three are digits in one font.
    const QRectF box(10, 100 - e.height + e.depth, width, e.height);
    // QLineF compares its end points in order, so the direction matters: a run ended by a
    // following token goes from bottom right to top left.
    QCOMPARE(lines[0].lines.first(), QLineF(box.bottomRight(), box.topLeft()));
    // Struck text is drawn without the font's own strike-out, in the format's colour.
    QVERIFY(!r.texts().first().font.strikeOut());
    QCOMPARE(r.texts().first().pen.color(), QColor(Qt::red));
}

// Here the struck token is the last one, so no later token ends the run and it is closed after the
// list. This path draws from top left to bottom right, the other diagonal order than in struckRun.
void TestEquationDrawing::struckRunClosedAtTheEnd()
{
    Recorded r;
    QFont struck = LayoutFixture::baseFont();
    struck.setStrikeOut(true);
    r.equation.formats.append(WzQFormat {struck, QColor(Qt::black)});
    r.add(TK_NUMBER, QStringLiteral("5"));
    WzQToken *last = r.add(TK_NUMBER, QStringLiteral("6"));
    last->m_formatIndex = 0;
    r.draw(10, 100);
    const QList<DrawCall> lines = ofKind(r.calls(), DrawCall::Lines);
    QCOMPARE(lines.size(), 1);
    const WzQExtent e = last->extent;
    // The unstruck first token is left out, so the box begins after its width.
    const double left = 10 + r.equation.rootList.GetAt(0)->extent.width;
    const QRectF box(left, 100 - e.height + e.depth, e.width, e.height);
    QCOMPARE(lines[0].lines.first(), QLineF(box.topLeft(), box.bottomRight()));
}

// Of the four root tokens the first three are struck, yet the line begins only at the number.
// Brackets that come first do not open a run, while brackets met during an open run lengthen it.
void TestEquationDrawing::struckBracketsExtendButNeverStart()
{
    Recorded r;
    QFont struck = LayoutFixture::baseFont();
    struck.setStrikeOut(true);
    r.equation.formats.append(WzQFormat {struck, QColor(Qt::black)});
    WzQToken *brackets = r.add(TK_BRACKETS, QStringLiteral("("));
    brackets->m_formatIndex = 0;
    brackets->m_tokenlist[0].append(r.make(TK_NUMBER, QStringLiteral("1")));
    WzQToken *number = r.add(TK_NUMBER, QStringLiteral("2"));
    number->m_formatIndex = 0;
    WzQToken *closing = r.add(TK_BRACKETS, QStringLiteral("("));
    closing->m_formatIndex = 0;
    // Contents share the record: struck contents extend the run as well.
    closing->m_tokenlist[0].append(r.make(TK_NUMBER, QStringLiteral("3")));
    closing->m_tokenlist[0].GetAt(0)->m_formatIndex = 0;
    // An unstruck token after the run ends it, so the line has its right end in p1 and its left
    // end in p2.
    r.add(TK_NUMBER, QStringLiteral("4"));
    r.draw(10, 100);
    const QList<DrawCall> lines = ofKind(r.calls(), DrawCall::Lines);
    QCOMPARE(lines.size(), 1);
    // The line starts behind the first brackets, whose width is skipped although they carry the
    // struck format.
    const double left = 10 + brackets->extent.width;
    QCOMPARE(lines[0].lines.first().p2().x(), left);
    QCOMPARE(lines[0].lines.first().p1().x(), left + number->extent.width + closing->extent.width);
}

// Compares the plus at the start of a line with the one between two operands: the first starts
// directly at x, the second one space further in than its token.
void TestEquationDrawing::operatorsKeepTheirSpace()
{
    Recorded r;
    r.add(TK_ADD, QStringLiteral("+"));
    r.add(TK_VARIABLE, QStringLiteral("x"));
    WzQToken *plus = r.add(TK_ADD, QStringLiteral("+"));
    r.add(TK_NUMBER, QStringLiteral("1"));
    r.draw(10, 100);
    const QFontMetricsF fm = r.spaced();
    const double spacing = fm.averageCharWidth() / 3.0;
    // The space is a third of the point size when a quarter of it exceeds a third of the average
    // character width. With 12 point and an average of 6, 3 is more than 2 and the space is 4;
    // with an average of 15, 3 is less than 5 and the space is 5.
    const double space
        = LayoutFixture::pointSize / 4.0 > spacing ? LayoutFixture::pointSize / 3.0 : spacing;
    const QList<DrawCall> texts = r.texts();
    QCOMPARE(texts.size(), 4);
    // The first sign of a line has no left space; it was measured with one space only.
    COMPARE_NEAR(texts[0].position.x(), 10.0);
    const double plusLeft = 10 + r.equation.rootList.GetAt(0)->extent.width
        + r.equation.rootList.GetAt(1)->extent.width;
    COMPARE_NEAR(texts[2].position.x(), plusLeft + space);
    // The token's width already contains the space on both sides, so the next token follows
    // without a further addition.
    COMPARE_NEAR(texts[3].position.x(), plusLeft + plus->extent.width);
}

void TestEquationDrawing::relationsShiftByTheirBearing()
{
    for (const QString &sign : {QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("=")}) {
        Recorded r;
        // Switches operator spacing off, so the only shift left is the one from the bearing.
        r.fixture.options.SpaceOperators = false;
        r.add(TK_NUMBER, QStringLiteral("1"));
        const int kind = sign == QLatin1String("<") ? TK_LESS
            : sign == QLatin1String(">")            ? TK_GREATER
                                                    : TK_EQUAL;
        r.add(kind, sign);
        r.draw(10, 100);
        QFont font = LayoutFixture::baseFont();
        // The less and greater signs are measured in Cambria, the equals sign in the base font;
        // the expected bearing must come from the same font as the drawn sign.
        if (kind != TK_EQUAL)
            font.setFamily(QStringLiteral("Cambria"));
        const double bearing
            = sign == QLatin1String("=") ? 0.0 : r.spaced(font).leftBearing(sign.at(0));
        const double left = 10 + r.equation.rootList.GetAt(0)->extent.width;
        // Subtracting the left bearing puts the ink of the sign, not its character cell, at the
        // token's left edge.
        COMPARE_NEAR(r.texts()[1].position.x(), left - bearing);
    }
}

void TestEquationDrawing::negativeNumbers_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("raised");
    // Digits are grouped in threes by a thin space, so 12345.6 is drawn as 12, thin space, 345.6.
    const QString grouped = QStringLiteral("12") + QChar(0x2009) + QStringLiteral("345.6");
    QTest::newRow("hyphen") << 0 << QStringList {QStringLiteral("-") + grouped} << false;
    QTest::newRow("en dash") << 1 << QStringList {QString(QChar(0x2013)) + grouped} << false;
    // The sign is a text call of its own here, because it sits at another height than the digits.
    QTest::newRow("raised hyphen") << 2 << QStringList {QStringLiteral("-"), grouped} << true;
    QTest::newRow("unknown style draws as hyphen")
        << 3 << QStringList {QStringLiteral("-") + grouped} << false;
}

void TestEquationDrawing::negativeNumbers()
{
    QFETCH(int, style);
    QFETCH(QStringList, texts);
    QFETCH(bool, raised);
    Recorded r;
    r.fixture.options.NegativeNumberStyle = style;
    r.add(TK_NUMBER, QStringLiteral("-12345.6"));
    r.draw(10, 100);
    const QList<DrawCall> calls = r.texts();
    QCOMPARE(calls.size(), texts.size());
    const QFontMetricsF fm = r.spaced();
    for (int i = 0; i < calls.size(); ++i)
        QCOMPARE(calls[i].text, texts[i]);
    if (raised) {
        // The raise equals height minus ascent: with height 20 and ascent 15 the hyphen stands at
        // y 95 while the digits stay at 100, one hyphen's advance to the right.
        COMPARE_POINT(calls[0].position, QPointF(10, 100 - (fm.height() - fm.ascent())));
        COMPARE_POINT(
            calls[1].position, QPointF(10 + fm.horizontalAdvance(QStringLiteral("-")), 100));
    } else {
        COMPARE_POINT(calls[0].position, QPointF(10, 100));
    }
}

// Drawing writes the middle dot back into the token. Code that reads a token's text after drawing
// with RaiseDecimal sees the dot in place of the full stop.
void TestEquationDrawing::raisedDecimalPointStays()
{
    Recorded r;
    r.fixture.options.RaiseDecimal = true;
    WzQToken *number = r.add(TK_NUMBER, QStringLiteral("3.14"));
    r.draw();
    const QString dotted = QStringLiteral("3") + QChar(0x00B7) + QStringLiteral("14");
    QCOMPARE(r.texts().first().text, dotted);
    QCOMPARE(number->text, dotted);
}

void TestEquationDrawing::shownTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // Counted in font descents and subtracted from y, so 1.0 puts the text one descent above the
    // baseline.
    QTest::addColumn<double>("lowered");
    const QString open(QChar(0x251C));
    // An empty "shown" means that no text call is expected, not a call with empty text.
    QTest::newRow("raw value mark draws nothing") << int(TK_RAW) << open << QString() << 0.0;
    QTest::newRow("raw run marks removed")
        << int(TK_RAW) << QString(QChar(0x2514) + QStringLiteral("ab") + QChar(0x2518))
        << QStringLiteral("ab") << 0.0;
    // The punctuation space is drawn as an ordinary space in a function name, whereas the variable
    // row below expects it to stay.
    QTest::newRow("kept space") << int(
        TK_FUNCTION) << QString(QStringLiteral("a") + QChar(0x2008) + QStringLiteral("b"))
                                << QStringLiteral("a b") << 0.0;
    QTest::newRow("list separator")
        << int(TK_SEPARATOR) << QString(QChar(0x201A)) << QStringLiteral(",") << 0.0;
    QTest::newRow("variable keeps its own text")
        << int(TK_VARIABLE) << QString(QStringLiteral("a") + QChar(0x2008))
        << QString(QStringLiteral("a") + QChar(0x2008)) << 0.0;
    // Suit letters are replaced by suit signs and the digits stay, so 10H is drawn as 10 and a
    // heart.
    QTest::newRow("card suits") << int(TK_CARD) << QStringLiteral("10H")
                                << QString(QStringLiteral("10") + QChar(0x2665)) << 0.0;
    QTest::newRow("all four suits")
        << int(TK_CARD) << QStringLiteral("CSDH")
        << QString(QStringList {QString(QChar(0x2663)), QString(QChar(0x2660)),
               QString(QChar(0x2666)), QString(QChar(0x2665))}
                       .join(QString()))
        << 0.0;
    // The token carries no text; the degree sign comes from its kind alone.
    QTest::newRow("degree on the descent")
        << int(TK_DEGREE) << QString() << QString(QChar(0x00B0)) << 1.0;
    QTest::newRow("new line draws nothing")
        << int(TK_NEWLINE) << QStringLiteral("x") << QString() << 0.0;
    QTest::newRow("quoted") << int(TK_QUOTED) << QStringLiteral("\"hi\"") << QStringLiteral("hi")
                            << 0.0;
}

void TestEquationDrawing::shownTexts()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(double, lowered);
    Recorded r;
    r.add(kind, text);
    r.draw(10, 100);
    const QList<DrawCall> texts = r.texts();
    if (shown.isEmpty()) {
        QVERIFY(texts.isEmpty());
        return;
    }
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts[0].text, shown);
    COMPARE_POINT(texts[0].position, QPointF(10, 100 - lowered * r.spaced().descent()));
}

// Chains x, a power and a subscript, since each script is placed by the token before it: the power
// by the top of x, the subscript by the depth of the power.
void TestEquationDrawing::powerHangsFromThePreviousTop()
{
    Recorded r;
    WzQToken *x = r.add(TK_VARIABLE, QStringLiteral("x"));
    WzQToken *power = r.add(TK_POWER, QStringLiteral("^"));
    power->m_tokenlist[0].append(r.make(TK_NUMBER, QStringLiteral("2")));
    WzQToken *subscript = r.add(TK_SUBSCRIPT, QStringLiteral("_"));
    subscript->m_tokenlist[0].append(r.make(TK_NUMBER, QStringLiteral("3")));
    r.draw(10, 100);
    const QList<DrawCall> texts = r.texts();
    QCOMPARE(texts.size(), 3);
    const WzQExtent c = power->m_tokenlist[0].extent;
    // With an ascent of 12 for x, a content depth of 2 and a content line height of 10, the raise
    // is 12 + 2 - 6 = 8, so the exponent's baseline lies at y 92.
    const double raise = x->extent.ascent() + c.depth - 0.6 * c.lineHeight;
    QCOMPARE(power->extent.childRaise, raise);
    COMPARE_POINT(texts[1].position, QPointF(10 + x->extent.width, 100 - raise));
    QCOMPARE(texts[1].font.pointSizeF(), LayoutFixture::pointSize * 0.7);
    // The subscript hangs by the depth of what it follows, the power.
    COMPARE_NEAR(texts[2].position.y(), 100 + power->extent.depth);
    // The two scripts shrink differently: a power to 0.7 of the size, a subscript to 1 - 0.45 =
    // 0.55. At 12 point that gives 8.4 and 6.6.
    QCOMPARE(texts[2].font.pointSizeF(), LayoutFixture::pointSize * (1 - 1.5 * 0.3));
}

// The contents are drawn first and the primes start where they end, on the same baseline. The
// marks are upright even when they follow a variable.
void TestEquationDrawing::primesFollowTheirContents()
{
    Recorded r;
    WzQToken *modifier = r.add(TK_MODIFIER, QStringLiteral("''"));
    WzQToken *f = r.make(TK_VARIABLE, QStringLiteral("f"));
    modifier->m_tokenlist[0].append(f);
    r.draw(10, 100);
    const QList<DrawCall> texts = r.texts();
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts[0].text, QStringLiteral("f"));
    QCOMPARE(texts[1].text, QStringLiteral("''"));
    COMPARE_POINT(texts[1].position, QPointF(10 + f->extent.width, 100));
    QVERIFY(!texts[1].font.italic());
}

void TestEquationDrawing::lowerCaseVectorIsCentred()
{
    Recorded r;
    r.fixture.options.DisplayVect = 3;
    r.add(TK_LCVECTOR, QStringLiteral("i"));
    r.draw(10, 100);
    // The expected width is taken from a bold font, because the vector letter is drawn bold and
    // bold metrics differ.
    QFont bold = LayoutFixture::baseFont();
    bold.setBold(true);
    const QFontMetricsF fm = r.spaced(bold);
    const double average = fm.averageCharWidth();
    const double width = fm.horizontalAdvance(QStringLiteral("i"));
    // The case only tests centring when the letter is narrower than an average character; this
    // guards the assumption for the installed font.
    QVERIFY(width < average);
    // With an average of 8 and a letter width of 4 the letter moves right by 2, while the shaft
    // above keeps the full width of 8.
    COMPARE_POINT(r.texts().first().position, QPointF(10 + (average - width) / 2, 100));
    const QList<DrawCall> lines = ofKind(r.calls(), DrawCall::Lines);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].lines.first().length(), average);
    // Truncated to a whole number, so a descent of 4 gives 5.32 and k is 5. The expected shaft
    // position relies on the same truncation.
    const int k = int(fm.descent() * 1.33);
    QCOMPARE(lines[0].lines.first().y1(), 100 - fm.height() + k);
    QCOMPARE(ofKind(r.calls(), DrawCall::Polygon).size(), 1);
}

// Each row names a decoration, the options that may select its form, and the calls expected in
// order. An empty last column means nothing is drawn.
void TestEquationDrawing::decorations_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<int>("doubleCaps");
    QTest::addColumn<int>("displayVect");
    QTest::addColumn<int>("headStyle");
    QTest::addColumn<QString>("calls");
    // The calls as letters: l lines (with their count), p polygon, a path, t text.
    QTest::newRow("AB arrow") << "AB" << 1 << 3 << 0 << "l1 p";
    QTest::newRow("AB bar") << "AB" << 2 << 3 << 0 << "l1";
    QTest::newRow("AB both heads") << "AB" << 3 << 3 << 0 << "l1 p p";
    // An open head is made of two lines in one call instead of a filled triangle.
    QTest::newRow("AB open heads") << "AB" << 3 << 3 << 1 << "l1 l2 l2";
    QTest::newRow("AB no mark") << "AB" << 0 << 3 << 0 << "";
    QTest::newRow("AB unknown head style draws the shaft") << "AB" << 1 << 3 << 5 << "l1";
    // Intervals draw their mark even with doubleCaps at 0, unlike AB.
    QTest::newRow("interval right") << "IVRIGHT" << 0 << 3 << 0 << "l1 p";
    QTest::newRow("interval left, open") << "IVLEFT" << 0 << 3 << 1 << "l1 l2";
    QTest::newRow("interval both") << "IVBOTH" << 0 << 3 << 0 << "l1 p p";
    QTest::newRow("arc") << "arc" << 1 << 3 << 0 << "a";
    QTest::newRow("arc under") << "arcunder" << 1 << 3 << 0 << "a";
    QTest::newRow("brace over") << "braceover" << 1 << 3 << 0 << "a";
    QTest::newRow("brace under") << "braceunder" << 1 << 3 << 0 << "a";
    QTest::newRow("bracket over") << "bracketover" << 1 << 3 << 0 << "l3";
    QTest::newRow("bracket under") << "bracketunder" << 1 << 3 << 0 << "l3";
    QTest::newRow("bar") << "_" << 1 << 3 << 0 << "l1";
    QTest::newRow("dot") << ":" << 1 << 3 << 0 << "t";
    QTest::newRow("two dots") << "::" << 1 << 3 << 0 << "t t";
    QTest::newRow("caret") << "^^" << 1 << 3 << 0 << "t";
    // For LC the displayVect value picks the mark: 1 a bar, 2 and 4 a tilde, 3 an arrow, 0
    // nothing.
    QTest::newRow("LC bar") << "LC" << 1 << 1 << 0 << "l1";
    QTest::newRow("LC tilde") << "LC" << 1 << 2 << 0 << "t";
    QTest::newRow("LC second tilde") << "LC" << 1 << 4 << 1 << "t";
    QTest::newRow("LC arrow is always filled") << "LC" << 1 << 3 << 1 << "l1 p";
    QTest::newRow("LC none") << "LC" << 1 << 0 << 0 << "";
    QTest::newRow("hat is only measured") << "hat" << 1 << 3 << 0 << "";
    QTest::newRow("a full stop draws nothing") << "." << 1 << 3 << 0 << "";
}

// Calls drawDecoration without an equation, then checks the kinds and order of the calls first and
// the geometry afterwards. A failed comparison leaves the function, so the geometry checks may
// index into the lists that a passing row must have filled.
void TestEquationDrawing::decorations()
{
    QFETCH(QString, keyword);
    QFETCH(int, doubleCaps);
    QFETCH(int, displayVect);
    QFETCH(int, headStyle);
    QFETCH(QString, calls);
    WzQOptions options;
    options.DoubleCaps = doubleCaps;
    options.DisplayVect = displayVect;
    options.ArrowHeadStyle = headStyle;
    RecordingPaintDevice device;
    QPainter painter(&device);
    painter.setFont(LayoutFixture::baseFont());
    // Fixed numbers make the geometry easy to follow: with the baseline at 200 the box runs from y
    // 176 to y 206.
    WzQExtent box;
    box.width = 60;
    box.height = 30;
    box.depth = 6;
    Decorations::drawDecoration(&painter, 100, 200, keyword, box, options, false);
    QStringList seen;
    for (const DrawCall &call : device.calls()) {
        switch (call.kind) {
        case DrawCall::Lines:
            seen.append(QStringLiteral("l%1").arg(call.lines.size()));
            break;
        case DrawCall::Polygon:
            seen.append(QStringLiteral("p"));
            // A filled head is a triangle.
            QCOMPARE(call.polygon.size(), 3);
            break;
        case DrawCall::Path:
            seen.append(QStringLiteral("a"));
            break;
        case DrawCall::Text:
            seen.append(QStringLiteral("t"));
            break;
        case DrawCall::Rects:
            seen.append(QStringLiteral("r"));
            break;
        }
    }
    QCOMPARE(seen.join(QLatin1Char(' ')), calls);

    // Shafts span the box; heads are k long.
    const QFontMetricsF fm(LayoutFixture::baseFont(), &device);
    const int k = int(fm.descent() * 1.33);
    // Baseline plus depth minus height, which is 176, the upper edge of the box.
    const double top = 200 + 6 - 30;
    const QList<DrawCall> lines = ofKind(device.calls(), DrawCall::Lines);
    if (keyword == QLatin1String("AB") && !lines.isEmpty())
        QCOMPARE(lines[0].lines[0], QLineF(100, top + k / 2, 160, top + k / 2));
    if (keyword.startsWith(QLatin1String("IV")))
        QCOMPARE(lines[0].lines[0], QLineF(100, top - k / 2, 160, top - k / 2));
    const QList<DrawCall> polygons = ofKind(device.calls(), DrawCall::Polygon);
    if (!polygons.isEmpty())
        QCOMPARE(polygons[0].polygon.boundingRect().width(), double(k));
    const QList<DrawCall> paths = ofKind(device.calls(), DrawCall::Path);
    if (!paths.isEmpty()) {
        // Curves must stay in a band 2k high across the box. For k = 5 it starts at (101, 172) and
        // is 60 by 10; the check allows one unit more on each side.
        const QRectF rect(101, top - k + 1, 60, 2 * k);
        QVERIFY2(rect.adjusted(-1, -1, 1, 1).contains(paths[0].pathBounds), qPrintable(keyword));
    }
    if (keyword == QLatin1String("bracketunder"))
        QCOMPARE(lines[0].lines[0], QLineF(101, top - k + 1 + 2 * k, 161, top - k + 1 + 2 * k));
}

// The shaft has a minimum length of 1.4 average characters and a margin of 0.2 on its left;
// contents narrower than the shaft are centred under it. With an average of 10 and a width of 6,
// the shaft runs from 12 to 26 and the text starts at 10 + 4 + 2 = 16.
void TestEquationDrawing::intervalCentresShortContents()
{
    Recorded r;
    WzQToken *interval = r.add(TK_IVRIGHT);
    interval->m_tokenlist[0].append(r.make(TK_RAW, QStringLiteral("x")));
    r.draw(10, 100);
    const QFontMetricsF fm = r.spaced();
    const double average = fm.averageCharWidth();
    const double width = fm.horizontalAdvance(QStringLiteral("x"));
    const QList<DrawCall> lines = ofKind(r.calls(), DrawCall::Lines);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].lines[0].x1(), 10 + 0.2 * average);
    QCOMPARE(lines[0].lines[0].length(), 1.4 * average);
    COMPARE_NEAR(
        r.texts().first().position.x(), 10 + (1.4 * average - width) * 0.5 + 0.2 * average);
}

// A painter that was never begun and a null painter must both be turned away before measuring. The
// list drawn directly has to stay dirty, so that a later draw with an active painter still
// measures it.
void TestEquationDrawing::noActivePainterDrawsNothing()
{
    LayoutFixture f;
    Quenra equation;
    equation.rootList.append(equation.factory.createToken(TK_NUMBER));
    QPainter idle;
    equation.Draw(&idle, 0, 0, &f.options);
    equation.Draw(nullptr, 0, 0, &f.options);
    WzQStrikeRecord strike;
    equation.rootList.Draw(
        &idle, 0, 0, &f.options, &equation.factory, equation.formats, strike, true);
    QVERIFY(equation.rootList.dirty);
}

void TestEquationDrawing::drawsOnOtherDevices()
{
    LayoutFixture f;
    Quenra equation;
    WzQOptions options = f.options;
    // Builds the tokens from linear text instead of by hand, so parsing and drawing run together
    // here.
    QVERIFY(equation.Set(QStringLiteral("x^2 + 3x - 4 = 0"), options));
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The inner block ends painter and writer before the size is read; the document is
        // complete only once painting has ended.
        QPdfWriter writer(&pdf);
        QPainter painter(&writer);
        painter.setFont(LayoutFixture::baseFont());
        equation.Draw(&painter, 100, 300, &options);
    }
    QVERIFY(pdf.size() > 0);
    QVERIFY(equation.rootList.extent.width > 0);

    QBuffer svg;
    QSvgGenerator generator;
    generator.setOutputDevice(&svg);
    generator.setSize(QSize(600, 200));
    {
        // Scoped for the same reason: the SVG data is read after the painter has ended and the
        // generator has finished its output.
        QPainter painter(&generator);
        painter.setFont(LayoutFixture::baseFont());
        equation.Draw(&painter, 10, 100, &options);
    }
    // Either form of output counts, as text may reach the file as text elements or as outlines.
    QVERIFY(svg.data().contains("<text") || svg.data().contains("<path"));
}

// Fonts and painting need a GUI application object, which this main function creates before the
// tests run.
QTEST_MAIN(TestEquationDrawing)
#include "tst_equationdrawing.moc"
