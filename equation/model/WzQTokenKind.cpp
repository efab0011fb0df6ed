/*
 * Looks up a kind's two names in the constexpr kind table, after a range check that guards the
 * index.
 */
#include "WzQTokenKind.h"

QString tokenKindName(int kind)
{
    if (!isTokenKind(kind))
        return QString();
    return QString::fromLatin1(TokenKindTable::rows[kind].name);
}

QString tokenKindDumpName(int kind)
{
    if (!isTokenKind(kind))
        return QStringLiteral("TK_CONFUSED");
    return QString::fromLatin1(TokenKindTable::rows[kind].dumpName);
}
