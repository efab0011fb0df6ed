#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

// The one way numbers become text and text becomes numbers. Text shown to users follows the
// system locale; stored text is read back by the same tolerant reader.

// What a reader returns for text that is not a number, and the evaluator's undefined value.
inline constexpr double undefinedNumber = 1000000000001.2;
// Whether a computed value stands for undefinedNumber (arithmetic may have moved it a little).
inline bool isUndefinedNumber(double value)
{
    return value - undefinedNumber <= 0.1 && undefinedNumber - value <= 0.1;
}
// The tolerance with which doubles are compared.
inline constexpr double numberTolerance = 1e-8;

// The system locale, unless it writes numbers in other digits than 0 to 9, with another minus
// sign than "-" or with a decimal point other than "." or ","; then the C locale. The readers
// understand only these, so numbers written in any other form could never be read back.
QLocale systemNumberLocale();
// The first character of the system number locale's decimal point.
QChar systemDecimalPoint();
// "," when the system decimal point is exactly ".", otherwise ";".
QChar systemListSeparator();

// Fixed notation in the system number locale with `decimals` places (-1: 8), without group
// separators, trailing zeros or a trailing decimal point; never an exponent, never "-0".
QString numberToText(double value, int decimals = -1);
// Like numberToText, but a given number of places keeps its trailing zeros (2.5, 2 -> "2.50").
QString numberToFixedText(double value, int decimals);
// numberToText with "," turned into ".": the form stored in keyed text.
QString numberToDotText(double value, int decimals);
// digits >= 0: numberToFixedText. digits < 0: the whole number padded with leading zeros to
// -digits characters (7, -3 -> "007"); longer texts stay whole.
QString numberToPaddedText(double value, int digits);
// The separator between every three digits of the integer part; U+00A0 inserts nothing.
QString insertDigitGrouping(const QString &text, QChar separator);

// The tolerant reader: "," or "." as decimal point, "p"/"pi" and "e" as factors, one "/" as
// fraction bar, brackets and the engine's value markers ignored. Failure gives undefinedNumber
// when undefinedOnFailure is set, else 0.
double textToNumber(const QString &text, bool undefinedOnFailure);
// The strict reader for text typed by the user: only digits, "-", the system decimal point, the
// system list separator and "/" are allowed.
double validatedTextToNumber(const QString &text, bool undefinedOnFailure);
// Whether the strict reader accepts the text.
bool isNumberText(const QString &text);
