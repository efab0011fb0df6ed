/*
 * Analyses a function numerically by running it at many values of x. A program must be set first;
 * sampling then fills the shared sample list with values and slopes. The zero search reads the
 * list left by the last sampling, while the turning point and extreme value searches sample their
 * own range and so replace it. A sign change between neighbouring samples gives the start of a
 * refinement, which works on fresh runs of the function and not on the samples.
 */
#include "WzFunctionAnalyser.h"

#include "CalcValueLists.h"
#include "NumberText.h"
#include "WzExecArray.h"

#include <QtMath>

#include <algorithm>

namespace {

// The backward step of the numerical derivative.
constexpr double kSlopeStep = 1e-10;
// Values from here up are treated as a pole (or the undefined marker) by the root refinement.
constexpr double kPoleValue = 10000.0;
// These limits bound the refinement loops, which need not converge: an iteration that jumps about
// ends after a fixed number of runs with the last x it reached.
constexpr int kRootSteps = 30;
constexpr int kPoleHalvings = 100;
constexpr int kExtremumStepsAtLeast = 10;
constexpr int kExtremumStepsAtMost = 50;

} // namespace

WzFunctionAnalyser::WzFunctionAnalyser(bool useDegrees)
    : m_evaluator(useDegrees, 0, 10, false)
{
}

void WzFunctionAnalyser::setProgram(const WzExecArray &program)
{
    // The conversion works in place on the evaluator's own copy, so the caller's program stays in
    // infix order. Since assign copies instructions only, sub-programs held by the given program
    // do not come along.
    m_evaluator.program().assign(program);
    WzEvaluator::toPostfix(m_evaluator.program(), true);
}

double WzFunctionAnalyser::valueAt(double x)
{
    return m_evaluator.numericValueAt(x);
}

double WzFunctionAnalyser::derivative(double x)
{
    return derivative(x, valueAt(x));
}

double WzFunctionAnalyser::derivative(double x, double valueAtX)
{
    // The caller must pass the value at this same x; sampling uses this to run the function twice
    // per sample instead of three times.
    return (valueAtX - valueAt(x - kSlopeStep)) / kSlopeStep;
}

double WzFunctionAnalyser::secondDerivative(double x)
{
    // A forward difference over x, x + h and x + 2h, divided by h squared. For x squared at 0 it
    // is (4 - 2 + 0) times h squared over h squared, which is 2. The divisor has to match the step
    // m_h1.
    return (valueAt(x + m_h2) - 2.0 * valueAt(x + m_h1) + valueAt(x)) / m_h1Squared;
}

void WzFunctionAnalyser::sampleFunction(double a, double b)
{
    const double lo = std::min(a, b);
    const double hi = std::max(a, b);
    double width = hi - lo;
    if (width == 0.0)
        width = 1e-6;
    // The samples start at the lower end and stop one step short of the upper one: from 0 to 10
    // with 500 steps the step is 0.02 and the last x is 9.98. An empty range is widened beforehand
    // so that the samples do not all fall on one x.
    const double step = width / m_steps;
    m_samples.clear();
    m_samples.reserve(m_steps);
    for (int i = 0; i < m_steps; ++i) {
        WzFunctionSample sample;
        sample.x = i * step + lo;
        sample.y = valueAt(sample.x);
        sample.slope = derivative(sample.x, sample.y);
        sample.nonNegative = sample.y >= 0.0;
        m_samples.append(sample);
    }
}

WzCalcValue WzFunctionAnalyser::zeros()
{
    WzCalcValue result;
    for (int i = 1; i < m_samples.size(); ++i) {
        // Zero counts as non-negative, so a function that touches zero from above without crossing
        // it shows no change here. For x - 1.01 sampled every 0.02, the sign changes between 1.00
        // and 1.02, and the refinement starts at 1.02.
        if (m_samples.at(i).nonNegative == m_samples.at(i - 1).nonNegative)
            continue;
        const WzFunctionPoint root = findRoot(m_samples.at(i).x, 0.0);
        result.appendNumber(WzCalcNumber(root.x));
    }
    return result;
}

WzFunctionPoint WzFunctionAnalyser::findRoot(double x0, double target)
{
    double slope = derivative(x0);
    if (slope == 0.0)
        slope = 0.001;
    const double y0 = valueAt(x0);
    double x1 = x0 - 0.1;
    if (y0 < kPoleValue) {
        // Gives the slope the sign that puts x1 to the left of x0, where the other sample of the
        // sign change lies. With a target of 0, a value of 0.5 and a slope of 2 or -2, x1 is x0 -
        // 0.75 either way.
        if ((y0 > target && slope < 0.0) || (y0 < target && slope > 0.0))
            slope = -slope;
        x1 = x0 + 3.0 * (target - y0) / slope;
    }
    const double y1 = valueAt(x1);

    double x = x0;
    if (y0 < kPoleValue && y1 < kPoleValue) {
        double y = y0;
        // Starting above the tolerance makes the loop take at least one Newton step.
        double error = 100.0;
        for (int k = 0; error > 1e-8 && k < kRootSteps; ++k) {
            x -= (y - target) / derivative(x);
            y = valueAt(x);
            error = qAbs(target - y);
        }
    } else if (y0 > kPoleValue || y1 > kPoleValue) {
        // Walk from the defined end towards the pole, halving the step each time it would land
        // on a value that is too large, so the result is the last defined point before it.
        const bool poleAtStart = y0 > kPoleValue;
        double half = (x0 - x1) / 2.0;
        x = poleAtStart ? x1 : x0;
        for (int k = 0; k < kPoleHalvings; ++k) {
            // An accepted step keeps its length and a refused one is halved. With the pole at x0 =
            // 1 and x1 = 0.9, the walk reaches 0.95, is refused at 1.00, and goes on to 0.975.
            const double next = poleAtStart ? x + half : x - half;
            if (valueAt(next) < kPoleValue)
                x = next;
            else
                half /= 2.0;
        }
    } else {
        x = y0 < kPoleValue ? x1 : x0;
    }
    return {x, valueAt(x)};
}

WzFunctionPoint WzFunctionAnalyser::refineExtremum(double x0, double targetSlope)
{
    double curvature = secondDerivative(x0);
    if (curvature == 0.0)
        curvature = 0.001;
    const double slope0 = derivative(x0);
    // As in findRoot, the sign is chosen so that x1 falls to the left of x0. For x squared at 0.02
    // the slope is about 0.04 and the curvature 2, so x1 is about -0.06.
    if ((slope0 > targetSlope && curvature < 0.0) || (slope0 < targetSlope && curvature > 0.0))
        curvature = -curvature;
    const double x1 = x0 + 4.0 * (targetSlope - slope0) / curvature;
    const double slope1 = derivative(x1);

    const bool firstIsHigher = slope0 >= slope1;
    const double p = firstIsHigher ? x0 : x1;
    const double q = firstIsHigher ? x1 : x0;
    const double slopeP = firstIsHigher ? slope0 : slope1;
    const double slopeQ = firstIsHigher ? slope1 : slope0;
    double x = (p + q) / 2.0;
    // Newton steps run only when the two slopes differ in sign, which means a turning point lies
    // between them for a smooth function; otherwise the midpoint is the answer.
    if ((slopeP >= 0.0) != (slopeQ >= 0.0)) {
        x = p;
        double slope = slopeP;
        double error = 100.0;
        // At least ten steps are taken even when the slope is already small, unless the curvature
        // becomes zero, which would leave nothing to divide by.
        for (int k = 0;
             !(qAbs(error) <= 1e-4 && k >= kExtremumStepsAtLeast) && k < kExtremumStepsAtMost;) {
            ++k;
            error = slope - targetSlope;
            const double bend = secondDerivative(x);
            if (bend == 0.0)
                break;
            x -= (slope - targetSlope) / bend;
            slope = derivative(x);
        }
    }
    return {x, valueAt(x)};
}

WzCalcValue WzFunctionAnalyser::turningPoints(double a, double b, bool maxima)
{
    sampleFunction(a, b);
    WzCalcValue result;
    if (m_samples.isEmpty())
        return result;
    // A zero slope counts as not rising here but as rising in later samples, so a function that
    // starts flat and then climbs still records a change.
    bool rising = m_samples.at(0).slope > 0.0;
    for (int i = 1; i < m_samples.size(); ++i) {
        const bool slopeNonNegative = m_samples.at(i).slope >= 0.0;
        if (slopeNonNegative == rising)
            continue;
        rising = slopeNonNegative;
        const WzFunctionPoint point = refineExtremum(m_samples.at(i).x, 0.0);
        const double bend = secondDerivative(point.x);
        // The curvature at the refined point decides the kind, not the direction of the sign
        // change; a curvature of zero counts as a maximum.
        if (maxima ? bend <= 0.0 : bend > 0.0)
            appendNumberPair(result, WzCalcNumber(point.x), WzCalcNumber(point.y));
    }
    return result;
}

WzCalcValue WzFunctionAnalyser::localMaxima(double a, double b)
{
    return turningPoints(a, b, true);
}

WzCalcValue WzFunctionAnalyser::localMinima(double a, double b)
{
    return turningPoints(a, b, false);
}

WzCalcValue WzFunctionAnalyser::extremeValue(double a, double b, bool maximum)
{
    WzCalcValue value = turningPoints(a, b, maximum);
    QList<double> candidates;
    for (const WzCalcNumber &turning : value.m_yElements)
        candidates.append(turning.toDouble());
    // The ends need their own runs because an extreme value there need not be a turning point: x
    // squared from -1 to 3 has its maximum, 9, at the right end.
    candidates.append(valueAt(a));
    candidates.append(valueAt(b));
    // Turning points and ends where the function is undefined have no value to compare: as the
    // marker they would be the largest value of every function undefined somewhere.
    double best = maximum ? -1e15 : 1e15;
    bool defined = false;
    for (const double y : candidates) {
        if (isUndefinedNumber(y))
            continue;
        defined = true;
        if (maximum ? y > best : y < best)
            best = y;
    }
    value.setFromDouble(defined ? best : undefinedNumber);
    return value;
}

WzCalcValue WzFunctionAnalyser::maxValue(double a, double b)
{
    return extremeValue(a, b, true);
}

WzCalcValue WzFunctionAnalyser::minValue(double a, double b)
{
    return extremeValue(a, b, false);
}
