#pragma once

#include <QList>
#include <QString>

#include <initializer_list>

class WzQToken;
class WzQTokenFactory;
class WzQTokenList;

// Small editing steps shared by the structure passes of the parser: kind tests that accept a
// missing token, moving a run of tokens into a child list, and the bracket marks.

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
