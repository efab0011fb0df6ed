#pragma once

#include "WzLatexArgument.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// Turns LaTeX and MathML Presentation markup pasted from other programs into this program's
// equation text. It works on the text alone, by ordered replacements, the way the paste has
// always behaved: whatever it does not know passes through as text.
//
// Pasted text is outside input, so every conversion is bounded: the rewriting steps run from the
// end of the text towards its start and only pay for what they rewrite, and each step carries a
// work allowance proportional to its text. A text that would need more (pathological nesting or
// thousands of unclosed groups), or a paste of more than four million characters, is not
// converted: LaTeX comes back unchanged, MathML as the empty text, which the paste already takes
// as "could not convert".
class WzMathMarkupConverter
{
public:
    // Returns the text that replaces a command and the arguments read after it.
    using LatexHandler = QString (*)(
        const QList<WzLatexArgument> &arguments, const QString &command, const QString &extra);
    // Returns the text that replaces an element, given its children.
    using ElementHandler = QString (*)(const QStringList &children);

    static bool isLatex(const QString &text);
    static bool isMathML(const QString &text);

    static QString latexToEquationText(const QString &text);
    static QString mathMLToEquationText(const QString &text);

    // LaTeX steps. replaceLatexCommand rewrites every occurrence of the command, the last one
    // first, so that a command inside another's argument is rewritten before the outer one
    // reads it. It returns false, leaving the text as it was, when the text needs more work
    // than its allowance.
    static bool replaceLatexCommand(QString &text, const QString &command, const QString &extra,
        LatexHandler handler, int maxArguments);
    // Reads up to maxArguments arguments from position; returns the position after them,
    // spaces skipped before the stop included. A group without its close ends the list there.
    static int readLatexArguments(
        QList<WzLatexArgument> &arguments, const QString &text, int position, int maxArguments);
    static QString latexSymbolsToEquationText(const QString &text);

    // MathML steps. Each rewriting step returns false, leaving the text as it was, when the
    // text needs more work than its allowance.
    static QString elementContent(const QString &text, const QString &startTag, int &position);
    static QStringList splitGroups(const QString &text);
    static bool replaceElements(QString &text, const QString &startTag, ElementHandler handler);
    static bool replaceTokenElements(QString &text, const QString &startTag, bool mapCharacters);
    static QString unicodeToEquationWord(QChar character);
};
