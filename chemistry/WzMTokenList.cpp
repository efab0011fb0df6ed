#include "WzMTokenList.h"

#include "ChemCharacters.h"
#include "ChemFormatter.h"
#include "ChemLatexMarkup.h"
#include "ChemLibreOfficeMarkup.h"
#include "ChemMarkup.h"
#include "ChemMathMLMarkup.h"
#include "ChemPainting.h"
#include "ChemSymbolPasses.h"
#include "ChemSymbolTables.h"
#include "ChemTokenClassifier.h"
#include "ChemWordMarkup.h"
#include "ChemistryLogging.h"
#include "MolvaneText.h"
#include "WzFontColor.h"
#include "WzMOptions.h"

#include <algorithm>
#include <utility>

namespace {

// Typed stand-ins for characters that are awkward to type, in the order they are replaced.
constexpr std::pair<char16_t, char16_t> typedStandIns[] = {
    {ChemCharacter::GraveAccent, ChemCharacter::DegreeSign},
    {ChemCharacter::Backslash, ChemCharacter::DownwardsArrow},
    {ChemCharacter::Slash, ChemCharacter::UpwardsArrow},
};

// Fractions typed in the entry box, shown as their glyphs, in the order they are tried.
struct TypedFraction
{
    QLatin1String typed;
    char16_t glyph;
};

const TypedFraction typedFractions[] = {
    {QLatin1String("1/2"), ChemCharacter::OneHalf},
    {QLatin1String("1/3"), ChemCharacter::OneThird},
    {QLatin1String("2/3"), ChemCharacter::TwoThirds},
    {QLatin1String("1/4"), ChemCharacter::OneQuarter},
    {QLatin1String("3/4"), ChemCharacter::ThreeQuarters},
};

bool startsSurrogatePair(const QString &text, qsizetype i)
{
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
}

// Gives the tokens the formats of the runs: each run character's token, found through the map
// of typed characters to tokens where there is one.
void applyFormats(QList<WzMToken> &tokens, const QStringList &runTexts,
    const QList<WzFontColor> &runFormats, const QList<int> &tokenOfCharacter)
{
    // Characters past the mapped text (the appended space and beyond) follow on one by one.
    const int mappedTokens = tokenOfCharacter.isEmpty() ? 0 : tokenOfCharacter.last() + 1;
    qsizetype character = 0;
    const qsizetype runs = std::min(runTexts.size(), runFormats.size());
    for (qsizetype j = 0; j < runs; ++j) {
        const WzFontColor &runFormat = runFormats.at(j);
        for (qsizetype k = 0; k < runTexts.at(j).size(); ++k, ++character) {
            const qsizetype t = character < tokenOfCharacter.size()
                ? tokenOfCharacter.at(character)
                : mappedTokens + (character - tokenOfCharacter.size());
            if (t >= tokens.size())
                return;
            tokens[t].format = runFormat;
            qCDebug(wzChemistry) << "Allocating format " << j << " to " << tokens.at(t).text
                                 << runFormat.font.toString();
        }
    }
}

} // namespace

bool textsStartAlike(const QString &a, const QString &b, int n)
{
    if (n < 0 || a.size() < n || b.size() < n)
        return false;
    return QStringView(a).left(n) == QStringView(b).left(n);
}

WzMTokenList::WzMTokenList()
{
    setSymbolSet(0);
    loadKnownIons();
}

void WzMTokenList::setSymbolSet(int set)
{
    symbolSet = set;
    const ChemSymbolTables::SymbolSet &tables = ChemSymbolTables::symbolSet(set);
    lowerSymbols = tables.lower;
    upperSymbols = tables.upper;
}

void WzMTokenList::loadKnownIons()
{
    knownIons = ChemSymbolTables::knownIons();
}

bool WzMTokenList::tokenise(const QString &text, const WzMOptions &options)
{
    Q_UNUSED(options);
    if (text.isEmpty())
        return false;
    tokens.clear();
    if (text.size() > MolvaneText::longestTypesetText) {
        // Far beyond any chemical text: one run of plain text, not classified.
        WzMToken run(text);
        run.role = WzMTokenRole::Normal;
        tokens.append(std::move(run));
        return true;
    }
    QString prepared = text + QLatin1Char(' ');
    for (const auto &[typed, shown] : typedStandIns)
        prepared.replace(QChar(typed), QChar(shown));

    tokens.reserve(prepared.size());
    // Every token starts as a copy of one fresh token: copying its fonts and pen shares them,
    // where building each anew would look the application font up for every character.
    const WzMToken fresh;
    for (int i = 0; i < prepared.size(); ++i) {
        // A character outside the basic plane stays one token, so it is drawn whole.
        const int length = startsSurrogatePair(prepared, i) ? 2 : 1;
        WzMToken token(fresh);
        token.text = prepared.mid(i, length);
        tokens.append(std::move(token));
        i += length - 1;
    }
    analyse();
    return true;
}

bool WzMTokenList::setFormattedText(const QString &text, const QStringList &runTexts,
    const QList<WzFontColor> &runFormats, const WzMOptions &options)
{
    if (text.isEmpty())
        return false;
    // The run texts keep the typed fractions, so each typed character remembers the token it
    // became; the runs' formats then land on the right tokens after a fraction too. Replacing
    // from the left gives the same text as replacing each fraction throughout in turn. A text
    // too long to typeset is one plain run, which takes the format of the first run.
    QString replaced;
    QList<int> tokenOfCharacter;
    if (text.size() > MolvaneText::longestTypesetText) {
        replaced = text;
    } else {
        replaced.reserve(text.size());
        tokenOfCharacter.reserve(text.size());
        int tokenIndex = 0;
        for (qsizetype i = 0; i < text.size(); ++tokenIndex) {
            const auto fraction = std::find_if(std::begin(typedFractions), std::end(typedFractions),
                [&](const TypedFraction &f) { return QStringView(text).mid(i, 3) == f.typed; });
            qsizetype length = 1;
            if (fraction != std::end(typedFractions)) {
                length = 3;
                replaced += QChar(fraction->glyph);
            } else {
                if (startsSurrogatePair(text, i))
                    length = 2;
                replaced += text.mid(i, length);
            }
            for (qsizetype k = 0; k < length; ++k)
                tokenOfCharacter.append(tokenIndex);
            i += length;
        }
    }
    const bool result = tokenise(replaced, options);

    QStringList cleanRuns = runTexts;
    for (QString &run : cleanRuns)
        run.remove(QChar(ChemCharacter::RunTextFiller));
    applyFormats(tokens, cleanRuns, runFormats, tokenOfCharacter);
    format(options);
    return result;
}

void WzMTokenList::applyRunFormats(
    const QStringList &runTexts, const QList<WzFontColor> &runFormats)
{
    applyFormats(tokens, runTexts, runFormats, {});
}

void WzMTokenList::analyse()
{
    classify();
    splitLetterRuns();
    markKnownIons();
    markNucleonShorthand();
    markSpecialSymbols();
    assignRoles();
}

void WzMTokenList::classify()
{
    ChemTokenClassifier(*this).classify();
}

void WzMTokenList::splitLetterRuns()
{
    ChemSymbolPasses::splitLetterRuns(*this);
}

void WzMTokenList::matchElementSymbols(const QString &runText)
{
    ChemSymbolPasses::matchElementSymbols(*this, runText);
}

void WzMTokenList::markKnownIons()
{
    ChemSymbolPasses::markKnownIons(*this);
}

void WzMTokenList::markNucleonShorthand()
{
    ChemSymbolPasses::markNucleonShorthand(*this);
}

void WzMTokenList::markSpecialSymbols()
{
    ChemSymbolPasses::markSpecialSymbols(*this);
}

void WzMTokenList::assignRoles()
{
    ChemSymbolPasses::assignRoles(*this);
}

void WzMTokenList::format(const WzMOptions &options)
{
    ChemFormatter::format(*this, options);
}

void WzMTokenList::reformat(double factor)
{
    ChemFormatter::reformat(*this, factor);
}

void WzMTokenList::appendUpper(WzMToken &receiver, const WzMToken &token, int set)
{
    ChemFormatter::appendNested(receiver.upper, token, set);
}

void WzMTokenList::appendLower(WzMToken &receiver, const WzMToken &token, int set)
{
    ChemFormatter::appendNested(receiver.lower, token, set);
}

WzQExtent WzMTokenList::measure(QPainter *painter, const WzMOptions &options)
{
    return ChemPainting::measure(*this, painter, options);
}

WzQExtent WzMTokenList::draw(QPainter *painter, int x, int y, const WzMOptions &options)
{
    return ChemPainting::draw(*this, painter, x, y, options);
}

QString WzMTokenList::toLatex(const WzMOptions &options) const
{
    return ChemMarkup::writeList({ChemMarkup::latexMarkup(), options, 1.0}, *this);
}

QString WzMTokenList::toLibreOffice(const WzMOptions &options) const
{
    return ChemMarkup::writeList({ChemMarkup::libreOfficeMarkup(), options, 1.0}, *this);
}

QString WzMTokenList::toMathML(const WzMOptions &options) const
{
    return ChemMarkup::writeList({ChemMarkup::mathMLMarkup(), options, 1.0}, *this);
}

QString WzMTokenList::toWord(const WzMOptions &options, double scale) const
{
    return ChemMarkup::writeList({ChemMarkup::wordMarkup(), options, scale}, *this);
}

QString WzMTokenList::tokenText(int index) const
{
    return (index >= 0 && index < tokens.size()) ? tokens.at(index).text : QString();
}

QString WzMTokenList::joinedText(int first, int n) const
{
    if (first < 0 || n < 0 || first + n >= tokens.size())
        return QString();
    QString joined;
    for (int i = first; i < first + n; ++i)
        joined += tokens.at(i).text;
    return joined;
}

void WzMTokenList::removeAt(int index)
{
    if (index >= 0 && index < tokens.size())
        tokens.removeAt(index);
}
