/*
 * Checks how exact numbers of the form coefficient times root of radicand over denominator are
 * reduced and how square roots are taken. Data slots supply one number per row, and the matching
 * test slot compares the stored parts as text, so 2/4 and 1/2 count as different results although
 * their values agree. Simplifying works in place and returns whether anything changed, while
 * squareRoot returns a new number that is left unreduced until simplify is called on it.
 */
#include "CalcSimplify.h"
#include "CalcTestValues.h"

#include "NumberText.h"

#include <QTest>

#include <cmath>

using namespace CalcTestValues;

namespace {

// "c r d" of the real part, as the number holds it.
QString partsText(const WzCalcNumber &number)
{
    // The -1 is passed as the precision for all three parts, and the expected texts such as
    // 4000000000000 and 12.5 rely on the digits not being shortened.
    return QStringLiteral("%1 %2 %3")
        .arg(numberToText(number.m_coefficient, -1), numberToText(number.m_radicand, -1),
            numberToText(number.m_denominator, -1));
}

// Same layout as partsText for the imaginary part, so a number without one reads "0 1 1": the zero
// is in the coefficient, while radicand and denominator stay at 1.
QString imaginaryPartsText(const WzCalcNumber &number)
{
    return QStringLiteral("%1 %2 %3")
        .arg(numberToText(number.m_imagCoefficient, -1), numberToText(number.m_imagRadicand, -1),
            numberToText(number.m_imagDenominator, -1));
}

} // namespace

// Qt Test runs the private slots as tests and calls the slot with the suffix _data first where
// there is one, so the names of such a pair must stay matched.
class TestCalcSimplify : public QObject
{
    Q_OBJECT

private slots:
    void simplifyPart_data();
    void simplifyPart();
    void simplifyValue();
    void squareRoot_data();
    void squareRoot();
    void squareRootOfValues();
    void realPart();
};

// The bool column holds the return value expected from the simplifier, which must be false when
// the parts were already in lowest form.
void TestCalcSimplify::simplifyPart_data()
{
    QTest::addColumn<WzCalcNumber>("number");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("changed");

    QTest::newRow("2/4") << fraction(2, 4) << "1 1 2" << true;
    // The sign ends up in the coefficient and the denominator becomes positive: 3/-6 turns into -1
    // over 2.
    QTest::newRow("3/-6") << fraction(3, -6) << "-1 1 2" << true;
    QTest::newRow("1/3") << fraction(1, 3) << "1 1 3" << false;
    QTest::newRow("sqrt 12") << fraction(1, 1, 12) << "2 3 1" << true;
    QTest::newRow("sqrt 16") << fraction(1, 1, 16) << "4 1 1" << true;
    // Both reductions work together here: root 8 is 2 root 2, so the coefficient becomes 12, and
    // 12/4 leaves 3 root 2 over 1.
    QTest::newRow("6 sqrt 8 / 4") << fraction(6, 4, 8) << "3 2 1" << true;
    // The fraction became a decimal coefficient: that is a change, and it is reported.
    QTest::newRow("1.5 over 3") << fraction(1.5, 3) << "0.5 1 1" << true;
    QTest::newRow("1.5 over 1") << fraction(1.5, 1) << "1.5 1 1" << false;
    // Only the size of the radicand is reduced. The minus sign stays under the root, giving 2
    // times root of -2.
    QTest::newRow("sqrt -8") << fraction(1, 1, -8) << "2 -2 1" << true;
    // A zero radicand makes the value zero, but the parts are kept and no change is reported,
    // unlike 0/5 below, whose denominator is reset to 1.
    QTest::newRow("zero radicand") << fraction(3, 1, 0) << "3 0 1" << false;
    QTest::newRow("0/5") << fraction(0, 5) << "0 1 1" << true;
    // A radicand that is not whole has no square factor: 12.5 is not 4 x 3.125.
    QTest::newRow("radicand 12.5") << fraction(1, 1, 12.5) << "1 12.5 1" << false;
    // 4e12 is the square of 2000000, yet it does not fit a 32-bit int, and such a radicand is
    // expected to come back untouched.
    QTest::newRow("radicand beyond int") << fraction(1, 1, 4e12) << "1 4000000000000 1" << false;
    QTest::newRow("largest square factor")
        << fraction(1, 1, 1000.0 * 1000.0 * 2) << "1000 2 1" << true;
    QTest::newRow("not a number") << fraction(std::nan(""), 1) << "nan 1 1" << false;
}

void TestCalcSimplify::simplifyPart()
{
    QFETCH(WzCalcNumber, number);
    QFETCH(QString, expected);
    QFETCH(bool, changed);
    // The call rewrites number itself, so it has to come before the parts are read. Lower-casing
    // the text keeps the nan row independent of how the number text spells it.
    QCOMPARE(CalcSimplify::simplifyRealPart(number), changed);
    QCOMPARE(partsText(number).toLower(), expected);
}

void TestCalcSimplify::simplifyValue()
{
    WzCalcValue value = elements({fraction(1, 1, 8), fraction(1, 1, 12)});
    value.m_yElements.append(fraction(2, 6));
    QVERIFY(CalcSimplify::simplify(value));
    QCOMPARE(partsText(value.m_elements.at(0)), QStringLiteral("2 2 1"));
    QCOMPARE(partsText(value.m_elements.at(1)), QStringLiteral("2 3 1"));
    QCOMPARE(partsText(value.m_yElements.at(0)), QStringLiteral("1 1 3"));
    // A second pass over reduced parts must report no change, so callers can rely on the result to
    // tell whether anything happened.
    QVERIFY(!CalcSimplify::simplify(value));

    // The real part 1/2 is already reduced, so the reported change can only come from the
    // imaginary 2/4.
    WzCalcNumber complex = fraction(1, 2);
    complex.m_imagCoefficient = 2;
    complex.m_imagDenominator = 4;
    WzCalcValue imaginary = elements({complex});
    QVERIFY(CalcSimplify::simplify(imaginary));
    QCOMPARE(imaginaryPartsText(imaginary.m_elements.at(0)), QStringLiteral("1 1 2"));

    WzCalcValue empty;
    QVERIFY(!CalcSimplify::simplify(empty));
}

void TestCalcSimplify::squareRoot_data()
{
    QTest::addColumn<WzCalcNumber>("number");
    QTest::addColumn<QString>("real");
    QTest::addColumn<QString>("imaginary");
    QTest::addColumn<int>("form");

    QTest::newRow("9") << WzCalcNumber(9.0) << "1 9 1"
                       << "0 1 1" << CalcForm::ExactUnsimplified;
    QTest::newRow("8") << WzCalcNumber(8.0) << "1 8 1"
                       << "0 1 1" << CalcForm::ExactUnsimplified;
    // The root of a fraction is kept exact by moving the denominator under the root: root(3/4)
    // equals root(3 x 4)/4, hence "1 12 4".
    QTest::newRow("3/4") << fraction(3, 4) << "1 12 4"
                         << "0 1 1" << CalcForm::ExactUnsimplified;
    QTest::newRow("2.25") << WzCalcNumber(2.25) << "1.5 1 1"
                          << "0 1 1" << CalcForm::Decimal;
    // A negative number gives a zero real part and puts the root of its absolute value in the
    // imaginary part.
    QTest::newRow("-4") << WzCalcNumber(-4.0) << "0 1 1"
                        << "1 4 1" << CalcForm::ExactUnsimplified;
    QTest::newRow("-2.5") << WzCalcNumber(-2.5) << "0 1 1"
                          << numberToText(std::sqrt(2.5), -1) + QStringLiteral(" 1 1")
                          << CalcForm::Decimal;
    // The sign is that of the whole fraction, not of the numerator: -4 over -1 is positive and has
    // a real root, while 1 over -4 has an imaginary one.
    QTest::newRow("-4 over -1") << fraction(-4, -1) << "1 4 1"
                                << "0 1 1" << CalcForm::ExactUnsimplified;
    QTest::newRow("1 over -4") << fraction(1, -4) << "0 1 1"
                               << "1 4 4" << CalcForm::ExactUnsimplified;
    QTest::newRow("text") << textElement("a") << "0 1 1"
                          << "0 1 1" << CalcForm::ExactUnsimplified;
}

void TestCalcSimplify::squareRoot()
{
    QFETCH(WzCalcNumber, number);
    QFETCH(QString, real);
    QFETCH(QString, imaginary);
    QFETCH(int, form);
    const WzCalcNumber root = CalcSimplify::squareRoot(number);
    QCOMPARE(partsText(root), real);
    QCOMPARE(imaginaryPartsText(root), imaginary);
    QCOMPARE(root.m_form, form);
    // The root is a fresh value with frequency 1 and six decimal places, whichever row it came
    // from.
    QCOMPARE(root.m_frequency, 1);
    QCOMPARE(root.m_decimalPlaces, 6);
}

void TestCalcSimplify::squareRootOfValues()
{
    QVERIFY(CalcSimplify::squareRoot(WzCalcNumber(undefinedNumber)).isUndefined());
    // The root of 9 is held as root 9 over 1, and becomes the plain 3 only after simplify.
    WzCalcValue root = CalcSimplify::squareRoot(numbers({9}));
    QVERIFY(root.m_single);
    QVERIFY(CalcSimplify::simplify(root));
    QCOMPARE(root.toDouble(), 3.0);
    QCOMPARE(partsText(root.m_elements.at(0)), QStringLiteral("3 1 1"));

    const WzCalcValue roots = CalcSimplify::squareRoot(numbers({4, 16}));
    QVERIFY(!roots.m_single);
    QCOMPARE(roots.m_elements.size(), 2);
    QVERIFY(CalcSimplify::squareRoot(WzCalcValue()).m_elements.isEmpty());
}

void TestCalcSimplify::realPart()
{
    WzCalcNumber complex(3.0);
    complex.m_imagCoefficient = 2.0;
    const WzCalcValue real = CalcSimplify::realPart(WzCalcValue(complex));
    QCOMPARE(real.toDouble(), 3.0);
    QVERIFY(!real.isComplex());
    // A list answers with its own number, the zero of a value that is not single.
    QCOMPARE(CalcSimplify::realPart(numbers({5, 6})).toDouble(), 0.0);
}

QTEST_GUILESS_MAIN(TestCalcSimplify)
#include "tst_calcsimplify.moc"
