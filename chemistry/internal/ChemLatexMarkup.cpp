#include "ChemLatexMarkup.h"

#include "EngineMarkers.h"
#include "ChemCharacters.h"
#include "WzMTokenList.h"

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

// An equilibrium keeps its two directions: KaTeX, MathJax and the mathtools package all know
// the harpoons.
Chunk arrow(const WzMToken &token, const Context &context)
{
    const QString above
        = token.upper ? ChemMarkup::writeList(context, *token.upper) : QStringLiteral("\\space");
    QString below = token.lower ? ChemMarkup::writeList(context, *token.lower) : QString();
    // An arrow in the text below would end the optional argument at its own "]", and a
    // leading group would be taken for the whole argument.
    if (below.startsWith(QLatin1Char('{')) || hasUngroupedBracket(below))
        below = QLatin1Char('{') + below + QLatin1Char('}');
    const QString command = token.role == WzMTokenRole::EquilibriumArrow
        ? QStringLiteral("\\xrightleftharpoons[")
        : QStringLiteral("\\xrightarrow[");
    return {command + below + QStringLiteral("]{") + above + QLatin1Char('}'), Chunk::Plain};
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
