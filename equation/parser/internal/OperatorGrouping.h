#pragma once

#include <initializer_list>

class WzQTokenFactory;
class WzQTokenList;

// Passes that build the tree once every operand is an explicit bracket group: each operator
// takes the group after it (two-operand keywords also the group before it) into its child lists,
// and a few small passes tidy the tree afterwards. The grouping passes walk from the last token
// to the first, so an operator inside another's argument is grouped first.

// Powers take their exponent group into list 0; the base stays before them. Root list only:
// pass the equation's root list.
void groupPowers(WzQTokenList &list, WzQTokenFactory &factory);
// Arrows take the bracket group or the single letter or number after them. List and nested.
void groupArrowArguments(WzQTokenList &list);
// Subscripts take their group. List and nested.
void groupSubscripts(WzQTokenList &list, WzQTokenFactory &factory);
// Square roots take their radicand, whose brackets are hidden. List and nested.
void groupSquareRoots(WzQTokenList &list, WzQTokenFactory &factory);
// Roots take the radicand after them and the index group before them. List and nested.
void groupRoots(WzQTokenList &list, WzQTokenFactory &factory);
// Keywords of the kind take the group after them; not the last token of a list, and a triangle
// only before an open bracket. List and nested.
void groupKeyword(WzQTokenList &list, WzQTokenFactory &factory, int kind);
// groupKeyword for each kind in turn. Kinds that occur nowhere in the tree are skipped after one
// walk that looks for all of them (grouping a kind never makes a token of another kind).
void groupKeywords(WzQTokenList &list, WzQTokenFactory &factory, std::initializer_list<int> kinds);
// Long division, combinations and permutations: the right operand goes into list 0, the left
// into list 1, and an empty operand shows a space. List and nested.
void groupTwoOperandKeyword(WzQTokenList &list, WzQTokenFactory &factory, int kind);
// Removes the substituted-value markers that did not become part of a bracket group.
void removeParameterMarkers(WzQTokenList &list);
// "(x\1)^2" shows the power on an unbracketed x with subscript 1; bars stay.
void hideBracketsAroundSubscriptedBase(WzQTokenList &list);
// Invisible products between a number and a bracket group and between two visible bracket
// groups, which the linear text writes as "*". List and nested.
void insertImpliedProducts(WzQTokenList &list, WzQTokenFactory &factory);
// Marks every token and list of the tree for measuring.
void markTreeDirty(WzQTokenList &list);
