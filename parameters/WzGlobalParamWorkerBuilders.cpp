/*
 * Turns the written arguments of a parameter definition into the plain fields that the generators
 * read later. buildPossibleValues clears _undefinedArgument, runs the builder for the current type
 * and returns false when wholeArgument met a number it could not use. The builders share one small
 * set of fields, and the role of a field depends on the type: _rangecount is the low bound of a
 * randbetween but the number of periods of a time series. A builder and the generator of the same
 * type therefore have to change together.
 */
#include "WzGlobalParamWorker.h"

#include "EngineMarkers.h"
#include "IntegerMaths.h"
#include "NumberText.h"
#include "ParameterTypes.h"
#include "ParametersLogging.h"
#include "TextFunctions.h"
#include "WzGlobalParameters.h"

#include <algorithm>
#include <cmath>

namespace {

// Whole-number parameters are held here so that every sum, span and count made from them stays
// inside an int.
constexpr double wholeLimit = 100000000.0;

// Rounds down, so -0.5 becomes -1, where wholeArgument would cut it to 0. A number that is not
// finite or not defined gives 0 here without raising _undefinedArgument.
int floorToInt(double value)
{
    if (!std::isfinite(value) || isUndefinedNumber(value))
        return 0;
    // The clamp has to come before the cast, because converting a double outside the range of int
    // is undefined behaviour.
    return int(IntegerMaths::clampDouble(std::floor(value), -wholeLimit, wholeLimit));
}

} // namespace

// The fallback stands in for a missing argument only. One that is written but does not evaluate is
// passed on as it is, and this method does not raise _undefinedArgument for it.
double WzGlobalParamWorker::numberArgument(int index, double fallback)
{
    return index < _argCount ? argumentNumber(index) : fallback;
}

// Cuts towards zero, so 2.7 gives 2 and -2.7 gives -2. A missing argument takes the fallback and
// is no error, whereas a written one without a usable number marks the whole definition as
// undefined.
int WzGlobalParamWorker::wholeArgument(int index, int fallback)
{
    if (index >= _argCount)
        return fallback;
    const double value = argumentNumber(index);
    if (!std::isfinite(value) || isUndefinedNumber(value)) {
        // The 0 returned here looks like a real argument to the builder, so this flag is what
        // tells the two apart. It stays raised while the remaining arguments are read.
        _undefinedArgument = true;
        return 0;
    }
    return int(IntegerMaths::clampDouble(std::trunc(value), -wholeLimit, wholeLimit));
}

// Gives an empty text when there is no parent to expand with or the argument is missing, so
// callers need no check of their own.
QString WzGlobalParamWorker::expandedArgument(int index)
{
    if (!_parent || index >= _argCount)
        return QString();
    int counter = 0;
    return _parent->expandText(_args[size_t(index)], false, true, counter, 200, true);
}

// Tries to take the first argument as a list of items. On success the items are in _expression and
// _rangecount is -1; on failure both fields keep what they held, and the caller can still read the
// argument as a number.
bool WzGlobalParamWorker::readListArgument()
{
    QString text = expandedArgument(0);
    text.remove(QLatin1Char('"'));
    text.remove(QChar(EngineMarker::TextRunOpen));
    text.remove(QChar(EngineMarker::TextRunClose));
    // A referenced list arrives inside the braces that the expander holds while it works; they
    // belong to no item.
    text.remove(QChar(EngineMarker::ShownBraceOpen));
    text.remove(QChar(EngineMarker::ShownBraceClose));
    const QChar listSeparator(EngineMarker::ListSeparator);
    // The engine's own separator wins when it occurs. With a comma as the system separator, the
    // items 1,5 and 2,5 joined by the engine's separator then stay two items instead of falling
    // into four.
    const QChar separator = text.contains(listSeparator) ? listSeparator : systemListSeparator();
    if (text.split(separator).size() < 2)
        return false;
    // One kept space directly after a separator is layout and not part of the item; spaces
    // elsewhere in an item stay.
    const QChar blank(EngineMarker::KeptSpace);
    text.replace(QString(listSeparator) + blank, QString(listSeparator));
    text.replace(QString(systemListSeparator()) + blank, QString(systemListSeparator()));
    _expression = text;
    // A negative count lies outside the step counts that fillStepsOrItems accepts, which makes it
    // split _expression instead of counting from _rangestart.
    _rangecount = -1;
    return true;
}

// Stores a start, a step and the number of steps between the bounds. For shuffle(2,10,2) that is
// 2, 2 and (10 - 2) / 2 = 4, the steps from 2 to 10 and not the five numbers they touch.
void WzGlobalParamWorker::buildShuffleValues()
{
    // Only Shuffle can take a list of items; ShuffleEx goes straight on to the numbers.
    if (_type == ParamType::Shuffle && _argCount == 1 && readListArgument())
        return;
    _valueRef = 0;
    if (_argCount < 1 || _argCount > 3)
        return;
    _rangestart = argumentNumber(0);
    _rangestep = 1.0;
    if (_argCount == 1) {
        _rangecount = 1;
        return;
    }
    _rangeend = argumentNumber(1);
    if (_rangestart > _rangeend)
        std::swap(_rangestart, _rangeend);
    if (_argCount == 3) {
        _rangestep = argumentNumber(2);
        // A step of zero would divide by zero in the count below.
        if (_rangestep == 0.0)
            _rangestep = 1.0;
    }
    // A last step that does not fit is left out: from 1 to 10 by 2 gives 9 / 2 = 4.5, hence 4
    // steps.
    _rangecount = floorToInt((_rangeend - _rangestart) / _rangestep);
}

// Ranks count from 1 for the ace to 13 for the king. With one argument the deck runs from that
// rank to the king, so deck(11) holds 13 - 11 + 1 = 3 ranks, and without arguments it holds all
// thirteen.
void WzGlobalParamWorker::buildDeckValues()
{
    _valueRef = -1;
    _rangestep = 1.0;
    if (_argCount <= 1) {
        // A first rank outside the thirteen ranks is held to them, so the deck never reads past
        // its rank table.
        _rangestart = IntegerMaths::clampDouble(std::trunc(numberArgument(0, 1.0)), 1.0, 13.0);
        _rangecount = int(13.0 - _rangestart + 1.0);
    } else if (_argCount == 2) {
        _rangestart = argumentNumber(0);
        _rangeend = argumentNumber(1);
        if (_rangestart > _rangeend)
            std::swap(_rangestart, _rangeend);
        // The bounds are cut after the swap, when it is known which one is the low one. For
        // deck(15,20) this leaves 15 and 13, a count of -1, and evaluateCards then lists no card.
        _rangestart = std::max(_rangestart, 1.0);
        _rangeend = std::min(_rangeend, 13.0);
        _rangecount = floorToInt(_rangeend - _rangestart) + 1;
    }
}

void WzGlobalParamWorker::buildCoprimeValues()
{
    _valueRef = 0;
    if (_argCount == 1) {
        _rangestart = argumentNumber(0);
        _rangestep = 1.0;
        _rangecount = 1;
    } else if (_argCount == 2) {
        _rangestart = argumentNumber(0);
        _rangeend = argumentNumber(1);
        // drawCoprimeSet uses these as its low and high bound and sizes the set by their distance,
        // so they must be in order.
        if (_rangestart > _rangeend)
            std::swap(_rangestart, _rangeend);
        _rangestep = 1.0;
        _rangecount = floorToInt(_rangeend - _rangestart);
    }
}

// The mean goes to _rangestart, the deviation to _rangeend, the number of values to _rangestep and
// the decimal places to _rangecount.
void WzGlobalParamWorker::buildRandNormalValues()
{
    _valueRef = -1;
    if (_argCount > 4)
        return;
    _rangestart = numberArgument(0, 0.0);
    _rangeend = numberArgument(1, 1.0);
    _rangestep = numberArgument(2, 30.0);
    if (_rangestep == 0.0)
        _rangestep = 1.0;
    _rangecount = wholeArgument(3, 2);
}

// _rangecount and _int2 are the bounds of the draw and _int3 is the number of values.
void WzGlobalParamWorker::buildRandBetweenValues()
{
    _valueRef = -1;
    if (_argCount > 3)
        return;
    _rangecount = wholeArgument(0, 1);
    _int2 = wholeArgument(1, 6);
    _int3 = wholeArgument(2, 30);
    // One argument keeps its low bound above the default high one: stored definitions show
    // randbetween(10) as a draw from 6 to 10.
    if (_argCount >= 2 && _rangecount > _int2)
        std::swap(_rangecount, _int2);
}

// Serves two types: _rangecount is the number of trials for RandBinomial and the number of
// successes for RandNegBinomial. _rangeend is the probability and _int3 the number of values.
void WzGlobalParamWorker::buildRandBinomialValues()
{
    _valueRef = -1;
    if (_argCount > 3)
        return;
    _rangecount = wholeArgument(0, 10);
    _rangeend = numberArgument(1, 0.5);
    _int3 = wholeArgument(2, 30);
}

// _rangestart is the mean, _int2 the number of values and _int3 their decimal places.
void WzGlobalParamWorker::buildRandExponentialValues()
{
    _valueRef = -1;
    if (_argCount > 3)
        return;
    _rangestart = numberArgument(0, 0.5);
    _int2 = wholeArgument(1, 30);
    _int3 = wholeArgument(2, 2);
}

void WzGlobalParamWorker::buildRandGeometricValues()
{
    _valueRef = -1;
    if (_argCount > 2)
        return;
    _rangestart = numberArgument(0, 0.5);
    _int2 = wholeArgument(1, 30);
}

// The first three arguments describe the draw and the fourth is the number of values, which is why
// this type needs _int4.
void WzGlobalParamWorker::buildRandHypergeometricValues()
{
    _valueRef = -1;
    if (_argCount > 4)
        return;
    _rangecount = wholeArgument(0, 10);
    _int2 = wholeArgument(1, 5);
    _int3 = wholeArgument(2, 5);
    _int4 = wholeArgument(3, 30);
}

void WzGlobalParamWorker::buildRandPoissonValues()
{
    _valueRef = -1;
    if (_argCount > 2)
        return;
    _rangecount = wholeArgument(0, 2);
    _int2 = wholeArgument(1, 30);
}

// Stores the two ends as character codes. Their order does not matter, since charRangeList sorts
// them.
void WzGlobalParamWorker::buildCharValues()
{
    const auto firstCode = [this](int index) {
        // Markers are removed first so that a leading one is not taken for the character. Only the
        // first UTF-16 unit counts, and an empty text gives 0.
        QString text = expandedArgument(index);
        removeEngineMarkers(text);
        return text.isEmpty() ? 0 : int(text.at(0).unicode());
    };
    // Without a last character the range runs to the 26th letter from the first (the letters
    // of the alphabet from "a"), not one beyond it.
    if (_argCount == 0) {
        _rangecount = int(u'a');
        _int2 = _rangecount + 25;
    } else if (_argCount == 1) {
        _rangecount = firstCode(0);
        _int2 = _rangecount + 25;
    } else if (_argCount == 2) {
        _rangecount = firstCode(0);
        _int2 = firstCode(1);
    }
    _valueText = evaluateText(_valueRef, QString());
}

void WzGlobalParamWorker::buildExplodeValues()
{
    if (_argCount == 1) {
        _expression = expandedArgument(0);
        // Each character left in the text becomes a value of its own, so the quotes must not stay.
        _expression.remove(QLatin1Char('"'));
    }
    _valueRef = -1;
}

void WzGlobalParamWorker::buildIonValues()
{
    if (_argCount == 0) {
        _rangecount = 0;
    } else if (_argCount == 1) {
        const int charge = std::abs(wholeArgument(0, 0));
        // The type decides the sign, not the argument: cation(-2) stores 2 and anion(2) stores -2.
        // Zero stands for every charge of that sign.
        _rangecount = _type == ParamType::Cation ? charge : -charge;
    }
    _valueText = evaluateText(_valueRef, QString());
}

void WzGlobalParamWorker::buildTimeSeriesValues()
{
    _valueRef = -1;
    if (_argCount > 4)
        return;
    _rangecount = wholeArgument(0, 4);
    _rangestart = numberArgument(1, 10.0);
    _rangeend = numberArgument(2, 0.5);
    _int2 = wholeArgument(3, 30);
}

// In order: lowest x, highest x, slope, intercept, correlation, number of pairs, and the decimal
// places of x and of y.
void WzGlobalParamWorker::buildRandBivariateValues()
{
    _valueRef = -1;
    if (_argCount > 8)
        return;
    _rangestart = numberArgument(0, 10.0);
    _rangeend = numberArgument(1, 40.0);
    _rangestep = numberArgument(2, 0.5);
    _real4 = numberArgument(3, 10.0);
    _real5 = numberArgument(4, 0.9);
    _rangecount = wholeArgument(5, 30);
    _int2 = wholeArgument(6, 1);
    _int3 = wholeArgument(7, 1);
}

// _argValue keeps every element of the first argument for the generator. With one or two arguments
// the candidates run from 1 to the number itself, so 10 leads to 1, 3, 7 and 9.
void WzGlobalParamWorker::buildNoCommonFactorValues()
{
    if (_argCount == 1 || _argCount == 2) {
        _argValue = evaluateArgument(_args[0], false);
        _rangecount = wholeArgument(0, 0);
        _int2 = 1;
        _int3 = _rangecount;
    } else if (_argCount == 3) {
        _argValue = evaluateArgument(_args[0], false);
        _rangecount = wholeArgument(0, 0);
        _int2 = wholeArgument(1, 1);
        _int3 = wholeArgument(2, 1);
        if (_int2 > _int3)
            std::swap(_int2, _int3);
    }
}

// _int2 is how many items buildRangeValues keeps after shuffling, five unless the second argument
// says otherwise.
void WzGlobalParamWorker::buildSelectFromValues()
{
    _valueRef = -1;
    if (_argCount < 1 || _argCount > 2)
        return;
    readListArgument();
    if (_argCount == 1) {
        _int2 = 5;
    } else {
        _rangeend = argumentNumber(1);
        _int2 = floorToInt(_rangeend);
    }
}

void WzGlobalParamWorker::buildDivideIntoValues()
{
    if (_argCount == 1) {
        _rangecount = std::abs(wholeArgument(0, 0));
        _int2 = 2;
    } else if (_argCount == 2) {
        // No absolute value here: stored definitions rely on divideinto(-7,2) reading as a total
        // of 2 in -7 parts (which then has no values).
        _rangecount = wholeArgument(0, 0);
        _int2 = wholeArgument(1, 0);
        // The larger number is taken as the total, so divideinto(3,12) also means 12 in 3 parts.
        if (_int2 > _rangecount)
            std::swap(_rangecount, _int2);
    }
}

void WzGlobalParamWorker::buildHandValues()
{
    _valueRef = -1;
    if (_argCount > 2)
        return;
    _rangecount = wholeArgument(0, 5);
    _int2 = wholeArgument(1, 1);
    // Compared as doubles because 52 times a large deck count would overflow an int. hand(60,1)
    // asks for more than 52 cards and falls back to 5, while hand(60,2) fits into 104. With a
    // single argument dealHand cuts the hand to the cards there are.
    if (_argCount == 2 && double(_rangecount) > 52.0 * _int2)
        _rangecount = 5;
}

bool WzGlobalParamWorker::buildPossibleValues()
{
    // Cleared before any argument is read, so that a failure in an earlier definition does not
    // block this one.
    _undefinedArgument = false;
    switch (_type) {
    case ParamType::Range:
    case ParamType::RangeEx:
        buildRangeDefinition();
        break;
    case ParamType::Sequence:
        buildSequenceValues();
        break;
    case ParamType::Shuffle:
    case ParamType::ShuffleEx:
        buildShuffleValues();
        break;
    case ParamType::Deck:
        buildDeckValues();
        break;
    case ParamType::Coprimes:
    case ParamType::CoprimesEx:
        buildCoprimeValues();
        break;
    case ParamType::RandNormal:
        buildRandNormalValues();
        break;
    case ParamType::RandBetween:
        buildRandBetweenValues();
        break;
    case ParamType::RandBinomial:
    case ParamType::RandNegBinomial:
        buildRandBinomialValues();
        break;
    case ParamType::RandExponential:
        buildRandExponentialValues();
        break;
    case ParamType::RandGeometric:
        buildRandGeometricValues();
        break;
    case ParamType::RandHypergeometric:
        buildRandHypergeometricValues();
        break;
    case ParamType::RandPoisson:
        buildRandPoissonValues();
        break;
    case ParamType::Char:
        buildCharValues();
        break;
    case ParamType::Explode:
        buildExplodeValues();
        break;
    case ParamType::TimeSeries:
        buildTimeSeriesValues();
        break;
    case ParamType::RandBivariate:
        buildRandBivariateValues();
        break;
    case ParamType::NoCommonFactor:
        buildNoCommonFactorValues();
        break;
    case ParamType::SelectFrom:
        buildSelectFromValues();
        break;
    case ParamType::DivideInto:
        buildDivideIntoValues();
        break;
    case ParamType::Cation:
    case ParamType::Anion:
        buildIonValues();
        break;
    case ParamType::Hand:
        buildHandValues();
        break;
    default:
        break;
    }
    if (_undefinedArgument)
        qCDebug(wzParameters) << "Generator not available for" << _name
                              << ": a whole-number argument does not evaluate";
    return !_undefinedArgument;
}
