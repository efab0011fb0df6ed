#pragma once

#include <QString>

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
    static bool isLatex(const QString &text);
    static bool isMathML(const QString &text);

    static QString latexToEquationText(const QString &text);
    static QString mathMLToEquationText(const QString &text);
};
