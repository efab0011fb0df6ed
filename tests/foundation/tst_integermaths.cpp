/*
 * Checks whole-number predicates, divisors, prime factors, quadratic roots, fractions with a
 * square root, and the cut from double to int, with many rows at the ends of the number ranges.
 * Other rows fix the answer for input that has no ordinary one: zero, negative numbers, NaN,
 * infinity or a prime beyond the tables. A data function declares typed columns and the test of
 * the same name fetches them by those names, so the values in a row must keep the column order and
 * type. The tests share no changing state and do not depend on their order.
 */
#include "IntegerMaths.h"
#include "NumberText.h"
#include "WzFraction.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace IntegerMaths;

class TestIntegerMaths : public QObject
{
    Q_OBJECT
private slots:
    void primeTables();
    void wholeNumberPredicates_data();
    void wholeNumberPredicates();
    void divides_data();
    void divides();
    void isSmallPrime_data();
    void isSmallPrime();
    void divisorsAndMultiples_data();
    void divisorsAndMultiples();
    void divisorTexts_data();
    void divisorTexts();
    void primeFactorTexts_data();
    void primeFactorTexts();
    void quadraticRoot_data();
    void quadraticRoot();
    void fraction_data();
    void fraction();
    void truncatedToInt_data();
    void truncatedToInt();
};

void TestIntegerMaths::primeTables()
{
    // The count and the last entry together pin each table: there are 78498 primes below a
    // million, and 7919 is the thousandth prime.
    QCOMPARE(primesBelowMillion().size(), 78498);
    QCOMPARE(primesBelowMillion().last(), 999983);
    QCOMPARE(firstThousandPrimes().size(), 1000);
    QCOMPARE(firstThousandPrimes().last(), 7919);
}

void TestIntegerMaths::wholeNumberPredicates_data()
{
    QTest::addColumn<double>("x");
    // prime and nonPrime are not opposites: in the rows below zero, minus one, 7.5, NaN and
    // infinity are neither.
    QTest::addColumn<bool>("prime");
    QTest::addColumn<bool>("nonPrime");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("square");
    QTest::addColumn<bool>("cube");

    QTest::newRow("two") << 2.0 << true << false << true << false << false;
    QTest::newRow("largest prime in table") << 999983.0 << true << false << true << false << false;
    // An error of 1e-10 is accepted as rounding noise, so 7.0000000001 counts as the prime 7.
    QTest::newRow("whole within tolerance")
        << 7.0000000001 << true << false << true << false << false;
    QTest::newRow("one is non-prime") << 1.0 << false << true << true << true << true;
    QTest::newRow("zero") << 0.0 << false << false << true << true << true;
    QTest::newRow("minus one") << -1.0 << false << false << true << false << true;
    QTest::newRow("minus eight is a cube") << -8.0 << false << false << true << false << true;
    // The first number past the range of the prime table. 1000000 = 1000^2 = 100^3, so it is a
    // square and a cube as well.
    QTest::newRow("million counts as non-prime")
        << 1000000.0 << false << true << true << true << true;
    QTest::newRow("composite") << 999999.0 << false << true << true << false << false;
    QTest::newRow("fraction") << 7.5 << false << false << false << false << false;
    // A double this large is an even whole number, so it cannot be prime although no table reaches
    // it. 1e300 is (1e150)^2 and (1e100)^3.
    QTest::newRow("huge") << 1e300 << false << true << true << true << true;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << false << false
                                  << false << false << false;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false << false << false
                              << false << false;
}

void TestIntegerMaths::wholeNumberPredicates()
{
    QFETCH(double, x);
    QFETCH(bool, prime);
    QFETCH(bool, nonPrime);
    QFETCH(bool, whole);
    QFETCH(bool, square);
    QFETCH(bool, cube);
    QCOMPARE(isPrime(x), prime);
    QCOMPARE(isNonPrime(x), nonPrime);
    QCOMPARE(isWholeNumber(x), whole);
    QCOMPARE(isPerfectSquare(x), square);
    QCOMPARE(isPerfectCube(x), cube);
}

void TestIntegerMaths::divides_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<bool>("expected");
    QTest::newRow("three divides twelve") << 3.0 << 12.0 << true;
    QTest::newRow("negative divisor") << -3.0 << 9.0 << true;
    QTest::newRow("four does not divide ten") << 4.0 << 10.0 << false;
    QTest::newRow("zero divides nothing") << 0.0 << 5.0 << false;
    QTest::newRow("divisor not whole") << 2.5 << 5.0 << false;
    QTest::newRow("dividend not whole") << 2.0 << 5.5 << false;
}

void TestIntegerMaths::divides()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(bool, expected);
    // The leading :: is needed because a plain divides would name this test slot. Global lookup
    // also reaches names through the using directive at the top.
    QCOMPARE(::divides(a, b), expected);
}

void TestIntegerMaths::isSmallPrime_data()
{
    QTest::addColumn<uint>("n");
    QTest::addColumn<bool>("expected");
    QTest::newRow("two") << 2u << true;
    QTest::newRow("thousandth prime") << 7919u << true;
    // 7927 is prime, but it is the 1001st; small means among the first thousand.
    QTest::newRow("next prime is not small") << 7927u << false;
    QTest::newRow("one") << 1u << false;
    QTest::newRow("largest unsigned") << std::numeric_limits<uint>::max() << false;
}

void TestIntegerMaths::isSmallPrime()
{
    QFETCH(uint, n);
    QFETCH(bool, expected);
    QCOMPARE(::isSmallPrime(n), expected);
}

void TestIntegerMaths::divisorsAndMultiples_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("gcd");
    QTest::addColumn<qint64>("lcm");
    QTest::newRow("common factor") << 12 << 18 << 6 << qint64(36);
    QTest::newRow("signs ignored") << -4 << 6 << 2 << qint64(12);
    // With a zero among the inputs the multiple is 1, not the 0 of the usual mathematical
    // definition.
    QTest::newRow("zero gives one as multiple") << 0 << 5 << 5 << qint64(1);
    QTest::newRow("both zero") << 0 << 0 << 0 << qint64(1);
    // The product no longer fits 32 bits; the multiple is still exact.
    QTest::newRow("multiple beyond 32 bits") << 65536 << 65537 << 1 << qint64(4295032832LL);
    // The absolute value of the smallest int, 2147483648, does not fit an int, so it needs a wider
    // or unsigned type. 2147483648 / 2 * 6 = 6442450944.
    QTest::newRow("extreme values")
        << std::numeric_limits<int>::min() << 6 << 2 << qint64(6442450944LL);
}

void TestIntegerMaths::divisorsAndMultiples()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, gcd);
    QFETCH(qint64, lcm);
    QCOMPARE(greatestCommonDivisor(a, b), gcd);
    QCOMPARE(leastCommonMultiple(a, b), lcm);
}

void TestIntegerMaths::divisorTexts_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("all of twelve") << 12 << 1 << 12 << QStringList {"1", "2", "3", "4", "6", "12"};
    // Divisors come in pairs d and n / d; for 36 the pair 6 and 6 must appear once. Both limits
    // are included, so 4 and 9 are listed.
    QTest::newRow("square root once") << 36 << 4 << 9 << QStringList {"4", "6", "9"};
    QTest::newRow("proper divisors") << 12 << 2 << 6 << QStringList {"2", "3", "4", "6"};
    QTest::newRow("zero has none") << 0 << 0 << 10 << QStringList {};
    QTest::newRow("negative has none") << -12 << -20 << 20 << QStringList {};
    QTest::newRow("prime") << 7919 << 1 << 7919 << QStringList {"1", "7919"};
}

void TestIntegerMaths::divisorTexts()
{
    QFETCH(int, n);
    QFETCH(int, low);
    QFETCH(int, high);
    QFETCH(QStringList, expected);
    QCOMPARE(::divisorTexts(n, low, high), expected);
    QCOMPARE(countDivisorsBetween(n, low, high), expected.size());
    QCOMPARE(countDivisorsBetween(36, 1, 36), 9);
}

void TestIntegerMaths::primeFactorTexts_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QStringList>("expected");
    // A number without factors yields the single text 1, not an empty list.
    QTest::newRow("one has no factors") << 1 << false << QStringList {"1"};
    QTest::newRow("zero has no factors") << 0 << true << QStringList {"1"};
    QTest::newRow("negative has no factors") << -12 << false << QStringList {"1"};
    QTest::newRow("repeated factors") << 360 << false << QStringList {"2", "2", "2", "3", "3", "5"};
    QTest::newRow("grouped powers") << 360 << true << QStringList {"2^3", "3^2", "5"};
    QTest::newRow("square of a small prime") << 7921 << false << QStringList {"89", "89"};
    QTest::newRow("square grouped") << 7921 << true << QStringList {"89^2"};
    // Primes past the small-prime table are not reported. From 15854 = 2 * 7927 the 2 is found and
    // 7927 is left out, so the product of the texts can be smaller than n.
    QTest::newRow("large cofactor dropped") << 2 * 7927 << false << QStringList {"2"};
    QTest::newRow("only a large prime") << 7927 << false << QStringList {"1"};
    QTest::newRow("largest even int") << std::numeric_limits<int>::max() - 1 << true
                                      << QStringList {"2", "3^2", "7", "11", "31", "151", "331"};
}

void TestIntegerMaths::primeFactorTexts()
{
    QFETCH(int, n);
    QFETCH(bool, grouped);
    QFETCH(QStringList, expected);
    QCOMPARE(::primeFactorTexts(n, grouped), expected);
}

void TestIntegerMaths::quadraticRoot_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("c");
    QTest::addColumn<int>("which");
    QTest::addColumn<double>("expected");
    QTest::newRow("smaller root") << 1.0 << -3.0 << 2.0 << 0 << 1.0;
    QTest::newRow("larger root") << 1.0 << -3.0 << 2.0 << 1 << 2.0;
    // The selector picks the sign before the square root, not the size of the result: for -x^2 +
    // 3x - 2, (-3 - 1) / -2 = 2 comes first.
    QTest::newRow("negative a swaps order") << -1.0 << 3.0 << -2.0 << 0 << 2.0;
    QTest::newRow("no real roots") << 1.0 << 0.0 << 1.0 << 0 << undefinedNumber;
    QTest::newRow("bad selector") << 1.0 << -3.0 << 2.0 << 2 << undefinedNumber;
}

void TestIntegerMaths::quadraticRoot()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, c);
    QFETCH(int, which);
    QFETCH(double, expected);
    QCOMPARE(::quadraticRoot(a, b, c, which), expected);
}

void TestIntegerMaths::fraction_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("found");
    QTest::addColumn<double>("numerator");
    QTest::addColumn<double>("denominator");
    // The value is read as numerator / denominator * sqrt(root); a plain fraction has root 1.
    QTest::addColumn<double>("root");

    QTest::newRow("three quarters") << 0.75 << true << 3.0 << 4.0 << 1.0;
    QTest::newRow("negative keeps sign on numerator") << -0.75 << true << -3.0 << 4.0 << 1.0;
    QTest::newRow("third") << 1.0 / 3.0 << true << 1.0 << 3.0 << 1.0;
    QTest::newRow("whole") << 7.0 << true << 7.0 << 1.0 << 1.0;
    QTest::newRow("half root two") << 0.7071067812 << true << 1.0 << 2.0 << 2.0;
    QTest::newRow("root six") << 2.4494897428 << true << 1.0 << 1.0 << 6.0;
    // sqrt(8) becomes 2 * sqrt(2): the square factor moves from the root to the numerator, which
    // also takes the sign.
    QTest::newRow("square factor taken out") << -2.8284271247 << true << -2.0 << 1.0 << 2.0;
    // sqrt(5221) / 23 is about 0.000006 below pi, so found() means a close match, not an exact
    // identity.
    QTest::newRow("pi as a near surd") << 3.141592653589793 << true << 1.0 << 23.0 << 5221.0;
    // When nothing is found, the value itself becomes the numerator, over 1 and with root 1, so
    // the formula still gives the value back.
    QTest::newRow("zero finds nothing") << 0.0 << false << 0.0 << 1.0 << 1.0;
    // 100001/2 needs the radicand 200002, beyond the 16-bit root.
    const double bigSurd = std::sqrt(50000.5);
    QTest::newRow("radicand too large") << bigSurd << false << bigSurd << 1.0 << 1.0;
    QTest::newRow("numerator beyond 32 bits") << 1e12 << false << 1e12 << 1.0 << 1.0;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false
                              << std::numeric_limits<double>::infinity() << 1.0 << 1.0;
}

void TestIntegerMaths::fraction()
{
    QFETCH(double, value);
    QFETCH(bool, found);
    QFETCH(double, numerator);
    QFETCH(double, denominator);
    QFETCH(double, root);
    const WzFraction fraction(value);
    QCOMPARE(fraction.found(), found);
    QCOMPARE(fraction.numerator(), numerator);
    QCOMPARE(fraction.denominator(), denominator);
    QCOMPARE(fraction.root(), root);
}

void TestIntegerMaths::truncatedToInt_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");

    // Differs from each int expected below, so a value wrongly refused or accepted shows up. It
    // has to equal the -7 that truncatedToInt() passes as fallback.
    constexpr int otherwise = -7;
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    QTest::newRow("positive fraction toward zero") << 2.9 << 2;
    QTest::newRow("negative fraction toward zero") << -2.9 << -2;
    QTest::newRow("largest int") << double(most) << most;
    // 2147483647.5 is exact as a double and drops to 2147483647, so a comparison with the largest
    // int itself would refuse too much.
    QTest::newRow("just below the largest int plus one") << double(most) + 0.5 << most;
    // 2147483648 no longer fits. The range has to be checked before the cast, since converting
    // such a double to int is undefined in C++.
    QTest::newRow("largest int plus one") << double(most) + 1.0 << otherwise;
    QTest::newRow("smallest int") << double(least) << least;
    // The same at the lower end: negative values above -2147483649 still truncate to a valid int.
    QTest::newRow("fraction below the smallest int") << double(least) - 0.5 << least;
    QTest::newRow("smallest int minus one") << double(least) - 1.0 << otherwise;
    QTest::newRow("undefined-number marker") << undefinedNumber << otherwise;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << otherwise;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << otherwise;
    QTest::newRow("minus infinity") << -std::numeric_limits<double>::infinity() << otherwise;
}

void TestIntegerMaths::truncatedToInt()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(::truncatedToInt(value, -7), expected);
}

QTEST_GUILESS_MAIN(TestIntegerMaths)
#include "tst_integermaths.moc"
