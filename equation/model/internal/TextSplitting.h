#pragma once

#include "WzQTranslation.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <utility>

class Quenra;
class WzQTokenList;
class WzQTranslationTable;

// The first passes of a parse: they cut the untyped (TK_RAW) tokens of an equation's root list
// into typed tokens, left to right, leaving what no pass recognises untyped for the next one.
// They never descend into child lists, and each ends by removing the empty untyped tokens.
// Every match in a token is found, and the text after a cut is scanned as a text of its own:
// its first character counts as a start.

// Runs between U+250C and U+2510 (either opens or closes; an open run reaches the end) become
// TK_EQUATIONTEXT tokens without their markers.
void splitEquationTextRuns(Quenra &equation);
// The same for runs between any two of U+0022, U+2514 and U+2518, as TK_QUOTED tokens; a run
// in quotation marks keeps them.
void splitQuotedRuns(Quenra &equation);
// Every table word found becomes a token of its entry's kind, with the replacement as text and
// the word as typed as second text. The replacement of an untyped (macro) entry is not searched
// again by the same pass.
void applyTranslationTable(Quenra &equation, const WzQTranslationTable &table);
// As applyTranslationTable, for words that stand between " ", U+00BB or "!" (or the ends of the
// text). A "!" beside a cut word is used up.
void applyDelimitedTranslationTable(Quenra &equation, const WzQTranslationTable &table);
// Digit runs with at most one decimal point of the system locale become TK_NUMBER tokens; a
// lone "." becomes a TK_QUOTED "."; a full stop that ends a longer run stays outside it.
void splitNumbers(Quenra &equation);
// Each character of the set found becomes a one-character token of the kind.
void splitByCharacters(Quenra &equation, const QString &characters, int kind);
// splitByCharacters for each set in turn, done in one cut: a character takes the kind of the
// first set that holds it, as the first of the separate cuts would have taken it.
void splitByCharacterSets(Quenra &equation, const QList<std::pair<QString, int>> &sets);
// Removes the untyped tokens whose text is empty.
void removeEmptyRawTokens(WzQTokenList &list);

// The length minus one of the first non-empty table word, in table order, that begins the
// text; -1 when none does.
int findTranslationPrefix(const WzQTranslationTable &table, QStringView text);
// The first entry, in table order, whose non-empty word begins the text, which is cut to that
// word; an empty entry (kind TK_ERROR) when none does.
WzQTranslation translationEntryFor(const WzQTranslationTable &table, QString &text);
