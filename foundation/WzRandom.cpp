#include "WzRandom.h"

#include "IntegerMaths.h"
#include "RandomValues.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Counting loops stop here (about a second of draws) rather than run away on a mean or a
// probability that no count can reach.
constexpr qint64 drawLimit = 100000000;

// Upper case without the look-alikes 0, 1, I and O, then lower case without i, l and o.
constexpr char codeAlphabet[] = "YZ23456789ABCDEFGHJKLMNPQRSTUVWXabcdefghjkmnpqrstuvwxyz";
static_assert(sizeof(codeAlphabet) - 1 == 55);

double unit()
{
    return nextRandomUnit();
}

// A count too large for an int (a failure probability within a hair of 1) stays at the largest.
int truncatedCount(double x)
{
    return IntegerMaths::truncatedToInt(x, std::numeric_limits<int>::max());
}

} // namespace

bool WzRandom::chance(double p) const
{
    return unit() >= 1.0 - p;
}

int WzRandom::uniformInt(int low, int high) const
{
    const double span = static_cast<double>(high) - low + 1.0;
    return truncatedCount(low + std::trunc(unit() * span));
}

int WzRandom::binomial(int n, double p) const
{
    int count = 0;
    for (int i = 0; i < n; ++i) {
        if (chance(p))
            ++count;
    }
    return count;
}

double WzRandom::exponential(double mean) const
{
    return -mean * std::log(1.0 - unit());
}

int WzRandom::geometric(double q) const
{
    if (!(q < 1.0))
        return -1;
    if (q <= 0.0)
        return 0;
    return truncatedCount(std::log(1.0 - unit()) / std::log(q));
}

int WzRandom::hypergeometric(int draws, int successes, int population) const
{
    int count = 0;
    double left = successes;
    double size = population;
    for (int i = 0; i < draws && size > 0; ++i) {
        if (left / size >= unit()) {
            ++count;
            left -= 1.0;
        }
        size -= 1.0;
    }
    return count;
}

int WzRandom::negativeBinomial(int n, double p) const
{
    if (n < 1)
        return 0;
    if (!(p > 0.0))
        return -1;
    qint64 trials = 0;
    int successes = 0;
    while (successes < n) {
        if (++trials > drawLimit)
            return -1;
        if (p >= unit())
            ++successes;
    }
    return static_cast<int>(trials);
}

double WzRandom::normal(double mean, double standardDeviation) const
{
    const double u = unit();
    // u can be exactly 0, whose logarithm has no normal variate; the next representable draw
    // stands in for it.
    const double q = std::max(std::min(u, 1.0 - u), 0x1.0p-53);
    const double t = std::sqrt(-2.0 * std::log(q));
    const double r
        = ((((4.53642210148e-5 * t + 0.0204231210245) * t + 0.342242088547) * t + 1.0) * t
              + 0.322232431088)
        / ((((0.0038560700634 * t + 0.10353775285) * t + 0.531103462366) * t + 0.588581570495) * t
            + 0.099348462606);
    const double z = u < 0.5 ? r - t : t - r;
    return mean + z * standardDeviation;
}

int WzRandom::poisson(double mean) const
{
    if (!(mean > 0.0) || !std::isfinite(mean))
        return -1;
    qint64 count = 0;
    double sum = 0.0;
    while (sum < mean) {
        if (++count > drawLimit)
            return -1;
        sum += -std::log(1.0 - unit());
    }
    return static_cast<int>(count - 1);
}

QString WzRandom::codeText(int n, bool withLowerCase) const
{
    QString code;
    if (n < 1)
        return code;
    code.reserve(n);
    const double size = withLowerCase ? 55.0 : 32.0;
    for (int i = 0; i < n; ++i)
        code.append(QLatin1Char(codeAlphabet[static_cast<int>(unit() * size)]));
    return code;
}
