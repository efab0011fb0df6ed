#include "ChemLibreOfficeMarkup.h"

#include "ChemCharacters.h"
#include "WzMTokenList.h"

namespace {

using ChemMarkup::Context;
using Chunk = WzMToken::Chunk;

const QChar quote = QLatin1Char('"');

QString quoted(const QString &text)
{
    return quote + text + quote;
}

Chunk barredGlyph(const WzMToken &token, const Context &)
{
    const QString t = ChemMarkup::exportText(token);
    return {t == QLatin1String("n") ? QStringLiteral("bar %nu ") : t, Chunk::Plain};
}

Chunk arrow(const WzMToken &token, const Context &context)
{
    QString chunk = QStringLiteral("rightarrow ");
    if (token.role == WzMTokenRole::EquilibriumArrow)
        chunk += quoted(QStringLiteral("No double arrow in LibreOffice. "));
    const QString above = token.upper ? ChemMarkup::writeList(context, *token.upper) : QString();
    const QString below = token.lower ? ChemMarkup::writeList(context, *token.lower) : QString();
    if (!above.isEmpty() || !below.isEmpty())
        chunk += quoted(QStringLiteral("No text above/below arrows in LibreOffice. "));
    return {chunk, Chunk::Plain};
}

Chunk nucleonPrefix(const WzMToken &token, const Context &context)
{
    if (!token.upper || !token.lower)
        return {QString(), Chunk::Plain};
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
        libreOffice.greekNames = {
            {QChar(ChemCharacter::SmallAlpha), QStringLiteral("%alpha ")},
            {QChar(ChemCharacter::SmallBeta), QStringLiteral("%beta ")},
            {QChar(ChemCharacter::SmallGamma), QStringLiteral("%gamma ")},
            {QChar(ChemCharacter::CapitalDelta), QStringLiteral("%DELTA ")},
            {QChar(ChemCharacter::SmallNu), QStringLiteral("%nu ")},
        };
        libreOffice.roles = roleTable({
            textRow(Normal, quote, quote, TextForm::Text),
            textRow(SymbolGlyph, QString(), QString(), TextForm::Greek),
            scriptRow(Superscript, QStringLiteral("{"), QStringLiteral("}^{\""),
                QStringLiteral("\"}"), TextForm::Text),
            scriptRow(Subscript, QStringLiteral("{"), QStringLiteral("}_{\""),
                QStringLiteral("\"}"), TextForm::Text),
            textRow(State, QString(), QString(), TextForm::Text),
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
