/*
 * Rewrites token lists in place: a pass looks at a token and its neighbours, then changes kinds
 * and texts or puts tokens in and takes them out. The passes share no state but the tokens
 * themselves, so what one leaves behind is what the next one sees; attachModifierMarks, for
 * example, checks whether a modifier already holds a base such as attachModifiers gives it.
 * Scientific notation and negative numbers are edited in a CursorTokenList copy that is written
 * back when the walk ends. Walks that remove tokens mostly run from the end to the start, so the
 * indexes still to visit stay valid.
 */
#include "NumberLetterPasses.h"

#include "CursorTokenList.h"
#include "EngineMarkers.h"
#include "EquationKeywords.h"
#include "NumberText.h"
#include "Quenra.h"
#include "TokenSpans.h"
#include "WzQOptions.h"
#include "WzQToken.h"
#include "WzQTokenFactory.h"
#include "WzQTokenKind.h"
#include "WzQTokenList.h"

#include <algorithm>
#include <cmath>

using namespace TokenSpans;

namespace {

// The recursive passes here stop at this depth without an error: lists nested deeper keep their
// tokens as they are, and isNumericList answers false for them.
constexpr int maxDepth = WzQTokenList::maxNestingDepth;

const QString smallLetters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
// The order of T and S is as users have always had it; the set is what counts.
const QString capitalLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRTSUVWXYZ");

// Changes the token where it stands, so pointers to it in a list stay good. A modifier set on it
// before is replaced by NoModifier.
void setToken(WzQToken *token, int kind, const QString &text)
{
    token->setKindAndText(kind, text, QString(), WzQToken::NoModifier);
}

bool isSmallWord(const WzQToken *token)
{
    if (!hasKind(token, TK_VARIABLE) || token->text.isEmpty())
        return false;
    for (const QChar c : token->text) {
        if (c < QLatin1Char('a') || c > QLatin1Char('z'))
            return false;
    }
    return true;
}

bool isCapitalVariable(const WzQToken *token)
{
    // contains looks for a substring, and an empty text is a substring of anything, so it has to
    // be ruled out first.
    return hasKind(token, TK_VARIABLE) && !token->text.isEmpty()
        && capitalLetters.contains(token->text);
}

// Gives the modifier at i its base, the first list of its children. Returns true when a neighbour
// moved out of the list into that base, and false when the list kept its length, whether or not a
// base was set.
bool attachModifierAt(WzQTokenList &list, int i, WzQTokenFactory &factory)
{
    WzQToken *modifier = list.GetAt(i);
    WzQToken *before = list.GetAt(i - 1);
    WzQToken *after = list.GetAt(i + 1);
    WzQTokenList &base = modifier->m_tokenlist[0];
    if (hasKind(before, {TK_VARIABLE, TK_GREEK})) {
        base.clear();
        base.append(before);
        list.removeAt(i - 1);
        return true;
    }
    const bool beforeNumber = hasKind(before, TK_NUMBER)
        || (hasKind(before, TK_QUOTED) && before->text == QLatin1String("."));
    // In "0.1_6" the 6 after the mark is the repeating part, so the base comes from the right
    // here. This has to be tested before the plain number case below, which would take the 1
    // instead.
    if (modifier->text == QLatin1String("_") && beforeNumber && hasKind(after, TK_NUMBER)) {
        base.clear();
        base.append(after);
        list.removeAt(i + 1);
        return true;
    }
    // Only the last digit is decorated: "12" before a modifier stays as "1" and the base becomes
    // "2". The digit is copied before the number is shortened. A one-digit number stays in the
    // list with an empty text, so no index changes.
    if (hasKind(before, TK_NUMBER)) {
        base.clear();
        base.append(createTokenWithText(factory, TK_NUMBER, before->text.right(1)));
        setToken(before, TK_NUMBER, before->text.chopped(qMin<qsizetype>(1, before->text.size())));
    } else if (hasKind(before, TK_MODIFIER)) {
        // The walk comes from the end, so the later of two modifiers is handled first and finds
        // the other one before it. It gets a space as its base and leaves the letter to the
        // earlier modifier.
        base.clear();
        base.append(createTokenWithText(factory, TK_SPACE, QStringLiteral(" ")));
    }
    return false;
}

void attachModifiersAt(WzQTokenList &list, WzQTokenFactory &factory, int depth)
{
    if (depth >= maxDepth)
        return;
    for (int i = list.count() - 1; i >= 1; --i) {
        // When the token before the modifier was taken, the modifier now stands one place lower.
        // Stepping down with it means the loop below visits its new base, and the next turn goes
        // on with the token before it.
        if (hasKind(list.GetAt(i), TK_MODIFIER) && attachModifierAt(list, i, factory))
            --i;
        if (WzQToken *token = list.GetAt(i)) {
            for (WzQTokenList &child : token->m_tokenlist)
                attachModifiersAt(child, factory, depth + 1);
        }
    }
}

// "3.2E-5", "1e5" and the scientific display's own mark. A small e written straight between
// digits is the exponent mark too, as in every calculator and program a user knows: "1e5" is a
// number, not 1 times e to the fifth. An e with a space before its digits stays Euler's number.
bool isExponentMark(const WzQToken *token)
{
    return (hasKind(token, TK_VARIABLE)
               && (token->text == QLatin1String("E") || token->text == QLatin1String("e")))
        || (hasKind(token, TK_RAW) && token->text == QString(QChar(EngineMarker::ExponentMark)));
}

// The nearest token before the index that is not a space; null when there is none.
template<class List>
const WzQToken *tokenBefore(const List &list, int index)
{
    int before = index - 1;
    while (hasKind(list.GetAt(before), {TK_SPACE, TK_NOSPACE}))
        --before;
    return list.GetAt(before);
}

// Whether the minus at the index (above 0) is the sign of the number after it rather than a
// subtraction: it follows an operator, a relation, a separator, an open bracket or untyped text.
template<class List>
bool minusIsSign(const List &list, int minusIndex)
{
    return hasKind(tokenBefore(list, minusIndex),
        {TK_SEPARATOR, TK_SPACEDSYMBOL, TK_ADD, TK_SUBTRACT, TK_DIVIDE, TK_MULTIPLY, TK_RAW,
            TK_OPEN, TK_EQUAL, TK_GREATER, TK_LESS});
}

void expandScientificNotationAt(WzQTokenList &root, WzQTokenFactory &factory, int depth)
{
    // A number with its mark and exponent needs three tokens, and the walk below looks into no
    // list shorter.
    if (depth >= maxDepth || root.count() < 3)
        return;
    // Without a mark in this list there is nothing to insert, so the copy into a cursor list and
    // back is saved and just the child lists are walked.
    if (std::none_of(root.tokens.cbegin(), root.tokens.cend(), isExponentMark)) {
        for (int i = root.count() - 2; i >= 1; --i) {
            for (WzQTokenList &child : root.GetAt(i)->m_tokenlist)
                expandScientificNotationAt(child, factory, depth + 1);
        }
        return;
    }
    // The walk goes from the end to the start; each number is expanded beside the cursor.
    CursorTokenList list(root.tokens);
    for (int i = list.count() - 2; i >= 1; --i) {
        WzQToken *mark = list.GetAt(i);
        // Stays -1 unless a number stands right before the mark and a number, or a minus and a
        // number, right after it. A real exponent ends at index 2 or later, so the test for above
        // 0 is enough.
        int exponentEnd = -1;
        if (isExponentMark(mark) && hasKind(list.GetAt(i - 1), TK_NUMBER)) {
            if (hasKind(list.GetAt(i + 1), TK_NUMBER))
                exponentEnd = i + 1;
            else if (hasKind(list.GetAt(i + 1), TK_SUBTRACT)
                && hasKind(list.GetAt(i + 2), TK_NUMBER))
                exponentEnd = i + 2;
        }
        if (exponentEnd > 0) {
            // The whole number goes into a pair that is not drawn, so that it stays one operand:
            // "2/1E5" divides by the number, "1E5/2" divides the number, "2^1E5" raises to it.
            // A sign that would join the mantissa goes inside with it; after untyped text such
            // as a factorial sign the minus stays a subtraction ("5!-2E3").
            const int minus = i - 2;
            // With the number at the start of the list minus is -1, GetAt gives null and no sign
            // is taken. In "4-2E3" a number stands before the minus, so the pair opens after it
            // and the subtraction stays outside; in "4*-2E3" the minus goes inside.
            const bool withSign = hasKind(list.GetAt(minus), TK_SUBTRACT)
                && (minus == 0
                    || (minusIsSign(list, minus) && !hasKind(tokenBefore(list, minus), TK_RAW)));
            const int start = withSign ? minus : i - 1;
            list.moveCursor(i + 1);
            // The inserts run from right to left, so the indexes further left still hold. "3.2E-5"
            // starts as 3.2 E - 5 with i = 1, exponentEnd = 3 and start = 0. Two closes go in at
            // 4, then an open, a power and the 10 at 2, each pushing the one before it along. With
            // the mark turned into "*" and the open put at 0 this reads (3.2*10^(-5)).
            list.insertNewToken(exponentEnd + 1, TK_CLOSE, factory);
            list.insertNewToken(exponentEnd + 1, TK_CLOSE, factory);
            list.insertNewToken(i + 1, TK_OPEN, factory);
            list.insertNewToken(i + 1, TK_POWER, factory);
            WzQToken *ten = list.insertNewToken(i + 1, TK_NUMBER, factory);
            ten->setText(QStringLiteral("10"));
            ten->m_formatIndex = -2;
            setToken(mark, TK_MULTIPLY, QStringLiteral("*"));
            mark->m_formatIndex = -2;
            list.insertNewToken(start, TK_OPEN, factory);
            // On with the token before the number; the tokens from the new open on are done.
            i = start + 1;
        }
        for (WzQTokenList &child : list.GetAt(i)->m_tokenlist)
            expandScientificNotationAt(child, factory, depth + 1);
    }
    // Until here root.tokens still holds the old order. The child lists need no copying back,
    // because the cursor list holds pointers to the same tokens.
    root.tokens = list.tokens();
}

void markPermutationCombinationAt(WzQTokenList &list, int depth)
{
    if (depth >= maxDepth)
        return;
    for (int i = list.count() - 2; i >= 1; --i) {
        WzQToken *token = list.GetAt(i);
        const bool letter = hasKind(token, TK_VARIABLE)
            && (token->text == QLatin1String("C") || token->text == QLatin1String("P"));
        if (letter) {
            const WzQToken *after = list.GetAt(i + 1);
            const WzQToken *before = list.GetAt(i - 1);
            // Both neighbours must stand directly beside the letter: "5C2" and "nPr" become
            // operators, while a space token on either side, or a capital letter as neighbour,
            // leaves the C or P a variable.
            const bool afterFits = hasKind(after, {TK_NUMBER, TK_OPEN}) || isSmallWord(after);
            const bool beforeFits = hasKind(before, {TK_NUMBER, TK_CLOSE}) || isSmallWord(before);
            if (afterFits && beforeFits) {
                const bool combination = token->text == QLatin1String("C");
                setToken(token, combination ? TK_COMBINATION : TK_PERMUTATION, token->text);
            }
        }
        for (WzQTokenList &child : token->m_tokenlist)
            markPermutationCombinationAt(child, depth + 1);
    }
}

// Expects a number right after the minus. The number takes the sign into its text and moves down
// to minusIndex.
void joinMinus(CursorTokenList &list, int minusIndex)
{
    WzQToken *number = list.GetAt(minusIndex + 1);
    setToken(number, TK_NUMBER, QLatin1Char('-') + number->text);
    list.take(minusIndex, minusIndex);
}

void joinNegativeNumbersAt(WzQTokenList &root, int depth)
{
    if (depth >= maxDepth || root.count() < 2)
        return;
    const WzQToken *first = root.GetAt(0);
    // The walk below never tests index 0, and minusIsSign needs something before the minus, so a
    // leading minus is handled on its own. It may also be untyped text, which the search for
    // TK_SUBTRACT would not find.
    const bool leadingMinus = hasKind(first, TK_SUBTRACT)
        || (hasKind(first, TK_RAW) && first->text == QLatin1String("-"));
    if (!leadingMinus && !containsKind(root, {TK_SUBTRACT})) {
        for (int i = root.count() - 2; i >= 1; --i) {
            for (WzQTokenList &child : root.GetAt(i)->m_tokenlist)
                joinNegativeNumbersAt(child, depth + 1);
        }
        return;
    }
    // The walk goes from the end to the start and takes each sign out beside the cursor, so a
    // list of negative numbers does not shift its rest once per number.
    CursorTokenList list(root.tokens);
    if (leadingMinus && hasKind(list.GetAt(1), TK_NUMBER))
        joinMinus(list, 0);
    for (int i = list.count() - 2; i >= 1; --i) {
        const WzQToken *number = list.GetAt(i + 1);
        // "2*-3" becomes 2, *, -3, since a multiplication stands before the minus; in "3-2" it is
        // a number, so the subtraction stays. A number that already starts with "-" is refused, or
        // "--5" would gather two signs in one text.
        if (hasKind(list.GetAt(i), TK_SUBTRACT) && hasKind(number, TK_NUMBER)
            && !number->text.startsWith(QLatin1Char('-')) && minusIsSign(list, i)) {
            list.moveCursor(i);
            joinMinus(list, i);
            // After the removal i holds the number, so this steps on to the token before it. That
            // token needs no sign test: the number after it now starts with "-".
            --i;
        }
        if (WzQToken *token = list.GetAt(i)) {
            for (WzQTokenList &child : token->m_tokenlist)
                joinNegativeNumbersAt(child, depth + 1);
        }
    }
    root.tokens = list.tokens();
}

// The kind of power a base takes before a number: a letter or unit is raised, a bracket group
// gets a bracket power, a function a power, or for "log" a base. TK_ERROR for anything else.
int impliedPowerKind(const WzQToken *base)
{
    if (hasKind(base, {TK_VARIABLE, TK_GREEK, TK_UNIT}))
        return TK_POWER;
    if (hasKind(base, TK_CLOSE))
        return TK_BRACKETPOWER;
    if (hasKind(base, TK_FUNCTION))
        return base->text == QLatin1String("log") ? TK_SUBSCRIPT : TK_POWER;
    return TK_ERROR;
}

// Each list is judged by its own tokens alone, so an equals sign or a unit vector in an outer list
// does not count for a child list, nor the other way round.
void markLowerCaseVectorsByUnits(WzQTokenList &list, int depth)
{
    if (depth >= maxDepth)
        return;
    bool sawEqual = false;
    bool notVector = false;
    bool usesUnitVectors = false;
    for (WzQToken *token : std::as_const(list.tokens)) {
        for (WzQTokenList &child : token->m_tokenlist)
            markLowerCaseVectorsByUnits(child, depth + 1);
        if (token->kind == TK_EQUAL)
            sawEqual = true;
        if (token->kind != TK_VARIABLE)
            continue;
        const bool unit = isOneCharacterOf(token->text, QStringLiteral("ijk"));
        if (isOneCharacterOf(token->text, QStringLiteral("xyzZ")))
            notVector = true;
        // In "a=3i+4j" the a stands before the equals sign and only i and j follow it, so all
        // three become vectors. In "a=bi" the b after the sign rules this out for the list, and so
        // does a single x, y, z or Z anywhere in it.
        if (unit)
            usesUnitVectors = true;
        else if (sawEqual)
            notVector = true;
    }
    if (!usesUnitVectors || notVector)
        return;
    for (WzQToken *token : std::as_const(list.tokens)) {
        if (token->kind == TK_VARIABLE && isOneCharacterOf(token->text, smallLetters))
            setToken(token, TK_LCVECTOR, token->text);
    }
}

void markFlaggedLetters(WzQTokenList &list, const WzQOptions &options, int depth)
{
    if (depth >= maxDepth)
        return;
    for (WzQToken *token : std::as_const(list.tokens)) {
        // The one-letter test must come first: it ensures that there is a character to read and
        // that the index into Letters lies between 0 for a and 25 for z.
        if (token->kind == TK_VARIABLE && isOneCharacterOf(token->text, smallLetters)
            && options.Letters.at(token->text.at(0).unicode() - 'a'))
            setToken(token, TK_LCVECTOR, token->text);
        for (WzQTokenList &child : token->m_tokenlist)
            markFlaggedLetters(child, options, depth + 1);
    }
}

void attachModifierMarksInList(WzQTokenList &list)
{
    for (int i = list.count() - 1; i >= 1; --i) {
        const WzQToken *modifier = list.GetAt(i);
        WzQToken *group = list.GetAt(i - 1);
        // The group must stand directly before the modifier. With two modifiers after a group the
        // later one finds the other before it and stays in the list.
        if (!hasKind(modifier, TK_MODIFIER) || !hasKind(group, TK_BRACKETS))
            continue;
        const EquationKeywords::ModifierMark *mark
            = EquationKeywords::markForTypedWord(modifier->text);
        // A modifier that already has a base decorates that base and is left alone, unless its
        // mark hides the brackets; such a mark goes to the group in either case.
        if (!mark || (!mark->hidesBrackets && !modifier->m_tokenlist[0].isEmpty()))
            continue;
        group->modifier = mark->modifier;
        if (mark->hidesBrackets)
            group->setText(QString());
        group->needsMeasure = true;
        list.removeAt(i);
    }
}

bool isWholeNumberText(const QString &text)
{
    const double value = textToNumber(text, true);
    // The distance is taken down to the floor: 2.5 leaves 0.5 and is not whole, -3 leaves 0 and
    // is. The tolerance lets a tiny excess from rounding pass.
    return std::abs(value - std::floor(value)) <= 1e-8;
}

// The fraction may stand bare or as the first token of a bracket group. The fraction inside is
// returned, not the group, so that the caller can check its two parts and change its kind.
WzQToken *mixedFraction(WzQToken *third)
{
    if (hasKind(third, TK_FRACTION))
        return third;
    if (hasKind(third, TK_BRACKETS)) {
        WzQToken *inner = third->m_tokenlist[0].GetAt(0);
        if (hasKind(inner, TK_FRACTION))
            return inner;
    }
    return nullptr;
}

void markMixedNumbersInList(WzQTokenList &list, const WzQOptions &options)
{
    if (list.count() <= 2)
        return;
    for (int i = list.count() - 1; i >= 0; --i) {
        WzQToken *number = list.GetAt(i);
        if (!hasKind(number, TK_NUMBER))
            continue;
        WzQToken *space = list.GetAt(i + 1);
        WzQToken *fraction = mixedFraction(list.GetAt(i + 2));
        if (!hasKind(space, {TK_SPACE, TK_NOSPACE}) || !fraction)
            continue;
        // "2 1/2" passes all three checks. "2.5 1/2" fails on the whole number and "2 x/3" on the
        // numerator, so both keep their space and an ordinary fraction.
        if (!isWholeNumberText(number->text) || !isNumericList(fraction->m_tokenlist[0])
            || !isNumericList(fraction->m_tokenlist[1]))
            continue;
        if (options.MarkWholeNumbers)
            setToken(number, TK_WHOLENUMBER, number->text);
        else
            replaceKindInTree(fraction, TK_FRACTION, TK_SMALLFRACTION);
        // The space token is blanked but stays in the list, so the walk's indexes are not
        // disturbed.
        setToken(space, TK_ERROR, QString());
    }
}

// An empty list counts as numeric, since nothing in it speaks against it. A bracket group passes
// only when its own contents do.
bool isNumericListAt(const WzQTokenList &list, int depth)
{
    if (depth >= maxDepth)
        return false;
    for (const WzQToken *token : list.tokens) {
        if (!hasKind(token, {TK_NUMBER, TK_BRACKETS}))
            return false;
        for (const WzQTokenList &child : token->m_tokenlist) {
            if (!isNumericListAt(child, depth + 1))
                return false;
        }
    }
    return true;
}

void replaceKindInTreeAt(WzQToken *token, int from, int to, int depth)
{
    if (!token || depth >= maxDepth)
        return;
    // The walk goes on below a match, so a fraction inside the numerator or denominator of a
    // changed one is changed as well. Each changed token is marked for a new measure.
    if (token->kind == from) {
        token->kind = to;
        token->needsMeasure = true;
    }
    for (WzQTokenList &child : token->m_tokenlist) {
        for (WzQToken *inner : std::as_const(child.tokens))
            replaceKindInTreeAt(inner, from, to, depth + 1);
    }
}

} // namespace

void attachModifiers(WzQTokenList &list, WzQTokenFactory &factory)
{
    attachModifiersAt(list, factory, 0);
}

void expandScientificNotation(WzQTokenList &list, WzQTokenFactory &factory)
{
    expandScientificNotationAt(list, factory, 0);
}

void markPermutationCombination(WzQTokenList &list)
{
    markPermutationCombinationAt(list, 0);
}

void joinNegativeNumbers(WzQTokenList &list)
{
    joinNegativeNumbersAt(list, 0);
}

void insertImpliedPowers(Quenra &equation)
{
    WzQTokenList &list = equation.rootList;
    WzQTokenFactory &factory = equation.factory;
    for (int i = 0; i < list.count() - 1; ++i) {
        const int kind = impliedPowerKind(list.GetAt(i));
        if (kind == TK_ERROR || !hasKind(list.GetAt(i + 1), TK_NUMBER))
            continue;
        // Put in from right to left: x 2 becomes x 2 ), then x ( 2 ), then x ^ ( 2 ). The loop
        // reads the count again each turn because the list grows.
        list.insertNewToken(i + 2, TK_CLOSE, &factory);
        list.insertNewToken(i + 1, TK_OPEN, &factory);
        list.insertNewToken(i + 1, kind, &factory);
    }
    // A substituted value brings its own open and close markers, so only the power or subscript
    // sign is put in. The bound leaves room for the base and the three tokens of the value.
    for (int i = 0; i < list.count() - 3; ++i) {
        const int kind = impliedPowerKind(list.GetAt(i));
        if (kind != TK_ERROR && isParameterNumber(list, i + 1))
            list.insertNewToken(i + 1, kind, &factory);
    }
}

void joinCapitalPairs(Quenra &equation)
{
    WzQTokenList &list = equation.rootList;
    for (int i = 0; i < list.count() - 1; ++i) {
        WzQToken *first = list.GetAt(i);
        const WzQToken *second = list.GetAt(i + 1);
        // Looking one token further on both sides keeps longer runs whole: in "ABC" the pair AB is
        // refused because of the C after it, and BC because of the A before it.
        if (isCapitalVariable(first) && isCapitalVariable(second)
            && !isCapitalVariable(list.GetAt(i + 2)) && !isCapitalVariable(list.GetAt(i - 1))) {
            setToken(first, TK_ABVECTOR, first->text + second->text);
            list.removeAt(i + 1);
        }
    }
}

void markLowerCaseVectors(WzQTokenList &list, const WzQOptions &options)
{
    // Any value other than 1 and 2 leaves the letters as they are.
    if (options.LowerCase == 1)
        markLowerCaseVectorsByUnits(list, 0);
    else if (options.LowerCase == 2)
        markFlaggedLetters(list, options, 0);
}

void attachModifierMarks(WzQTokenList &list)
{
    for (WzQTokenList *inner : listsBottomUp(list))
        attachModifierMarksInList(*inner);
}

void markMixedNumbers(WzQTokenList &list, const WzQOptions &options)
{
    for (WzQTokenList *inner : listsBottomUp(list))
        markMixedNumbersInList(*inner, options);
}

bool isParameterNumber(const WzQTokenList &list, int index)
{
    // This check comes first because the kinds below are read without a test for null.
    if (index < 0 || index + 2 >= list.count())
        return false;
    const WzQToken *open = list.GetAt(index);
    const WzQToken *close = list.GetAt(index + 2);
    return open->kind == TK_OPEN && open->text == QString(QChar(EngineMarker::ValueOpen))
        && list.GetAt(index + 1)->kind == TK_NUMBER && close->kind == TK_CLOSE
        && close->text == QString(QChar(EngineMarker::ValueClose));
}

bool isNumericList(const WzQTokenList &list)
{
    return isNumericListAt(list, 0);
}

void replaceKindInTree(WzQToken *token, int from, int to)
{
    if (!token)
        return;
    // Here 0 stands for whatever kind the token has, so nothing is compared and the children are
    // not visited.
    if (from == 0) {
        token->kind = to;
        token->needsMeasure = true;
        return;
    }
    replaceKindInTreeAt(token, from, to, 0);
}
