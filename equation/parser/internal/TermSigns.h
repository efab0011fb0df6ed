#pragma once

class WzQToken;
class WzQTokenFactory;
class WzQTokenList;

// Tidying of substituted values. The global parameters put generated numbers into equation text
// between U+251C and U+2524, which parse as a bracket pair with the text "├,┤" (a parameter
// bracket). Printed as they stand, results read "3x + -2y", "1x" or "0y"; these passes drop the
// parameter brackets around simple values, group every sum into terms and give each term a tidy
// sign and coefficient. The parse runs them, in this order, only on text that held a
// substituted value.

// A parameter bracket around one number or one bracketed fraction gives way to its content;
// one around a bracketed fraction and a space gives way to the fraction followed by a space.
// A value that begins with a minus and whose neighbours would read it otherwise keeps its
// brackets: a visible pair under a power or after a factor ((-2)^2, 3(-2)), an invisible one as
// a whole exponent.
// The list and its nested lists.
void unwrapParameterBrackets(WzQTokenList &list, WzQTokenFactory &factory);
// Every run of factors that starts with a number, a letter, a sign or a bracket group becomes one
// TK_TERMGROUP. Signs start terms but never continue them; spaces right after a sign stay with
// the term it starts. The list and its nested lists.
void groupTerms(WzQTokenList &list, WzQTokenFactory &factory);
// Normalises every term of the list and its nested lists; the first term of each sum is told so.
void normaliseTermSignsInTree(WzQTokenList &list, WzQTokenFactory &factory);
// One term: "+ -3x" becomes "- 3x", "- -3x" "+ 3x", a coefficient 1 or -1 before a letter or
// bracket shows as nothing or "-", a later term with coefficient 0 disappears, an exponent of 1
// and a denominator of 1 are hidden, a negative fraction moves its minus in front of the term.
void normaliseTermSigns(WzQToken *token, bool firstTerm, WzQTokenFactory &factory);

// Queries of the passes.
// The single number or bracketed fraction inside a parameter bracket, else null.
WzQToken *parameterBracketContent(const WzQToken *token);
// The bracketed fraction of a parameter bracket that holds it and a space, else null.
WzQToken *parameterBracketFraction(const WzQToken *token);
// A bracket group around exactly one fraction.
bool isBracketedFraction(const WzQToken *token);
// A non-empty list of factors and term groups only.
bool isFactorList(const WzQTokenList &list);
// A bracketed fraction whose numerator is negative over a positive denominator.
bool hasNegativeFraction(const WzQToken *token);
// A fraction whose denominator is the number 1 (in brackets, or in a term group).
bool hasUnitDenominator(const WzQToken *token);
// Makes the negative numerator number of a bracketed fraction positive.
void containsFractionWithNegativeNumerator(WzQToken *token);
