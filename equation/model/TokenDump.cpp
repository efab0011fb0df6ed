/*
 * Appends a token tree to the caller's string by mutual recursion: the list step writes indent and
 * index before each token, and the token step descends into its child lists.
 */
#include "TokenDump.h"

#include "NumberText.h"
#include "WzQToken.h"
#include "WzQTokenKind.h"
#include "WzQTokenList.h"

namespace {

void dumpListAt(const WzQTokenList &list, QString &output, const QString &indent, int depth);

void dumpTokenAt(const WzQToken *token, QString &output, const QString &indent, int depth)
{
    // A null list entry still shows its index, with nothing after " - ".
    if (!token)
        return;
    output += tokenKindDumpName(token->kind);
    // With empty text the modifier is left out too.
    if (!token->text.isEmpty())
        output += QLatin1String(" \"") + token->text + WzQToken::modifierText(token->modifier)
            + QLatin1Char('"');
    if (token->number != 0)
        output += QLatin1Char(' ') + QString::number(token->number) + QLatin1Char(' ');
    output += QLatin1String(" | ");
    // Ends the descent in cyclic or very deep trees; the token itself is already written.
    if (depth >= WzQTokenList::maxNestingDepth)
        return;
    for (int i = 0; i < WzQToken::childListCount; ++i) {
        const WzQTokenList &child = token->m_tokenlist[i];
        // Under indent "+1", the third child list (i = 2) gets "+1+3".
        if (!child.isEmpty())
            dumpListAt(
                child, output, indent + QLatin1Char('+') + QString::number(i + 1), depth + 1);
    }
}

void dumpListAt(const WzQTokenList &list, QString &output, const QString &indent, int depth)
{
    for (int i = 0; i < list.count(); ++i) {
        output += indent + numberToText(i) + QLatin1String(" - ");
        dumpTokenAt(list.GetAt(i), output, indent, depth);
    }
}

} // namespace

void dumpToken(const WzQToken *token, QString &output, const QString &indent)
{
    dumpTokenAt(token, output, indent, 0);
}

void dumpTokenList(const WzQTokenList &list, QString &output, const QString &indent)
{
    dumpListAt(list, output, indent, 0);
}
