/*
 * Turns a worker's stored definition into values and text. pickRandomValue rebuilds the possible
 * values, draws a position or generates a new list, and has evaluateText make the text of the
 * result. evaluateText either computes the value from the position, as for ranges, or looks it up
 * in _values. Expressions go through evaluateArgument, where the parent expands references to
 * other workers, so evaluation can re-enter these methods; counters in the worker and in the
 * parent end such circles. The parent's evaluator is shared too, so its options are set before
 * use.
 */
#include "WzGlobalParamWorker.h"

#include "CalcValueLists.h"
#include "EngineMarkers.h"
#include "IntegerMaths.h"
#include "NumberText.h"
#include "ParameterText.h"
#include "ParameterTypes.h"
#include "ParametersLogging.h"
#include "TextFunctions.h"
#include "WzEvaluator.h"
#include "WzGlobalParameters.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// How deeply one worker's expression may nest inside itself.
constexpr int maximumDepth = 20;
// How deeply expressions of all workers of a record may nest, and how many nested evaluations
// the outermost one may start: a definition whose variables refer to each other in a circle
// would otherwise branch at every reference.
constexpr int maximumRecordNesting = 8;
constexpr int nestedEvaluationBudget = 12;
// Draws of one pick before it settles for what it has.
constexpr int repeatAttempts = 30;
// Limits both the redraws that avoid multiples of a divisor and the picks that keep hitting the
// previous position.
constexpr int drawAttemptLimit = 1000;
// Steps of a range beyond which the count is held, so that every count arithmetic stays in int.
constexpr double countLimit = 100000000.0;
// Positions of a run of values beyond its first.
constexpr int runPositionLimit = 10000;

const QChar valueOpen(EngineMarker::ValueOpen);
const QChar valueClose(EngineMarker::ValueClose);

QString numberGroup(const QString &text)
{
    return valueOpen + text + valueClose;
}

QString withoutChars(QString text, std::initializer_list<char16_t> chars)
{
    for (const char16_t c : chars)
        text.remove(QChar(c));
    return text;
}

// A count of steps: whole, within countLimit; what does not evaluate gives no further step.
int stepCount(double steps)
{
    // The limit of 100000000 leaves room for the 2 * count + 1 positions of a RangeEx, which still
    // fit in an int.
    if (std::isnan(steps) || isUndefinedNumber(steps))
        return 0;
    return int(IntegerMaths::clampDouble(std::floor(steps), -countLimit, countLimit));
}

int wholeOrZero(double value)
{
    return IntegerMaths::truncatedToInt(value, 0);
}

} // namespace

namespace {

// Types whose pick leaves the current value as it is.
bool drawsNothing(int type)
{
    // The first test relies on the numeric order of the type constants: a new type numbered at or
    // below Literal is never drawn.
    return type <= ParamType::Literal || type == ParamType::NumVariations || type == ParamType::Deck
        || type == ParamType::Data || type == ParamType::Explode || type == ParamType::Hand;
}

} // namespace

// Expands references through the parent first and evaluates the outcome. Braces are added only
// where the text lacks them, so callers may pass it already wrapped. Without a parent the result
// is undefined.
WzCalcValue WzGlobalParamWorker::evaluateArgument(const QString &text, bool fresh)
{
    if (!_parent)
        return WzCalcValue(undefinedNumber);
    WzEvaluator &evaluator = _parent->expressionEvaluator();
    evaluator.setOptions(
        _parent->useDegrees, _parent->displayType, _parent->dp, _parent->primeSurds);
    int counter = 0;
    QString expanded = _parent->expandText(
        bracketUnlessWrapped(text, u'{', u'}'), true, fresh, counter, 200, true);
    tidyQuotedRunMarkers(expanded);
    return evaluator.evaluate(expanded, true);
}

// A position past the count falls back to the middle one. With start 2, step 3 and count 5,
// position 4 gives 14, while position 9 becomes 5 / 2 = 2 and gives 8.
QString WzGlobalParamWorker::sequenceText(int index) const
{
    const int step = index > _rangecount ? _rangecount / 2 : index;
    return numberGroup(numberToText(double(step) * _rangestep + _rangestart));
}

QString WzGlobalParamWorker::expressionText(int index)
{
    if (index >= _values.size())
        return numberGroup(QString());
    const WzCalcValue &stored = _values.at(index);
    QString braced = QLatin1Char('{') + stored.toText(false) + QLatin1Char('}');
    braced.remove(QChar(EngineMarker::TextRunOpen));
    braced.remove(QChar(EngineMarker::TextRunClose));

    // A circle of references ends in "loop": through one worker after maximumDepth rounds, and
    // through the whole record once the nesting or the outermost evaluation's budget is spent.
    const bool outermost = !_parent || _parent->expressionNesting == 0;
    if (_parent && outermost)
        _parent->expressionBudget = nestedEvaluationBudget;
    // Both ways out have to lower _depth again. The parent's nesting is likewise raised and
    // lowered in pairs, but the budget is only spent, so it limits the total number of nested
    // evaluations, not just those open at one time.
    ++_depth;
    if (_depth > maximumDepth
        || (_parent
            && (_parent->expressionNesting >= maximumRecordNesting
                || _parent->expressionBudget <= 0))) {
        --_depth;
        return QStringLiteral("loop");
    }
    if (_parent) {
        --_parent->expressionBudget;
        ++_parent->expressionNesting;
    }
    const WzCalcValue result = evaluateArgument(braced, false);
    if (_parent)
        --_parent->expressionNesting;
    braced.remove(QLatin1Char('{'));
    braced.remove(QLatin1Char('}'));
    --_depth;

    if (result.isUndefined())
        return QStringLiteral("\"\"");
    const QString shown = withoutChars(result.toText(_parent && _parent->primeSurds),
        {EngineMarker::ProtectedOpen, EngineMarker::ProtectedClose});
    // The braces are gone by now, so this is the length of the expression itself. 3+4 is shown as
    // its result 7, while a single character such as 5, or a value kept as text, is shown as
    // stored.
    if (braced.size() >= 2 && !stored.isTextKind())
        return shown.startsWith(valueOpen) ? shown : numberGroup(shown);
    return numberGroup(withoutChars(stored.toText(), {EngineMarker::KeptSpace}));
}

// Sharing data with the printed copy stands for equality, which spares comparing a long list value
// by value. The decimal point and the separator are checked as well, because the same values print
// differently once either changes.
bool WzGlobalParamWorker::printedValuesCurrent() const
{
    return _values.sharesDataWith(m_printedList) && systemDecimalPoint() == m_printedPoint
        && systemListSeparator() == m_printedSeparator;
}

const QString &WzGlobalParamWorker::printedValues()
{
    if (!printedValuesCurrent()) {
        // The stored state prints the same values once more, so its text is made alongside.
        _values.texts(QStringLiteral("\u201A\u2008"), m_printedText, QStringLiteral("\u2020"),
            m_printedStateText);
        m_printedList = _values;
        m_printedPoint = systemDecimalPoint();
        m_printedSeparator = systemListSeparator();
    }
    return m_printedText;
}

bool WzGlobalParamWorker::wholeListIsNumeric(const QString &text)
{
    // Reading a long list back is costly, so the last answer is kept. The decimal point belongs to
    // the key because it decides which texts read as numbers.
    if (text != m_checkedListText || systemDecimalPoint() != m_checkedListPoint) {
        WzCalcValue whole;
        whole.setFromText(text);
        m_checkedListNumeric = whole.allNumeric();
        m_checkedListText = text;
        m_checkedListPoint = systemDecimalPoint();
    }
    return m_checkedListNumeric;
}

// index counts from 0, and -1 asks for the whole list, which only types that keep one can give.
// Other negative positions give no text; parseReferenceSelector relies on this when it returns -2
// for a position that is not a number.
QString WzGlobalParamWorker::evaluateText(int index, const QString &field)
{
    if (index < 0) {
        if (index != -1 || !keepsValueList(_type))
            return QString();
        QString text = QString(QChar(EngineMarker::DataBlockOpen)) + valueOpen + printedValues()
            + valueClose + QChar(EngineMarker::DataBlockClose);
        if (!wholeListIsNumeric(text))
            text = QChar(EngineMarker::TextRunOpen) + text + QChar(EngineMarker::TextRunClose);
        // The order of the two replacements matters. The ordinary separators before a kept space
        // go first; if the second kind were converted before that, those standing before a kept
        // space would be removed as well.
        if (text.contains(QChar(EngineMarker::SecondListSeparator))) {
            text.replace(QString(systemListSeparator()) + QChar(EngineMarker::KeptSpace),
                QString(QChar(EngineMarker::KeptSpace)));
            text.replace(QChar(EngineMarker::SecondListSeparator), systemListSeparator());
        }
        return text;
    }

    switch (_type) {
    case ParamType::Expression:
        return expressionText(index);
    case ParamType::Range:
    case ParamType::Sequence:
        return sequenceText(index);
    // The positions from 0 to count are the values themselves, and the next count + 1 are their
    // negatives. With start 1, step 1 and count 2, positions 0 to 2 give 1, 2, 3, positions 3 to 5
    // give -1, -2, -3, and a later one gives the middle value 2.
    case ParamType::RangeEx: {
        double value = 0.0;
        if (index <= _rangecount)
            value = double(index) * _rangestep + _rangestart;
        else if (index <= 2 * _rangecount + 1)
            value = -(double(index - _rangecount - 1) * _rangestep + _rangestart);
        else
            value = double(_rangecount / 2) * _rangestep + _rangestart;
        return numberGroup(numberToText(value));
    }
    case ParamType::NumVariations:
        return _parent ? numberToText(double(_parent->variationCount())) : QStringLiteral("1");
    default:
        break;
    }

    // The types handled above compute their value, so their position may exceed the list. From
    // here on it is an index into _values.
    if (index >= _values.size())
        return QString();
    const QString t = fieldValue(_values.at(index), field);
    const bool numeric = isNumberText(t);
    switch (_type) {
    case ParamType::List:
    case ParamType::Multi: {
        const QString text = withoutChars(t, {EngineMarker::KeptSpace});
        return numeric && !text.startsWith(valueOpen) ? numberGroup(text) : text;
    }
    case ParamType::Literal: {
        QString text = withoutChars(t, {EngineMarker::KeptSpace});
        return text.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    }
    case ParamType::Pronumeral:
    case ParamType::Greek: {
        QString letters = t;
        removeEngineMarkers(letters);
        if (letters.isEmpty())
            return QString();
        const int width = _type == ParamType::Greek ? 2 : 1;
        // _setRef counts symbols, not letters. In albegade, 1 starts at letter 2 and gives be; 4
        // would start at 8, past the end, and gives the first symbol al.
        const qsizetype at = qsizetype(_setRef) * width;
        const bool inside = _setRef >= 0 && at + width <= letters.size();
        return numberGroup(inside ? letters.mid(at, width) : letters.left(width));
    }
    case ParamType::Deck:
    case ParamType::Hand:
        return withoutChars(t, {EngineMarker::KeptSpace});
    case ParamType::Data: {
        const QString text = withoutChars(
            t, {EngineMarker::KeptSpace, EngineMarker::ValueOpen, EngineMarker::ValueClose});
        return numeric
            ? numberGroup(text)
            : QChar(EngineMarker::TextRunOpen) + text + QChar(EngineMarker::TextRunClose);
    }
    case ParamType::Cation:
    case ParamType::Anion: {
        QString text = t;
        return text.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    }
    case ParamType::Constant:
    case ParamType::Shuffle:
    case ParamType::Coprimes:
    case ParamType::ShuffleEx:
    case ParamType::RandNormal:
    case ParamType::RandBetween:
    case ParamType::RandBinomial:
    case ParamType::RandExponential:
    case ParamType::RandGeometric:
    case ParamType::RandHypergeometric:
    case ParamType::RandNegBinomial:
    case ParamType::RandPoisson:
    case ParamType::Char:
    case ParamType::Explode:
    case ParamType::TimeSeries:
    case ParamType::RandBivariate:
    case ParamType::CoprimesEx:
    case ParamType::NoCommonFactor:
    case ParamType::SelectFrom:
    case ParamType::DivideInto:
        return numberGroup(withoutChars(
            t, {EngineMarker::KeptSpace, EngineMarker::ValueOpen, EngineMarker::ValueClose}));
    default:
        return QString();
    }
}

// Splits a text into values and puts them in target, which is emptied first and stays empty
// without a parent. Whether the text was quoted is noted before the markers go, since a single
// quoted number must remain text.
void WzGlobalParamWorker::evaluateItemList(QString text, QList<WzCalcValue> &target)
{
    target.clear();
    const bool quoted
        = text.contains(QChar(EngineMarker::TextRunOpen)) || text.contains(QLatin1Char('"'));
    text = withoutChars(
        text, {EngineMarker::TextRunOpen, EngineMarker::TextRunClose, EngineMarker::KeptSpace});
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))
        && text.count(QLatin1Char('"')) == 2)
        text = text.mid(1, text.size() - 2);
    if (!_parent)
        return;
    WzEvaluator &evaluator = _parent->expressionEvaluator();
    // Items are worked out with these fixed options, not the record's own, and the evaluator keeps
    // them afterwards. Code that needs the record's options has to set them again.
    evaluator.setOptions(true, _parent->displayType, 9, false);

    const WzCalcValue whole(text);
    QStringList items;
    if (whole.m_bivariate && whole.m_elements.size() == whole.m_yElements.size()) {
        items = bivariateTexts(whole);
    } else {
        const QChar separator = text.contains(QChar(EngineMarker::ListSeparator))
            ? QChar(EngineMarker::ListSeparator)
            : systemListSeparator();
        items = ParameterText::splitTopLevel(text, separator, false);
    }
    if (items.isEmpty())
        return;
    // A lone item is stored as its result, so 2+3 becomes 5, unless it was quoted or does not come
    // out as numbers; then the text itself is kept between run markers.
    if (items.size() == 1) {
        const WzCalcValue result = evaluator.evaluate(text, true);
        if (!result.allNumeric() || quoted)
            target.append(WzCalcValue(
                QChar(EngineMarker::TextRunOpen) + text + QChar(EngineMarker::TextRunClose)));
        else
            target.append(WzCalcValue(result.toText(false)));
        return;
    }
    for (const QString &item : std::as_const(items))
        appendListItem(target, item);
}

// The tests run from the most explicit form to the least. Quotes come first, so a $ inside them is
// text and not a reference; references and plain numbers follow, and what is not arithmetic is
// kept as value pairs or as text.
void WzGlobalParamWorker::appendListItem(QList<WzCalcValue> &target, const QString &item)
{
    QString rest = item;
    const QString quoted = takeQuotedText(rest);
    if (!quoted.isEmpty()) {
        // The type and position change even when target is not _values. parseItemList and
        // parseMulti set their own type after this.
        _type = ParamType::Literal;
        target.append(WzCalcValue(
            QChar(EngineMarker::TextRunOpen) + quoted + QChar(EngineMarker::TextRunClose)));
        _valueRef = int(target.size()) - 1;
        return;
    }
    if (item.contains(QLatin1Char('$'))) {
        // The result goes only to _result. The list keeps the item as typed, so the reference in
        // it is not lost.
        _result.setFromDouble(evaluateArgument(item, false).toDouble());
        target.append(WzCalcValue(item));
        return;
    }
    const double number = validatedTextToNumber(item, true);
    if (!isUndefinedNumber(number)) {
        // A plain number evaluates to itself: reading it spares the evaluator.
        _result.setFromDouble(number);
        target.append(WzCalcValue(item));
        return;
    }
    if (!WzCalcNumber::fromText(item).isArithmetic()) {
        const WzCalcValue pairs(item);
        if (pairs.m_bivariate && pairs.m_elements.size() == pairs.m_yElements.size())
            target.append(pairs);
        else
            target.append(WzCalcValue(
                QChar(EngineMarker::TextRunOpen) + item + QChar(EngineMarker::TextRunClose)));
        return;
    }
    target.append(WzCalcValue(item));
}

// Returns the first quoted part and cuts it, quotes included, out of the text: a"bc"d gives bc and
// leaves ad. An empty pair of quotes is cut out too but returns an empty string, which callers
// cannot tell from no quotes at all.
QString WzGlobalParamWorker::takeQuotedText(QString &text)
{
    const qsizetype open = text.indexOf(QLatin1Char('"'));
    const qsizetype close = open >= 0 ? text.indexOf(QLatin1Char('"'), open + 1) : -1;
    if (close < 0)
        return QString();
    const QString inner = text.mid(open + 1, close - open - 1);
    text.remove(open, close - open + 1);
    return inner;
}

// Positions in a reference count from 1. With a comma as separator, 2,4 selects the second to the
// fourth value, and a third part replaces the text put between them. An empty selector and ...
// both select everything, but only ... sets a limit for shortening.
WzParamReference WzGlobalParamWorker::parseReferenceSelector(const QString &selector, int limit)
{
    WzParamReference reference;
    const QString text
        = withoutChars(selector, {EngineMarker::ShownBraceOpen, EngineMarker::ShownBraceClose});
    const int all = std::max(1, valueCount());
    if (text.isEmpty()) {
        reference.first = 1;
        reference.last = all;
        return reference;
    }
    const QStringList parts = text.split(systemListSeparator());
    const QString &head = parts.first();
    if (head == QStringLiteral("...")) {
        reference.first = 1;
        reference.last = all;
        reference.limit = limit;
        if (parts.size() > 1)
            reference.separator = QString(parts.at(1)).remove(QLatin1Char('"'));
    } else if (head.compare(QStringLiteral("A"), Qt::CaseInsensitive) == 0) {
        reference.asLetter = true;
    } else if (head.compare(QStringLiteral("R"), Qt::CaseInsensitive) == 0) {
        reference.asNumber = true;
    } else {
        // A position that does not read as a number selects nothing, so the reference is left
        // as typed; a negative one counts from the first value.
        const auto position = [](const QString &part) {
            const double number = textToNumber(part, true);
            if (isUndefinedNumber(number) || std::isnan(number))
                return -2;
            return number < 0.0 ? 1 : IntegerMaths::truncatedToInt(number, INT_MAX);
        };
        reference.first = position(head);
        reference.last = parts.size() > 1 ? position(parts.at(1)) : reference.first;
        if (parts.size() > 2)
            reference.separator = QString(parts.at(2)).remove(QLatin1Char('"'));
    }
    return reference;
}

QString WzGlobalParamWorker::referenceText(WzParamReference &reference)
{
    if (reference.first == reference.last)
        return evaluateText(reference.first - 1, QString());
    return valueRangeText(reference);
}

// Joins a run of values into one data block. A run that is too long is cut in the reference
// itself, so the caller sees the new end. A last position before the first gives the first value
// alone.
QString WzGlobalParamWorker::valueRangeText(WzParamReference &reference)
{
    const int first = reference.first;
    if (reference.last - first > runPositionLimit)
        reference.last = first + runPositionLimit;
    const int last = reference.last;
    const QString &separator = reference.separator;
    QString text = evaluateText(first - 1, QString());
    // Shortens a long run to its head and its last five values. With limit 20 and 30 values, head
    // is 0.4 * 20 = 8 and tail is 25, so values 1 to 8 and 26 to 30 are shown. head is a position,
    // not a count, which fits because limited references start at 1.
    if (reference.limit >= 1 && last - first > reference.limit) {
        const int head = int(std::min(0.4 * reference.limit, 15.0));
        const int tail = last - 5;
        for (int position = first + 1; position <= head; ++position)
            text += separator + evaluateText(position - 1, QString());
        const QString ellipsis = QStringLiteral(" ... ");
        if (separator == QString(systemListSeparator()) + QChar(EngineMarker::KeptSpace))
            text += ellipsis;
        else
            text += separator + ellipsis + separator;
        for (int position = tail + 1; position <= last; ++position)
            text += (position == tail + 1 ? QString() : separator)
                + evaluateText(position - 1, QString());
    } else {
        for (int position = first + 1; position <= last; ++position)
            text += separator + evaluateText(position - 1, QString());
    }
    text = withoutChars(text,
        {EngineMarker::ValueOpen, EngineMarker::ValueClose, EngineMarker::TextRunOpen,
            EngineMarker::TextRunClose});
    return QString(QChar(EngineMarker::DataBlockOpen)) + valueOpen + text + valueClose
        + QChar(EngineMarker::DataBlockClose);
}

// Reads start, end and step for both builders; on a refusal no field has changed. With one
// argument the count is settled here, otherwise the caller must compute it. A step of 0 becomes 1
// because the callers divide by it.
bool WzGlobalParamWorker::readStepArguments(int maximum, bool ordered)
{
    if (_argCount < 1 || _argCount > maximum)
        return false;
    _values.clear();
    _values.append(WzCalcValue(_args[0]));
    _rangestart = argumentNumber(0);
    _rangestep = 1.0;
    if (_argCount == 1) {
        _rangecount = 1;
        return true;
    }
    _rangeend = argumentNumber(1);
    if (ordered && _rangestart > _rangeend)
        std::swap(_rangestart, _rangeend);
    if (_argCount >= 3) {
        _rangestep = argumentNumber(2);
        if (_rangestep == 0.0)
            _rangestep = 1.0;
    }
    return true;
}

void WzGlobalParamWorker::buildRangeDefinition()
{
    if (!readStepArguments(4, true))
        return;
    _int2 = 0;
    if (_argCount >= 2)
        _rangecount = stepCount((_rangeend - _rangestart) / _rangestep);
    if (_argCount == 4)
        _int2 = wholeOrZero(argumentNumber(3));
    _valueText = evaluateText(_valueRef, QString());
}

// With three arguments the count loses its sign, so a falling sequence works through its negative
// step: 10, 2, -2 has (2 - 10) / -2 = 4 steps and runs 10, 8, 6, 4, 2.
void WzGlobalParamWorker::buildSequenceValues()
{
    if (!readStepArguments(3, false))
        return;
    // A sequence keeps its ends as written, so a count may be negative.
    if (_argCount == 2)
        _rangecount = stepCount(_rangeend - _rangestart);
    else if (_argCount == 3)
        _rangecount = std::abs(stepCount((_rangeend - _rangestart) / _rangestep));
    _valueText = evaluateText(_valueRef, QString());
}

// Evaluates the expression while the old values are still in place, then replaces them. An
// undefined result leaves a quoted error text. A list of two or more values sets position -1, the
// whole list; a shorter one sets 0.
void WzGlobalParamWorker::generateExpressionValues()
{
    _result = evaluateArgument(QLatin1Char('{') + _expression + QLatin1Char('}'), false);
    _values.clear();
    if (_result.isUndefined()) {
        _values.append(WzCalcValue(QStringLiteral("\"error\"")));
    } else if (_result.isKind18()) {
        _values.append(WzCalcValue(withoutChars(
            _result.toText(false), {EngineMarker::IndexBraceOpen, EngineMarker::IndexBraceClose})));
    } else {
        evaluateItemList(_result.toText(_parent && _parent->primeSurds), _values.cleared());
        _valueRef = _values.size() < 2 ? 0 : -1;
    }
}

// Returns false when no parent is there to draw with, or when the draw had to settle for a value
// it should have avoided or could not be made. The value is added to usedValues even then, so the
// next worker avoids it too where it can.
bool WzGlobalParamWorker::pickRandomValue(
    QList<double> &usedValues, int &pronumeralPick, int &greekPick)
{
    const int previous = _valueRef;
    buildPossibleValues();
    const int n = valueCount();
    if (!_parent)
        return false;
    const WzRandom &random = _parent->random;
    const int listSize = int(_values.size());

    // A range that leaves out the multiples of a divisor draws again, but not without end: when
    // every value is such a multiple, the last draw stands.
    const auto drawStep = [&](int highest) {
        int index = random.uniformInt(0, highest);
        // Without a divisor the position that the caller has already drawn stands.
        if (_int2 == 0)
            return true;
        for (int tries = 1; tries < drawAttemptLimit; ++tries) {
            const double x = textToNumber(evaluateText(index, QString()), false);
            const double ratio = x / double(_int2);
            // A multiple leaves no fraction: with divisor 3, the value 7 gives 2.33 and is taken,
            // while 9 gives 3 and is drawn again.
            if (std::abs(ratio - std::floor(ratio)) > numberTolerance) {
                _valueRef = index;
                return true;
            }
            index = random.uniformInt(0, highest);
        }
        _valueRef = index;
        qCDebug(wzParameters) << "No value of" << _name << "escapes the multiples of" << _int2;
        return false;
    };

    bool settled = true;
    double x = undefinedNumber;
    for (int attempts = 1;; ++attempts) {
        switch (_type) {
        case ParamType::List:
        case ParamType::Char:
            _valueRef = random.uniformInt(1, listSize) - 1;
            qCDebug(wzParameters) << "random _valueRef" << _valueRef << previous;
            break;
        case ParamType::Range:
            _valueRef = random.uniformInt(0, _rangecount);
            settled = drawStep(_rangecount);
            qCDebug(wzParameters) << "Range ref" << _valueRef;
            break;
        case ParamType::RangeEx:
            _valueRef = random.uniformInt(0, 2 * _rangecount + 1);
            settled = drawStep(2 * _rangecount + 1);
            break;
        case ParamType::Pronumeral:
        case ParamType::Greek: {
            // The first letter worker of a pass stores its group here, and later ones of the same
            // type reuse it while the caller passes the same variable on. Their letters then come
            // from one group and differ by _setRef.
            int &pick = _type == ParamType::Pronumeral ? pronumeralPick : greekPick;
            if (pick == -1) {
                _valueRef = random.uniformInt(1, listSize) - 1;
                pick = _valueRef;
            } else {
                _valueRef = pick;
            }
            break;
        }
        case ParamType::Sequence:
            // A sequence is not random: it moves one position on and starts again at 0 after the
            // last.
            _valueRef = previous + 1 > _rangecount ? 0 : previous + 1;
            break;
        case ParamType::Shuffle:
        case ParamType::ShuffleEx:
            _valueRef = 0;
            shuffleValues();
            break;
        case ParamType::Coprimes:
        case ParamType::CoprimesEx:
        case ParamType::RandNormal:
        case ParamType::RandBetween:
        case ParamType::RandBinomial:
        case ParamType::RandExponential:
        case ParamType::RandGeometric:
        case ParamType::RandHypergeometric:
        case ParamType::RandNegBinomial:
        case ParamType::RandPoisson:
        case ParamType::TimeSeries:
        case ParamType::RandBivariate:
            _valueRef = _type == ParamType::Coprimes || _type == ParamType::CoprimesEx ? 0 : -1;
            settled = generateValues();
            break;
        case ParamType::Multi:
            generateValues();
            _setRef = shuffleValues();
            break;
        case ParamType::NoCommonFactor:
        case ParamType::Cation:
        case ParamType::Anion:
            settled = generateValues();
            // The size is read again because generateValues has just run, and listSize dates from
            // before it.
            _valueRef = random.uniformInt(1, int(_values.size())) - 1;
            break;
        case ParamType::SelectFrom:
            _valueRef = -1;
            settled = generateValues();
            break;
        case ParamType::DivideInto:
            _valueRef = -1;
            generateDivideIntoValues();
            break;
        default:
            if (!drawsNothing(_type)) {
                qCDebug(wzParameters) << "No draw available for" << _name << "of type" << _type;
                settled = false;
            }
            break;
        }

        _valueText = evaluateText(_valueRef, QString());
        x = textToNumber(_valueText, true);
        const bool duplicate = std::any_of(usedValues.cbegin(), usedValues.cend(),
            [x](double used) { return std::abs(used - x) <= numberTolerance; });
        // A sequence would reach the same position on every redraw, since previous does not
        // change, and whole lists are not compared for repeats.
        if (_type == ParamType::Sequence || keepsValueList(_type))
            break;
        if (attempts >= drawAttemptLimit) {
            qCDebug(wzParameters) << "No new value for" << _name << "after" << attempts << "draws";
            settled = false;
            break;
        }
        // The same position twice running is avoided only from three values on; with two the picks
        // would merely alternate, and with one no other exists. A fixed letter group would return
        // the same position each time, so the test is skipped once either pick is set.
        if (_valueRef == previous && n >= 3 && pronumeralPick == -1 && greekPick == -1)
            continue;
        // A repeated value is accepted after 30 draws, since a short list may have no unused value
        // left.
        if (duplicate && attempts < repeatAttempts)
            continue;
        break;
    }
    usedValues.append(x);
    return settled;
}
