#pragma once

#include <QList>
#include <QString>

class WzMToken;
class WzMTokenList;

// The passes that refine the classifier's types, in the order the analysis runs them: element
// symbols in runs of letters, the charge digit of known ions, the neutron and proton shorthand
// after a nucleon prefix, spelled-out Greek symbols, and last the display role of every token.
namespace ChemSymbolPasses {

// Marks the first letter of each element symbol in every run of letters; letters that no
// symbol matches set the list's unmatchedLetters.
void splitLetterRuns(WzMTokenList &list);
// Marks the element symbols of the letter run that starts at the list's runStart: a run typed
// all in lower case is read with the lower-case list only; a run with a capital letter tries
// the lower-case list at each position first, then the capitalised one. In each list the earlier
// entry wins, except that a group symbol (R) gives way to the element it makes with the next
// letter (Rb, Re, Rh, Ru).
void matchElementSymbols(WzMTokenList &list, const QString &runText);
// Turns the digit of a known ion written after a separator, such as the 2 of Ca2+, into a
// charge digit.
void markKnownIons(WzMTokenList &list);
// Keeps the n of ",0}n" and the p of ",1}p" as typed letters instead of nitrogen and
// phosphorus.
void markNucleonShorthand(WzMTokenList &list);
// Turns nu, nu_, $al, $be, $ga and Delta H (deh in any case) into Symbol-font glyphs with their
// other letters hidden.
void markSpecialSymbols(WzMTokenList &list);
// Gives every token the display role of its type and upper-cases element symbols.
void assignRoles(WzMTokenList &list);

// Arrow text is analysed again from its characters as typed; a spelled-out Greek letter moved
// into it has its "$" already replaced by the letter, so the "$" is put back first.
void restoreSpelledGreek(QList<WzMToken> &tokens);

} // namespace ChemSymbolPasses
