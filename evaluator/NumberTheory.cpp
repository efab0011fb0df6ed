#include "NumberTheory.h"

#include "CalcSets.h"
#include "NumberText.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace NumberTheory {

namespace {

// 170! is the largest factorial a double holds.
constexpr int kLargestFactorial = 170;

// Doubles from 2^53 on are all even, so no larger whole double can be prime; below it the
// products of the running result stay exact enough to round back to the whole number.
constexpr double kExactWholeLimit = 9007199254740992.0;

double wholeOrUndefined(double result)
{
    if (!std::isfinite(result))
        return undefinedNumber;
    return result < kExactWholeLimit ? std::round(result) : result;
}

__extension__ typedef unsigned __int128 WideProduct;

quint64 multiplyModulo(quint64 a, quint64 b, quint64 modulus)
{
    return static_cast<quint64>(static_cast<WideProduct>(a) * b % modulus);
}

quint64 powerModulo(quint64 base, quint64 exponent, quint64 modulus)
{
    quint64 result = 1;
    base %= modulus;
    while (exponent > 0) {
        if (exponent & 1U)
            result = multiplyModulo(result, base, modulus);
        base = multiplyModulo(base, base, modulus);
        exponent >>= 1U;
    }
    return result;
}

// One Miller-Rabin round: false when `witness` proves n (odd, above the witness) composite.
bool passesRound(quint64 n, quint64 oddPart, int twos, quint64 witness)
{
    quint64 x = powerModulo(witness, oddPart, n);
    if (x == 1 || x == n - 1)
        return true;
    for (int i = 1; i < twos; ++i) {
        x = multiplyModulo(x, x, n);
        if (x == n - 1)
            return true;
    }
    return false;
}

} // namespace

double factorial(int n)
{
    if (n < 0 || n > kLargestFactorial)
        return undefinedNumber;
    double result = 1.0;
    for (int k = 2; k <= n; ++k)
        result *= k;
    return result;
}

double combinations(double n, double r)
{
    n = std::trunc(n);
    r = std::trunc(r);
    // C(n, r) = C(n, n - r); the running product C(n - k + i, i) only grows, so it either ends
    // or overflows within about 1100 steps.
    const double k = std::min(r, n - r);
    double result = 1.0;
    for (double i = 1.0; i <= k && std::isfinite(result); ++i)
        result = result * (n - k + i) / i;
    return wholeOrUndefined(result);
}

double permutations(double n, double r)
{
    n = std::trunc(n);
    r = std::trunc(r);
    // n (n - 1) ... (n - r + 1): every factor but the last is at least 2, so the product ends or
    // overflows within about 1100 steps; counting the steps, not the factors, also ends where
    // n is too large for n - 1 to differ from n.
    double result = 1.0;
    for (double i = 0.0; i < r && std::isfinite(result); ++i)
        result *= n - i;
    return wholeOrUndefined(result);
}

bool isPrime(quint64 n)
{
    static constexpr std::array<quint64, 12> witnesses {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37};
    if (n < 2)
        return false;
    for (const quint64 p : witnesses) {
        if (n % p == 0)
            return n == p;
    }
    quint64 oddPart = n - 1;
    int twos = 0;
    while ((oddPart & 1U) == 0) {
        oddPart >>= 1U;
        ++twos;
    }
    // These twelve witnesses decide every n below 3.3 * 10^24.
    for (const quint64 witness : witnesses) {
        if (!passesRound(n, oddPart, twos, witness))
            return false;
    }
    return true;
}

bool isPrimeValue(double x)
{
    // Rounded half away from zero: adding a half to an odd number just below 2^53 would round
    // it to the even one above.
    const double whole = std::round(x);
    if (!(std::abs(x - whole) <= 1e-8))
        return false;
    if (whole < 2.0 || whole >= kExactWholeLimit)
        return false;
    return isPrime(static_cast<quint64>(whole));
}

QString primeFactorText(int n, bool grouped)
{
    const WzCalcValue factors = CalcSets::primeFactors(n, grouped);
    QStringList texts;
    for (const WzCalcNumber &factor : factors.m_elements) {
        QString text = numberToText(factor.toDouble());
        if (factor.m_frequency > 1)
            text += QLatin1Char('^') + numberToText(factor.m_frequency);
        texts.append(text);
    }
    return texts.join(QLatin1Char('*'));
}

} // namespace NumberTheory
