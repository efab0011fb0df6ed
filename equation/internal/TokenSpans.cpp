/*
 * Helpers for cutting up and relabelling token lists. An argument's extent comes from argumentEnd
 * as an inclusive index, the same form moveSpan takes for its last token. Tokens are held by
 * pointer, so moving a span hands over the same objects, and the null-tolerant kind tests let
 * callers pass lookup results unchecked.
 */
#include "TokenSpans.h"

#include "OperandBracketing.h"
#include "WzQToken.h"
#include "WzQTokenFactory.h"
#include "WzQTokenKind.h"
#include "WzQTokenList.h"

#include <algorithm>

bool hasKind(const WzQToken *token, std::initializer_list<int> kinds)
{
    return token && std::find(kinds.begin(), kinds.end(), token->kind) != kinds.end();
}

bool hasKind(const WzQToken *token, int kind)
{
    return token && token->kind == kind;
}

bool isOneCharacterOf(const QString &text, const QString &characters)
{
    // The size test comes first so that at(0) is not reached on empty text.
    return text.size() == 1 && characters.contains(text.at(0));
}

int argumentEnd(const WzQTokenList &list, int index)
{
    const int end = matchingClose(list, index);
    return end < 0 ? list.count() - 1 : end;
}

void moveSpan(WzQTokenList &list, int first, int last, WzQTokenList &target)
{
    first = std::max(first, 0);
    last = std::min(last, list.count() - 1);
    // With 5 tokens, a span of -1 to 2 becomes 0 to 2; a span starting at 5 is empty and leaves
    // both lists alone.
    if (first > last)
        return;
    target.tokens.append(list.tokens.mid(first, last - first + 1));
    // Later tokens shift down, so indexes past the span are stale afterwards.
    list.tokens.remove(first, last - first + 1);
}

int skipSpaces(const WzQTokenList &list, int index)
{
    while (hasKind(list.GetAt(index), {TK_SPACE, TK_NOSPACE}))
        ++index;
    return index;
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

QList<WzQTokenList *> listsBottomUp(WzQTokenList &list)
{
    // Parents come before their children in this walk; reversed, every list follows the lists
    // below it.
    QList<WzQTokenList *> order;
    QList<WzQTokenList *> pending {&list};
    while (!pending.isEmpty()) {
        WzQTokenList *current = pending.takeLast();
        order.append(current);
        for (WzQToken *token : std::as_const(current->tokens)) {
            for (WzQTokenList &child : token->m_tokenlist) {
                // Empty child lists are left out; the starting list is included even when empty.
                if (!child.isEmpty())
                    pending.append(&child);
            }
        }
    }
    // A root holding A, which holds B, is gathered as root, A, B and returned as B, A, root.
    std::reverse(order.begin(), order.end());
    return order;
}
