/*
 * Runs texts through the evaluator and checks the number, the error flag and the result text that
 * come back. Tables cover fixed cases, and a generator builds random expressions together with
 * their value, worked out separately from the evaluator, so that the two can be compared. Most
 * tests go through evaluate(), while the linear programs call buildProgram() and then execute()
 * themselves. Some tests use one evaluator for several calls on purpose, because its settings and
 * m_resultText outlive a call.
 */
#include "WzEvaluator.h"

#include "TypedExpression.h"

#include "NumberText.h"
#include "CpuTimer.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <optional>

namespace {

// An exact fraction in 64-bit integers, independent of the values' own arithmetic; empty once
// a step would overflow.
struct Rational
{
    qint64 numerator = 0;
    qint64 denominator = 1;
};

// This is Euclid's method on the absolute values: for -4 and 6 the pairs run (4, 6), (6, 4), (4,
// 2), (2, 0), which gives 2.
qint64 gcd64(qint64 a, qint64 b)
{
    a = a < 0 ? -a : a;
    b = b < 0 ? -b : b;
    while (b != 0) {
        const qint64 r = a % b;
        a = b;
        b = r;
    }
    // The result is 0 only if both arguments were 0. Returning 1 then keeps a division by it
    // defined.
    return a == 0 ? 1 : a;
}

// A zero denominator gives no value. Otherwise the sign moves to the numerator, so 3/-2 becomes
// -3/2, and zero over anything becomes 0/1.
std::optional<Rational> reduced(qint64 n, qint64 d)
{
    if (d == 0)
        return std::nullopt;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const qint64 g = gcd64(n, d);
    return Rational {n / g, d / g};
}

// The products are formed before anything is cancelled, so a result may be given up although it
// would fit once reduced. For 1/2 - 1/3, p is 3, q is 2 and d is 6, which gives 1/6.
std::optional<Rational> combine(const Rational &a, const Rational &b, QChar op)
{
    qint64 n = 0;
    qint64 d = 0;
    qint64 p = 0;
    qint64 q = 0;
    switch (op.unicode()) {
    case u'+':
    case u'-':
        // The builtins return true on overflow, and the chain stops at the first one that does.
        // Plain signed multiplication would be undefined there.
        if (__builtin_mul_overflow(a.numerator, b.denominator, &p)
            || __builtin_mul_overflow(b.numerator, a.denominator, &q)
            || __builtin_mul_overflow(a.denominator, b.denominator, &d))
            return std::nullopt;
        if (op == u'+' ? __builtin_add_overflow(p, q, &n) : __builtin_sub_overflow(p, q, &n))
            return std::nullopt;
        break;
    case u'*':
        if (__builtin_mul_overflow(a.numerator, b.numerator, &n)
            || __builtin_mul_overflow(a.denominator, b.denominator, &d))
            return std::nullopt;
        break;
    // Division is the remaining case and multiplies crosswise. A divisor of zero makes d zero,
    // which reduced() then turns into an empty result.
    default:
        if (__builtin_mul_overflow(a.numerator, b.denominator, &n)
            || __builtin_mul_overflow(a.denominator, b.numerator, &d))
            return std::nullopt;
        break;
    }
    return reduced(n, d);
}

// A random expression with its exact value (rational) or its double value (with square roots).
struct Expression
{
    QString text;
    std::optional<Rational> exact;
    double value = 0.0;
};

// Declared ahead because operands and expressions call each other.
Expression randomOperand(QRandomGenerator &random, int depth, bool allowRoots);

// Joins one to three operands from left to right. The draws from the generator come in a fixed
// order, so moving or adding one changes all later expressions for the same seed.
Expression randomExpression(QRandomGenerator &random, int depth, bool allowRoots)
{
    Expression left = randomOperand(random, depth, allowRoots);
    // The upper bound of bounded() is excluded, so this is 1, 2 or 3.
    const int terms = random.bounded(1, 4);
    for (int t = 1; t < terms; ++t) {
        const Expression right = randomOperand(random, depth, allowRoots);
        const QChar op = QStringLiteral("+-*/").at(random.bounded(4));
        // A divisor near zero would blow up rounding errors or have no result. The operand already
        // drawn is dropped and the turn is used up, so the expression just gets shorter.
        if (op == u'/' && std::abs(right.value) < 1e-3)
            continue;
        Expression joined;
        joined.text = left.text + op + right.text;
        switch (op.unicode()) {
        case u'+':
            joined.value = left.value + right.value;
            break;
        case u'-':
            joined.value = left.value - right.value;
            break;
        case u'*':
            joined.value = left.value * right.value;
            break;
        default:
            joined.value = left.value / right.value;
            break;
        }
        if (left.exact && right.exact)
            joined.exact = combine(*left.exact, *right.exact, op);
        // Mixed precedence is kept out of the check by bracketing every joined pair.
        joined.text = u'(' + joined.text + u')';
        left = joined;
        // Without roots, a missing exact value means an overflow. Growing the expression further
        // could not bring it back, so it is returned with its double value only.
        if (!left.exact && !allowRoots)
            return left;
    }
    return left;
}

Expression randomOperand(QRandomGenerator &random, int depth, bool allowRoots)
{
    // Below the third level only the three plain kinds are drawn, which ends the recursion. Higher
    // up, kinds 3 and 4 may nest.
    const int kind = random.bounded(depth > 2 ? 3 : 5);
    Expression e;
    if (kind == 0) {
        const int n = random.bounded(1, 30);
        e.text = QString::number(n);
        e.exact = Rational {n, 1};
        e.value = n;
    } else if (kind == 1) {
        const int n = random.bounded(1, 12);
        const int d = random.bounded(2, 12);
        // The brackets keep the fraction together as an operand: 3/(1/2) is 6, but 3/1/2 would be
        // 1.5.
        e.text = QStringLiteral("(%1/%2)").arg(n).arg(d);
        e.exact = reduced(n, d);
        e.value = double(n) / d;
    } else if (kind == 2) {
        const int base = random.bounded(1, 6);
        const int exponent = random.bounded(0, 5);
        e.text = QStringLiteral("(%1^%2)").arg(base).arg(exponent);
        // The power is multiplied out in integers. The largest is 5^4 = 625, so it cannot
        // overflow.
        qint64 power = 1;
        for (int k = 0; k < exponent; ++k)
            power *= base;
        e.exact = Rational {power, 1};
        // Kind 3 falls through to the nested expression when roots are not allowed.
        e.value = double(power);
    } else if (kind == 3 && allowRoots) {
        const int n = random.bounded(2, 30);
        e.text = QStringLiteral("sqrt(%1)").arg(n);
        // The exact value stays empty even for a perfect square such as sqrt(9), so anything
        // joined with a root is compared by its double value.
        e.value = std::sqrt(double(n));
    } else {
        const Expression inner = randomExpression(random, depth + 1, allowRoots);
        e = inner;
        e.text = u'(' + inner.text + u')';
    }
    return e;
}

} // namespace

// A test that reuses its evaluator depends on the order of its calls; the table tests make a new
// one for each row, so rows can be added or moved freely.
class TestWzEvaluator : public QObject
{
    Q_OBJECT

private slots:
    void values_data();
    void values();
    void resultTexts_data();
    void resultTexts();
    void richTextKeepsThePreviousResultText();
    void notEvaluableTextIsKept_data();
    void notEvaluableTextIsKept();
    void degreeMarkAppliesToItsOwnExpression();
    void formatResultFalseKeepsTheInterpretersText();
    void randomExactExpressions();
    void linearPrograms_data();
    void linearPrograms();
    void hostileInputIsBounded_data();
    void hostileInputIsBounded();
};

// Where the error column is true the expected number is not compared, so its value in those rows
// has no meaning. Comparisons and logical functions give 1 for true and 0 for false.
void TestWzEvaluator::values_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("degrees");
    QTest::addColumn<bool>("error");
    QTest::addColumn<double>("expected");

    const double undefined = undefinedNumber;
    QTest::newRow("5") << "5" << false << false << 5.0;
    QTest::newRow("e") << "e" << false << false << 2.718281828459045;
    QTest::newRow("2 pi") << QStringLiteral("2\u03C0") << false << false << 2 * 3.141592653589793;
    QTest::newRow("2^10") << "2^10" << false << false << 1024.0;
    QTest::newRow("(1/2)^3") << "(1/2)^3" << false << false << 0.125;
    QTest::newRow("2^100 through exp") << "2^100" << false << false << std::pow(2.0, 100.0);
    QTest::newRow("2^-2") << "2^-2" << false << false << 0.25;
    QTest::newRow("2^(-2)") << "2^(-2)" << false << false << 0.25;
    QTest::newRow("2^-(1+1)") << "2^-(1+1)" << false << false << 0.25;
    QTest::newRow("0^0 is 1") << "0^0" << false << false << 1.0;
    QTest::newRow("5^0") << "5^0" << false << false << 1.0;
    QTest::newRow("0^-1") << "0^(-1)" << false << true << 0.0;
    // A negative base has a real power if the exponent is a fraction with an odd denominator: the
    // cube root of -8 is -2, its square is 4, and the inverse of the root is -0.5. The even root
    // in (-4)^0.5 must report an error instead.
    QTest::newRow("(-8)^(1/3)") << "(-8)^(1/3)" << false << false << -2.0;
    QTest::newRow("(-8)^(2/3)") << "(-8)^(2/3)" << false << false << 4.0;
    QTest::newRow("(-8)^(-1/3)") << "(-8)^(-1/3)" << false << false << -0.5;
    QTest::newRow("(-4)^0.5") << "(-4)^0.5" << false << true << 0.0;
    QTest::newRow("(-2)^0.123") << "(-2)^0.123" << false << true << 0.0;
    QTest::newRow("(-2)^3") << "(-2)^3" << false << false << -8.0;
    QTest::newRow("(-2)^2") << "(-2)^2" << false << false << 4.0;
    QTest::newRow("(-1000)^(1/3)") << "(-1000)^(1/3)" << false << false << -10.0;
    // The natural logarithm of 10^30 is about 69 and that of 1000 about 6.9, so this row and the
    // one before it lie on either side of 20.
    QTest::newRow("negative base past exp(20)") << "(-10^30)^(1/3)" << false << true << 0.0;
    QTest::newRow("i^2") << "i^2" << false << false << -1.0;
    // The principal root is (1 + i)/sqrt(2), whose real and imaginary parts are both sqrt(0.5).
    QTest::newRow("i^0.5 principal") << "i^0.5" << false << false << std::sqrt(0.5);
    QTest::newRow("1/2+1/3") << "1/2+1/3" << false << false << 5.0 / 6.0;
    QTest::newRow("1/0") << "1/0" << false << true << 0.0;
    // In doubles 0.1 + 0.2 is 0.30000000000000004, yet the comparison has to come out true.
    QTest::newRow("0.1+0.2=0.3") << "0.1+0.2=0.3" << false << false << 1.0;
    // A difference of 0.000000001 counts as equal, so "not equal" is false here. The escape takes
    // exactly four hex digits, so the 1 after it is already the number.
    QTest::newRow("1<>1.000000001")
        << QStringLiteral("1\u22601.000000001") << false << false << 0.0;
    QTest::newRow("3>2") << "3>2" << false << false << 1.0;
    QTest::newRow("2<=1") << QStringLiteral("2\u22641") << false << false << 0.0;
    // The condition is treated with a tolerance as well, and a value this close to zero selects
    // the last argument.
    QTest::newRow("if small is false") << "if(0.000000001,5,7)" << false << false << 7.0;
    QTest::newRow("if true") << "if(1,5,7)" << false << false << 5.0;
    QTest::newRow("and(2,3)") << "and(2,3)" << false << false << 1.0;
    QTest::newRow("and(2,0)") << "and(2,0)" << false << false << 0.0;
    QTest::newRow("or(2,0)") << "or(2,0)" << false << false << 1.0;
    QTest::newRow("nor(2,0) is not-or") << "nor(2,0)" << false << false << 0.0;
    QTest::newRow("nor(0,0)") << "nor(0,0)" << false << false << 1.0;
    // Here 2 does not count as true, unlike in and(2,3) and or(2,0), while xor(1,0) gives 1.
    QTest::newRow("xor(2,0)") << "xor(2,0)" << false << false << 0.0;
    QTest::newRow("xor(1,0)") << "xor(1,0)" << false << false << 1.0;
    QTest::newRow("not(0)") << "not(0)" << false << false << 1.0;
    QTest::newRow("sin(90) degrees") << "sin(90)" << true << false << 1.0;
    QTest::newRow("sin(90) radians") << "sin(90)" << false << false << 0.8939966636005579;
    QTest::newRow("sin(30) degrees") << "sin(30)" << true << false << 0.5;
    // The mark after the number asks for degrees although the evaluator is set to radians.
    QTest::newRow("sin(30`) by the mark") << "sin(30`)" << false << false << 0.5;
    QTest::newRow("tan(90) degrees") << "tan(90)" << true << true << 0.0;
    QTest::newRow("cot(0)") << "cot(0)" << true << true << 0.0;
    QTest::newRow("sec(60)") << "sec(60)" << true << false << 2.0;
    QTest::newRow("arcsin(1) degrees") << "arcsin(1)" << true << false << 90.0;
    QTest::newRow("arcsin(1) radians") << "arcsin(1)" << false << false << M_PI / 2;
    QTest::newRow("arccos(1)") << "arccos(1)" << false << false << 0.0;
    QTest::newRow("arcsin(2)") << "arcsin(2)" << false << true << 0.0;
    QTest::newRow("arcsec(1)") << "arcsec(1)" << false << false << 0.0;
    // The factor to degrees is rounded, which puts the product about 5e-9 below 90. That is well
    // within the tolerance of values().
    QTest::newRow("arccot(0) degrees")
        << "arccot(0)" << true << false << 1.5707963267948966 * 57.29577951;
    QTest::newRow("arctan(1) degrees") << "arctan(1)" << true << false << 45.0;
    // The limit lies between 200 and 201, far below what a double can hold, since cosh(201) is
    // only about 1e87.
    QTest::newRow("cosh(201)") << "cosh(201)" << false << true << 0.0;
    QTest::newRow("cosh(200)") << "cosh(200)" << false << false << std::cosh(200.0);
    QTest::newRow("tanh(1)") << "tanh(1)" << false << false << std::tanh(1.0);
    QTest::newRow("ln(0)") << "ln(0)" << false << true << undefined;
    QTest::newRow("log(-1)") << "log(-1)" << false << true << undefined;
    QTest::newRow("log(1000)") << "log(1000)" << false << false << 3.0;
    QTest::newRow("exp(1)") << "exp(1)" << false << false << 2.718281828459045;
    QTest::newRow("sqrt(9)") << "sqrt(9)" << false << false << 3.0;
    QTest::newRow("sqrt(2)*sqrt(2)") << "sqrt(2)*sqrt(2)" << false << false << 2.0;
    QTest::newRow("abs(-3)") << "abs(-3)" << false << false << 3.0;
    QTest::newRow("sgn(-3)") << "sgn(-3)" << false << false << -1.0;
    QTest::newRow("2^99999") << "2^99999" << false << true << 0.0;
    QTest::newRow("10^400") << "10^400" << false << true << 0.0;
    // An interval that ends an expression counts by its midpoint through the display step.
    QTest::newRow("interval plus a surd")
        << "(\"2~4:1\")+sqrt(2)" << false << false << 4.414213562373095;
    QTest::newRow("interval plus one") << "(\"2~4:1\")+1" << false << false << 4.0;
}

void TestWzEvaluator::values()
{
    QFETCH(QString, text);
    QFETCH(bool, degrees);
    QFETCH(bool, error);
    QFETCH(double, expected);

    WzEvaluator evaluator(degrees, 0, -1, false);
    const WzCalcValue value = evaluator.evaluate(typed(text), true);
    QCOMPARE(value.m_error, error);
    // The allowed difference is 1e-8 for results up to 1 and grows with larger ones, so 2^100 is
    // held to the same relative accuracy as 5.
    if (!error)
        QVERIFY2(std::abs(value.toDouble() - expected) <= 1e-8 * std::max(1.0, std::abs(expected)),
            qPrintable(QStringLiteral("%1 gave %2 (%3)")
                           .arg(text, QString::number(value.toDouble(), 'g', 17),
                               evaluator.m_resultText)));
}

// The display types used are 0 for decimal, 2 for fixed places, 3 for scientific, 4 for exact, 5
// for significant figures and 6 for exact without simplifying. With dp at -1 the decimal rows show
// eight places, as in 0.83333333.
void TestWzEvaluator::resultTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("displayType");
    QTest::addColumn<int>("dp");
    QTest::addColumn<QString>("expected");

    QTest::newRow("decimal") << QStringLiteral("1/2+1/3") << 0 << -1
                             << QStringLiteral("0.83333333");
    QTest::newRow("fixed") << QStringLiteral("2/3") << 2 << 2 << QStringLiteral("0.67");
    // The bullet stands between the mantissa and the exponent: 12345.678 is 1.23 times 10 to the
    // power 4. The final 4 is not part of the escape.
    QTest::newRow("scientific") << QStringLiteral("12345.678") << 3 << 2
                                << QStringLiteral("1.23\u20224");
    QTest::newRow("exact fraction")
        << QStringLiteral("1/2+1/3") << 4 << -1 << QStringLiteral("\u251C(5)/6\u2008\u2524");
    QTest::newRow("significant figures")
        << QStringLiteral("12345.678") << 5 << 3 << QStringLiteral("12300");
    // Types 4 and 6 differ in cancelling: 12/18 stays as typed here and becomes 2/3 in the next
    // row. In the same way sqrt(12) is either kept or written as 2 times the root of 3.
    QTest::newRow("unsimplified exact")
        << QStringLiteral("12/18") << 6 << -1 << QStringLiteral("\u251C(12)/18\u2008\u2524");
    QTest::newRow("exact reduces")
        << QStringLiteral("12/18") << 4 << -1 << QStringLiteral("\u251C(2)/3\u2008\u2524");
    QTest::newRow("2^10 exact") << QStringLiteral("2^10") << 4 << -1
                                << QStringLiteral("\u251C1024\u2524");
    QTest::newRow("(1/2)^3 exact")
        << QStringLiteral("(1/2)^3") << 4 << -1 << QStringLiteral("\u251C(1)/8\u2008\u2524");
    QTest::newRow("2^-2 exact") << QStringLiteral("2^-2") << 4 << -1
                                << QStringLiteral("\u251C(1)/4\u2008\u2524");
    QTest::newRow("sqrt(12) exact")
        << QStringLiteral("sqrt(12)") << 4 << -1 << QStringLiteral("\u251C2sr(3)\u2524");
    QTest::newRow("sqrt(12) unsimplified")
        << QStringLiteral("sqrt(12)") << 6 << -1 << QStringLiteral("\u251Csr(12)\u2524");
    QTest::newRow("i^2 exact") << QStringLiteral("i^2") << 4 << -1
                               << QStringLiteral("\u251C-1\u2524");
    QTest::newRow("e") << QStringLiteral("e") << 0 << -1 << QStringLiteral("2.71828183");
    // When there is no value, the result text is the expression itself, with brackets added around
    // its parts.
    QTest::newRow("division by zero shows the expression")
        << QStringLiteral("1/0") << 0 << -1 << QStringLiteral("(((1)/(0)))");
    QTest::newRow("a power without a real value is shown alike")
        << QStringLiteral("(-4)^(1/2)") << 0 << -1 << QStringLiteral("((-1*4)^((((1)/(2)))))");
    QTest::newRow("not evaluable") << QStringLiteral("y+1") << 0 << -1 << QStringLiteral("y+1");
    // Beyond 2^53 only the digits a double carries are shown, then zeros: never the noise of its
    // binary value written out in full.
    QTest::newRow("10^30") << QStringLiteral("10^30") << 0 << -1 << (u'1' + QString(30, u'0'));
    QTest::newRow("-10^30") << QStringLiteral("-10^30") << 0 << -1
                            << (QStringLiteral("-1") + QString(30, u'0'));
    QTest::newRow("1.5*10^40") << QStringLiteral("1.5*10^40") << 0 << -1
                               << (QStringLiteral("15") + QString(39, u'0'));
    // The number has 101 digits, of which the first 16 are written and the other 85 are filled
    // with zeros.
    QTest::newRow("70!") << QStringLiteral("70!") << 0 << -1
                         << (QStringLiteral("1197857166996989") + QString(85, u'0'));
    // 2^53 + 2 is even and so still exact in a double, and its 16 digits are all shown.
    QTest::newRow("2^53 and beyond")
        << QStringLiteral("2^53+2") << 0 << -1 << QStringLiteral("9007199254740994");
    // 20! is beyond 2^53, but its last four digits are zeros, so the 15 digits in front of them
    // carry the whole value.
    QTest::newRow("20! is still whole")
        << QStringLiteral("20!") << 0 << -1 << QStringLiteral("2432902008176640000");
}

void TestWzEvaluator::resultTexts()
{
    QFETCH(QString, text);
    QFETCH(int, displayType);
    QFETCH(int, dp);
    QFETCH(QString, expected);

    WzEvaluator evaluator(false, displayType, dp, false);
    evaluator.evaluate(typed(text), true);
    // Only the text is compared here; the number itself is the concern of values().
    QCOMPARE(evaluator.m_resultText, shown(expected));
}

// A text with a style rule in it is turned away with an undefined value before the result text is
// touched. The same evaluator has to be used for both calls, or there would be no earlier text to
// keep.
void TestWzEvaluator::richTextKeepsThePreviousResultText()
{
    WzEvaluator evaluator(false, 0, -1, false);
    evaluator.evaluate(QStringLiteral("2+3"), true);
    const QString before = evaluator.m_resultText;
    const WzCalcValue value
        = evaluator.evaluate(QStringLiteral("p { white-space: pre-wrap; } 2+2"), true);
    QVERIFY(value.isUndefined());
    QCOMPARE(value.toDouble(), undefinedNumber);
    QCOMPARE(evaluator.m_resultText, before);
}

void TestWzEvaluator::notEvaluableTextIsKept_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("resultText");

    QTest::newRow("Y") << "y+1"
                       << "y+1";
    QTest::newRow("empty") << ""
                           << "";
}

void TestWzEvaluator::notEvaluableTextIsKept()
{
    QFETCH(QString, text);
    QFETCH(QString, resultText);

    WzEvaluator evaluator(false, 0, -1, false);
    const WzCalcValue value = evaluator.evaluate(text, true);
    QCOMPARE(evaluator.m_resultText, resultText);
    // There are three ways to carry no number: an element that is not numeric, the undefined
    // value, or no elements at all. One of them is enough.
    QVERIFY(!value.allNumeric() || value.isUndefined() || value.m_elements.isEmpty());
}

// The mark switches to degrees for one call only. The second call would give 1 instead of 0.894 if
// the switch were left on.
void TestWzEvaluator::degreeMarkAppliesToItsOwnExpression()
{
    WzEvaluator evaluator(false, 0, -1, false);
    QVERIFY(std::abs(evaluator.evaluate(QStringLiteral("sin(90`)"), true).toDouble() - 1.0) < 1e-8);
    QVERIFY(!evaluator.useDegrees);
    QVERIFY(std::abs(
                evaluator.evaluate(QStringLiteral("sin(90)"), true).toDouble() - 0.8939966636005579)
        < 1e-12);
}

// The text is copied after the first call because the second one writes to the same member. Both
// the unformatted and the formatted way must leave some text behind.
void TestWzEvaluator::formatResultFalseKeepsTheInterpretersText()
{
    WzEvaluator evaluator(false, 4, -1, false);
    evaluator.evaluate(QStringLiteral("1/2+1/3"), false);
    const QString interpreted = evaluator.m_resultText;
    evaluator.evaluate(QStringLiteral("1/2+1/3"), true);
    QVERIFY(!interpreted.isEmpty());
    QVERIFY(!evaluator.m_resultText.isEmpty());
}

void TestWzEvaluator::randomExactExpressions()
{
    // A fixed seed draws the same expressions in each run, so a failure can be repeated.
    QRandomGenerator random(20261217);
    WzEvaluator evaluator(false, 0, -1, false);
    int checked = 0;
    int exact = 0;
    while (checked < 300) {
        // Every third expression that is counted may contain roots, which makes 100 of the 300.
        const Expression e = randomExpression(random, 0, checked % 3 == 2);
        // A skipped expression does not raise the count, so the next draw is of the same kind and
        // 300 are still checked.
        if (!std::isfinite(e.value) || std::abs(e.value) > 1e12)
            continue;
        const WzCalcValue value = evaluator.evaluate(e.text, true);
        // The exact fraction is divided once, which avoids the rounding errors gathered in the
        // double value on the way.
        const double expected
            = e.exact ? double(e.exact->numerator) / double(e.exact->denominator) : e.value;
        if (e.exact)
            ++exact;
        QVERIFY2(!value.m_error
                && std::abs(value.toDouble() - expected)
                    <= 1e-9 * std::max(1.0, std::abs(expected)),
            qPrintable(QStringLiteral("%1 gave %2, expected %3")
                           .arg(e.text, QString::number(value.toDouble(), 'g', 17),
                               QString::number(expected, 'g', 17))));
        ++checked;
    }
    // More than half of the checks must rest on an exact fraction. Otherwise a change to the
    // generator could quietly turn them into comparisons of rounded doubles.
    QVERIFY(exact > 150);
}

// Linear texts run straight through the compiler, the passes and the interpreter, for what the
// equation parser does not write from typed text.
void TestWzEvaluator::linearPrograms_data()
{
    QTest::addColumn<QString>("linear");
    QTest::addColumn<bool>("error");
    QTest::addColumn<double>("expected");

    // The base comes first: log to base 2 of 8 is 3. The doubled backslash is one character in the
    // text.
    QTest::newRow("log to its base") << QStringLiteral("log\\(2,8)") << false << 3.0;
    QTest::newRow("log to base 10") << QStringLiteral("log\\(10,1000)") << false << 3.0;
    QTest::newRow("log to base 1") << QStringLiteral("log\\(1,8)") << true << 0.0;
    QTest::newRow("negative exponent of a letter") << QStringLiteral("2^-x") << false << 1.0;
    // The minus takes in only the x: (2^-0) * 3 is 3, whereas 2^-(x*3) would be 1.
    QTest::newRow("negated exponent then a product") << QStringLiteral("2^-x*3") << false << 3.0;
    QTest::newRow("negated bracketed exponent") << QStringLiteral("2^-(x+2)") << false << 0.25;
    // A program must leave exactly one value. None at all, as here, and two in the next row are
    // both errors.
    QTest::newRow("empty program") << QString() << true << 0.0;
    QTest::newRow("two values left") << QStringLiteral("2,3") << true << 0.0;
    QTest::newRow("leading plus") << QStringLiteral("+5") << false << 5.0;
    QTest::newRow("cis does nothing") << QStringLiteral("cis(7)") << false << 7.0;
    QTest::newRow("rounding is run") << QStringLiteral("floor(2.5)") << false << 2.0;
}

void TestWzEvaluator::linearPrograms()
{
    QFETCH(QString, linear);
    QFETCH(bool, error);
    QFETCH(double, expected);

    WzEvaluator evaluator(false, 0, -1, false);
    // The program has to be built before execute() can run it, and the value for x is handed over
    // only at that point.
    evaluator.buildProgram(typed(linear));
    const WzCalcValue value = evaluator.execute(0.0);
    QCOMPARE(value.m_error, error);
    if (!error)
        QCOMPARE(value.toDouble(), expected);
}

// The rows strain different things: the size of a number, the depth of nesting, brackets that are
// not closed, and sheer length. The last row is a sum of 3001 ones.
void TestWzEvaluator::hostileInputIsBounded_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("huge power") << "2^99999";
    QTest::newRow("power of power") << "9^9^9^9";
    // The value is about 10^717, too large for a double as well as for an exact fraction in 64-bit
    // integers.
    QTest::newRow("exact power overflow") << "(123456789/7)^99";
    QTest::newRow("10^400") << "10^400";
    QTest::newRow("division by zero") << "5/(3-3)";
    QTest::newRow("empty") << "";
    QTest::newRow("rich text") << "<p style=\"white-space: pre-wrap;\">1</p>";
    QTest::newRow("deep brackets") << QString(2000, u'(') + u'1' + QString(2000, u')');
    QTest::newRow("deep functions")
        << QStringLiteral("sin(").repeated(500) + u'1' + QString(500, u')');
    QTest::newRow("unclosed") << QString(3000, u'(');
    QTest::newRow("operators only") << "+-*/^=<>";
    QTest::newRow("long sum") << QStringLiteral("1+").repeated(3000) + u'1';
}

// Any result is accepted, an error included. What counts is that the call returns, and does so
// within the time limit.
void TestWzEvaluator::hostileInputIsBounded()
{
    QFETCH(QString, text);

    WzEvaluator evaluator(false, 0, -1, false);
    CpuTimer timer;
    timer.start();
    const WzCalcValue value = evaluator.evaluate(text, true);
    Q_UNUSED(value);
    QVERIFY2(timer.elapsed() < 20000, qPrintable(QString::number(timer.elapsed())));
}

// Unlike the guiless variant, this macro starts a GUI application if the Qt modules for it are
// linked in.
QTEST_MAIN(TestWzEvaluator)
#include "tst_wzevaluator.moc"
