#pragma once

#include "WzCalcValue.h"

// Keeps numbers exact where the arithmetic leaves them raw: fractions reduced, square factors
// taken out of surds, exact square roots.
namespace CalcSimplify {

// Both return whether the part changed: 2/4 becomes 1/2, sqrt 12 becomes 2 sqrt 3, a
// coefficient 1.5 over 3 becomes the decimal coefficient 0.5 over 1.
bool simplifyRealPart(WzCalcNumber &number);
bool simplifyImaginaryPart(WzCalcNumber &number);
// Every element and y element, both parts; whether anything changed.
bool simplify(WzCalcValue &value);

// Exact where the number is a whole-number fraction: sqrt(c/d) = sqrt(c d) / d, not yet
// simplified; an imaginary root below zero; a decimal otherwise; 0 for texts.
WzCalcNumber squareRoot(const WzCalcNumber &number);
WzCalcValue squareRoot(const WzCalcValue &value);
WzCalcValue realPart(const WzCalcValue &value);

} // namespace CalcSimplify
