#pragma once

#include <QList>
#include <QtGlobal>
#include <QString>

#include <initializer_list>
#include <utility>

class WzQToken;
class WzQTokenFactory;
class WzQTokenList;

// Small navigation and editing steps shared by the structure passes of the parser: kind tests
// that accept a missing token, finding balancing brackets, moving a run of tokens into a child
// list, and the bracket marks.
namespace TokenSpans {

// Whether the token exists and has one of the kinds.
bool hasKind(const WzQToken *token, std::initializer_list<int> kinds);
bool hasKind(const WzQToken *token, int kind);
// Whether the text is exactly one character of the set.
bool isOneCharacterOf(const QString &text, const QString &characters);

// The last index of the argument that starts at the index: the matching close of an open, the
// index itself for any other token, the last index of the list when an open is unmatched.
int argumentEnd(const WzQTokenList &list, int index);
// Moves the tokens first to last (inclusive, clamped to the list) to the end of the target and
// removes them from the list.
void moveSpan(WzQTokenList &list, int first, int last, WzQTokenList &target);
// The first index at or after the index whose token is neither a space nor a no-space mark.
int skipSpaces(const WzQTokenList &list, int index);
// Gives a typed open the text "L" and its close the text "R", so the pair groups without
// being drawn; tokens of other kinds keep their texts.
void markArgumentBrackets(WzQToken *open, WzQToken *close);
// A new token of the kind with the text.
WzQToken *createTokenWithText(WzQTokenFactory &factory, int kind, const QString &text);
// Every child list below the list, at any depth, each after all the lists below it; the list
// itself comes last. Gathered without recursion, so a pass that works list by list from the
// leaves up reaches any depth.
QList<WzQTokenList *> listsBottomUp(WzQTokenList &list);

// The close that balances the open at the index (-1 when the list ends first); the index itself
// for any other token; -1 for an index outside the list.
int matchingClose(const WzQTokenList &list, int index);
// The open that balances the close at the index, counting backwards; -1 when there is none or
// the token is not a close.
int matchingOpen(const WzQTokenList &list, int index);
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

} // namespace TokenSpans
