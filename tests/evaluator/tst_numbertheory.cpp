/*
 * Checks factorials, combinations, permutations, primality and prime factor texts, mostly through
 * tables of arguments and expected results. Floating-point results are compared with a relative
 * tolerance, and results that don't exist or don't fit a double must be undefinedNumber. Primality
 * is checked twice over: against a table of primes for all numbers below a million, and with
 * chosen hard cases up to the top of the 64-bit range. Other rows make sure that huge arguments
 * end quickly and that unusual doubles are rejected.
 */
#include "NumberTheory.h"

#include "IntegerMaths.h"
#include "NumberText.h"

#include <QTest>

#include <cmath>
#include <vector>

using namespace NumberTheory;

class TestNumberTheory : public QObject
{
    Q_OBJECT

private slots:
    void factorialValues_data();
    void factorialValues();
    void combinationsAndPermutations_data();
    void combinationsAndPermutations();
    void hugeCombinationsEndQuickly_data();
    void hugeCombinationsEndQuickly();
    void isPrimeMatchesTheSieveBelowAMillion();
    void isPrimeOf64BitNumbers_data();
    void isPrimeOf64BitNumbers();
    void isPrimeValue_data();
    void isPrimeValue();
    void primeFactorTexts_data();
    void primeFactorTexts();
};

void TestNumberTheory::factorialValues_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("expected");

    QTest::newRow("0! is 1") << 0 << 1.0;
    QTest::newRow("1! is 1") << 1 << 1.0;
    QTest::newRow("5!") << 5 << 120.0;
    // 20! has many factors of two, so it fits a double exactly although it is above 2^53.
    QTest::newRow("20! is exact") << 20 << 2432902008176640000.0;
    QTest::newRow("69!") << 69 << 1.7112245242814131e98;
    QTest::newRow("70! is a number, not 0") << 70 << 1.1978571669969892e100;
    QTest::newRow("170! is the last a double holds") << 170 << 7.257415615307999e306;
    // 171! is about 1.24e309, above the largest double, about 1.8e308.
    QTest::newRow("171! overflows") << 171 << undefinedNumber;
    QTest::newRow("a billion") << 1000000000 << undefinedNumber;
    QTest::newRow("-3 has none") << -3 << undefinedNumber;
    QTest::newRow("-1 has none") << -1 << undefinedNumber;
}

void TestNumberTheory::factorialValues()
{
    QFETCH(int, n);
    QFETCH(double, expected);

    const double value = factorial(n);
    // The allowed error grows with the result: 1.2e-10 for 5!, which is 120. Where undefinedNumber
    // is expected the difference has to be 0, which works because undefinedNumber is a finite
    // value; a NaN would fail the comparison.
    QVERIFY2(std::abs(value - expected) <= 1e-12 * std::abs(expected),
        qPrintable(QString::number(value, 'g', 17)));
}

void TestNumberTheory::combinationsAndPermutations_data()
{
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("r");
    QTest::addColumn<double>("combinations");
    QTest::addColumn<double>("permutations");

    QTest::newRow("5 2") << 5.0 << 2.0 << 10.0 << 20.0;
    QTest::newRow("5 0") << 5.0 << 0.0 << 1.0 << 1.0;
    QTest::newRow("5 5") << 5.0 << 5.0 << 1.0 << 120.0;
    QTest::newRow("0 0") << 0.0 << 0.0 << 1.0 << 1.0;
    // 70! cancels out of the combinations, leaving 1, while the permutations are 70! itself.
    QTest::newRow("70 70 is 1, not NaN") << 70.0 << 70.0 << 1.0 << 1.1978571669969892e100;
    QTest::newRow("100 50 beyond 100!")
        << 100.0 << 50.0 << 1.008913445455642e29 << 3.068518756254966e93;
    QTest::newRow("52 5 exact") << 52.0 << 5.0 << 2598960.0 << 311875200.0;
    // The result is about 1.18e17, where neighbouring doubles are more than 1 apart, so it is only
    // held to the relative tolerance.
    QTest::newRow("60 30 beyond 2^53")
        << 60.0 << 30.0 << 118264581564861424.0 << 3.1370018474571624e49;
    // The arguments are cut to 5 and 2, not rounded to 6 and 3, which would give 20 combinations.
    QTest::newRow("parts are truncated") << 5.9 << 2.7 << 10.0 << 20.0;
    QTest::newRow("1200 600 overflows") << 1200.0 << 600.0 << undefinedNumber << undefinedNumber;
}

void TestNumberTheory::combinationsAndPermutations()
{
    QFETCH(double, n);
    QFETCH(double, r);
    QFETCH(double, combinations);
    QFETCH(double, permutations);

    // The qualification is needed because the fetched variable named combinations hides the
    // function; the next line has the same need.
    const double c = NumberTheory::combinations(n, r);
    const double p = NumberTheory::permutations(n, r);
    // The bound is used without abs, so the expected values here, undefinedNumber included, must
    // not be negative.
    QVERIFY2(std::abs(c - combinations) <= 1e-12 * combinations,
        qPrintable(QString::number(c, 'g', 17)));
    QVERIFY2(std::abs(p - permutations) <= 1e-12 * permutations,
        qPrintable(QString::number(p, 'g', 17)));
}

// However large the arguments, a few thousand steps at most: each step at least doubles the
// running product until it overflows.
void TestNumberTheory::hugeCombinationsEndQuickly_data()
{
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("r");
    QTest::addColumn<bool>("combinationsDefined");
    QTest::addColumn<bool>("permutationsDefined");

    // Doubles end just below 2^1024, so a product that at least doubles at each step overflows
    // after about 1024 steps, not after half a billion.
    QTest::newRow("a billion, half") << 1e9 << 5e8 << false << false;
    // Both results fit: about 1.7e59 combinations and 1e60 permutations.
    QTest::newRow("1e20, 3") << 1e20 << 3.0 << true << true;
    QTest::newRow("1e300, half") << 1e300 << 5e299 << false << false;
    // Choosing all is the same as leaving out none, so there is 1 combination. A loop running up
    // to r instead of the smaller n - r would never finish.
    QTest::newRow("1e300, all") << 1e300 << 1e300 << true << false;
    // Leaving out 4 takes four steps and gives about 2.7e62, while the permutations are n!/4! and
    // overflow. Both arguments are even, so they are exact doubles even above 2^53.
    QTest::newRow("beyond 2^53, all but 4")
        << 9007199254740996.0 << 9007199254740992.0 << true << false;
}

void TestNumberTheory::hugeCombinationsEndQuickly()
{
    QFETCH(double, n);
    QFETCH(double, r);
    QFETCH(bool, combinationsDefined);
    QFETCH(bool, permutationsDefined);

    QCOMPARE(NumberTheory::combinations(n, r) != undefinedNumber, combinationsDefined);
    QCOMPARE(NumberTheory::permutations(n, r) != undefinedNumber, permutationsDefined);
}

void TestNumberTheory::isPrimeMatchesTheSieveBelowAMillion()
{
    const QList<int> &primes = IntegerMaths::primesBelowMillion();
    // Indexed by the number itself, so the comparison below is one lookup for each n.
    std::vector<bool> inTable(1000000, false);
    for (const int p : primes)
        inTable[std::size_t(p)] = true;
    int found = 0;
    for (quint64 n = 0; n < 1000000; ++n) {
        const bool prime = isPrime(n);
        // Stops at the first disagreement and names the number.
        if (prime != inTable[n])
            QFAIL(qPrintable(QStringLiteral("%1 judged %2").arg(n).arg(prime)));
        found += prime ? 1 : 0;
    }
    // The loop only shows that both sources agree; the known count of primes below a million also
    // catches an error they share.
    QCOMPARE(found, 78498);
}

void TestNumberTheory::isPrimeOf64BitNumbers_data()
{
    QTest::addColumn<quint64>("n");
    QTest::addColumn<bool>("prime");

    QTest::newRow("first prime above a million") << quint64(1000003) << true;
    QTest::newRow("1000001 = 101 * 9901") << quint64(1000001) << false;
    // 561 is 3 * 11 * 17, yet it passes the Fermat test for any base that has no factor in common
    // with it, so that test alone would call it prime.
    QTest::newRow("Carmichael 561") << quint64(561) << false;
    QTest::newRow("Carmichael 41041") << quint64(41041) << false;
    QTest::newRow("strong pseudoprime to 2") << quint64(2047) << false;
    QTest::newRow("strong pseudoprime to 2, 3, 5, 7") << quint64(3215031751) << false;
    // A strong test with the bases 2 to 23 alone would accept this composite, so at least one
    // further base or another method is needed.
    QTest::newRow("strong pseudoprime to the first 9 primes")
        << quint64(3825123056546413051ULL) << false;
    QTest::newRow("2^31 - 1") << quint64(2147483647) << true;
    QTest::newRow("2^61 - 1") << quint64(2305843009213693951ULL) << true;
    QTest::newRow("2^63 - 1 = 7^2 * 73 * ...") << quint64(9223372036854775807ULL) << false;
    // This is 2^64 - 59. Products of remainders modulo such a number can need 128 bits, so plain
    // 64-bit multiplication would wrap round.
    QTest::newRow("largest 64-bit prime") << quint64(18446744073709551557ULL) << true;
    QTest::newRow("2^64 - 1") << quint64(18446744073709551615ULL) << false;
    // Both factors are widened first, and the square of 2^32 - 5 still fits 64 bits, so the
    // product is the true square.
    QTest::newRow("square of a 32-bit prime")
        << quint64(4294967291ULL) * quint64(4294967291ULL) << false;
    QTest::newRow("product of two primes above 10^9")
        << quint64(1000000007ULL) * quint64(1000000009ULL) << false;
    QTest::newRow("10^18 + 1") << quint64(1000000000000000001ULL) << false;
    QTest::newRow("10^18 + 3") << quint64(1000000000000000003ULL) << true;
    QTest::newRow("10^18 + 9") << quint64(1000000000000000009ULL) << true;
}

void TestNumberTheory::isPrimeOf64BitNumbers()
{
    QFETCH(quint64, n);
    QFETCH(bool, prime);

    QCOMPARE(isPrime(n), prime);
}

void TestNumberTheory::isPrimeValue_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("prime");

    QTest::newRow("7") << 7.0 << true;
    // A value 1e-9 away from 7 counts as 7, so small rounding errors in a calculated argument do
    // no harm.
    QTest::newRow("7 within the tolerance") << 7.000000001 << true;
    QTest::newRow("7.5") << 7.5 << false;
    QTest::newRow("-7") << -7.0 << false;
    QTest::newRow("a prime above a million") << 1000003.0 << true;
    QTest::newRow("2^53 - 111, the largest prime below 2^53") << 9007199254740881.0 << true;
    // The literal is rounded to 2^63, an even number, so the answer is false.
    QTest::newRow("doubles from 2^53 on are even") << 9223372036854775807.0 << false;
    // Converting a double outside the 64-bit range to an integer is undefined in C++, so such
    // values must be turned away before any conversion. The same goes for NaN and infinity below.
    QTest::newRow("beyond 64 bits") << 1e30 << false;
    QTest::newRow("NaN") << std::nan("") << false;
    QTest::newRow("infinity") << HUGE_VAL << false;
}

void TestNumberTheory::isPrimeValue()
{
    QFETCH(double, x);
    QFETCH(bool, prime);

    QCOMPARE(NumberTheory::isPrimeValue(x), prime);
}

void TestNumberTheory::primeFactorTexts_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QString>("expected");

    QTest::newRow("24 grouped") << 24 << true << "2^3*3";
    QTest::newRow("24 written out") << 24 << false << "2*2*2*3";
    // Numbers below 2 have no prime factors and give "1", including 0 and negative ones.
    QTest::newRow("1") << 1 << true << "1";
    QTest::newRow("0") << 0 << false << "1";
    QTest::newRow("negative") << -12 << true << "1";
    // The thousandth prime is 7919, so 10007 can't come from a table of the first thousand and has
    // to be recognised as what is left after dividing by 2.
    QTest::newRow("a factor beyond the first thousand primes") << 20014 << false << "2*10007";
    QTest::newRow("a prime beyond them") << 2147483647 << true << "2147483647";
    // 46337 squared is 2147117569, just within int, so the product does not overflow. The repeated
    // factor has to be found although it is almost the square root of the largest int.
    QTest::newRow("square of a large prime") << 46337 * 46337 << true << "46337^2";
    QTest::newRow("2^30") << 1073741824 << true << "2^30";
}

void TestNumberTheory::primeFactorTexts()
{
    QFETCH(int, n);
    QFETCH(bool, grouped);
    QFETCH(QString, expected);

    QCOMPARE(primeFactorText(n, grouped), expected);
}

QTEST_GUILESS_MAIN(TestNumberTheory)
#include "tst_numbertheory.moc"
