/*
 * Runs the power, elementary and trigonometric opcodes on the evaluator's value stack. Operands
 * come off the stack right-hand one first, pass through the shared work values m_work1 to m_work3
 * or plain doubles, and one result goes back, even on failure, so the stack stays balanced for the
 * next opcode. A failure also sets m_undefinedResult, which finishResult reads at the end of the
 * run. The two execute functions return false with the stack untouched for an opcode they do not
 * know, so the interpreter can offer it to the next family.
 */
#include "WzEvaluator.h"

#include "CalcForms.h"
#include "CalcSimplify.h"
#include "EvaluatorOpcodes.h"
#include "NumberText.h"

#include <QtMath>

#include <cmath>
#include <complex>

namespace {

constexpr double kTolerance = 1e-8;
constexpr double kPi = 3.141592653589793;

// The range keeps repeatedProduct short: the largest exponent let through, 99, costs 98
// multiplications.
bool isWholeExponentInRange(const WzCalcValue &exponent)
{
    const double b = exponent.toDouble();
    return exponent.isWholeNumber() && b >= 1.0 && b < 100.0;
}

// a multiplied by itself, b - 1 times, so fractions and surds stay exact.
WzCalcValue repeatedProduct(const WzCalcValue &base, double exponent)
{
    WzCalcValue result = base;
    // Exponent 3 runs the loop for k = 1 and 2; exponent 1 skips it and returns the base
    // unchanged.
    for (int k = 1; exponent > k; ++k)
        result = WzCalcValue::multiply(result, base);
    return result;
}

// Both parts are tested because a complex power can overflow in its imaginary part while the real
// part is still finite.
bool isFiniteValue(const WzCalcValue &value)
{
    return std::isfinite(value.toDouble()) && std::isfinite(value.firstNumber().imaginaryPart());
}

WzCalcValue complexValue(std::complex<double> z)
{
    WzCalcNumber number(z.real());
    number.m_imagCoefficient = z.imag();
    number.m_imagRadicand = 1.0;
    number.m_imagDenominator = 1.0;
    return WzCalcValue(number);
}

} // namespace

// The exponent is on top of the stack and goes to m_work1, the base to m_work2. For a real base
// the power is taken of the magnitudes, then the negative exponent is applied, then the sign of
// the base: (-2)^-3 gives 2^3 = 8, then 0.125, then -0.125. A power without a usable real value
// pushes powerMarker and sets m_undefinedResult.
void WzEvaluator::opPower()
{
    m_work1.assign(popValue());
    m_work2.assign(popValue());
    // Both signs must be noted before the absolute values replace the operands below.
    m_negativeExponent = m_work1.isNegative();
    m_negativeBase = m_work2.isNegative();

    // A complex base has no sign to split off, so this branch does the whole job and returns
    // before the magnitude steps.
    if (m_work2.isComplex()) {
        const double b = m_work1.toDouble();
        if (isWholeExponentInRange(m_work1)) {
            m_work3.assign(repeatedProduct(m_work2, b));
        } else if (m_work1.isWholeNumber() && b <= -1.0 && b > -100.0) {
            // A negative whole exponent is the reciprocal of the positive power: i^-2 is 1 / (i *
            // i) = -1.
            m_work3.assign(WzCalcValue::divide(WzCalcValue(1.0), repeatedProduct(m_work2, -b)));
        } else if (m_work1.isComplex() || m_work1.isUndefined() || m_work2.isUndefined()) {
            // Complex exponents are outside the calculator's reach.
            m_work3.assign(WzCalcValue(undefinedNumber));
            m_undefinedResult = true;
        } else {
            // The principal power, never a work value left by an earlier opcode.
            const std::complex<double> a(m_work2.toDouble(), m_work2.firstNumber().imaginaryPart());
            m_work3.assign(complexValue(std::pow(a, b)));
        }
        if (!isFiniteValue(m_work3)) {
            m_work3.assign(WzCalcValue(powerMarker));
            m_undefinedResult = true;
        }
        pushValue(m_work3);
        return;
    }

    m_work1.assign(m_work1.absolute());
    m_work2.assign(m_work2.absolute());
    // From here on b and a are magnitudes; only m_negativeExponent and m_negativeBase still know
    // the signs.
    const double b = m_work1.toDouble();
    const double a = m_work2.toDouble();

    if (isWholeExponentInRange(m_work1)) {
        m_work3.assign(repeatedProduct(m_work2, b));
        // From 2^53 on each product rounds, and the roundings add up (10^30 would come out one
        // step below 1e30); one correctly rounded power is the nearer number.
        if (m_work2.isWholeNumber() && std::abs(m_work3.toDouble()) >= 9007199254740992.0)
            m_work3.assign(WzCalcValue(std::pow(a, b)));
    } else if (b == 0.0) {
        // 0 ^ 0 is 1 like every other a ^ 0: nothing depends on the 0 an older rule gave.
        m_work3.assign(WzCalcValue(1.0));
    } else if (a != 0.0) {
        // An exponent that is itself the marker of a failed power passes the failure on instead of
        // being used as a huge number.
        if (b == powerMarker) {
            m_work3.assign(WzCalcValue(powerMarker));
            m_undefinedResult = true;
        } else {
            m_work3.assign(WzCalcValue(std::pow(a, b)));
        }
    } else {
        // Zero to a positive power. If the exponent was negative, the next step finds the
        // magnitude 0 and turns this into the marker.
        m_work3.assign(WzCalcValue(0.0));
    }

    if (m_negativeExponent) {
        const double magnitude = qAbs(m_work3.toDouble());
        // A magnitude of 1e-9 or less counts as zero here, so 0^-2 becomes the marker and not an
        // infinity.
        if (magnitude > 1e-9 && !m_work3.isUndefined()) {
            m_work3.assign(WzCalcValue(1.0 / m_work3.toDouble()));
        } else {
            m_work3.assign(WzCalcValue(powerMarker));
            m_undefinedResult = true;
        }
    }

    // The reciprocal above does not change whether the sign flips, so the parity of b still
    // decides: (-2)^3 is negated to -8, (-2)^4 stays 16. An exponent of one half is refused first,
    // as the square root of a negative number is not real.
    if (m_negativeBase && !m_work3.isUndefined()) {
        if (qAbs(b - 0.5) <= kTolerance) {
            m_work3.assign(WzCalcValue(powerMarker));
            m_undefinedResult = true;
        } else if (std::fmod(b, 1.0) == 0.0) {
            if (std::fmod(b, 2.0) != 0.0)
                m_work3.assign(m_work3.negated());
        } else {
            // An odd root of a negative base is real: b = m / k with k odd, negative when m is.
            double m = 0.0;
            bool found = false;
            // Tries the odd denominators 3 to 31. For b = 0.6667 taken to full precision, k = 3
            // gives m = 2 and the search stops; for b = 0.25 no odd k yields a whole m, so the
            // power is undefined.
            for (int k = 3; k <= 31 && !found; k += 2) {
                m = std::round(b * k);
                found = qAbs(b * k - m) <= kTolerance;
            }
            // The second test caps the result at e^20, about 4.85e8; a larger magnitude is
            // reported as undefined too.
            if (!found || b * std::log(a) > 20.0) {
                m_work3.assign(WzCalcValue(powerMarker));
                m_undefinedResult = true;
            } else {
                // This starts again from a and b and discards the value in m_work3, which already
                // had its reciprocal taken. That is why the negative exponent is applied once more
                // below: (-8)^(-1/3) gives 2, then -2, then -0.5.
                double power = std::exp(b * std::log(a));
                // The difference is 0 for an even m and 1 in size for an odd one, so (-8)^(2/3)
                // stays 4 while (-8)^(1/3) becomes -2.
                if (qAbs(m - 2.0 * std::round(m / 2.0)) > kTolerance)
                    power = -power;
                m_work3.assign(WzCalcValue(power));
                if (m_negativeExponent) {
                    if (qAbs(power) > 1e-9) {
                        m_work3.assign(WzCalcValue::divide(WzCalcValue(1.0), m_work3));
                    } else {
                        m_work3.assign(WzCalcValue(powerMarker));
                        m_undefinedResult = true;
                    }
                }
            }
        }
    }

    // Huge exponents and exact products beyond the range of doubles have no usable value.
    if (!isFiniteValue(m_work3)) {
        m_work3.assign(WzCalcValue(powerMarker));
        m_undefinedResult = true;
    }
    pushValue(m_work3);
}

bool WzEvaluator::executeElementary(int opcode)
{
    switch (opcode) {
    case Opcode::Exp:
        pushNumber(std::exp(popValue().toDouble()));
        return true;
    case Opcode::Ln:
    case Opcode::Log: {
        // The upper bound keeps out the huge numbers that stand for undefined values; their
        // logarithm would look like an ordinary result.
        const double value = popValue().toDouble();
        if (value > 0.0 && value < undefinedMarkerBound)
            pushNumber(opcode == Opcode::Ln ? std::log(value) : std::log(value) / std::log(10.0));
        else
            pushUndefinedNumber();
        return true;
    }
    case Opcode::LogToBase: {
        // The logarithm of b to the base a that the expression names.
        const double b = popValue().toDouble();
        // The base was pushed first and so comes off second. A base within the tolerance of 1 is
        // refused because ln(a), the divisor, would be about 0. For base 2 and b = 8 the quotient
        // is 2.0794 / 0.6931 = 3.
        const double a = popValue().toDouble();
        if (b > 0.0 && b < undefinedMarkerBound && a > 0.0 && a < undefinedMarkerBound
            && qAbs(a - 1.0) > kTolerance)
            pushNumber(std::log(b) / std::log(a));
        else
            pushUndefinedNumber();
        return true;
    }
    case Opcode::SquareRoot:
        m_work1.assign(popValue());
        if (m_work1.isComplex())
            pushUndefinedNumber();
        else
            pushValue(CalcSimplify::squareRoot(m_work1));
        return true;
    case Opcode::Abs:
        m_work1.assign(popValue());
        pushValue(m_work1.absolute());
        return true;
    case Opcode::NormalDensity: {
        const double value = popValue().toDouble();
        pushNumber(std::exp(-0.5 * value * value) / std::sqrt(2.0 * kPi));
        return true;
    }
    case Opcode::Sign: {
        const double value = popValue().toDouble();
        pushNumber(value > 0.0 ? 1.0 : (value < 0.0 ? -1.0 : 0.0));
        return true;
    }
    case Opcode::Cosh:
    case Opcode::Sinh:
    case Opcode::Tanh: {
        m_work1.assign(popValue());
        const double value = m_work1.toDouble();
        // Within this limit both exponentials stay far inside the range of doubles (e^200 is about
        // 7e86), so the quotient for tanh cannot become infinity over infinity.
        if (qAbs(value) > 200.0) {
            pushErrorValue();
            return true;
        }
        const double up = std::exp(value);
        const double down = std::exp(-value);
        if (opcode == Opcode::Cosh)
            pushNumber((down + up) * 0.5);
        else if (opcode == Opcode::Sinh)
            pushNumber((up - down) * 0.5);
        else
            pushNumber((up - down) / (down + up));
        return true;
    }
    default:
        return false;
    }
}

bool WzEvaluator::executeTrigonometric(int opcode)
{
    // Radians per unit of the current angle mode: angles are multiplied by it on the way in and
    // divided by it on the way out. In degrees sin(30) uses 0.5236 and gives 0.5, and arcsin(0.5)
    // turns 0.5236 back into 30.
    const double f = m_angleFactor;
    switch (opcode) {
    case Opcode::Sin:
    case Opcode::Cos:
    case Opcode::Tan:
    case Opcode::Sec:
    case Opcode::Cosec:
    case Opcode::Cot: {
        m_work1.assign(popValue());
        // Tested before the sine is taken, since the sine of a marker number would be a plausible
        // value between -1 and 1.
        if (m_work1.isUndefined()) {
            pushErrorValue();
            return true;
        }
        const double angle = m_work1.toDouble() * f;
        const double sine = std::sin(angle);
        const double cosine = std::cos(angle);
        switch (opcode) {
        case Opcode::Sin:
            pushNumber(sine);
            break;
        case Opcode::Cos:
            pushNumber(cosine);
            break;
        case Opcode::Tan:
            // The tolerance is needed because 90 degrees does not convert to exactly half of pi:
            // the cosine comes out near -8e-11, and dividing by it would show a huge number
            // instead of an error.
            if (qAbs(cosine) <= kTolerance)
                pushErrorValue();
            else
                pushNumber(sine / cosine);
            break;
        case Opcode::Sec:
            if (cosine == 0.0)
                pushErrorValue();
            else
                pushNumber(1.0 / cosine);
            break;
        case Opcode::Cosec:
            if (sine == 0.0)
                pushErrorValue();
            else
                pushNumber(1.0 / sine);
            break;
        default:
            // This is the cotangent, with the same tolerance on the sine: at 180 degrees the sine
            // is about -2e-10, not 0.
            if (qAbs(sine) <= kTolerance)
                pushErrorValue();
            else
                pushNumber(cosine / sine);
            break;
        }
        return true;
    }
    case Opcode::ArcSin:
    case Opcode::ArcCos:
    case Opcode::ArcTan:
    case Opcode::ArcSec:
    case Opcode::ArcCosec:
    case Opcode::ArcCot: {
        m_work1.assign(popValue());
        const double value = m_work1.toDouble();
        if (m_work1.isUndefined()) {
            pushErrorValue();
            return true;
        }
        switch (opcode) {
        // The ends of the domain belong to it: arcsin(1) is a right angle, arccos(1) is 0.
        case Opcode::ArcSin:
            if (qAbs(value) > 1.0)
                pushErrorValue();
            else
                pushNumber(std::asin(value) / f);
            break;
        case Opcode::ArcCos:
            if (qAbs(value) > 1.0)
                pushErrorValue();
            else
                pushNumber(std::acos(value) / f);
            break;
        case Opcode::ArcTan:
            pushNumber(std::atan(value) / f);
            break;
        case Opcode::ArcSec:
            // Refusing magnitudes below 1 also keeps 0 away from the division. For 2 the result is
            // arccos(0.5), or 60 degrees.
            if (qAbs(value) < 1.0)
                pushErrorValue();
            else
                pushNumber(std::acos(1.0 / value) / f);
            break;
        case Opcode::ArcCosec:
            if (qAbs(value) < 1.0)
                pushErrorValue();
            else
                pushNumber(std::asin(1.0 / value) / f);
            break;
        default:
            // The arc cotangent is kept between 0 and a half turn. The arctangent of 1 / value is
            // negative for a negative value, so pi is added: -1 gives -45 + 180 = 135 degrees.
            // Zero has its own branch, a right angle, to avoid dividing by it.
            if (value > 0.0)
                pushNumber(std::atan(1.0 / value) / f);
            else if (value < 0.0)
                pushNumber((std::atan(1.0 / value) + kPi) / f);
            else
                pushNumber(1.5707963267948966 / f);
            break;
        }
        return true;
    }
    default:
        return false;
    }
}
