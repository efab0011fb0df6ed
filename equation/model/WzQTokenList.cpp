/*
 * Edits the pointer lists that make up an equation tree and walks that tree to set size levels and
 * fraction depths, to find tall content and to write text. A public walk starts its private twin
 * at depth 0, and the twin stops once the depth reaches maxNestingDepth. The level, fraction and
 * tallness walks call themselves on child lists, while the two text walks go through each token's
 * own writer. Editing only moves pointers, and new tokens come from the factory passed in. Running
 * offsets are summed from stored widths, so the tokens must be measured first.
 */
#include "WzQTokenList.h"
#include "EquationLogging.h"

#include "NumberText.h"
#include "TextFunctions.h"
#include "WzQToken.h"
#include "WzQTokenFactory.h"
#include "WzQTokenKind.h"

#include <QDebug>

#include <cmath>
#include <limits>

WzQToken *WzQTokenList::GetAt(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return tokens.at(index);
}

void WzQTokenList::SetAt(int index, WzQToken *token)
{
    // Callers pass valid indexes; a bad one is ignored rather than written out of bounds.
    if (index < 0 || index >= count())
        return;
    tokens[index] = token;
}

void WzQTokenList::InsertAt(int index, WzQToken *token)
{
    // A negative index inserts at the front; in a list of 3 tokens, index 7 becomes 3 and appends.
    tokens.insert(qBound(0, index, count()), token);
}

void WzQTokenList::removeAt(int index)
{
    if (index >= 0 && index < count())
        tokens.removeAt(index);
}

WzQToken *WzQTokenList::insertNewToken(int index, int kind, WzQTokenFactory *factory)
{
    // Without a factory the list stays as it was and the caller gets null.
    if (!factory)
        return nullptr;
    WzQToken *token = factory->createToken(kind);
    if (kind == TK_POWER || kind == TK_BRACKETPOWER)
        token->text = QStringLiteral("^");
    InsertAt(index, token);
    return token;
}

void WzQTokenList::replaceByThree(int index, WzQToken *left, WzQToken *middle, WzQToken *right)
{
    if (index < 0 || index >= count())
        return;
    // The old slot takes the right token first; inserting the middle and then the left one at the
    // same index pushes it along. So [a, x, b] at index 1 becomes [a, left, middle, right, b].
    tokens[index] = right;
    tokens.insert(index, middle);
    tokens.insert(index, left);
}

// The token at the index is reused as the middle piece, so pointers to it now see the new kind.
// The list grows by two even when an outer piece is empty.
void WzQTokenList::splitToken(int index, int start, int end, int kind, WzQTokenFactory *factory,
    const QString &text, const QString &secondText)
{
    WzQToken *middle = GetAt(index);
    if (!middle || !factory)
        return;
    const QString whole = middle->text;
    const int length = static_cast<int>(whole.size());
    // The start is bounded first because the lower bound of the end depends on it. An end of start
    // - 1 means an empty cut. With "abcde", start 1 and end 2 give "a", "bc" and "de"; an end of 9
    // becomes 4 and leaves the right piece empty.
    start = qBound(0, start, length);
    end = qBound(start - 1, end, length - 1);

    // Both outer pieces copy the old kind, so they must be made before setKindAndText changes it
    // on the middle token.
    WzQToken *left = factory->createToken(middle->kind);
    left->text = whole.left(start);
    WzQToken *right = factory->createToken(middle->kind);
    right->text = whole.mid(end + 1);

    // An empty text means the cut keeps its own characters, and secondText is then ignored.
    if (text.isEmpty()) {
        QString cut = whole.mid(start, end - start + 1);
        removeEngineMarkers(cut);
        middle->setKindAndText(kind, cut, QString(), WzQToken::NoModifier);
    } else {
        middle->setKindAndText(kind, text, secondText, WzQToken::NoModifier);
    }
    replaceByThree(index, left, middle, right);
}

void WzQTokenList::makeTermGroup(int first, int last, WzQTokenFactory *factory)
{
    // A reversed range would drop the token at first without grouping anything.
    if (!factory || first < 0 || last >= count() || first > last) {
        qCDebug(wzEquation) << "Index Error";
        return;
    }
    WzQToken *group = factory->createToken(TK_TERMGROUP);
    // The pointers are copied into the group before they leave this list. With first 1 and last 3,
    // the group takes three tokens, slots 2 and 3 are removed and slot 1 is overwritten by the
    // group, so the list shrinks by two. When first equals last, the single token is simply
    // wrapped.
    group->m_tokenlist[0].tokens = tokens.mid(first, last - first + 1);
    tokens.remove(first + 1, last - first);
    tokens[first] = group;
}

void WzQTokenList::setLevel(double level)
{
    setLevelAt(level, 0);
}

void WzQTokenList::setLevelAt(double level, int depth)
{
    if (depth >= maxNestingDepth)
        return;
    // std::as_const keeps the loop from detaching a shared QList; the tokens it points to are
    // still changed.
    for (WzQToken *token : std::as_const(tokens)) {
        if (!token)
            continue;
        token->powerLevel = level;
        // Both child lists inherit the token's level unless its kind says otherwise. Child list 2
        // is left untouched unless thirdToo is set.
        double first = level;
        double second = level;
        bool thirdToo = false;
        switch (token->kind) {
        case TK_POWER:
        case TK_BRACKETPOWER:
        case TK_PERMUTATION:
        case TK_COMBINATION:
            first = level + 1;
            second = level + 1;
            break;
        case TK_ROOT:
        case TK_BRACKETS:
            // Only list 1 moves up; list 0 stays at the level of the token.
            second = level + 1;
            break;
        case TK_CODEDRAW2:
        case TK_LIMIT:
            // From level 0, a token with the text "@" puts list 0 at 1.25 and list 1 at 1; with
            // another text both stand at 1.
            first = token->text == QLatin1String("@") ? level + 1.25 : level + 1;
            second = level + 1;
            thirdToo = true;
            break;
        case TK_INTEGRAL:
            first = level + 1;
            second = level + 1;
            thirdToo = true;
            break;
        case TK_SUBSCRIPT:
            // Steps add up through nesting: a subscript inside a power at level 0 is itself at
            // level 1, and its contents are at 2.5.
            first = level + 1.5;
            second = level + 1.5;
            break;
        default:
            break;
        }
        token->m_tokenlist[0].setLevelAt(first, depth + 1);
        token->m_tokenlist[1].setLevelAt(second, depth + 1);
        // The third list takes the plain level, so the body of a big operator is as large as the
        // text around it.
        if (thirdToo)
            token->m_tokenlist[2].setLevelAt(level, depth + 1);
    }
}

void WzQTokenList::addLevel(int amount)
{
    addLevelAt(amount, 0);
}

void WzQTokenList::addLevelAt(int amount, int depth)
{
    if (depth >= maxNestingDepth)
        return;
    for (WzQToken *token : std::as_const(tokens)) {
        if (!token)
            continue;
        // The amount is added to the stored level, so lists 0 and 1 keep their distance from their
        // token. A later setLevel overwrites the shift.
        token->powerLevel += amount;
        token->m_tokenlist[0].addLevelAt(amount, depth + 1);
        token->m_tokenlist[1].addLevelAt(amount, depth + 1);
    }
}

void WzQTokenList::setFractionDepth(int fractionDepth)
{
    setFractionDepthAt(fractionDepth, 0);
}

void WzQTokenList::setFractionDepthAt(int fractionDepth, int depth)
{
    if (depth >= maxNestingDepth)
        return;
    for (WzQToken *token : std::as_const(tokens)) {
        if (!token)
            continue;
        token->fractionLevel = fractionDepth;
        // The small fraction itself keeps the outer depth and only its contents count one deeper.
        // With a start of 0, a small fraction inside another one gets 1, and its contents get 2.
        const int inner = token->kind == TK_SMALLFRACTION ? fractionDepth + 1 : fractionDepth;
        token->m_tokenlist[0].setFractionDepthAt(inner, depth + 1);
        token->m_tokenlist[1].setFractionDepthAt(inner, depth + 1);
    }
}

void WzQTokenList::setRunningOffsets()
{
    // Widths come from measuring; a damaged extent must not overflow the int conversion.
    constexpr double limit = std::numeric_limits<int>::max();
    int running = 0;
    for (WzQToken *token : std::as_const(tokens)) {
        if (!token)
            continue;
        // The offset is stored before the token's own width is added, so the first token stands at
        // 0.
        token->offset = running;
        const double next = running + token->extent.width;
        // The sum is cut to a whole number after each token, so fractions do not build up: widths
        // of 10.6 and 10.6 give a running sum of 10 and then 20. A sum that is not finite is
        // dropped, and the next token gets the same offset.
        running = std::isfinite(next) ? static_cast<int>(qBound(-limit, next, limit)) : running;
    }
}

namespace {

// Steps through single-token wrappers of the given kinds; null when a wrapper holds other than
// exactly one token.
const WzQToken *unwrapSingle(const WzQTokenList &list, std::initializer_list<int> wrappers)
{
    const WzQTokenList *current = &list;
    // The bound ends a cycle of wrappers, which would otherwise loop forever; running out of steps
    // counts as no match.
    for (int depth = 0; depth < WzQTokenList::maxNestingDepth; ++depth) {
        if (current->count() != 1)
            return nullptr;
        const WzQToken *token = current->GetAt(0);
        // A null entry is returned as it is, so callers must test the result before reading its
        // kind.
        if (!token || std::find(wrappers.begin(), wrappers.end(), token->kind) == wrappers.end())
            return token;
        current = &token->m_tokenlist[0];
    }
    return nullptr;
}

} // namespace

double WzQTokenList::singleNumberValue() const
{
    // A column counts as a wrapper here and is entered through its list 0. Brackets around a lone
    // 7 give 7, but a list with a second token gives 0.
    const WzQToken *token = unwrapSingle(*this, {TK_TERMGROUP, TK_BRACKETS, TK_COLUMN});
    if (!token || token->kind != TK_NUMBER)
        return 0.0;
    return textToNumber(token->text, true);
}

double WzQTokenList::columnNumberValue() const
{
    // TK_COLUMN is not among the wrappers, so the search stops at the column itself and its list 1
    // can be read.
    const WzQToken *token = unwrapSingle(*this, {TK_TERMGROUP, TK_BRACKETS});
    if (!token || token->kind != TK_COLUMN)
        return 0.0;
    return token->m_tokenlist[1].singleNumberValue();
}

namespace {

// Decides from two neighbouring kinds alone. A power ends an operand but does not start one, so a
// variable followed by its power gets no sign, while a variable after that power does.
bool writesImpliedProduct(int previous, int current)
{
    const bool currentIsOperand = current == TK_NUMBER || current == TK_VARIABLE
        || current == TK_BRACKETS || current == TK_GREEK;
    switch (previous) {
    case TK_NUMBER:
    case TK_VARIABLE:
    case TK_BRACKETS:
    case TK_GREEK:
    case TK_POWER:
    case TK_BRACKETPOWER:
        return currentIsOperand;
    case TK_FRACTION:
        // After a fraction only a variable or a Greek letter counts as a factor; a number or a
        // bracket there gets no sign.
        return current == TK_VARIABLE || current == TK_GREEK;
    default:
        return false;
    }
}

} // namespace

QString WzQTokenList::toLinearText(bool forCalculator) const
{
    return toLinearTextAt(forCalculator, 0);
}

QString WzQTokenList::toLinearTextAt(bool forCalculator, int depth) const
{
    QString result;
    if (depth >= maxNestingDepth)
        return result;
    // TK_ERROR matches no case in writesImpliedProduct, so no sign is written before the first
    // token.
    int previousKind = TK_ERROR;
    const WzQToken *previous = nullptr;
    for (const WzQToken *token : tokens) {
        if (!token)
            continue;
        // Spaces write nothing and leave the previous kind alone, so "2 x" still reads 2*x.
        if (token->kind == TK_SPACE || token->kind == TK_NOSPACE)
            continue;
        if (writesImpliedProduct(previousKind, token->kind))
            result += QLatin1Char('*');
        // A negative number joined to its sign and raised to a power means minus the power.
        if (previous && previousKind == TK_NUMBER
            && (token->kind == TK_POWER || token->kind == TK_BRACKETPOWER)
            && textToNumber(previous->text, true) < 0) {
            // The last minus in the result is taken as the sign of the number just written. "-3"
            // becomes "-1*3", so a following power of 2 applies to the 3 alone and the value is
            // -9, not 9. Without a minus in the result nothing is inserted.
            const qsizetype minus = result.lastIndexOf(QLatin1Char('-'));
            if (minus >= 0)
                result.insert(minus + 1, QLatin1String("1*"));
        }
        result += token->toLinearTextAt(forCalculator, depth);
        previousKind = token->kind;
        previous = token;
    }
    return result;
}

namespace {

// Always and Never settle the question by the kind alone; ByChildren passes it on to child lists 0
// and 1.
enum class Tallness
{
    Always,
    Never,
    ByChildren
};

// A kind missing from the cases is judged by its children, so a new kind that is tall by itself
// must be listed under Always, or brackets around it may not stretch.
Tallness tallnessOfKind(int kind)
{
    switch (kind) {
    case TK_SQRT:
    case TK_ROOT:
    case TK_ROOTBASE:
    case TK_CODEDRAW2:
    case TK_MODIFIER:
    case TK_ABVECTOR:
    case TK_FRACTION:
    case TK_COLUMN:
    case TK_IVRIGHT:
    case TK_IVLEFT:
    case TK_IVBOTH:
    case TK_MATRIX:
    case TK_ARC:
    case TK_LONGDIV:
    case TK_PERMUTATION:
    case TK_COMBINATION:
    case TK_WHOLENUMBER:
    case TK_SMALLFRACTION:
    case TK_BOX:
    case TK_DBOX:
    case TK_CANCEL:
    case TK_RESERVED68:
    case TK_ARCUNDER:
    case TK_STRIKE:
    case TK_CROSS:
    case TK_BRACEUNDER:
    case TK_BRACEOVER:
    case TK_BRACKETUNDER:
    case TK_BRACKETOVER:
    case TK_TEXTOVER:
    case TK_TEXTUNDER:
    case TK_FORCELARGEBRACKET:
    case TK_BRACKETPOWER:
    case TK_TRI:
    case TK_TABLE:
    case TK_GRID:
    case TK_TABLEC:
    case TK_TABLEL:
    case TK_TABLER:
    case TK_TABLEN:
    case TK_GRIDC:
    case TK_GRIDR:
    case TK_GRIDL:
    case TK_GRIDN:
    case TK_MATRIXC:
    case TK_MATRIXR:
    case TK_MATRIXL:
    case TK_MATRIXN:
    case TK_MATRIXNEW:
    case TK_LABELMATRIX:
    case TK_RLABELMATRIX:
        return Tallness::Always;
    case TK_INTEGRAL:
    case TK_LIMIT:
    case TK_TABLEROW:
    case TK_TABLECELL:
    case TK_TALLY:
    case TK_OPTIONS:
    case TK_NUMBERBRACKETPRODUCT:
    case TK_NUMBERGROUPPRODUCT:
    case TK_BRACKETPAIRPRODUCT:
        // Never covers the contents too: a fraction inside a TK_INTEGRAL does not make the list
        // tall.
        return Tallness::Never;
    default:
        // TK_POWER lands here, so a power holding a plain number is not tall, but one with a
        // fraction in list 0 or 1 is.
        return Tallness::ByChildren;
    }
}

} // namespace

bool WzQTokenList::containsTallToken() const
{
    return containsTallTokenAt(0);
}

bool WzQTokenList::containsTallTokenAt(int depth) const
{
    // Content nested too deep to be searched counts as not tall.
    if (depth >= maxNestingDepth)
        return false;
    for (const WzQToken *token : tokens) {
        if (!token)
            continue;
        switch (tallnessOfKind(token->kind)) {
        case Tallness::Always:
            return true;
        case Tallness::Never:
            // This leaves the switch only; the loop goes on, as a later token may still be tall.
            break;
        case Tallness::ByChildren:
            if (token->m_tokenlist[0].containsTallTokenAt(depth + 1)
                || token->m_tokenlist[1].containsTallTokenAt(depth + 1))
                return true;
            break;
        }
    }
    return false;
}

QString WzQTokenList::toNumericText() const
{
    return toNumericTextAt(0);
}

QString WzQTokenList::toNumericTextAt(int depth) const
{
    QString result;
    if (depth >= maxNestingDepth)
        return result;
    int previousKind = TK_ERROR;
    for (const WzQToken *token : tokens) {
        // Unlike toLinearTextAt, this skips only TK_NOSPACE. A TK_SPACE becomes the previous kind,
        // so two numbers with one between them get no sign, while two numbers parted by a
        // TK_NOSPACE do.
        if (!token || token->kind == TK_NOSPACE)
            continue;
        if (previousKind == TK_NUMBER && token->kind == TK_NUMBER)
            result += QLatin1Char('*');
        result += token->toNumericTextAt(depth);
        previousKind = token->kind;
    }
    return result;
}
