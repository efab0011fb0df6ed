#pragma once

#include <QString>
#include <QtGlobal>

// The display forms a calculated value can take. Each gives equation text, so the scientific
// form separates mantissa and exponent with U+2022 and the clock form quotes its colons. Numbers
// inside the texts are written with numberToText.

// floor(value x 10^places + 0.5) / 10^places: halves round up, also below zero.
double roundToDecimals(double value, int places);
// Mantissa rounded to `places`, U+2022, exponent; "0" for zero. The rounded mantissa is not
// normalised again (9.996 with 2 places shows a mantissa of 10).
QString scientificText(double value, int places);
// The value with `figures` significant figures; zeros that count as figures are kept.
QString significantFiguresText(double value, int figures);
// English words ("one thousand, two hundred and three"); from 10^12 on nothing is written.
QString numberToWords(qint64 value, bool capitalise);
// Hours (or degrees) as h":"m or h":"m":"s, unpadded.
QString decimalToClockText(double value, bool withSeconds);
// 1 to 3999 in Roman numerals, anything else as a plain number.
QString romanNumeral(qint16 value);
