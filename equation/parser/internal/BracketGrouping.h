#pragma once

class WzQTokenFactory;
class WzQTokenList;

// Passes that nest the flat token runs that the operand bracketing left: bracket pairs become
// bracket groups, big operators take their limits and body, "/" becomes a fraction and the
// separators columns, runs of columns become an old-style matrix, and option tokens collapse
// into their text. All work on the given list and, recursively, on child lists.

// Every open/close pair becomes a TK_BRACKETS token whose text joins the two bracket texts with
// "," and whose list 0 holds what stood between; inner pairs are grouped first. An open that
// nothing closes takes the rest of its list; an empty group holds one space.
void groupBracketPairs(WzQTokenList &list, WzQTokenFactory &factory);
// Sums, integrals and limits take their bracketed limits (lower and upper, split at the last
// separator) and, for integrals and sums, the body after them.
void groupBigOperatorLimits(WzQTokenList &list, WzQTokenFactory &factory);
// Each operator of the kind (TK_DIVIDE, TK_SEPARATOR or TK_UNAMBIGUOUSSEPARATOR) takes its two
// wrapped operands: a division becomes a fraction that stays one bracketed operand, a separator
// a column. Walks right to left, so a list of three items nests with the later one first.
void groupInfixOperands(WzQTokenList &list, int operatorKind, WzQTokenFactory &factory);
// A run of two or more adjacent columns becomes one TK_MATRIX whose list 0 holds the cells
// column by column, each column padded to the same height with empty groups. The factor
// (clamped to 0 to 1) is the smallest index span of a run that is turned.
void buildOldStyleMatrices(WzQTokenList &list, double factor, WzQTokenFactory &factory);
// Option tokens become their linear text and lose their children.
void flattenOptionTokens(WzQTokenList &list);
