/*
 * Orders values and elements, filters element lists, and gives access to the x and y lists inside
 * a value. sortCalcValues sorts positions by precomputed keys and then moves contents, while
 * sortElements sorts a list directly. Many functions take a non-const reference, but only
 * sortCalcValues, sortElements, sorted and resetFrequencies change what they are given; elementAt
 * and dataPointAt hand out references through which a caller can.
 */
#include "CalcSorting.h"

#include "CalcElementIndex.h"
#include "CalcSets.h"
#include "CalcStatistics.h"
#include "NumberText.h"
#include "TextFunctions.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

double sortKey(const WzCalcValue &value)
{
    // The error flag is tested first, so an error holding a number is not sorted by that number.
    // Lists and values without elements share the key 0 and keep their order among themselves.
    if (value.m_error)
        return undefinedNumber;
    if (value.m_single && !value.m_elements.isEmpty())
        return value.m_elements.constFirst().toDouble();
    return 0.0;
}

// A key that is not a number goes after every other, so that the order stays strict.
bool keyLess(double a, double b)
{
    // Two NaN keys compare as equal, since neither is less than the other.
    if (std::isnan(a))
        return false;
    return std::isnan(b) || a < b;
}

const QString &latinVowels()
{
    static const QString text = QStringLiteral("aeiouAEIOU");
    return text;
}

const QString &greekVowels()
{
    static const QString text = QString::fromUtf16(u"αεηιουωΑΕΗΙΟΥΩ");
    return text;
}

// Whole letters only: "ea" is a word, not a vowel.
bool isVowel(const WzCalcNumber &number)
{
    QString text = number.toText(false, false);
    removeEngineMarkers(text);
    return text.size() == 1
        && (latinVowels().contains(text.at(0)) || greekVowels().contains(text.at(0)));
}

WzCalcValue errorValue()
{
    WzCalcValue value;
    value.m_error = true;
    return value;
}

bool hasUndefined(const QList<WzCalcNumber> &numbers)
{
    // False for an empty list, which is why the callers test for emptiness separately.
    return std::any_of(numbers.cbegin(), numbers.cend(),
        [](const WzCalcNumber &number) { return number.isUndefined(); });
}

} // namespace

namespace CalcSorting {

void sortCalcValues(QList<WzCalcValue> &values)
{
    if (values.size() < 2)
        return;
    QList<double> keys;
    keys.reserve(values.size());
    for (const WzCalcValue &value : std::as_const(values))
        keys.append(sortKey(value));
    // The positions are sorted instead of the values. Keys 5, 0, 2 give the order 1, 2, 0, meaning
    // that position 0 receives the old value 1.
    QList<qsizetype> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
        [&keys](qsizetype a, qsizetype b) { return keyLess(keys.at(a), keys.at(b)); });
    // The copy is needed because an early assignment may overwrite a value that a later position
    // still has to receive.
    const QList<WzCalcValue> before = values;
    for (qsizetype i = 0; i < values.size(); ++i)
        values[i].assign(before.at(order.at(i)));
}

void sortElements(WzCalcValue &value)
{
    std::stable_sort(value.m_elements.begin(), value.m_elements.end(), WzCalcNumber::lessThan);
}

WzCalcValue sorted(WzCalcValue &value)
{
    sortElements(value);
    return value;
}

WzCalcValue unique(WzCalcValue &value)
{
    WzCalcValue result;
    CalcElementIndex index;
    for (const WzCalcNumber &element : std::as_const(value.m_elements)) {
        const WzCalcNumber e = CalcSets::strippedNumber(element);
        // The index compares element by element; this adds the comparison by printed value, which
        // applies while the result has at most one element.
        const bool printsAsOne
            = result.m_elements.size() <= 1 && CalcSets::sameValue(result, CalcSets::wrapped(e));
        if (!printsAsOne && !index.containsMatch(e)) {
            result.appendNumber(element);
            index.add(element);
        }
    }
    // The returned copy of the earlier state is not needed here; the call is made for its effect
    // on result.
    resetFrequencies(result);
    return result;
}

WzCalcValue resetFrequencies(WzCalcValue &value)
{
    // Copied before the loops, so a caller can put the old frequencies back.
    const WzCalcValue before = value;
    for (QList<WzCalcNumber> *list : {&value.m_elements, &value.m_yElements}) {
        for (WzCalcNumber &number : *list)
            number.m_frequency = 1;
    }
    return before;
}

WzCalcValue vowels(WzCalcValue &value)
{
    WzCalcValue result;
    for (const WzCalcNumber &number : std::as_const(value.m_elements)) {
        if (isVowel(number))
            result.appendNumber(number);
    }
    return result;
}

WzCalcNumber &elementAt(WzCalcValue &value, int index)
{
    // The reference points into the value, so writing through it changes the value, and it must
    // not be kept once the list grows or shrinks. Beyond the end, writes land in m_number.
    return index < value.m_elements.size() ? value.m_elements[index] : value.m_number;
}

WzCalcNumber &dataPointAt(WzCalcValue &value, int index)
{
    return index < value.m_yElements.size() ? value.m_yElements[index] : value.m_number;
}

WzCalcValue xValues(const WzCalcValue &value)
{
    // A fresh value receives only the elements, so the y list stays behind.
    WzCalcValue result;
    for (const WzCalcNumber &number : value.m_elements)
        result.appendNumber(number);
    return result;
}

WzCalcValue yValues(const WzCalcValue &value)
{
    WzCalcValue result;
    for (const WzCalcNumber &number : value.m_yElements)
        result.appendNumber(number);
    return result;
}

WzCalcValue yMaximum(const WzCalcValue &value)
{
    // Without these tests an empty list would return the starting value below, and a NaN bound
    // would be skipped silently, because std::max keeps its first argument when the comparison
    // fails.
    if (value.m_yElements.isEmpty() || hasUndefined(value.m_yElements))
        return errorValue();
    // Also the floor of the result: upper bounds below -1e15 would not replace it.
    double largest = -1e15;
    for (const WzCalcNumber &number : value.m_yElements)
        largest = std::max(largest, CalcStatistics::upperOf(number));
    return WzCalcValue(largest);
}

WzCalcValue yMinimum(const WzCalcValue &value)
{
    if (value.m_yElements.isEmpty() || hasUndefined(value.m_yElements))
        return errorValue();
    // The ceiling of the result, mirroring yMaximum: with lower bounds 4 and 2 it drops to 4, then
    // to 2.
    double smallest = 1e15;
    for (const WzCalcNumber &number : value.m_yElements)
        smallest = std::min(smallest, CalcStatistics::lowerOf(number));
    return WzCalcValue(smallest);
}

} // namespace CalcSorting
