/*
 * Evaluates typed calculator text and compares the outcome with known results for rounding,
 * factorials, divisors, primes, quadratics, time of day and today's date. Table functions supply
 * rows, and the test of the same name without _data runs once per row with an evaluator of its
 * own. The one state that outlives a test is the global time source, which the two clock tests
 * replace before evaluating and cleanup puts back. Failures travel as an error flag on the value,
 * so the tests check that flag apart from the number or the shown text.
 */
#include "WzEvaluator.h"

#include "TypedExpression.h"

#include "CalcForms.h"
#include "NumberText.h"
#include "TimeSource.h"

#include <QTest>

#include <cmath>

namespace {

} // namespace

// Qt Test runs the private slots in the order of declaration and calls a slot ending in _data just
// before its partner to fill the table. A new test therefore needs its declaration here, and a
// table needs exactly the partner's name plus _data.
class TestWzEvaluatorNumberTheory : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void values_data();
    void values();
    void quotedFactorTexts_data();
    void quotedFactorTexts();
    void primeFactorLists_data();
    void primeFactorLists();
    void discriminantStaysExact();
    void todaysDateComesFromTheClock_data();
    void todaysDateComesFromTheClock();
    void currentYearIsShownAsAYear();
    void hugeArgumentsGiveAValueOrUndefined_data();
    void hugeArgumentsGiveAValueOrUndefined();
};

void TestWzEvaluatorNumberTheory::cleanup()
{
    // Qt Test calls cleanup after each data row as well as after each plain test, even when a
    // check has failed and returned early. Without the reset, a fixed clock would stay in force
    // for later tests.
    resetTimeSource();
}

void TestWzEvaluatorNumberTheory::values_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("error");
    // Rows with error set to true carry 0.0 here as a filler, since values() compares the number
    // only when no error is due.
    QTest::addColumn<double>("expected");

    // Rounding and division.
    QTest::newRow("floor(2.5)") << "floor(2.5)" << false << 2.0;
    // Rounding goes towards minus infinity, so -2.5 gives -3 where cutting off the fraction would
    // give -2.
    QTest::newRow("floor(-2.5)") << "floor(-2.5)" << false << -3.0;
    QTest::newRow("ceil(2.1)") << "ceil(2.1)" << false << 3.0;
    QTest::newRow("ceil(-2.1)") << "ceil(-2.1)" << false << -2.0;
    QTest::newRow("frac(3.75)") << "frac(3.75)" << false << 0.75;
    // The sign is dropped first: 3.75 - 3 = 0.75. Subtracting the floor of -3.75, which is -4,
    // would give 0.25 instead.
    QTest::newRow("frac(-3.75) of the magnitude") << "frac(-3.75)" << false << 0.75;
    // div and mod have to fit together: -7 / 3 is -2.33, which goes down to -3, and -3 * 3 + 2 =
    // -7 gives the remainder 2 of the next row.
    QTest::newRow("div(-7,3) rounds down") << "div(-7,3)" << false << -3.0;
    QTest::newRow("mod(-7,3) is not negative") << "mod(-7,3)" << false << 2.0;
    // 7 / -3 goes down to -3, and 7 - (-3 * -3) = -2. The remainder operator of C++ would give 1
    // here.
    QTest::newRow("mod(7,-3) takes the divisor's sign") << "mod(7,-3)" << false << -2.0;
    QTest::newRow("mod(7.5,2) keeps the fraction") << "mod(7.5,2)" << false << 1.5;
    QTest::newRow("div(5,0)") << "div(5,0)" << true << 0.0;
    QTest::newRow("mod(5,0)") << "mod(5,0)" << true << 0.0;
    // An undefined argument has to pass through the function as an error and not turn into a
    // number.
    QTest::newRow("floor of an undefined value") << "floor(1/0)" << true << 0.0;

    // Factorials, combinations and permutations.
    QTest::newRow("0!") << "0!" << false << 1.0;
    QTest::newRow("1!") << "1!" << false << 1.0;
    QTest::newRow("5!") << "5!" << false << 120.0;
    // The argument is cut to 2 before multiplying; rounding it to 3 would give 6.
    QTest::newRow("2.9! truncates") << "2.9!" << false << 2.0;
    QTest::newRow("69!") << "69!" << false << 1.711224524281413e98;
    QTest::newRow("70! is a number") << "70!" << false << 1.1978571669969892e100;
    QTest::newRow("(-3)! is undefined") << "(-3)!" << true << 0.0;
    // 170! is about 7.26e306 and is the last factorial a double can hold, so the next one must be
    // an error and not infinity.
    QTest::newRow("171! overflows") << "171!" << true << 0.0;
    QTest::newRow("factorial of a power without a value") << "((-4)^0.5)!" << true << 0.0;
    QTest::newRow("5C2") << "5C2" << false << 10.0;
    // Order matters for P and not for C: 5 * 4 = 20 arrangements, and dividing by 2! gives the 10
    // of the row before.
    QTest::newRow("5P2") << "5P2" << false << 20.0;
    QTest::newRow("2C5 is refused") << "2C5" << true << 0.0;
    QTest::newRow("(-1)P0 is refused") << "(-1)P0" << true << 0.0;
    QTest::newRow("70C70 is 1") << "70C70" << false << 1.0;
    // 200! does not fit a double although the result, about 9e58, does. Dividing one factorial by
    // the others would therefore fail; the factors have to be combined as the product grows.
    QTest::newRow("200C100 beyond 170!") << "200C100" << false << 9.054851465610328e58;

    // Divisors and primes.
    QTest::newRow("hcf(12,18)") << "hcf(12,18)" << false << 6.0;
    QTest::newRow("hcf(0,0)") << "hcf(0,0)" << false << 0.0;
    // The result is not negative, and a zero argument leaves the magnitude of the other one.
    QTest::newRow("hcf(-12,0)") << "hcf(-12,0)" << false << 12.0;
    // 10^10 is above 2147483647, the largest int, and such an argument gives an error even though
    // 5 divides it.
    QTest::newRow("hcf beyond int") << "hcf(10^10,5)" << true << 0.0;
    QTest::newRow("lcm(4,6)") << "lcm(4,6)" << false << 12.0;
    QTest::newRow("lcm(0,5) is 1") << "lcm(0,5)" << false << 1.0;
    // The two arguments fit an int but their product does not. Neighbouring whole numbers share no
    // factor, so the result is the full 65536 * 65537, just above 2^32.
    QTest::newRow("lcm beyond int") << "lcm(65536,65537)" << false << 4295032832.0;
    QTest::newRow("numfactors(12)") << "numfactors(12)" << false << 6.0;
    QTest::newRow("numfactors(0)") << "numfactors(0)" << false << 0.0;
    // This prime is the largest int, so a divisor count that steps past its argument, or squares a
    // divisor in int, would overflow.
    QTest::newRow("numfactors of a large prime") << "numfactors(2147483647)" << false << 2.0;
    QTest::newRow("isprime(7)") << "isprime(7)" << false << 1.0;
    QTest::newRow("isprime(1)") << "isprime(1)" << false << 0.0;
    QTest::newRow("isprime above a million") << "isprime(1000003)" << false << 1.0;
    // 1000001 is 101 * 9901, so it looks prime to a test that tries too few divisors.
    QTest::newRow("isprime(1000001)") << "isprime(1000001)" << false << 0.0;
    QTest::newRow("isprime(2^31-1)") << "isprime(2^31-1)" << false << 1.0;
    // 2^63-1 is divisible by 7, and the nearest double is the even number 2^63. The answer is 0
    // whichever of the two the evaluator works with.
    QTest::newRow("isprime(2^63-1)") << "isprime(2^63-1)" << false << 0.0;
    // 1 is expected to count as composite and 0 is not, so the two small cases cannot share one
    // rule.
    QTest::newRow("iscomposite(1)") << "iscomposite(1)" << false << 1.0;
    QTest::newRow("iscomposite(0)") << "iscomposite(0)" << false << 0.0;
    QTest::newRow("iscomposite of a prime above a million")
        << "iscomposite(1000003)" << false << 0.0;
    QTest::newRow("iscomposite(1000001)") << "iscomposite(1000001)" << false << 1.0;
    QTest::newRow("issquare(16)") << "issquare(16)" << false << 1.0;
    QTest::newRow("issquare(15)") << "issquare(15)" << false << 0.0;
    QTest::newRow("iscube(-8)") << "iscube(-8)" << false << 1.0;
    // The possible divisor comes first and the number to be divided second.
    QTest::newRow("isfactor(3,12)") << "isfactor(3,12)" << false << 1.0;
    QTest::newRow("isfactor(5,12)") << "isfactor(5,12)" << false << 0.0;
    QTest::newRow("iscoprime(8,15)") << "iscoprime(8,15)" << false << 1.0;
    QTest::newRow("iscoprime(8,12)") << "iscoprime(8,12)" << false << 0.0;

    // Whole-number tests.
    QTest::newRow("iseven(4)") << "iseven(4)" << false << 1.0;
    QTest::newRow("iseven(3)") << "iseven(3)" << false << 0.0;
    // A number that is not whole answers 0; it is not an error.
    QTest::newRow("iseven(4.5)") << "iseven(4.5)" << false << 0.0;
    QTest::newRow("iseven(-4)") << "iseven(-4)" << false << 1.0;
    QTest::newRow("iseven(8/2) exact") << "iseven(8/2)" << false << 1.0;
    // A value this near to a whole number counts as that number: 3.000000001 is 1e-9 away from 3.
    // The next row comes from below, where cutting off the fraction would give 2 and the wrong
    // answer.
    QTest::newRow("isodd(3.000000001)") << "isodd(3.000000001)" << false << 1.0;
    QTest::newRow("isodd(2.9999999999) is 3") << "isodd(2.9999999999)" << false << 1.0;
    QTest::newRow("isodd(-3)") << "isodd(-3)" << false << 1.0;
    QTest::newRow("isodd(2.5)") << "isodd(2.5)" << false << 0.0;
    QTest::newRow("isnatural(0)") << "isnatural(0)" << false << 0.0;
    QTest::newRow("isnatural(3)") << "isnatural(3)" << false << 1.0;
    QTest::newRow("isinteger(4)") << "isinteger(4)" << false << 1.0;
    QTest::newRow("isinteger(-4)") << "isinteger(-4)" << false << 1.0;
    QTest::newRow("isinteger(sqrt(2))") << "isinteger(sqrt(2))" << false << 0.0;
    QTest::newRow("isinteger(sqrt(4))") << "isinteger(sqrt(4))" << false << 1.0;
    QTest::newRow("isinteger(1/3)") << "isinteger(1/3)" << false << 0.0;
    // The fraction has to be reduced before its denominator is looked at: 8/2 becomes 4/1, while
    // 1/3 above keeps its 3 and is not whole.
    QTest::newRow("isinteger(8/2) in lowest terms") << "isinteger(8/2)" << false << 1.0;
    QTest::newRow("isnatural(6/3) in lowest terms") << "isnatural(6/3)" << false << 1.0;
    // 2^52+1 is 4503599627370497. Doubles of this size are 1 apart, so the number is held exactly
    // but a rounding that adds 0.5 could land on its even neighbour.
    QTest::newRow("isodd just below 2^53") << "isodd(2^52+1)" << false << 1.0;
    QTest::newRow("isprime of an undefined value") << "isprime(1/0)" << true << 0.0;

    // Quadratics.
    QTest::newRow("quadl(1,-3,2)") << "quadl(1,-3,2)" << false << 1.0;
    QTest::newRow("quadr(1,-3,2)") << "quadr(1,-3,2)" << false << 2.0;
    QTest::newRow("quadl(2,0,-8)") << "quadl(2,0,-8)" << false << -2.0;
    QTest::newRow("quadl without a real root") << "quadl(1,0,1)" << true << 0.0;
    QTest::newRow("quadr without a real root") << "quadr(1,0,1)" << true << 0.0;
    // With a first coefficient of 0 the formula would divide by 0. The result is an error although
    // x + 1 = 0 has the solution -1.
    QTest::newRow("quadr without a quadratic") << "quadr(0,1,1)" << true << 0.0;
    // 2^2 - 4 * 1 * 3 = -8. A negative discriminant is a proper value here, while the same sign
    // makes quadl and quadr fail.
    QTest::newRow("discriminate(1,2,3)") << "discriminate(1,2,3)" << false << -8.0;

    // Time of day.
    QTest::newRow("hours(2.75,0)") << "hours(2.75,0)" << false << 2.0;
    // The second argument selects the treatment of the remainder: 0 cuts 2.75 down to 2 and 1
    // rounds it to 3.
    QTest::newRow("hours(2.75,1) rounds") << "hours(2.75,1)" << false << 3.0;
    QTest::newRow("minutes(2.75,0)") << "minutes(2.75,0)" << false << 45.0;
    QTest::newRow("minutes(2.7525,1)") << "minutes(2.7525,1)" << false << 45.0;
    // 0.7525 hours are 45.15 minutes, and 0.15 minutes are 9 seconds.
    QTest::newRow("seconds(2.7525,1)") << "seconds(2.7525,1)" << false << 9.0;
    // 2.7525 has no exact binary form, so the seconds can come out just under 9. Cutting them off
    // without allowing for that would give 8.
    QTest::newRow("seconds(2.7525,0) despite binary error") << "seconds(2.7525,0)" << false << 9.0;
    QTest::newRow("seconds(2.75,0)") << "seconds(2.75,0)" << false << 0.0;
}

void TestWzEvaluatorNumberTheory::values()
{
    QFETCH(QString, text);
    QFETCH(bool, error);
    QFETCH(double, expected);

    WzEvaluator evaluator(false, 0, -1, false);
    const WzCalcValue value = evaluator.evaluate(typed(text), true);
    // The flag is compared before the number, because the number of a failed value means nothing
    // to this test. The message shows the result text for the failing row.
    QVERIFY2(value.m_error == error,
        qPrintable(QStringLiteral("%1 gave %2").arg(text, evaluator.m_resultText)));
    if (!error)
        QVERIFY2(std::abs(value.toDouble() - expected) <= 1e-8 * std::max(1.0, std::abs(expected)),
            qPrintable(QStringLiteral("%1 gave %2 (%3)")
                           .arg(text, QString::number(value.toDouble(), 'g', 17),
                               evaluator.m_resultText)));
}

// The factor text is a quoted text, not a product to be worked out.
void TestWzEvaluatorNumberTheory::quotedFactorTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // The second argument 0 writes repeated factors as powers and leaves out an exponent of 1; 1
    // writes them out one by one.
    QTest::newRow("24 as powers") << "primefactorstring(24,0)"
                                  << "2^3*3";
    QTest::newRow("24 written out") << "primefactorstring(24,1)"
                                    << "2*2*2*3";
    QTest::newRow("1") << "primefactorstring(1,0)"
                       << "1";
    // The thousandth prime is 7919, so 10007 has to be found by a search that goes on past such a
    // list.
    QTest::newRow("a factor beyond the first thousand primes") << "primefactorstring(20014,1)"
                                                               << "2*10007";
    QTest::newRow("360 as powers") << "primefactorstring(360,0)"
                                   << "2^3*3^2*5";
}

void TestWzEvaluatorNumberTheory::quotedFactorTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    WzEvaluator evaluator(false, 0, -1, false);
    const WzCalcValue value = evaluator.evaluate(typed(text), true);
    QVERIFY(!value.m_error);
    QVERIFY(value.isKind18());
    // The shown text stands between two corner characters, which belong to the result and are part
    // of what is compared.
    QCOMPARE(evaluator.m_resultText, QChar(u'\u250C') + expected + QChar(u'\u2510'));
}

void TestWzEvaluatorNumberTheory::primeFactorLists_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<double>>("factors");
    QTest::addColumn<QList<int>>("frequencies");

    // Grouped factors carry their exponent as frequency, 3 for the 2 and 1 for the 3. Listed
    // factors are repeated and have frequency 1.
    QTest::newRow("24 grouped") << "primefactors(24,0)" << QList<double> {2, 3}
                                << QList<int> {3, 1};
    QTest::newRow("24 listed") << "primefactors(24,1)" << QList<double> {2, 2, 2, 3}
                               << QList<int> {1, 1, 1, 1};
    QTest::newRow("20014") << "primefactors(20014,1)" << QList<double> {2, 10007}
                           << QList<int> {1, 1};
}

void TestWzEvaluatorNumberTheory::primeFactorLists()
{
    QFETCH(QString, text);
    QFETCH(QList<double>, factors);
    QFETCH(QList<int>, frequencies);

    WzEvaluator evaluator(false, 0, -1, false);
    const WzCalcValue value = evaluator.evaluate(typed(text), true);
    QVERIFY(!value.m_error);
    QList<double> gotFactors;
    QList<int> gotFrequencies;
    // Factor and frequency are read from the same element, so both lists keep the evaluator's
    // order and the comparison also requires ascending factors.
    for (const WzCalcNumber &number : value.m_elements) {
        gotFactors.append(number.toDouble());
        gotFrequencies.append(number.m_frequency);
    }
    QCOMPARE(gotFactors, factors);
    QCOMPARE(gotFrequencies, frequencies);
}

void TestWzEvaluatorNumberTheory::discriminantStaysExact()
{
    // Display type 4 asks for the exact form. The test reads the result text and not the number,
    // because a double would hide whether the fraction survived.
    WzEvaluator evaluator(false, 4, -1, false);
    evaluator.evaluate(typed(QStringLiteral("discriminate(1/2,1/3,1/4)")), true);
    // 1/9 - 1/2 = -7/18, which decimals would not give back exactly.
    QCOMPARE(evaluator.m_resultText, QStringLiteral("\u251C(-7)/18\u2008\u2524"));
}

void TestWzEvaluatorNumberTheory::todaysDateComesFromTheClock_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");

    QTest::newRow("year") << "currentyear" << 2024.0;
    QTest::newRow("month") << "currentmonth" << 2.0;
    QTest::newRow("day") << "currentday" << 29.0;
    QTest::newRow("in arithmetic") << "currentyear-2000" << 24.0;
}

void TestWzEvaluatorNumberTheory::todaysDateComesFromTheClock()
{
    QFETCH(QString, text);
    QFETCH(double, expected);

    // A leap day late in the evening: the local date, not that of UTC.
    const QDateTime fixed(QDate(2024, 2, 29), QTime(23, 30));
    // The lambda holds a copy of the date, because the source stays installed after this function
    // returns and until cleanup runs. It has to be in place before evaluate reads the clock.
    setTimeSource({[fixed] { return fixed; }, {}});
    WzEvaluator evaluator(false, 0, -1, false);
    const WzCalcValue value = evaluator.evaluate(text, true);
    QVERIFY(!value.m_error);
    QCOMPARE(value.toDouble(), expected);
}

void TestWzEvaluatorNumberTheory::currentYearIsShownAsAYear()
{
    const QDateTime fixed(QDate(2031, 7, 1), QTime(12, 0));
    setTimeSource({[fixed] { return fixed; }, {}});
    WzEvaluator evaluator(false, 0, -1, false);
    const WzCalcValue value = evaluator.evaluate(QStringLiteral("currentyear"), true);
    // The form is kept on the value itself, and the text shows the year in its own pair of corner
    // characters without grouping its digits.
    QCOMPARE(value.displayForm(), CalcForm::CurrentYear);
    QCOMPARE(evaluator.m_resultText, QStringLiteral("\u25142031\u2518"));
}

// Bad arguments end at once with a number or an undefined value.
void TestWzEvaluatorNumberTheory::hugeArgumentsGiveAValueOrUndefined_data()
{
    QTest::addColumn<QString>("text");
    // Where this is false, the test asks for a finite number and leaves its size open.
    QTest::addColumn<bool>("error");

    QTest::newRow("factorial of 10^9") << "(10^9)!" << true;
    QTest::newRow("factorial of 10^20") << "(10^20)!" << true;
    QTest::newRow("10^9 C 5*10^8") << "(10^9)C(5*10^8)" << true;
    QTest::newRow("10^9 P 5*10^8") << "(10^9)P(5*10^8)" << true;
    // Choosing all of n leaves one way, so this stays finite at a size where the two rows before
    // it overflow.
    QTest::newRow("10^300 C 10^300") << "(10^300)C(10^300)" << false;
    QTest::newRow("isprime(2^63-1)") << "isprime(2^63-1)" << false;
    QTest::newRow("isprime(10^300)") << "isprime(10^300)" << false;
    // 10^15 is above the int range and gives an error for the factor functions, whereas isprime
    // above still answers for 10^300.
    QTest::newRow("numfactors(10^15)") << "numfactors(10^15)" << true;
    QTest::newRow("primefactorstring(10^15,0)") << "primefactorstring(10^15,0)" << true;
    QTest::newRow("hours(10^300,0)") << "hours(10^300,0)" << false;
    // 10^400 is beyond the largest double, about 1.8e308, so the argument has no value before
    // seconds begins. 10^300 in the row before still fits.
    QTest::newRow("seconds(10^400,1)") << "seconds(10^400,1)" << true;
    QTest::newRow("mod(10^300,7)") << "mod(10^300,7)" << false;
}

void TestWzEvaluatorNumberTheory::hugeArgumentsGiveAValueOrUndefined()
{
    QFETCH(QString, text);
    QFETCH(bool, error);

    WzEvaluator evaluator(false, 0, -1, false);
    const WzCalcValue value = evaluator.evaluate(typed(text), true);
    QVERIFY2(value.m_error == error,
        qPrintable(QStringLiteral("%1 gave %2").arg(text, evaluator.m_resultText)));
    // A value without the error flag could still hold infinity or a NaN, which isfinite rules out.
    if (!error)
        QVERIFY(std::isfinite(value.toDouble()));
}

// The macro supplies main. The moc output is included after it because a Q_OBJECT class defined in
// a source file needs its generated code in the same translation unit.
QTEST_MAIN(TestWzEvaluatorNumberTheory)
#include "tst_wzevaluatornumbertheory.moc"
