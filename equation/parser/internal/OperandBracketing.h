#pragma once

#include <QString>

#include <utility>

class Quenra;
class WzQTokenFactory;
class WzQTokenList;

// Passes that make the implicit operands of equation text explicit. Each wraps an operand in an
// open and a close token (inserted brackets have empty texts and are never drawn), and most
// wrap the operator with its operands in one more pair, so the grouping passes that follow only
// ever meet an operator beside bracket groups. A typed pair that only delimits an operand is
// marked "L" (open) and "R" (close), or the other way round around the left operand of a
// division, so it groups without being drawn.

// Bars become bracket pairs: they alternate between opening and closing, and a bar right after
// another goes on in the same direction, so "||x||" is two nested pairs. Root list only.
void pairAbsoluteBars(Quenra &equation);
// The exponent or subscript after "^" or "\" is wrapped: a typed pair is marked, otherwise the
// run of numbers and letters (and, after its first token, further powers) is. Root list only.
void bracketExponentsAndSubscripts(Quenra &equation);
// The argument of a square root (and of a function raised to a power) is wrapped, then the
// root with its argument. Root list only.
void bracketSqrtArguments(Quenra &equation);
// A big operator, with the bracketed limits that follow it, is wrapped in one pair; one without
// limits is wrapped alone and followed by a no-space mark. Root list only.
void bracketBigOperators(Quenra &equation);
// The operands of division, "&" or the list separator are wrapped, then the operator with both
// operands. Walks right to left, so "a/b/c" is a over (b over c). List and nested lists.
void bracketOperatorOperands(WzQTokenList &list, int operatorKind, WzQTokenFactory &factory);
// Functions, decorations, tables, grids and matrices get their argument wrapped, and then the
// keyword with it. Root list only.
void bracketKeywordArguments(Quenra &equation);
// Roots, long division, permutations and combinations get the operand before and after them
// wrapped, then the whole. Spaces after the operator fall inside the right operand, so
// "2root 8" takes 8 as its radicand. Root list only.
void bracketBinaryKeywordOperands(Quenra &equation);
