/*
 * Checks what a token's _font and _setupPainter choose from the options, the list of formats and
 * the token's own kind, text and levels. Each test builds a LayoutFixture, sets options on it,
 * makes a token and compares the resulting font, colour or pen. The choice is made anew at each
 * call, so tests change options or the format index between calls on the same token. The fixture
 * is local to each test, and nothing carries over from one to the next.
 */
#include "LayoutFixture.h"
#include "WzQFormat.h"

#include <QTest>

// Token fonts and painter set-up: size levels, fonts and colours by kind, format and highlight,
// the pen, and the descender test.
class TestTokenFonts : public QObject
{
    Q_OBJECT
private slots:
    void levelScaling_data();
    void levelScaling();
    void variableFont_data();
    void variableFont();
    void kindStyles_data();
    void kindStyles();
    void formatsAndColours();
    void highlight();
    void painterSetUp_data();
    void painterSetUp();
    void hasDescender_data();
    void hasDescender();
};

namespace {

// The token is made through the fixture, so callers use it only while that fixture is alive.
// Leaving out the text gives a token with an empty one.
WzQToken *tokenOf(LayoutFixture &f, int kind, const QString &text = QString())
{
    return f.make(kind, text);
}

} // namespace

void TestTokenFonts::levelScaling_data()
{
    QTest::addColumn<double>("basePoints");
    QTest::addColumn<int>("fractionLevel");
    QTest::addColumn<double>("powerLevel");
    QTest::addColumn<double>("points");
    // The expected size is the base times (1 - 0.3 * fraction level) times (1 - 0.3 * power
    // level). Fraction level 2 with power level 1.5 gives 0.4 * 0.55 = 0.22. A power level of 7
    // counts as 2, so its factor is 0.4. In the last row 8 * 0.1 * 0.4 = 0.32 points, which is
    // raised to 1.
    QTest::newRow("top level") << 40.0 << 0 << 0.0 << 40.0;
    QTest::newRow("fraction level 2") << 40.0 << 2 << 0.0 << 40.0 * 0.4;
    QTest::newRow("fraction 2 and power 1.5") << 40.0 << 2 << 1.5 << 40.0 * 0.22;
    QTest::newRow("power level capped at 2") << 40.0 << 0 << 7.0 << 40.0 * 0.4;
    QTest::newRow("fraction level 3") << 40.0 << 3 << 0.0 << 40.0 * 0.1;
    QTest::newRow("fraction 3 and power 2") << 40.0 << 3 << 2.0 << 40.0 * 0.04;
    // Deeper levels would reach zero or below: a level keeps a tenth of the size.
    QTest::newRow("fraction level 4 clamps") << 40.0 << 4 << 0.0 << 40.0 * 0.1;
    QTest::newRow("fraction level 100 clamps") << 40.0 << 100 << 0.0 << 40.0 * 0.1;
    // Nothing is set below one point.
    QTest::newRow("never below a point") << 8.0 << 3 << 2.0 << 1.0;
}

void TestTokenFonts::levelScaling()
{
    QFETCH(double, basePoints);
    QFETCH(int, fractionLevel);
    QFETCH(double, powerLevel);
    QFETCH(double, points);
    LayoutFixture f;
    f.options.Font.setPointSizeF(basePoints);
    // With a ratio of 0.3 the factor is 0.1 at level 3 and would be -0.2 at level 4. A maximum of
    // 4 therefore lets the table reach the clamp, which a maximum of 3 would hide.
    f.options.FracLevelMax = 4;
    f.options.FracLevelRatio = 0.3;
    f.options.PowerLevelMax = 2;
    f.options.PowerLevelRatio = 0.3;
    WzQToken *token = tokenOf(f, TK_NUMBER, QStringLiteral("1"));
    token->fractionLevel = fractionLevel;
    token->powerLevel = powerLevel;
    // The last argument switches the scaling by level on. With false the same token gives the base
    // size, whatever its levels are.
    QCOMPARE(token->_font(f.options, f.formats, true).font.pointSizeF(), points);
    QCOMPARE(token->_font(f.options, f.formats, false).font.pointSizeF(), basePoints);
    // Measuring at that size never divides by zero or measures nothing.
    const WzQExtent e = f.measure(token);
    QVERIFY(e.width > 0 && e.height > 0);
}

void TestTokenFonts::variableFont_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("expected");
    // The family is replaced only when variables are italic. The upright row keeps Cambria, so the
    // swap must look at both the family and the italic option.
    QTest::newRow("Cambria becomes Times") << "Cambria" << true << "Times New Roman";
    QTest::newRow("so does Cambria Math") << "Cambria Math" << true << "Times New Roman";
    QTest::newRow("upright Cambria stays") << "Cambria" << false << "Cambria";
    QTest::newRow("other families stay") << "Liberation Serif" << true << "Liberation Serif";
}

void TestTokenFonts::variableFont()
{
    QFETCH(QString, family);
    QFETCH(bool, italic);
    QFETCH(QString, expected);
    LayoutFixture f;
    f.options.Font.setFamily(family);
    f.options.VariablesItalic = italic;
    // Both the family and the slant are read from one result, so a swap of the family that lost
    // the italic setting would show here.
    const QFont font
        = tokenOf(f, TK_VARIABLE, QStringLiteral("x"))->_font(f.options, f.formats, true).font;
    QCOMPARE(font.family(), expected);
    QCOMPARE(font.italic(), italic);
}

void TestTokenFonts::kindStyles_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<double>("sizeFactor");
    // The rows take it that the fixture's own font is Liberation Serif; a different font there
    // would fail the rows that expect the base family.
    const QString base = QStringLiteral("Liberation Serif");
    const QString math = QStringLiteral("Cambria Math");
    QTest::newRow("number") << int(TK_NUMBER) << "1" << base << false << false << 1.0;
    QTest::newRow("unit") << int(TK_UNIT) << "kg" << base << true << true << 1.0;
    QTest::newRow("function") << int(TK_FUNCTION) << "sin" << base << false << false << 1.0;
    // One row is added for each kind that is set in the math font. The kind's number goes into the
    // row name, which keeps the names distinct and tells which kind failed.
    for (int kind :
        {int(TK_SYMBOL), int(TK_SPACEDSYMBOL), int(TK_GREATER), int(TK_LESS), int(TK_UNBOLDSYMBOL),
            int(TK_EQUATIONNUMBER), int(TK_DOUBLESTRUCK), int(TK_MTEXTRASYMBOL), int(TK_WDSYMBOL)})
        QTest::addRow("math kind %d", kind) << kind << "x" << math << false << false << 1.0;
    // The factor depends on the text as well as the kind: sum, sigma and product are three times
    // larger, while lim has the same kind and stays at 1.0.
    QTest::newRow("sum is three times larger")
        << int(TK_CODEDRAW2) << "sum" << base << false << false << 3.0;
    QTest::newRow("sigma") << int(TK_CODEDRAW2) << "sigma" << base << false << false << 3.0;
    QTest::newRow("product") << int(TK_CODEDRAW2) << "product" << base << false << false << 3.0;
    QTest::newRow("limit is not") << int(TK_CODEDRAW2) << "lim" << base << false << false << 1.0;
    QTest::newRow("whole number") << int(TK_WHOLENUMBER) << "5" << base << false << false << 1.45;
    QTest::newRow("permutation") << int(TK_PERMUTATION) << "P" << base << true << false << 1.0;
    QTest::newRow("combination") << int(TK_COMBINATION) << "C" << base << true << false << 1.0;
    // These rows use the fixture's options unchanged. The vector letter is bold and the
    // multiplication sign is not; formatsAndColours changes the options and expects the reverse
    // for both.
    QTest::newRow("vector letter") << int(TK_LCVECTOR) << "a" << base << true << false << 1.0;
    QTest::newRow("multiply") << int(TK_MULTIPLY) << "*" << base << false << false << 1.0;
}

void TestTokenFonts::kindStyles()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(double, sizeFactor);
    LayoutFixture f;
    const QFont font = tokenOf(f, kind, text)->_font(f.options, f.formats, true).font;
    QCOMPARE(font.family(), family);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.italic(), italic);
    // The size is compared with the fixture's constant, so the rows hold factors and stay valid if
    // that point size changes.
    QCOMPARE(font.pointSizeF(), LayoutFixture::pointSize * sizeFactor);
}

void TestTokenFonts::formatsAndColours()
{
    LayoutFixture f;
    // With one font for everything switched off, the separate function font and the function and
    // Greek colours take effect. The Greek case below switches it on for a moment to show the
    // difference.
    f.options.UseOneFont = false;
    f.options.FunctionFont = QStringLiteral("DejaVu Sans");
    f.options.FunctionColor = QColor(Qt::green);
    f.options.GreekColor = QColor(Qt::magenta);
    f.options.MultiplyStyle = 1;
    f.options.DisplayVect = 4;
    f.options.redTicks = true;
    QFont formatFont(QStringLiteral("DejaVu Serif"), 30);
    // Underline and strike-out are set on the format's font only so that the checks below can show
    // that _font drops them.
    formatFont.setUnderline(true);
    formatFont.setStrikeOut(true);
    f.formats.append(WzQFormat {formatFont, QColor(Qt::darkCyan)});

    WzQToken *function = tokenOf(f, TK_FUNCTION, QStringLiteral("sin"));
    WzQFormat format = function->_font(f.options, f.formats, true);
    QCOMPARE(format.font.family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(format.color, QColor(Qt::green));

    // A format record gives its font without underline or strike-out, and its colour.
    function->m_formatIndex = 0;
    format = function->_font(f.options, f.formats, true);
    QCOMPARE(format.font.family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(format.font.pointSizeF(), 30.0);
    QVERIFY(!format.font.underline());
    QVERIFY(!format.font.strikeOut());
    QCOMPARE(format.color, QColor(Qt::darkCyan));

    // Greek letters take their colour whatever their format.
    WzQToken *greek = tokenOf(f, TK_GREEK, QString(QChar(0x03B1)));
    greek->m_formatIndex = 0;
    QCOMPARE(greek->_font(f.options, f.formats, true).color, QColor(Qt::magenta));
    // With one font for everything, the Greek colour no longer applies and the format's colour
    // comes through. The option is set back afterwards because the cases below rely on it being
    // off.
    f.options.UseOneFont = true;
    QCOMPARE(greek->_font(f.options, f.formats, true).color, QColor(Qt::darkCyan));
    f.options.UseOneFont = false;

    // An index past the formats gives the options' font, but counts as a format for colours.
    function->m_formatIndex = 5;
    format = function->_font(f.options, f.formats, true);
    QCOMPARE(format.font.family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(format.color, QColor(Qt::black));

    // With MultiplyStyle 1 the sign is bold as long as the token has no format; giving it format 0
    // switches that off, and the format's own weight stays.
    WzQToken *times = tokenOf(f, TK_MULTIPLY, QStringLiteral("*"));
    QVERIFY(times->_font(f.options, f.formats, true).font.bold());
    times->m_formatIndex = 0;
    QVERIFY(!times->_font(f.options, f.formats, true).font.bold());

    // With DisplayVect 4 the letter is italic and not bold, the opposite of what kindStyles finds
    // with the fixture's own options.
    WzQToken *vector = tokenOf(f, TK_LCVECTOR, QStringLiteral("v"));
    QVERIFY(vector->_font(f.options, f.formats, true).font.italic());
    QVERIFY(!vector->_font(f.options, f.formats, true).font.bold());

    QCOMPARE(tokenOf(f, TK_WDSYMBOL, QStringLiteral("x"))->_font(f.options, f.formats, true).color,
        QColor(Qt::red));
}

void TestTokenFonts::highlight()
{
    LayoutFixture f;
    f.options.highlightBold = true;
    f.options.highlightItalic = true;
    f.options.highlightColorOn = true;
    // The default highlight colour is checked first, because the comparison with Qt::blue further
    // down depends on it.
    QCOMPARE(f.options.highlightColor, QColor(QStringLiteral("blue")));
    f.formats.append(WzQFormat {LayoutFixture::baseFont(), QColor(Qt::gray)});
    WzQToken *number = tokenOf(f, TK_NUMBER, QStringLiteral("1"));
    WzQFormat format = number->_font(f.options, f.formats, true);
    QVERIFY(format.font.bold());
    QVERIFY(format.font.italic());
    QCOMPARE(format.color, QColor(Qt::blue));
    // A token with a format is left out of the highlight: it loses the bold and takes the format's
    // gray in place of blue.
    number->m_formatIndex = 0;
    format = number->_font(f.options, f.formats, true);
    QVERIFY(!format.font.bold());
    QCOMPARE(format.color, QColor(Qt::gray));
}

void TestTokenFonts::painterSetUp_data()
{
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("thick");
    QTest::addColumn<double>("penPoints");
    // The pen is a twelfth of the point size, so 12 points give 1 and 36 points give 3. A thick
    // vinculum multiplies that by 1.5.
    QTest::newRow("12 pt") << 12.0 << false << 1.0;
    QTest::newRow("12 pt, thick vinculum") << 12.0 << true << 1.5;
    QTest::newRow("36 pt") << 36.0 << false << 3.0;
}

void TestTokenFonts::painterSetUp()
{
    QFETCH(double, points);
    QFETCH(bool, thick);
    QFETCH(double, penPoints);
    LayoutFixture f;
    f.options.Font.setPointSizeF(points);
    f.options.ThickVinculum = thick;
    f.options.FontColor = QColor(Qt::darkRed);
    WzQToken *integral = tokenOf(f, TK_INTEGRAL, QStringLiteral("int"));
    // Italic is switched on after the token is made and still counts, because the options are read
    // when the painter is set up. It makes the upright check on the integral meaningful, and the
    // number at the end must pick it up.
    f.options.Font.setItalic(true);
    integral->_setupPainter(&f.painter, f.options, f.formats);
    QCOMPARE(integral->layout().pen.widthPoints(), penPoints);
    QCOMPARE(integral->layout().pen.color(), QColor(Qt::darkRed));
    // The token's stored pen is turned into a QPen here, which ties the record in layout() to what
    // the painter really received.
    QCOMPARE(f.painter.pen(), QPen(integral->layout().pen));
    QCOMPARE(f.painter.brush(), QBrush(QColor(Qt::darkRed)));
    QCOMPARE(f.painter.font().letterSpacingType(), QFont::PercentageSpacing);
    QCOMPARE(f.painter.font().letterSpacing(), 107.0);
    QCOMPARE(f.painter.font().pointSizeF(), points);
    // An integral stands upright whatever the font.
    QVERIFY(!f.painter.font().italic());

    // Without an active painter only the token's own pen and font are set.
    QPainter idle;
    WzQToken *number = tokenOf(f, TK_NUMBER, QStringLiteral("1"));
    // A parsed token has no layout record, so no font or pen, until it is set up for measuring
    // or drawing.
    QVERIFY(!number->madeLayout());
    number->_setupPainter(&idle, f.options, f.formats);
    // A null painter must be accepted as well. The checks below come after both calls, so they
    // show that the token's pen and font are still there after the second.
    number->_setupPainter(nullptr, f.options, f.formats);
    QCOMPARE(number->layout().pen.widthPoints(), penPoints);
    QVERIFY(number->layout().font && number->layout().font->italic());
}

void TestTokenFonts::hasDescender_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("descender");
    // Only a text of exactly one of these letters counts. "gg" is false although both of its
    // letters reach below the line.
    for (const char *letter : {"g", "j", "p", "q", "y"})
        QTest::newRow(letter) << QString::fromLatin1(letter) << true;
    QTest::newRow("gg") << QStringLiteral("gg") << false;
    QTest::newRow("a") << QStringLiteral("a") << false;
    QTest::newRow("capital G") << QStringLiteral("G") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestTokenFonts::hasDescender()
{
    QFETCH(QString, text);
    QFETCH(bool, descender);
    QCOMPARE(WzQToken::hasDescender(text), descender);
}

// Fonts and painting need a GUI application object, so this test cannot use the main function
// without a GUI.
QTEST_MAIN(TestTokenFonts)
#include "tst_tokenfonts.moc"
