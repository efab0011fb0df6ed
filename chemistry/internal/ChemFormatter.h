#pragma once

#include <memory>

class WzMOptions;
class WzMToken;
class WzMTokenList;

// After analysis the texts above and below an arrow and the two numbers of a nucleon prefix are
// still tokens of the main list. The formatter moves them into the nested lists of their arrow
// or prefix token, drops the separating comma and the closing character, and typesets arrow
// text again as a chemical text of its own at the arrow text size. Nested lists are analysed
// but never formatted, so an arrow inside arrow text stays bare.
namespace ChemFormatter {

// Moves arrow texts and prefix numbers into nested lists. For Word (connectTarget 1) the whole
// arrow text, comma included, goes above the arrow, the only text Word shows.
void format(WzMTokenList &list, const WzMOptions &options);
// Scales every token's font by the factor and analyses the list again from its characters.
void reformat(WzMTokenList &list, double factor);
// Appends a copy of the token to a nested list, creating the list with the symbol set (and the
// chemistry set exactly for set 0) when there is none yet.
void appendNested(std::unique_ptr<WzMTokenList> &nested, const WzMToken &token, int symbolSet);

} // namespace ChemFormatter
