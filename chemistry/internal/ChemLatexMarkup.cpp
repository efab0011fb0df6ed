#include "ChemLatexMarkup.h"

#include "EngineMarkers.h"
#include "ChemCharacters.h"
#include "WzMOptions.h"
#include "WzMTokenList.h"

#include <QHash>

#include <algorithm>

namespace {

using ChemMarkup::Context;
using Chunk = WzMToken::Chunk;

// Whether LaTeX would take a "]" of the text as the end of an optional argument: one outside
// every brace group and not escaped.
bool hasUngroupedBracket(const QString &latex)
{
    int depth = 0;
    for (qsizetype i = 0; i < latex.size(); ++i) {
        const QChar c = latex.at(i);
        if (c == QLatin1Char('\\'))
            ++i;
        else if (c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char('}'))
            --depth;
        else if (c == QLatin1Char(']') && depth == 0)
            return true;
    }
    return false;
}

QString textCommand(const QString &text)
{
    return QStringLiteral("\\text{") + ChemMarkup::latexEscaped(text, false) + QLatin1Char('}');
}

Chunk symbolGlyph(const WzMToken &token, const Context &context)
{
    // A Greek letter is a math command, which text mode refuses.
    const QString t = ChemMarkup::exportText(token);
    const QString greek = ChemMarkup::greekLetter(context.format, t);
    return {greek.isEmpty() ? textCommand(t) : greek, Chunk::Plain};
}

Chunk barredGlyph(const WzMToken &token, const Context &)
{
    const QString t = ChemMarkup::exportText(token);
    return {
        t == QLatin1String("n") ? QStringLiteral("\\bar{\\nu}") : ChemMarkup::latexEscaped(t, true),
        Chunk::Plain};
}

// An extensible arrow with its texts: "\\command[below]{above}".
QString extensible(const QString &command, const QString &below, const QString &above)
{
    return QLatin1Char('\\') + command + QLatin1Char('[') + below + QStringLiteral("]{") + above
        + QLatin1Char('}');
}

// The equilibrium arrow of the style the screen draws, in commands that amsmath and mathtools
// give LaTeX and that KaTeX and MathJax know too: one line with a barb at each end (two
// half-arrows laid over each other), one line with two heads, two harpoons, two arrows (stacked
// as a fraction without a bar), or the texts alone.
QString equilibrium(int style, const QString &below, const QString &above)
{
    switch (style) {
    case 0:
        return QStringLiteral("\\mathrel{\\mathrlap{")
            + extensible(QStringLiteral("xleftharpoondown"),
                QStringLiteral("\\phantom{") + below + QLatin1Char('}'),
                QStringLiteral("\\phantom{") + above + QLatin1Char('}'))
            + QLatin1Char('}') + extensible(QStringLiteral("xrightharpoonup"), below, above)
            + QLatin1Char('}');
    case 1:
        return extensible(QStringLiteral("xleftrightarrow"), below, above);
    case 2:
        return extensible(QStringLiteral("xrightleftharpoons"), below, above);
    case 3:
        return QStringLiteral("\\mathrel{\\genfrac{}{}{0pt}{}{")
            + extensible(QStringLiteral("xrightarrow"), QString(), above) + QStringLiteral("}{")
            + extensible(QStringLiteral("xleftarrow"), below, QString()) + QStringLiteral("}}");
    default:
        return QStringLiteral("\\mathrel{\\overset{") + above + QStringLiteral("}{\\underset{")
            + below + QStringLiteral("}{\\qquad}}}");
    }
}

Chunk arrow(const WzMToken &token, const Context &context)
{
    const QString above
        = token.upper ? ChemMarkup::writeList(context, *token.upper) : QStringLiteral("\\space");
    QString below = token.lower ? ChemMarkup::writeList(context, *token.lower) : QString();
    // An arrow in the text below would end the optional argument at its own "]", and a
    // leading group would be taken for the whole argument.
    if (below.startsWith(QLatin1Char('{')) || hasUngroupedBracket(below))
        below = QLatin1Char('{') + below + QLatin1Char('}');
    if (token.role == WzMTokenRole::EquilibriumArrow)
        return {equilibrium(context.options.EquilibriumArrow, below, above), Chunk::Plain};
    return {extensible(QStringLiteral("xrightarrow"), below, above), Chunk::Plain};
}

Chunk nucleonPrefix(const WzMToken &token, const Context &context)
{
    const QString above
        = token.upper ? ChemMarkup::writeList(context, *token.upper) : QStringLiteral("\\space");
    const QString below = token.lower ? ChemMarkup::writeList(context, *token.lower) : QString();
    return {QStringLiteral("{^{") + above + QStringLiteral("}_{") + below + QStringLiteral("}}")
            + ChemMarkup::placeholder(),
        Chunk::Template};
}

} // namespace

namespace {

// Characters beyond ASCII that LaTeX's standard fonts cannot set as typed, by the math command
// that sets them; in text they are set in math mode.
const QHash<char16_t, QString> &mathCharacters()
{
    static const QHash<char16_t, QString> table = {
        {u'\u00A0', QStringLiteral("~")},
        {u'\u00B0', QStringLiteral("{}^{\\circ}")},
        {u'\u00B1', QStringLiteral("\\pm ")},
        {u'\u00B2', QStringLiteral("{}^{2}")},
        {u'\u00B3', QStringLiteral("{}^{3}")},
        {u'\u00B7', QStringLiteral("\\cdot ")},
        {u'\u00B9', QStringLiteral("{}^{1}")},
        {u'\u00BC', QStringLiteral("\\tfrac{1}{4}")},
        {u'\u00BD', QStringLiteral("\\tfrac{1}{2}")},
        {u'\u00BE', QStringLiteral("\\tfrac{3}{4}")},
        {u'\u00D7', QStringLiteral("\\times ")},
        {u'\u00F7', QStringLiteral("\\div ")},
        {u'\u2153', QStringLiteral("\\tfrac{1}{3}")},
        {u'\u2154', QStringLiteral("\\tfrac{2}{3}")},
        {u'\u2013', QStringLiteral("-")},
        {u'\u2014', QStringLiteral("-")},
        {u'\u2212', QStringLiteral("-")},
        {u'\u2022', QStringLiteral("\\bullet ")},
        {u'\u2026', QStringLiteral("\\ldots ")},
        {u'\u2190', QStringLiteral("\\leftarrow ")},
        {u'\u2191', QStringLiteral("\\uparrow ")},
        {u'\u2192', QStringLiteral("\\rightarrow ")},
        {u'\u2193', QStringLiteral("\\downarrow ")},
        {u'\u2194', QStringLiteral("\\leftrightarrow ")},
        {u'\u21CC', QStringLiteral("\\rightleftharpoons ")},
        {u'\u2264', QStringLiteral("\\leq ")},
        {u'\u2265', QStringLiteral("\\geq ")},
        {u'\u2260', QStringLiteral("\\neq ")},
        {u'\u2248', QStringLiteral("\\approx ")},
        {u'\u221E', QStringLiteral("\\infty ")},
        {u'\u2032', QStringLiteral("{}^{\\prime}")},
        {u'\u2070', QStringLiteral("{}^{0}")},
        {u'\u2074', QStringLiteral("{}^{4}")},
        {u'\u2075', QStringLiteral("{}^{5}")},
        {u'\u2076', QStringLiteral("{}^{6}")},
        {u'\u2077', QStringLiteral("{}^{7}")},
        {u'\u2078', QStringLiteral("{}^{8}")},
        {u'\u2079', QStringLiteral("{}^{9}")},
        {u'\u207A', QStringLiteral("{}^{+}")},
        {u'\u207B', QStringLiteral("{}^{-}")},
        {u'\u2080', QStringLiteral("{}_{0}")},
        {u'\u2081', QStringLiteral("{}_{1}")},
        {u'\u2082', QStringLiteral("{}_{2}")},
        {u'\u2083', QStringLiteral("{}_{3}")},
        {u'\u2084', QStringLiteral("{}_{4}")},
        {u'\u2085', QStringLiteral("{}_{5}")},
        {u'\u2086', QStringLiteral("{}_{6}")},
        {u'\u2087', QStringLiteral("{}_{7}")},
        {u'\u2088', QStringLiteral("{}_{8}")},
        {u'\u2089', QStringLiteral("{}_{9}")},
        {u'\u00B5', QStringLiteral("\\mu ")},
        {u'\u03BC', QStringLiteral("\\mu ")},
        {u'\u03B1', QStringLiteral("\\alpha ")},
        {u'\u03B2', QStringLiteral("\\beta ")},
        {u'\u03B3', QStringLiteral("\\gamma ")},
        {u'\u03B4', QStringLiteral("\\delta ")},
        {u'\u03B5', QStringLiteral("\\epsilon ")},
        {u'\u03B6', QStringLiteral("\\zeta ")},
        {u'\u03B7', QStringLiteral("\\eta ")},
        {u'\u03B8', QStringLiteral("\\theta ")},
        {u'\u03B9', QStringLiteral("\\iota ")},
        {u'\u03BA', QStringLiteral("\\kappa ")},
        {u'\u03BB', QStringLiteral("\\lambda ")},
        {u'\u03BD', QStringLiteral("\\nu ")},
        {u'\u03BE', QStringLiteral("\\xi ")},
        {u'\u03C0', QStringLiteral("\\pi ")},
        {u'\u03C1', QStringLiteral("\\rho ")},
        {u'\u03C3', QStringLiteral("\\sigma ")},
        {u'\u03C4', QStringLiteral("\\tau ")},
        {u'\u03C6', QStringLiteral("\\phi ")},
        {u'\u03C7', QStringLiteral("\\chi ")},
        {u'\u03C8', QStringLiteral("\\psi ")},
        {u'\u03C9', QStringLiteral("\\omega ")},
        {u'\u0393', QStringLiteral("\\Gamma ")},
        {u'\u0394', QStringLiteral("\\Delta ")},
        {u'\u0398', QStringLiteral("\\Theta ")},
        {u'\u039B', QStringLiteral("\\Lambda ")},
        {u'\u03A0', QStringLiteral("\\Pi ")},
        {u'\u03A3', QStringLiteral("\\Sigma ")},
        {u'\u03A6', QStringLiteral("\\Phi ")},
        {u'\u03A8', QStringLiteral("\\Psi ")},
        {u'\u03A9', QStringLiteral("\\Omega ")},
    };
    return table;
}

// Letters that LaTeX's default text font sets from its UTF-8 input: the accented Latin-1
// letters (the Icelandic eth and thorn need another font encoding).
bool isSetLetter(char16_t c)
{
    return c >= u'\u00C0' && c <= u'\u00FF' && c != u'\u00D7' && c != u'\u00F7' && c != u'\u00D0'
        && c != u'\u00F0' && c != u'\u00DE' && c != u'\u00FE';
}

// What LaTeX writes for a character beyond ASCII: the letter itself, a math command (in text
// mode between dollars), or, for a character that the standard fonts do not hold (an emoji,
// a script that needs its own fonts), a visible question mark instead of an error or a gap.
QString nonAsciiLatex(const QString &text, qsizetype &i, bool mathMode)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        ++i;
    else if (isSetLetter(c.unicode()))
        return mathMode ? QStringLiteral("\\text{") + c + QLatin1Char('}') : QString(c);
    const auto math = mathCharacters().constFind(c.unicode());
    if (math == mathCharacters().cend() || text.at(i) != c)
        return QStringLiteral("?");
    if (mathMode || c.unicode() == u'\u00A0')
        return *math;
    return QLatin1Char('$') + *math + QLatin1Char('$');
}

} // namespace

QString ChemMarkup::latexEscaped(const QString &text, bool mathMode)
{
    // Most token texts are a letter or a digit, which stay as they are.
    const bool plain = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.unicode() >= 0x20 && c.unicode() < 0x7F
            && !QLatin1String("\\{}#$%&_^~").contains(c);
    });
    if (plain)
        return text;
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '\\':
            result
                += mathMode ? QStringLiteral("\\backslash ") : QStringLiteral("\\textbackslash{}");
            break;
        case '{':
        case '}':
        case '#':
        case '$':
        case '%':
        case '&':
        case '_':
            result += QLatin1Char('\\');
            result += c;
            break;
        case '^':
            result += mathMode ? QStringLiteral("\\text{\\textasciicircum}")
                               : QStringLiteral("\\textasciicircum{}");
            break;
        case '~':
            result += mathMode ? QStringLiteral("\\text{\\textasciitilde}")
                               : QStringLiteral("\\textasciitilde{}");
            break;
        // The precipitate and gas arrows are written as math symbols: LaTeX refuses the bare
        // characters in math mode, and KaTeX even in text.
        case ChemCharacter::DownwardsArrow:
            result += mathMode ? QStringLiteral("{\\downarrow}") : QStringLiteral("$\\downarrow$");
            break;
        case ChemCharacter::UpwardsArrow:
            result += mathMode ? QStringLiteral("{\\uparrow}") : QStringLiteral("$\\uparrow$");
            break;
        // A tab of the entry box arrives as its marker, which no LaTeX font holds.
        case EngineMarker::TabMark:
            result += mathMode ? QStringLiteral("\\quad ") : QStringLiteral("\\quad{}");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F || isLoneSurrogate(text, i))
                result += QLatin1Char(' ');
            else if (c.unicode() >= 0x80)
                result += nonAsciiLatex(text, i, mathMode);
            else
                result += c;
            break;
        }
    }
    return result;
}

const ChemMarkup::Format &ChemMarkup::latexMarkup()
{
    using namespace WzMTokenRole;
    static const Format format = [] {
        const QString textOpen = QStringLiteral("\\text{");
        const QString textClose = QStringLiteral("}");
        Format latex;
        latex.escape = latexEscaped;
        latex.greekNames = {
            {QChar(ChemCharacter::SmallAlpha), QStringLiteral("{\\alpha}")},
            {QChar(ChemCharacter::SmallBeta), QStringLiteral("{\\beta}")},
            {QChar(ChemCharacter::SmallGamma), QStringLiteral("{\\gamma}")},
            {QChar(ChemCharacter::CapitalDelta), QStringLiteral("{\\Delta}")},
            {QChar(ChemCharacter::SmallNu), QStringLiteral("{\\nu}")},
        };
        latex.roles = roleTable({
            textRow(Normal, textOpen, textClose, TextForm::Text),
            customRow(SymbolGlyph, symbolGlyph),
            scriptRow(Superscript, QStringLiteral("{"), QStringLiteral("}^{"), QStringLiteral("}"),
                TextForm::Math),
            scriptRow(Subscript, QStringLiteral("{"), QStringLiteral("}_{"), QStringLiteral("}"),
                TextForm::Math),
            textRow(State, QString(), QString(), TextForm::Math),
            textRow(UpperCase, textOpen, textClose, TextForm::Text),
            customRow(ReactionArrow, arrow),
            customRow(EquilibriumArrow, arrow),
            customRow(NucleonPrefix, nucleonPrefix),
            customRow(BarredGlyph, barredGlyph),
            textRow(MassNumber, textOpen, textClose, TextForm::Text),
            textRow(AtomicNumber, textOpen, textClose, TextForm::Text),
            textRow(Quoted, textOpen, textClose, TextForm::Text),
        });
        return latex;
    }();
    return format;
}
