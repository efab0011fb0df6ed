#pragma once

#include "WzCalcValue.h"

// The elements of a value seen as data: grouped into classes, fitted by a least-squares line,
// averaged over a moving window.
namespace CalcRegression {

// The first 1-2-5 step not below the range over `classes`; 1.0 for no spread, and the quotient
// itself beyond the largest step.
double classWidth(const WzCalcValue &data, int classes);
// Classes of form 16 holding the counts of the data values; undefined for data that is
// already grouped, empty, or holds an undefined element.
WzCalcValue group(const WzCalcValue &data);
// "lower~upper" texts, one per class.
WzCalcValue groupDefinitions(const WzCalcValue &value);
// r, slope and intercept of bivariate data (or of a list against the positions 1, 2, ...).
// Without spread in x no line is determined and all three are undefined; without spread in y
// only r is.
WzCalcValue regression(const WzCalcValue &data);
// The centred average of `period` values around the one-based `position`; empty when the
// window does not fit inside the list.
WzCalcValue movingAverage(
    const WzCalcValue &data, const WzCalcValue &position, const WzCalcValue &period);

} // namespace CalcRegression
