#include "CalcValueLists.h"

#include "EngineMarkers.h"
#include "EvaluatorLogging.h"
#include "NumberText.h"
#include "RandomValues.h"

namespace {

// A comma inside one value of a stored value list, whose items a plain "," separates. Only
// this file writes and reads it.
constexpr char16_t escapedComma = u'\u2021';

QString printed(const WzCalcValue &value)
{
    // A value printed through a fresh one forgets its own number; a single value never reads
    // that number, and long generated lists are nearly all single values, so they print
    // without the copy.
    if (value.m_single && !value.m_elements.isEmpty())
        return value.toText();
    WzCalcValue scratch;
    scratch.assign(value);
    return scratch.toText();
}

} // namespace

// Adds to both lists in one step, because bivariateTexts gives nothing when their lengths differ.
void appendNumberPair(WzCalcValue &value, const WzCalcNumber &x, const WzCalcNumber &y)
{
    value.appendNumber(x);
    value.m_yElements.append(y);
    value.m_bivariate = true;
}

void appendCalcValue(QList<WzCalcValue> &values, const WzCalcValue &value)
{
    values.append(value);
}

void appendCalcValues(QList<WzCalcValue> &values, const QList<WzCalcValue> &more)
{
    values.append(more);
}

void appendCalcValueFromText(QList<WzCalcValue> &values, const QString &text)
{
    values.append(WzCalcValue(text));
}

void setCalcValuesFromStrings(QList<WzCalcValue> &values, const QStringList &strings)
{
    values.clear();
    values.reserve(strings.size());
    // Taken by value, since the comma is put back in the copy before it is parsed; the caller's
    // strings stay as they were.
    for (QString text : strings) {
        text.replace(QChar(escapedComma), QLatin1Char(','));
        values.append(WzCalcValue(text));
    }
}

QString calcValuesText(
    const QList<WzCalcValue> &values, const QString &separator, bool escapeCommas)
{
    QString text;
    for (qsizetype i = 0; i < values.size(); ++i) {
        QString item = printed(values.at(i));
        // Escaping touches the item before it is joined, never the separator: "1,5" and "2" joined
        // by "," become "1", U+2021, "5,2", which splits into two items again.
        if (escapeCommas)
            item.replace(QLatin1Char(','), QChar(escapedComma));
        if (i > 0)
            text += separator;
        text += item;
    }
    return text;
}

// The two outputs must be different strings, as both are cleared first and then grow side by side.
void calcValuesTexts(const QList<WzCalcValue> &values, const QString &plainSeparator,
    QString &plain, const QString &escapedSeparator, QString &escaped)
{
    plain.clear();
    escaped.clear();
    for (qsizetype i = 0; i < values.size(); ++i) {
        QString item = printed(values.at(i));
        if (i > 0) {
            plain += plainSeparator;
            escaped += escapedSeparator;
        }
        // The plain text has to take the item before the next step replaces its commas.
        plain += item;
        item.replace(QLatin1Char(','), QChar(escapedComma));
        escaped += item;
    }
}

int indexOfCalcValueText(const QList<WzCalcValue> &values, const QString &text)
{
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (printed(values.at(i)) == text)
            return int(i);
    }
    return -1;
}

QStringList bivariateTexts(const WzCalcValue &value)
{
    QStringList texts;
    const qsizetype count = value.m_elements.size();
    if (!value.m_bivariate || count < 1 || value.m_yElements.size() != count)
        return texts;
    for (qsizetype i = 0; i < count; ++i) {
        texts.append(QLatin1Char('(') + value.m_elements.at(i).toText()
            + QChar(EngineMarker::SecondListSeparator) + value.m_yElements.at(i).toText()
            + QLatin1Char(')'));
    }
    return texts;
}

// The field name only reaches the log; the text is that of the value itself.
QString fieldValue(const WzCalcValue &value, const QString &fieldName)
{
    qCDebug(wzEvaluator) << "Field value for " << fieldName;
    return value.toText();
}

double randomElementValue(const WzCalcValue &value)
{
    if (value.m_elements.isEmpty())
        return undefinedNumber;
    // The unsigned draw keeps the remainder within the list: a draw of 10 over 4 elements picks
    // index 2. The empty list has to be turned away first, since the remainder by 0 is undefined.
    const quint32 draw = quint32(nextRandomBits());
    return value.m_elements.at(qsizetype(draw % quint32(value.m_elements.size()))).toDouble();
}
