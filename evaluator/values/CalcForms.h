#pragma once

// Display form and kind codes of calculated numbers and values. The codes are stored with the
// global parameters' values and chosen by number in their definitions, so they keep their
// numbers; 2, 5, 6, 8 and 23 carry no meaning.
namespace CalcForm {

inline constexpr int Decimal = 0;
inline constexpr int Scientific = 1;
inline constexpr int FixedDecimals = 3;
// Fractions and surds, simplified.
inline constexpr int Exact = 4;
inline constexpr int Text = 7;
inline constexpr int Words = 9;
inline constexpr int CapitalisedWords = 10;
inline constexpr int Roman = 11;
inline constexpr int Rounded = 12;
// Not arithmetic, and with no text form of its own.
inline constexpr int NonArithmetic = 13;
inline constexpr int Binary = 14;
inline constexpr int Hexadecimal = 15;
// From m_lower to m_upper.
inline constexpr int Interval = 16;
// Given by the global parameters to the values they generate.
inline constexpr int Generated = 17;
// A text holding the quote marker; also the form of the empty set.
inline constexpr int QuotedText = 18;
inline constexpr int MixedNumber = 19;
// Decimal hours as "h:mm" and "h:mm:ss".
inline constexpr int ClockMinutes = 20;
inline constexpr int ClockSeconds = 21;
inline constexpr int SignificantFigures = 22;
inline constexpr int CurrentYear = 24;
// Exact and not yet simplified: the form of every fresh result of exact arithmetic.
inline constexpr int ExactUnsimplified = 25;
inline constexpr int Formula = 26;

// Arithmetic on a number of any other form gives zero, and a change of display form leaves it
// alone.
constexpr bool isArithmetic(int form)
{
    return form != Text && form != NonArithmetic && form != QuotedText && form != Formula;
}

constexpr bool isText(int form)
{
    return form == Text || form == QuotedText;
}

constexpr bool isExact(int form)
{
    return form == Exact || form == ExactUnsimplified;
}

} // namespace CalcForm
