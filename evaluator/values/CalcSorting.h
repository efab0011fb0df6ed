#pragma once

#include "WzCalcValue.h"

#include <QList>

// Sorting and access to the lists inside values, for the list and data-set functions and for
// the global parameters that walk generated lists.
namespace CalcSorting {

// Ascending by each value's key: its one number, 0 for a list, the marker for an error (so
// errors go last). Equal keys keep their order. Only the contents move; each position keeps
// its number, data-set flag and work fields.
void sortCalcValues(QList<WzCalcValue> &values);
void sortElements(WzCalcValue &value);
// Sorts the value itself and returns a copy.
WzCalcValue sorted(WzCalcValue &value);
// Distinct elements in order of first occurrence, frequency 1.
WzCalcValue unique(WzCalcValue &value);
// Returns the value as it was; the value itself ends with every frequency 1.
WzCalcValue resetFrequencies(WzCalcValue &value);
// Elements that are one vowel letter, Latin or Greek.
WzCalcValue vowels(WzCalcValue &value);
// Beyond the list, the value's number; the caller keeps the index at or above 0.
WzCalcNumber &elementAt(WzCalcValue &value, int index);
WzCalcNumber &dataPointAt(WzCalcValue &value, int index);
WzCalcValue xValues(const WzCalcValue &value);
WzCalcValue yValues(const WzCalcValue &value);
// Extremes of the y list; undefined for no y values or an undefined one.
WzCalcValue yMaximum(const WzCalcValue &value);
WzCalcValue yMinimum(const WzCalcValue &value);

} // namespace CalcSorting
