#include "ChemLatexMarkup.h"

#include "EngineMarkers.h"
#include "ChemCharacters.h"
#include "WzMOptions.h"
#include "WzMTokenList.h"

#include <QHash>

#include <algorithm>
#include <iterator>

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

// Characters beyond ASCII that LaTeX's standard fonts cannot set as typed, with the math command
// that sets them (in text they are set in math mode): the one list behind every LaTeX export of a
// character, the Greek of the Symbol font's letters included. It holds every Greek letter in both
// cases with the variant forms, and the relation, operator and arrow signs that chemistry and the
// keyboards offer, all in commands of LaTeX with amsmath and mathtools. A capital that looks like
// a Latin letter is that letter upright; a variant without a command of its own (the kappa and
// beta symbols, the capital theta symbol) is set as its letter.
struct LatexCharacter
{
    char16_t character;
    const char *command;
};

constexpr LatexCharacter latexCharacters[] = {
    {u'\u00A0', "~"},
    {u'\u00AC', "\\neg "},
    {u'\u00B0', "{}^{\\circ}"},
    {u'\u00B1', "\\pm "},
    {u'\u00B2', "{}^{2}"},
    {u'\u00B3', "{}^{3}"},
    {u'\u00B5', "\\mu "},
    {u'\u00B7', "\\cdot "},
    {u'\u00B9', "{}^{1}"},
    {u'\u00BC', "\\tfrac{1}{4}"},
    {u'\u00BD', "\\tfrac{1}{2}"},
    {u'\u00BE', "\\tfrac{3}{4}"},
    {u'\u00D7', "\\times "},
    {u'\u00F7', "\\div "},

    {u'\u0391', "\\mathrm{A}"},
    {u'\u0392', "\\mathrm{B}"},
    {u'\u0393', "\\Gamma "},
    {u'\u0394', "\\Delta "},
    {u'\u0395', "\\mathrm{E}"},
    {u'\u0396', "\\mathrm{Z}"},
    {u'\u0397', "\\mathrm{H}"},
    {u'\u0398', "\\Theta "},
    {u'\u0399', "\\mathrm{I}"},
    {u'\u039A', "\\mathrm{K}"},
    {u'\u039B', "\\Lambda "},
    {u'\u039C', "\\mathrm{M}"},
    {u'\u039D', "\\mathrm{N}"},
    {u'\u039E', "\\Xi "},
    {u'\u039F', "\\mathrm{O}"},
    {u'\u03A0', "\\Pi "},
    {u'\u03A1', "\\mathrm{P}"},
    {u'\u03A3', "\\Sigma "},
    {u'\u03A4', "\\mathrm{T}"},
    {u'\u03A5', "\\Upsilon "},
    {u'\u03A6', "\\Phi "},
    {u'\u03A7', "\\mathrm{X}"},
    {u'\u03A8', "\\Psi "},
    {u'\u03A9', "\\Omega "},
    {u'\u03B1', "\\alpha "},
    {u'\u03B2', "\\beta "},
    {u'\u03B3', "\\gamma "},
    {u'\u03B4', "\\delta "},
    {u'\u03B5', "\\varepsilon "},
    {u'\u03B6', "\\zeta "},
    {u'\u03B7', "\\eta "},
    {u'\u03B8', "\\theta "},
    {u'\u03B9', "\\iota "},
    {u'\u03BA', "\\kappa "},
    {u'\u03BB', "\\lambda "},
    {u'\u03BC', "\\mu "},
    {u'\u03BD', "\\nu "},
    {u'\u03BE', "\\xi "},
    {u'\u03BF', "o"},
    {u'\u03C0', "\\pi "},
    {u'\u03C1', "\\rho "},
    {u'\u03C2', "\\varsigma "},
    {u'\u03C3', "\\sigma "},
    {u'\u03C4', "\\tau "},
    {u'\u03C5', "\\upsilon "},
    {u'\u03C6', "\\varphi "},
    {u'\u03C7', "\\chi "},
    {u'\u03C8', "\\psi "},
    {u'\u03C9', "\\omega "},
    {u'\u03D0', "\\beta "},
    {u'\u03D1', "\\vartheta "},
    {u'\u03D2', "\\Upsilon "},
    {u'\u03D5', "\\phi "},
    {u'\u03D6', "\\varpi "},
    {u'\u03F0', "\\kappa "},
    {u'\u03F1', "\\varrho "},
    {u'\u03F4', "\\Theta "},
    {u'\u03F5', "\\epsilon "},

    {u'\u2013', "-"},
    {u'\u2014', "-"},
    {u'\u2022', "\\bullet "},
    {u'\u2026', "\\ldots "},
    {u'\u2032', "{}^{\\prime}"},
    {u'\u2033', "{}^{\\prime\\prime}"},
    {u'\u2070', "{}^{0}"},
    {u'\u2074', "{}^{4}"},
    {u'\u2075', "{}^{5}"},
    {u'\u2076', "{}^{6}"},
    {u'\u2077', "{}^{7}"},
    {u'\u2078', "{}^{8}"},
    {u'\u2079', "{}^{9}"},
    {u'\u207A', "{}^{+}"},
    {u'\u207B', "{}^{-}"},
    {u'\u2080', "{}_{0}"},
    {u'\u2081', "{}_{1}"},
    {u'\u2082', "{}_{2}"},
    {u'\u2083', "{}_{3}"},
    {u'\u2084', "{}_{4}"},
    {u'\u2085', "{}_{5}"},
    {u'\u2086', "{}_{6}"},
    {u'\u2087', "{}_{7}"},
    {u'\u2088', "{}_{8}"},
    {u'\u2089', "{}_{9}"},
    {u'\u2103', "{}^{\\circ}\\mathrm{C}"},
    {u'\u2153', "\\tfrac{1}{3}"},
    {u'\u2154', "\\tfrac{2}{3}"},

    {u'\u2190', "\\leftarrow "},
    {u'\u2191', "\\uparrow "},
    {u'\u2192', "\\rightarrow "},
    {u'\u2193', "\\downarrow "},
    {u'\u2194', "\\leftrightarrow "},
    {u'\u2195', "\\updownarrow "},
    {u'\u21A6', "\\mapsto "},
    {u'\u21BC', "\\leftharpoonup "},
    {u'\u21BD', "\\leftharpoondown "},
    {u'\u21C0', "\\rightharpoonup "},
    {u'\u21C1', "\\rightharpoondown "},
    {u'\u21C4', "\\mathrel{\\genfrac{}{}{0pt}{}{\\rightarrow}{\\leftarrow}}"},
    {u'\u21C6', "\\mathrel{\\genfrac{}{}{0pt}{}{\\leftarrow}{\\rightarrow}}"},
    {u'\u21CB', "\\mathrel{\\genfrac{}{}{0pt}{}{\\leftharpoonup}{\\rightharpoondown}}"},
    {u'\u21CC', "\\rightleftharpoons "},
    {u'\u21D0', "\\Leftarrow "},
    {u'\u21D2', "\\Rightarrow "},
    {u'\u21D4', "\\Leftrightarrow "},
    {u'\u27F5', "\\longleftarrow "},
    {u'\u27F6', "\\longrightarrow "},
    {u'\u27F7', "\\longleftrightarrow "},
    {u'\u294B', "\\mathrel{\\mathrlap{\\leftharpoondown}\\rightharpoonup}"},

    {u'\u2200', "\\forall "},
    {u'\u2202', "\\partial "},
    {u'\u2203', "\\exists "},
    {u'\u2205', "\\emptyset "},
    {u'\u2206', "\\Delta "},
    {u'\u2207', "\\nabla "},
    {u'\u2208', "\\in "},
    {u'\u220F', "\\prod "},
    {u'\u2211', "\\sum "},
    {u'\u2212', "-"},
    {u'\u2213', "\\mp "},
    {u'\u2218', "\\circ "},
    {u'\u221A', "\\surd "},
    {u'\u221D', "\\propto "},
    {u'\u221E', "\\infty "},
    {u'\u2227', "\\wedge "},
    {u'\u2228', "\\vee "},
    {u'\u222B', "\\int "},
    {u'\u223C', "\\sim "},
    {u'\u2243', "\\simeq "},
    {u'\u2245', "\\cong "},
    {u'\u2248', "\\approx "},
    {u'\u2260', "\\neq "},
    {u'\u2261', "\\equiv "},
    {u'\u2264', "\\leq "},
    {u'\u2265', "\\geq "},
    {u'\u226A', "\\ll "},
    {u'\u226B', "\\gg "},
    {u'\u22C5', "\\cdot "},
};

const QHash<char16_t, QString> &mathCharacters()
{
    static const QHash<char16_t, QString> table = [] {
        QHash<char16_t, QString> characters;
        characters.reserve(std::size(latexCharacters));
        for (const LatexCharacter &entry : latexCharacters)
            characters.insert(entry.character, QString::fromLatin1(entry.command));
        return characters;
    }();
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
        // The Symbol font's Greek letters come from the character list, grouped so that
        // they stand as one argument of a script.
        for (QChar greek : {ChemCharacter::SmallAlpha, ChemCharacter::SmallBeta,
                 ChemCharacter::SmallGamma, ChemCharacter::CapitalDelta, ChemCharacter::SmallNu})
            latex.greekNames.insert(greek,
                QLatin1Char('{') + mathCharacters().value(greek.unicode()).trimmed()
                    + QLatin1Char('}'));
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
