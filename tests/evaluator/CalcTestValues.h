/*
 * Builds calculator numbers and lists for the tests and turns results back into short text. The
 * builders fill the fields of WzCalcNumber directly, so a test can set up forms and frequencies
 * without running a calculation, and the lists grow through appendNumber. On the way back, dump
 * settles the cases that concern the whole value and leaves the naming of single elements to
 * elementName.
 */
#pragma once

#include "NumberText.h"
#include "WzCalcValue.h"

#include <QList>
#include <QString>
#include <QStringList>

// Values for the list and statistics tests, and a dump that names each element by its value
// and frequency ("2:3" is three twos), so that a failing row shows what came out.
namespace CalcTestValues {

inline WzCalcNumber withFrequency(WzCalcNumber number, int frequency)
{
    number.m_frequency = frequency;
    return number;
}

inline WzCalcNumber textElement(const QString &text)
{
    WzCalcNumber number;
    number.m_coefficient = 1.0;
    number.m_text = text;
    number.m_form = CalcForm::Text;
    return number;
}

// Numerator and denominator are stored undivided: fraction(1, 3) keeps 1 and 3, with a radicand of
// 1 unless one is given.
inline WzCalcNumber fraction(double numerator, double denominator, double radicand = 1.0)
{
    WzCalcNumber number;
    number.m_coefficient = numerator;
    number.m_denominator = denominator;
    number.m_radicand = radicand;
    return number;
}

inline WzCalcNumber interval(double lower, double upper, int frequency)
{
    WzCalcNumber number;
    number.m_form = CalcForm::Interval;
    number.m_lower = lower;
    number.m_upper = upper;
    number.m_frequency = frequency;
    return number;
}

inline WzCalcValue numbers(const QList<double> &items)
{
    WzCalcValue value;
    for (const double item : items)
        value.appendNumber(WzCalcNumber(item));
    return value;
}

inline WzCalcValue texts(const QStringList &items)
{
    WzCalcValue value;
    for (const QString &item : items)
        value.appendNumber(textElement(item));
    return value;
}

inline WzCalcValue elements(const QList<WzCalcNumber> &items)
{
    WzCalcValue value;
    for (const WzCalcNumber &item : items)
        value.appendNumber(item);
    return value;
}

// The form is tested before the value, because a text element has to be named by its text and not
// by a number. The frequency is added unless it is 1, so an interval from 0 to 10 with frequency 2
// reads "0~10:2" and a frequency of 0 stays visible.
inline QString elementName(const WzCalcNumber &number)
{
    QString name;
    if (!number.isArithmetic())
        name = number.m_text;
    else if (number.isUndefined())
        name = QStringLiteral("Undefined");
    else if (number.isInterval())
        name = numberToText(number.m_lower, -1) + QLatin1Char('~')
            + numberToText(number.m_upper, -1);
    else
        name = numberToText(number.toDouble(), -1);
    if (number.m_frequency != 1)
        name += QLatin1Char(':') + QString::number(number.m_frequency);
    return name;
}

// "Undefined" for an undefined value, "{}" for the empty set, else the elements by name.
inline QString dump(const WzCalcValue &value)
{
    // This has to come before the next check, which would report the empty set as "Undefined"
    // because it has no elements either.
    if (value.m_isSet && value.m_elements.isEmpty())
        return QStringLiteral("{}");
    if (value.m_error || value.m_elements.isEmpty())
        return QStringLiteral("Undefined");
    QStringList names;
    for (const WzCalcNumber &number : value.m_elements)
        names.append(elementName(number));
    return names.join(QLatin1Char(' '));
}

} // namespace CalcTestValues
