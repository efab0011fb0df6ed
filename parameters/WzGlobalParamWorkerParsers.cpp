/*
 * Turns one definition line, such as $a = range(1,10), into a worker's type, arguments, values and
 * position. classifyDefinition cuts off the name and offers the rest to a fixed table of rows
 * until one parser accepts it. Keyword parsers check the shape of the call in callArguments and
 * split it in splitArguments; some then build their value list at once. A parser may leave fields
 * half changed when it refuses, so the classifier restores them before the next row. Reading an
 * argument as a number needs the parent, which owns the evaluator.
 */
#include "WzGlobalParamWorker.h"

#include "CalcValueLists.h"
#include "EngineMarkers.h"
#include "IntegerMaths.h"
#include "NumberText.h"
#include "ParameterText.h"
#include "ParameterTypes.h"
#include "TextFunctions.h"
#include "WzEvaluator.h"
#include "WzGlobalParameters.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Each group becomes one value of a pronumeral worker. The pick chooses the group and _setRef the
// letter in it: in abcd, _setRef 2 gives c. In xyz, _setRef 3 lies outside, and evaluateText then
// takes the first letter.
const QString pronumeralGroups
    = QStringLiteral("abcd,bcde,cdef,defg,efgh,fgh,mnpq,npqr,qrst,rstu,stuv,tuvw,uvwx,xyz");
// Two letters stand for one symbol, so in albegade a _setRef of 1 gives be. An added symbol of
// another length would shift the ones after it.
const QString greekGroups = QStringLiteral(
    "albegade,begadeep,gadeepze,kalamunu,chpsom,zenuthka,thkalamu,rhsitaup,phchpsom,xirhsita");

// The highest lower and upper bounds of the prime and composite lists.
constexpr double highestLowBound = 8000.0;
constexpr double highestHighBound = 8001.0;

// splitArguments writes into _args by position with no other check, so this must not exceed the
// number of entries in _args.
constexpr int maximumArguments = 8;

// A number read from an argument; NaN counts as the undefined number.
double definedOrMarker(double value)
{
    return std::isnan(value) ? undefinedNumber : value;
}

QString runText(const QString &text)
{
    return QChar(EngineMarker::TextRunOpen) + text + QChar(EngineMarker::TextRunClose);
}

// The classifier's rows in their fixed order: a keyword parser of its own, or a plain call of a
// keyword that gives its type.
enum class RowParser
{
    List,
    Data,
    Range,
    Call,
    Pronumeral,
    Greek,
    Prime,
    Composite,
    Factors,
    Coprimes,
    RandGeometric,
    Shuffle,
    Deck,
    Hand,
    Multi,
    Value,
    Constant
};

// Only a Call row uses keyword and type. The other parsers bring their own keywords and set the
// type themselves.
struct ClassifierRow
{
    RowParser parser;
    QString keyword;
    int type;
};

// Made once: every definition line of every regeneration goes through the rows.
const std::array<ClassifierRow, 33> &classifierRows()
{
    // The order decides the outcome. Value refuses only a text that mentions the worker's own
    // name, so a keyword row placed after it would see almost nothing, and Constant gets just what
    // Value refuses. The array size must match the rows: a surplus entry would be
    // value-initialised and act as another List row.
    static const std::array<ClassifierRow, 33> rows = {{
        {RowParser::List, QString(), 0},
        {RowParser::Data, QString(), 0},
        {RowParser::Range, QString(), 0},
        {RowParser::Call, QStringLiteral("sequence"), ParamType::Sequence},
        {RowParser::Pronumeral, QString(), 0},
        {RowParser::Greek, QString(), 0},
        {RowParser::Prime, QString(), 0},
        {RowParser::Composite, QString(), 0},
        {RowParser::Factors, QString(), 0},
        {RowParser::Call, QStringLiteral("nocommonfactor"), ParamType::NoCommonFactor},
        {RowParser::Call, QStringLiteral("explode"), ParamType::Explode},
        {RowParser::Coprimes, QString(), 0},
        {RowParser::Call, QStringLiteral("randnormal"), ParamType::RandNormal},
        {RowParser::Call, QStringLiteral("randbetween"), ParamType::RandBetween},
        {RowParser::Call, QStringLiteral("randbinomial"), ParamType::RandBinomial},
        {RowParser::Call, QStringLiteral("randexponential"), ParamType::RandExponential},
        {RowParser::RandGeometric, QString(), 0},
        {RowParser::Call, QStringLiteral("randhypergeometric"), ParamType::RandHypergeometric},
        {RowParser::Call, QStringLiteral("randnegbinomial"), ParamType::RandNegBinomial},
        {RowParser::Call, QStringLiteral("randpoisson"), ParamType::RandPoisson},
        {RowParser::Shuffle, QString(), 0},
        {RowParser::Deck, QString(), 0},
        {RowParser::Hand, QString(), 0},
        {RowParser::Call, QStringLiteral("char"), ParamType::Char},
        {RowParser::Multi, QString(), 0},
        {RowParser::Call, QStringLiteral("timeseries"), ParamType::TimeSeries},
        {RowParser::Call, QStringLiteral("randbivariate"), ParamType::RandBivariate},
        {RowParser::Call, QStringLiteral("selectfrom"), ParamType::SelectFrom},
        {RowParser::Call, QStringLiteral("divideinto"), ParamType::DivideInto},
        {RowParser::Call, QStringLiteral("anion"), ParamType::Anion},
        {RowParser::Call, QStringLiteral("cation"), ParamType::Cation},
        {RowParser::Value, QString(), 0},
        {RowParser::Constant, QString(), 0},
    }};
    return rows;
}

bool runClassifierRow(
    WzGlobalParamWorker &worker, const ClassifierRow &row, QString &text, int *setCounter)
{
    switch (row.parser) {
    case RowParser::List:
        return worker.parseList(text);
    case RowParser::Data:
        return worker.parseData(text);
    case RowParser::Range:
        return worker.parseRange(text);
    case RowParser::Call:
        return worker.parseFunction(text, row.keyword, row.type);
    case RowParser::Pronumeral:
        return worker.parsePronumeral(text, setCounter);
    case RowParser::Greek:
        return worker.parseGreek(text, setCounter);
    case RowParser::Prime:
        return worker.parsePrime(text);
    case RowParser::Composite:
        return worker.parseComposite(text);
    case RowParser::Factors:
        return worker.parseFactors(text);
    case RowParser::Coprimes:
        return worker.parseCoprimes(text);
    case RowParser::RandGeometric:
        return worker.parseRandGeometric(text);
    case RowParser::Shuffle:
        return worker.parseShuffle(text);
    case RowParser::Deck:
        return worker.parseDeck(text);
    case RowParser::Hand:
        return worker.parseHand(text);
    case RowParser::Multi:
        return worker.parseMulti(text);
    case RowParser::Value:
        return worker.parseValue(text);
    case RowParser::Constant:
        return worker.parseConstant(text);
    }
    return false;
}

} // namespace

// The braces fill the struct by position, so their order must follow its declaration. The name,
// the definition and the value text are not in the copy.
WzGlobalParamWorker::ParsedFields WzGlobalParamWorker::parsedFields() const
{
    return {_type, _valueRef, _setRef, _expression, _values, _args, _argCount, _result};
}

// A field that a parser starts to write must be added both here and in parsedFields, or a refused
// row passes its change on to the next rows.
void WzGlobalParamWorker::restoreParsedFields(const ParsedFields &fields)
{
    _type = fields.type;
    _valueRef = fields.valueRef;
    _setRef = fields.setRef;
    _expression = fields.expression;
    _values = fields.values;
    _args = fields.args;
    _argCount = fields.argCount;
    _result = fields.result;
}

// The name is split off before any row runs, because parseValue compares the references in the
// definition with _name. setCounter may be null, and only a matching pronumeral or greek call
// advances it.
int WzGlobalParamWorker::classifyDefinition(QString line, int *setCounter)
{
    const QString untrimmed = line;
    _valueText.clear();
    line = line.trimmed();
    if (!line.startsWith(QLatin1Char('$')))
        return NotRecognised;
    if (!splitName(line))
        return NameRejected;
    line = line.trimmed();

    // Every parser starts from the same text and from no values; one that fails is undone, and
    // a line that no parser reads leaves the worker as it was. A failed parser is undone to the
    // same fields every time, so they are kept once.
    ParsedFields before = parsedFields();
    _values = WzParamValueList();
    const ParsedFields attempt = parsedFields();
    bool recognised = false;
    for (const ClassifierRow &row : classifierRows()) {
        QString text = line;
        if (runClassifierRow(*this, row, text, setCounter)) {
            recognised = true;
            break;
        }
        restoreParsedFields(attempt);
    }
    if (!recognised) {
        restoreParsedFields(before);
        return NotRecognised;
    }

    _defn = untrimmed;
    // The values that the line's generator makes next take the old list's memory. A list of a
    // hundred thousand values spans tens of megabytes of its own mapping, and faulting a new one
    // in page by page costs more than making the values in it.
    if (_values.isEmpty() && before.values.isDetached()) {
        before.values.clear();
        _values.swap(before.values);
    }
    // The current value may not occur in the new list. A new one is then drawn at once, with no
    // used values and both picks at -1, so that no letter group chosen earlier binds this draw.
    if (!_values.isEmpty()
        && (_type == ParamType::List || _type == ParamType::Pronumeral || _type == ParamType::Greek)
        && indexOfCalcValueText(_values.toList(), currentValueText(false, QString())) < 0) {
        QList<double> usedValues;
        int pronumeralPick = -1;
        int greekPick = -1;
        pickRandomValue(usedValues, pronumeralPick, greekPick);
    }
    return Classified;
}

// Cuts at the first {, [ or =, whichever comes earliest, and drops the first = from the remainder.
// For $a = range(1,5) the name is $a, and the text left is range(1,5) after a space, which the
// caller trims.
bool WzGlobalParamWorker::splitName(QString &text)
{
    constexpr qsizetype missing = 1000000;
    qsizetype end = missing;
    for (const QChar c : {QLatin1Char('{'), QLatin1Char('['), QLatin1Char('=')}) {
        const qsizetype at = text.indexOf(c);
        if (at >= 0)
            end = std::min(end, at);
    }
    // When none of the three characters occurs, end is still 1000000, so the upper limit catches
    // that case along with overlong names. The lower limit asks for a character after the $ sign:
    // $=5 has end 1 and is refused.
    if (end < 2 || end > 1000)
        return false;
    _name = text.left(end);
    _name.remove(QLatin1Char(' '));
    text = text.mid(end);
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals >= 0)
        text.remove(equals, 1);
    return true;
}

// Accepts a text only when it is one call of the keyword. A missing closing parenthesis is
// allowed: close becomes size + 1, mid stops at the end of the text, and range(1,5 without its end
// still gives 1,5. The keyword is compared as a prefix, so callers must try longer keywords first.
bool WzGlobalParamWorker::callArguments(
    const QString &text, const QString &keyword, int parenthesisAt, QString &arguments)
{
    if (!text.startsWith(keyword, Qt::CaseInsensitive))
        return false;
    int close = findMatchingParenthesis(text, parenthesisAt);
    if (close < 0)
        close = int(text.size()) + 1;
    // The call must be the whole definition; anything after it makes an expression of it.
    if (close < text.size() - 1)
        return false;
    arguments = text.mid(parenthesisAt + 1, close - parenthesisAt - 1);
    return true;
}

bool WzGlobalParamWorker::parseFunction(QString &text, const QString &keyword, int type)
{
    text = text.trimmed();
    QString arguments;
    if (!callArguments(text, keyword, int(keyword.size()), arguments))
        return false;
    if (!splitArguments(arguments))
        return false;
    text.clear();
    _type = type;
    _valueRef = 0;
    return true;
}

// Arguments that were not written read as 1, so range(5,10) has 1 as its third. A single argument
// also serves as the second, which gives prime(7) the bounds 7 and 7. _argCount keeps the number
// actually written.
bool WzGlobalParamWorker::splitArguments(const QString &argumentText)
{
    const QStringList parts
        = ParameterText::splitTopLevel(argumentText, systemListSeparator(), false);
    if (parts.size() > maximumArguments)
        return false;
    _argCount = int(parts.size());
    _values.clear();
    _args.fill(QStringLiteral("1"));
    if (parts.isEmpty()) {
        _values.append(WzCalcValue(QStringLiteral("1")));
        return true;
    }
    for (qsizetype i = 0; i < parts.size(); ++i)
        _args[size_t(i)] = parts.at(i);
    if (parts.size() == 1)
        _args[1] = parts.first();
    _values.append(WzCalcValue(parts.first()));
    return true;
}

bool WzGlobalParamWorker::parseValue(QString &text)
{
    _type = ParamType::Expression;
    // A plain literal has exactly two quotes, one at each end. The text "a"+"b" also begins and
    // ends with one but has four, so it is an expression.
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))
        && text.count(QLatin1Char('"')) == 2) {
        _type = ParamType::Literal;
        text.remove(QLatin1Char('"'));
        text = runText(text);
        _valueRef = 0;
    } else {
        _valueRef = -1;
    }
    _values.append(WzCalcValue(text));
    _expression = text;
    // The pattern takes a name up to its last letter or digit, so a worker named $a accepts $ab+1
    // and refuses $a+1. The classifier undoes the fields set above.
    static const QRegularExpression nameForm(QStringLiteral("\\$[A-Za-z0-9]+"));
    auto matches = nameForm.globalMatch(text);
    while (matches.hasNext()) {
        if (matches.next().captured() == _name)
            return false;
    }
    text.clear();
    return true;
}

// Sees only texts that mention the worker's own name, since parseValue takes the others. A quoted
// part is used if there is one; otherwise the text must evaluate, and the text is stored rather
// than its result.
bool WzGlobalParamWorker::parseConstant(QString &text)
{
    const QString quoted = takeQuotedText(text);
    if (!quoted.isEmpty()) {
        _type = ParamType::Literal;
        _values.append(WzCalcValue(quoted));
        _valueRef = int(_values.size()) - 1;
        text.clear();
        return true;
    }
    if (!_parent)
        return false;
    WzEvaluator &evaluator = _parent->expressionEvaluator();
    evaluator.setOptions(
        _parent->useDegrees, _parent->displayType, _parent->dp, _parent->primeSurds);
    if (evaluator.evaluate(text, true).isUndefined())
        return false;
    _type = ParamType::Constant;
    _values.append(WzCalcValue(text));
    _valueRef = int(_values.size()) - 1;
    text.clear();
    return true;
}

// Reads the items at once and refuses a call that yields none, which is also the outcome without a
// parent. The fields are restored then, because evaluateItemList can change more of them than the
// value list.
bool WzGlobalParamWorker::parseItemList(QString &text, const QString &keyword, int type)
{
    text = text.trimmed();
    QString arguments;
    if (!callArguments(text, keyword, int(keyword.size()), arguments))
        return false;
    const ParsedFields before = parsedFields();
    evaluateItemList(arguments, _values.cleared());
    if (_values.isEmpty()) {
        restoreParsedFields(before);
        return false;
    }
    text.clear();
    // This has to follow the reading of the items, because appendListItem sets _type to Literal
    // for a quoted one.
    _type = type;
    return true;
}

bool WzGlobalParamWorker::parseList(QString &text)
{
    return parseItemList(text, QStringLiteral("list"), ParamType::List);
}

bool WzGlobalParamWorker::parseData(QString &text)
{
    return parseItemList(text, QStringLiteral("data"), ParamType::Data);
}

bool WzGlobalParamWorker::parseRange(QString &text)
{
    // A text that begins with rangeex also begins with range, so the longer keyword goes first.
    // The same holds for the other keyword pairs below.
    return parseFunction(text, QStringLiteral("rangeex"), ParamType::RangeEx)
        || parseFunction(text, QStringLiteral("range"), ParamType::Range);
}

// Gives each matching line its own position: _setRef takes the counter and the counter moves on.
// Pronumeral and greek lines share the counter, so one of each in turn gets 0 and 1. The text
// between the parentheses is not used.
bool WzGlobalParamWorker::parseLetterGroups(
    QString &text, const QString &keyword, int type, const QString &groups, int *setCounter)
{
    text = text.trimmed();
    QString arguments;
    if (!callArguments(text, keyword, int(keyword.size()), arguments))
        return false;
    text.clear();
    _type = type;
    _valueRef = 0;
    _setRef = setCounter ? *setCounter : 0;
    if (setCounter)
        ++*setCounter;
    _values.clear();
    for (const QString &group : groups.split(QLatin1Char(',')))
        _values.append(WzCalcValue(group));
    return true;
}

bool WzGlobalParamWorker::parsePronumeral(QString &text, int *setCounter)
{
    return parseLetterGroups(
        text, QStringLiteral("pronumeral"), ParamType::Pronumeral, pronumeralGroups, setCounter);
}

bool WzGlobalParamWorker::parseGreek(QString &text, int *setCounter)
{
    return parseLetterGroups(
        text, QStringLiteral("greek"), ParamType::Greek, greekGroups, setCounter);
}

// Reads _args, so splitArguments must have run before. Without a parent even a plain number comes
// back as undefinedNumber.
double WzGlobalParamWorker::argumentNumber(int index)
{
    if (!_parent)
        return undefinedNumber;
    // A plain number evaluates to itself; the builders run at every draw and substitution, so
    // they read it without the evaluator.
    const QString argument = _args[size_t(index)].trimmed();
    const double plain = validatedTextToNumber(argument, true);
    if (!isUndefinedNumber(plain) && !std::isnan(plain))
        return plain;
    return definedOrMarker(evaluateArgument(argument, false).toDouble());
}

bool WzGlobalParamWorker::parsePrime(QString &text)
{
    const bool withNegatives
        = text.trimmed().startsWith(QStringLiteral("primeex"), Qt::CaseInsensitive);
    const bool matched
        = withNegatives ? parseFunction(text, QStringLiteral("primeex"), ParamType::List) : [&] {
              text = text.trimmed();
              QString arguments;
              // The parenthesis is part of the keyword here, so a longer word that merely begins
              // with prime does not match.
              if (!callArguments(text, QStringLiteral("prime("), 5, arguments)
                  || !splitArguments(arguments))
                  return false;
              text.clear();
              return true;
          }();
    if (!matched)
        return false;
    _type = ParamType::List;
    _valueRef = 0;
    double low = argumentNumber(0);
    double high = argumentNumber(1);
    low = IntegerMaths::clampDouble(low, 0.0, highestLowBound);
    // Bounds in the wrong order are not swapped: prime(22,5) runs from 22 to 23 and gives 23.
    if (low > high)
        high = low + 1.0;
    if (high > highestLowBound)
        high = highestHighBound;
    _values.clear();
    // The primes up to the highest bound, 7927 to 7993 included, not only the first thousand.
    for (const int prime : IntegerMaths::primesBelowMillion()) {
        if (prime < low)
            continue;
        if (prime > high)
            break;
        _values.append(WzCalcValue(numberToText(prime)));
        if (withNegatives)
            _values.append(WzCalcValue(numberToText(-prime)));
    }
    return true;
}

// Keeps the whole numbers that the prime list lacks: composite(4,10) gives 4, 6, 8, 9 and 10, and
// compositeex adds the negative after each. The lower bound is held at 2 or more, because 0 and 1
// are not primes either and would slip in.
bool WzGlobalParamWorker::parseComposite(QString &text)
{
    const bool withNegatives = parseFunction(text, QStringLiteral("compositeex"), ParamType::List);
    if (!withNegatives && !parseFunction(text, QStringLiteral("composite"), ParamType::List))
        return false;
    _valueRef = 0;
    double low = std::max(2.0, std::floor(argumentNumber(0)));
    double high = std::ceil(argumentNumber(1));
    low = IntegerMaths::clampDouble(low, 0.0, highestLowBound);
    if (high < low)
        high = low + 1.0;
    high = std::min(high, highestHighBound);
    _values.clear();
    for (int n = int(low); n <= int(high); ++n) {
        const QList<int> &primes = IntegerMaths::primesBelowMillion();
        if (std::binary_search(primes.cbegin(), primes.cend(), n))
            continue;
        _values.append(WzCalcValue(numberToText(n)));
        if (withNegatives)
            _values.append(WzCalcValue(numberToText(-n)));
    }
    return true;
}

// Bounds that make no sense for n are replaced, which also covers those not written. factors(12)
// arrives as 12, 12 and 1: the low 12 is not below n and becomes 2, and the high 1 is not above
// low and becomes 12. factors(12,3,6) keeps 3 and 6.
bool WzGlobalParamWorker::parseFactors(QString &text)
{
    if (!parseFunction(text, QStringLiteral("factors"), ParamType::List)
        && !parseFunction(text, QStringLiteral("factor"), ParamType::List))
        return false;
    _valueRef = 0;
    const int n = IntegerMaths::truncatedToInt(std::round(argumentNumber(0)), 0);
    int low = IntegerMaths::truncatedToInt(std::round(argumentNumber(1)), 0);
    int high = IntegerMaths::truncatedToInt(std::round(argumentNumber(2)), 0);
    if (low < 2 || low >= n)
        low = 2;
    if (high <= low || high > n)
        high = n;
    _values.clear();
    for (const QString &divisor : IntegerMaths::divisorTexts(n, low, high))
        _values.append(WzCalcValue(divisor));
    return true;
}

bool WzGlobalParamWorker::parseCoprimes(QString &text)
{
    return parseFunction(text, QStringLiteral("coprimesex"), ParamType::CoprimesEx)
        || parseFunction(text, QStringLiteral("coprimes"), ParamType::Coprimes);
}

bool WzGlobalParamWorker::parseRandGeometric(QString &text)
{
    return parseFunction(text, QStringLiteral("randgeometric"), ParamType::RandGeometric);
}

bool WzGlobalParamWorker::parseShuffle(QString &text)
{
    return parseFunction(text, QStringLiteral("shuffleex"), ParamType::ShuffleEx)
        || parseFunction(text, QStringLiteral("shuffle"), ParamType::Shuffle);
}

// The list holds the first argument and then a blank. Position -1 stands for the list as a whole,
// not for one entry.
bool WzGlobalParamWorker::parseCards(QString &text, const QString &keyword, int type)
{
    if (!parseFunction(text, keyword, type))
        return false;
    _valueRef = -1;
    _values.append(WzCalcValue(QStringLiteral(" ")));
    return true;
}

bool WzGlobalParamWorker::parseDeck(QString &text)
{
    return parseCards(text, QStringLiteral("deck"), ParamType::Deck);
}

bool WzGlobalParamWorker::parseHand(QString &text)
{
    return parseCards(text, QStringLiteral("hand"), ParamType::Hand);
}

// Quoted strings are swapped for placeholders before the call is examined, so that separators and
// parentheses inside them cannot split it, and are put back into each value afterwards. The items
// go to a local list, and _values is replaced only when there are some.
bool WzGlobalParamWorker::parseMulti(QString &text)
{
    text = text.trimmed();
    if (!text.startsWith(QStringLiteral("multi"), Qt::CaseInsensitive))
        return false;
    QString marked = text;
    const QStringList quoted = extractQuotedStrings(marked);
    QString arguments;
    if (!callArguments(marked, QStringLiteral("multi"), 5, arguments))
        return false;
    const ParsedFields before = parsedFields();
    QList<WzCalcValue> values;
    evaluateItemList(arguments, values);
    const QChar placeholder(EngineMarker::QuotedString);
    for (WzCalcValue &value : values) {
        QString valueText = value.toText();
        substituteRunsFromList(valueText, quoted, placeholder);
        value = WzCalcValue(valueText);
    }
    substituteRunsFromList(arguments, quoted, placeholder);
    if (values.isEmpty()) {
        restoreParsedFields(before);
        return false;
    }
    _values = values;
    _type = ParamType::Multi;
    _expression = arguments;
    text.clear();
    return true;
}
