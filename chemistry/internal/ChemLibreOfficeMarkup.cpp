/*
 * Supplies the LibreOffice Math rows that the shared list writer looks up by token role. That
 * writer fills in the text and script rows itself, passing their text through escaped(); glyphs,
 * states, arrows and prefixes go to the functions here. Arrows and prefixes call writeList() again
 * with the same context for the lists nested in them. The format is built on first use and only
 * read afterwards.
 */
#include "ChemLibreOfficeMarkup.h"

#include "ChemCharacters.h"
#include "WzMTokenList.h"

#include <algorithm>

namespace {

using ChemMarkup::Context;
using Chunk = WzMToken::Chunk;

const QChar quote = QLatin1Char('"');

// Adds the marks only: text that may hold a quotation mark has to pass through escaped() before.
QString quoted(const QString &text)
{
    return quote + text + quote;
}

// Inside quotation marks only the quotation mark itself needs its escape.
QString escaped(const QString &text, bool)
{
    QString result = text;
    // Each replacement is one character for one, so the index stays valid; the quotation marks
    // wait until after the loop because their escape lengthens the text.
    for (qsizetype i = 0; i < result.size(); ++i) {
        const ushort u = result.at(i).unicode();
        if (u < 0x20 || ChemMarkup::isLoneSurrogate(result, i))
            result[i] = QLatin1Char(' ');
    }
    result.replace(quote, QStringLiteral("\\\""));
    return result;
}

// A text written outside quotation marks (state symbols, glyphs): letters and digits are
// formula text as they are; anything else (a bracket, "#", "&", "_", "^") would be read as the
// formula language's own syntax, so it is quoted.
Chunk bareText(const WzMToken &token, const Context &)
{
    const QString t = ChemMarkup::exportText(token);
    // all_of is true for no characters, hence the separate test: an empty text becomes a pair of
    // quotation marks, while "aq" stays bare and "(aq)" is quoted.
    const bool bare = !t.isEmpty() && std::all_of(t.cbegin(), t.cend(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    });
    return {bare ? t : quoted(escaped(t, false)), Chunk::Plain};
}

Chunk symbolGlyph(const WzMToken &token, const Context &context)
{
    const QString t = ChemMarkup::exportText(token);
    const QString greek = ChemMarkup::greekLetter(context.format, t);
    return greek.isEmpty() ? bareText(token, context) : Chunk {greek, Chunk::Plain};
}

Chunk barredGlyph(const WzMToken &token, const Context &context)
{
    const QString t = ChemMarkup::exportText(token);
    return t == QLatin1String("n") ? Chunk {QStringLiteral("bar %nu "), Chunk::Plain}
                                   : bareText(token, context);
}

// The arrow with its texts centred above and below it. The formula language names the
// reaction arrow; an equilibrium arrow is its character of the chosen style, quoted.
Chunk arrow(const WzMToken &token, const Context &context)
{
    QString chunk;
    if (token.role == WzMTokenRole::ReactionArrow) {
        chunk = QStringLiteral("rightarrow ");
    } else {
        const QString character = ChemMarkup::arrowCharacter(token, context.options);
        // A style without a character gets two quoted blanks, so the texts above and below still
        // have a base to attach to.
        chunk = quoted(character.isEmpty() ? QStringLiteral("  ") : character) + QLatin1Char(' ');
    }
    // An absent list and one that writes nothing both come out empty, and their script is left
    // off: a reaction arrow with only "a" above it gives rightarrow csup {"a"}.
    const QString above = token.upper ? ChemMarkup::writeList(context, *token.upper) : QString();
    const QString below = token.lower ? ChemMarkup::writeList(context, *token.lower) : QString();
    if (!above.isEmpty())
        chunk += QStringLiteral("csup {") + above + QStringLiteral("} ");
    if (!below.isEmpty())
        chunk += QStringLiteral("csub {") + below + QStringLiteral("} ");
    return {chunk, Chunk::Plain};
}

Chunk nucleonPrefix(const WzMToken &token, const Context &context)
{
    if (!token.upper || !token.lower)
        return {QString(), Chunk::Plain};
    // With 6 below, 14 above and C as the next token, this ends up as {"C"} lsub{"6"} lsup{"14"}.
    // The braces remain as an empty group if no chunk fills them, since this format sets no
    // emptyBase.
    return {QStringLiteral("{") + ChemMarkup::placeholder() + QStringLiteral("} lsub{")
            + ChemMarkup::writeList(context, *token.lower) + QStringLiteral("} lsup{")
            + ChemMarkup::writeList(context, *token.upper) + QStringLiteral("} "),
        Chunk::Template};
}

} // namespace

const ChemMarkup::Format &ChemMarkup::libreOfficeMarkup()
{
    using namespace WzMTokenRole;
    static const Format format = [] {
        Format libreOffice;
        libreOffice.escape = escaped;
        // Names end in a blank so that the text after them is not read as part of the name.
        libreOffice.greekNames = {
            {QChar(ChemCharacter::SmallAlpha), QStringLiteral("%alpha ")},
            {QChar(ChemCharacter::SmallBeta), QStringLiteral("%beta ")},
            {QChar(ChemCharacter::SmallGamma), QStringLiteral("%gamma ")},
            {QChar(ChemCharacter::CapitalDelta), QStringLiteral("%DELTA ")},
            {QChar(ChemCharacter::SmallNu), QStringLiteral("%nu ")},
        };
        // A script's opening brace goes before the chunk it wraps: H followed by the subscript 2
        // gives {"H"}_{"2"}.
        libreOffice.roles = roleTable({
            textRow(Normal, quote, quote, TextForm::Text),
            customRow(SymbolGlyph, symbolGlyph),
            scriptRow(Superscript, QStringLiteral("{"), QStringLiteral("}^{\""),
                QStringLiteral("\"}"), TextForm::Text),
            scriptRow(Subscript, QStringLiteral("{"), QStringLiteral("}_{\""),
                QStringLiteral("\"}"), TextForm::Text),
            customRow(State, bareText),
            textRow(UpperCase, quote, quote, TextForm::Text),
            customRow(ReactionArrow, arrow),
            customRow(EquilibriumArrow, arrow),
            customRow(NucleonPrefix, nucleonPrefix),
            customRow(BarredGlyph, barredGlyph),
            textRow(MassNumber, quote, quote, TextForm::Text),
            textRow(AtomicNumber, quote, quote, TextForm::Text),
            textRow(Quoted, quote, quote, TextForm::Text),
        });
        return libreOffice;
    }();
    return format;
}
