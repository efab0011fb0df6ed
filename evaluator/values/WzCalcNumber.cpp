/*
 * Implements a number that may be a fraction, a surd, a complex number, a decimal, an interval or
 * a text, with its arithmetic, ordering and parsing. The four operations go through combine, which
 * settles undefined and non-arithmetic operands, then sends intervals to calculateWithInterval and
 * the rest to calculate. Real and imaginary parts are handled as coefficient, radicand and
 * denominator, and stay exact while these fit a double's whole-number range; otherwise the result
 * falls back to a decimal. Nothing is reduced to lowest terms on the way. fromText tries the
 * stricter notations first and keeps the input as text when none fits.
 */
#include "WzCalcNumber.h"

#include "CalcNumberText.h"
#include "EngineMarkers.h"
#include "IntegerMaths.h"
#include "NumberText.h"
#include "WzFraction.h"

#include <QChar>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <cmath>

namespace {

// Doubles hold every whole number up to 2^53 exactly. An exact part beyond it (or an infinite
// or NaN one) would no longer be the fraction it claims, so such a result becomes a decimal.
constexpr double exactPartLimit = 9007199254740992.0;
// Beyond this a frequency would not fit its int.
constexpr double frequencyLimit = 2147483647.0;

// An absolute tolerance, the same for large and small numbers. NaN is near nothing, itself
// included.
bool nearlyEqual(double a, double b)
{
    return std::abs(a - b) <= numberTolerance;
}

// Written as "not above the limit" so that NaN, for which the comparison is false, fails as well.
bool isExactPart(double value)
{
    return std::abs(value) <= exactPartLimit;
}

// One part of a number: coefficient x sqrt(radicand) / denominator.
struct Part
{
    // The defaults make a fresh part an exact 0, with a radicand and a denominator that change
    // nothing.
    double coefficient = 0.0;
    double radicand = 1.0;
    double denominator = 1.0;

    double value() const { return coefficient * std::sqrt(radicand) / denominator; }
    bool exact() const
    {
        return isExactPart(coefficient) && isExactPart(radicand) && isExactPart(denominator);
    }
};

Part realPart(const WzCalcNumber &number)
{
    return {number.m_coefficient, number.m_radicand, number.m_denominator};
}

Part imaginaryPartOf(const WzCalcNumber &number)
{
    return {number.m_imagCoefficient, number.m_imagRadicand, number.m_imagDenominator};
}

// Radicands multiply under one root, so sqrt(2) x sqrt(2) is kept as sqrt(4). Parts can outgrow
// the exact range here; the callers test exact() afterwards.
Part product(const Part &a, const Part &b)
{
    return {a.coefficient * b.coefficient, a.radicand * b.radicand, a.denominator * b.denominator};
}

void setRealPart(WzCalcNumber &number, const Part &part)
{
    number.m_coefficient = part.coefficient;
    number.m_radicand = part.radicand;
    number.m_denominator = part.denominator;
}

void setImaginaryPart(WzCalcNumber &number, const Part &part)
{
    number.m_imagCoefficient = part.coefficient;
    number.m_imagRadicand = part.radicand;
    number.m_imagDenominator = part.denominator;
}

// a + sign x b, exact when the radicands agree: over the common denominator when the
// denominators agree, else over their product. Nothing is reduced.
bool addExactly(const Part &a, const Part &b, double sign, Part &sum)
{
    // Unlike radicands have no common form: sqrt(2) + sqrt(3) cannot be one coefficient times one
    // root.
    if (!a.exact() || !b.exact() || !nearlyEqual(a.radicand, b.radicand))
        return false;
    if (nearlyEqual(a.denominator, b.denominator)) {
        sum = {a.coefficient + sign * b.coefficient, a.radicand, a.denominator};
    } else {
        // Cross-multiplies: 1/2 + 1/3 becomes (1 x 3 + 1 x 2) / (2 x 3) = 5/6.
        sum = {a.coefficient * b.denominator + sign * b.coefficient * a.denominator, a.radicand,
            a.denominator * b.denominator};
    }
    // The sum is already written when this turns out false, so a caller must ignore it then.
    return sum.exact();
}

// A partial product of a complex product: a zero term, whatever its radicand, leaves the other
// term exact, so sqrt(2) i x sqrt(3) i is -sqrt(6) rather than a decimal.
bool addPartialProducts(const Part &a, const Part &b, double sign, Part &sum)
{
    if (a.coefficient == 0.0 && b.coefficient == 0.0) {
        sum = Part {};
        return true;
    }
    if (b.coefficient == 0.0) {
        sum = a;
        return a.exact();
    }
    if (a.coefficient == 0.0) {
        // The sign belongs to the second term alone, so it has to be applied even when the first
        // one is missing.
        sum = {sign * b.coefficient, b.radicand, b.denominator};
        return b.exact();
    }
    return addExactly(a, b, sign, sum);
}

// The exact opposite of the part test in isComplex: a zero imaginary coefficient under a radicand
// other than 1 does not count as real.
bool isReal(const WzCalcNumber &number)
{
    return number.m_imagCoefficient == 0.0 && number.m_imagRadicand == 1.0;
}

// The fallback of the exact operations; unlike a number made from a double it is never flagged
// undefined.
WzCalcNumber decimalNumber(double value)
{
    WzCalcNumber number;
    number.m_coefficient = value;
    number.m_lower = value;
    number.m_upper = value;
    number.m_form = CalcForm::Decimal;
    return number;
}

WzCalcNumber intervalNumber(double first, double second)
{
    WzCalcNumber number;
    // The bounds may come in either order, because scaling by a negative number swaps them: 2~4
    // times -3 arrives as -6 and -12 and is stored as -12~-6. Radicand and denominator stay at
    // their defaults, since the bounds passed in are already scaled.
    number.m_lower = std::min(first, second);
    number.m_upper = std::max(first, second);
    number.m_form = CalcForm::Interval;
    return number;
}

// The bounds as values: an interval's radicand and denominator scale both.
void intervalBounds(const WzCalcNumber &number, double &lower, double &upper)
{
    const double scale = std::sqrt(number.m_radicand) / number.m_denominator;
    lower = number.m_lower * scale;
    upper = number.m_upper * scale;
}

enum class Operation
{
    Add,
    Subtract,
    Multiply,
    Divide
};

double apply(Operation operation, double a, double b)
{
    switch (operation) {
    case Operation::Add:
        return a + b;
    case Operation::Subtract:
        return a - b;
    case Operation::Multiply:
        return a * b;
    case Operation::Divide:
        return a / b;
    }
    return a;
}

// Adds real and imaginary parts separately; sign is 1 for a sum and -1 for a difference. Each part
// is exact if it can be, and one inexact part makes the whole number a decimal.
WzCalcNumber addOrSubtract(const WzCalcNumber &a, const WzCalcNumber &b, double sign)
{
    WzCalcNumber result;
    Part real;
    if (addExactly(realPart(a), realPart(b), sign, real))
        setRealPart(result, real);
    else
        result = decimalNumber(a.toDouble() + sign * b.toDouble());
    // Two real operands are done here, which leaves the result's imaginary part at its default.
    if (isReal(a) && isReal(b))
        return result;
    Part imaginary;
    if (addExactly(imaginaryPartOf(a), imaginaryPartOf(b), sign, imaginary)) {
        setImaginaryPart(result, imaginary);
    } else {
        setImaginaryPart(result, {a.imaginaryPart() + sign * b.imaginaryPart(), 1.0, 1.0});
        // One form covers both parts, so a decimal imaginary part marks the number even when its
        // real part came out exact.
        result.m_form = CalcForm::Decimal;
    }
    return result;
}

WzCalcNumber multiplyNumbers(const WzCalcNumber &a, const WzCalcNumber &b)
{
    WzCalcNumber result;
    if (isReal(a) && isReal(b)) {
        const Part part = product(realPart(a), realPart(b));
        // Beyond the exact range the product is taken from the values instead, because the
        // multiplied parts would have been rounded.
        if (!part.exact())
            return decimalNumber(a.toDouble() * b.toDouble());
        setRealPart(result, part);
        return result;
    }
    // (ar + ai i)(br + bi i) = (ar br - ai bi) + (ar bi + ai br) i, each partial product with
    // its radicands, so sqrt(2) i x i is -sqrt(2).
    const Part realProduct = product(realPart(a), realPart(b));
    const Part imaginaryProduct = product(imaginaryPartOf(a), imaginaryPartOf(b));
    const Part realByImaginary = product(realPart(a), imaginaryPartOf(b));
    const Part imaginaryByReal = product(imaginaryPartOf(a), realPart(b));
    Part part;
    if (addPartialProducts(realProduct, imaginaryProduct, -1.0, part)) {
        setRealPart(result, part);
    } else {
        setRealPart(result, {realProduct.value() - imaginaryProduct.value(), 1.0, 1.0});
        result.m_form = CalcForm::Decimal;
    }
    if (addPartialProducts(realByImaginary, imaginaryByReal, 1.0, part)) {
        setImaginaryPart(result, part);
    } else {
        setImaginaryPart(result, {realByImaginary.value() + imaginaryByReal.value(), 1.0, 1.0});
        result.m_form = CalcForm::Decimal;
    }
    if (result.m_form == CalcForm::Decimal) {
        // Gives the bounds the real value, as decimalNumber does, since either part may have
        // caused the fallback.
        result.m_lower = result.toDouble();
        result.m_upper = result.m_lower;
    }
    return result;
}

WzCalcNumber divideNumbers(const WzCalcNumber &a, const WzCalcNumber &b)
{
    WzCalcNumber result;
    if (isReal(a) && isReal(b)) {
        // The divisor's surd moves into the numerator: 1 / sqrt(2) is sqrt(2) / 2. A zero
        // divisor gives a zero denominator; the interpreter refuses it before dividing.
        const Part part {a.m_coefficient * b.m_denominator, a.m_radicand * b.m_radicand,
            b.m_coefficient * a.m_denominator * b.m_radicand};
        // Also catches quotients whose cross-multiplied parts grew too large, not only infinite
        // ones.
        if (!part.exact())
            return decimalNumber(a.toDouble() / b.toDouble());
        setRealPart(result, part);
        return result;
    }
    const double ar = a.toDouble();
    const double ai = a.imaginaryPart();
    const double br = b.toDouble();
    const double bi = b.imaginaryPart();
    // Multiplies above and below by the divisor's conjugate, which makes the denominator real: (1
    // + 2i) / (3 + 4i) is (3 + 8) / 25 + (6 - 4) / 25 i. Surds enter by their values.
    const double divisor = br * br + bi * bi;
    setRealPart(result, {ar * br + ai * bi, 1.0, divisor});
    setImaginaryPart(result, {ai * br - ar * bi, 1.0, divisor});
    return result;
}

// Expects operands that combine has already passed as defined and arithmetic, and no intervals,
// whose bounds these functions do not read.
WzCalcNumber calculate(Operation operation, const WzCalcNumber &a, const WzCalcNumber &b)
{
    switch (operation) {
    case Operation::Add:
        return addOrSubtract(a, b, 1.0);
    case Operation::Subtract:
        return addOrSubtract(a, b, -1.0);
    case Operation::Multiply:
        return multiplyNumbers(a, b);
    case Operation::Divide:
        return divideNumbers(a, b);
    }
    return {};
}

// An interval keeps its width against a real number: a sum or difference shifts it, a product
// or a quotient by the number scales it. Against another interval, a complex number, or as a
// divisor it counts by its midpoint, as the decimal fallbacks count it.
WzCalcNumber calculateWithInterval(
    Operation operation, const WzCalcNumber &a, const WzCalcNumber &b)
{
    // True when exactly one operand is an interval, both are real and the interval is not the
    // divisor.
    const bool keepsWidth = a.isInterval() != b.isInterval() && isReal(a) && isReal(b)
        && !(operation == Operation::Divide && b.isInterval());
    if (!keepsWidth) {
        const WzCalcNumber left = a.isInterval() ? decimalNumber(a.toDouble()) : a;
        const WzCalcNumber right = b.isInterval() ? decimalNumber(b.toDouble()) : b;
        return calculate(operation, left, right);
    }
    double lower = 0.0;
    double upper = 0.0;
    if (a.isInterval()) {
        intervalBounds(a, lower, upper);
        const double other = b.toDouble();
        return intervalNumber(apply(operation, lower, other), apply(operation, upper, other));
    }
    intervalBounds(b, lower, upper);
    const double other = a.toDouble();
    // Operand order is kept for the sake of subtraction: 10 - 2~4 gives 8 and 6, which
    // intervalNumber stores as 6~8.
    return intervalNumber(apply(operation, other, lower), apply(operation, other, upper));
}

// The order of the tests matters. An undefined operand wins over a text, so the marker carries on
// through a calculation; a text or other non-arithmetic operand gives a default number. The result
// is built fresh and takes neither frequency nor text from the operands.
WzCalcNumber combine(Operation operation, const WzCalcNumber &a, const WzCalcNumber &b)
{
    if (a.isUndefined() || b.isUndefined())
        return WzCalcNumber(undefinedNumber);
    if (!a.isArithmetic() || !b.isArithmetic())
        return {};
    if (a.isInterval() || b.isInterval())
        return calculateWithInterval(operation, a, b);
    return calculate(operation, a, b);
}

// Sort classes: numbers, then texts, then the other non-arithmetic elements.
int sortClass(const WzCalcNumber &number)
{
    if (number.isArithmetic())
        return 0;
    return number.isTextKind() ? 1 : 2;
}

// The value with its frequency ("3:5", "2~4:3", "{3}:5"); false when the text has not this form.
bool readFrequencyForm(const QString &text, WzCalcNumber &number)
{
    if (!text.contains(QLatin1Char(':')) && !text.contains(QChar(EngineMarker::FrequencySeparator)))
        return false;
    QString copy = text;
    copy.remove(QLatin1Char('{'));
    copy.remove(QLatin1Char('}'));
    copy.replace(QLatin1Char(':'), QChar(EngineMarker::FrequencySeparator));
    const QStringList parts
        = copy.split(QChar(EngineMarker::FrequencySeparator), Qt::KeepEmptyParts);
    // More than one separator, as in "1:2:3", is not this form.
    if (parts.size() != 2)
        return false;
    const double frequency = textToNumber(parts.at(1), true);
    // The negated comparison also refuses a NaN frequency, which would otherwise reach the
    // conversion to int.
    if (frequency == undefinedNumber || !(std::abs(frequency) <= frequencyLimit))
        return false;
    const QStringList bounds = parts.at(0).split(QLatin1Char('~'), Qt::KeepEmptyParts);
    if (bounds.size() == 1) {
        const double value = textToNumber(bounds.at(0), true);
        if (value == undefinedNumber || !std::isfinite(value))
            return false;
        number.m_coefficient = value;
        number.m_lower = value;
        number.m_upper = value;
        number.m_form = CalcForm::Decimal;
    } else if (bounds.size() == 2) {
        const double lower = textToNumber(bounds.at(0), true);
        const double upper = textToNumber(bounds.at(1), true);
        if (lower == undefinedNumber || upper == undefinedNumber || !std::isfinite(lower)
            || !std::isfinite(upper))
            return false;
        number.m_coefficient = 0.0;
        number.m_lower = lower;
        number.m_upper = upper;
        number.m_form = CalcForm::Interval;
    } else {
        return false;
    }
    number.m_denominator = 1.0;
    // A fractional frequency loses its fraction: 2.7 counts as 2.
    number.m_frequency = static_cast<int>(std::trunc(frequency));
    return true;
}

// One part of a marked number; an empty part is 1. A part that does not read, or reads as no
// finite number ("inf", a numerator of 400 digits), gives the marker.
double partFromText(const QString &text)
{
    const QString trimmed = text.trimmed();
    // This is what gives "sr(3)" the coefficient 1 and a number without a bar the denominator 1.
    if (trimmed.isEmpty())
        return 1.0;
    const double value = textToNumber(trimmed, true);
    return std::isfinite(value) ? value : undefinedNumber;
}

// The radicand of "sr(r)", or of the prime surds "sr(2)sr(3)", whose radicands multiply.
double radicandFromText(QStringView surds)
{
    const QLatin1String open("sr(");
    double radicand = 1.0;
    qsizetype at = 0;
    // Reads one bracketed factor per round and multiplies it in: "sr(2)sr(3)" gives 2, then 6. The
    // text counts as read only if the rounds use it up to its end.
    while (at < surds.size() && surds.mid(at).startsWith(open)) {
        const qsizetype close = surds.indexOf(QLatin1Char(')'), at + open.size());
        if (close < 0)
            break;
        // The factor lies between the three characters of "sr(" and the bracket: in "sr(2)" the
        // bracket is at 4, so one character from 3 is taken.
        const double factor
            = partFromText(surds.mid(at + open.size(), close - at - open.size()).toString());
        if (factor == undefinedNumber)
            return undefinedNumber;
        radicand *= factor;
        at = close + 1;
    }
    if (at == surds.size())
        return radicand;
    // Anything else: what follows "sr", without its brackets.
    QString rest = surds.mid(2).toString();
    if (rest.startsWith(QLatin1Char('(')) && rest.endsWith(QLatin1Char(')')))
        rest = rest.mid(1, rest.size() - 2);
    return partFromText(rest);
}

// A fraction or surd between the exact-number markers, as the number texts write them:
// "(3)/4", "2sr(3)", "(-sr(2))/3".
WzCalcNumber readMarkedNumber(const QString &text)
{
    QString cleaned = text;
    cleaned.remove(QChar(EngineMarker::ValueOpen));
    cleaned.remove(QChar(EngineMarker::ValueClose));
    const qsizetype bar = cleaned.indexOf(QLatin1Char('/'));
    QString numerator = bar < 0 ? cleaned : cleaned.left(bar);
    const QString denominator = bar < 0 ? QString() : cleaned.mid(bar + 1);
    numerator = numerator.trimmed();
    // The brackets around a whole numerator are dropped so that its coefficient and root can be
    // told apart.
    if (numerator.size() >= 2 && numerator.startsWith(QLatin1Char('('))
        && numerator.endsWith(QLatin1Char(')')))
        numerator = numerator.mid(1, numerator.size() - 2);

    WzCalcNumber number;
    // What stands before the first root is the coefficient: "2sr(3)" gives coefficient 2 and
    // radicand 3.
    const qsizetype surd = numerator.indexOf(QLatin1String("sr("));
    if (surd >= 0) {
        number.m_coefficient = partFromText(numerator.left(surd));
        number.m_radicand = radicandFromText(QStringView(numerator).mid(surd));
    } else {
        number.m_coefficient = partFromText(numerator);
    }
    number.m_denominator = partFromText(denominator);
    // One part that does not read makes the whole number undefined, since the marker must not be
    // calculated with as a coefficient, radicand or denominator.
    if (number.m_coefficient == undefinedNumber || number.m_radicand == undefinedNumber
        || number.m_denominator == undefinedNumber)
        return WzCalcNumber(undefinedNumber);
    return number;
}

} // namespace

WzCalcNumber::WzCalcNumber(double value)
    : m_coefficient(value)
    , m_lower(value)
    , m_upper(value)
    , m_form(CalcForm::Decimal)
{
    if (nearlyEqual(value, undefinedNumber)) {
        m_coefficient = 1.0;
        m_undefined = true;
    }
}

WzCalcNumber WzCalcNumber::fromText(const QString &text)
{
    // Starts out as a text, which is what remains when no reader below accepts the input.
    WzCalcNumber number;
    number.m_coefficient = 1.0;
    number.m_text = text;
    number.m_form = CalcForm::Text;

    const QString trimmed = text.trimmed();
    // Comes first because ":" settles the form. The number keeps the source text in m_text in this
    // case.
    if (readFrequencyForm(trimmed, number))
        return number;
    // Marked numbers mixed with "$" or quoted equation text are left for the text forms.
    if (trimmed.contains(QChar(EngineMarker::ValueOpen)) && !trimmed.contains(QLatin1Char('$'))
        && !trimmed.contains(QChar(EngineMarker::EquationTextOpen))) {
        // A marked text that cannot be read becomes an undefined number here, not a text.
        number.assign(readMarkedNumber(trimmed));
        return number;
    }
    // The strict reader accepts only digits, "-", the decimal point, the list separator and
    // "/", on which the tolerant one gives the same value.
    const double value = validatedTextToNumber(trimmed, true);
    if (value != undefinedNumber) {
        number.m_coefficient = value;
        number.m_lower = value;
        number.m_upper = value;
        number.m_text.clear();
        number.m_form = CalcForm::Decimal;
        return number;
    }
    if (text.contains(QChar(EngineMarker::EquationTextOpen)))
        number.m_form = CalcForm::QuotedText;
    return number;
}

// Takes over everything from the other number except the decimal places, which stay those of the
// target.
void WzCalcNumber::assign(const WzCalcNumber &other)
{
    const int places = m_decimalPlaces;
    *this = other;
    m_decimalPlaces = places;
}

double WzCalcNumber::toDouble() const
{
    // The flag has to be tested before the fields, because an undefined number holds the
    // coefficient 1.
    if (m_undefined)
        return undefinedNumber;
    // An interval counts as its midpoint, scaled like its bounds: 2~4 is 3.
    if (m_form == CalcForm::Interval)
        return std::sqrt(m_radicand) * (m_lower + m_upper) * 0.5 / m_denominator;
    return m_coefficient * std::sqrt(m_radicand) / m_denominator;
}

double WzCalcNumber::imaginaryPart() const
{
    if (m_undefined)
        return undefinedNumber;
    return m_imagCoefficient * std::sqrt(m_imagRadicand) / m_imagDenominator;
}

bool WzCalcNumber::isUndefined() const
{
    // The second test catches a number without the flag whose computed value falls on the marker,
    // as can happen to the unflagged decimal fallbacks.
    return m_undefined || nearlyEqual(toDouble(), undefinedNumber);
}

bool WzCalcNumber::isComplex() const
{
    return (m_imagCoefficient != 0.0 || m_imagRadicand != 1.0) && isArithmetic();
}

// Looks at the real coefficient and denominator only, so sqrt(2) / 3 qualifies.
bool WzCalcNumber::hasWholeParts() const
{
    return IntegerMaths::isWholeNumber(m_coefficient) && IntegerMaths::isWholeNumber(m_denominator);
}

WzCalcNumber WzCalcNumber::add(const WzCalcNumber &a, const WzCalcNumber &b)
{
    return combine(Operation::Add, a, b);
}

WzCalcNumber WzCalcNumber::subtract(const WzCalcNumber &a, const WzCalcNumber &b)
{
    return combine(Operation::Subtract, a, b);
}

WzCalcNumber WzCalcNumber::multiply(const WzCalcNumber &a, const WzCalcNumber &b)
{
    return combine(Operation::Multiply, a, b);
}

WzCalcNumber WzCalcNumber::divide(const WzCalcNumber &a, const WzCalcNumber &b)
{
    return combine(Operation::Divide, a, b);
}

// The ordering used for sorting, so it has to be a strict weak one. Numbers compare by real value,
// texts by case-sensitive characters, and the remaining elements are equivalent, which leaves them
// in place in a stable sort.
bool WzCalcNumber::lessThan(const WzCalcNumber &a, const WzCalcNumber &b)
{
    const int classOfA = sortClass(a);
    const int classOfB = sortClass(b);
    if (classOfA != classOfB)
        return classOfA < classOfB;
    if (classOfA == 0) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        // NaN goes after the other numbers and equals another NaN. A bare x < y would make it
        // equivalent to each number and break the ordering.
        if (std::isnan(x))
            return false;
        return std::isnan(y) || x < y;
    }
    if (classOfA == 1)
        return QStringView(a.m_text).compare(QStringView(b.m_text), Qt::CaseSensitive) < 0;
    return false;
}

WzCalcNumber WzCalcNumber::negated() const
{
    if (!isArithmetic() || isUndefined())
        return *this;
    WzCalcNumber result;
    if (isInterval()) {
        double lower = 0.0;
        double upper = 0.0;
        intervalBounds(*this, lower, upper);
        // Negation swaps the bounds: 2~4 becomes -4~-2.
        result = intervalNumber(-upper, -lower);
    } else {
        result.m_coefficient = -m_coefficient;
        result.m_radicand = m_radicand;
        result.m_denominator = m_denominator;
        result.m_imagCoefficient = -m_imagCoefficient;
        result.m_imagRadicand = m_imagRadicand;
        result.m_imagDenominator = m_imagDenominator;
        result.m_lower = result.m_coefficient;
        result.m_upper = result.m_coefficient;
    }
    result.m_decimalPlaces = m_decimalPlaces;
    return result;
}

WzCalcNumber WzCalcNumber::absolute() const
{
    if (!isArithmetic() || isUndefined())
        return *this;
    // The absolute value of a complex number is its modulus, a decimal: 3 + 4i gives 5.
    if (isComplex()) {
        const double re = toDouble();
        const double im = imaginaryPart();
        return decimalNumber(std::sqrt(re * re + im * im));
    }
    WzCalcNumber result;
    if (isInterval()) {
        double lower = 0.0;
        double upper = 0.0;
        intervalBounds(*this, lower, upper);
        // An interval on one side of zero keeps its width, mirrored if negative. One that spans
        // zero starts at 0 and ends at the farther bound: -3~2 becomes 0~3.
        if (lower >= 0)
            result = intervalNumber(lower, upper);
        else if (upper <= 0)
            result = intervalNumber(-upper, -lower);
        else
            result = intervalNumber(0.0, std::max(-lower, upper));
    } else {
        // A quotient by a negative number keeps its sign in the denominator.
        result.m_coefficient = std::abs(m_coefficient);
        result.m_denominator = std::abs(m_denominator);
        result.m_radicand = m_radicand;
        result.m_lower = std::abs(m_lower);
        result.m_upper = std::abs(m_upper);
        result.m_form = m_form;
    }
    result.m_explicitForm = m_explicitForm;
    result.m_frequency = m_frequency;
    return result;
}

// Works on a copy that is first made exact, so 0.75 as 3/4 gives 3. The root stays with the
// numerator: for sqrt(2) / 2 it is sqrt(2).
WzCalcNumber WzCalcNumber::numeratorNumber() const
{
    WzCalcNumber result = *this;
    result.makeExact();
    result.m_denominator = 1.0;
    result.m_imagDenominator = 1.0;
    return result;
}

WzCalcNumber WzCalcNumber::denominatorNumber() const
{
    WzCalcNumber result = *this;
    result.makeExact();
    result.m_coefficient = result.m_denominator;
    result.m_denominator = 1.0;
    // The root belongs to the numerator and must not scale the denominator.
    result.m_radicand = 1.0;
    return result;
}

// When no fraction is found, the number keeps its form and its parts, so callers cannot count on
// an exact result.
void WzCalcNumber::makeExact()
{
    if (CalcForm::isExact(m_form))
        return;
    if (findExactParts())
        m_form = CalcForm::Exact;
}

// Replaces the real part by the fraction, with an optional root, that WzFraction finds for the
// value. The fields change only on success, and the form is left for makeExact to set.
bool WzCalcNumber::findExactParts()
{
    const WzFraction fraction(toDouble());
    if (!fraction.found())
        return false;
    m_denominator = fraction.denominator();
    m_coefficient = fraction.numerator();
    m_lower = m_coefficient;
    m_upper = m_coefficient;
    m_radicand = fraction.root();
    return true;
}

QString WzCalcNumber::toText(bool primeSurds, bool frequencyStyle) const
{
    // Its imaginary part would be the marker too; it prints as the marker alone.
    if (m_undefined)
        return numberToText(undefinedNumber, -1);
    // Decided by value, so a number whose imaginary coefficient is 0 prints as real whatever its
    // imaginary radicand. The frequency style applies to real numbers only.
    if (imaginaryPart() == 0.0)
        return realNumberText(*this, primeSurds, frequencyStyle);
    return complexNumberText(*this, primeSurds);
}

QString WzCalcNumber::surdText(bool primeSurds, bool imaginary) const
{
    return radicandSurdText(imaginary ? m_imagRadicand : m_radicand, primeSurds);
}
