/*
 * Answers membership, subset, counting and frequency questions about a value's element list and
 * builds new lists from the answers. sameNumber compares two elements, sameValue two whole values,
 * and the rest builds on them or on plain doubles. The set operations load one operand into a
 * CalcElementIndex and then ask holdsElement about the elements of the other, instead of comparing
 * all pairs. They strip an element's markers before testing it, yet append the element as it came
 * in. stripElementMarkers, countMatches and mergeEqualElements change their argument; the other
 * functions return a result.
 */
#include "CalcSets.h"

#include "CalcElementIndex.h"
#include "EngineMarkers.h"
#include "NumberText.h"
#include "TextFunctions.h"

#include <QHash>
#include <QPair>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

bool nearlyEqual(double a, double b)
{
    // The bound itself counts as equal. NaN equals nothing, and two infinities of the same sign do
    // not match either, since their difference is NaN. The relation is not transitive: a may match
    // b and b match c while a and c lie too far apart.
    return std::abs(a - b) <= numberTolerance;
}

constexpr char16_t elementMarkers[] = {EngineMarker::ValueOpen, EngineMarker::ValueClose,
    EngineMarker::TextRunOpen, EngineMarker::TextRunClose, EngineMarker::DataBlockOpen,
    EngineMarker::DataBlockClose, EngineMarker::Dropped};

const QString &latinConsonants()
{
    static const QString text = QStringLiteral("bcdfghjklmnpqrstvwxzBCDFGHJKLMNPQRSTVWXZ");
    return text;
}

const QString &greekConsonants()
{
    static const QString text = QString::fromUtf16(u"βγδζθκλμνξπρστφχψΒΓΔΖΘΚΛΜΝΞΠΡΣΤΦΧΨ");
    return text;
}

// Whole letters only: a text of two consonants is a word, not a consonant.
bool isConsonant(const WzCalcNumber &number)
{
    QString text = number.toText();
    // Markers are characters of the text too, so they go before the length is tested; otherwise a
    // marked single letter would pass for a word.
    removeEngineMarkers(text);
    return text.size() == 1
        && (latinConsonants().contains(text.at(0)) || greekConsonants().contains(text.at(0)));
}

// Whether b holds the element e, as "b contains {e}" reads: b printed as {e} is, or one of
// b's elements equals e. Only a value of at most one element can print as a single element.
bool holdsElement(const WzCalcValue &b, CalcElementIndex &index, const WzCalcNumber &element)
{
    const WzCalcNumber e = CalcSets::strippedNumber(element);
    // The size test comes first, which spares printing a long list again for each element asked
    // about.
    if (b.m_elements.size() <= 1 && CalcSets::sameValue(b, CalcSets::wrapped(e)))
        return true;
    return index.containsMatch(e);
}

CalcElementIndex indexOf(const WzCalcValue &value)
{
    CalcElementIndex index;
    for (const WzCalcNumber &number : value.m_elements)
        index.add(number);
    return index;
}

} // namespace

namespace CalcSets {

bool sameNumber(const WzCalcNumber &x, const WzCalcNumber &y)
{
    // One operand that is not arithmetic is enough to compare both as printed.
    if (!x.isArithmetic() || !y.isArithmetic())
        return x.toText() == y.toText();
    return nearlyEqual(x.toDouble(), y.toDouble());
}

bool sameValue(const WzCalcValue &a, const WzCalcValue &b)
{
    // The numeric route asks a, but not b, to be single, so argument order matters: callers here
    // pass the container or the list being built first. Otherwise the complete texts decide, and
    // element order counts.
    if (a.allNumeric() && a.m_single && b.allNumeric())
        return nearlyEqual(a.toDouble(), b.toDouble());
    return a.toText() == b.toText();
}

void stripElementMarkers(WzCalcValue &value)
{
    for (WzCalcNumber &number : value.m_elements)
        number = strippedNumber(number);
}

WzCalcNumber strippedNumber(WzCalcNumber number)
{
    // The parameter is a copy, so the caller's number keeps its markers.
    for (const char16_t marker : elementMarkers)
        number.m_text.remove(QChar(marker));
    return number;
}

WzCalcValue wrapped(const WzCalcNumber &number)
{
    WzCalcValue value;
    value.appendNumber(number);
    return value;
}

bool contains(const WzCalcValue &container, WzCalcValue item)
{
    stripElementMarkers(item);
    // Comparing the wholes first lets a list be found in an equal list. Failing that, the item is
    // represented by its first number; isSubset is the test that looks at all elements.
    if (sameValue(container, item))
        return true;
    const WzCalcNumber &first = item.firstNumber();
    for (const WzCalcNumber &number : container.m_elements) {
        if (sameNumber(number, first))
            return true;
    }
    return false;
}

WzCalcValue count(const WzCalcValue &container, WzCalcValue item)
{
    stripElementMarkers(item);
    double total = 0.0;
    // The undefined test comes first because such an item asks for the size of the data, not for a
    // match. With elements 4, 7, 4 of frequencies 1, 2, 3, item 4 gives 1 + 3 = 4 and an undefined
    // item gives 6.
    if (item.isUndefined()) {
        for (const WzCalcNumber &number : container.m_elements)
            total += number.m_frequency;
    } else if (sameValue(container, item)) {
        total = 1.0;
    } else {
        const WzCalcNumber &first = item.firstNumber();
        for (const WzCalcNumber &number : container.m_elements) {
            if (sameNumber(number, first))
                total += number.m_frequency;
        }
    }
    return WzCalcValue(total);
}

void countMatches(WzCalcValue &list, WzCalcValue item)
{
    stripElementMarkers(item);
    const WzCalcNumber &first = item.firstNumber();
    for (WzCalcNumber &number : list.m_elements) {
        // Each call adds one to whatever frequency is already there, so plain counts need a list
        // that starts at 0. All elements within the tolerance are raised, not just the first.
        if (sameNumber(number, first))
            ++number.m_frequency;
    }
}

WzCalcValue complement(const WzCalcValue &a, const WzCalcValue &b)
{
    CalcElementIndex index = indexOf(b);
    WzCalcValue result;
    for (const WzCalcNumber &e : a.m_elements) {
        if (!holdsElement(b, index, e))
            result.appendNumber(e);
    }
    return result;
}

WzCalcValue intersection(const WzCalcValue &a, const WzCalcValue &b)
{
    WzCalcValue result;
    // Set whatever the loop finds, so that a result without elements still carries the set flag
    // and the display form.
    result.m_isSet = true;
    result.setDisplayForm(CalcForm::QuotedText, true);
    CalcElementIndex index = indexOf(b);
    for (const WzCalcNumber &e : a.m_elements) {
        if (holdsElement(b, index, e))
            result.appendNumber(e);
    }
    return result;
}

bool isSubset(const WzCalcValue &container, WzCalcValue candidate)
{
    stripElementMarkers(candidate);
    if (sameValue(container, candidate))
        return true;
    CalcElementIndex index = indexOf(container);
    // An empty candidate has nothing to fail on and is a subset of any container.
    for (const WzCalcNumber &e : candidate.m_elements) {
        if (!holdsElement(container, index, e))
            return false;
    }
    return true;
}

bool isProperSubset(const WzCalcValue &container, WzCalcValue candidate)
{
    // Read before the move, which may leave the candidate empty. The sizes count repeated elements
    // separately.
    const qsizetype candidateCount = candidate.m_elements.size();
    return isSubset(container, std::move(candidate))
        && candidateCount != container.m_elements.size();
}

WzCalcValue join(const WzCalcValue &a, const WzCalcValue &b)
{
    WzCalcValue result;
    // Only the elements are taken; flags, display form and y lists of a and b are not copied.
    // Repeats stay, so this is not a set union.
    for (const WzCalcValue *part : {&a, &b}) {
        for (const WzCalcNumber &number : part->m_elements)
            result.appendNumber(number);
    }
    return result;
}

WzCalcValue toBivariate(const WzCalcValue &xs, const WzCalcValue &ys)
{
    if (ys.m_elements.size() != xs.m_elements.size())
        return {};
    // Pairs go by position. The copy brings along the flags of xs, while ys gives only its
    // elements.
    WzCalcValue result = xs;
    result.m_yElements = ys.m_elements;
    result.m_bivariate = true;
    return result;
}

WzCalcValue consonants(const WzCalcValue &value)
{
    WzCalcValue result;
    for (const WzCalcNumber &number : value.m_elements) {
        if (isConsonant(number))
            result.appendNumber(number);
    }
    return result;
}

void mergeEqualElements(WzCalcValue &value)
{
    QList<WzCalcNumber> &elements = value.m_elements;
    const qsizetype size = elements.size();
    // Each element once, ordered by value, so that the later equals of an element are found
    // near it rather than by a walk over the whole list.
    QList<QPair<double, qsizetype>> byValue;
    byValue.reserve(size);
    for (qsizetype i = 0; i < size; ++i) {
        const double x = elements.at(i).toDouble();
        // NaN would break the ordering that std::sort and std::lower_bound rely on, so such
        // elements are left out and stay in the list unmerged.
        if (!std::isnan(x))
            byValue.append({x, i});
    }
    std::sort(byValue.begin(), byValue.end());
    QList<bool> removed(size, false);
    for (const auto &[x, i] : std::as_const(byValue)) {
        Q_UNUSED(x);
        if (removed.at(i))
            continue;
        const double v = elements.at(i).toDouble();
        // Index -1 sorts before any real one, so the search starts at the first entry reaching v -
        // numberTolerance. For 5, 3, 5 with frequency 1, position 0 absorbs position 2, leaving 5
        // with frequency 2 and then 3.
        auto it = std::lower_bound(
            byValue.cbegin(), byValue.cend(), QPair<double, qsizetype>(v - numberTolerance, -1));
        for (; it != byValue.cend() && it->first <= v + numberTolerance; ++it) {
            const qsizetype j = it->second;
            // Demanding j > i makes the earlier element the survivor. The window bounds are
            // rounded sums, so the tolerance test itself is repeated.
            if (j > i && !removed.at(j) && nearlyEqual(it->first, v)) {
                elements[i].m_frequency += elements.at(j).m_frequency;
                removed[j] = true;
            }
        }
    }
    // Survivors move down by assignment: each position keeps its own decimal places.
    qsizetype target = 0;
    // target never runs ahead of i, so an element is read before its position is overwritten.
    for (qsizetype i = 0; i < size; ++i) {
        if (removed.at(i))
            continue;
        if (target != i)
            elements[target].assign(elements.at(i));
        ++target;
    }
    elements.resize(target);
}

WzCalcValue frequencies(const WzCalcValue &value)
{
    WzCalcValue result;
    for (const WzCalcNumber &number : value.m_elements)
        result.appendNumber(WzCalcNumber(double(number.m_frequency)));
    return result;
}

WzCalcValue frequencyTable(const WzCalcValue &value)
{
    QList<WzCalcNumber> sorted = value.m_elements;
    std::stable_sort(sorted.begin(), sorted.end(), WzCalcNumber::lessThan);
    WzCalcValue result;
    // Sorted, exactly equal values are neighbours, so only the last entry can take one.
    QHash<double, qsizetype> positions;
    for (const WzCalcNumber &number : std::as_const(sorted)) {
        if (number.m_frequency == 0)
            continue;
        // The assignment below turns -0.0 into 0.0, giving both zeros one key.
        double x = number.toDouble();
        if (x == 0.0)
            x = 0.0;
        // NaN does not equal itself and could not be found again, so each such element gets an
        // entry of its own.
        const auto found = std::isnan(x) ? positions.constEnd() : positions.constFind(x);
        if (found != positions.constEnd()) {
            result.m_elements[*found].m_frequency += number.m_frequency;
        } else {
            if (!std::isnan(x))
                positions.insert(x, result.m_elements.size());
            result.appendNumber(number);
        }
    }
    return result;
}

WzCalcValue mostCommon(const WzCalcValue &value)
{
    WzCalcValue distinct;
    CalcElementIndex index;
    for (const WzCalcNumber &element : value.m_elements) {
        const WzCalcNumber e = strippedNumber(element);
        // index and distinct grow together, one add per append, which is what makes a match
        // position usable as an element position.
        const QList<int> matches = index.matches(e);
        if (!matches.isEmpty()
            || (distinct.m_elements.size() <= 1 && sameValue(distinct, wrapped(e)))) {
            for (const int position : matches)
                ++distinct.m_elements[position].m_frequency;
        } else {
            distinct.appendNumber(element);
            index.add(element);
        }
    }
    int highest = 0;
    QList<qsizetype> positions;
    for (qsizetype i = 0; i < distinct.m_elements.size(); ++i) {
        const int frequency = distinct.m_elements.at(i).m_frequency;
        // A higher frequency restarts the list, an equal one joins it. From 2, 7, 7, 2, 5 the
        // distinct frequencies are 2, 2, 1, so positions 0 and 1 remain and the result is 2, 7.
        if (frequency > highest) {
            highest = frequency;
            positions = {i};
        } else if (frequency == highest) {
            positions.append(i);
        }
    }
    WzCalcValue result;
    for (const qsizetype i : std::as_const(positions)) {
        WzCalcNumber number = distinct.m_elements.at(i);
        number.m_frequency = 1;
        result.appendNumber(number);
    }
    return result;
}

WzCalcValue primeFactors(int n, bool grouped)
{
    QList<qint64> factors;
    // 64 bits keep divisor * divisor from overflowing: for n = 2147483647 the loop reaches 46341,
    // whose square no longer fits an int.
    qint64 rest = n;
    // Trial division up to the square root finds every factor, however large: what is left
    // above 1 at the end is a prime itself.
    for (qint64 divisor = 2; rest >= 2 && divisor * divisor <= rest;
         divisor += divisor == 2 ? 1 : 2) {
        // Dividing a prime out completely means a composite such as 9 can no longer divide. 360
        // gives 2, 2, 2, 3, 3 and leaves 5, which is appended after the loop.
        while (rest % divisor == 0) {
            factors.append(divisor);
            rest /= divisor;
        }
    }
    if (rest >= 2)
        factors.append(rest);

    WzCalcValue result;
    for (const qint64 factor : std::as_const(factors)) {
        const WzCalcNumber number {double(factor)};
        // The factors ascend, so comparing with the last element is enough: 360 grouped is 2, 3, 5
        // with frequencies 3, 2, 1.
        if (grouped && !result.m_elements.isEmpty()
            && sameNumber(result.m_elements.constLast(), number))
            ++result.m_elements.last().m_frequency;
        else
            result.appendNumber(number);
    }
    if (result.m_elements.isEmpty())
        result.appendNumber(WzCalcNumber(1.0));
    return result;
}

} // namespace CalcSets
