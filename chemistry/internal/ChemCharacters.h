#pragma once

// Ordinary characters that the chemical-text typesetter writes or reads by code point: the
// Greek letters behind the Symbol font's Latin positions, the stand-ins of typed text, arrows,
// dashes and fraction glyphs. (The engines' marker characters are in EngineMarkers.h.)
namespace ChemCharacter {

inline constexpr char16_t SmallAlpha = u'\u03B1';
inline constexpr char16_t SmallBeta = u'\u03B2';
inline constexpr char16_t SmallGamma = u'\u03B3';
inline constexpr char16_t CapitalDelta = u'\u0394';
inline constexpr char16_t SmallNu = u'\u03BD';

// A typed grave accent, backslash and slash stand for a degree sign, a precipitate and a gas.
inline constexpr char16_t GraveAccent = u'\u0060';
inline constexpr char16_t DegreeSign = u'\u00B0';
inline constexpr char16_t Backslash = u'\u005C';
inline constexpr char16_t DownwardsArrow = u'\u2193';
inline constexpr char16_t Slash = u'\u002F';
inline constexpr char16_t UpwardsArrow = u'\u2191';

// Markup arrows of reactions and equilibria, and the accent of anti-nu.
inline constexpr char16_t RightwardsArrow = u'\u2192';
inline constexpr char16_t LeftRightArrow = u'\u2194';
// The equilibrium arrows of the four styles that are drawn: single harpoons on one line,
// single arrows, double harpoons and double arrows.
inline constexpr char16_t LeftBarbDownRightBarbUpHarpoon = u'\u294B';
inline constexpr char16_t RightwardsHarpoonOverLeftwardsHarpoon = u'\u21CC';
inline constexpr char16_t RightwardsArrowOverLeftwardsArrow = u'\u21C4';
inline constexpr char16_t CombiningOverline = u'\u0305';

// A minus sign is painted as an en dash; a raised decimal point as a middle dot.
inline constexpr char16_t EnDash = u'\u2013';
inline constexpr char16_t MiddleDot = u'\u00B7';

// Typed fractions in formatted entry text.
inline constexpr char16_t OneHalf = u'\u00BD';
inline constexpr char16_t OneThird = u'\u2153';
inline constexpr char16_t TwoThirds = u'\u2154';
inline constexpr char16_t OneQuarter = u'\u00BC';
inline constexpr char16_t ThreeQuarters = u'\u00BE';

// A character that the entry box's run texts may hold although the text does not; it takes no
// token, so it is dropped before the runs' formats are handed out.
inline constexpr char16_t RunTextFiller = u'\u07AC';

} // namespace ChemCharacter
