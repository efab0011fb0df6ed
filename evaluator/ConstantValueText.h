#pragma once

#include "SymbolicCoefficient.h"

#include <QString>

class WzConstant;
class WzConstantSet;

// The small arithmetic on number texts that shows an animated constant exactly ("5pi/12"), and the
// number-text reader that the compiler uses for its number literals.
//
// A number text is an optional numerator, optional factor letters ("pi", "e", and the constants
// "a", "b", "c", "d", "m") and an optional "/" with a denominator; an empty numerator counts as
// 1 and a lone "-" as -1. An "e" between digits, as in "1e5" or "2.5e-3", is the exponent of a
// number in scientific notation, not the factor e.

// The constant's start value plus `steps` times its step, as a number text.
QString constantValueText(const WzConstant &constant, int steps);

// 2 exact (whole numbers, fractions and factors), 1 decimal, 0 not a number.
int numberTextKind(const QString &text);

// Reads a number text that is exact (kind 2) as a fraction term; false when its numbers are
// not whole numbers a term can hold exactly.
bool readFractionTerm(const QString &text, SymbolicCoefficient &term);
// Cancels the primes below 1000 that divide numerator and denominator; the sign stays with the
// numerator.
void reduceFraction(SymbolicCoefficient &term);

// The text in small letters with "," read as ".", then numberTextToDouble.
double textToDouble(QString text, const WzConstantSet *constants);
// The value of a number text: numerator over denominator times the factors (the constants'
// current values when a set is given). A value too large for a double is the undefined number.
double numberTextToDouble(QString text, const WzConstantSet *constants);
