/*
 * Tests on doubles first compare the value with its rounded self within numberTolerance; the prime
 * tests then narrow it to int and search a sorted table. The tables are built on first use and
 * kept, the short one being cut from the long one. Counting and listing divisors share one walk up
 * to the square root, while factoring tries the short table's primes in order.
 */
#include "IntegerMaths.h"

#include "NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace IntegerMaths {

namespace {

constexpr int primeLimit = 1000000;

double roundHalfUp(double x)
{
    return std::floor(x + 0.5);
}

// x as an int when it is whole and lies within [low, high).
bool wholeInRange(double x, double low, double high, int &n)
{
    if (!isWholeNumber(x))
        return false;
    const double rounded = roundHalfUp(x);
    // Tested while still a double, because converting a value beyond int is undefined. NaN and
    // infinities have already failed the whole-number test.
    if (rounded < low || rounded >= high)
        return false;
    n = static_cast<int>(rounded);
    return true;
}

bool inPrimeTable(int n)
{
    const QList<int> &primes = primesBelowMillion();
    return std::binary_search(primes.cbegin(), primes.cend(), n);
}

} // namespace

bool isWholeNumber(double x)
{
    return std::abs(x - roundHalfUp(x)) <= numberTolerance;
}

bool isPerfectSquare(double x)
{
    return x >= 0 && isWholeNumber(std::sqrt(x));
}

bool isPerfectCube(double x)
{
    return isWholeNumber(std::cbrt(x));
}

bool divides(double a, double b)
{
    // The zero test stands before b / a, so short-circuiting keeps a zero divisor out of the
    // division.
    return isWholeNumber(a) && isWholeNumber(b) && std::abs(a) > numberTolerance
        && isWholeNumber(b / a);
}

bool isPrime(double x)
{
    int n = 0;
    return wholeInRange(x, 2, primeLimit, n) && inPrimeTable(n);
}

bool isNonPrime(double x)
{
    if (!isWholeNumber(x) || x <= 0)
        return false;
    int n = 0;
    if (!wholeInRange(x, 0, primeLimit, n))
        return true;
    return !inPrimeTable(n);
}

bool isSmallPrime(unsigned int n)
{
    const QList<int> &primes = firstThousandPrimes();
    // The bound comes first so that values above the int range never reach the cast.
    return n <= 7919 && std::binary_search(primes.cbegin(), primes.cend(), static_cast<int>(n));
}

const QList<int> &primesBelowMillion()
{
    static const QList<int> primes = [] {
        std::vector<bool> composite(primeLimit, false);
        QList<int> found;
        found.reserve(78498);
        for (int i = 2; i < primeLimit; ++i) {
            if (composite[i])
                continue;
            found.append(i);
            // Smaller multiples were struck out by smaller primes. The square passes the int range
            // from i = 46341 on, hence the 64-bit counter.
            for (qint64 multiple = qint64(i) * i; multiple < primeLimit; multiple += i)
                composite[multiple] = true;
        }
        return found;
    }();
    return primes;
}

const QList<int> &firstThousandPrimes()
{
    static const QList<int> primes = primesBelowMillion().first(1000);
    return primes;
}

int greatestCommonDivisor(int a, int b)
{
    qint64 x = std::llabs(a);
    qint64 y = std::llabs(b);
    while (y != 0) {
        const qint64 rest = x % y;
        x = y;
        y = rest;
    }
    // Only gcd(INT_MIN, 0 or INT_MIN) does not fit; it wraps to INT_MIN as 32-bit code did.
    return static_cast<int>(x);
}

qint64 leastCommonMultiple(int a, int b)
{
    if (a == 0 || b == 0)
        return 1;
    // The outer llabs turns a divisor that wrapped to INT_MIN back into 2^31.
    const qint64 divisor = std::llabs(qint64(greatestCommonDivisor(a, b)));
    return std::llabs(qint64(a)) / divisor * std::llabs(qint64(b));
}

namespace {

// Calls visit(d) for the small divisor d and visit(n / d) for its partner, d from 1 to sqrt(n).
template<typename Visit>
void forEachDivisorPair(int n, Visit visit)
{
    if (n < 1)
        return;
    const int root = static_cast<int>(std::floor(std::sqrt(static_cast<double>(n))));
    for (int i = 1; i <= root; ++i) {
        if (n % i != 0)
            continue;
        visit(i, n / i);
    }
}

} // namespace

int countDivisorsBetween(int n, int low, int high)
{
    int count = 0;
    forEachDivisorPair(n, [&](int small, int large) {
        if (small >= low && small <= high)
            ++count;
        // For a square number the last pair is the root twice, 6 and 6 for 36, and counts once.
        if (large != small && large >= low && large <= high)
            ++count;
    });
    return count;
}

QStringList divisorTexts(int n, int low, int high)
{
    QStringList small;
    QStringList large;
    forEachDivisorPair(n, [&](int lower, int upper) {
        if (lower >= low && lower <= high)
            small.append(numberToText(lower));
        // Partners shrink as the small divisors grow, so prepending keeps them ascending: 12
        // yields 1, 2, 3 and 4, 6, 12.
        if (upper != lower && upper >= low && upper <= high)
            large.prepend(numberToText(upper));
    });
    return small + large;
}

QStringList primeFactorTexts(int n, bool grouped)
{
    QList<int> factors;
    for (const int prime : firstThousandPrimes()) {
        // Also keeps 0 from the loop below, where 0 % 2 == 0 would hold for ever.
        if (n < 2)
            break;
        while (n % prime == 0) {
            factors.append(prime);
            n /= prime;
        }
    }
    QStringList texts;
    for (qsizetype i = 0; i < factors.size();) {
        qsizetype run = 1;
        if (grouped) {
            // Equal factors are adjacent because primes are tried in ascending order: 72 gives 2,
            // 2, 2, 3, 3, then 2^3 and 3^2.
            while (i + run < factors.size() && factors.at(i + run) == factors.at(i))
                ++run;
        }
        QString text = numberToText(factors.at(i));
        if (run > 1)
            text += QLatin1Char('^') + numberToText(run);
        texts.append(text);
        i += run;
    }
    if (texts.isEmpty())
        texts.append(QStringLiteral("1"));
    return texts;
}

double quadraticRoot(double a, double b, double c, int which)
{
    const double discriminant = b * b - 4 * a * c;
    if (discriminant < 0 || (which != 0 && which != 1))
        return undefinedNumber;
    const double root = std::sqrt(discriminant);
    // With a above zero, which 0 is the smaller root: 1, -5, 6 give 2 and 3. A negative a swaps
    // them.
    return which == 0 ? (-b - root) / (2 * a) : (-b + root) / (2 * a);
}

int clampInt(int value, int low, int high)
{
    return std::max(low, std::min(high, value));
}

double clampDouble(double value, double low, double high)
{
    // NaN fails both comparisons and comes out as low, which also wins when low exceeds high.
    return std::max(low, value > high ? high : value);
}

int divideBy15(int n)
{
    return n / 15;
}

int truncatedToInt(double value, int otherwise)
{
    const double whole = std::trunc(value);
    // Negated so that NaN, which fails these comparisons, takes the fallback. Truncating
    // beforehand lets 2147483647.9 through as 2147483647.
    if (!(whole >= double(std::numeric_limits<int>::min())
            && whole <= double(std::numeric_limits<int>::max())))
        return otherwise;
    return static_cast<int>(whole);
}

} // namespace IntegerMaths
