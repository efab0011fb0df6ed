/*
 * Checks the sizes that measuring gives to tokens and token lists. A typical test sets options on
 * a LayoutFixture, makes tokens, measures them and compares the extent with numbers worked out
 * from font metrics, where the spaced font usually supplies widths and the plain font often
 * supplies height and depth. Measured tokens and lists keep their extents, so options must be set
 * before the first measure, and a second measure needs needsMeasure or dirty set again. Tests of
 * raising and lowering use this by filling in a list's extent by hand and marking it clean. An
 * extent's height includes its depth.
 */
#include "Decorations.h"
#include "LayoutFixture.h"
#include "LayoutMetrics.h"
#include "NumberText.h"
#include "WzProcessCache.h"
#include "WzQExtent.h"

#include <QTest>

#include <cmath>

// Measuring: the list frame, the dispatcher's cache and text clean-up, and each kind of the
// core layout against numbers computed here from QFontMetricsF by the layout's formulas.
class TestEquationLayout : public QObject
{
    Q_OBJECT
private slots:
    void emptyListHasFontDescent();
    void preparedListSumsOnFromItsWidth();
    void spacerRaisesButNeverDeepens();
    void tokenIsMeasuredOnce();
    void modifierContents_data();
    void modifierContents();
    void kindsWithoutLayout_data();
    void kindsWithoutLayout();
    void markerTextsAreCleaned_data();
    void markerTextsAreCleaned();
    void numbers_data();
    void numbers();
    void plainText_data();
    void plainText();
    void newLineIsEmptied();
    void degreeHasNoDepth();
    void quotedTabs_data();
    void quotedTabs();
    void operatorSpacing_data();
    void operatorSpacing();
    void multiplyStyles_data();
    void multiplyStyles();
    void subtractSign();
    void spaces_data();
    void spaces();
    void exponentRaise_data();
    void exponentRaise();
    void subscriptLowering();
    void modifierMarks_data();
    void modifierMarks();
    void decorationExtents_data();
    void decorationExtents();
    void vectorLetters_data();
    void vectorLetters();
    void decoratedContents_data();
    void decoratedContents();
    void intervalMarks_data();
    void intervalMarks();
    void inverseFunctionKeepsItsRaisedToken();
    void tabSpacing_data();
    void tabSpacing();
    void keptMeasuresAgreeWithFontMetrics();
};

namespace {

using LayoutMetrics::wholePart;

// The plain measure: width in the spaced font, height and depth in the plain font.
void expectPlain(const WzQExtent &e, const LayoutFixture &f, const QFont &font, const QString &text)
{
    // A failing QCOMPARE returns only from this helper, so the calling test records the failure
    // and still runs its remaining lines.
    QCOMPARE(e.width, f.spacedMetrics(font).horizontalAdvance(text));
    QCOMPARE(e.height, f.plainMetrics(font).height());
    QCOMPARE(e.depth, f.plainMetrics(font).descent());
}

QFont italic(QFont font)
{
    font.setItalic(true);
    return font;
}

QFont bold(QFont font)
{
    font.setBold(true);
    return font;
}

// Where Cambria is not installed Qt picks a substitute. The expected numbers come from the same
// font request, so they follow that choice.
QFont mathFont()
{
    QFont font = LayoutFixture::baseFont();
    font.setFamily(QStringLiteral("Cambria"));
    return font;
}

// The operator spacing of a font by its plain metrics.
double operatorSpace(const LayoutFixture &f)
{
    // A third of the average character width is the normal gap. If a quarter of the point size is
    // larger than that, a third of the point size is used instead. At 12 points with an average
    // width of 6, the 3 beats the 2 and the gap becomes 4; with an average width of 10 it stays
    // 3.33.
    const double spacing = f.plainMetrics().averageCharWidth() / 3.0;
    return LayoutFixture::pointSize / 4.0 > spacing ? LayoutFixture::pointSize / 3.0 : spacing;
}

} // namespace

// An empty list takes up no width or height but still reports the font's descent, line height and
// x-height. Measuring it also clears its dirty flag, as for a list with contents.
void TestEquationLayout::emptyListHasFontDescent()
{
    LayoutFixture f;
    WzQTokenList list;
    const WzQExtent e = f.measure(list);
    QCOMPARE(e.width, 0.0);
    QCOMPARE(e.height, 0.0);
    QCOMPARE(e.depth, f.spacedMetrics().descent());
    QCOMPARE(e.lineHeight, f.spacedMetrics().height());
    QCOMPARE(e.xHeight, f.spacedMetrics().xHeight());
    QVERIFY(!list.dirty);
}

void TestEquationLayout::preparedListSumsOnFromItsWidth()
{
    LayoutFixture f;
    WzQTokenList list;
    // A number without a decimal point aligns at its right edge, which is why the alignment point
    // expected below equals the full width.
    list.append(f.make(TK_NUMBER, QStringLiteral("7")));
    // Set before measuring, as a caller would that reserves room ahead of the contents. The sum
    // has to start from this width and leave the raise untouched; starting from zero would lose
    // both.
    list.extent.width = 0.01;
    list.extent.childRaise = 3.0;
    const WzQExtent e = f.measure(list);
    QCOMPARE(e.width, 0.01 + f.spacedMetrics().horizontalAdvance(QStringLiteral("7")));
    QCOMPARE(e.childRaise, 3.0);
    // Its number's alignment point is offset by the prepared width.
    QCOMPARE(e.alignPoint, 0.01 + f.spacedMetrics().horizontalAdvance(QStringLiteral("7")));
}

// A spacer takes its width from its number field, has a height of 1 and brings no depth, so a list
// holding nothing else keeps the font's descent as its depth.
void TestEquationLayout::spacerRaisesButNeverDeepens()
{
    LayoutFixture f;
    WzQTokenList list;
    WzQToken *spacer = f.make(TK_DELTA);
    spacer->number = 17;
    list.append(spacer);
    WzQExtent e = f.measure(list);
    QCOMPARE(e.width, 17.0);
    QCOMPARE(e.height, 1.0);
    QCOMPARE(e.depth, f.spacedMetrics().descent());

    WzQTokenList mixed;
    WzQToken *tall = f.make(TK_DELTA);
    tall->number = 5;
    WzQToken *number = f.make(TK_NUMBER, QStringLiteral("4"));
    mixed.append(number);
    mixed.append(tall);
    e = f.measure(mixed);
    // The number's own extent is read only after the list was measured, since that is what fills
    // it in. The widths add up, while height and depth come from the number because the spacer's
    // height of 1 is the smaller one.
    QCOMPARE(e.width, 5.0 + number->extent.width);
    QCOMPARE(e.height, number->extent.height);
    QCOMPARE(e.depth, number->extent.depth);
    // A spacer taller than the line raises it; its depth is never taken.
    tall->needsMeasure = true;
    // Only the spacer and the list are reset. The number keeps its extent from the smaller font,
    // so the larger font set below cannot change the depth through it, and the spacer must not
    // change it either.
    tall->extent = WzQExtent();
    mixed.dirty = true;
    f.options.Font.setPointSizeF(90);
    e = f.measure(mixed);
    QCOMPARE(e.depth, number->extent.depth);
}

// The extent is kept on the token, and needsMeasure alone decides whether it is worked out again.
// Code that changes a font or an option after measuring has to set the flag, or the old size
// stays.
void TestEquationLayout::tokenIsMeasuredOnce()
{
    LayoutFixture f;
    WzQToken *token = f.make(TK_NUMBER, QStringLiteral("123"));
    const WzQExtent first = f.measure(token);
    QVERIFY(!token->needsMeasure);
    // Both the options' font and the painter's font change here, so an equal result can only come
    // from the kept extent. The last check needs the base font to be smaller than these 40 points.
    f.options.Font.setPointSizeF(40);
    f.painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 30));
    QCOMPARE(f.measure(token), first);
    token->needsMeasure = true;
    QVERIFY(f.measure(token).width > first.width);
}

// The factor applies to a list holding a single letter: with a font height of 20, "x" gives 15 and
// "b" gives 20. The factor of the empty row is never used, since that case returns early.
void TestEquationLayout::modifierContents_data()
{
    QTest::addColumn<QString>("letter");
    QTest::addColumn<double>("heightFactor");
    QTest::newRow("x is short") << QStringLiteral("x") << 0.75;
    QTest::newRow("g counts as short") << QStringLiteral("g") << 0.75;
    QTest::newRow("b keeps its height") << QStringLiteral("b") << 1.0;
    QTest::newRow("p keeps its height") << QStringLiteral("p") << 1.0;
    QTest::newRow("empty") << QString() << 0.0;
}

void TestEquationLayout::modifierContents()
{
    QFETCH(QString, letter);
    QFETCH(double, heightFactor);
    LayoutFixture f;
    WzQTokenList list;
    if (!letter.isEmpty())
        list.append(f.make(TK_VARIABLE, letter));
    // This goes through childExtent instead of the ordinary list measure, because the lowered
    // height of a single short letter applies only to contents that carry a mark.
    const WzQExtent e = list.childExtent(&f.painter, &f.options, &f.factory, f.formats);
    QVERIFY(!list.dirty);
    if (letter.isEmpty()) {
        // Unlike the ordinary measure, which reports the font's descent for an empty list,
        // childExtent leaves the extent at its default.
        QCOMPARE(e, WzQExtent());
        return;
    }
    const QFont font = italic(LayoutFixture::baseFont());
    QCOMPARE(e.width, f.spacedMetrics(font).horizontalAdvance(letter));
    QCOMPARE(e.height, f.plainMetrics(font).height() * heightFactor);
    // Two tokens measure as a plain list.
    WzQTokenList two;
    // Two short letters get the full font height, which shows that the reduction depends on the
    // list holding one token and not on the letters alone.
    two.append(f.make(TK_VARIABLE, QStringLiteral("x")));
    two.append(f.make(TK_VARIABLE, QStringLiteral("x")));
    QCOMPARE(two.childExtent(&f.painter, &f.options, &f.factory, f.formats).height,
        f.plainMetrics(font).height());
}

// The kinds are plain numbers, and each must measure as nothing. A kind that is given a layout has
// to leave this list, because "abc" would then get a width.
void TestEquationLayout::kindsWithoutLayout_data()
{
    QTest::addColumn<int>("kind");
    for (int kind :
        {0, 7, 17, 22, 25, 26, 35, 54, 57, 63, 68, 78, 79, 84, 104, 112, 113, 114, 116, 500, -3})
        QTest::addRow("kind %d", kind) << kind;
}

void TestEquationLayout::kindsWithoutLayout()
{
    QFETCH(int, kind);
    LayoutFixture f;
    const WzQExtent e = f.measure(f.make(kind, QStringLiteral("abc")));
    QCOMPARE(e.width, 0.0);
    QCOMPARE(e.height, 0.0);
    QCOMPARE(e.depth, 0.0);
    // Even a kind without a layout reports the line height and x-height of the font, so these two
    // cannot be used to tell whether anything was measured.
    QCOMPARE(e.lineHeight, f.spacedMetrics().height());
    QCOMPARE(e.xHeight, f.spacedMetrics().xHeight());
}

void TestEquationLayout::markerTextsAreCleaned_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cleaned");
    const QString open(QChar(0x251C));
    const QString close(QChar(0x2524));
    const QString blockOpen(QChar(0x2552));
    const QString blockClose(QChar(0x2555));
    QTest::newRow("value close") << int(TK_RAW) << close << QString();
    QTest::newRow("value open") << int(TK_SYMBOL) << open << QString();
    QTest::newRow("raw loses data block marks")
        << int(TK_RAW) << QString(blockOpen + QStringLiteral("ab") + blockClose)
        << QStringLiteral("ab");
    QTest::newRow("other kinds lose the text")
        << int(TK_FUNCTION) << QString(QStringLiteral("ab") + blockClose) << QString();
    QTest::newRow("a value mark inside stays") << int(TK_RAW) << QString(open + QStringLiteral("1"))
                                               << QString(open + QStringLiteral("1"));
}

// Measuring changes the token: the cleaned text replaces the original one. Raw text loses only the
// data block marks, so "ab" between two of them survives, while a function with such a mark is
// emptied completely.
void TestEquationLayout::markerTextsAreCleaned()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, cleaned);
    LayoutFixture f;
    WzQToken *token = f.make(kind, text);
    f.measure(token);
    QCOMPARE(token->text, cleaned);
}

void TestEquationLayout::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("measured");
    // The system's decimal point is used for input and expectation alike, so the rows also hold
    // where it is a comma.
    const QChar point = systemDecimalPoint();
    const QString thin(QChar(0x2009));
    const QString dash(QChar(0x2013));
    // The digits are grouped from the decimal point to the left, so 12345 becomes 12, a thin space
    // and 345, while the single decimal stays as it is. The rows differ only in the sign put in
    // front.
    const QString negative = QStringLiteral("-12345") + point + QStringLiteral("6");
    const QString grouped
        = QStringLiteral("12") + thin + QStringLiteral("345") + point + QStringLiteral("6");
    QTest::newRow("hyphen") << negative << 0 << QString(QStringLiteral("-") + grouped);
    QTest::newRow("en dash") << negative << 1 << QString(dash + grouped);
    QTest::newRow("raised hyphen") << negative << 2 << QString(QStringLiteral("-") + grouped);
    QTest::newRow("unknown style as hyphen")
        << negative << 7 << QString(QStringLiteral("-") + grouped);
    QTest::newRow("negative style as hyphen")
        << negative << -1 << QString(QStringLiteral("-") + grouped);
    QTest::newRow("positive") << QStringLiteral("3") + point + QStringLiteral("14") << 1
                              << QStringLiteral("3") + point + QStringLiteral("14");
    QTest::newRow("whole") << QStringLiteral("1000") << 0
                           << QString(QStringLiteral("1") + thin + QStringLiteral("000"));
}

// Style 1 is the one that changes the sign to an en dash. The rows with 7 and -1 pin that values
// outside the known styles fall back to the hyphen.
void TestEquationLayout::numbers()
{
    QFETCH(QString, text);
    QFETCH(int, style);
    QFETCH(QString, measured);
    LayoutFixture f;
    f.options.NegativeNumberStyle = style;
    const WzQExtent e = f.measure(f.make(TK_NUMBER, text));
    const QFontMetricsF fm = f.spacedMetrics();
    QCOMPARE(e.width, fm.horizontalAdvance(measured));
    // Numbers take height and depth from the spaced font, unlike the kinds checked by expectPlain.
    QCOMPARE(e.height, fm.height());
    QCOMPARE(e.depth, fm.descent());
    // The alignment point is the grouped text's width up to the decimal point.
    const QString display = insertDigitGrouping(text, QChar(0x2009));
    // The display text is built without the style, so in the en dash row the alignment point still
    // counts the sign as typed, while the width above counts the dash. A whole number such as 1000
    // has no point and aligns at its full width.
    const qsizetype point = display.indexOf(systemDecimalPoint());
    QCOMPARE(e.alignPoint, point < 0 ? e.width : fm.horizontalAdvance(display.left(point)));
}

void TestEquationLayout::plainText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("measured");
    const QFont base = LayoutFixture::baseFont();
    QTest::newRow("variable") << int(TK_VARIABLE) << QStringLiteral("x") << italic(base)
                              << QStringLiteral("x");
    QTest::newRow("function") << int(TK_FUNCTION) << QStringLiteral("sin") << base
                              << QStringLiteral("sin");
    QTest::newRow("unit") << int(TK_UNIT) << QStringLiteral("kg") << bold(italic(base))
                          << QStringLiteral("kg");
    QTest::newRow("symbol in the math font")
        << int(TK_SYMBOL) << QString(QChar(0x221E)) << mathFont() << QString(QChar(0x221E));
    QTest::newRow("frequency mark as colon")
        << int(TK_RAW) << QString(QStringLiteral("3") + QChar(0x201C) + QStringLiteral("4")) << base
        << QStringLiteral("3:4");
    QTest::newRow("exponent mark as E")
        << int(TK_RAW) << QString(QStringLiteral("3") + QChar(0x2022) + QStringLiteral("4")) << base
        << QStringLiteral("3E4");
    QTest::newRow("second list separator")
        << int(TK_SEPARATOR) << QString(QChar(0x201B)) << base << QString(systemListSeparator());
    QTest::newRow("card measured on its letters")
        << int(TK_CARD) << QStringLiteral("10H") << base << QStringLiteral("10H");
    // A whole number is set at 1.45 times the base size, so a 10 point equation measures it at
    // 14.5 points.
    QFont whole = base;
    whole.setPointSizeF(LayoutFixture::pointSize * 1.45);
    QTest::newRow("whole number is larger")
        << int(TK_WHOLENUMBER) << QStringLiteral("5") << whole << QStringLiteral("5");
}

void TestEquationLayout::plainText()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(QString, measured);
    LayoutFixture f;
    WzQToken *token = f.make(kind, text);
    expectPlain(f.measure(token), f, font, measured);
    // The substitution is made for measuring only. The width is that of "3:4" or "3E4", but the
    // token keeps its mark, so later steps can still tell it from a typed colon or letter.
    QCOMPARE(token->text, text);
}

// A row or cell break loses its text when it is measured. It has no width but keeps the height and
// depth of a line of the base font.
void TestEquationLayout::newLineIsEmptied()
{
    LayoutFixture f;
    for (int kind : {int(TK_NEWLINE), int(TK_NEWCELL)}) {
        WzQToken *token = f.make(kind, QStringLiteral("abc"));
        const WzQExtent e = f.measure(token);
        QCOMPARE(token->text, QString());
        expectPlain(e, f, LayoutFixture::baseFont(), QString());
        QCOMPARE(e.width, 0.0);
    }
}

// The word is replaced by the degree sign in the token itself. The depth is set to zero although
// the height is that of the full font, so the sign never lowers the line it stands in.
void TestEquationLayout::degreeHasNoDepth()
{
    LayoutFixture f;
    WzQToken *token = f.make(TK_DEGREE, QStringLiteral("deg"));
    const WzQExtent e = f.measure(token);
    QCOMPARE(token->text, QString(QChar(0x00B0)));
    QCOMPARE(e.width, f.spacedMetrics().horizontalAdvance(QString(QChar(0x00B0))));
    QCOMPARE(e.height, f.spacedMetrics().height());
    QCOMPARE(e.depth, 0.0);
}

void TestEquationLayout::quotedTabs_data()
{
    QTest::addColumn<double>("pointSize");
    QTest::addColumn<int>("tabWidth");
    QTest::addColumn<int>("spaces");
    const QFontMetricsF fm = LayoutFixture().spacedMetrics();
    // The width of a space is cut to whole units before the division, and the division is a whole
    // one too. A space of 5.6 units counts as 5, so a tab of 40 becomes 8 spaces.
    const int space = int(fm.horizontalAdvance(QStringLiteral(" ")));
    QTest::newRow("tab width 40") << LayoutFixture::pointSize << 40 << 40 / space;
    // The requested width would need far more spaces than this, so the row shows the upper limit
    // and not the division.
    QTest::newRow("never more than 58 spaces") << LayoutFixture::pointSize << 100000 << 58;
    QTest::newRow("zero tab width") << LayoutFixture::pointSize << 0 << 0;
    QTest::newRow("negative tab width") << LayoutFixture::pointSize << -40 << 0;
    // A space narrower than a device unit counts as one unit, not as a division by zero.
    QTest::newRow("space below one unit") << 1.0 << 40 << 40;
}

void TestEquationLayout::quotedTabs()
{
    QFETCH(double, pointSize);
    QFETCH(int, tabWidth);
    QFETCH(int, spaces);
    LayoutFixture f;
    // Both options have to be in place before the token is measured, because the tab is turned
    // into spaces at that moment and the result is stored in the token.
    f.options.Font.setPointSizeF(pointSize);
    f.options.TabWidth = tabWidth;
    const QString tab(QChar(0x204D));
    WzQToken *token
        = f.make(TK_QUOTED, QString(QStringLiteral("\"a") + tab + QStringLiteral("b\"")));
    const WzQExtent e = f.measure(token);
    const QString expected
        = QStringLiteral("a") + QString(spaces, QLatin1Char(' ')) + QStringLiteral("b");
    // Measuring has removed the quotes as well as replaced the tab, and the width below is that of
    // this final text.
    QCOMPARE(token->text, expected);
    QFont font = LayoutFixture::baseFont();
    font.setPointSizeF(pointSize);
    QCOMPARE(e.width, f.spacedMetrics(font).horizontalAdvance(expected));
    QCOMPARE(e.depth, f.spacedMetrics(font).descent());
}

// The column x is the position of the sign in its list. At 0 the sign gets one space instead of
// two, because nothing stands before it.
void TestEquationLayout::operatorSpacing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("spaced");
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("spaces");
    QTest::newRow("plus inside") << int(TK_ADD) << QStringLiteral("+") << true << 30.0 << 2;
    QTest::newRow("plus first in its list")
        << int(TK_ADD) << QStringLiteral("+") << true << 0.0 << 1;
    QTest::newRow("equals") << int(TK_EQUAL) << QStringLiteral("=") << true << 12.5 << 2;
    QTest::newRow("no spacing") << int(TK_ADD) << QStringLiteral("+") << false << 30.0 << 0;
    QTest::newRow("greater in the math font")
        << int(TK_GREATER) << QStringLiteral(">") << true << 3.0 << 2;
}

void TestEquationLayout::operatorSpacing()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(bool, spaced);
    QFETCH(double, x);
    QFETCH(int, spaces);
    LayoutFixture f;
    f.options.SpaceOperators = spaced;
    f.options.OperatorSpaceDivisor = 0; // measuring sets it to 3 again
    // The greater sign is measured in the math font, so its gap is worked out from that font's
    // average character width too.
    const QFont font = kind == TK_GREATER ? mathFont() : LayoutFixture::baseFont();
    const WzQExtent e = f.measure(f.make(kind, text), x);
    // Holds in the row without spacing as well, so the divisor is put back to 3 whether or not the
    // gaps are used.
    QCOMPARE(f.options.OperatorSpaceDivisor, 3.0);
    const double plainSpacing = f.plainMetrics(font).averageCharWidth() / 3.0;
    const double space = LayoutFixture::pointSize / 4.0 > plainSpacing
        ? LayoutFixture::pointSize / 3.0
        : plainSpacing;
    // With a gap of 4 and a sign 7 wide, the width is 15 inside a list, 11 at its start and 7 with
    // spacing switched off.
    QCOMPARE(e.width, f.spacedMetrics(font).horizontalAdvance(text) + spaces * space);
    QCOMPARE(e.height, f.plainMetrics(font).height());
}

void TestEquationLayout::multiplyStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<bool>("bold");
    QTest::newRow("cross") << 0 << QString(QChar(0x00D7)) << false;
    QTest::newRow("dot, bold") << 1 << QString(QChar(0x00B7)) << true;
    QTest::newRow("star") << 2 << QStringLiteral("*") << false;
    QTest::newRow("any other value") << 9 << QStringLiteral("*") << false;
}

// The chosen sign is written into the token. Changing the style after measuring would therefore
// leave the old sign until the token is measured again.
void TestEquationLayout::multiplyStyles()
{
    QFETCH(int, style);
    QFETCH(QString, sign);
    QFETCH(bool, bold);
    LayoutFixture f;
    f.options.MultiplyStyle = style;
    WzQToken *token = f.make(TK_MULTIPLY, QStringLiteral("*"));
    // At the start of a list the sign still keeps both spaces.
    const WzQExtent e = f.measure(token, 0.0);
    QCOMPARE(token->text, sign);
    QFont font = LayoutFixture::baseFont();
    font.setBold(bold);
    // The gap comes from the metrics of the base font even when the dot is bold, because
    // operatorSpace is not given the bold font. Only the sign's own width follows the weight.
    QCOMPARE(e.width, f.spacedMetrics(font).horizontalAdvance(sign) + 2 * operatorSpace(f));
}

// The minus sign uses a third of the average character width on both sides and does not follow the
// point size rule of operatorSpace.
void TestEquationLayout::subtractSign()
{
    LayoutFixture f;
    const QFontMetricsF fm = f.spacedMetrics();
    WzQExtent e = f.measure(f.make(TK_SUBTRACT, QStringLiteral("-")));
    QCOMPARE(
        e.width, fm.horizontalAdvance(QString(QChar(0x2013))) + 2 * fm.averageCharWidth() / 3.0);
    QCOMPARE(e.depth, fm.descent());
    // A new token is made after this change, since the first one would keep its extent with the en
    // dash.
    f.options.ExpandSubtract = false;
    e = f.measure(f.make(TK_SUBTRACT, QStringLiteral("-")));
    QCOMPARE(e.width, fm.horizontalAdvance(QStringLiteral("-")) + 2 * fm.averageCharWidth() / 3.0);
}

// The values are thousandths of the width of "M": if that letter is 10 units wide, a medium space
// is 200 * 10 / 1000 = 2 units. An unknown mark has no width, and neither do two blanks in one
// token.
void TestEquationLayout::spaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("thousandths");
    QTest::newRow("thin") << QString(QChar(0x2570)) << 100.0;
    QTest::newRow("medium") << QString(QChar(0x2571)) << 200.0;
    QTest::newRow("thick") << QString(QChar(0x2572)) << 300.0;
    QTest::newRow("en space is half an M") << QString(QChar(0x2573)) << 500.0;
    QTest::newRow("quad") << QString(QChar(0x2574)) << 1000.0;
    QTest::newRow("unknown mark") << QStringLiteral("q") << 0.0;
    QTest::newRow("two characters") << QStringLiteral("  ") << 0.0;
}

void TestEquationLayout::spaces()
{
    QFETCH(QString, text);
    QFETCH(double, thousandths);
    LayoutFixture f;
    const QFontMetricsF fm = f.spacedMetrics();
    QCOMPARE(f.measure(f.make(TK_SPACE, text)).width,
        thousandths * (fm.horizontalAdvance(QStringLiteral("M")) / 1000));
    // One ordinary blank is the exception to the table of marks: it is as wide as a space in the
    // font.
    const WzQExtent blank = f.measure(f.make(TK_SPACE, QStringLiteral(" ")));
    QCOMPARE(blank.width, fm.horizontalAdvance(QStringLiteral(" ")));
    QCOMPARE(blank.depth, f.plainMetrics().descent());
}

void TestEquationLayout::exponentRaise_data()
{
    QTest::addColumn<double>("previousHeight");
    QTest::addColumn<double>("previousDepth");
    QTest::addColumn<double>("contentsHeight");
    QTest::addColumn<double>("contentsDepth");
    QTest::addColumn<double>("contentsLineHeight");
    QTest::addColumn<double>("raise");
    QTest::addColumn<double>("height");
    // 20 - 5 + 2 - 0.6 x 10.
    QTest::newRow("after a token") << 20.0 << 5.0 << 12.0 << 2.0 << 10.0 << 11.0 << 26.0;
    // With no token before it the formula still runs on zeros: 0 - 0 + 2 - 6 = -4, so the contents
    // are lowered. The height is -4 + (12 - 2) + 0 = 6.
    QTest::newRow("first of its list") << 0.0 << 0.0 << 12.0 << 2.0 << 10.0 << -4.0 << 6.0;
}

// The height combines the raise, the part of the contents above their baseline and the previous
// depth. In the first row this is 11 + (12 - 2) + 5 = 26. The depth stays that of the previous
// token, because the contents end above it.
void TestEquationLayout::exponentRaise()
{
    QFETCH(double, previousHeight);
    QFETCH(double, previousDepth);
    QFETCH(double, contentsHeight);
    QFETCH(double, contentsDepth);
    QFETCH(double, contentsLineHeight);
    QFETCH(double, raise);
    QFETCH(double, height);
    LayoutFixture f;
    for (int kind : {int(TK_POWER), int(TK_BRACKETPOWER)}) {
        WzQToken *power = f.make(kind, QStringLiteral("^"));
        WzQTokenList &contents = power->m_tokenlist[0];
        contents.extent.width = 9.0;
        contents.extent.height = contentsHeight;
        contents.extent.depth = contentsDepth;
        contents.extent.lineHeight = contentsLineHeight;
        // A clean list is not measured again, so the sizes set by hand reach the formula. Left
        // dirty, the empty list would be measured and they would be lost.
        contents.dirty = false;
        WzQExtent previous;
        previous.height = previousHeight;
        previous.depth = previousDepth;
        const WzQExtent e = f.measure(power, 10.0, previous);
        QCOMPARE(e.childRaise, raise);
        QCOMPARE(e.height, height);
        QCOMPARE(e.depth, previousDepth);
        QCOMPARE(e.width, 9.0);
    }
}

void TestEquationLayout::subscriptLowering()
{
    LayoutFixture f;
    WzQToken *subscript = f.make(TK_SUBSCRIPT, QStringLiteral("_"));
    WzQTokenList &contents = subscript->m_tokenlist[0];
    contents.extent.width = 7.0;
    contents.extent.height = 12.0;
    contents.extent.depth = 3.0;
    contents.dirty = false;
    WzQExtent previous;
    previous.height = 20.0;
    previous.depth = 5.0;
    const WzQExtent e = f.measure(subscript, 4.0, previous);
    // The contents move 5 units down, so their own depth of 3 ends 5 + 3 = 8 units below the
    // baseline. The height stays at the 20 of the previous token.
    QCOMPARE(e.childRaise, -5.0);
    QCOMPARE(e.depth, 8.0);
    QCOMPARE(e.height, 20.0);
    QCOMPARE(e.width, 7.0);
}

void TestEquationLayout::modifierMarks_data()
{
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("letter");
    QTest::newRow("prime over x") << QStringLiteral("'") << QStringLiteral("x");
    QTest::newRow("three primes over b") << QStringLiteral("'''") << QStringLiteral("b");
    QTest::newRow("bar over x") << QStringLiteral("_") << QStringLiteral("x");
    QTest::newRow("hat over nothing") << QStringLiteral("^^") << QString();
    QTest::newRow("dot over A") << QStringLiteral(":") << QStringLiteral("A");
}

// Primes stand beside the contents and add width; the other marks stand above them and add height.
// That is why the expectation splits into two branches.
void TestEquationLayout::modifierMarks()
{
    QFETCH(QString, mark);
    QFETCH(QString, letter);
    LayoutFixture f;
    WzQToken *modifier = f.make(TK_MODIFIER, mark);
    if (!letter.isEmpty())
        modifier->m_tokenlist[0].append(f.make(TK_VARIABLE, letter));
    const WzQExtent e = f.measure(modifier);

    const QFontMetricsF fm = f.spacedMetrics();
    WzQExtent contents;
    if (!letter.isEmpty()) {
        const QFont font = italic(LayoutFixture::baseFont());
        contents.width = f.spacedMetrics(font).horizontalAdvance(letter);
        // The same reduction as in modifierContents: the single letter x counts with three
        // quarters of the font height, while b and A keep all of it.
        contents.height
            = f.plainMetrics(font).height() * (letter == QLatin1String("x") ? 0.75 : 1.0);
        contents.depth = f.plainMetrics(font).descent();
    } else {
        // Empty contents are given the size of an average character, so that a mark over nothing
        // still has something to sit on. Their depth stays 0.
        contents.width = fm.averageCharWidth();
        contents.height = fm.height();
    }
    if (mark.startsWith(QLatin1Char('\''))) {
        QCOMPARE(e.width, contents.width + fm.horizontalAdvance(mark));
        QCOMPARE(e.height, contents.height);
    } else {
        // Each step is cut to a whole number, and the order matters. With a descent of 4.6 and an
        // ascent of 18.5, the hat gets int(4 + 9.25) = 13, whereas cutting just once at the end
        // would also give 13 here but not for every font.
        int room = int(fm.descent());
        if (mark == QLatin1String("^^"))
            room = int(room + fm.ascent() / 2);
        QCOMPARE(e.width, double(int(std::max(fm.averageCharWidth(), contents.width))));
        QCOMPARE(e.height, double(int(contents.height) + room));
    }
    QCOMPARE(e.depth, letter.isEmpty() ? 0.0 : contents.depth);
}

// The room column names a formula instead of a number, because the value depends on the font of
// the machine. The test looks the name up in its own table of formulas.
void TestEquationLayout::decorationExtents_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<int>("doubleCaps");
    QTest::addColumn<int>("displayVect");
    QTest::addColumn<bool>("descender");
    QTest::addColumn<double>("boxWidth");
    // The extra room in descents: "d0" the font's descent, "k" 1.33 descents, both whole.
    QTest::addColumn<QString>("room");

    QTest::newRow("any other keyword adds the descent") << "." << 1 << 3 << false << 50.5 << "d0";
    QTest::newRow("bar") << "_" << 1 << 3 << false << 50.5 << "d0";
    QTest::newRow("hat keyword") << "hat" << 1 << 3 << false << 50.5 << "max(d0,k)";
    QTest::newRow("double hat") << "^^" << 1 << 3 << false << 50.5 << "d0+ascent/2";
    QTest::newRow("AB arrow") << "AB" << 1 << 3 << false << 50.5 << "max(d0,k)";
    // Compared with the row above, only the DoubleCaps value changes, and the room disappears. The
    // interval rows below use the same value and keep theirs, so the option affects the letters
    // alone.
    QTest::newRow("AB without mark") << "AB" << 0 << 3 << false << 50.5 << "0";
    QTest::newRow("interval right") << "IVRIGHT" << 0 << 3 << false << 50.5 << "max(d0,k)";
    QTest::newRow("interval both") << "IVBOTH" << 0 << 3 << false << 50.5 << "max(d0,k)";
    // The narrow box of the LC rows lets the average character width decide the result, while the
    // other rows take their width from the box.
    QTest::newRow("LC none") << "LC" << 1 << 0 << false << 2.0 << "0";
    QTest::newRow("LC bar") << "LC" << 1 << 1 << true << 2.0 << "0";
    QTest::newRow("LC tilde") << "LC" << 1 << 2 << false << 2.0 << "descent/2";
    QTest::newRow("LC tilde under a descender") << "LC" << 1 << 2 << true << 2.0 << "1.5descent";
    QTest::newRow("LC arrow") << "LC" << 1 << 3 << false << 2.0 << "max(d0,k)";
    QTest::newRow("LC tilde keeps the descent") << "LC" << 1 << 4 << true << 2.0 << "d0";
    QTest::newRow("arc") << "arc" << 1 << 3 << false << 50.5 << "max(d0,k)";
    QTest::newRow("arc under") << "arcunder" << 1 << 3 << false << 50.5 << "max(2d0,k)";
    QTest::newRow("brace under") << "braceunder" << 1 << 3 << false << 50.5 << "max(2d0,k)";
    QTest::newRow("bracket under") << "bracketunder" << 1 << 3 << false << 50.5 << "max(2d0,k)";
    QTest::newRow("brace over") << "braceover" << 1 << 3 << false << 50.5 << "max(d0,k)";
    QTest::newRow("bracket over takes no special room")
        << "bracketover" << 1 << 3 << false << 50.5 << "d0";
}

void TestEquationLayout::decorationExtents()
{
    QFETCH(QString, keyword);
    QFETCH(int, doubleCaps);
    QFETCH(int, displayVect);
    QFETCH(bool, descender);
    QFETCH(double, boxWidth);
    QFETCH(QString, room);
    LayoutFixture f;
    f.options.DoubleCaps = doubleCaps;
    f.options.DisplayVect = displayVect;
    WzQExtent box;
    box.width = boxWidth;
    box.height = 30.7;
    // The depth has no part in the expected size; only width, height and the room for the
    // decoration count.
    box.depth = 6.0;
    const QSize size
        = Decorations::decorationExtent(&f.painter, keyword, box, f.options, descender);

    const QFontMetricsF fm = f.metrics(LayoutFixture::baseFont());
    const int d0 = int(fm.descent());
    // The two roundings can differ by a unit: a descent of 4.5 gives d0 = 4 and k = int(5.985) =
    // 5, so a decoration above gets 5. One below doubles d0 first and gets 8.
    const int k = int(1.33 * fm.descent());
    const QHash<QString, int> rooms {
        {QStringLiteral("d0"), d0},
        {QStringLiteral("0"), 0},
        {QStringLiteral("max(d0,k)"), std::max(d0, k)},
        {QStringLiteral("max(2d0,k)"), std::max(2 * d0, k)},
        {QStringLiteral("d0+ascent/2"), int(d0 + fm.ascent() / 2)},
        {QStringLiteral("descent/2"), int(fm.descent() * 0.5)},
        {QStringLiteral("1.5descent"), int(fm.descent() * 1.5)},
    };
    // An unknown name would make value() return 0, and a misspelt row could then pass as one
    // without extra room.
    QVERIFY(rooms.contains(room));
    QCOMPARE(size.width(), int(std::max(fm.averageCharWidth(), boxWidth)));
    // The box height is cut before the room is added, so 30.7 counts as 30.
    QCOMPARE(size.height(), 30 + rooms.value(room));
}

void TestEquationLayout::vectorLetters_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("displayVect");
    QTest::addColumn<double>("depthInDescents");
    QTest::newRow("AB") << int(TK_ABVECTOR) << QStringLiteral("AB") << 3 << 1.0;
    QTest::newRow("a with an arrow") << int(TK_LCVECTOR) << QStringLiteral("a") << 3 << 1.5;
    QTest::newRow("g with a tilde reserves twice the depth")
        << int(TK_LCVECTOR) << QStringLiteral("g") << 2 << 3.0;
    QTest::newRow("g with the other tilde") << int(TK_LCVECTOR) << QStringLiteral("g") << 4 << 3.0;
    QTest::newRow("g with an arrow") << int(TK_LCVECTOR) << QStringLiteral("g") << 3 << 1.5;
    QTest::newRow("empty letter") << int(TK_LCVECTOR) << QString() << 3 << 1.5;
}

// The extent is built in two steps: a box from the letters and their font, then the decoration's
// room on top. The depth stays that of the box, one descent for AB, one and a half for a small
// letter, and three for a letter with a descender under either tilde.
void TestEquationLayout::vectorLetters()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(int, displayVect);
    QFETCH(double, depthInDescents);
    LayoutFixture f;
    f.options.DisplayVect = displayVect;
    const WzQExtent e = f.measure(f.make(kind, text));
    // A lower-case vector letter is bold unless it is marked by the second tilde.
    QFont font = LayoutFixture::baseFont();
    if (kind == TK_LCVECTOR && displayVect == 4)
        font.setItalic(true);
    else if (kind == TK_LCVECTOR)
        font.setBold(true);
    const QFontMetricsF fm = f.spacedMetrics(font);
    WzQExtent box;
    // An empty letter takes the width of an average character, so the vector mark keeps a visible
    // width.
    box.width = text.isEmpty() ? fm.averageCharWidth() : fm.horizontalAdvance(text);
    box.height = fm.height();
    box.depth = fm.descent() * depthInDescents;
    QCOMPARE(e.depth, box.depth);
    QFont painterFont = font;
    // decorationExtent receives the painter but no separate font, so the painter is given the font
    // of the letters before the expected size is asked for.
    f.painter.setFont(LayoutFixture::spaced(painterFont));
    const QSize size = Decorations::decorationExtent(&f.painter,
        kind == TK_ABVECTOR ? QStringLiteral("AB") : QStringLiteral("LC"), box, f.options,
        WzQToken::hasDescender(text));
    QCOMPARE(e.width, double(size.width()));
    QCOMPARE(e.height, double(size.height()));
    QVERIFY(e.width >= int(fm.averageCharWidth()));
}

void TestEquationLayout::decoratedContents_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<bool>("empty");
    QTest::newRow("arc") << int(TK_ARC) << "arc" << false;
    QTest::newRow("arc under") << int(TK_ARCUNDER) << "arcunder" << false;
    QTest::newRow("brace under") << int(TK_BRACEUNDER) << "braceunder" << false;
    QTest::newRow("brace under nothing") << int(TK_BRACEUNDER) << "braceunder" << true;
    QTest::newRow("bracket under") << int(TK_BRACKETUNDER) << "bracketunder" << false;
    QTest::newRow("brace over") << int(TK_BRACEOVER) << "braceover" << false;
    // The bracket has a keyword of its own, but the token's size is worked out with that of the
    // brace. The two differ in room, so using "bracketover" here would give another height.
    QTest::newRow("bracket over is measured as a brace")
        << int(TK_BRACKETOVER) << "braceover" << false;
    QTest::newRow("bracket over nothing") << int(TK_BRACKETOVER) << "braceover" << true;
}

void TestEquationLayout::decoratedContents()
{
    QFETCH(int, kind);
    QFETCH(QString, keyword);
    QFETCH(bool, empty);
    LayoutFixture f;
    WzQToken *token = f.make(kind);
    if (!empty) {
        token->m_tokenlist[0].append(f.make(TK_NUMBER, QStringLiteral("12")));
        token->m_tokenlist[0].append(f.make(TK_VARIABLE, QStringLiteral("y")));
    }
    const WzQExtent e = f.measure(token);
    // Measuring the token also measures its list 0, so the contents' extent can be read from there
    // afterwards.
    const WzQExtent c = token->m_tokenlist[0].extent;
    const QFontMetricsF fm = f.spacedMetrics();
    WzQExtent box = c;
    if (empty) {
        box.width = fm.averageCharWidth();
        box.height = fm.height();
    }
    // Kept from before the addition below, because the depth of a decoration underneath is counted
    // from the contents' real height.
    const double boxHeight = box.height;
    const double twoNinths = fm.height() / 4.5;
    // Braces on either side and the bracket above get an extra 1 / 4.5 of the line height, so a
    // line of 18 adds 4. Arcs and the bracket below go without it.
    if (kind == TK_BRACEUNDER || kind == TK_BRACEOVER || kind == TK_BRACKETOVER)
        box.height += twoNinths;
    f.painter.setFont(LayoutFixture::spaced(LayoutFixture::baseFont()));
    const QSize size = Decorations::decorationExtent(&f.painter, keyword, box, f.options, false);
    QCOMPARE(e.width, double(size.width()));
    QCOMPARE(e.height, double(size.height()));
    // A decoration above leaves the depth alone. One below adds all of its height to the depth:
    // contents 18 high and 4 deep that grow to 26 end up 4 + 26 - 18 = 12 deep.
    if (kind == TK_ARC || kind == TK_BRACEOVER || kind == TK_BRACKETOVER)
        QCOMPARE(e.depth, c.depth);
    else
        QCOMPARE(e.depth, c.depth + size.height() - int(boxHeight));
    if (empty)
        QCOMPARE(e.width, double(int(fm.averageCharWidth())));
}

void TestEquationLayout::intervalMarks_data()
{
    QTest::addColumn<QString>("contents");
    QTest::newRow("a single letter is widened") << QStringLiteral("x");
    QTest::newRow("wide contents") << QStringLiteral("12345678");
}

void TestEquationLayout::intervalMarks()
{
    QFETCH(QString, contents);
    LayoutFixture f;
    QList<WzQExtent> extents;
    for (int kind : {int(TK_IVRIGHT), int(TK_IVLEFT), int(TK_IVBOTH)})
        extents.append(f.measure(f.around(kind, {f.make(TK_RAW, contents)})));
    // The direction of the arrow has no influence on the size, so the numbers below are checked
    // for one kind only.
    QCOMPARE(extents[1], extents[0]);
    QCOMPARE(extents[2], extents[0]);

    const QFontMetricsF fm = f.spacedMetrics();
    const double average = fm.averageCharWidth();
    // Narrow contents are widened to 1.4 average characters. With an average of 5 and a letter 6
    // wide, that gives 7, and the margin of 0.4 average characters added after the cut to whole
    // units makes it 9.
    const double width = std::max(1.4 * average, fm.horizontalAdvance(contents));
    const double height = fm.height();
    const int room = std::max(int(fm.descent()), int(1.33 * fm.descent()));
    QCOMPARE(extents[0].width, int(width) + 0.4 * average);
    QCOMPARE(extents[0].height, double(int(height) + room));
}

// Measuring adds the raised "-1" to list 0 itself. Repeated measuring has to reuse that token, or
// each repaint would add another to the list and to the factory.
void TestEquationLayout::inverseFunctionKeepsItsRaisedToken()
{
    LayoutFixture f;
    WzQToken *arcsin = f.make(TK_ARCSINCOSTAN, QStringLiteral("sinh"));
    arcsin->m_formatIndex = -1;
    const WzQExtent first = f.measure(arcsin);
    // Counted after the first measure, because that one is allowed to create the raised token.
    const int tokens = f.factory.count();
    for (int i = 0; i < 100; ++i) {
        arcsin->needsMeasure = true;
        QCOMPARE(f.measure(arcsin), first);
    }
    QCOMPARE(f.factory.count(), tokens);
    const WzQTokenList &raised = arcsin->m_tokenlist[0];
    QCOMPARE(raised.count(), 1);
    QCOMPARE(raised.GetAt(0)->text, QStringLiteral("-1"));
    QCOMPARE(raised.GetAt(0)->powerLevel, 1.0);

    const QFontMetricsF fm = f.spacedMetrics();
    QFont small = LayoutFixture::baseFont();
    // The raised token has power level 1, which sets it at 0.7 of the base size.
    small.setPointSizeF(LayoutFixture::pointSize * 0.7);
    const double raisedWidth = f.spacedMetrics(small).horizontalAdvance(QStringLiteral("-1"));
    // The width counts "sin" and not the token's whole text "sinh", followed by the small "-1".
    QCOMPARE(first.width, fm.horizontalAdvance(QStringLiteral("sin")) + raisedWidth);
    // The raise is cut to a whole number, so a line of 18 gives int(5.4) = 5. The height grows by
    // it and the depth shrinks by it, which may take the depth below zero.
    const int raise = int(fm.height() * 0.3);
    QCOMPARE(first.height, fm.height() + raise);
    QCOMPARE(first.depth, fm.descent() - raise);
}

void TestEquationLayout::tabSpacing_data()
{
    QTest::addColumn<int>("tabWidth");
    QTest::newRow("zero") << 0;
    QTest::newRow("default") << 80;
    QTest::newRow("negative") << -7;
}

void TestEquationLayout::tabSpacing()
{
    QFETCH(int, tabWidth);
    LayoutFixture f;
    const double average = f.spacedMetrics().averageCharWidth();
    const LayoutMetrics::FontMeasure measure(
        LayoutFixture::spaced(LayoutFixture::baseFont()), &f.painter);
    // Repeats the division and multiplication on purpose. In floating point they may land just
    // under the tab width, and the cut would then give one less, so comparing with tabWidth itself
    // could fail for some fonts.
    QCOMPARE(
        LayoutMetrics::tabSpacing(measure, tabWidth), double(int(average * (tabWidth / average))));
}

// Asks FontMeasure the same questions as QFontMetricsF for several fonts and two devices. The
// image at 600 dpi gives other numbers for the same font, so an answer kept for one device must
// not be returned for the other.
void TestEquationLayout::keptMeasuresAgreeWithFontMetrics()
{
    LayoutFixture f;
    QImage print(10, 10, QImage::Format_ARGB32_Premultiplied);
    print.setDotsPerMeterX(23622); // 600 dpi
    print.setDotsPerMeterY(23622);
    // Declared after the image, so the painter is destroyed first and never outlives the device it
    // paints on.
    QPainter printPainter(&print);
    // "x" appears twice, so its second request in a round can be answered from what was kept for
    // the first. The empty text has to give the same width as the font metrics too.
    const QStringList texts {QStringLiteral("x"), QStringLiteral("12 345"), QString(),
        QString(QChar(0x2264)), QStringLiteral("x")};
    for (int round = 0; round < 2; ++round) {
        for (const QFont &font : {LayoutFixture::baseFont(),
                 LayoutFixture::spaced(bold(LayoutFixture::baseFont())), mathFont()}) {
            for (QPainter *painter : {&f.painter, &printPainter}) {
                const LayoutMetrics::FontMeasure kept(font, painter);
                const QFontMetricsF fm(font, painter->device());
                QCOMPARE(kept.height(), fm.height());
                QCOMPARE(kept.ascent(), fm.ascent());
                QCOMPARE(kept.descent(), fm.descent());
                QCOMPARE(kept.xHeight(), fm.xHeight());
                QCOMPARE(kept.averageCharWidth(), fm.averageCharWidth());
                for (const QString &text : texts)
                    QCOMPARE(kept.horizontalAdvance(text), fm.horizontalAdvance(text));
            }
        }
        // Forgetting the kept answers changes none of them.
        reloadProcessCaches();
    }
}

// Fonts and painters need a GUI application, which this main creates before the tests run.
QTEST_MAIN(TestEquationLayout)
#include "tst_equationlayout.moc"
