#pragma once

#include "WzCalcValue.h"

// A value seen as a list, a set or a frequency list. Membership always goes by value: numbers
// equal within the tolerance, anything else by its printed text, never by identity.
namespace CalcSets {

bool sameNumber(const WzCalcNumber &x, const WzCalcNumber &y);
bool sameValue(const WzCalcValue &a, const WzCalcValue &b);
// Removes the value, text-run, data-block and dropped markers from the elements' texts.
void stripElementMarkers(WzCalcValue &value);
// The number with those markers removed from its text.
WzCalcNumber strippedNumber(WzCalcNumber number);
// A value of the number alone, as the set operations test each element.
WzCalcValue wrapped(const WzCalcNumber &number);

bool contains(const WzCalcValue &container, WzCalcValue item);
// The summed frequencies of the matching elements; an undefined item counts every element.
WzCalcValue count(const WzCalcValue &container, WzCalcValue item);
void countMatches(WzCalcValue &list, WzCalcValue item);
WzCalcValue complement(const WzCalcValue &a, const WzCalcValue &b);
// Empty, it is the empty set rather than undefined.
WzCalcValue intersection(const WzCalcValue &a, const WzCalcValue &b);
bool isSubset(const WzCalcValue &container, WzCalcValue candidate);
bool isProperSubset(const WzCalcValue &container, WzCalcValue candidate);
WzCalcValue join(const WzCalcValue &a, const WzCalcValue &b);
// Undefined unless the two lists are equally long.
WzCalcValue toBivariate(const WzCalcValue &xs, const WzCalcValue &ys);
// Elements that are one consonant letter, Latin (no "y") or Greek.
WzCalcValue consonants(const WzCalcValue &value);
// Later elements equal to an earlier one add their frequency to it and go.
void mergeEqualElements(WzCalcValue &value);
WzCalcValue frequencies(const WzCalcValue &value);
// Sorted, exactly equal values summed, zero frequencies left out.
WzCalcValue frequencyTable(const WzCalcValue &value);
// Every element tied for the highest count, in order of first occurrence, frequency 1.
WzCalcValue mostCommon(const WzCalcValue &value);
// Ascending prime factors; grouped, one element per prime with its power as frequency. The
// single number 1 when n is below 2.
WzCalcValue primeFactors(int n, bool grouped);

} // namespace CalcSets
