#pragma once

#include <QString>

class WzCalcNumber;

// The display texts of one calculated number; WzCalcNumber::toText chooses among them. Decimals
// are written by numberToText, so they follow the system locale's decimal point.

// A number whose imaginary part is 0, by its display form.
QString realNumberText(const WzCalcNumber &number, bool primeSurds, bool frequencyStyle);
// A number with an imaginary part, by its display form; no exact-number markers.
QString complexNumberText(const WzCalcNumber &number, bool primeSurds);
// "sr(r)"; with primeSurds one "sr(p)" per prime factor of a whole radicand, in rising order.
QString radicandSurdText(double radicand, bool primeSurds);
