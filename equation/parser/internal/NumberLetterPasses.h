#pragma once

class Quenra;
class WzQOptions;
class WzQToken;
class WzQTokenFactory;
class WzQTokenList;

// Passes that give numbers, letters and modifier words their meaning: modifiers take the
// symbol they decorate, "E" notation becomes a power of ten, a minus joins the number after it,
// a number straight after a letter becomes its exponent, letters become vectors, marks after a
// bracket group become marks of the group, and a whole number before a numeric fraction makes a
// mixed number.

// A modifier takes the letter before it, the last digit of a number before it, the repeating
// digits after "_" in "0.1_6", or a space when it follows another modifier. List and nested.
void attachModifiers(WzQTokenList &list, WzQTokenFactory &factory);
// "3.2E-5" and "1e5" become 3.2 * 10^(-5) and 1 * 10^5, each in a bracket pair that is not
// drawn, so that the number stays one operand. List and nested.
void expandScientificNotation(WzQTokenList &list, WzQTokenFactory &factory);
// "C" and "P" between numbers or small letters become combination and permutation operators.
// List and nested.
void markPermutationCombination(WzQTokenList &list);
// A minus at the start or after an operator, relation, separator or open bracket joins the
// number after it; "3-2" stays a subtraction. List and nested.
void joinNegativeNumbers(WzQTokenList &list);
// "x2" means x squared, "(a)2" the bracket squared, "log2" the base-2 logarithm, also for a
// substituted value in markers. Root list only.
void insertImpliedPowers(Quenra &equation);
// Two capital letters alone make one vector "AB"; three in a row are left alone. Root list.
void joinCapitalPairs(Quenra &equation);
// Small letters become vectors: with LowerCase 1 in lists that use i, j, k as unit vectors,
// with LowerCase 2 the letters flagged in Letters. List and nested.
void markLowerCaseVectors(WzQTokenList &list, const WzQOptions &options);
// A bar, a hat or primes after a bracket group become the group's mark. List and nested.
void attachModifierMarks(WzQTokenList &list);
// A whole number, a space and a fraction of numbers make a mixed number: the fraction shrinks
// (or, with MarkWholeNumbers, the number is marked) and the space takes no room. List and
// nested.
void markMixedNumbers(WzQTokenList &list, const WzQOptions &options);

// Whether the index starts a substituted number: an open U+251C, a number, a close U+2524.
bool isParameterNumber(const WzQTokenList &list, int index);
// Whether the list and all its child lists hold only numbers and bracket groups.
bool isNumericList(const WzQTokenList &list);
// From 0: the token alone gets the kind. Otherwise every token of the kind, the token and its
// children at any depth, gets the new kind.
void replaceKindInTree(WzQToken *token, int from, int to);
