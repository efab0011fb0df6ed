#include "ChemMathMLMarkup.h"

#include "WzMTokenList.h"

namespace {

using ChemMarkup::Context;
using Chunk = WzMToken::Chunk;

Chunk arrow(const WzMToken &token, const Context &context)
{
    const QString above = token.upper ? ChemMarkup::writeList(context, *token.upper) : QString();
    const QString below = token.lower ? ChemMarkup::writeList(context, *token.lower) : QString();
    // The scripts of munderover are rows; MathML has no "me" element.
    return {QStringLiteral("<mml:munderover accent=\"true\"><mml:mo stretchy=\"true\">")
            + ChemMarkup::arrowCharacter(token, context.options)
            + QStringLiteral("</mml:mo><mml:mrow>") + below
            + QStringLiteral("</mml:mrow><mml:mrow>") + above
            + QStringLiteral("</mml:mrow></mml:munderover>"),
        Chunk::Plain};
}

QString row(const Context &context, const WzMTokenList *list)
{
    return list ? QStringLiteral("<mml:mrow>") + ChemMarkup::writeList(context, *list)
            + QStringLiteral("</mml:mrow>")
                : QStringLiteral("<mml:none/>");
}

Chunk nucleonPrefix(const WzMToken &token, const Context &context)
{
    // The prescripts are rows of converted tokens (text elements cannot nest), and a missing
    // one is written as none so that they stay a subscript/superscript pair.
    QString chunk = QStringLiteral("<mml:mmultiscripts>") + ChemMarkup::placeholder()
        + QStringLiteral("<mml:mprescripts/>");
    if (token.upper || token.lower) {
        chunk += row(context, token.lower.get());
        chunk += row(context, token.upper.get());
    }
    chunk += QStringLiteral("</mml:mmultiscripts>");
    return {chunk, Chunk::Template};
}

// MathML renderers trim and collapse the spaces of a token element as XML whitespace; a
// no-break space is kept, so a typed space shows as one.
QString escaped(const QString &text, bool)
{
    QString result = ChemMarkup::xmlEscaped(text);
    result.replace(QLatin1Char(' '), QChar(QChar::Nbsp));
    return result;
}

} // namespace

const ChemMarkup::Format &ChemMarkup::mathMLMarkup()
{
    using namespace WzMTokenRole;
    static const Format format = [] {
        const QString textOpen = QStringLiteral("<mml:mtext>");
        const QString textClose = QStringLiteral("</mml:mtext>");
        const QString scriptMiddle = QStringLiteral("</mml:mrow><mml:mrow><mml:mtext>");
        Format mathML;
        mathML.escape = escaped;
        // The base of mmultiscripts is required; an empty row keeps the prescripts in place.
        mathML.emptyBase = QStringLiteral("<mml:mrow></mml:mrow>");
        mathML.roles = roleTable({
            textRow(Normal, textOpen, textClose, TextForm::Text),
            textRow(SymbolGlyph, QStringLiteral("<mml:mi>"), QStringLiteral("</mml:mi>"),
                TextForm::Greek),
            scriptRow(Superscript, QStringLiteral("<mml:msup><mml:mrow>"), scriptMiddle,
                QStringLiteral("</mml:mtext></mml:mrow></mml:msup>"), TextForm::Text),
            scriptRow(Subscript, QStringLiteral("<mml:msub><mml:mrow>"), scriptMiddle,
                QStringLiteral("</mml:mtext></mml:mrow></mml:msub>"), TextForm::Text),
            textRow(State, QStringLiteral("<mml:mi mathvariant = \"italic\" mathsize = \"small\">"),
                QStringLiteral("</mml:mi>"), TextForm::Text),
            textRow(UpperCase, textOpen, textClose, TextForm::Text),
            customRow(ReactionArrow, arrow),
            customRow(EquilibriumArrow, arrow),
            customRow(NucleonPrefix, nucleonPrefix),
            textRow(BarredGlyph, QStringLiteral("<mml:mover accent=\"true\"><mml:mrow><mml:mi>"),
                QStringLiteral("</mml:mi></mml:mrow><mml:mo>-</mml:mo></mml:mover>"), TextForm::Nu),
            textRow(MassNumber, textOpen, textClose, TextForm::Text),
            textRow(AtomicNumber, textOpen, textClose, TextForm::Text),
            textRow(Quoted, textOpen, textClose, TextForm::Text),
        });
        return mathML;
    }();
    return format;
}
