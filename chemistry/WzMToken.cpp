/*
 * Gives a typeset token its value behaviour and a single entry point to the modules that paint and
 * export it. Copying clones the token lists nested above and below, so two tokens do not share
 * them. Measuring and drawing are handed to ChemPainting together with the token itself, while the
 * four export calls differ only in the markup and scale they pass to ChemMarkup. The type and role
 * names come from tables indexed by the stored numbers.
 */
#include "WzMToken.h"

#include "ChemFonts.h"
#include "ChemLatexMarkup.h"
#include "ChemLibreOfficeMarkup.h"
#include "ChemMarkup.h"
#include "ChemMathMLMarkup.h"
#include "ChemPainting.h"
#include "ChemWordMarkup.h"
#include "IntegerMaths.h"
#include "WzMOptions.h"
#include "WzMTokenList.h"

#include <iterator>
#include <limits>

namespace {

// The position in the table is the enum value, so the entries must stay in numeric order: index 3
// has to be "Charge".
const char *const typeNames[] = {"Unclassified", "Coefficient", "Subscript", "Charge", "ArrowAbove",
    "ArrowBelow", "OpenBracket", "CloseParen", "State", "Count", "Letter", "Plus", "Element",
    "Minus", "Space", "ReactionArrow", "EquilibriumArrow", "Closer", "Comma", "CloseSquare",
    "QuoteOpen", "QuoteClose", "BraceOpen", "BraceClose", "MassNumber", "AtomicNumber",
    "QuotedText", "Special"};
// Catches a missing or extra name at compile time, but not two names that have changed places.
static_assert(std::size(typeNames) == WzMTokenType::Special + 1);

const char *const roleNames[] = {"Normal", "SymbolGlyph", "Superscript", "Subscript", "State",
    "UpperCase", "Hidden", "ReactionArrow", "EquilibriumArrow", "Closer", "NucleonPrefix",
    "BarredGlyph", "MassNumber", "AtomicNumber", "Quoted"};
static_assert(std::size(roleNames) == WzMTokenRole::Quoted + 1);

// N is deduced from the table, so one function serves both. With the 28 type names, 27 gives
// "Special", while 28 and -1 come back as "28" and "-1".
template<std::size_t N>
QString nameIn(const char *const (&names)[N], int value)
{
    if (value < 0 || std::size_t(value) >= N)
        return QString::number(value);
    return QString::fromLatin1(names[value]);
}

// Tokens share one default font record instead of building a font each.
const WzFontColor &defaultFormat()
{
    // Built on the first call and then kept, so the reference stays valid for the tokens created
    // later.
    static const WzFontColor format;
    return format;
}

} // namespace

QString WzMTokenType::name(int type)
{
    return nameIn(typeNames, type);
}

QString WzMTokenRole::name(int role)
{
    return nameIn(roleNames, role);
}

int WzMToken::saturatedInt(double value)
{
    constexpr int largest = std::numeric_limits<int>::max();
    // The second argument is the fallback, chosen by sign: 1e12 gives 2147483647 and -1e12 gives
    // -2147483647. Not-a-number fails both comparisons and gets 0.
    return IntegerMaths::truncatedToInt(value, value > 0 ? largest : value < 0 ? -largest : 0);
}

WzMToken::WzMToken()
    : format(defaultFormat())
{
}

WzMToken::WzMToken(const QString &tokenText)
    : text(tokenText)
    , format(defaultFormat())
{
}

// Written out because unique_ptr cannot be copied. An absent nested list stays null, and a present
// one is copied with all its tokens, recursively. A new field must be added here too, or copies
// will lose it.
WzMToken::WzMToken(const WzMToken &other)
    : type(other.type)
    , role(other.role)
    , text(other.text)
    , format(other.format)
    , drawFont(other.drawFont)
    , pen(other.pen)
    , upper(other.upper ? std::make_unique<WzMTokenList>(*other.upper) : nullptr)
    , lower(other.lower ? std::make_unique<WzMTokenList>(*other.lower) : nullptr)
{
}

// Defaulted here rather than in the header, where WzMTokenList is only declared and unique_ptr
// could not delete it.
WzMToken::WzMToken(WzMToken &&other) noexcept = default;

WzMToken &WzMToken::operator=(const WzMToken &other)
{
    if (this != &other) {
        // The copy is complete before the old nested lists are released, so a token may be
        // assigned from one inside its own upper or lower list.
        WzMToken copy(other);
        *this = std::move(copy);
    }
    return *this;
}

WzMToken &WzMToken::operator=(WzMToken &&other) noexcept = default;

WzMToken::~WzMToken() = default;

void WzMToken::applyFont(QPainter *painter, const WzMOptions &options)
{
    ChemPainting::applyFont(*this, painter, options);
}

QString WzMToken::displayText() const
{
    return ChemPainting::displayText(*this);
}

WzQExtent WzMToken::measure(QPainter *painter, const WzMOptions &options, const WzMOffsets &offsets)
{
    return ChemPainting::measure(*this, painter, options, offsets);
}

WzQExtent WzMToken::draw(
    QPainter *painter, int x, int y, const WzMOptions &options, const WzMOffsets &offsets)
{
    return ChemPainting::draw(*this, painter, x, y, options, offsets);
}

// Changes only this token's own font. The nested lists and the derived drawFont are left as they
// are.
void WzMToken::scaleFont(double factor)
{
    format.font = ChemFonts::scaledFont(format.font, factor);
}

WzMToken::Chunk WzMToken::toLatex(const WzMOptions &options, const QString &previous) const
{
    return ChemMarkup::writeToken({ChemMarkup::latexMarkup(), options, 1.0}, *this, previous);
}

WzMToken::Chunk WzMToken::toLibreOffice(const WzMOptions &options, const QString &previous) const
{
    return ChemMarkup::writeToken({ChemMarkup::libreOfficeMarkup(), options, 1.0}, *this, previous);
}

WzMToken::Chunk WzMToken::toMathML(const WzMOptions &options, const QString &previous) const
{
    return ChemMarkup::writeToken({ChemMarkup::mathMLMarkup(), options, 1.0}, *this, previous);
}

WzMToken::Chunk WzMToken::toWord(
    const WzMOptions &options, const QString &previous, double scale) const
{
    return ChemMarkup::writeToken({ChemMarkup::wordMarkup(), options, scale}, *this, previous);
}

QString WzMToken::htmlSpanStart(const WzMOptions &options, double scale) const
{
    return ChemMarkup::htmlSpanStart(*this, options, scale);
}

QString WzMToken::htmlSpanEnd(const WzMOptions &options) const
{
    return ChemMarkup::htmlSpanEnd(*this, options);
}
