/*
 * Groups data into classes of equal width, fits a straight line by least squares and takes centred
 * moving averages. Grouping picks a round width, lays empty classes from below the smallest value
 * to the largest, and then adds each element's frequency to one class. Input that cannot be worked
 * on gives a default-made value, while a single result that does not exist within a regression is
 * set to undefinedNumber. The caller's data are never changed.
 */
#include "CalcRegression.h"

#include "CalcStatistics.h"
#include "EvaluatorLogging.h"
#include "NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// 0, the 1-2-5 steps from 0.0001 to 5000000, 10000000, and a step larger than any range.
const std::array<double, 36> &widthSteps()
{
    static const std::array<double, 36> steps = [] {
        std::array<double, 36> table {};
        int i = 1;
        // Eleven powers with three steps each fill places 1 to 33, so i is exactly 34 when the
        // loop ends. Rounding to four decimals removes the drift of the repeated multiplication by
        // ten.
        for (double power = 0.0001; i < 34; power *= 10.0) {
            for (const double step : {1.0, 2.0, 5.0})
                table[i++] = std::round(step * power * 1e4) / 1e4;
        }
        table[34] = 10000000.0;
        table[35] = 9e99;
        return table;
    }();
    return steps;
}

// However the bounds round, grouping never makes more classes than this.
constexpr int mostClasses = 1000;
// Divides the range when the width is chosen; it does not limit the classes made. Eleven values
// from 0 to 10 give width 1 and eleven classes, from -0.5 to 10.5.
constexpr int classesAtMost = 10;

bool hasUndefined(const QList<WzCalcNumber> &numbers)
{
    return std::any_of(numbers.cbegin(), numbers.cend(),
        [](const WzCalcNumber &number) { return number.isUndefined(); });
}

// Starts with frequency 0, because group counts the elements up from there.
WzCalcNumber dataClass(double lower, double upper)
{
    WzCalcNumber number;
    number.m_form = CalcForm::Interval;
    number.m_lower = lower;
    number.m_upper = upper;
    number.m_frequency = 0;
    return number;
}

// Rounding leaves a hair of spread in equal data; relative to the sum of squares it is none.
bool withoutSpread(double spread, double sumOfSquares)
{
    // Written as a negation so that a NaN, like a spread rounded below zero, counts as no spread.
    return !(spread > 1e-12 * std::max(1.0, sumOfSquares));
}

// Turns NaN and infinity into the marker, which, unlike NaN, can be tested with a plain
// comparison.
double markedOrValue(double x)
{
    return std::isfinite(x) ? x : undefinedNumber;
}

double elementValue(const WzCalcValue &data, qsizetype index)
{
    return index < data.m_elements.size() ? data.m_elements.at(index).toDouble()
                                          : data.m_number.toDouble();
}

} // namespace

namespace CalcRegression {

double classWidth(const WzCalcValue &data, int classes)
{
    WzCalcValue copy = data;
    const double v = CalcStatistics::range(copy).toDouble() / classes;
    // Also catches a division by zero classes.
    if (!std::isfinite(v))
        return 1.0;
    const std::array<double, 36> &steps = widthSteps();
    // Equal data have no range, and a width of 0 would never get past the first class.
    if (!(v > 0.0))
        return 1.0;
    // Takes the first step that is not below v, so 0.9 gives 1 and 3 gives 5. The search skips the
    // 0 in front.
    const auto found
        = std::find_if(steps.cbegin() + 1, steps.cend(), [v](double step) { return !(step < v); });
    return found == steps.cend() ? v : *found;
}

WzCalcValue group(const WzCalcValue &data)
{
    const QList<WzCalcNumber> &elements = data.m_elements;
    const bool grouped = std::any_of(elements.cbegin(), elements.cend(),
        [](const WzCalcNumber &number) { return number.isInterval(); });
    if (grouped || elements.isEmpty() || hasUndefined(elements))
        return {};
    const double width = classWidth(data, int(std::min<qsizetype>(elements.size(), classesAtMost)));
    double largest = -1e15;
    double smallest = 1e15;
    for (const WzCalcNumber &number : elements) {
        largest = std::max(largest, CalcStatistics::upperOf(number));
        smallest = std::min(smallest, CalcStatistics::lowerOf(number));
    }
    largest = WzCalcValue(largest).toDouble();
    smallest = WzCalcValue(smallest).toDouble();

    WzCalcValue classes;
    // Starts half a class below a multiple of the width, so with width 1 and smallest value 1 the
    // first class is 0.5 to 1.5 and whole numbers fall mid-class, not on an edge.
    double start = std::floor(smallest / width) * width - width * 0.5;
    while (largest >= start && classes.m_elements.size() < mostClasses) {
        const double end = start + width;
        // At large values a small width can vanish in rounding, and start would then stand still.
        if (!(end > start))
            break;
        classes.appendNumber(dataClass(start, end));
        start = end;
    }
    for (const WzCalcNumber &number : elements) {
        if (number.m_frequency == 0)
            continue;
        const double v = number.toDouble();
        for (WzCalcNumber &dataClass : classes.m_elements) {
            // Both bounds belong to the class, so 1.5 fits 0.5 to 1.5 as well as 1.5 to 2.5; the
            // break counts it in the lower one only.
            if (dataClass.m_lower <= v && v <= dataClass.m_upper) {
                dataClass.m_frequency += number.m_frequency;
                break;
            }
        }
    }
    return classes;
}

WzCalcValue groupDefinitions(const WzCalcValue &value)
{
    WzCalcValue definitions;
    for (const WzCalcNumber &number : value.m_elements) {
        definitions.appendNumber(WzCalcNumber::fromText(numberToText(number.m_lower, -1)
            + QLatin1Char('~') + numberToText(number.m_upper, -1)));
    }
    return definitions;
}

// Returns r, slope and intercept, in that order. Without y elements the data are the y values and
// their positions 1, 2, 3 and so on are x. For y of 3, 5, 7 the sums give slope (34*3 - 6*15) /
// (14*3 - 6*6) = 2, intercept (15 - 6*2) / 3 = 1 and r = 4 / 4 = 1.
WzCalcValue regression(const WzCalcValue &data)
{
    const qsizetype count = data.m_elements.size();
    const bool paired = !data.m_yElements.isEmpty();
    if (count == 0 || (paired && data.m_yElements.size() != count) || hasUndefined(data.m_elements)
        || hasUndefined(data.m_yElements))
        return {};
    double sx = 0.0;
    double sy = 0.0;
    double sxx = 0.0;
    double syy = 0.0;
    double sxy = 0.0;
    for (qsizetype i = 0; i < count; ++i) {
        const double x = paired ? data.m_elements.at(i).toDouble() : double(i + 1);
        const double y = paired ? data.m_yElements.at(i).toDouble() : elementValue(data, i);
        sx += x;
        sy += y;
        sxx += x * x;
        syy += y * y;
        sxy += x * y;
    }
    const double n = double(count);
    const double mx = sx / n;
    const double my = sy / n;
    const double xSpread = sxx - mx * mx * n;
    const double ySpread = syy - my * my * n;

    double r = undefinedNumber;
    double slope = undefinedNumber;
    double intercept = undefinedNumber;
    // With all x equal there is no line, and all three results stay undefined.
    if (!withoutSpread(xSpread, sxx)) {
        slope = markedOrValue((sxy * n - sx * sy) / (sxx * n - sx * sx));
        if (slope != undefinedNumber)
            intercept = markedOrValue((sy - sx * slope) / n);
        const double d = std::sqrt(ySpread) * std::sqrt(xSpread);
        // Level data still have a slope and an intercept, but r would divide by zero.
        if (!withoutSpread(ySpread, syy) && std::abs(d) > numberTolerance)
            r = markedOrValue((sxy - mx * n * my) / d);
    }
    WzCalcValue result;
    for (const double x : {r, slope, intercept})
        result.appendNumber(WzCalcNumber(x));
    return result;
}

WzCalcValue movingAverage(
    const WzCalcValue &data, const WzCalcValue &position, const WzCalcValue &period)
{
    if (data.m_single || data.m_elements.isEmpty() || !position.allNumeric()
        || !period.allNumeric())
        return {};
    const double n = double(data.m_elements.size());
    double p = position.toDouble();
    const double k = std::trunc(period.toDouble());
    // A window of no values has no average.
    if (!(k >= 1.0) || !std::isfinite(p))
        return {};
    const double h = k * 0.5;
    // The whole window must lie inside the data: with 10 elements and a period of 4, the whole
    // positions 3 to 7 pass.
    if (!(h < p && p < n - h))
        return {};
    // Positions count from 1, list indexes from 0.
    p -= 1.0;
    double sum = 0.0;
    if (std::fmod(k, 2.0) != 0.0) {
        const double f = std::floor(h);
        for (qsizetype i = qsizetype(std::trunc(p - f)); double(i) <= p + f; ++i)
            sum += elementValue(data, i);
    } else {
        // An even window has no middle element, so it takes k - 1 full values and half of each
        // neighbour. For period 4 at position 3, indexes 1 to 3 count fully and 0 and 4 by half,
        // which makes a weight of 4 to divide by.
        const double g = double(qint64(k) / 2 - 1);
        for (qsizetype i = qsizetype(std::trunc(p - g)); double(i) <= p + g; ++i) {
            qCDebug(wzEvaluator) << "Adding data point " << i << elementValue(data, i);
            sum += elementValue(data, i);
        }
        sum += 0.5 * elementValue(data, qsizetype(std::trunc(p - g - 1.0)));
        sum += 0.5 * elementValue(data, qsizetype(std::trunc(p + g + 1.0)));
    }
    return WzCalcValue(WzCalcNumber(sum / k));
}

} // namespace CalcRegression
