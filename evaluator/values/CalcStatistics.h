#pragma once

#include "WzCalcValue.h"

#include <QList>

// Statistics of one list value's elements (the x values of bivariate data). An element of
// frequency f stands for f equal data values; an interval is a class whose members spread evenly
// over it. Each operation leaves its running totals in the value's work fields and returns a new
// value. An empty list gives the error value, and so does a list holding an undefined element:
// the marker is no data value to add or compare.
namespace CalcStatistics {

// The numeric value, and the class bounds of an interval (the value itself otherwise).
double valueOf(const WzCalcNumber &number);
double upperOf(const WzCalcNumber &number);
double lowerOf(const WzCalcNumber &number);
// The k-th (from 0) data value of a sorted list, counting frequencies; the value's number when
// there are fewer data values.
WzCalcNumber valueAtRank(const WzCalcValue &value, const QList<WzCalcNumber> &sorted, qint64 k);

WzCalcValue total(WzCalcValue &value);
WzCalcValue sum(WzCalcValue &value);
WzCalcValue mean(WzCalcValue &value);
// Population variance and standard deviation, and the sample standard deviation.
WzCalcValue variance(WzCalcValue &value);
WzCalcValue populationStandardDeviation(WzCalcValue &value);
WzCalcValue standardDeviation(WzCalcValue &value);
// Exact where the data are: the median of 1, 2, 3, 4 is 5/2.
WzCalcValue median(WzCalcValue &value);
// Quartiles need at least two data values.
WzCalcValue lowerQuartile(WzCalcValue &value);
WzCalcValue upperQuartile(WzCalcValue &value);
WzCalcValue interquartileRange(WzCalcValue &value);
WzCalcValue maximum(WzCalcValue &value);
WzCalcValue minimum(WzCalcValue &value);
WzCalcValue range(WzCalcValue &value);
// One-based positions of the first extreme; -1 for an empty list or one with an undefined
// element.
WzCalcValue maximumPosition(WzCalcValue &value);
WzCalcValue minimumPosition(WzCalcValue &value);
// The most frequent value; two or three tied values as one text ("1 and 2", "1, 2 and 3");
// "No Mode" when nothing repeats or four or more tie.
WzCalcValue mode(WzCalcValue &value);
WzCalcValue regressionR(WzCalcValue &value);
WzCalcValue regressionSlope(WzCalcValue &value);
WzCalcValue regressionIntercept(WzCalcValue &value);
// y - (slope x + intercept) for each pair of bivariate data; empty for anything else.
WzCalcValue regressionResiduals(WzCalcValue &value);

} // namespace CalcStatistics
