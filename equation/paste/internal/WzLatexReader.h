#pragma once

#include "WzLatexArgument.h"

#include <QChar>
#include <QList>
#include <QString>

// The LaTeX half of the paste converter: pasted LaTeX becomes equation text by ordered
// replacements. Environments become the matrix and grid forms, braces become group markers,
// commands with arguments are rebuilt by one handler each (inner commands first), symbol
// commands become equation words, and a last set of replacements settles subscripts, spaces and
// the markers. What it does not know passes through as text.
class WzLatexReader
{
public:
    // Returns the text that replaces a command and the arguments read after it.
    using LatexHandler = QString (*)(
        const QList<WzLatexArgument> &arguments, const QString &command, const QString &extra);

    // Escaped braces wait as these while every other brace is a group marker; they come back as
    // "!{" and "}!".
    static constexpr QChar parkedOpenBrace = QChar(0x255F);
    static constexpr QChar parkedCloseBrace = QChar(0x2562);

    // The whole conversion. A text that needs more work than its allowance comes back unchanged.
    static QString toEquationText(const QString &text);

    // Rewrites every occurrence of the command, the last one first, so that a command inside
    // another's argument is rewritten before the outer one reads it. An occurrence followed by a
    // letter is the start of a longer command name and stays as it is. Returns false, leaving the
    // text as it was, when the text needs more work than its allowance.
    static bool replaceLatexCommand(QString &text, const QString &command, const QString &extra,
        LatexHandler handler, int maxArguments);
    // Reads up to maxArguments arguments from position; returns the position after them,
    // spaces skipped before the stop included. A group without its close ends the list there.
    static int readLatexArguments(
        QList<WzLatexArgument> &arguments, const QString &text, int position, int maxArguments);
    // Symbol commands, Greek letters, function names and a few layout commands become equation
    // words; each is matched as a whole command name.
    static QString latexSymbolsToEquationText(const QString &text);
};
