/*
 * Guesses whether pasted text is LaTeX or MathML and passes it to the matching reader once its
 * length is accepted. The tests and the conversions are independent: a conversion does not check
 * the kind of markup, so the caller has to choose.
 */
#include "WzMathMarkupConverter.h"

#include "WzLatexReader.h"
#include "WzMathMLReader.h"

#include <QLatin1String>

namespace {

// Longer pastes are not markup a person copied; they are refused before any work is done.
constexpr qsizetype maxMarkupLength = 4 * 1024 * 1024;

} // namespace

bool WzMathMarkupConverter::isLatex(const QString &text)
{
    // front() and back() below need at least one character, and the density tests divide by the
    // length.
    if (text.isEmpty())
        return false;
    if (text.contains(QLatin1String("\\begin{")) || text.contains(QLatin1String("\\)")))
        return true;
    if (text.front() == QLatin1Char('$') && text.back() == QLatin1Char('$'))
        return true;
    if (text.contains(QLatin1String("latex"), Qt::CaseInsensitive))
        return true;
    static const char *const commands[] = {
        "\\sqrt",
        "\\frac",
        "\\dfrac",
        "\\circ",
        "\\text",
        "\\pm",
        "\\sum",
        "\\implies",
        "\\lim",
        "\\to",
        "\\int",
        "\\times",
        "\\underline",
        "\\Leftarrow",
        "\\Rightarrow",
        "\\Leftrightarrow",
        "\\overrightarrow",
        "\\overleftarrow",
        "\\overleftrightarrow",
        "\\overbrace",
        "\\underbrace",
    };
    for (const char *command : commands) {
        // A plain substring match that ignores case, so a longer name such as "\top" also counts
        // through "\to".
        if (text.contains(QLatin1String(command), Qt::CaseInsensitive))
            return true;
    }
    // With no known command, density decides: over one backslash in ten characters, or over 30%
    // braces. "{x}" has 2 braces in 3 characters and passes.
    const double length = double(text.size());
    if (double(text.count(QLatin1Char('\\'))) / length > 0.1)
        return true;
    const double braces = double(text.count(QLatin1Char('{')) + text.count(QLatin1Char('}')));
    return braces / length > 0.3;
}

bool WzMathMarkupConverter::isMathML(const QString &text)
{
    return text.contains(QLatin1String("MathML")) || text.contains(QLatin1String("</math>"));
}

QString WzMathMarkupConverter::latexToEquationText(const QString &input)
{
    // The limit counts UTF-16 units; a text of exactly 4194304 is still converted.
    if (input.size() > maxMarkupLength)
        return input;
    return WzLatexReader::toEquationText(input);
}

QString WzMathMarkupConverter::mathMLToEquationText(const QString &input)
{
    if (input.size() > maxMarkupLength)
        return {};
    return WzMathMLReader::toEquationText(input);
}
