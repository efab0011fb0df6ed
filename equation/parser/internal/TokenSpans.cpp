/*
 * Helpers the structure passes use to cut, mark and search token lists, plus the two per-thread
 * work counters. Apart from moveSpan, nothing here changes which tokens a list holds; the searches
 * only read and report a miss as -1. moveSpan also adds to the moved counter, while the walked
 * counter is fed by the header's templates.
 */
#include "TokenSpans.h"

#include "OperandBracketing.h"
#include "WzQToken.h"
#include "WzQTokenFactory.h"
#include "WzQTokenKind.h"
#include "WzQTokenList.h"

#include <algorithm>

namespace TokenSpans {

bool isOneCharacterOf(const QString &text, const QString &characters)
{
    return text.size() == 1 && characters.contains(text.at(0));
}

void moveSpan(WzQTokenList &list, int first, int last, WzQTokenList &target)
{
    // On an empty list last becomes -1, so the check below returns before anything moves.
    first = std::max(first, 0);
    last = std::min(last, list.count() - 1);
    if (first > last)
        return;
    target.tokens.append(list.tokens.mid(first, last - first + 1));
    // Counts the tokens behind the span, which the removal shifts, so it must run before the list
    // shrinks: taking 2 to 4 out of 10 tokens adds 5.
    movedTokens() += list.count() - 1 - last;
    list.tokens.remove(first, last - first + 1);
}

void markArgumentBrackets(WzQToken *open, WzQToken *close)
{
    if (hasKind(open, TK_OPEN))
        open->setText(QStringLiteral("L"));
    if (hasKind(close, TK_CLOSE))
        close->setText(QStringLiteral("R"));
}

WzQToken *createTokenWithText(WzQTokenFactory &factory, int kind, const QString &text)
{
    WzQToken *token = factory.createToken(kind);
    token->text = text;
    return token;
}

TreeLists listsBottomUp(WzQTokenList &list)
{
    // Parents come before their children in this walk; reversed, every list follows the lists
    // below it.
    TreeLists order;
    QVarLengthArray<WzQTokenList *, 32> pending {&list};
    while (!pending.isEmpty()) {
        WzQTokenList *current = pending.last();
        pending.removeLast();
        order.append(current);
        for (WzQToken *token : std::as_const(current->tokens)) {
            for (WzQTokenList &child : token->m_tokenlist) {
                // Empty child lists are left out of the result; the starting list is included even
                // when empty.
                if (!child.isEmpty())
                    pending.append(&child);
            }
        }
    }
    std::reverse(order.begin(), order.end());
    return order;
}

std::pair<int, int> innermostBracketPair(const WzQTokenList &list, int from)
{
    std::pair<int, int> pair(-1, -1);
    for (int i = qMax(from, 0); i < list.count(); ++i) {
        const int kind = list.GetAt(i)->kind;
        if (kind == TK_OPEN) {
            // A later open replaces an earlier one, so "(", "(", ")" at 0 to 2 gives (1, 2).
            // Without a close, first keeps the last open and only second stays -1.
            pair.first = i;
        } else if (kind == TK_CLOSE && pair.first >= 0) {
            pair.second = i;
            break;
        }
    }
    return pair;
}

int matchingParenthesisInText(const QString &text, int position)
{
    if (position < 0 || position >= text.size())
        return -1;
    if (text.at(position) != QLatin1Char('('))
        return position;
    // Counts nested opens still waiting for their close: in "(a(b)c)" from 0 it rises to 1 and
    // falls back, so 6 is returned.
    int depth = 0;
    for (int i = position + 1; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('(')) {
            ++depth;
        } else if (text.at(i) == QLatin1Char(')')) {
            if (depth == 0)
                return i;
            --depth;
        }
    }
    return -1;
}

qint64 &walkedTokens()
{
    thread_local qint64 walked = 0;
    return walked;
}

qint64 &movedTokens()
{
    thread_local qint64 moved = 0;
    return moved;
}

} // namespace TokenSpans
