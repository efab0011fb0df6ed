/*
 * Searches for the exact form once, in the constructor: first the magnitude as a plain fraction,
 * then its square as a fraction whose root is simplified to a surd. The accessors only report the
 * outcome.
 */
#include "WzFraction.h"

#include "IntegerMaths.h"
#include "NumberText.h"

#include <cmath>
#include <limits>

namespace {

// Denominators a person would write, most likely first.
constexpr int candidateDenominators[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15, 16, 18, 20, 24, 25,
    27, 30, 32, 33, 36, 40, 45, 50, 60, 70, 75, 80, 90, 100, 150, 180, 200, 250, 300, 360, 400, 500,
    600, 700, 720, 750, 800, 900, 1000, 11, 13, 14, 17, 19, 21, 22, 23, 26, 28};

struct Ratio
{
    qint64 numerator = 0;
    qint64 denominator = 1;
};

qint64 gcd64(qint64 a, qint64 b)
{
    a = std::llabs(a);
    b = std::llabs(b);
    while (b != 0) {
        const qint64 rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

void reduce(Ratio &ratio)
{
    const qint64 divisor = gcd64(ratio.numerator, ratio.denominator);
    if (divisor > 1) {
        ratio.numerator /= divisor;
        ratio.denominator /= divisor;
    }
}

// The first candidate d whose multiple d x v lies within the tolerance of a non-zero whole
// number. Numerators beyond 32 bits are no exact form anyone would want shown.
bool findFraction(double v, double tolerance, Ratio &ratio)
{
    if (!std::isfinite(v))
        return false;
    for (const int d : candidateDenominators) {
        const double x = d * v;
        // The tolerance applies to the multiple, so larger denominators demand a closer fit. Zero
        // fits no candidate and stays "not found".
        if (std::abs(x - std::floor(x + 0.5)) > tolerance || std::abs(x) <= tolerance)
            continue;
        const double rounded = std::round(x);
        if (std::abs(rounded) > std::numeric_limits<int>::max())
            return false;
        ratio.numerator = static_cast<qint64>(rounded);
        ratio.denominator = d;
        // Reducing also reaches denominators outside the list: 3/350 first fits as 6/700.
        reduce(ratio);
        return true;
    }
    return false;
}

} // namespace

WzFraction::WzFraction(double value)
    : m_value(value)
{
    const double magnitude = std::abs(value);
    const int sign = value < 0 ? -1 : 1;

    Ratio plain;
    if (findFraction(magnitude, 1e-5, plain)) {
        m_numerator = static_cast<int>(sign * plain.numerator);
        m_denominator = static_cast<int>(plain.denominator);
        m_found = true;
        return;
    }
    Ratio squared;
    // A value near a fraction but not within 1e-5 of it, such as 0.3334, gets no exact form
    // instead of a misleading surd.
    if (findFraction(magnitude, 0.001, plain)
        || !findFraction(magnitude * magnitude, 0.001, squared))
        return;

    qint64 radicand = squared.numerator;
    qint64 outer = 0;
    const double root = std::sqrt(static_cast<double>(squared.denominator));
    // A square denominator leaves the root whole: 3/4 gives sqrt(3)/2. Otherwise n/q is rewritten
    // as sqrt(n x q)/q, so 1/2 gives sqrt(2)/2.
    if (std::abs(root - std::floor(root + 0.5)) <= numberTolerance) {
        outer = static_cast<qint64>(std::floor(root + 0.5));
    } else {
        radicand *= squared.denominator;
        outer = squared.denominator;
    }
    qint64 multiplier = 1;
    const QList<int> &primes = IntegerMaths::firstThousandPrimes();
    // Moves square factors out of the root. The index advances only when a prime's square no
    // longer divides, so repeated factors come out too: 72 becomes 18, then 2, with multiplier 6.
    for (qsizetype i = 0; i < 100 && radicand > 1;) {
        const qint64 square = qint64(primes.at(i)) * primes.at(i);
        if (radicand <= square)
            break;
        if (radicand % square == 0) {
            radicand /= square;
            multiplier *= primes.at(i);
        } else {
            ++i;
        }
    }
    if (radicand > std::numeric_limits<qint16>::max())
        return;
    Ratio surd {multiplier, outer};
    // The multiplier can share a factor with the denominator: a square of 1/8 gives 2/8 x sqrt(2),
    // reduced to 1/4 x sqrt(2).
    reduce(surd);
    m_numerator = static_cast<int>(sign * surd.numerator);
    m_denominator = static_cast<int>(surd.denominator);
    m_root = static_cast<qint16>(radicand);
    m_found = true;
}

// With nothing found, value / 1 x sqrt(1) still yields the value, so callers can use the same
// formula either way.
double WzFraction::numerator() const
{
    return m_found ? m_numerator : m_value;
}

double WzFraction::denominator() const
{
    return m_found ? m_denominator : 1.0;
}

double WzFraction::root() const
{
    return m_found ? m_root : 1.0;
}
