/*
 * Does arithmetic on number texts, keeping the result exact where it can. Both operations first
 * try to read the text as a fraction with symbolic factors and compute in whole numbers. When that
 * form does not fit or a whole number overflows, they fall back to decimal arithmetic on the
 * original text. Text that is not a number ends up empty.
 */
#include "WzNumberText.h"

#include "ConstantValueText.h"
#include "NumberText.h"

#include <cmath>

namespace {

void removeValueMarkers(QString &text)
{
    text.removeIf([](QChar ch) {
        return ch == QChar(u'\u251C') || ch == QChar(u'\u2524') || ch == QChar(u'\u2552')
            || ch == QChar(u'\u2555') || ch == QChar(u'\u0060');
    });
}

bool sameFactors(const SymbolicCoefficient &a, const SymbolicCoefficient &b)
{
    return a.pi == b.pi && a.e == b.e && a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d
        && a.m == b.m;
}

// The exact sum of two terms of the same factors (a zero term takes the other's); false when
// the sum leaves the range of whole numbers.
bool addTerms(const SymbolicCoefficient &first, bool firstZero, const SymbolicCoefficient &second,
    SymbolicCoefficient &sum)
{
    sum = firstZero ? second : first;
    qint64 left = 0;
    qint64 right = 0;
    // The fractions are cross-multiplied with every product checked for overflow: 1/2 and 1/3 give
    // 3 + 2 over 6, so 5/6. The factors are copied beforehand from the term that is not known to
    // be zero, so 0 plus a multiple of pi keeps its pi.
    if (__builtin_mul_overflow(first.numerator, second.denominator, &left)
        || __builtin_mul_overflow(second.numerator, first.denominator, &right)
        || __builtin_add_overflow(left, right, &sum.numerator)
        || __builtin_mul_overflow(first.denominator, second.denominator, &sum.denominator))
        return false;
    reduceFraction(sum);
    return true;
}

} // namespace

void WzNumberText::setText(const QString &newText)
{
    text = newText;
    removeValueMarkers(text);
}

void WzNumberText::multiply(int factor, const WzConstantSet *constants)
{
    QString product;
    SymbolicCoefficient term;
    const int kind = numberTextKind(text);
    // 3/4 times 2 becomes 6/4 and is reduced to 3/2. An overflow spoils only the term, and the
    // decimal branch reads the text again.
    if (kind == 2 && readFractionTerm(text, term)
        && !__builtin_mul_overflow(term.numerator, qint64(factor), &term.numerator)) {
        reduceFraction(term);
        symbolFactorText(product, term);
    } else if (kind != 0) {
        product = numberToText(textToDouble(text, constants) * factor, -1);
    }
    setText(product);
}

bool WzNumberText::add(QString addend)
{
    removeValueMarkers(addend);
    const QChar point = systemDecimalPoint();
    // Either separator becomes the system's decimal point, so "1,5" and "1.5" add the same amount.
    addend.replace(QLatin1Char(','), point);
    addend.replace(QLatin1Char('.'), point);

    const int kind = numberTextKind(text);
    const int addendKind = numberTextKind(addend);
    SymbolicCoefficient first;
    SymbolicCoefficient second;
    if (kind == 2 && addendKind == 2 && readFractionTerm(text, first)
        && readFractionTerm(addend, second)) {
        const bool firstZero = text == QLatin1String("0");
        const bool eitherZero = firstZero || addend == QLatin1String("0");
        // Terms that differ in pi or e, such as a multiple of pi and 1/2, skip the exact sum and
        // are added as decimals below.
        if (eitherZero || (first.pi == second.pi && first.e == second.e)) {
            // Multiples of different constants a to m have no one exact sum, and the decimal
            // sum would read them without their values.
            if (!eitherZero && !sameFactors(first, second)) {
                text.clear();
                return false;
            }
            SymbolicCoefficient sum;
            if (addTerms(first, firstZero, second, sum)) {
                symbolFactorText(text, sum);
                return true;
            }
        }
    }
    if (kind != 0 && addendKind != 0) {
        text = numberToFixedText(
            textToDouble(text, nullptr) + textToDouble(addend, nullptr), decimals);
        return true;
    }
    text.clear();
    return false;
}
