/*
 * Produces the values of a parameter from the fields that its builder has filled. generateValues
 * picks the generator for the type; most random types draw texts through drawnValues, which are
 * then read into _values. Most draws come from the random source of _parent, so without a parent
 * they yield nothing, while time series and bivariate data use the shared WzRuntimeRandom. How
 * many numbers a generator draws, and in what order, is part of its behaviour, since an extra draw
 * shifts all later ones from the same source.
 */
#include "WzGlobalParamWorker.h"

#include "CalcSorting.h"
#include "CalcValueLists.h"
#include "EngineMarkers.h"
#include "IntegerMaths.h"
#include "NumberFormats.h"
#include "NumberText.h"
#include "ParameterTypes.h"
#include "ParametersLogging.h"
#include "RemainingItems.h"
#include "TextFunctions.h"
#include "WzGlobalParameters.h"
#include "WzLocaleInfo.h"
#include "WzRuntimeRandom.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The most values one draw, time series or number span lists.
constexpr int drawCountLimit = 10000;
// The most trials one binomial value counts, so that a huge trial count cannot stall a draw.
constexpr int trialLimit = 10000;
// Decimal places beyond which rounding has nothing left to do.
constexpr int decimalsLimit = 15;
// Arithmetic ranges of shuffle and selectfrom list at most this many steps.
constexpr int listedStepLimit = 99999;
// A larger total gets no values at all; it is not cut down to this limit.
constexpr int divideIntoLimit = 99999;
// Decks of one hand: beyond this many the hand could not be dealt quickly.
constexpr int deckLimit = 192;

// The rank n of a definition is at index n - 1. The list is built once and handed out by
// reference.
const QStringList &cardRanks()
{
    static const QStringList ranks = {QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("3"),
        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
        QStringLiteral("8"), QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("J"),
        QStringLiteral("Q"), QStringLiteral("K")};
    return ranks;
}

// The order matters: it sets the listing order of evaluateCards and decides which card a drawn
// index means in dealHand.
constexpr char16_t cardSuits[] = {u'\u2660', u'\u2665', u'\u2663', u'\u2666'};

// A negative count means no values, and a count above the limit is cut to it without an error.
int clampedCount(int count)
{
    return std::clamp(count, 0, drawCountLimit);
}

// The integer part of a generator parameter, held where every span of two of them fits an int.
int heldWhole(double value)
{
    if (!std::isfinite(value) || isUndefinedNumber(value))
        return 0;
    // Two values held this way differ by at most 200000000, which an int can hold.
    return int(IntegerMaths::clampDouble(std::trunc(value), -100000000.0, 100000000.0));
}

int clampedDecimals(int decimals)
{
    return std::clamp(decimals, 0, decimalsLimit);
}

// Text runs become ordinary quotes, so a text item stays recognisable as text; the other markers
// listed here are dropped with nothing in their place.
QString cleanedPart(QString part)
{
    part.replace(QChar(EngineMarker::TextRunOpen), QLatin1Char('"'));
    part.replace(QChar(EngineMarker::TextRunClose), QLatin1Char('"'));
    for (const char16_t c :
        {EngineMarker::KeptSpace, EngineMarker::DataBlockOpen, EngineMarker::DataBlockClose,
            EngineMarker::ValueOpen, EngineMarker::ValueClose, EngineMarker::Dropped})
        part.remove(QChar(c));
    return part;
}

// Pearson's correlation in two passes, first the means and then the sums of deviations. Both lists
// must have the same length. For x = 1, 2, 3 and y = 2, 4, 6 the sums are 2, 8 and 4, which gives
// 4 / sqrt(16) = 1.
double correlationOf(const std::vector<double> &x, const std::vector<double> &y)
{
    const double n = double(x.size());
    double sx = 0.0;
    double sy = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
    }
    const double mx = sx / n;
    const double my = sy / n;
    double sxx = 0.0;
    double syy = 0.0;
    double sxy = 0.0;
    for (size_t i = 0; i < x.size(); ++i) {
        sxx += (x[i] - mx) * (x[i] - mx);
        syy += (y[i] - my) * (y[i] - my);
        sxy += (x[i] - mx) * (y[i] - my);
    }
    // When all x or all y are equal there is no spread to divide by, and the result is 0. Empty
    // lists end here too, with sums of zero, and the negated test also catches a sum that is not a
    // number.
    if (!(sxx > 0.0) || !(syy > 0.0))
        return 0.0;
    return sxy / std::sqrt(sxx * syy);
}

// A piece that the pair reader keeps as it is: no bracket, marker, space or list separator that
// it would strip or split at, and a text that reads as a number.
bool isPlainPairPiece(const QString &text)
{
    if (text.isEmpty())
        return false;
    const QChar separator = systemListSeparator();
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool plain = (u >= u'0' && u <= u'9') || u == u'-' || u == u'+' || u == u'.'
            || u == u',' || u == u'e' || u == u'E';
        // The comma is among the plain characters but can also be the system's list separator;
        // then the piece must go through the reader, which would split it.
        if (!plain || c == separator)
            return false;
    }
    // The right characters alone do not make a number: a lone "e" or "1-2" gets through the loop,
    // so the whole piece is read as well.
    return std::abs(validatedTextToNumber(text, true) - undefinedNumber) > numberTolerance;
}

} // namespace

// Relies on Unclassified being the first and Hand the last type in numeric order. A type added
// outside that range would count as not available.
bool WzGlobalParamWorker::generatorAvailable(int type)
{
    return type >= ParamType::Unclassified && type <= ParamType::Hand;
}

// Returns false only when an undefined argument stops a type that keeps a value list. Types
// without a case here return true and leave _values as it is.
bool WzGlobalParamWorker::generateValues()
{
    // The flag comes from the last buildPossibleValues. The old values are cleared so that none
    // from an earlier definition remain visible.
    if (_undefinedArgument && keepsValueList(_type) && _type != ParamType::Expression) {
        _values.clear();
        qCDebug(wzParameters) << "Generator not available for" << _name
                              << ": a whole-number argument does not evaluate";
        return false;
    }
    switch (_type) {
    case ParamType::Expression:
        generateExpressionValues();
        break;
    case ParamType::Shuffle:
        generateShuffleValues();
        break;
    case ParamType::Deck:
        evaluateCards();
        break;
    case ParamType::Coprimes:
    case ParamType::CoprimesEx:
        setCalcValuesFromStrings(_values.cleared(),
            drawCoprimeSet(
                heldWhole(_rangestart), heldWhole(_rangeend), _type == ParamType::CoprimesEx));
        break;
    case ParamType::ShuffleEx:
        // Each step followed by its negative.
        _values.setSteps(_rangestart, _rangestep, std::min(_rangecount, listedStepLimit), true);
        // A count above the limit is cut here, whereas fillStepsOrItems stops treating it as steps
        // and splits the text instead.
        break;
    case ParamType::RandNormal:
    case ParamType::RandBetween:
    case ParamType::RandBinomial:
    case ParamType::RandExponential:
    case ParamType::RandGeometric:
    case ParamType::RandHypergeometric:
    case ParamType::RandNegBinomial:
    case ParamType::RandPoisson:
    case ParamType::TimeSeries:
    case ParamType::NoCommonFactor:
        setCalcValuesFromStrings(_values.cleared(), drawnValues());
        break;
    case ParamType::RandBivariate:
        generateBivariateValues();
        break;
    case ParamType::Char:
        setCalcValuesFromStrings(_values.cleared(), charRangeList(_rangecount, _int2));
        break;
    case ParamType::Explode:
        generateExplodeValues();
        break;
    case ParamType::Multi:
        generateMultiValues();
        break;
    case ParamType::SelectFrom:
        buildRangeValues();
        break;
    case ParamType::Cation:
        generateCationValues();
        break;
    case ParamType::Anion:
        generateAnionValues();
        break;
    case ParamType::Hand:
        dealHand();
        break;
    default:
        break;
    }
    return true;
}

bool WzGlobalParamWorker::generateValuesBeforePick()
{
    // Bivariate data is drawn again by the pick; turning this draw into ten thousand values
    // only to throw them away would cost more than the draw itself. The draw is still made, so
    // that the shared generator stands where the stored sequence expects it.
    if (_type != ParamType::RandBivariate || _undefinedArgument)
        return generateValues();
    _values.clear();
    std::vector<double> x;
    std::vector<double> y;
    // The arguments are the same as in generateBivariateValues, so this draw takes its numbers
    // from the shared generator in the same way; the pairs themselves are dropped.
    drawBivariatePairs(
        _rangestart, _rangeend, _rangestep, _real4, _real5, _rangecount, _int2, _int3, x, y);
    return true;
}

// Hands the shared fields to each draw in the roles its builder gave them; it must be kept in step
// with the builders.
QStringList WzGlobalParamWorker::drawnValues() const
{
    switch (_type) {
    case ParamType::RandNormal:
        // The number of values is in _rangestep, a double, and needs truncating here. _rangecount
        // holds the decimal places for this type.
        return drawNormal(_rangestart, _rangeend,
            IntegerMaths::truncatedToInt(_rangestep, drawCountLimit), _rangecount);
    case ParamType::RandBetween:
        return drawUniformIntegers(_rangecount, _int2, _int3);
    case ParamType::RandBinomial:
        return drawBinomial(_rangecount, _rangeend, _int3);
    case ParamType::RandExponential:
        return drawExponential(_rangestart, _int2, _int3);
    case ParamType::RandGeometric:
        return drawGeometric(_rangestart, _int2);
    case ParamType::RandHypergeometric:
        return drawHypergeometric(_rangecount, _int2, _int3, _int4);
    case ParamType::RandNegBinomial:
        return drawNegativeBinomial(_rangecount, _rangeend, _int3);
    case ParamType::RandPoisson:
        return drawPoisson(_rangecount, _int2);
    case ParamType::TimeSeries:
        return timeSeriesValues(_rangecount, _rangestart, _rangeend, _int2);
    case ParamType::RandBivariate:
        return drawBivariateData(
            _rangestart, _rangeend, _rangestep, _real4, _real5, _rangecount, _int2, _int3);
    case ParamType::NoCommonFactor:
        return drawNoCommonFactor(_argValue, _int2, _int3);
    default:
        return {};
    }
}

// Fills _values either with arithmetic steps, returning false, or with items split from
// _expression, returning true. The count decides: 0 to 99999 means steps, and the -1 set by
// readListArgument means items.
bool WzGlobalParamWorker::fillStepsOrItems(QChar separator)
{
    _values.clear();
    if (_rangecount >= 0 && _rangecount <= listedStepLimit) {
        _values.setSteps(_rangestart, _rangestep, _rangecount, false);
        return false;
    }
    const QChar listSeparator(EngineMarker::ListSeparator);
    // As in readListArgument, the engine's own separator takes precedence over the one passed in.
    const QStringList parts
        = _expression.split(_expression.contains(listSeparator) ? listSeparator : separator);
    qCDebug(wzParameters) << "Shuffling" << _name << parts;
    for (const QString &part : parts)
        _values.append(WzCalcValue(cleanedPart(part)));
    return true;
}

// Lists the values in the order of the definition. Mixing them is left to shuffleValues.
void WzGlobalParamWorker::generateShuffleValues()
{
    fillStepsOrItems(systemListSeparator());
}

// Serves selectfrom. From a list of items it picks _int2 at random and puts them in sorted order;
// arithmetic steps are left as fillStepsOrItems set them.
void WzGlobalParamWorker::buildRangeValues()
{
    // The same test as in fillStepsOrItems: only a list of items has a text to show as the result.
    if (!(_rangecount >= 0 && _rangecount <= listedStepLimit))
        _result.setText(_expression);
    if (!fillStepsOrItems(WzLocaleInfo().listSeparator()))
        return;
    // The order of these three steps is essential. Cutting before shuffling would keep the first
    // items of the list every time, and sorting before cutting would keep the smallest ones.
    shuffleValues();
    truncateValues(_int2);
    CalcSorting::sortCalcValues(_values.materialised());
}

// Lists the cards suit by suit, with the ranks rising inside each suit. A start of 11 and a count
// of 3 give jack, queen and king in four suits, 12 cards.
void WzGlobalParamWorker::evaluateCards()
{
    _values.clear();
    const QStringList &ranks = cardRanks();
    const int first = IntegerMaths::truncatedToInt(_rangestart, 1) - 1;
    for (const char16_t suit : cardSuits) {
        for (int k = 0; k < _rangecount; ++k) {
            const int rank = k + first;
            // Ranks only rise within a suit, so the first one past the king ends that suit and the
            // next suit starts again.
            if (rank < 0 || rank >= ranks.size())
                break;
            _values.append(WzCalcValue(ranks.at(rank) + QChar(suit)));
        }
    }
}

// Deals without putting cards back. The same card can turn up twice only when there is more than
// one deck, because each deck adds its own 52 entries.
void WzGlobalParamWorker::dealHand()
{
    _values.clear();
    if (!_parent)
        return;
    const int decks = std::clamp(_int2, 0, deckLimit);
    QStringList cards;
    cards.reserve(decks * 52);
    for (int d = 0; d < decks; ++d)
        for (const char16_t suit : cardSuits)
            for (const QString &rank : cardRanks())
                cards.append(rank + QChar(suit));
    // A hand cannot be larger than the cards there are: 60 cards from one deck become 52. With no
    // decks the size is 0, and the loop never asks for a number from an empty range.
    const int handSize = std::clamp(_rangecount, 0, int(cards.size()));
    // Only the cards of the hand are drawn: the rest of the shuffled deck is never shown.
    RemainingItems deck(int(cards.size()));
    _values.reserve(handSize);
    for (int i = 0; i < handSize; ++i) {
        // The number drawn counts among the cards still left; takeAt turns it into a position in
        // cards and removes that card from later draws.
        const int at = _parent->random.uniformInt(0, deck.size() - 1);
        _values.append(WzCalcValue(cards.at(deck.takeAt(at))));
    }
}

// Makes one value of each character, marked as a text run so that a digit also stays a text. Works
// on a copy, which leaves _expression ready for another run.
void WzGlobalParamWorker::generateExplodeValues()
{
    _values.clear();
    QString text = _expression;
    removeEngineMarkers(text);
    for (const QChar c : std::as_const(text))
        _values.append(WzCalcValue(
            QString(QChar(EngineMarker::TextRunOpen)) + c + QChar(EngineMarker::TextRunClose)));
}

void WzGlobalParamWorker::generateMultiValues()
{
    _values.clear();
    QString text = _expression;
    // Quoted strings are taken out before the split and put back by joinWithMarker, so a separator
    // inside quotes does not cut an item in two.
    const QStringList quoted = extractQuotedStrings(text);
    QStringList items = text.split(WzLocaleInfo().listSeparator());
    joinWithMarker(items, quoted);
    for (QString item : std::as_const(items)) {
        item.replace(QChar(EngineMarker::TextRunOpen), QLatin1Char('"'));
        item.replace(QChar(EngineMarker::TextRunClose), QLatin1Char('"'));
        _values.append(WzCalcValue(item));
    }
}

// Gives the ions of one charge. The lists run from charge -3 to 4, so charge + 3 is the index: -3
// is at 0, the empty list for a neutral charge at 3, and 4 at 7.
QList<WzCalcValue> WzGlobalParamWorker::ionTables(int charge)
{
    static const QList<QStringList> tables = {
        {QStringLiteral("N3-"), QStringLiteral("PO43-")},
        {QStringLiteral("CO32-"), QStringLiteral("CrO42-"), QStringLiteral("Cr2O72-"),
            QStringLiteral("HPO42-"), QStringLiteral("O2-"), QStringLiteral("SO42-"),
            QStringLiteral("SO32-"), QStringLiteral("S2-")},
        {QStringLiteral("CH3COO-"), QStringLiteral("Br-"), QStringLiteral("Cl-"),
            QStringLiteral("H2PO4-"), QStringLiteral("F-"), QStringLiteral("OH-"),
            QStringLiteral("HCO3-"), QStringLiteral("ClO-"), QStringLiteral("I-"),
            QStringLiteral("NO3-"), QStringLiteral("MnO4-"), QStringLiteral("SCN-"),
            QStringLiteral("HSO4-")},
        {},
        {QStringLiteral("Cu+"), QStringLiteral("Li+"), QStringLiteral("K+"), QStringLiteral("NH4+"),
            QStringLiteral("Ag+")},
        {QStringLiteral("Ba2+"), QStringLiteral("Ca2+"), QStringLiteral("Cu2+"),
            QStringLiteral("Fe2+"), QStringLiteral("Pb2+"), QStringLiteral("Mg2+"),
            QStringLiteral("Ni2+"), QStringLiteral("Sn2+"), QStringLiteral("Zn2+")},
        {QStringLiteral("Al3+"), QStringLiteral("Fe3+")},
        {QStringLiteral("Pb4+"), QStringLiteral("Sn4+")},
    };
    QList<WzCalcValue> values;
    // Keeps the index inside the table; a charge beyond it has no ions and gives an empty list.
    if (charge < -3 || charge > 4)
        return values;
    for (const QString &formula : tables.at(charge + 3))
        values.append(ionValue(formula));
    return values;
}

WzCalcValue WzGlobalParamWorker::ionValue(const QString &formula)
{
    WzCalcNumber number(0.0);
    WzCalcValue::fromFormula(number, formula);
    WzCalcValue value;
    value.m_elements.append(number);
    return value;
}

void WzGlobalParamWorker::generateCationValues()
{
    _values.clear();
    // A stored charge selects just that list, and a charge above 4 leaves no values. Zero means
    // that no charge was asked for, and all positive charges are listed from 1 upwards.
    if (_rangecount >= 1) {
        _values = ionTables(_rangecount);
        return;
    }
    for (int charge = 1; charge <= 4; ++charge)
        _values.append(ionTables(charge));
}

void WzGlobalParamWorker::generateAnionValues()
{
    _values.clear();
    // Anion charges are stored as negative numbers. Zero again lists every charge, from -1
    // downwards; ionTables has nothing to add for -4.
    if (_rangecount < 0) {
        _values = ionTables(_rangecount);
        return;
    }
    for (int charge = -1; charge >= -4; --charge)
        _values.append(ionTables(charge));
}

// Splits the total n at k - 1 different random cuts and takes the distances between them as the
// parts. For n = 10 and k = 3 the cuts 7 and 3 are sorted to 3 and 7, giving the parts 3, 4 and 3.
// Different cuts from 1 to n - 1 make every part at least 1, and the distances add up to n.
void WzGlobalParamWorker::generateDivideIntoValues()
{
    _values.clear();
    const int n = _rangecount;
    const int k = _int2;
    // More parts than n cannot work, as each part takes at least 1. Unsuitable numbers leave
    // _values empty.
    if (n < 3 || n > divideIntoLimit || k < 1 || k > n)
        return;
    // One part is the whole total.
    if (k == 1) {
        _values.append(WzCalcValue(numberToText(n)));
        return;
    }
    // The cuts are the first k - 1 of the shuffled cuts 1 to n - 1. The whole shuffle is drawn,
    // so that later draws stay where they were, but only the kept cuts become values.
    const int kept = k - 1;
    _values.reserve(kept);
    // Without a random source the cuts are simply 1, 2, 3 and so on, so every part is 1 except the
    // last, which takes the rest.
    if (!_parent) {
        for (int cut = 1; cut <= kept; ++cut)
            _values.append(WzCalcValue(numberToText(cut)));
    } else {
        RemainingItems cuts(n - 1);
        // The range of each draw follows left and not the size of cuts, because cuts stops
        // shrinking once enough are kept. This way the ranges are those of a full shuffle.
        for (int left = n - 1; left > 0; --left) {
            const int i = _parent->random.uniformInt(0, left - 1);
            if (_values.size() < kept)
                _values.append(WzCalcValue(numberToText(cuts.takeAt(i) + 1)));
        }
    }
    // The differences below are positive only if the cuts ascend.
    CalcSorting::sortCalcValues(_values.materialised());
    QList<WzCalcValue> parts;
    // At least one cut exists here, since k is 2 or more, so first and last may be called. The
    // first part reaches from 0 to the first cut, and the last one from the last cut to n.
    parts.append(_values.first());
    for (qsizetype i = 1; i < _values.size(); ++i)
        parts.append(WzCalcValue::subtract(_values.at(i), _values.at(i - 1)));
    parts.append(WzCalcValue::subtract(WzCalcValue(double(n)), _values.last()));
    _values = parts;
}

// Lists the characters between two codes, both ends included, whichever is given first. Codes 97
// to 122 give 26 characters. When both ends are below 32, the raised start lies past the end and
// the list is empty.
QStringList WzGlobalParamWorker::charRangeList(int a, int b) const
{
    int lo = std::max(std::min(a, b), 32);
    int hi = std::max(a, b);
    // Both ends count, so a long range is cut to 101 codes.
    if (hi - lo > 100)
        hi = lo + 100;
    QStringList list;
    for (int code = lo; code <= hi; ++code) {
        if (code == 0x03A2 || code == 0x03C2)
            continue;
        list.append(QString(QChar(char16_t(code))));
    }
    return list;
}

// Each value is a point on a straight trend line plus random noise plus an offset that repeats
// with the period. The offsets are drawn first and then one noise number per value, so 4 periods
// and 30 values take 3 + 30 = 33 numbers from the shared generator.
QStringList WzGlobalParamWorker::timeSeriesValues(
    int periods, double base, double trend, int count) const
{
    if (!_parent || count < 1)
        return {};
    if (periods < 1) {
        qCDebug(wzParameters) << "No time series for" << _name << ": fewer than one period";
        return {};
    }
    const int n = clampedCount(count);
    // With more periods than values some offsets would have no value to act on.
    periods = std::min(periods, n);
    double largest = -1e14;
    double smallest = 1e15;
    for (int k = 0; k < n; ++k) {
        const double t = base + k * trend;
        largest = std::max(largest, t);
        smallest = std::min(smallest, t);
    }
    // The distance the trend line covers sets the size of the noise. From 10 in steps of 0.5, 30
    // values reach 24.5, a range of 14.5. Taking largest and smallest also makes this work for a
    // falling trend.
    const double range = largest - smallest;
    WzRuntimeRandom &g = WzRuntimeRandom::shared();
    // A number from -1 to 1. Every call takes one number from the shared generator.
    const auto unit = [&g] { return 2.0 * g.next() / WzRuntimeRandom::maximum - 1.0; };
    std::vector<double> offsets(size_t(periods), 0.0);
    double drawn = 0.0;
    for (int j = 1; j < periods; ++j) {
        const double u = unit();
        drawn += u;
        offsets[size_t(j - 1)] = range * u;
    }
    offsets[size_t(periods - 1)] = -drawn;
    QStringList values;
    values.reserve(n);
    for (int k = 0; k < n; ++k) {
        // The noise reaches a quarter of the range to either side, 3.625 for a range of 14.5. With
        // 4 periods the values at 0, 4, 8 and so on share one offset.
        const double v = base + k * trend + range * unit() * 0.25 + offsets[size_t(k % periods)];
        values.append(numberToText(roundToDecimals(v, 1)));
    }
    return values;
}

// Puts the values in random order and returns the new position of the one that was first, or -1
// without a parent or without values.
int WzGlobalParamWorker::shuffleValues()
{
    if (!_parent)
        return -1;
    // The values are taken out one by one, each drawn from those still left; the order is drawn
    // first and then applied in place, so that a long list needs no second copy of its values.
    const int n = int(_values.size());
    RemainingItems left(n);
    std::vector<int> takenFrom;
    takenFrom.reserve(size_t(n));
    int firstAt = -1;
    while (left.size() > 0) {
        const int i = _parent->random.uniformInt(0, left.size() - 1);
        // The first remaining item is the original first one until that has been taken, so the
        // first draw of 0 marks its new place. With three values, the draws 1 and 0 put it at
        // position 1.
        if (i == 0 && firstAt < 0)
            firstAt = int(takenFrom.size());
        takenFrom.push_back(left.takeAt(i));
    }
    _values.permute(takenFrom);
    qCDebug(wzParameters) << "CCC Possible Size" << _values.size();
    return firstAt;
}

// A negative number, or one not below the size, leaves the list whole; 0 empties it.
void WzGlobalParamWorker::truncateValues(int from)
{
    if (from >= 0 && from < _values.size())
        _values.resize(from);
}

// Calls draw once per value, in order. Because it returns early without a parent, the functions
// passed in may use _parent unchecked.
QStringList WzGlobalParamWorker::drawCount(int count, const std::function<QString()> &draw) const
{
    QStringList values;
    if (!_parent)
        return values;
    const int n = clampedCount(count);
    values.reserve(n);
    for (int i = 0; i < n; ++i)
        values.append(draw());
    return values;
}

QStringList WzGlobalParamWorker::drawUniformIntegers(int low, int high, int count) const
{
    return drawCount(count, [&] { return numberToText(_parent->random.uniformInt(low, high)); });
}

QStringList WzGlobalParamWorker::drawBinomial(int trials, double p, int count) const
{
    const int n = std::clamp(trials, 0, trialLimit);
    return drawCount(count, [&] { return numberToText(_parent->random.binomial(n, p)); });
}

QStringList WzGlobalParamWorker::drawExponential(double mean, int count, int decimals) const
{
    const int places = clampedDecimals(decimals);
    return drawCount(count,
        [&] { return numberToText(roundToDecimals(_parent->random.exponential(mean), places)); });
}

// The generator takes the chance of failure and counts the failures before a success. Adding 1
// includes the successful trial, so three failures give 4.
QStringList WzGlobalParamWorker::drawGeometric(double p, int count) const
{
    return drawCount(count, [&] { return numberToText(_parent->random.geometric(1.0 - p) + 1.0); });
}

// The first number is how many are drawn and is held to the trial limit. The other two go to the
// generator in reverse order, c before b.
QStringList WzGlobalParamWorker::drawHypergeometric(int a, int b, int c, int count) const
{
    const int draws = std::clamp(a, 0, trialLimit);
    return drawCount(
        count, [&] { return numberToText(_parent->random.hypergeometric(draws, c, b)); });
}

QStringList WzGlobalParamWorker::drawNegativeBinomial(int successes, double p, int count) const
{
    // Counted as the sum of the trials up to each success, so that a small probability costs
    // no more than a large one.
    const int n = std::clamp(successes, 0, trialLimit);
    return drawCount(count, [&] {
        // With no chance of success the count would never end, so -1 is given for each value. The
        // negated test also catches a probability that is not a number.
        if (!(p > 0.0))
            return numberToText(-1.0);
        // A double, because many long runs of failures could exceed an int. For three successes
        // with 2, 0 and 1 failures the sum is 3 + 1 + 2 = 6. A probability of 1 or more adds 1 per
        // success without drawing.
        double trials = 0.0;
        for (int i = 0; i < n; ++i)
            trials += (p >= 1.0 ? 0.0 : _parent->random.geometric(1.0 - p)) + 1.0;
        return numberToText(trials);
    });
}

QStringList WzGlobalParamWorker::drawNormal(
    double mean, double deviation, int count, int decimals) const
{
    const int places = clampedDecimals(decimals);
    return drawCount(count, [&] {
        return numberToText(roundToDecimals(_parent->random.normal(mean, deviation), places));
    });
}

QStringList WzGlobalParamWorker::drawPoisson(int mean, int count) const
{
    const int m = std::min(mean, trialLimit);
    return drawCount(count, [&] { return numberToText(_parent->random.poisson(m)); });
}

QStringList WzGlobalParamWorker::drawBivariateData(double xMin, double xMax, double slope,
    double intercept, double correlation, int count, int xDecimals, int yDecimals) const
{
    return bivariateTexts(
        bivariateData(xMin, xMax, slope, intercept, correlation, count, xDecimals, yDecimals));
}

// Puts all pairs into a single value, with the x numbers in m_elements and the y numbers at the
// same positions in m_yElements. Without a parent the value comes back empty.
WzCalcValue WzGlobalParamWorker::bivariateData(double xMin, double xMax, double slope,
    double intercept, double correlation, int count, int xDecimals, int yDecimals) const
{
    std::vector<double> x;
    std::vector<double> y;
    WzCalcValue data;
    if (!drawBivariatePairs(
            xMin, xMax, slope, intercept, correlation, count, xDecimals, yDecimals, x, y))
        return data;
    data.m_elements.reserve(qsizetype(x.size()));
    data.m_yElements.reserve(qsizetype(x.size()));
    for (size_t i = 0; i < x.size(); ++i)
        appendNumberPair(data, WzCalcNumber(x[i]), WzCalcNumber(y[i]));
    data.setDisplayForm(17, false);
    return data;
}

void WzGlobalParamWorker::generateBivariateValues()
{
    // The same values as reading back each pair's text (drawBivariateData), without the texts.
    _values.clear();
    const WzCalcValue data = bivariateData(
        _rangestart, _rangeend, _rangestep, _real4, _real5, _rangecount, _int2, _int3);
    const qsizetype count = data.m_elements.size();
    // The loop reads both lists by the same index, so they must be equally long.
    if (!data.m_bivariate || count < 1 || data.m_yElements.size() != count)
        return;
    _values.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        _values.append(
            bivariatePairValue(data.m_elements.at(i).toText(), data.m_yElements.at(i).toText()));
    }
}

// Builds a pair directly when both texts are plain numbers and goes through the general reader for
// anything else. The direct way has to set the same fields as the reader, or equal pairs would
// behave differently.
WzCalcValue WzGlobalParamWorker::bivariatePairValue(const QString &xText, const QString &yText)
{
    if (isPlainPairPiece(xText) && isPlainPairPiece(yText)) {
        WzCalcValue pair;
        pair.m_elements.append(WzCalcNumber::fromText(xText));
        pair.m_yElements.append(WzCalcNumber::fromText(yText));
        pair.m_single = true;
        pair.m_bivariate = true;
        return pair;
    }
    QList<WzCalcValue> read;
    setCalcValuesFromStrings(read,
        {QLatin1Char('(') + xText + QChar(EngineMarker::SecondListSeparator) + yText
            + QLatin1Char(')')});
    return read.constFirst();
}

// Draws x evenly between its bounds and y around the line given by slope and intercept, then moves
// the y values until the correlation is within 0.03 of the target or 100 passes are over. Results
// go into rounded and y. It returns false only without a parent, leaving both untouched.
bool WzGlobalParamWorker::drawBivariatePairs(double xMin, double xMax, double slope,
    double intercept, double correlation, int count, int xDecimals, int yDecimals,
    std::vector<double> &rounded, std::vector<double> &y) const
{
    if (!_parent)
        return false;
    const int n = clampedCount(count);
    const int xPlaces = clampedDecimals(xDecimals);
    const int yPlaces = clampedDecimals(yDecimals);
    // The width of the noise grows with the slope: a slope of 0.5 gives 1.5. It also bounds how
    // far one pass can move a point.
    const double s = std::abs(3.0 * slope);
    WzRuntimeRandom &g = WzRuntimeRandom::shared();
    const double top = WzRuntimeRandom::maximum;

    std::vector<double> x(static_cast<size_t>(n));
    for (double &value : x)
        value = g.next() / top * (xMax - xMin) + xMin;
    // Sorted before any y is drawn; sorting later would tear the pairs apart.
    std::sort(x.begin(), x.end());
    rounded.assign(static_cast<size_t>(n), 0.0);
    y.assign(static_cast<size_t>(n), 0.0);
    for (size_t i = 0; i < x.size(); ++i) {
        rounded[i] = roundToDecimals(x[i], xPlaces);
        // The line is computed from the exact x, not the rounded one. Subtracting before scaling
        // lets the noise fall below the line as well as above it.
        y[i] = roundToDecimals(x[i] * slope + intercept + (g.next() - 16383.5) / top * s, yPlaces);
    }

    // Only the strength is aimed at, since the slope already decides whether y rises or falls with
    // x. No data can correlate more strongly than 1, so such a target becomes 0.9.
    double target = std::abs(correlation);
    if (target > 1.0)
        target = 0.9;
    double a = 0.0;
    bool tooStrong = false;
    double difference = 0.0;
    // Uses the rounded x, because those are the numbers handed out. The direction in tooStrong is
    // fixed here for a whole pass.
    const auto measure = [&] {
        a = n > 0 ? std::abs(correlationOf(rounded, y)) : 0.0;
        tooStrong = a - target > 0.0;
        difference = std::abs(target - a);
    };
    measure();
    // Data that already meets its target is left as drawn.
    for (int pass = 1; pass <= 100 && difference > 0.03 && n > 0; ++pass) {
        for (size_t i = 0; i < x.size(); ++i) {
            double d = roundToDecimals(g.next() / top * s, yPlaces);
            const double line = roundToDecimals(x[i] * slope + intercept, yPlaces);
            // Too strong a correlation pushes points away from the line, too weak a one pulls them
            // towards it. With the line at 5, y at 6 and d at 0.4, y becomes 6.4 or 5.6. A point
            // exactly on the line is treated like one below it.
            if (y[i] - line > 0.0) {
                if (!tooStrong)
                    d = -d;
            } else if (tooStrong) {
                d = -d;
            }
            y[i] = roundToDecimals(y[i] + d, yPlaces);
        }
        measure();
        qCDebug(wzParameters) << "New r" << a << pass << tooStrong << difference;
    }
    return true;
}

// Collects different numbers of which no two share a factor. The first is taken as drawn and each
// further one must fit all those before it. After 60 further draws the set stays as it is, even if
// it is smaller than intended.
QStringList WzGlobalParamWorker::drawCoprimeSet(int low, int high, bool randomSigns) const
{
    if (!_parent)
        return {};
    const WzRandom &random = _parent->random;
    const auto draw = [&] {
        const int v = random.uniformInt(low, high);
        // The sign costs a second draw, which is made only when signs are wanted.
        return randomSigns && random.chance(0.5) ? -v : v;
    };
    QList<int> set = {draw()};
    // Half the distance between the bounds, held to 2 to 10, is the size aimed for: 2 to 12 gives
    // 5. Computed in 64 bits so the subtraction cannot overflow.
    const qint64 span = (qint64(high) - qint64(low)) / 2;
    const int target = int(std::clamp<qint64>(span, 2, 10));
    for (int further = 0; set.size() < target && further < 60; ++further) {
        const int v = draw();
        const bool accepted = std::all_of(set.cbegin(), set.cend(), [v](int m) {
            // The comparison is needed besides the divisor, because 1 has no common factor with
            // itself and would be taken twice. The divisor ignores signs, so 1 and -1 can both be
            // in the set.
            return m != v && IntegerMaths::greatestCommonDivisor(std::abs(m), std::abs(v)) == 1;
        });
        if (accepted)
            set.append(v);
    }
    QStringList texts;
    for (const int m : std::as_const(set))
        texts.append(numberToText(m));
    return texts;
}

// For a single number it lists every candidate without a common factor, with no random draw; for
// several numbers it picks one candidate at random for each.
QStringList WzGlobalParamWorker::drawNoCommonFactor(
    const WzCalcValue &value, int low, int high) const
{
    if (!_parent)
        return {};
    // The span of candidates is held like a draw count.
    high = int(std::min<qint64>(high, qint64(low) + drawCountLimit - 1));
    // Tests each number of the span by its greatest common divisor. For 12 and the span 1 to 12 it
    // finds 1, 5, 7 and 11.
    const auto candidates = [low, high](double element) {
        const int number = IntegerMaths::truncatedToInt(element, 0);
        QList<int> found;
        for (int k = low; k <= high; ++k)
            if (IntegerMaths::greatestCommonDivisor(std::abs(number), std::abs(k)) == 1)
                found.append(k);
        return found;
    };
    QStringList texts;
    if (value.m_elements.size() == 1) {
        for (const int k : candidates(value.m_elements.first().toDouble()))
            texts.append(numberToText(k));
        return texts;
    }
    for (const WzCalcNumber &element : value.m_elements) {
        const QList<int> found = candidates(element.toDouble());
        // An element without any candidate still gets an entry, the undefined number, so the
        // results stay in line with the elements. It also avoids a draw from an empty range.
        texts.append(found.isEmpty()
                ? numberToText(undefinedNumber)
                : numberToText(found.at(_parent->random.uniformInt(0, int(found.size()) - 1))));
    }
    return texts;
}
