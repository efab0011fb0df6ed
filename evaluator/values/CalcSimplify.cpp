/*
 * Reduces numbers stored as a coefficient times the root of a radicand over a denominator, and
 * takes square roots in that same form. simplifyPart reduces one such triple in place, and the
 * public simplify functions run it on the real and imaginary triples. squareRoot only sets up the
 * exact form, so sqrt(3/4) comes out as sqrt 12 / 4 and needs a simplify pass to become sqrt 3 /
 * 2.
 */
#include "CalcSimplify.h"

#include "IntegerMaths.h"
#include "NumberText.h"

#include <cmath>
#include <numeric>

namespace {

// The largest qint32, which keeps the cast in takeOutSquareFactors in range.
constexpr double largestRemainderRadicand = 2147483647.0;
// Whole numbers beyond this are no longer exact in a double, so no divisor is taken out.
constexpr double exactWholeLimit = 9007199254740992.0;
// The last divisor tried is 1000, so the square of a larger prime stays under the root, as with
// 1018081 = 1009 * 1009.
constexpr double squareFactorLimit = 1000.01;

bool nearlyEqual(double a, double b)
{
    return std::abs(a - b) <= numberTolerance;
}

bool takeOutSquareFactors(double &coefficient, double &radicand)
{
    // A radicand that is not whole (or not within the whole-number remainder) has no square
    // factor to take out: dividing it anyway would change the number's value.
    if (!std::isfinite(radicand) || radicand != std::trunc(radicand)
        || std::abs(radicand) > largestRemainderRadicand)
        return false;
    const double root = std::sqrt(radicand);
    // A negative radicand has no real root and gets the full limit. The extra 0.01 leaves room for
    // the root of a perfect square itself.
    const double limit
        = std::isnan(root) ? squareFactorLimit : std::min(root + 0.01, squareFactorLimit);
    bool changed = false;
    for (int k = 2; k <= limit;) {
        const qint32 whole = qint32(radicand);
        // k stays put after a hit, so repeated factors come out too. From coefficient 1 and
        // radicand 72, k = 2 leaves 18 and k = 3 leaves 2, giving 6 sqrt 2.
        if (whole != 0 && whole % (k * k) == 0) {
            radicand /= double(k * k);
            coefficient *= k;
            changed = true;
        } else {
            ++k;
        }
    }
    return changed;
}

bool simplifyPart(double &coefficient, double &radicand, double &denominator)
{
    bool changed = false;
    if (denominator < 0) {
        coefficient = -coefficient;
        denominator = -denominator;
        changed = true;
    }
    // Called ahead of the || so that it runs even after a sign change, and ahead of the gcd so
    // that its factor can cancel: sqrt 12 / 2 becomes 2 sqrt 3 / 2, then sqrt 3.
    changed = takeOutSquareFactors(coefficient, radicand) || changed;
    if (!IntegerMaths::isWholeNumber(coefficient) || !IntegerMaths::isWholeNumber(denominator)) {
        // The fraction becomes a decimal coefficient, which is a change unless it was over 1.
        changed = changed || denominator != 1.0;
        coefficient /= denominator;
        denominator = 1.0;
        return changed;
    }
    const double wholeCoefficient = std::round(coefficient);
    const double wholeDenominator = std::round(denominator);
    if (std::abs(wholeCoefficient) > exactWholeLimit || wholeDenominator > exactWholeLimit)
        return changed;
    // std::gcd ignores signs, so the coefficient keeps its own: -6/4 becomes -3/2. A zero
    // coefficient yields the denominator, turning 0/5 into 0/1.
    const qint64 divisor = std::gcd(qint64(wholeCoefficient), qint64(wholeDenominator));
    if (divisor < 2)
        return changed;
    coefficient = double(qint64(wholeCoefficient) / divisor);
    denominator = double(qint64(wholeDenominator) / divisor);
    return true;
}

WzCalcNumber exactRoot()
{
    WzCalcNumber root;
    root.m_form = CalcForm::ExactUnsimplified;
    return root;
}

} // namespace

namespace CalcSimplify {

bool simplifyRealPart(WzCalcNumber &number)
{
    return simplifyPart(number.m_coefficient, number.m_radicand, number.m_denominator);
}

bool simplifyImaginaryPart(WzCalcNumber &number)
{
    return simplifyPart(number.m_imagCoefficient, number.m_imagRadicand, number.m_imagDenominator);
}

bool simplify(WzCalcValue &value)
{
    bool changed = false;
    for (QList<WzCalcNumber> *list : {&value.m_elements, &value.m_yElements}) {
        for (WzCalcNumber &number : *list) {
            // The call stands first; after the || it would be skipped once anything had changed.
            changed = simplifyRealPart(number) || changed;
            changed = simplifyImaginaryPart(number) || changed;
        }
    }
    return changed;
}

WzCalcNumber squareRoot(const WzCalcNumber &number)
{
    if (!number.isArithmetic())
        return WzCalcNumber();
    if (number.isUndefined())
        return WzCalcNumber(undefinedNumber);
    const double v = number.toDouble();
    const double c = number.m_coefficient;
    // The denominator's sign goes into the radicand, so that sqrt(-4 / -1) is 2, not -2.
    const double d = std::abs(number.m_denominator);
    const bool wholeFraction
        = nearlyEqual(number.m_radicand, 1.0) && c - std::floor(c) <= numberTolerance;
    // The root is purely imaginary, so the real coefficient is 0. For -3/4 the imaginary part is
    // sqrt 12 / 4.
    if (v < 0) {
        WzCalcNumber root = exactRoot();
        root.m_coefficient = 0.0;
        if (wholeFraction) {
            root.m_imagCoefficient = 1.0;
            root.m_imagDenominator = d;
            root.m_imagRadicand = std::abs(c * d);
        } else {
            root.m_form = CalcForm::Decimal;
            root.m_imagCoefficient = std::sqrt(-v);
        }
        return root;
    }
    // NaN fails this test as well as the one above and passes through std::sqrt below.
    if (v >= 0 && wholeFraction) {
        WzCalcNumber root = exactRoot();
        root.m_coefficient = 1.0;
        root.m_radicand = std::abs(c * d);
        root.m_denominator = d;
        return root;
    }
    return WzCalcNumber(std::sqrt(v));
}

WzCalcValue squareRoot(const WzCalcValue &value)
{
    WzCalcValue roots;
    for (const WzCalcNumber &number : value.m_elements)
        roots.appendNumber(squareRoot(number));
    return roots;
}

WzCalcValue realPart(const WzCalcValue &value)
{
    // Only the first number of a list is used. The copy's imaginary part becomes 0 times sqrt 1
    // over 1.
    WzCalcNumber real = value.firstNumber();
    real.m_imagCoefficient = 0.0;
    real.m_imagDenominator = 1.0;
    real.m_imagRadicand = 1.0;
    return WzCalcValue(real);
}

} // namespace CalcSimplify
