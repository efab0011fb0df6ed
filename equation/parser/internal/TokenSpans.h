#pragma once

#include "WzQToken.h"
#include "WzQTokenKind.h"

#include <QList>
#include <QtGlobal>
#include <QString>
#include <QVarLengthArray>

#include <algorithm>
#include <bitset>
#include <initializer_list>
#include <utility>

class WzQToken;
class WzQTokenFactory;
class WzQTokenList;

// Small navigation and editing steps shared by the structure passes of the parser: kind tests
// that accept a missing token, finding balancing brackets, moving a run of tokens into a child
// list, and the bracket marks.
namespace TokenSpans {

// Whether the token exists and has one of the kinds. Every pass asks these of most tokens, so
// they are inline where the kinds are known.
inline bool hasKind(const WzQToken *token, std::initializer_list<int> kinds)
{
    return token && std::find(kinds.begin(), kinds.end(), token->kind) != kinds.end();
}
inline bool hasKind(const WzQToken *token, int kind)
{
    return token && token->kind == kind;
}
// Whether any token of the list has one of the kinds: a pass that edits only at such tokens
// leaves the list alone without one.
inline bool containsKind(const WzQTokenList &list, std::initializer_list<int> kinds)
{
    // One look-up per token rather than a search of the kinds, which can be many.
    std::bitset<tokenKindCount> wanted;
    for (const int kind : kinds) {
        if (kind >= 0 && kind < tokenKindCount)
            wanted.set(std::size_t(kind));
    }
    return std::any_of(list.tokens.cbegin(), list.tokens.cend(), [&](const WzQToken *token) {
        return token && token->kind >= 0 && token->kind < tokenKindCount
            && wanted.test(std::size_t(token->kind));
    });
}
// Whether the text is exactly one character of the set.
bool isOneCharacterOf(const QString &text, const QString &characters);

// Moves the tokens first to last (inclusive, clamped to the list) to the end of the target and
// removes them from the list.
void moveSpan(WzQTokenList &list, int first, int last, WzQTokenList &target);
// Gives a typed open the text "L" and its close the text "R", so the pair groups without
// being drawn; tokens of other kinds keep their texts.
void markArgumentBrackets(WzQToken *open, WzQToken *close);
// A new token of the kind with the text.
WzQToken *createTokenWithText(WzQTokenFactory &factory, int kind, const QString &text);
// Every child list below the list, at any depth, each after all the lists below it; the list
// itself comes last. Gathered without recursion, so a pass that works list by list from the
// leaves up reaches any depth. A typical tree's lists fit in the array without a heap block,
// which matters as about ten passes walk the tree this way in every parse.
using TreeLists = QVarLengthArray<WzQTokenList *, 64>;
TreeLists listsBottomUp(WzQTokenList &list);

// From the index on: the last open before the first close that follows an open, and that close
// (-1 each when not found). The innermost pair that closes first.
std::pair<int, int> innermostBracketPair(const WzQTokenList &list, int from);
// In plain text: the ")" that balances the "(" at the position (-1 when the text ends first),
// the position itself for any other character, -1 past the end.
int matchingParenthesisInText(const QString &text, int position);

// Tokens stepped over on this thread by the walks to a balancing bracket, past spaces and along
// exponent runs, since the counter was last set to 0: the work counter by which tests see that
// a long text is walked in time proportional to its length.
qint64 &walkedTokens();
// Tokens shifted along a token list on this thread by the structure passes' inserts and removals
// (a token put in or taken out moves every token on the side that has to make room), since the
// counter was last set to 0: the work counter by which tests see that the passes edit a long
// list in time proportional to its length.
qint64 &movedTokens();

// The walks to a balancing bracket serve every list that has GetAt and count (WzQTokenList and
// the parser's CursorTokenList).

// Walks from the bracket at the index in the step's direction (1 forwards from an open, -1
// backwards from a close) to the bracket that balances it; -1 when the list ends first.
template<class List>
int balancingBracket(const List &list, int index, int step)
{
    const int same = list.GetAt(index)->kind;
    const int other = same == TK_OPEN ? TK_CLOSE : TK_OPEN;
    int depth = 0;
    qint64 &walked = walkedTokens();
    for (int i = index + step; i >= 0 && i < list.count(); i += step) {
        ++walked;
        const int kind = list.GetAt(i)->kind;
        if (kind == same) {
            ++depth;
        } else if (kind == other) {
            if (depth == 0)
                return i;
            --depth;
        }
    }
    return -1;
}

// The close that balances the open at the index (-1 when the list ends first); the index itself
// for any other token; -1 for an index outside the list.
template<class List>
int matchingClose(const List &list, int index)
{
    const WzQToken *token = list.GetAt(index);
    if (!token)
        return -1;
    if (token->kind != TK_OPEN)
        return index;
    return balancingBracket(list, index, 1);
}

// The open that balances the close at the index, counting backwards; -1 when there is none or
// the token is not a close.
template<class List>
int matchingOpen(const List &list, int index)
{
    if (!hasKind(list.GetAt(index), TK_CLOSE))
        return -1;
    return balancingBracket(list, index, -1);
}

// The first index at or after the index whose token is neither a space nor a no-space mark.
template<class List>
int skipSpaces(const List &list, int index)
{
    qint64 &walked = walkedTokens();
    while (hasKind(list.GetAt(index), {TK_SPACE, TK_NOSPACE})) {
        ++walked;
        ++index;
    }
    return index;
}

// The last index of the argument that starts at the index: the matching close of an open, the
// index itself for any other token, the last index of the list when an open is unmatched.
template<class List>
int argumentEnd(const List &list, int index)
{
    const int end = matchingClose(list, index);
    return end < 0 ? list.count() - 1 : end;
}

} // namespace TokenSpans
