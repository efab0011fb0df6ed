#pragma once

// Marker characters that the engines place in equation text and in the texts built from it.
// They are named here once; every engine, the evaluator and the parameters use these names.
namespace EngineMarker {

// A run of typed text, judged as mathematics or prose by the parser.
inline constexpr char16_t TextRunOpen = u'\u2514';
inline constexpr char16_t TextRunClose = u'\u2518';
// An equation-text run; in the evaluator, a quoted text literal.
inline constexpr char16_t EquationTextOpen = u'\u250C';
inline constexpr char16_t EquationTextClose = u'\u2510';
// A protected part of an expression; the parser drops these.
inline constexpr char16_t ProtectedOpen = u'\u250D';
inline constexpr char16_t ProtectedClose = u'\u2511';
// A further marker that the parser drops.
inline constexpr char16_t Dropped = u'\u2024';
// A value substituted by the global parameters: parsed as a bracket pair, written as "(" and
// ")" in calculator text.
inline constexpr char16_t ValueOpen = u'\u251C';
inline constexpr char16_t ValueClose = u'\u2524';
// A data block; the number readers strip these.
inline constexpr char16_t DataBlockOpen = u'\u2552';
inline constexpr char16_t DataBlockClose = u'\u2555';
// The LaTeX spacing commands, narrowest first.
inline constexpr char16_t ThinSpace = u'\u2570';
inline constexpr char16_t MediumSpace = u'\u2571';
inline constexpr char16_t ThickSpace = u'\u2572';
inline constexpr char16_t EnSpace = u'\u2573';
inline constexpr char16_t QuadSpace = u'\u2574';
// The typed "!#".
inline constexpr char16_t FactorialHash = u'\u256C';
// A quoted string taken out of an expression while it is processed.
inline constexpr char16_t QuotedString = u'\u00A7';
// The evaluator's placeholders for a quoted text literal, a data block and a protected text.
inline constexpr char16_t QuotedLiteralPlaceholder = u'\u00AE';
inline constexpr char16_t DataBlockPlaceholder = u'\u00AF';
inline constexpr char16_t ProtectedTextPlaceholder = u'\u00B0';
// Between mantissa and exponent in scientific display, shown as "E" in plain text.
inline constexpr char16_t ExponentMark = u'\u2022';
// A blank the converters and the alignment write where a plain space would be taken apart; the
// value texts write it after list separators and after a fraction's denominator.
inline constexpr char16_t KeptSpace = u'\u2008';
// List separators that hold whatever the locale's own separator is; in value texts the second
// one separates the x and y of a bivariate pair.
inline constexpr char16_t ListSeparator = u'\u201A';
inline constexpr char16_t SecondListSeparator = u'\u201B';
// Between a value and its frequency in value texts.
inline constexpr char16_t FrequencySeparator = u'\u201C';

// A tab of the entry box's text; the equation parser makes a tab token of it.
inline constexpr char16_t TabMark = u'\u204D';
// While the global parameters expand a text: braces written "!{" and "}!", which are shown and
// never evaluated, and the braces of a reference index, which are evaluated.
inline constexpr char16_t ShownBraceOpen = u'\u2554';
inline constexpr char16_t ShownBraceClose = u'\u2557';
inline constexpr char16_t IndexBraceOpen = u'\u255F';
inline constexpr char16_t IndexBraceClose = u'\u2562';

// The markers that removeEngineMarkers strips, in its order.
inline constexpr char16_t Removed[]
    = {ValueOpen, ValueClose, TextRunOpen, TextRunClose, EquationTextOpen, EquationTextClose,
        ProtectedOpen, ProtectedClose, DataBlockOpen, DataBlockClose, Dropped};

} // namespace EngineMarker
