#include "OperatorGrouping.h"

#include "CursorTokenList.h"
#include "EngineMarkers.h"
#include "OperandBracketing.h"
#include "TokenSpans.h"
#include "WzQToken.h"
#include "WzQTokenFactory.h"
#include "WzQTokenKind.h"
#include "WzQTokenList.h"

#include <QVarLengthArray>

#include <bitset>

using namespace TokenSpans;

namespace {

constexpr int maxDepth = WzQTokenList::maxNestingDepth;

using KindSet = std::bitset<tokenKindCount>;

// The kinds that occur anywhere in the tree, at any depth, as listsBottomUp reaches its lists.
KindSet kindsInTree(const WzQTokenList &list)
{
    KindSet kinds;
    QVarLengthArray<const WzQTokenList *, 64> pending {&list};
    while (!pending.isEmpty()) {
        const WzQTokenList *current = pending.back();
        pending.removeLast();
        for (const WzQToken *token : current->tokens) {
            if (!token)
                continue;
            if (token->kind >= 0 && token->kind < tokenKindCount)
                kinds.set(std::size_t(token->kind));
            for (const WzQTokenList &child : token->m_tokenlist) {
                if (!child.isEmpty())
                    pending.append(&child);
            }
        }
    }
    return kinds;
}

// Whether a pass that acts only on tokens of the kind has anything to do.
bool treeHasKind(const WzQTokenList &list, int kind)
{
    return kind >= 0 && kind < tokenKindCount && kindsInTree(list).test(std::size_t(kind));
}

void moveSpanInto(WzQTokenList &list, int first, int last, WzQTokenList &target)
{
    moveSpan(list, first, last, target);
}

void moveSpanInto(CursorTokenList &list, int first, int last, WzQTokenList &target)
{
    target.tokens.append(list.take(first, last));
}

// Moves the argument after the operator at i into the target list, marking its brackets when
// asked.
template<class List>
void takeArgument(List &list, int i, WzQTokenList &target, bool mark)
{
    // A close ends the group the operator stands in (a power with nothing after it, "a/^");
    // taken as the argument it would leave that group's open without its partner.
    if (i + 1 >= list.count() || hasKind(list.GetAt(i + 1), TK_CLOSE))
        return;
    const int end = argumentEnd(list, i + 1);
    if (mark)
        markArgumentBrackets(list.GetAt(i + 1), list.GetAt(end));
    moveSpanInto(list, i + 1, end, target);
}

// A fresh token of the operator's kind takes its place (the old token stays with the factory).
template<class List>
WzQToken *replaceByFreshToken(List &list, int i, WzQTokenFactory &factory, bool keepText)
{
    const WzQToken *old = list.GetAt(i);
    WzQToken *fresh = factory.createToken(old->kind);
    if (keepText)
        fresh->text = old->text;
    list.SetAt(i, fresh);
    return fresh;
}

void processChildren(WzQToken *token, const auto &pass, int depth)
{
    if (!token)
        return;
    for (WzQTokenList &child : token->m_tokenlist)
        pass(child, depth + 1);
}

// The family of passes in which an operator takes the one argument after it.
struct SingleArgumentRule
{
    int kind;
    bool keepText;
    bool mark;
    bool notLast;
};

// One list; the lists below it have been grouped before (see listsBottomUp), as the walk from
// the last token would have done on reaching each token. The walk goes from the end to the
// start and takes each argument from beside the cursor, so the rest of the list stays where it
// is.
void groupSingleArgumentInList(
    WzQTokenList &list, WzQTokenFactory &factory, const SingleArgumentRule &rule)
{
    if (!containsKind(list, {rule.kind}))
        return;
    CursorTokenList edited(list.tokens);
    for (int i = edited.count() - 1; i >= 0; --i) {
        if (!hasKind(edited.GetAt(i), rule.kind))
            continue;
        if (rule.notLast && i == edited.count() - 1)
            continue;
        if (rule.kind == TK_TRI && !hasKind(edited.GetAt(i + 1), TK_OPEN))
            continue;
        edited.moveCursor(i + 1);
        WzQToken *fresh = replaceByFreshToken(edited, i, factory, rule.keepText);
        takeArgument(edited, i, fresh->m_tokenlist[0], rule.mark);
    }
    list.tokens = edited.tokens();
}

void groupSingleArgument(
    WzQTokenList &list, WzQTokenFactory &factory, const SingleArgumentRule &rule)
{
    for (WzQTokenList *inner : listsBottomUp(list))
        groupSingleArgumentInList(*inner, factory, rule);
}

void groupArrowArgumentsAt(WzQTokenList &list, int depth)
{
    if (depth >= maxDepth || list.count() < 2)
        return;
    for (int i = list.count() - 1; i >= 0; --i) {
        WzQToken *arrow = list.GetAt(i);
        processChildren(
            arrow, [](WzQTokenList &child, int d) { groupArrowArgumentsAt(child, d); }, depth);
        if (!hasKind(arrow, {TK_IVRIGHT, TK_IVLEFT, TK_IVBOTH}))
            continue;
        WzQTokenList &argument = arrow->m_tokenlist[0];
        argument.clear();
        if (hasKind(list.GetAt(i + 1), TK_OPEN))
            takeArgument(list, i, argument, true);
        else if (hasKind(list.GetAt(i + 1), {TK_NUMBER, TK_GREEK, TK_VARIABLE}))
            moveSpan(list, i + 1, i + 1, argument);
        processChildren(
            arrow, [](WzQTokenList &child, int d) { groupArrowArgumentsAt(child, d); }, depth);
    }
}

// The walk goes from the end to the start and takes both operands from beside the cursor.
void groupWithOperandBeforeInList(
    WzQTokenList &root, WzQTokenFactory &factory, int kind, bool spaceForEmpty)
{
    if (!containsKind(root, {kind}))
        return;
    CursorTokenList list(root.tokens);
    for (int i = list.count() - 1; i >= 0; --i) {
        if (!hasKind(list.GetAt(i), kind))
            continue;
        list.moveCursor(i + 1);
        WzQToken *fresh = replaceByFreshToken(list, i, factory, true);
        takeArgument(list, i, fresh->m_tokenlist[0], true);
        int resume = i;
        const int open = matchingOpen(list, i - 1);
        if (open >= 0) {
            markArgumentBrackets(list.GetAt(open), list.GetAt(i - 1));
            moveSpanInto(list, open, i - 1, fresh->m_tokenlist[1]);
            resume = open;
        }
        if (spaceForEmpty) {
            WzQTokenList &right = fresh->m_tokenlist[0];
            if (right.count() == 2 && hasKind(right.GetAt(0), TK_OPEN)
                && hasKind(right.GetAt(1), TK_CLOSE))
                right.InsertAt(1, createTokenWithText(factory, TK_SPACE, QStringLiteral(" ")));
            if (fresh->m_tokenlist[1].isEmpty())
                fresh->m_tokenlist[1].append(
                    createTokenWithText(factory, TK_SPACE, QStringLiteral(" ")));
        }
        i = resume;
    }
    root.tokens = list.tokens();
}

void removeParameterMarkersInList(WzQTokenList &list)
{
    for (int i = list.count() - 1; i >= 0; --i) {
        const QString &text = list.GetAt(i)->text;
        if (text.size() == 1
            && (text.front() == QChar(EngineMarker::ValueOpen)
                || text.front() == QChar(EngineMarker::ValueClose)))
            list.removeAt(i);
    }
}

void hideBracketsAt(WzQTokenList &list, int depth)
{
    if (depth >= maxDepth)
        return;
    for (int i = 0; i < list.count(); ++i) {
        WzQToken *token = list.GetAt(i);
        hideBracketsAt(token->m_tokenlist[0], depth + 1);
        if (!hasKind(token, TK_BRACKETS) || token->text == QLatin1String("|,|")
            || !hasKind(list.GetAt(i + 1), {TK_POWER, TK_BRACKETPOWER}))
            continue;
        const WzQTokenList &inside = token->m_tokenlist[0];
        if (inside.count() == 2 && hasKind(inside.GetAt(0), TK_VARIABLE)
            && hasKind(inside.GetAt(1), TK_SUBSCRIPT))
            token->setText(QString());
    }
}

bool isInvisibleGroup(const QString &text)
{
    return text == QLatin1String(",");
}

void insertImpliedProductsInList(WzQTokenList &list, WzQTokenFactory &factory)
{
    int previousKind = TK_ERROR;
    QString previousText;
    for (int i = 0; i < list.count(); ++i) {
        const WzQToken *token = list.GetAt(i);
        if (token->kind == TK_BRACKETS) {
            int product = TK_ERROR;
            if (previousKind == TK_NUMBER)
                product = isInvisibleGroup(token->text) ? TK_NUMBERGROUPPRODUCT
                                                        : TK_NUMBERBRACKETPRODUCT;
            else if (previousKind == TK_BRACKETS && !isInvisibleGroup(token->text)
                && !isInvisibleGroup(previousText))
                product = TK_BRACKETPAIRPRODUCT;
            if (product != TK_ERROR) {
                list.insertNewToken(i, product, &factory);
                ++i;
            }
        }
        previousKind = token->kind;
        previousText = token->text;
    }
}

} // namespace

void groupPowers(WzQTokenList &list, WzQTokenFactory &factory)
{
    if (!containsKind(list, {TK_POWER, TK_BRACKETPOWER}))
        return;
    // A tower's exponents nest, and the closes of the outer ones stand after each inner one:
    // taken from beside the cursor, an argument leaves them where they are.
    CursorTokenList edited(list.tokens);
    for (int i = edited.count() - 1; i >= 0; --i) {
        if (!hasKind(edited.GetAt(i), {TK_POWER, TK_BRACKETPOWER}))
            continue;
        edited.moveCursor(i + 1);
        WzQToken *fresh = replaceByFreshToken(edited, i, factory, false);
        takeArgument(edited, i, fresh->m_tokenlist[0], false);
    }
    list.tokens = edited.tokens();
}

void groupArrowArguments(WzQTokenList &list)
{
    groupArrowArgumentsAt(list, 0);
}

void groupSubscripts(WzQTokenList &list, WzQTokenFactory &factory)
{
    if (!treeHasKind(list, TK_SUBSCRIPT))
        return;
    groupSingleArgument(list, factory, {TK_SUBSCRIPT, false, false, false});
}

void groupSquareRoots(WzQTokenList &list, WzQTokenFactory &factory)
{
    if (!treeHasKind(list, TK_SQRT))
        return;
    groupSingleArgument(list, factory, {TK_SQRT, true, true, false});
}

void groupRoots(WzQTokenList &list, WzQTokenFactory &factory)
{
    if (!treeHasKind(list, TK_ROOT))
        return;
    for (WzQTokenList *inner : listsBottomUp(list))
        groupWithOperandBeforeInList(*inner, factory, TK_ROOT, false);
}

void groupKeyword(WzQTokenList &list, WzQTokenFactory &factory, int kind)
{
    groupSingleArgument(list, factory, {kind, true, true, true});
}

void groupKeywords(WzQTokenList &list, WzQTokenFactory &factory, std::initializer_list<int> kinds)
{
    const KindSet present = kindsInTree(list);
    for (const int kind : kinds) {
        if (kind >= 0 && kind < tokenKindCount && present.test(std::size_t(kind)))
            groupKeyword(list, factory, kind);
    }
}

void groupTwoOperandKeyword(WzQTokenList &list, WzQTokenFactory &factory, int kind)
{
    if (!treeHasKind(list, kind))
        return;
    for (WzQTokenList *inner : listsBottomUp(list))
        groupWithOperandBeforeInList(*inner, factory, kind, true);
}

void removeParameterMarkers(WzQTokenList &list)
{
    for (WzQTokenList *inner : listsBottomUp(list))
        removeParameterMarkersInList(*inner);
}

void hideBracketsAroundSubscriptedBase(WzQTokenList &list)
{
    hideBracketsAt(list, 0);
}

void insertImpliedProducts(WzQTokenList &list, WzQTokenFactory &factory)
{
    // Products stand only in front of bracket groups.
    if (!treeHasKind(list, TK_BRACKETS))
        return;
    for (WzQTokenList *inner : listsBottomUp(list))
        insertImpliedProductsInList(*inner, factory);
}

void markTreeDirty(WzQTokenList &list)
{
    list.dirty = true;
    for (WzQTokenList *inner : listsBottomUp(list)) {
        for (WzQToken *token : std::as_const(inner->tokens)) {
            token->needsMeasure = true;
            for (WzQTokenList &child : token->m_tokenlist)
                child.dirty = true;
        }
    }
}
