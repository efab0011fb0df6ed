#include "BracketGrouping.h"

#include "CursorTokenList.h"
#include "OperandBracketing.h"
#include "TablePasses.h"
#include "TokenSpans.h"
#include "WzQToken.h"
#include "WzQTokenFactory.h"
#include "WzQTokenKind.h"
#include "WzQTokenList.h"

#include <QList>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace TokenSpans;

namespace {

constexpr int maxDepth = WzQTokenList::maxNestingDepth;
constexpr int maxMatrixRows = 20;

void forEachNonEmptyChild(WzQToken *token, const auto &pass, int depth)
{
    for (WzQTokenList &child : token->m_tokenlist) {
        if (!child.isEmpty())
            pass(child, depth + 1);
    }
}

// One open bracket whose contents are being gathered.
struct OpenGroup
{
    WzQToken *open = nullptr;
    QList<WzQToken *> contents;
};

WzQToken *makeBracketGroup(
    WzQTokenFactory &factory, const OpenGroup &group, const QString &closeText)
{
    WzQToken *bracket = createTokenWithText(
        factory, TK_BRACKETS, group.open->text + QLatin1Char(',') + closeText);
    bracket->m_tokenlist[0].tokens = group.contents;
    if (group.contents.isEmpty())
        bracket->m_tokenlist[0].append(createTokenWithText(factory, TK_SPACE, QStringLiteral(" ")));
    return bracket;
}

// Grouping the innermost pair that closes first, again and again, pairs each close with the
// nearest open still unpaired; a stack does the same in one sweep. A close with no open left
// stays as it is, and the opens still unpaired at the end each take the rest of the list, the
// last one first.
void groupBracketPairsInList(WzQTokenList &list, WzQTokenFactory &factory)
{
    // Without an open the sweep would give the list back as it is.
    if (std::none_of(list.tokens.cbegin(), list.tokens.cend(),
            [](const WzQToken *token) { return token->kind == TK_OPEN; }))
        return;
    QList<WzQToken *> result;
    result.reserve(list.tokens.size());
    // Brackets rarely nest deeply, so the open groups stay on the stack of the call.
    QVarLengthArray<OpenGroup, 8> stack;
    auto output
        = [&]() -> QList<WzQToken *> & { return stack.isEmpty() ? result : stack.last().contents; };
    const auto takeLast = [&] {
        OpenGroup group = std::move(stack.last());
        stack.removeLast();
        return group;
    };
    for (WzQToken *token : std::as_const(list.tokens)) {
        if (token->kind == TK_OPEN) {
            stack.append(OpenGroup {token, {}});
        } else if (token->kind == TK_CLOSE && !stack.isEmpty()) {
            const OpenGroup group = takeLast();
            output().append(makeBracketGroup(factory, group, token->text));
        } else {
            output().append(token);
        }
    }
    while (!stack.isEmpty()) {
        const OpenGroup group = takeLast();
        output().append(makeBracketGroup(factory, group, QString()));
    }
    list.tokens = result;
}

// Splitting limits at a separator can leave the brackets that the operand passes inserted
// around it without their partners; those would show as stray brackets in the limit's text.
void dropUnpairedInsertedBrackets(WzQTokenList &list)
{
    QList<int> opens;
    QList<int> unpaired;
    for (int i = 0; i < list.count(); ++i) {
        const WzQToken *token = list.GetAt(i);
        if (token->kind == TK_OPEN)
            opens.append(i);
        else if (token->kind == TK_CLOSE && !opens.isEmpty())
            opens.removeLast();
        else if (token->kind == TK_CLOSE)
            unpaired.append(i);
    }
    unpaired.append(opens);
    std::sort(unpaired.begin(), unpaired.end());
    for (int k = static_cast<int>(unpaired.size()) - 1; k >= 0; --k) {
        if (list.GetAt(unpaired.at(k))->text.isEmpty())
            list.removeAt(unpaired.at(k));
    }
}

bool takesBody(const WzQToken *op, bool withIntegralWord)
{
    if (op->kind == TK_INTEGRAL)
        return true;
    if (op->kind != TK_CODEDRAW2)
        return false;
    const QString &text = op->text;
    return text == QLatin1String("sigma") || text == QLatin1String("sum")
        || text == QLatin1String("product") || (withIntegralWord && text == QLatin1String("int"));
}

// The index after the body of a big operator that starts at start: the body runs over whole
// bracket groups and ends before a token that stops it outside any group.
int bodyEnd(const WzQTokenList &list, int start, const auto &stops)
{
    int end = start;
    int depth = 0;
    while (const WzQToken *token = list.GetAt(end)) {
        if (depth <= 0 && stops(token))
            break;
        if (token->kind == TK_OPEN)
            ++depth;
        else if (token->kind == TK_CLOSE)
            --depth;
        ++end;
    }
    return end;
}

// The body after the limits bracket that closes at close: see groupBigOperatorLimits.
void takeBodyAfterLimits(WzQTokenList &list, int close, WzQToken *op)
{
    int start = close + 1;
    const WzQToken *first = list.GetAt(start);
    const bool skip = hasKind(first, {TK_SPACE, TK_NOSPACE})
        || (hasKind(first, TK_CLOSE) && first->text.isEmpty());
    if (skip)
        ++start;
    // A close at depth 0 ends the group around the operator, never the body.
    const int end = bodyEnd(list, start, [](const WzQToken *token) {
        return hasKind(token, {TK_SPACE, TK_NOSPACE, TK_NEWLINE, TK_NEWCELL, TK_CLOSE})
            || token->text == QLatin1String("[");
    });
    moveSpan(list, start, end - 1, op->m_tokenlist[2]);
    // A skipped close ends the group that the operand passes put around the operator; it
    // stays, or that group's open would pair with a close further on.
    if (skip && first->kind != TK_CLOSE)
        list.removeAt(close + 1);
}

// A limit towards a value from above or below shows its sign raised.
void raiseOneSidedLimitSign(WzQToken *op, WzQTokenFactory &factory)
{
    WzQTokenList &lower = op->m_tokenlist[0];
    const WzQToken *sign = lower.GetAt(lower.count() - 1);
    if (op->text != QLatin1String("lim") || !hasKind(sign, {TK_ADD, TK_SUBTRACT}))
        return;
    WzQToken *power = factory.createToken(TK_POWER);
    power->m_tokenlist[0].append(createTokenWithText(
        factory, sign->kind, sign->kind == TK_ADD ? QStringLiteral("+") : QStringLiteral("-")));
    lower.SetAt(lower.count() - 1, power);
}

void groupBigOperatorLimitsAt(WzQTokenList &list, WzQTokenFactory &factory, int depth);

void takeBracketedLimits(WzQTokenList &list, int i, WzQTokenFactory &factory, int depth)
{
    WzQToken *op = list.GetAt(i);
    const int close = matchingClose(list, i + 1);
    const int last = close >= 0 ? close - 1 : list.count() - 1;
    // The limits split at the last separator that stands in no typed bracket inside the limits
    // bracket; the brackets the operand passes put around the separator do not count.
    int separator = -1;
    int typedDepth = 0;
    for (int j = i + 2; j <= last; ++j) {
        const WzQToken *token = list.GetAt(j);
        if (token->kind == TK_OPEN && !token->text.isEmpty())
            ++typedDepth;
        else if (token->kind == TK_CLOSE && !token->text.isEmpty())
            --typedDepth;
        else if (token->kind == TK_SEPARATOR && typedDepth <= 0)
            separator = j;
    }
    for (WzQTokenList &child : op->m_tokenlist)
        child.clear();
    const bool split = separator >= 0 && op->text != QLatin1String("@");
    const int lowerEnd = split ? separator - 1 : last;
    op->m_tokenlist[0].tokens = list.tokens.mid(i + 2, std::max(lowerEnd - i - 1, 0));
    if (split) {
        op->m_tokenlist[1].tokens = list.tokens.mid(separator + 1, last - separator);
        dropUnpairedInsertedBrackets(op->m_tokenlist[0]);
        dropUnpairedInsertedBrackets(op->m_tokenlist[1]);
    }
    if (close >= 0 && takesBody(op, false))
        takeBodyAfterLimits(list, close, op);
    raiseOneSidedLimitSign(op, factory);
    for (WzQTokenList &child : op->m_tokenlist)
        groupBigOperatorLimitsAt(child, factory, depth + 1);
    const int bracketEnd = close >= 0 ? close : list.count() - 1;
    list.tokens.remove(i + 1, bracketEnd - i);
}

void takeBodyWithoutLimits(WzQTokenList &list, int i)
{
    WzQToken *op = list.GetAt(i);
    if (!takesBody(op, true))
        return;
    int start = i + 1;
    if (hasKind(list.GetAt(start), TK_SPACE))
        ++start;
    const int end = bodyEnd(list, start, [](const WzQToken *token) {
        return hasKind(token, {TK_SPACE, TK_CLOSE});
    });
    moveSpan(list, start, end - 1, op->m_tokenlist[2]);
}

void groupBigOperatorLimitsAt(WzQTokenList &list, WzQTokenFactory &factory, int depth)
{
    if (depth >= maxDepth)
        return;
    for (WzQToken *token : std::as_const(list.tokens))
        forEachNonEmptyChild(
            token, [&](WzQTokenList &child, int d) { groupBigOperatorLimitsAt(child, factory, d); },
            depth);
    for (int i = list.count() - 1; i >= 0; --i) {
        if (!hasKind(list.GetAt(i), {TK_CODEDRAW2, TK_INTEGRAL, TK_LIMIT}))
            continue;
        const WzQToken *next = list.GetAt(i + 1);
        if (hasKind(next, TK_OPEN) && !next->text.isEmpty())
            takeBracketedLimits(list, i, factory, depth);
        else
            takeBodyWithoutLimits(list, i);
    }
}

void groupInfixOperandsAt(WzQTokenList &list, int operatorKind, WzQTokenFactory &factory, int depth)
{
    if (depth >= maxDepth)
        return;
    const bool division = operatorKind == TK_DIVIDE;
    auto pass = [&](WzQTokenList &child, int d) {
        groupInfixOperandsAt(child, operatorKind, factory, d);
    };
    if (!containsKind(list, {operatorKind})) {
        for (int i = list.count() - 1; i >= 0; --i)
            forEachNonEmptyChild(list.GetAt(i), pass, depth);
        return;
    }
    // The walk goes from the end to the start, and each node takes the place of its operator and
    // operands beside the cursor: the closes of the groups still around it, which pile up after
    // it in a chain, stay where they are.
    CursorTokenList edited(list.tokens);
    for (int i = edited.count() - 1; i >= 0; --i) {
        WzQToken *token = edited.GetAt(i);
        if (token->kind != operatorKind) {
            forEachNonEmptyChild(token, pass, depth);
            continue;
        }
        edited.moveCursor(i);
        int rightEnd = i;
        if (i + 1 < edited.count())
            rightEnd = argumentEnd(edited, i + 1);
        int leftStart = i;
        if (i > 0) {
            leftStart = i - 1;
            const int open = matchingOpen(edited, i - 1);
            if (open >= 0)
                leftStart = open;
        }
        WzQToken *node = createTokenWithText(factory, division ? TK_FRACTION : TK_COLUMN,
            division ? QStringLiteral("/") : QString());
        node->m_tokenlist[0].tokens = edited.mid(leftStart, i - leftStart);
        node->m_tokenlist[1].tokens = edited.mid(i + 1, rightEnd - i);
        // The right operand stood after the sign, where this walk has been already (and one
        // level less deep): walking it again would find nothing to group, and in a chain
        // ("a/a/a/...") would walk the whole nested rest once per sign.
        if (!node->m_tokenlist[0].isEmpty())
            pass(node->m_tokenlist[0], depth + 1);

        // The operand passes wrapped operator and operands in one pair; the node takes the
        // place of that pair. Without it (damaged input) the node stands where they stood.
        const int wrapOpen = leftStart - 1;
        const bool wrapped = hasKind(edited.GetAt(wrapOpen), TK_OPEN)
            && hasKind(edited.GetAt(rightEnd + 1), TK_CLOSE)
            && matchingClose(edited, wrapOpen) == rightEnd + 1;
        const int place = wrapped ? wrapOpen : leftStart;
        const int removeEnd = wrapped ? rightEnd + 1 : rightEnd;
        edited.take(place, removeEnd);
        if (division) {
            WzQToken *close = factory.createToken(TK_CLOSE);
            WzQToken *open = factory.createToken(TK_OPEN);
            edited.insert(place, close);
            edited.insert(place, node);
            edited.insert(place, open);
        } else {
            edited.insert(place, node);
        }
        i = place;
    }
    list.tokens = edited.tokens();
}

int rowCountOf(const WzQToken *column)
{
    const WzQToken *second = column->m_tokenlist[1].GetAt(0);
    if (!second)
        return 0;
    return second->kind == TK_COLUMN ? columnRowCount(second) + 1 : 2;
}

void buildOldStyleMatricesAt(WzQTokenList &list, double factor, WzQTokenFactory &factory, int depth)
{
    if (depth >= maxDepth)
        return;
    for (int i = 0; i < list.count(); ++i) {
        WzQToken *token = list.GetAt(i);
        for (int c = 0; c < 2; ++c) {
            if (!token->m_tokenlist[c].isEmpty())
                buildOldStyleMatricesAt(token->m_tokenlist[c], factor, factory, depth + 1);
        }
        if (token->kind != TK_COLUMN)
            continue;
        // The run ends at its last column: spaces after it are not part of the matrix.
        int last = i;
        int rows = rowCountOf(token);
        for (int j = i + 1; hasKind(list.GetAt(j), {TK_COLUMN, TK_SPACE, TK_NOSPACE}); ++j) {
            const WzQToken *next = list.GetAt(j);
            if (next->kind == TK_COLUMN) {
                last = j;
                rows = std::max(rows, rowCountOf(next));
            }
        }
        rows = std::min(rows, maxMatrixRows);
        if (last - i < factor)
            continue;
        WzQToken *matrix = factory.createToken(TK_MATRIX);
        WzQTokenList &cells = matrix->m_tokenlist[0];
        for (int j = i; j <= last; ++j) {
            WzQToken *member = list.GetAt(j);
            for (int c = 0; c < 2 && j > i; ++c) {
                if (!member->m_tokenlist[c].isEmpty())
                    buildOldStyleMatricesAt(member->m_tokenlist[c], factor, factory, depth + 1);
            }
            if (member->kind != TK_COLUMN) {
                cells.append(member);
                continue;
            }
            const int own = std::min(rowCountOf(member), rows);
            for (int row = 0; row < rows; ++row) {
                WzQToken *cell = row < own ? columnChild(member, row) : nullptr;
                cells.append(cell ? cell : createTokenWithText(factory, TK_BRACKETS, QString()));
            }
        }
        list.tokens.remove(i + 1, last - i);
        list.SetAt(i, matrix);
    }
}

void flattenOptionTokensAt(WzQTokenList &list, int depth)
{
    if (depth >= maxDepth)
        return;
    for (WzQToken *token : std::as_const(list.tokens)) {
        if (token->kind == TK_OPTIONS) {
            token->setText(token->toLinearText(false));
            for (WzQTokenList &child : token->m_tokenlist)
                child.clear();
            continue;
        }
        for (WzQTokenList &child : token->m_tokenlist)
            flattenOptionTokensAt(child, depth + 1);
    }
}

} // namespace

void groupBracketPairs(WzQTokenList &list, WzQTokenFactory &factory)
{
    // Deep trees (a long chain of powers nests two lists per power) are grouped too: the lists
    // are visited from the leaves up without recursion.
    for (WzQTokenList *inner : listsBottomUp(list))
        groupBracketPairsInList(*inner, factory);
}

void groupBigOperatorLimits(WzQTokenList &list, WzQTokenFactory &factory)
{
    groupBigOperatorLimitsAt(list, factory, 0);
}

void groupInfixOperands(WzQTokenList &list, int operatorKind, WzQTokenFactory &factory)
{
    groupInfixOperandsAt(list, operatorKind, factory, 0);
}

void buildOldStyleMatrices(WzQTokenList &list, double factor, WzQTokenFactory &factory)
{
    // A factor that is not a number leaves single columns alone, as 1 does.
    const double clamped = std::isnan(factor) ? 1.0 : std::clamp(factor, 0.0, 1.0);
    buildOldStyleMatricesAt(list, clamped, factory, 0);
}

void flattenOptionTokens(WzQTokenList &list)
{
    flattenOptionTokensAt(list, 0);
}
