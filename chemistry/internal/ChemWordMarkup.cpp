/*
 * Supplies the format that writes a chemical formula as Office math inside HTML. wordMarkup pairs
 * token roles with the tags around their text or with a function: arrow and nucleonPrefix build
 * whole structures and call back into ChemMarkup::writeList for the token lists they hold. Text
 * runs are built by run, which puts them between htmlSpanStart and htmlSpanEnd. Those two derive
 * the font separately from the token and the options, so they need the same arguments for their
 * tags to match.
 */
#include "ChemWordMarkup.h"

#include "ChemCharacters.h"
#include "ChemFonts.h"
#include "NumberText.h"
#include "WzMOptions.h"
#include "WzMTokenList.h"

#include <cmath>

namespace {

using ChemMarkup::Context;
using Chunk = WzMToken::Chunk;

const QChar quote = QLatin1Char('"');

// The font that Word's spans describe: the state font with italics exactly as the options say,
// the token font for every other role.
QFont wordFont(const WzMToken &token, const WzMOptions &options)
{
    if (token.role != WzMTokenRole::State)
        return token.format.font;
    QFont font = ChemFonts::stateFont(token, options);
    font.setItalic(options.ItalicPhase);
    return font;
}

QString run(const QString &text, const WzMToken &token, const Context &context)
{
    return ChemMarkup::htmlSpanStart(token, context.options, context.scale)
        + QStringLiteral("<m:r>") + text + QStringLiteral("</m:r>")
        + ChemMarkup::htmlSpanEnd(token, context.options);
}

QString escaped(const QString &text, bool)
{
    return ChemMarkup::xmlEscaped(text);
}

Chunk arrow(const WzMToken &token, const Context &context)
{
    const QString spaces4 = QStringLiteral("&nbsp;").repeated(4);
    // The span's size is divided by the context's scale, so a TextArrow factor above 1 shrinks the
    // arrow's text: 12 points at scale 1 with a factor of 1.5 come out as 8.
    const Context arrowText {
        context.format, context.options, context.scale * context.options.TextArrow};
    QString above = token.upper ? ChemMarkup::writeList(arrowText, *token.upper) : QString();
    // Word shows one text, above the arrow. Text typeset for the screen keeps the text below
    // apart; it follows here after its comma, as typesetting for Word would put it, instead of
    // being lost.
    if (token.lower) {
        // This comma is made up here and takes the format of the first token after it, so that it
        // looks like the text it introduces.
        WzMToken comma(QStringLiteral(","));
        if (!token.lower->tokens.isEmpty())
            comma.format = token.lower->tokens.first().format;
        above += ChemMarkup::writeToken(arrowText, comma, QString()).text
            + ChemMarkup::writeList(arrowText, *token.lower);
    }
    // An arrow without text gets 8 blanks, 16 with the 4 on each side, so that it still has a
    // length.
    if (above.isEmpty())
        above = QStringLiteral("&nbsp;").repeated(8);
    // A group character without a character is read as the default brace; the style that
    // draws no arrow shows a blank.
    QString character = ChemMarkup::arrowCharacter(token, context.options);
    if (character.isEmpty())
        character = QChar(QChar::Nbsp);
    return {QStringLiteral("<m:groupChr><m:groupChrPr><m:chr m:val=") + quote + character + quote
            + QStringLiteral("/><m:vertJc m:val=") + quote + QStringLiteral("bot") + quote
            + QStringLiteral("/><m:ctrlPr></m:ctrlPr></m:groupChrPr><m:e>") + spaces4 + above
            + spaces4 + QStringLiteral("</m:e></m:groupChr>"),
        Chunk::Plain};
}

Chunk nucleonPrefix(const WzMToken &token, const Context &context)
{
    QString chunk = QStringLiteral("<m:sPre><m:sPrePr>")
        + ChemMarkup::htmlSpanStart(token, context.options, context.scale)
        + QStringLiteral("<m:ctrlPr></m:ctrlPr>") + ChemMarkup::htmlSpanEnd(token, context.options)
        + QStringLiteral("</m:sPrePr>");
    // Office math orders a pre-script's parts strictly: the subscript comes before the
    // superscript, and Word and LibreOffice drop the numbers of any other order.
    if (token.lower)
        chunk += QStringLiteral("<m:sub>") + ChemMarkup::writeList(context, *token.lower)
            + QStringLiteral(" </m:sub>");
    if (token.upper)
        chunk += QStringLiteral("<m:sup>") + ChemMarkup::writeList(context, *token.upper)
            + QStringLiteral("</m:sup>");
    // The base stays a placeholder and the chunk is returned as Template, where the arrow returns
    // Plain: the symbol that the prefix belongs to is still to be put there.
    chunk
        += QStringLiteral("<m:e>") + ChemMarkup::placeholder() + QStringLiteral("</m:e></m:sPre>");
    return {chunk, Chunk::Template};
}

} // namespace

QString ChemMarkup::htmlSpanStart(const WzMToken &token, const WzMOptions &options, double scale)
{
    // The font is stored on the token although the token is const, a side effect that htmlSpanEnd
    // does not repeat.
    token.drawFont = wordFont(token, options);
    const QFont &font = token.drawFont;
    // A scale that is zero, negative, infinite or NaN counts as 1, so the division below cannot
    // give a meaningless size.
    const double divisor = (std::isfinite(scale) && scale > 0.0) ? scale : 1.0;
    QString span;
    if (font.bold())
        span += QStringLiteral("<b>");
    if (font.italic())
        span += QStringLiteral("<i>");
    // CSS reads only "." as the decimal point, whatever the locale.
    span += QStringLiteral("<span style='font-size:")
        + numberToDotText(ChemFonts::pointSizeOf(font) / divisor, -1) + QStringLiteral("pt;")
        + QStringLiteral("font-family:") + quote + xmlEscaped(font.family()) + quote
        + QLatin1Char(';');
    // Black is left out of the style. The comparison includes alpha, but name() writes only red,
    // green and blue, so a half-transparent black is written as #000000.
    const QColor color = token.format.color;
    if (color.isValid() && color.rgba() != QColor(Qt::black).rgba())
        span += QStringLiteral("color:") + color.name() + QLatin1Char(';');
    span += QStringLiteral("'>");
    return span;
}

QString ChemMarkup::htmlSpanEnd(const WzMToken &token, const WzMOptions &options)
{
    const QFont font = wordFont(token, options);
    QString end = QStringLiteral("</span>");
    // The tags close in the reverse order of htmlSpanStart, span, italic, bold, which keeps the
    // nesting valid.
    if (font.italic())
        end += QStringLiteral("</i>");
    if (font.bold())
        end += QStringLiteral("</b>");
    return end;
}

const ChemMarkup::Format &ChemMarkup::wordMarkup()
{
    using namespace WzMTokenRole;
    // Built once, on the first call, and shared by later calls through the returned reference. A
    // script row gives the text before the base, between base and script, and after the script.
    static const Format format = [] {
        Format word;
        word.escape = escaped;
        word.run = run;
        const QString accentOpen = QStringLiteral("<m:acc><m:accPr><m:chr m:val=") + quote
            + QChar(ChemCharacter::CombiningOverline) + quote
            + QStringLiteral("/><m:ctrlPr></m:ctrlPr></m:accPr><m:e>");
        word.roles = roleTable({
            textRow(Normal, QString(), QString(), TextForm::Text),
            textRow(SymbolGlyph, QString(), QString(), TextForm::Greek),
            scriptRow(Superscript, QStringLiteral("<m:sSup><m:e>"), QStringLiteral("</m:e><m:sup>"),
                QStringLiteral("</m:sup></m:sSup>"), TextForm::Text),
            scriptRow(Subscript, QStringLiteral("<m:sSub><m:e>"), QStringLiteral("</m:e><m:sub>"),
                QStringLiteral("</m:sub></m:sSub>"), TextForm::Text),
            textRow(State, QString(), QString(), TextForm::Text),
            textRow(UpperCase, QString(), QString(), TextForm::Text),
            customRow(ReactionArrow, arrow),
            customRow(EquilibriumArrow, arrow),
            customRow(NucleonPrefix, nucleonPrefix),
            textRow(BarredGlyph, accentOpen, QStringLiteral("</m:e></m:acc>"), TextForm::Nu),
            textRow(MassNumber, QString(), QString(), TextForm::Text),
            textRow(AtomicNumber, QString(), QString(), TextForm::Text),
            textRow(Quoted, QString(), QString(), TextForm::Text),
        });
        return word;
    }();
    return format;
}
