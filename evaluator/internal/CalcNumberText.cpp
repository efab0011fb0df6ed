#include "CalcNumberText.h"

#include "EngineMarkers.h"
#include "IntegerMaths.h"
#include "NumberFormats.h"
#include "NumberText.h"
#include "TextFunctions.h"
#include "WzCalcNumber.h"

#include <QChar>
#include <QLocale>
#include <QStringList>

#include <cmath>
#include <limits>

namespace {

// From 2^53 on a double no longer holds every whole number, and writing out its binary value in
// full shows digits that were never computed: 10^30 would read 999999999999999879147136483328.
// Such a number is written with the digits the double does carry (the shortest that read back as
// the same double), then zeros; the text still reads back as the same number.
QString largeWholeText(double value)
{
    const QString scientific = QString::number(value, 'e', QLocale::FloatingPointShortest);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    if (e < 0)
        return {};
    bool ok = false;
    const int exponent = scientific.mid(e + 1).toInt(&ok);
    QString digits = scientific.left(e);
    const bool negative = digits.startsWith(QLatin1Char('-'));
    digits.remove(QLatin1Char('-'));
    digits.remove(QLatin1Char('.'));
    const qsizetype zeros = exponent - (digits.size() - 1);
    if (!ok || zeros < 0)
        return {};
    return (negative ? QStringLiteral("-") : QString()) + digits + QString(zeros, QLatin1Char('0'));
}

QString plain(double value)
{
    constexpr double firstInexactWhole = 9007199254740992.0; // 2^53
    if (std::isfinite(value) && std::abs(value) >= firstInexactWhole) {
        const QString text = largeWholeText(value);
        if (!text.isEmpty())
            return text;
    }
    return numberToText(value, -1);
}

bool isOne(double value)
{
    return std::abs(value - 1.0) <= numberTolerance;
}

bool isMinusOne(double value)
{
    return std::abs(value + 1.0) <= numberTolerance;
}

// The number's text with "<" and ">" escaped, as the entry HTML needs them. The number itself
// keeps the text it was given.
QString escapedText(const WzCalcNumber &number)
{
    QString text = number.m_text;
    // Most texts hold neither sign, and then they are shared, not copied.
    if (text.contains(QLatin1Char('<')))
        text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    if (text.contains(QLatin1Char('>')))
        text.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return text;
}

// The whole number toward zero when 64 bits hold it; the forms that write whole numbers in
// other ways fall back to the decimal text beyond that.
bool toWhole64(double value, qint64 &whole)
{
    const double truncated = std::trunc(value);
    if (!(std::abs(truncated) < 9.2e18))
        return false;
    whole = static_cast<qint64>(truncated);
    return true;
}

QString wordsText(double value, bool capitalise)
{
    qint64 whole = 0;
    return toWhole64(value, whole) ? numberToWords(whole, capitalise) : plain(value);
}

QString romanText(double value)
{
    const double truncated = std::trunc(value);
    if (!(std::abs(truncated) <= std::numeric_limits<qint16>::max()))
        return plain(truncated);
    return QChar(EngineMarker::TextRunOpen) + romanNumeral(static_cast<qint16>(truncated))
        + QChar(EngineMarker::TextRunClose);
}

QString baseText(double value, int base)
{
    qint64 whole = 0;
    if (!toWhole64(value, whole))
        return plain(value);
    return QChar(EngineMarker::TextRunOpen) + QString::number(whole, base).toUpper()
        + QChar(EngineMarker::TextRunClose);
}

// Coefficient and surd of one part: the surd alone for 1, "-" and the surd for -1.
QString coefficientWithSurd(double coefficient, const QString &surd)
{
    if (isOne(coefficient))
        return surd;
    if (isMinusOne(coefficient))
        return QLatin1Char('-') + surd;
    return plain(coefficient) + surd;
}

// The real part of an exact number. Inside a complex text a fraction of a plain numerator has
// no brackets, no fraction ends in a kept space and a zero real part is left out.
QString exactRealText(const WzCalcNumber &number, bool primeSurds, bool inComplex)
{
    const double c = number.m_coefficient;
    const double d = number.m_denominator;
    const bool noSurd = isOne(number.m_radicand);
    // Left out whatever its parts: 0/2 in front of i would read "0/21i".
    if (inComplex && number.toDouble() == 0.0)
        return {};
    if (d == 1.0 && noSurd)
        return plain(number.toDouble());
    const QString top = noSurd
        ? plain(c)
        : coefficientWithSurd(c, radicandSurdText(number.m_radicand, primeSurds));
    if (d == 1.0)
        return top;
    if (inComplex && noSurd)
        return top + QLatin1Char('/') + plain(d);
    QString text = QLatin1Char('(') + top + QLatin1String(")/") + plain(d);
    if (!inComplex)
        text += QChar(EngineMarker::KeptSpace);
    return text;
}

QString exactImaginaryText(const WzCalcNumber &number, bool primeSurds)
{
    const double c = number.m_imagCoefficient;
    const double d = number.m_imagDenominator;
    const bool noSurd = isOne(number.m_imagRadicand);
    if (d == 1.0 && noSurd)
        return plain(number.imaginaryPart());
    if (d == 1.0)
        return coefficientWithSurd(c, radicandSurdText(number.m_imagRadicand, primeSurds));
    const QString below = QLatin1String("/(") + plain(d) + QLatin1String(") ");
    if (noSurd)
        return plain(c) + below;
    const QString top = coefficientWithSurd(c, radicandSurdText(number.m_imagRadicand, primeSurds));
    return QLatin1Char('(') + top + QLatin1Char(')') + below;
}

// A positive improper fraction of whole parts as "w r/d"; a multiple of its denominator as the
// whole number alone. Empty when the number is no such fraction and is written as form 4.
QString mixedRealText(const WzCalcNumber &number, bool &whole)
{
    const double c = number.m_coefficient;
    const double d = number.m_denominator;
    whole = false;
    if (d == 1.0 || !isOne(number.m_radicand) || !(c > d) || !(d > 0.0) || !number.hasWholeParts()
        || c > std::numeric_limits<int>::max())
        return {};
    const int wholePart = static_cast<int>(std::floor(c / d));
    const int remainder = static_cast<int>(std::round(c - wholePart * d));
    if (remainder == 0) {
        whole = true;
        return plain(wholePart);
    }
    return QString::number(wholePart) + QLatin1Char(' ') + plain(remainder) + QLatin1Char('/')
        + plain(d);
}

QString exactText(const WzCalcNumber &number, bool primeSurds)
{
    return QChar(EngineMarker::ValueOpen) + exactRealText(number, primeSurds, false)
        + QChar(EngineMarker::ValueClose);
}

QString mixedText(const WzCalcNumber &number, bool primeSurds)
{
    bool whole = false;
    const QString mixed = mixedRealText(number, whole);
    if (mixed.isEmpty())
        return exactText(number, primeSurds);
    if (whole)
        return QChar(EngineMarker::ValueOpen) + mixed + QChar(EngineMarker::ValueClose);
    return mixed + QChar(EngineMarker::KeptSpace);
}

QString decimalText(const WzCalcNumber &number, bool frequencyStyle)
{
    const QString value = plain(number.toDouble());
    if (number.m_frequency == 1)
        return value;
    if (frequencyStyle) {
        return QChar(EngineMarker::EquationTextOpen) + value + QLatin1Char('^')
            + plain(number.m_frequency) + QChar(EngineMarker::EquationTextClose);
    }
    return value + QChar(EngineMarker::FrequencySeparator) + plain(number.m_frequency);
}

QString intervalText(const WzCalcNumber &number)
{
    return plain(number.m_lower) + QLatin1Char('~') + plain(number.m_upper)
        + QChar(EngineMarker::FrequencySeparator) + plain(number.m_frequency);
}

// The forms that write the real value alone, also for a complex number; empty for the others.
QString realOnlyText(const WzCalcNumber &number)
{
    const double re = number.toDouble();
    switch (number.m_form) {
    case CalcForm::Words:
        return wordsText(re, false);
    case CalcForm::CapitalisedWords:
        return wordsText(re, true);
    case CalcForm::Roman:
        return romanText(re);
    case CalcForm::Binary:
        return baseText(re, 2);
    case CalcForm::Hexadecimal:
        return baseText(re, 16);
    case CalcForm::ClockMinutes:
        return decimalToClockText(re, false);
    case CalcForm::ClockSeconds:
        return decimalToClockText(re, true);
    default:
        return {};
    }
}

template<typename Format>
QString complexDecimalText(double re, double im, Format format)
{
    if (re == 0.0)
        return format(im) + QLatin1Char('i');
    QString text = format(re);
    if (im > 0)
        text += QLatin1Char('+');
    return text + format(im) + QLatin1Char('i');
}

QString exactComplexText(const WzCalcNumber &number, const QString &realText, bool primeSurds)
{
    QString text = realText;
    if (number.toDouble() != 0.0 && number.imaginaryPart() > 0)
        text += QLatin1Char('+');
    return text + exactImaginaryText(number, primeSurds) + QLatin1Char('i');
}

} // namespace

QString realNumberText(const WzCalcNumber &number, bool primeSurds, bool frequencyStyle)
{
    const double re = number.toDouble();
    const int places = number.m_decimalPlaces;
    switch (number.m_form) {
    case CalcForm::Decimal:
        return decimalText(number, frequencyStyle);
    case CalcForm::Scientific:
        return scientificText(re, places);
    case CalcForm::FixedDecimals:
        return numberToPaddedText(re, places);
    case CalcForm::Exact:
    case CalcForm::ExactUnsimplified:
        return exactText(number, primeSurds);
    case CalcForm::Text:
        return bracketUnlessWrapped(
            escapedText(number), EngineMarker::TextRunOpen, EngineMarker::TextRunClose);
    case CalcForm::Rounded:
        return plain(roundToDecimals(re, places));
    case CalcForm::Interval:
        return intervalText(number);
    case CalcForm::QuotedText:
        return escapedText(number);
    case CalcForm::MixedNumber:
        return mixedText(number, primeSurds);
    case CalcForm::SignificantFigures:
        return significantFiguresText(re, places);
    case CalcForm::CurrentYear:
        return QChar(EngineMarker::TextRunOpen) + plain(re) + QChar(EngineMarker::TextRunClose);
    case CalcForm::Formula:
        return bracketUnlessWrapped(
            escapedText(number), EngineMarker::ProtectedOpen, EngineMarker::ProtectedClose);
    default:
        break;
    }
    const QString text = realOnlyText(number);
    return text.isEmpty() ? plain(re) : text;
}

QString complexNumberText(const WzCalcNumber &number, bool primeSurds)
{
    const double re = number.toDouble();
    const double im = number.imaginaryPart();
    const int places = number.m_decimalPlaces;
    switch (number.m_form) {
    case CalcForm::Decimal:
    case CalcForm::Scientific:
    case 2: // a code without a meaning of its own
    case CalcForm::CurrentYear:
        return complexDecimalText(re, im, plain);
    case CalcForm::FixedDecimals:
        return complexDecimalText(
            re, im, [places](double x) { return numberToPaddedText(x, places); });
    case CalcForm::Rounded:
        return complexDecimalText(
            re, im, [places](double x) { return plain(roundToDecimals(x, places)); });
    case CalcForm::SignificantFigures:
        return complexDecimalText(
            re, im, [places](double x) { return significantFiguresText(x, places); });
    case CalcForm::Exact:
    case CalcForm::ExactUnsimplified:
        return exactComplexText(number, exactRealText(number, primeSurds, true), primeSurds);
    case CalcForm::MixedNumber: {
        bool whole = false;
        QString realText = mixedRealText(number, whole);
        if (realText.isEmpty())
            realText = exactRealText(number, primeSurds, true);
        return exactComplexText(number, realText, primeSurds);
    }
    case CalcForm::Text:
    case CalcForm::QuotedText:
        return escapedText(number);
    default:
        break;
    }
    const QString text = realOnlyText(number);
    return text.isEmpty() ? plain(re) : text;
}

QString radicandSurdText(double radicand, bool primeSurds)
{
    const QString single = QLatin1String("sr(") + plain(radicand) + QLatin1Char(')');
    // Only a whole radicand has prime factors; anything else keeps its one surd, as does a
    // radicand below 2, whose prime surd would change its value.
    if (!primeSurds || !IntegerMaths::isWholeNumber(radicand) || radicand < 2
        || radicand > std::numeric_limits<int>::max())
        return single;
    const int whole = static_cast<int>(std::floor(radicand + 0.5));
    QString text;
    qint64 product = 1;
    for (const QString &factor : IntegerMaths::primeFactorTexts(whole, false)) {
        const int prime = factor.toInt();
        if (prime < 2)
            break;
        product *= prime;
        text += QLatin1String("sr(") + factor + QLatin1Char(')');
    }
    // The factor table ends at 7919; a larger prime left over is still a factor of the surd.
    if (product < whole)
        text += QLatin1String("sr(") + plain(double(whole / product)) + QLatin1Char(')');
    return text;
}
