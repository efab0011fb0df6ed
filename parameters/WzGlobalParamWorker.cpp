/*
 * Copies, stores and queries the state of one variable, and merges a newly parsed definition into
 * it. The type decides how the values are counted and whether they belong to the state text.
 * _valueRef is the index of the current value, and _valueText caches that value's text:
 * assignParsed empties the cache, after which currentValueText evaluates again.
 */
#include "WzGlobalParamWorker.h"

#include "CalcSorting.h"
#include "CalcValueLists.h"
#include "EngineMarkers.h"
#include "NumberText.h"
#include "ParameterTypes.h"
#include "ParametersLogging.h"
#include "TextFunctions.h"
#include "WzKeyedArchive.h"

#include <algorithm>

namespace {

const QString recordName = QStringLiteral("QuenraVariable");

// The value "!! !!" or "!!es" between equation-text markers: an expression that stands for
// spacing, which counts no value.
bool isSpacingValue(const WzCalcValue &value)
{
    // The whole text has to match, so spacing beside other content still counts as a value.
    const QString text = value.toText();
    const QChar open(EngineMarker::EquationTextOpen);
    const QChar close(EngineMarker::EquationTextClose);
    return text == open + QStringLiteral("!! !!") + close
        || text == open + QStringLiteral("!!es") + close;
}

} // namespace

WzGlobalParamWorker::WzGlobalParamWorker()
{
    setName(recordName);
    _args.fill(QString());
}

WzGlobalParamWorker::~WzGlobalParamWorker() = default;

// The index is copied without the list it points into, so it need not fit the target's own _values
// until those are built again. The record pointer is copied too, so the target then evaluates and
// draws through the source's record.
WzGlobalParamWorker &WzGlobalParamWorker::operator=(const WzGlobalParamWorker &other)
{
    if (this == &other)
        return *this;
    qCDebug(wzParameters) << "operator= _rangestart";
    _type = other._type;
    _name = other._name;
    _valueRef = other._valueRef;
    _setRef = other._setRef;
    _defn = other._defn;
    _expression = other._expression;
    _changed = other._changed;
    _rangestart = other._rangestart;
    _rangestep = other._rangestep;
    _rangecount = other._rangecount;
    _argValue = other._argValue;
    _args = other._args;
    _argCount = other._argCount;
    _parent = other._parent;
    _valueText = other._valueText;
    return *this;
}

// One routine serves both directions, so the keys and fields cannot drift apart between saving and
// loading. The values and arguments are not stored; the definition line is.
void WzGlobalParamWorker::exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode)
{
    archive.exchangeString(QStringLiteral("_name"), _name, mode);
    archive.exchangeString(QStringLiteral("_defn"), _defn, mode);
    archive.exchangeInt(QStringLiteral("_valueRef"), _valueRef, mode);
    int type = _type;
    archive.exchangeInt(QStringLiteral("_type"), type, mode);
    _type = type;
    archive.exchangeInt(QStringLiteral("_setRef"), _setRef, mode);
}

// Takes over the definition, arguments and values of a worker that has parsed a new line. _parent
// is left alone, so evaluation still goes through this worker's own record.
void WzGlobalParamWorker::assignParsed(const WzGlobalParamWorker &parsed, bool keepCurrent)
{
    _type = parsed._type;
    _name = parsed._name;
    _values = parsed._values;
    _defn = parsed._defn;
    _expression = parsed._expression;
    // A negative step count, as from a sequence written from its end to its start, leaves this
    // worker's earlier range fields in place.
    if (parsed._rangecount >= 0) {
        _rangestart = parsed._rangestart;
        _rangestep = parsed._rangestep;
        _rangecount = parsed._rangecount;
    }
    _args = parsed._args;
    _argCount = parsed._argCount;
    _setRef = parsed._setRef;
    // With keepCurrent set, or while no index has been chosen, the index comes from the parsed
    // worker. Otherwise types other than List and Char keep the index they had.
    if (keepCurrent || _valueRef == -1) {
        _valueRef = parsed._valueRef;
    } else if (_type == ParamType::List || _type == ParamType::Char) {
        // A value that the new definition no longer offers cannot stay current. The parsed
        // worker's values and parameters are this worker's now, so its current text is read here.
        if (indexOfCalcValueText(_values.toList(), evaluateText(parsed._valueRef, QString())) < 0)
            _valueRef = parsed._valueRef;
    }
    // The cached text belongs to the old definition; left in place, currentValueText would go on
    // returning it.
    _valueText.clear();
    _changed = true;
}

// The cache holds the text of the whole value, so a request for a field bypasses it. An empty
// cached text counts as no cache and is evaluated.
QString WzGlobalParamWorker::currentValueText(bool evaluateAnyway, const QString &field)
{
    if (!evaluateAnyway && !_valueText.isEmpty() && field.isEmpty())
        return _valueText;
    return evaluateText(_valueRef, field);
}

// Builds "name:index:set," with the value list as a fourth part for list-keeping types. A Range
// named a at index 2 in set 0 gives "a:2:0,", because ranges keep no list.
QString WzGlobalParamWorker::stateText() const
{
    QString text = _name + QLatin1Char(':') + numberToText(double(_valueRef)) + QLatin1Char(':')
        + numberToText(double(_setRef));
    if (keepsValueList(_type)) {
        text += QLatin1Char(':');
        // A long list is written straight into the state text: copying it in once more would
        // cost as much as writing it.
        if (printedValuesCurrent())
            text += m_printedStateText;
        else
            _values.appendText(text, QStringLiteral("\u2020"), true);
    }
    text += QLatin1Char(',');
    return text;
}

int WzGlobalParamWorker::valueCount() const
{
    // Unclassified and Constant lie below List, so they too count as one value whatever _values
    // holds.
    if (_type < ParamType::List || _type > ParamType::Hand || _type == ParamType::Literal
        || _type == ParamType::NumVariations || _type == ParamType::Greek)
        return 1;
    // A sequence written from its end to its start has a negative step count and stays at its
    // first value: it has one value, never fewer.
    const int steps = std::max(_rangecount, 0);
    // The count is of steps, not values: 4 steps give 5 values here and 10 for RangeEx, while -3
    // is held at 0 and gives 1 and 2.
    if (_type == ParamType::Range || _type == ParamType::Sequence)
        return steps + 1;
    if (_type == ParamType::RangeEx)
        return 2 * steps + 2;
    if (_type == ParamType::Expression && _values.size() == 1 && isSpacingValue(_values.first()))
        return 0;
    return int(_values.size());
}

bool WzGlobalParamWorker::hasDataSetValues() const
{
    // Only the first value is examined; an empty list answers false.
    return !_values.isEmpty() && _values.first().isDataSet();
}

// Gives one text per data point of the current value, in order. The list is empty when the index
// is -1 or past the end, or when the value is not a data set.
QStringList WzGlobalParamWorker::fieldTexts() const
{
    QStringList texts;
    if (_valueRef < 0 || _valueRef >= _values.size())
        return texts;
    WzCalcValue value = _values.at(_valueRef);
    if (!value.isDataSet())
        return texts;
    for (int i = 0; i < value.m_yElements.size(); ++i) {
        QString text = CalcSorting::dataPointAt(value, i).toText();
        removeEngineMarkers(text);
        texts.append(text);
    }
    return texts;
}

bool WzGlobalParamWorker::keepsValueList(int type)
{
    return ParamType::keepsValueList(type);
}

// Sorts longer names first, so "ab" comes before "a". The comparison is strict, as std::sort
// requires, and names of equal length rank as equivalent.
bool WzGlobalParamWorker::longerName(const WzGlobalParamWorker *a, const WzGlobalParamWorker *b)
{
    return a->_name.size() > b->_name.size();
}

void WzGlobalParamWorker::debugDump() const
{
    if (!wzParameters().isDebugEnabled())
        return;
    // Prints the cached text instead of evaluating, so a dump does not alter the worker; the text
    // is empty while nothing is cached.
    qCDebug(wzParameters) << "Variable:" << _name << " Current:" << _valueText;
    qCDebug(wzParameters) << "Ranges:" << _rangestart << _rangeend << _rangecount;
    qCDebug(wzParameters) << "Possible Values" << _values.text(QStringLiteral("; "), false);
}
