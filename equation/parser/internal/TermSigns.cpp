/*
 * Cleans up the signs and coefficients that appear when parameter values are put into an equation,
 * so that a term such as + -2y ends up as - 2y. One pass removes the marker brackets around values
 * where that cannot change the meaning, one gathers signs and factors into term groups, and one
 * rewrites the signs inside those groups. Grouping has to come before the sign pass, because that
 * pass rewrites signs only in term group tokens. All three walk the token tree recursively and
 * edit it in place. The sign pass first surveys a term and then edits by the indexes it found, so
 * the order of its steps matters.
 */
#include "TermSigns.h"
#include "EngineMarkers.h"
#include "EquationLogging.h"

#include "NumberText.h"
#include "TokenDump.h"
#include "WzQToken.h"
#include "WzQTokenFactory.h"
#include "WzQTokenKind.h"
#include "WzQTokenList.h"

#include <QDebug>

#include <cmath>

namespace {

constexpr double tolerance = 1e-8;
constexpr int maxDepth = WzQTokenList::maxNestingDepth;

// Bracket tokens keep their opening and closing signs in one text, separated by a comma. Comparing
// with this text tells a substituted value from brackets of any other style.
const QString &parameterBracketText()
{
    static const QString text = QString(QChar(EngineMarker::ValueOpen)) + QLatin1Char(',')
        + QChar(EngineMarker::ValueClose);
    return text;
}

bool isParameterBracket(const WzQToken *token)
{
    return token && token->kind == TK_BRACKETS && token->text == parameterBracketText();
}

bool isKind(const WzQToken *token, int kind)
{
    return token && token->kind == kind;
}

// Powers, subscripts and modifiers are missing here although they count as factors: they can
// continue a term but not begin one.
bool isTermStartKind(int kind)
{
    switch (kind) {
    case TK_NUMBER:
    case TK_GREEK:
    case TK_ADD:
    case TK_SUBTRACT:
    case TK_VARIABLE:
    case TK_BRACKETS:
        return true;
    default:
        return false;
    }
}

// Signs are left out on purpose of the grouping: a plus or minus ends the running term and begins
// the next, so x+y gives the terms x and +y.
bool isFactorKind(int kind)
{
    switch (kind) {
    case TK_NUMBER:
    case TK_POWER:
    case TK_GREEK:
    case TK_MODIFIER:
    case TK_VARIABLE:
    case TK_SUBSCRIPT:
    case TK_BRACKETS:
    case TK_BRACKETPOWER:
        return true;
    default:
        return false;
    }
}

// The test relies on GetAt giving null past the end, so a last token counts as not raised.
bool raisedToPower(const WzQTokenList &list, int index)
{
    const WzQToken *next = list.GetAt(index + 1);
    return next && (next->kind == TK_POWER || next->kind == TK_BRACKETPOWER);
}

// A coefficient written straight before its exponent or subscript belongs to it: hiding or
// rewriting it would leave "^2x" behind.
bool carriesExponent(const WzQTokenList &list, int index)
{
    const WzQToken *next = list.GetAt(index + 1);
    return raisedToPower(list, index) || (next && next->kind == TK_SUBSCRIPT);
}

bool near(double value, double target)
{
    return std::fabs(value - target) < tolerance;
}

double numberValue(const WzQToken *token)
{
    return token ? textToNumber(token->text, true) : textToNumber(QString(), true);
}

QString dumpText(const WzQToken *token)
{
    QString text;
    dumpToken(token, text, QString());
    return text;
}

// Follows a fraction part down through single term groups and single non-parameter bracket
// groups of factors. The value is that of the number that begins the deepest level reached.
struct PartWalk
{
    // Edits to the number that was found go through this token's list 0.
    WzQToken *level = nullptr; // the deepest token reached
    double value = 0.0;
};

// An empty bracket group is not a factor list, so the walk stops in front of it. Parameter
// brackets stop it as well.
bool canDescendInto(const WzQToken *token)
{
    if (!token)
        return false;
    if (token->kind == TK_TERMGROUP)
        return true;
    return token->kind == TK_BRACKETS && !isParameterBracket(token)
        && isFactorList(token->m_tokenlist[0]);
}

// Selects only which debug lines are written; the walk and its result do not depend on it.
enum class WalkLog
{
    None,
    Numerator,
    Rewrite
};

PartWalk walkFractionPart(WzQToken *start, double startValue, WalkLog log)
{
    // The start value survives when no level begins with a number. For a numerator that is a term
    // group holding -3, the first round steps into the group, the second reads -3 and stops,
    // because a number cannot be entered.
    PartWalk walk {start, startValue};
    for (int depth = 0; walk.level && depth < maxDepth; ++depth) {
        const WzQTokenList &list = walk.level->m_tokenlist[0];
        const WzQToken *first = list.GetAt(0);
        if (isKind(first, TK_NUMBER))
            walk.value = numberValue(first);
        // More than one entry ends the walk here, after the first entry has been read. A term
        // group holding -3 and x therefore still gives -3.
        if (list.count() != 1 || !canDescendInto(first))
            break;
        WzQToken *next = list.GetAt(0);
        if (log == WalkLog::Numerator) {
            qCDebug(wzEquation).noquote() << "f = m_tokenlist[0].GetAt(0)" << next->kind
                                          << next->text << next->toNumericText();
        } else if (log == WalkLog::Rewrite) {
            qCDebug(wzEquation).noquote()
                << "containsFractionWithNegativeNumerator was" << dumpText(walk.level);
            qCDebug(wzEquation).noquote()
                << "containsFractionWithNegativeNumerator NOW" << dumpText(next);
        }
        walk.level = next;
    }
    return walk;
}

// The number 1 as the list's only content, in brackets or not. The term grouping has put term
// groups around the bracket group and around the number by the time the signs are normalised,
// so single term groups and bracket groups are looked through.
bool holdsBracketedOne(const WzQTokenList &list)
{
    const WzQTokenList *current = &list;
    for (int depth = 0; depth < maxDepth && current->count() == 1; ++depth) {
        const WzQToken *token = current->GetAt(0);
        // The text is compared, not the value, so 1.0 does not count as one.
        if (isKind(token, TK_NUMBER))
            return token->text == QLatin1String("1");
        if (!isKind(token, TK_BRACKETS) && !isKind(token, TK_TERMGROUP))
            return false;
        current = &token->m_tokenlist[0];
    }
    return false;
}

WzQToken *bracketedFraction(const WzQToken *token)
{
    return isBracketedFraction(token) ? token->m_tokenlist[0].GetAt(0) : nullptr;
}

void unwrapAt(WzQTokenList &list, WzQTokenFactory &factory, int depth, bool exponent);
void groupTermsAt(WzQTokenList &list, WzQTokenFactory &factory, int depth);
void normaliseAt(WzQTokenList &list, WzQTokenFactory &factory, int depth);

// Whether the value in a parameter bracket begins with a minus: a negative number or fraction,
// or an expression that starts with a minus sign.
bool startsNegative(const WzQToken *bracket)
{
    // The minus can be a token of its own or part of the number's text, so both forms are tested
    // before the fraction.
    const WzQToken *first = bracket->m_tokenlist[0].GetAt(0);
    if (isKind(first, TK_SUBTRACT))
        return true;
    if (isKind(first, TK_NUMBER))
        return numberValue(first) < 0.0;
    return hasNegativeFraction(first);
}

// Bare, a value that begins with a minus would change what its neighbours mean: -2^2 reads as
// the negative of a square, 3 -2 as a difference, and an exponent written x^-2 as a product with
// -1 to the evaluator. Such a value keeps brackets, visible ones unless it is a whole exponent.
// Empty when its brackets may go.
QString keptBracketText(const WzQTokenList &list, int index, bool exponent)
{
    const WzQToken *bracket = list.GetAt(index);
    if (!isParameterBracket(bracket) || !startsNegative(bracket))
        return QString();
    // An exponent after the bracket decides first: a substituted -2 that is squared becomes
    // (-2)^2, wherever it stands in the list.
    if (raisedToPower(list, index))
        return QStringLiteral("(,)");
    // Spaces do not separate factors, so they are skipped to find the real neighbour. The loop
    // ends at the start of the list because GetAt is expected to give null for -1.
    int previous = index - 1;
    while (isKind(list.GetAt(previous), TK_SPACE))
        --previous;
    // A sign is not a factor, so in "+├-2┤y" the brackets may go and the sign pass can later merge
    // the two signs. After a 3 they stay, which gives 3(-2).
    if (const WzQToken *before = list.GetAt(previous); before && isFactorKind(before->kind))
        return QStringLiteral("(,)");
    // Applies to a lone negative number that fills the exponent, as in x^├-2┤. A fraction needs no
    // such care because it brings its own bracket group along.
    if (exponent && list.count() == 1 && isKind(parameterBracketContent(bracket), TK_NUMBER))
        return QStringLiteral("L,R");
    return QString();
}

void unwrapAt(WzQTokenList &list, WzQTokenFactory &factory, int depth, bool exponent)
{
    if (depth >= maxDepth)
        return;
    for (int i = 0; i < list.count(); ++i) {
        WzQToken *token = list.GetAt(i);
        if (!token)
            continue;
        // The hidden group around a numerator keeps its single content as it is.
        const bool hiddenNumerator
            = token->kind == TK_BRACKETS && token->text == QLatin1String("R,L");
        const bool power = token->kind == TK_POWER || token->kind == TK_BRACKETPOWER;
        // Children are handled before the token itself, so a value that moves up has already been
        // cleaned inside. Only list 0 of a power counts as its exponent.
        for (int c = 0; c < WzQToken::childListCount; ++c) {
            WzQTokenList &child = token->m_tokenlist[c];
            if (!(hiddenNumerator && child.count() == 1))
                unwrapAt(child, factory, depth + 1, power && c == 0);
        }
        if (const QString kept = keptBracketText(list, i, exponent); !kept.isEmpty()) {
            // The new text also means that later steps no longer take this group for a parameter
            // bracket, so the brackets stay.
            token->setText(kept);
        } else if (WzQToken *content = parameterBracketContent(token)) {
            list.SetAt(i, content);
        } else if (WzQToken *fraction = parameterBracketFraction(token)) {
            // The bracket held a fraction and a space. The fraction takes its place and a new
            // space follows, so the distance to the next token is kept; the extra increment steps
            // over that space.
            list.SetAt(i, fraction);
            WzQToken *space = factory.createToken(TK_SPACE);
            space->text = QStringLiteral(" ");
            list.InsertAt(i + 1, space);
            ++i;
        }
    }
}

void groupTermsInChildren(WzQToken *token, WzQTokenFactory &factory, int depth)
{
    // Existing term groups are not entered, and they cannot start a run either, so groups made
    // earlier stay as they are. Fractions and columns have content in both lists; for other kinds
    // only list 0 is grouped.
    switch (token->kind) {
    case TK_TERMGROUP:
        return;
    case TK_FRACTION:
    case TK_COLUMN:
        for (WzQTokenList &child : token->m_tokenlist)
            groupTermsAt(child, factory, depth + 1);
        return;
    default:
        groupTermsAt(token->m_tokenlist[0], factory, depth + 1);
        return;
    }
}

void groupTermsAt(WzQTokenList &list, WzQTokenFactory &factory, int depth)
{
    if (depth >= maxDepth)
        return;
    int runFirst = -1;
    int runLast = -1;
    bool signOnly = false; // the run so far is a sign, maybe with spaces after it
    int childrenDone = -1; // a token examined again after closing a run keeps its children
    // For 3x+2 the run 3, x is closed when the plus is met. The list is then the group, +, 2, and
    // the plus at index 1 is examined again as the start of the second run. The increment is
    // therefore left to the branches.
    for (int i = 0; i < list.count();) {
        WzQToken *token = list.GetAt(i);
        if (token && i != childrenDone)
            groupTermsInChildren(token, factory, depth);
        // A null entry is treated as an error token, which is neither a factor nor a start and so
        // ends a running term.
        const int kind = token ? token->kind : TK_ERROR;
        if (runFirst >= 0) {
            // Spaces straight after a sign stay with the term it starts, so "+ ├-2┤y" and
            // "+├-2┤y" make the same term.
            if (isFactorKind(kind) || (signOnly && kind == TK_SPACE)) {
                // The first factor clears this flag for good. A space after it ends the term,
                // while spaces between the sign and that factor do not.
                signOnly = signOnly && kind == TK_SPACE;
                runLast = i;
                ++i;
                continue;
            }
            list.makeTermGroup(runFirst, runLast, &factory);
            // The run has shrunk to one token at runFirst, so the token that ended it now stands
            // right behind it, whatever the length of the run was.
            i = runFirst + 1;
            childrenDone = i;
            runFirst = -1;
            continue;
        }
        if (isTermStartKind(kind)) {
            runFirst = i;
            runLast = i;
            signOnly = kind == TK_ADD || kind == TK_SUBTRACT;
        }
        ++i;
    }
    // A run that reaches the end of the list has no following token to close it.
    if (runFirst >= 0)
        list.makeTermGroup(runFirst, runLast, &factory);
}

void normaliseAt(WzQTokenList &list, WzQTokenFactory &factory, int depth)
{
    if (depth >= maxDepth)
        return;
    // Counts the groups since the last token that is neither a group nor a space. In 2x = +3y the
    // equals sign resets it, so +3y is a first term again and loses its plus.
    int termCount = 0;
    for (int i = 0; i < list.count(); ++i) {
        WzQToken *token = list.GetAt(i);
        if (!token)
            continue;
        // Inner lists come first, so that a numerator which later replaces its fraction is already
        // normalised.
        for (WzQTokenList &child : token->m_tokenlist)
            normaliseAt(child, factory, depth + 1);
        if (token->kind == TK_TERMGROUP || token->kind == TK_BRACKETS)
            ++termCount;
        else if (token->kind != TK_SPACE)
            termCount = 0;
        normaliseTermSigns(token, termCount == 1, factory);
    }
}

} // namespace

WzQToken *parameterBracketContent(const WzQToken *token)
{
    // Expressions of several tokens, such as a substituted a+1, fail the count and keep their
    // brackets.
    if (!isParameterBracket(token) || token->m_tokenlist[0].count() != 1)
        return nullptr;
    // The returned token still sits in the bracket's own list; the caller puts it in the bracket's
    // place.
    WzQToken *content = token->m_tokenlist[0].GetAt(0);
    if (isKind(content, TK_NUMBER) || isBracketedFraction(content))
        return content;
    return nullptr;
}

WzQToken *parameterBracketFraction(const WzQToken *token)
{
    if (!isParameterBracket(token) || token->m_tokenlist[0].count() != 2)
        return nullptr;
    WzQToken *first = token->m_tokenlist[0].GetAt(0);
    if (isBracketedFraction(first) && isKind(token->m_tokenlist[0].GetAt(1), TK_SPACE))
        return first;
    return nullptr;
}

bool isBracketedFraction(const WzQToken *token)
{
    return isKind(token, TK_BRACKETS) && token->m_tokenlist[0].count() == 1
        && isKind(token->m_tokenlist[0].GetAt(0), TK_FRACTION);
}

bool isFactorList(const WzQTokenList &list)
{
    // The empty list has to be refused explicitly, since the loop below would accept it.
    if (list.isEmpty())
        return false;
    for (const WzQToken *token : list.tokens) {
        // Term groups are accepted too, because grouping may already have wrapped the factors.
        if (!token || (!isFactorKind(token->kind) && token->kind != TK_TERMGROUP))
            return false;
    }
    return true;
}

bool hasNegativeFraction(const WzQToken *token)
{
    // The fraction must be the sole content of a bracket group; a bare fraction gives false.
    WzQToken *fraction = bracketedFraction(token);
    if (!fraction)
        return false;
    const double numerator = walkFractionPart(fraction, 0.0, WalkLog::Numerator).value;
    WzQToken *denominatorStart = fraction->m_tokenlist[1].GetAt(0);
    // A bare number as denominator is its own value.
    const double startValue
        = isKind(denominatorStart, TK_NUMBER) ? numberValue(denominatorStart) : 1.0;
    const double denominator = walkFractionPart(denominatorStart, startValue, WalkLog::None).value;
    return numerator < 0.0 && denominator > 0.0;
}

bool hasUnitDenominator(const WzQToken *token)
{
    return isKind(token, TK_FRACTION) && holdsBracketedOne(token->m_tokenlist[1]);
}

void containsFractionWithNegativeNumerator(WzQToken *token)
{
    // On its own this changes the value of the term, turning -3/4 into 3/4, so the caller has to
    // carry the minus over to the sign of the term.
    WzQToken *fraction = bracketedFraction(token);
    if (!fraction)
        return;
    const PartWalk walk = walkFractionPart(fraction, 0.0, WalkLog::Rewrite);
    // The level is not null here: the walk starts at a fraction that exists and moves only to
    // tokens that passed a null test.
    WzQToken *number = walk.level->m_tokenlist[0].GetAt(0);
    if (isKind(number, TK_NUMBER)) {
        const double value = numberValue(number);
        if (value < 0.0)
            number->setText(numberToText(std::fabs(value), -1));
    }
}

void unwrapParameterBrackets(WzQTokenList &list, WzQTokenFactory &factory)
{
    unwrapAt(list, factory, 0, false);
}

void groupTerms(WzQTokenList &list, WzQTokenFactory &factory)
{
    groupTermsAt(list, factory, 0);
}

// Expects a list that groupTerms has been through; otherwise only fractions over 1 are changed.
void normaliseTermSignsInTree(WzQTokenList &list, WzQTokenFactory &factory)
{
    normaliseAt(list, factory, 0);
}

namespace {

// The indexes refer to the list as it was surveyed. A step that inserts or removes tokens must
// correct those that are still needed.
struct TermSurvey
{
    bool leadingPlus = false;
    bool leadingMinus = false;
    int parameterIndex = -1;
    double parameterValue = 0.0;
    int numberIndex = -1;
    double numberValue = 0.0;
    bool hasVariable = false;
    bool hasBrackets = false;
    bool negativeFraction = false; // as the last bracket group tests
    int negativeFractionIndex = -1; // the first bracket group that tests negative
};

TermSurvey surveyTerm(const WzQTokenList &list)
{
    TermSurvey survey;
    const WzQToken *first = list.GetAt(0);
    survey.leadingPlus = isKind(first, TK_ADD);
    survey.leadingMinus = isKind(first, TK_SUBTRACT);
    for (int i = 0; i < list.count(); ++i) {
        const WzQToken *token = list.GetAt(i);
        if (!token)
            continue;
        if (survey.parameterIndex < 0 && isParameterBracket(token)) {
            survey.parameterIndex = i;
            survey.parameterValue = numberValue(token->m_tokenlist[0].GetAt(0));
        }
        // A number counts only while no parameter bracket has been seen, so a number behind the
        // bracket is not recorded.
        if (survey.parameterIndex < 0 && survey.numberIndex < 0 && token->kind == TK_NUMBER) {
            survey.numberIndex = i;
            survey.numberValue = numberValue(token);
        }
        if (token->kind == TK_VARIABLE)
            survey.hasVariable = true;
        if (token->kind == TK_BRACKETS) {
            survey.hasBrackets = true;
            survey.negativeFraction = hasNegativeFraction(token);
            if (survey.negativeFraction && survey.negativeFractionIndex < 0)
                survey.negativeFractionIndex = i;
        }
    }
    return survey;
}

// A negative value after a leading sign: the value loses its minus and the sign flips. Returns
// the value as it now stands.
double foldSignIntoLeader(
    WzQTokenList &list, const TermSurvey &survey, WzQToken *valueToken, double value)
{
    // In + -2y the number becomes 2 and the plus a minus; in - -2y the minus becomes a plus.
    // Without a sign in front, the value keeps its minus and is returned unchanged.
    if (!valueToken || value >= 0.0 || !(survey.leadingPlus || survey.leadingMinus))
        return value;
    valueToken->setText(numberToText(std::fabs(value), -1));
    WzQToken *sign = list.GetAt(0);
    if (survey.leadingPlus)
        sign->setKindAndText(TK_SUBTRACT, QStringLiteral("-"), QString(), WzQToken::NoModifier);
    else
        sign->setKindAndText(TK_ADD, QStringLiteral("+"), QString(), WzQToken::NoModifier);
    // Callers need the new value for their test against 1: + -1x has become - 1x, and the 1 can
    // then be dropped as well.
    return std::fabs(value);
}

void hideUnitExponents(WzQTokenList &list)
{
    for (WzQToken *token : std::as_const(list.tokens)) {
        if (token && (token->kind == TK_POWER || token->kind == TK_BRACKETPOWER)
            && holdsBracketedOne(token->m_tokenlist[0])) {
            // The token changes kind but stays in the list, so surveyed indexes remain valid. It
            // has to be measured again because its size was that of an exponent.
            token->kind = TK_SUPPRESSEDPLUS;
            token->needsMeasure = true;
        }
    }
}

void hideLeadingPlus(WzQTokenList &list)
{
    WzQToken *first = list.GetAt(0);
    if (isKind(first, TK_ADD)) {
        first->kind = TK_SUPPRESSEDPLUS;
        first->needsMeasure = true;
    }
}

void normaliseTerm(WzQToken *term, bool firstTerm, WzQTokenFactory &factory)
{
    WzQTokenList &list = term->m_tokenlist[0];
    TermSurvey survey = surveyTerm(list);
    // Taken from the survey, so it still tells whether the term had a sign after later steps have
    // rewritten it.
    const bool signOrOperand
        = survey.hasVariable || survey.hasBrackets || survey.leadingPlus || survey.leadingMinus;

    // Index 0 is excluded because a number there has no sign in front of it to merge with.
    if (survey.parameterIndex < 0 && survey.numberIndex > 0) {
        survey.numberValue
            = foldSignIntoLeader(list, survey, list.GetAt(survey.numberIndex), survey.numberValue);
    }

    if (survey.parameterIndex > 0) {
        WzQToken *bracket = list.GetAt(survey.parameterIndex);
        WzQToken *inner = bracket->m_tokenlist[0].GetAt(0);
        const double value = foldSignIntoLeader(list, survey, inner, survey.parameterValue);
        // The coefficient is hidden by changing its text, not by removing the token, so the
        // bracket keeps its content. A term without a variable keeps its 1.
        if (inner && survey.hasVariable && !carriesExponent(list, survey.parameterIndex)) {
            if (near(value, 1.0))
                inner->setText(QString());
            else if (near(value, -1.0))
                inner->setText(QStringLiteral("-"));
        }
        // Only a later term may vanish, leaving an empty group behind. A first term keeps its
        // zero.
        if (near(value, 0.0) && !firstTerm
            && (survey.hasVariable || survey.leadingPlus || survey.leadingMinus)) {
            list.clear();
            return;
        }
        if (firstTerm)
            hideLeadingPlus(list);
    }

    // Done before the coefficient is judged below: a number whose exponent 1 has just been hidden
    // no longer counts as carrying an exponent.
    hideUnitExponents(list);

    if (survey.negativeFraction && survey.negativeFractionIndex >= 0) {
        containsFractionWithNegativeNumerator(list.GetAt(survey.negativeFractionIndex));
        WzQToken *sign = list.GetAt(0);
        if (survey.leadingPlus) {
            sign->setKindAndText(TK_SUBTRACT, QStringLiteral("-"), QString(), WzQToken::NoModifier);
        } else if (survey.leadingMinus) {
            sign->setKindAndText(TK_ADD, QStringLiteral("+"), QString(), WzQToken::NoModifier);
        } else {
            // The minus goes in front of the whole term: put between two factors, it would
            // read as a difference.
            WzQToken *minus = factory.createToken(TK_SUBTRACT);
            minus->text = QStringLiteral("-");
            list.InsertAt(0, minus);
            // The new minus moves everything one place to the right. For 3(-1/2) the list is now
            // -, 3, (1/2), and the 3 has gone from index 0 to 1.
            if (survey.numberIndex >= 0)
                ++survey.numberIndex;
        }
    }

    if (survey.parameterIndex < 0 && survey.numberIndex >= 0) {
        const double value = survey.numberValue;
        const bool hasOperand = survey.hasVariable || survey.hasBrackets;
        // A lone number such as +1 has no operand and must stay visible. In 1^2x the 1 stays
        // because its exponent needs a base.
        if (hasOperand && !carriesExponent(list, survey.numberIndex)) {
            if (near(value, 1.0)) {
                list.removeAt(survey.numberIndex);
            } else if (near(value, -1.0)) {
                // Reached when no sign stood in front of the number: -1x becomes -x by turning the
                // number itself into the minus.
                list.GetAt(survey.numberIndex)
                    ->setKindAndText(
                        TK_SUBTRACT, QStringLiteral("-"), QString(), WzQToken::NoModifier);
            }
        }
        // For 3 + 0x the second term is emptied, sign included. A plain 0 without sign or operand
        // is kept.
        if (near(value, 0.0) && !firstTerm && signOrOperand) {
            list.clear();
            return;
        }
        // The number came from a substituted value: its first term shows no plus either.
        if (firstTerm)
            hideLeadingPlus(list);
    }
}

} // namespace

void normaliseTermSigns(WzQToken *token, bool firstTerm, WzQTokenFactory &factory)
{
    if (!token)
        return;
    if (token->kind == TK_TERMGROUP)
        normaliseTerm(token, firstTerm, factory);
    // Independent of firstTerm, which matters only to term groups.
    if (token->kind == TK_FRACTION && hasUnitDenominator(token)) {
        // The fraction token is overwritten in place, so the parent list keeps its length and its
        // pointer: x over 1 becomes x. With an empty numerator the fraction stays.
        if (const WzQToken *numerator = token->m_tokenlist[0].GetAt(0))
            *token = *numerator;
    }
}
