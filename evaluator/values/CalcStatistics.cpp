/*
 * Computes summary figures for one list: totals, averages, spreads, order statistics, extremes,
 * modes and regression results. Sum, mean, the spreads, the order statistics and mode begin with
 * accumulate, which leaves the sum, the sum of squares and the count in the caller's value; later
 * steps read those fields, so it has to run first. The order statistics then rank a sorted copy
 * through valueAtRank, while the extremes compare interval bounds and leave the work fields alone.
 * Sums, spreads and extremes pass through numberValue, which turns an infinite or NaN result into
 * the error value.
 */
#include "CalcStatistics.h"

#include "CalcRegression.h"
#include "CalcSets.h"
#include "NumberText.h"

#include <algorithm>
#include <cmath>

namespace {

// Where the scans for a largest value start. They presume data above it, because an element that
// is not greater never takes its place.
constexpr double lowestStart = -1e15;
constexpr double highestStart = 1e15;
// More tied values than this are no mode.
constexpr int mostTiedModes = 3;

WzCalcValue errorValue()
{
    WzCalcValue value;
    value.m_error = true;
    return value;
}

// A result that is not a number (a total frequency of 0, one value for a sample spread) is
// undefined rather than a printed "nan".
WzCalcValue numberValue(double x)
{
    return std::isfinite(x) ? WzCalcValue(x) : errorValue();
}

// An empty list answers false here, so callers that must refuse one test isEmpty themselves.
bool hasUndefined(const QList<WzCalcNumber> &numbers)
{
    return std::any_of(numbers.cbegin(), numbers.cend(),
        [](const WzCalcNumber &number) { return number.isUndefined(); });
}

// Fills the work fields; false when there is nothing to compute from.
bool accumulate(WzCalcValue &value)
{
    // Cleared before the early return, so a refused list leaves zeros instead of the totals of an
    // earlier operation.
    value.m_sum = 0.0;
    value.m_sum2 = 0.0;
    value.m_count = 0;
    if (value.m_elements.isEmpty() || hasUndefined(value.m_elements))
        return false;
    for (const WzCalcNumber &number : std::as_const(value.m_elements)) {
        const double x = number.toDouble();
        value.m_sum += number.m_frequency * x;
        value.m_sum2 += number.m_frequency * x * x;
        value.m_count += number.m_frequency;
    }
    return true;
}

// Q/N - (S/N)^2; rounding can take equal data a hair below zero, which is no spread at all.
double spread(const WzCalcValue &value)
{
    const double n = value.m_count;
    const double result = value.m_sum2 / n - (value.m_sum / n) * (value.m_sum / n);
    // When the frequencies are all 0 the result is NaN, which fails this comparison and passes
    // through, so that numberValue can report the error.
    return result < 0.0 ? 0.0 : result;
}

double largestUpper(const QList<WzCalcNumber> &numbers)
{
    double largest = lowestStart;
    for (const WzCalcNumber &number : numbers)
        largest = std::max(largest, CalcStatistics::upperOf(number));
    return largest;
}

double smallestLower(const QList<WzCalcNumber> &numbers)
{
    double smallest = highestStart;
    for (const WzCalcNumber &number : numbers)
        smallest = std::min(smallest, CalcStatistics::lowerOf(number));
    return smallest;
}

// Which stretch of the sorted data orderStatistic takes the middle of: the whole, the lower half
// or the upper half.
enum class Rank
{
    Median,
    LowerQuartile,
    UpperQuartile
};

// Works on WzCalcNumber rather than double so that the half stays a fraction: 2 and 3 add to 5,
// and dividing by 2 gives coefficient 5 over denominator 2.
WzCalcNumber averageOfRanks(
    const WzCalcValue &value, const QList<WzCalcNumber> &sorted, qint64 a, qint64 b)
{
    const WzCalcNumber both = WzCalcNumber::add(CalcStatistics::valueAtRank(value, sorted, a),
        CalcStatistics::valueAtRank(value, sorted, b));
    return WzCalcNumber::divide(both, WzCalcNumber(2.0));
}

// The median of `count` data values from rank `start`.
WzCalcNumber middleOf(
    const WzCalcValue &value, const QList<WzCalcNumber> &sorted, qint64 start, qint64 count)
{
    // Ranks count from 0. Five values from rank 0 have their middle at rank 2; four have none, so
    // ranks 1 and 2 are averaged.
    const qint64 half = count / 2;
    if (count % 2 == 1)
        return CalcStatistics::valueAtRank(value, sorted, start + half);
    return averageOfRanks(value, sorted, start + half - 1, start + half);
}

WzCalcValue orderStatistic(WzCalcValue &value, Rank rank)
{
    if (!accumulate(value) || value.m_count < 1)
        return errorValue();
    // Sorting a copy keeps the caller's element order, on which the pairing with m_yElements and
    // the position functions depend.
    QList<WzCalcNumber> sorted = value.m_elements;
    std::stable_sort(sorted.begin(), sorted.end(), WzCalcNumber::lessThan);
    const qint64 n = value.m_count;
    const qint64 h = n / 2;
    // One data value has no halves to take a quartile of.
    if (rank != Rank::Median && h < 1)
        return errorValue();
    switch (rank) {
    case Rank::Median:
        return WzCalcValue(middleOf(value, sorted, 0, n));
    case Rank::LowerQuartile:
        return WzCalcValue(middleOf(value, sorted, 0, h));
    case Rank::UpperQuartile:
        // With an odd count the median belongs to neither half, so the upper half starts one rank
        // later. For 1 to 7, h is 3: the lower half is ranks 0 to 2 with middle 2, the upper one
        // ranks 4 to 6 with middle 6. For 1 to 8 the halves meet at rank 4 and give 2.5 and 6.5.
        return WzCalcValue(middleOf(value, sorted, n % 2 == 0 ? h : h + 1, h));
    }
    return errorValue();
}

WzCalcNumber textElement(const QString &text)
{
    WzCalcNumber number;
    number.m_coefficient = 1.0;
    number.m_text = text;
    number.m_form = CalcForm::Text;
    return number;
}

QString modeText(const WzCalcNumber &number)
{
    return numberToText(number.toDouble(), -1);
}

// Picks one figure from the regression's result list; the callers below use 0 for r, 1 for the
// slope and 2 for the intercept.
WzCalcValue regressionMember(WzCalcValue &value, int member)
{
    const WzCalcValue results = CalcRegression::regression(value);
    // No line through no data: undefined rather than the empty result's zero number.
    if (member < results.m_elements.size())
        return WzCalcValue(results.m_elements.at(member));
    return errorValue();
}

// A missing member becomes the marker, which lets regressionResiduals recognise an unknown line
// with one comparison.
double memberOrUndefined(const WzCalcValue &value, int member)
{
    return member < value.m_elements.size() ? value.m_elements.at(member).toDouble()
                                            : undefinedNumber;
}

} // namespace

namespace CalcStatistics {

double valueOf(const WzCalcNumber &number)
{
    return number.toDouble();
}

double upperOf(const WzCalcNumber &number)
{
    // Tested first, because the bounds of an undefined number are no values to scale.
    if (number.isUndefined())
        return undefinedNumber;
    if (number.isInterval())
        return number.m_upper * std::sqrt(number.m_radicand) / number.m_denominator;
    return number.toDouble();
}

double lowerOf(const WzCalcNumber &number)
{
    if (number.isUndefined())
        return undefinedNumber;
    if (number.isInterval())
        return number.m_lower * std::sqrt(number.m_radicand) / number.m_denominator;
    return number.toDouble();
}

WzCalcNumber valueAtRank(const WzCalcValue &value, const QList<WzCalcNumber> &sorted, qint64 k)
{
    qint64 total = 0;
    for (const WzCalcNumber &number : sorted)
        total += number.m_frequency;
    // Covers a rank past the last data value and a list whose frequencies add up to nothing.
    if (k + 1 > total || total < 1)
        return value.m_number;
    qint64 before = 0;
    for (const WzCalcNumber &number : sorted) {
        // Finds the element whose run of equal ranks contains k; elements of frequency 0 occupy no
        // rank and are passed over.
        if (number.m_frequency > 0 && before + number.m_frequency >= k + 1) {
            const double x = number.toDouble();
            if (x == undefinedNumber)
                return WzCalcNumber(x);
            const double lower = lowerOf(number);
            const double width = upperOf(number) - lower;
            // Each of the f members sits in the middle of its own f-th of the interval. For 10~20
            // with frequency 4 the slices are 2.5 wide, so ranks 0 to 3 give 11.25, 13.75, 16.25
            // and 18.75. A single number has width 0 and gives itself.
            return WzCalcNumber(lower + width / number.m_frequency * double(k + 1 - before - 0.5));
        }
        before += number.m_frequency;
    }
    return value.m_number;
}

// Counts without accumulate, so an empty list gives 0 here and an undefined element still adds its
// frequency.
WzCalcValue total(WzCalcValue &value)
{
    value.m_count = 0;
    for (const WzCalcNumber &number : std::as_const(value.m_elements))
        value.m_count += number.m_frequency;
    return WzCalcValue(double(value.m_count));
}

WzCalcValue sum(WzCalcValue &value)
{
    return accumulate(value) ? numberValue(value.m_sum) : errorValue();
}

WzCalcValue mean(WzCalcValue &value)
{
    return accumulate(value) ? numberValue(value.m_sum / value.m_count) : errorValue();
}

WzCalcValue variance(WzCalcValue &value)
{
    return accumulate(value) ? numberValue(spread(value)) : errorValue();
}

WzCalcValue populationStandardDeviation(WzCalcValue &value)
{
    return accumulate(value) ? numberValue(std::sqrt(spread(value))) : errorValue();
}

WzCalcValue standardDeviation(WzCalcValue &value)
{
    if (!accumulate(value))
        return errorValue();
    const double n = value.m_count;
    // The factor n / (n - 1) turns the population variance into the sample one: 2 and 4 have
    // spread 1, times 2 / 1 is 2, so the result is sqrt(2). A count of 1 divides by zero, and
    // numberValue makes that the error value.
    return numberValue(std::sqrt(spread(value) * n / (n - 1.0)));
}

WzCalcValue median(WzCalcValue &value)
{
    return orderStatistic(value, Rank::Median);
}

WzCalcValue lowerQuartile(WzCalcValue &value)
{
    return orderStatistic(value, Rank::LowerQuartile);
}

WzCalcValue upperQuartile(WzCalcValue &value)
{
    return orderStatistic(value, Rank::UpperQuartile);
}

WzCalcValue interquartileRange(WzCalcValue &value)
{
    // Each quartile sorts and accumulates anew, and either may fail, so both are checked before
    // subtracting.
    const WzCalcValue upper = upperQuartile(value);
    const WzCalcValue lower = lowerQuartile(value);
    if (upper.m_error || lower.m_error)
        return errorValue();
    return WzCalcValue::subtract(upper, lower);
}

WzCalcValue maximum(WzCalcValue &value)
{
    if (value.m_elements.isEmpty() || hasUndefined(value.m_elements))
        return errorValue();
    return numberValue(largestUpper(value.m_elements));
}

WzCalcValue minimum(WzCalcValue &value)
{
    if (value.m_elements.isEmpty() || hasUndefined(value.m_elements))
        return errorValue();
    return numberValue(smallestLower(value.m_elements));
}

WzCalcValue range(WzCalcValue &value)
{
    if (value.m_elements.isEmpty() || hasUndefined(value.m_elements))
        return errorValue();
    // Measured from bound to bound, not between midpoints: 2~4 and 6~8 have range 6.
    return numberValue(largestUpper(value.m_elements) - smallestLower(value.m_elements));
}

WzCalcValue maximumPosition(WzCalcValue &value)
{
    if (hasUndefined(value.m_elements))
        return WzCalcValue(-1.0);
    double largest = lowestStart;
    int position = -1;
    for (int i = 0; i < value.m_elements.size(); ++i) {
        const double upper = upperOf(value.m_elements.at(i));
        // The strict comparison keeps the first of equal maxima. Positions count elements, so
        // frequencies play no part.
        if (upper > largest) {
            largest = upper;
            position = i + 1;
        }
    }
    return WzCalcValue(double(position));
}

WzCalcValue minimumPosition(WzCalcValue &value)
{
    if (hasUndefined(value.m_elements))
        return WzCalcValue(-1.0);
    double smallest = highestStart;
    int position = -1;
    for (int i = 0; i < value.m_elements.size(); ++i) {
        const double lower = lowerOf(value.m_elements.at(i));
        if (lower < smallest) {
            smallest = lower;
            position = i + 1;
        }
    }
    return WzCalcValue(double(position));
}

WzCalcValue mode(WzCalcValue &value)
{
    if (!accumulate(value) || value.m_count < 1)
        return errorValue();
    WzCalcValue merged;
    // Merging happens on a copy because the caller's list must keep its elements.
    merged.m_elements = value.m_elements;
    CalcSets::mergeEqualElements(merged);
    int highest = 0;
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < merged.m_elements.size(); ++i) {
        const int frequency = merged.m_elements.at(i).m_frequency;
        if (frequency > highest) {
            highest = frequency;
            positions = {i};
        } else if (frequency == highest && positions.size() <= mostTiedModes) {
            // Ties are collected only up to one more than the limit; the fourth entry is enough to
            // tell that there are too many.
            positions.append(i);
        }
    }
    if (highest < 2 || positions.size() > mostTiedModes)
        return WzCalcValue(QStringLiteral("No Mode"));
    const auto text
        = [&merged, &positions](int i) { return modeText(merged.m_elements.at(positions.at(i))); };
    // A single mode stays a number that can be calculated with; only ties become text.
    if (positions.size() == 1)
        return WzCalcValue(merged.m_elements.at(positions.constFirst()).toDouble());
    if (positions.size() == 2)
        return WzCalcValue(textElement(text(0) + QLatin1String(" and ") + text(1)));
    return WzCalcValue(
        textElement(text(0) + QLatin1String(", ") + text(1) + QLatin1String(" and ") + text(2)));
}

WzCalcValue regressionR(WzCalcValue &value)
{
    return regressionMember(value, 0);
}

WzCalcValue regressionSlope(WzCalcValue &value)
{
    return regressionMember(value, 1);
}

WzCalcValue regressionIntercept(WzCalcValue &value)
{
    return regressionMember(value, 2);
}

WzCalcValue regressionResiduals(WzCalcValue &value)
{
    if (!value.m_bivariate || value.m_elements.isEmpty()
        || value.m_yElements.size() != value.m_elements.size())
        return {};
    const WzCalcValue results = CalcRegression::regression(value);
    const double slope = memberOrUndefined(results, 1);
    const double intercept = memberOrUndefined(results, 2);
    WzCalcValue residuals;
    // Without a line each pair still gets an entry, the marker, so the residuals stay as long as
    // the data. With slope 2 and intercept 1, the pair (3, 8) leaves 8 - 7 = 1.
    const bool lineKnown = slope != undefinedNumber && intercept != undefinedNumber;
    for (qsizetype i = 0; i < value.m_elements.size(); ++i) {
        const double x = value.m_elements.at(i).toDouble();
        const double y = value.m_yElements.at(i).toDouble();
        residuals.appendNumber(
            WzCalcNumber(lineKnown ? y - (x * slope + intercept) : undefinedNumber));
    }
    return residuals;
}

} // namespace CalcStatistics
