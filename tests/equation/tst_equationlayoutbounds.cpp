/*
 * Builds equations token by token or from typed text, draws them onto an image and checks the
 * measured size. Hand-built trees get their tokens from the equation's own factory, while typed
 * ones go through Set, so both ways into the layout are covered. Nearly every test ends in
 * drawn(), which draws first and then reads the root list's extent, and passes that to finite().
 * Each test makes its own fixture and equation, so no state passes from one to the next.
 */
#include "LayoutFixture.h"
#include "WzQStrikeRecord.h"

#include <QTest>

#include <cmath>

// Bad input for the layout: deep, long, huge, empty and cyclic trees are measured and drawn
// without a crash, a hang or values that are no numbers.
class TestEquationLayoutBounds : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row, so
    // the two names must change together.
    void deeplyNestedPowers_data();
    void deeplyNestedPowers();
    void typedNestedPowers();
    void cyclicTreeIsCutOff();
    void hugeNumbers_data();
    void hugeNumbers();
    void everyKindEmptyOrFull_data();
    void everyKindEmptyOrFull();
    void hundredThousandTokens();
    void oddOptions();
    void typedEquationsOfEveryKeyword_data();
    void typedEquationsOfEveryKeyword();
};

namespace {

// One NaN or infinity in any field fails the check. Zero and negative sizes pass, which is why
// tests that expect something visible also ask for a width above zero.
bool finite(const WzQExtent &e)
{
    return std::isfinite(e.width) && std::isfinite(e.height) && std::isfinite(e.depth)
        && std::isfinite(e.childRaise) && std::isfinite(e.alignPoint);
}

// Draws the equation onto the fixture's image.
WzQExtent drawn(LayoutFixture &f, Quenra &equation)
{
    equation.Draw(&f.painter, 10, 200, &f.options);
    return equation.rootList.extent;
}

} // namespace

void TestEquationLayoutBounds::deeplyNestedPowers_data()
{
    QTest::addColumn<int>("levels");
    QTest::newRow("200 levels") << 200;
    QTest::newRow("beyond the nesting limit") << 1000;
}

void TestEquationLayoutBounds::deeplyNestedPowers()
{
    QFETCH(int, levels);
    LayoutFixture f;
    Quenra equation;
    WzQTokenList *list = &equation.rootList;
    for (int i = 0; i < levels; ++i) {
        WzQToken *base = equation.factory.createToken(TK_VARIABLE);
        base->text = QStringLiteral("x");
        WzQToken *power = equation.factory.createToken(TK_POWER);
        power->text = QStringLiteral("^");
        list->append(base);
        list->append(power);
        // The next round fills the exponent just created, so the tree gets one level deeper per
        // round: x^, then x^ inside that exponent, and so on. The innermost exponent stays empty.
        list = &power->m_tokenlist[0];
    }
    equation.rootList.setLevel(0);
    const WzQExtent e = drawn(f, equation);
    QVERIFY(finite(e));
    QVERIFY(e.width > 0);
}

void TestEquationLayoutBounds::typedNestedPowers()
{
    LayoutFixture f;
    QString text = QStringLiteral("2");
    // Wraps from the outside: 2, then 2^(2), then 2^(2^(2)). After 200 rounds the text has 801
    // characters and 200 open brackets before the first closing one.
    for (int i = 0; i < 200; ++i)
        text = QStringLiteral("2^(") + text + QLatin1Char(')');
    Quenra equation;
    equation.Set(text, f.options);
    QVERIFY(finite(drawn(f, equation)));
}

void TestEquationLayoutBounds::cyclicTreeIsCutOff()
{
    LayoutFixture f;
    Quenra equation;
    WzQToken *power = equation.factory.createToken(TK_POWER);
    WzQToken *modifier = equation.factory.createToken(TK_MODIFIER);
    modifier->text = QStringLiteral("^^");
    equation.rootList.append(power);
    power->m_tokenlist[0].append(modifier);
    // Closes the ring: the power holds the modifier, which holds the same power again. A walk over
    // the children would never reach an end by itself.
    modifier->m_tokenlist[0].append(power);
    QVERIFY(finite(drawn(f, equation)));
}

void TestEquationLayoutBounds::hugeNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("20000 digits") << QString(20000, QLatin1Char('9'));
    QTest::newRow("negative with many points")
        << QString(QStringLiteral("-") + QString(5000, QLatin1Char('1')) + QStringLiteral("...5"));
    QTest::newRow("only a minus") << QStringLiteral("-");
    QTest::newRow("empty") << QString();
}

void TestEquationLayoutBounds::hugeNumbers()
{
    QFETCH(QString, text);
    for (int style : {0, 1, 2, 99}) {
        LayoutFixture f;
        f.options.NegativeNumberStyle = style;
        f.options.RaiseDecimal = true;
        Quenra equation;
        WzQToken *number = equation.factory.createToken(TK_NUMBER);
        number->text = text;
        equation.rootList.append(number);
        WzQToken *power = equation.factory.createToken(TK_POWER);
        WzQToken *exponent = equation.factory.createToken(TK_NUMBER);
        exponent->text = text;
        // The same text stands at root level and inside an exponent, so each row is measured at
        // both levels.
        power->m_tokenlist[0].append(exponent);
        equation.rootList.append(power);
        QVERIFY(finite(drawn(f, equation)));
    }
}

void TestEquationLayoutBounds::everyKindEmptyOrFull_data()
{
    QTest::addColumn<int>("kind");
    // Runs past both ends on purpose: -1 lies below the first index, and the last two rows are
    // tokenKindCount and tokenKindCount + 1.
    for (int kind = -1; kind <= tokenKindCount + 1; ++kind)
        QTest::addRow("kind %d", kind) << kind;
}

void TestEquationLayoutBounds::everyKindEmptyOrFull()
{
    QFETCH(int, kind);
    LayoutFixture f;
    Quenra equation;
    // Empty: no text, no children, and a null entry in the list.
    equation.rootList.append(nullptr);
    equation.rootList.append(equation.factory.createToken(kind));
    // Full: a text and every child list holding a token, and a null entry.
    WzQToken *full = equation.factory.createToken(kind);
    full->text = QStringLiteral("ab");
    // The reference matters, as the children have to land in the token's own lists and not in
    // copies.
    for (WzQTokenList &list : full->m_tokenlist) {
        WzQToken *child = equation.factory.createToken(TK_NUMBER);
        child->text = QStringLiteral("12");
        list.append(child);
        list.append(nullptr);
    }
    equation.rootList.append(full);
    equation.rootList.append(nullptr);
    // Close to the 32-bit int limit of 2147483647, so even doubling it in such an int would
    // overflow.
    equation.ruleWidth = 2000000000;
    QVERIFY(finite(drawn(f, equation)));
    // Measured once: drawing again measures nothing new.
    QVERIFY(!equation.rootList.dirty);
    QVERIFY(!full->needsMeasure);
}

void TestEquationLayoutBounds::hundredThousandTokens()
{
    LayoutFixture f;
    Quenra equation;
    // Makes one flat list of 1+1+...+ that ends in a plus without a right operand.
    for (int i = 0; i < 50000; ++i) {
        WzQToken *number = equation.factory.createToken(TK_NUMBER);
        number->text = QStringLiteral("1");
        WzQToken *plus = equation.factory.createToken(TK_ADD);
        plus->text = QStringLiteral("+");
        equation.rootList.append(number);
        equation.rootList.append(plus);
    }
    const WzQExtent e = drawn(f, equation);
    QVERIFY(finite(e));
    double sum = 0;
    for (const WzQToken *token : std::as_const(equation.rootList.tokens))
        sum += token->extent.width;
    // The row is exactly as wide as its tokens together, so any spacing must be part of a token's
    // own extent. QCOMPARE compares doubles with a small relative tolerance, which absorbs
    // rounding over 100000 additions.
    QCOMPARE(e.width, sum);
}

void TestEquationLayoutBounds::oddOptions()
{
    LayoutFixture f;
    f.options.FracLevelRatio = -100;
    f.options.PowerLevelRatio = 5;
    f.options.TabWidth = 0;
    f.options.OperatorSpaceDivisor = 0;
    f.options.Font.setPixelSize(14);
    Quenra equation;
    // Set gets a copy, so f.options keeps the odd values for drawing whatever Set does with its
    // argument.
    WzQOptions options = f.options;
    equation.Set(QStringLiteral("x^2 + \"a\tb\" - 3/4 = y_1"), options);
    QVERIFY(finite(drawn(f, equation)));
    // Drawing with a divisor that a caller set to zero spaces operators as with 3.
    WzQStrikeRecord strike;
    f.options.OperatorSpaceDivisor = 0;
    // Calls the list directly instead of going through Quenra::Draw, so the factory, formats and
    // strike record are handed over here. Nothing is compared afterwards; the call only has to
    // return.
    equation.rootList.Draw(
        &f.painter, 0, 100, &f.options, &equation.factory, equation.formats, strike, true);
}

void TestEquationLayoutBounds::typedEquationsOfEveryKeyword_data()
{
    QTest::addColumn<QString>("text");
    // Structures keep their contents inside the box.
    for (const char *text : {"sqrt(x)", "3root(x)", "(a+b)/(c+d)", "box(x)", "tri(x)", "dbox(x)",
             "cancel(x)", "cross(x)", "dul(x)", "ul(x)", "strike(x)", "arcunder(x)",
             "braceunder(x)", "braceover(x)", "bracketunder(x)", "bracketover(x)", "arc(x)",
             "6div 3", "lim(x)", "tally(5)", "int(0,1) x dx", "sum(i=1,n) i^2", "x-->(y)",
             "x<--(y)", "x<->(y)", "table(a&b@1&2)", "grid(a&b@1&2)", "matrix(1&0@0&1)", "2 el 3",
             "x+-1", "\\alpha + \\beta", "10H", "30deg", "\"a\tb\"", "f'(x)", "y''", "x^^", "AB",
             "sin^-1 x", "arccos x", "3*4", "1,5; 2,5", "x\\1", "$5", "\u251C3\u2524x"})
        QTest::newRow(text) << QString::fromUtf8(text);
}

void TestEquationLayoutBounds::typedEquationsOfEveryKeyword()
{
    QFETCH(QString, text);
    LayoutFixture f;
    Quenra equation;
    equation.Set(text, f.options);
    const WzQExtent e = drawn(f, equation);
    QVERIFY(finite(e));
    // Catches text that yields an empty layout, which would still count as finite.
    QVERIFY(e.width > 0);
}

// The class is declared in this source file, so the moc output has to be included below for its
// meta-object code to be compiled.
QTEST_MAIN(TestEquationLayoutBounds)
#include "tst_equationlayoutbounds.moc"
