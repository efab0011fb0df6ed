/*
 * Turns a token's own font into the one its role calls for. roleFont chooses the case, stateFont
 * handles state symbols, and both leave the size change to scaledFont. That works on a copy, so
 * the token keeps its unscaled font and repeated calls do not shrink it further.
 */
#include "ChemFonts.h"

#include "ChemCharacters.h"
#include "WzMOptions.h"
#include "WzMToken.h"

#include <cmath>

namespace {

// The Latin letters at which the classic Symbol font carries the Greek ones that spelled-out
// symbols stand for.
struct SymbolFontLetter
{
    char16_t latin;
    char16_t greek;
};

constexpr SymbolFontLetter symbolFontLetters[] = {
    {u'a', ChemCharacter::SmallAlpha},
    {u'b', ChemCharacter::SmallBeta},
    {u'g', ChemCharacter::SmallGamma},
    {u'D', ChemCharacter::CapitalDelta},
    {u'n', ChemCharacter::SmallNu},
};

} // namespace

QString ChemFonts::symbolFamily()
{
    return QStringLiteral("Symbol");
}

// Case matters: D gives the capital delta, while d matches no entry and gives the null character.
QChar ChemFonts::symbolFontGreek(QChar latin)
{
    for (const SymbolFontLetter &letter : symbolFontLetters) {
        if (latin == QChar(letter.latin))
            return QChar(letter.greek);
    }
    return QChar();
}

QFont ChemFonts::scaledFont(const QFont &font, double factor)
{
    QFont result = font;
    // A font sized in pixels reports -1 here, so the size is scaled in the unit it was set in.
    if (font.pointSizeF() > 0) {
        const double size = font.pointSizeF() * factor;
        if (std::isfinite(size) && size > 0.0 && size < 1.0e5)
            result.setPointSizeF(size);
    } else if (font.pixelSize() > 0) {
        const double size = font.pixelSize() * factor;
        // Pixel sizes are whole: 15 at factor 0.5 is 7.5 and becomes 7, while a result below 1
        // would truncate to 0 and is refused.
        if (std::isfinite(size) && size >= 1.0 && size < 1.0e5)
            result.setPixelSize(int(size));
    }
    return result;
}

double ChemFonts::pointSizeOf(const QFont &font)
{
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    // 72 points over 96 pixels per inch is 0.75, so 16 pixels give 12 points.
    return font.pixelSize() > 0 ? font.pixelSize() * 0.75 : 0.0;
}

QFont ChemFonts::stateFont(const WzMToken &token, const WzMOptions &options)
{
    QFont font = scaledFont(token.format.font, 8.0 / 5.0 * options.TextPhase);
    // Italic is only added: a token that is already italic stays so with the option off.
    if (options.ItalicPhase)
        font.setItalic(true);
    return font;
}

QFont ChemFonts::roleFont(const WzMToken &token, const WzMOptions &options)
{
    switch (token.role) {
    case WzMTokenRole::SymbolGlyph:
    case WzMTokenRole::BarredGlyph: {
        QFont font = token.format.font;
        font.setFamily(symbolFamily());
        return font;
    }
    case WzMTokenRole::Superscript:
    case WzMTokenRole::NucleonPrefix:
    case WzMTokenRole::MassNumber:
        return scaledFont(token.format.font, 6.0 / 5.0 * options.TextSuper);
    case WzMTokenRole::Subscript:
    case WzMTokenRole::AtomicNumber:
        return scaledFont(token.format.font, 6.0 / 5.0 * options.TextSub);
    case WzMTokenRole::State:
        return stateFont(token, options);
    default:
        return token.format.font;
    }
}
