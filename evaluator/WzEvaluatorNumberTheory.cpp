/*
 * Evaluates the opcodes for rounding, factorials, divisors, whole-number tests, quadratics and
 * time of day on the evaluator's value stack. executeNumberTheory offers the opcode to six group
 * handlers in turn; a handler that does not know it returns false before popping anything, so the
 * next one finds the stack intact. A handler that does know it pops its operands, last argument
 * first, into the shared work values m_work1 to m_work3, pushes exactly one result and returns
 * true. Because those work values are overwritten by the next operation, nothing may be kept in
 * them between opcodes.
 */
#include "WzEvaluator.h"

#include "CalcForms.h"
#include "CalcSets.h"
#include "CalcSimplify.h"
#include "EngineMarkers.h"
#include "EvaluatorOpcodes.h"
#include "IntegerMaths.h"
#include "NumberText.h"
#include "NumberTheory.h"
#include "TimeSource.h"

#include <QDate>
#include <QtMath>

#include <climits>
#include <cmath>

namespace {

// An absolute tolerance, not scaled to the size of the value. It serves the whole-number test, the
// rounding switch and the comparison with undefinedNumber.
constexpr double kTolerance = 1e-8;

// The value truncated toward zero, when an int holds it.
bool intOf(double value, int &n)
{
    // The bounds lie one beyond int on both sides because truncation brings 2147483647.9 back to
    // INT_MAX. The condition is negated so that NaN, which fails every comparison, is refused as
    // well; casting such a value to int would be undefined behaviour. On refusal n keeps its old
    // value.
    if (!(value > double(INT_MIN) - 1.0 && value < double(INT_MAX) + 1.0))
        return false;
    n = static_cast<int>(value);
    return true;
}

double test(bool holds)
{
    return holds ? 1.0 : 0.0;
}

// Within the tolerance of the nearest whole number, rounded half away from zero: adding a half
// would turn an odd number just below 2^53 into the even one above.
bool isPlainWhole(double value)
{
    // NaN and the infinities give a NaN difference here, so they do not count as whole.
    return qAbs(value - std::round(value)) <= kTolerance;
}

// Whole numbers beyond int keep their parity; within the tolerance, the nearest whole number.
bool isEvenWhole(double value)
{
    // Because of the rounding, 2.4 would pass as even, so callers check separately that the value
    // is whole. For -3 fmod gives -1, which is not zero, so negative odd numbers are told apart
    // correctly.
    return std::fmod(std::round(value), 2.0) == 0.0;
}

// The exact whole-number test on the value in lowest terms, so that 8/2 is whole like 4; a surd
// such as sqrt(2) is not.
bool isExactWhole(WzCalcValue value)
{
    // The parameter is a copy, so simplifying it leaves the caller's work value in its original
    // form.
    CalcSimplify::simplify(value);
    return value.isWholeNumber();
}

// floor(y) when the switch is 0, otherwise y rounded half away from zero. The floor allows for
// the tolerance, since the parts of decimal hours carry binary error: 45.15 minutes leave
// 8.99999999999 seconds, which are 9.
double cut(double y, double roundingSwitch)
{
    // Any switch that is not zero within the tolerance, negative ones included, selects rounding:
    // 8.5 becomes 9 and -8.5 becomes -9.
    return qAbs(roundingSwitch) <= kTolerance ? std::floor(y + kTolerance) : std::round(y);
}

} // namespace

bool WzEvaluator::executeNumberTheory(int opcode)
{
    return executeRounding(opcode) || executeFactorials(opcode) || executeDivisors(opcode)
        || executeWholeNumberTests(opcode) || executeQuadratics(opcode) || executeTimeOfDay(opcode);
}

// Undefined is represented by a particular number, so a result within the tolerance of it must be
// pushed as undefined too. Overflow to infinity and NaN take the same path, which lets callers
// pass on a computed result without checking it first.
void WzEvaluator::pushNumberOrUndefined(double value)
{
    if (std::isfinite(value) && qAbs(value - undefinedNumber) > kTolerance)
        pushNumber(value);
    else
        pushUndefinedNumber();
}

bool WzEvaluator::executeRounding(int opcode)
{
    switch (opcode) {
    case Opcode::Floor:
    case Opcode::Ceil:
    case Opcode::FractionalPart: {
        m_work1.assign(popValue());
        if (m_work1.isUndefined()) {
            pushUndefinedNumber();
            return true;
        }
        // The fractional part of a negative number is that of its magnitude: frac(-2.25) is
        // 0.25.
        if (opcode == Opcode::FractionalPart)
            m_work1.assign(m_work1.absolute());
        // Read only after the sign has been dropped for FractionalPart. No tolerance applies to
        // these three: the floor of 2.999999999 is 2.
        const double value = m_work1.toDouble();
        if (opcode == Opcode::Floor)
            pushNumber(std::floor(value));
        else if (opcode == Opcode::Ceil)
            pushNumber(std::ceil(value));
        else
            pushNumber(value - std::floor(value));
        return true;
    }
    case Opcode::WholeQuotient:
    case Opcode::Modulo: {
        m_work1.assign(popValue());
        m_work2.assign(popValue());
        const double b = m_work1.toDouble();
        const double a = m_work2.toDouble();
        // The divisor was on top of the stack. Only an exact zero is refused; a tiny divisor still
        // divides, and a quotient that overflows ends as undefined.
        if (m_work1.isUndefined() || m_work2.isUndefined() || b == 0.0) {
            pushUndefinedNumber();
            return true;
        }
        // Flooring instead of truncating gives the remainder the sign of the divisor: for mod(-7,
        // 3) the quotient is -3 and the remainder -7 + 9 = 2, while mod(7, -3) is 7 - 9 = -2.
        const double quotient = std::floor(a / b);
        // The remainder keeps its fraction: mod(7.5, 2) is 1.5.
        pushNumberOrUndefined(opcode == Opcode::WholeQuotient ? quotient : a - b * quotient);
        return true;
    }
    default:
        return false;
    }
}

bool WzEvaluator::executeFactorials(int opcode)
{
    switch (opcode) {
    case Opcode::Factorial: {
        m_work1.assign(popValue());
        if (m_work1.equals(powerMarker)) {
            pushErrorValue();
            return true;
        }
        // The sign is tested on the double, before truncation, since -0.5 would otherwise become 0
        // and get a factorial. 4.7 is taken as 4 and gives 24.
        const double value = m_work1.toDouble();
        int n = 0;
        // A negative number has no factorial; the whole part of any other is taken.
        if (m_work1.isUndefined() || value < 0.0 || !intOf(value, n))
            pushUndefinedNumber();
        else
            pushNumberOrUndefined(NumberTheory::factorial(n));
        return true;
    }
    case Opcode::Combinations:
    case Opcode::Permutations: {
        m_work1.assign(popValue());
        m_work2.assign(popValue());
        const double r = m_work1.toDouble();
        const double n = m_work2.toDouble();
        // For 5C2 the postfix order is 5, 2, C, so r = 2 is popped first and n = 5 second.
        // Operands out of range push the error value here, not the undefined number. The negated
        // condition also catches NaN.
        if (m_work1.isUndefined() || m_work2.isUndefined() || !(n >= r && n >= 0.0 && r >= 0.0)) {
            pushErrorValue();
            return true;
        }
        pushNumberOrUndefined(opcode == Opcode::Combinations ? NumberTheory::combinations(n, r)
                                                             : NumberTheory::permutations(n, r));
        return true;
    }
    default:
        return false;
    }
}

bool WzEvaluator::executeDivisors(int opcode)
{
    switch (opcode) {
    case Opcode::HighestCommonFactor:
    case Opcode::LowestCommonMultiple:
    case Opcode::IsCoprime: {
        m_work1.assign(popValue());
        m_work2.assign(popValue());
        int b = 0;
        int a = 0;
        // Both operands are cut to their whole part, so 12.9 and 8 are treated as 12 and 8, with
        // highest common factor 4 and lowest common multiple 24.
        if (m_work1.isUndefined() || m_work2.isUndefined() || !intOf(m_work1.toDouble(), b)
            || !intOf(m_work2.toDouble(), a)) {
            pushUndefinedNumber();
        } else if (opcode == Opcode::HighestCommonFactor) {
            // Widened to double before qAbs, so that taking the magnitude cannot overflow an int.
            pushNumber(qAbs(double(IntegerMaths::greatestCommonDivisor(b, a))));
        } else if (opcode == Opcode::LowestCommonMultiple) {
            pushNumber(double(IntegerMaths::leastCommonMultiple(b, a)));
        } else {
            pushNumber(test(IntegerMaths::greatestCommonDivisor(a, b) == 1));
        }
        return true;
    }
    case Opcode::NumberOfFactors: {
        m_work1.assign(popValue());
        int n = 0;
        if (m_work1.isUndefined() || !intOf(m_work1.toDouble(), n))
            pushUndefinedNumber();
        else
            pushNumber(IntegerMaths::countDivisorsBetween(n, 1, n));
        return true;
    }
    case Opcode::PrimeFactors:
    case Opcode::PrimeFactorString: {
        m_work1.assign(popValue());
        m_work2.assign(popValue());
        int n = 0;
        if (m_work1.isUndefined() || m_work2.isUndefined() || !intOf(m_work2.toDouble(), n)) {
            pushUndefinedNumber();
            return true;
        }
        // The second argument chooses the form, and only an exact zero selects grouping. It must
        // be read before m_work1 is reused for the text result below.
        const bool grouped = m_work1.toDouble() == 0.0;
        if (opcode == Opcode::PrimeFactors) {
            pushValue(CalcSets::primeFactors(n, grouped));
            return true;
        }
        m_work1.setFromText(QChar(EngineMarker::EquationTextOpen)
            + NumberTheory::primeFactorText(n, grouped) + QChar(EngineMarker::EquationTextClose));
        pushValue(m_work1);
        return true;
    }
    default:
        return false;
    }
}

bool WzEvaluator::executeWholeNumberTests(int opcode)
{
    // This first switch only filters: the one-operand tests break out to the shared pop below,
    // IsFactor pops its own two operands, and anything else leaves with the stack untouched. A new
    // one-operand test needs a case in both switches, or it is answered as IsInteger by the
    // default of the second.
    switch (opcode) {
    case Opcode::IsPrime:
    case Opcode::IsComposite:
    case Opcode::IsSquare:
    case Opcode::IsCube:
    case Opcode::IsEven:
    case Opcode::IsOdd:
    case Opcode::IsNatural:
    case Opcode::IsInteger:
        break;
    case Opcode::IsFactor: {
        m_work1.assign(popValue());
        m_work2.assign(popValue());
        if (m_work1.isUndefined() || m_work2.isUndefined())
            pushUndefinedNumber();
        else
            pushNumber(test(IntegerMaths::divides(m_work2.toDouble(), m_work1.toDouble())));
        return true;
    }
    default:
        return false;
    }

    m_work1.assign(popValue());
    if (m_work1.isUndefined()) {
        pushUndefinedNumber();
        return true;
    }
    const double value = m_work1.toDouble();
    // Two notions of whole are in use. This one accepts binary error, so 7.000000001 counts as
    // odd; the even, natural and integer tests ask isExactWhole about the value itself instead.
    const bool plainWhole = isPlainWhole(value);
    switch (opcode) {
    case Opcode::IsPrime:
        pushNumber(test(NumberTheory::isPrimeValue(value)));
        break;
    case Opcode::IsComposite:
        // 1 counts as composite here, as it always has; beyond that, whatever is not prime.
        pushNumber(test(plainWhole && value > 0.0 && !NumberTheory::isPrimeValue(value)));
        break;
    case Opcode::IsSquare:
        pushNumber(test(IntegerMaths::isPerfectSquare(value)));
        break;
    case Opcode::IsCube:
        pushNumber(test(IntegerMaths::isPerfectCube(value)));
        break;
    case Opcode::IsEven:
        pushNumber(test(isExactWhole(m_work1) && isEvenWhole(value)));
        break;
    case Opcode::IsOdd:
        pushNumber(test(plainWhole && !isEvenWhole(value)));
        break;
    case Opcode::IsNatural:
        pushNumber(test(isExactWhole(m_work1) && value > 0.0));
        break;
    default:
        pushNumber(test(isExactWhole(m_work1)));
        break;
    }
    return true;
}

bool WzEvaluator::executeQuadratics(int opcode)
{
    if (opcode != Opcode::QuadraticLowerRoot && opcode != Opcode::QuadraticUpperRoot
        && opcode != Opcode::Discriminant)
        return false;
    // The coefficients come off the stack in reverse: c into m_work1, b into m_work2 and a into
    // m_work3.
    m_work1.assign(popValue());
    m_work2.assign(popValue());
    m_work3.assign(popValue());
    if (m_work1.isUndefined() || m_work2.isUndefined() || m_work3.isUndefined()) {
        pushUndefinedNumber();
        return true;
    }
    if (opcode == Opcode::Discriminant) {
        // b^2 - 4ac in exact arithmetic, so fractions and surds stay exact.
        const WzCalcValue fourAC
            = WzCalcValue::multiply(WzCalcValue::multiply(WzCalcValue(4.0), m_work1), m_work3);
        // With a = 1, b = 5 and c = 6 this pushes 25 - 24 = 1. The value is pushed without passing
        // through a double, unlike the roots below.
        pushValue(WzCalcValue::subtract(WzCalcValue::multiply(m_work2, m_work2), fourAC));
        return true;
    }
    // No real root, or no quadratic at all, makes the whole result undefined.
    pushNumberOrUndefined(IntegerMaths::quadraticRoot(m_work3.toDouble(), m_work2.toDouble(),
        m_work1.toDouble(), opcode == Opcode::QuadraticLowerRoot ? 0 : 1));
    return true;
}

bool WzEvaluator::executeTimeOfDay(int opcode)
{
    switch (opcode) {
    case Opcode::Hours:
    case Opcode::Minutes:
    case Opcode::Seconds: {
        m_work1.assign(popValue());
        m_work2.assign(popValue());
        if (m_work1.isUndefined() || m_work2.isUndefined()) {
            pushUndefinedNumber();
            return true;
        }
        const double roundingSwitch = m_work1.toDouble();
        const double hours = m_work2.toDouble();
        // Taking the floor keeps the fraction from 0 up to 1 even for negative hours: -1.25 leaves
        // 0.75, hence 45 minutes. For 2.7525 hours the minutes are 45.15 and the seconds about 9.
        const double minutes = (hours - std::floor(hours)) * 60.0;
        const double seconds = (minutes - std::floor(minutes)) * 60.0;
        const double part
            = opcode == Opcode::Hours ? hours : (opcode == Opcode::Minutes ? minutes : seconds);
        // Only the requested part is cut, and nothing carries over to the next unit: 59.7 seconds
        // with rounding on give 60.
        pushNumberOrUndefined(cut(part, roundingSwitch));
        return true;
    }
    case Opcode::CurrentYear: {
        WzCalcValue year(double(currentDateTime().date().year()));
        // A year, not a quantity: the decimal display type leaves it as it is.
        year.setDisplayForm(CalcForm::CurrentYear, true);
        pushValue(year);
        return true;
    }
    // QDate counts months and days from 1, so January is 1.
    case Opcode::CurrentMonth:
        pushNumber(currentDateTime().date().month());
        return true;
    case Opcode::CurrentDay:
        pushNumber(currentDateTime().date().day());
        return true;
    default:
        return false;
    }
}
