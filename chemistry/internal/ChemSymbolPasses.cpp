#include "ChemSymbolPasses.h"

#include "ChemSymbolTables.h"
#include "WzMElementTable.h"
#include "WzMTokenList.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int nucleonShorthandLength = 4; // ",0}n" and ",1}p"

// Spelled-out alpha, beta and gamma: the first token takes the letter that the Symbol font
// draws as the Greek one, the other two are hidden.
const QLatin1String spelledGreek[]
    = {QLatin1String("$al"), QLatin1String("$be"), QLatin1String("$ga")};

bool isSpelledGreek(const QString &three)
{
    return std::find(std::begin(spelledGreek), std::end(spelledGreek), three)
        != std::end(spelledGreek);
}

// Index of the first symbol of the list's set equal to text, from entry 1 on; -1 if none.
int symbolIndex(const WzMTokenList &list, bool upperList, const QString &text)
{
    const ChemSymbolTables::SymbolSet &set = ChemSymbolTables::symbolSet(list.symbolSet);
    return (upperList ? set.upperIndex : set.lowerIndex).value(text, -1);
}

// Whether a symbol of either list names an element of the periodic table; the group R and the
// structure program's abbreviations do not.
bool isElementSymbol(const QString &symbol)
{
    if (symbol.isEmpty())
        return false;
    const QString capitalised = symbol.left(1).toUpper() + symbol.mid(1);
    return WzMElementTable::instance().numberForSymbol(capitalised) > 0;
}

// Whether a symbol of the one list starts at a position whose first letter is one and first two
// letters are two; advance tells how many letters it takes.
bool matchSymbolAt(
    const WzMTokenList &list, bool upperList, const QString &one, const QString &two, int &advance)
{
    const int oneIndex = symbolIndex(list, upperList, one);
    const int twoIndex = two.size() == 2 ? symbolIndex(list, upperList, two) : -1;
    if (oneIndex < 0 && twoIndex < 0)
        return false;
    // The earlier entry wins; at the same entry the one-letter text is tried first.
    advance = (oneIndex >= 0 && (twoIndex < 0 || oneIndex <= twoIndex)) ? 1 : 2;
    // The lists name the group R before Rb, Re, Rh and Ru; a letter that completes an element
    // with a group symbol makes that element ("RbCl" is rubidium chloride, not R and BCl).
    if (advance == 1 && twoIndex >= 0 && !isElementSymbol(one) && isElementSymbol(two))
        advance = 2;
    return true;
}

bool isAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// The texts of the tokens from first on, read one after another as if joined, element
// symbols in capitals when asked: the look-ahead passes compare them with short words in place
// instead of joining and changing the case of texts at every position.
class TokenTextReader
{
public:
    TokenTextReader(const QList<WzMToken> &tokens, int first, bool elementsInCapitals)
        : m_tokens(tokens)
        , m_next(first)
        , m_capitals(elementsInCapitals)
    {
    }

    // The next character, or a null character when the texts end.
    QChar next()
    {
        while (m_at >= m_text.size()) {
            if (m_next >= m_tokens.size())
                return QChar();
            const WzMToken &token = m_tokens.at(m_next++);
            m_text = token.text;
            m_at = 0;
            m_upper = m_capitals && token.type == WzMTokenType::Element;
            if (m_upper && !isAscii(m_text)) {
                // Full case mapping can change the length; only ASCII is changed in place.
                m_upperText = token.text.toUpper();
                m_text = m_upperText;
                m_upper = false;
            }
        }
        QChar c = m_text.at(m_at++);
        if (m_upper && c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
        return c;
    }

    // Whether the texts go on with the word.
    bool startsWith(QStringView word)
    {
        for (const QChar c : word) {
            const QChar read = next();
            if (read.isNull() || read != c)
                return false;
        }
        return true;
    }

private:
    const QList<WzMToken> &m_tokens;
    qsizetype m_next;
    bool m_capitals;
    QStringView m_text;
    QString m_upperText;
    qsizetype m_at = 0;
    bool m_upper = false;
};

// Whether the texts of count tokens from first on, joined, are exactly the word; the word is
// ASCII, and a text of other characters never compares equal by this test.
bool joinedTextsAre(const QList<WzMToken> &tokens, int first, int count, QLatin1String word)
{
    qsizetype at = 0;
    for (int t = first; t < first + count; ++t) {
        const QString &text = tokens.at(t).text;
        if (at + text.size() > word.size())
            return false;
        for (const QChar c : text) {
            if (c != word.at(at))
                return false;
            ++at;
        }
    }
    return at == word.size();
}

// The joined texts of count tokens from first on.
QString joinedTexts(const QList<WzMToken> &tokens, int first, int count)
{
    QString joined;
    for (int t = first; t < first + count; ++t)
        joined += tokens.at(t).text;
    return joined;
}

// Whether the joined texts of three tokens, in small letters, are "deh".
bool spellsDeltaH(const QList<WzMToken> &tokens, int first)
{
    bool ascii = true;
    for (int t = first; t < first + 3 && ascii; ++t)
        ascii = isAscii(tokens.at(t).text);
    if (!ascii)
        return joinedTexts(tokens, first, 3).toLower() == QLatin1String("deh");
    qsizetype at = 0;
    static constexpr char deh[] = "deh";
    for (int t = first; t < first + 3; ++t) {
        for (const QChar c : tokens.at(t).text) {
            if (at >= 3)
                return false;
            const char16_t lower = c >= QLatin1Char('A') && c <= QLatin1Char('Z')
                ? char16_t(c.unicode() - 'A' + 'a')
                : c.unicode();
            if (lower != char16_t(deh[at]))
                return false;
            ++at;
        }
    }
    return at == 3;
}

} // namespace

void ChemSymbolPasses::restoreSpelledGreek(QList<WzMToken> &tokens)
{
    for (qsizetype p = 0; p + 2 < tokens.size(); ++p) {
        if (tokens.at(p).type != WzMTokenType::Special
            || tokens.at(p + 1).type != WzMTokenType::Special
            || tokens.at(p + 2).type != WzMTokenType::Special)
            continue;
        const QString typed = QLatin1Char('$') + tokens.at(p + 1).text + tokens.at(p + 2).text;
        if (tokens.at(p).text == tokens.at(p + 1).text && isSpelledGreek(typed))
            tokens[p].text = QStringLiteral("$");
    }
}

void ChemSymbolPasses::splitLetterRuns(WzMTokenList &list)
{
    list.unmatchedLetters = false;
    list.runStart = 0;
    const QList<WzMToken> &tokens = list.tokens;
    const int count = tokens.size();
    int i = 0;
    while (i < count) {
        if (tokens.at(i).type != WzMTokenType::Letter) {
            ++i;
            continue;
        }
        int end = i;
        QString runText;
        while (end < count && tokens.at(end).type == WzMTokenType::Letter) {
            runText += tokens.at(end).text;
            ++end;
        }
        list.runStart = i;
        if (!runText.isEmpty())
            matchElementSymbols(list, runText);
        i = end;
    }
}

void ChemSymbolPasses::matchElementSymbols(WzMTokenList &list, const QString &runText)
{
    QList<WzMToken> &tokens = list.tokens;
    // Letter tokens hold one character each, except a character outside the basic plane,
    // which no symbol matches; positions are counted in tokens.
    QStringList letters;
    for (int t = list.runStart; t < tokens.size() && tokens.at(t).type == WzMTokenType::Letter; ++t)
        letters.append(tokens.at(t).text);
    const bool allLowerCase = runText.toLower() == runText;
    int i = 0;
    while (i < letters.size()) {
        const QString one = letters.at(i);
        const QString two = i + 1 < letters.size() ? one + letters.at(i + 1) : one;
        int advance = 1;
        bool found = matchSymbolAt(list, false, one, two, advance);
        if (!found && !allLowerCase)
            found = matchSymbolAt(list, true, one, two, advance);
        if (found)
            tokens[list.runStart + i].type = WzMTokenType::Element;
        else
            list.unmatchedLetters = true;
        i += found ? advance : 1;
    }
}

void ChemSymbolPasses::markKnownIons(WzMTokenList &list)
{
    QList<WzMToken> &tokens = list.tokens;
    const int count = tokens.size();
    for (int p = 0; p < count; ++p) {
        // Every ion starts with a capital letter; only the first few characters can match.
        const WzMToken &first = tokens.at(p);
        if (first.text.isEmpty())
            continue;
        const QChar start
            = first.type == WzMTokenType::Element ? first.text.at(0).toUpper() : first.text.at(0);
        if (start < QLatin1Char('A') || start > QLatin1Char('Z'))
            continue;
        for (const QString &ion : std::as_const(list.knownIons)) {
            if (ion.at(0) != start || !TokenTextReader(tokens, p, true).startsWith(ion))
                continue;
            const bool separated = p == 0 || tokens.at(p - 1).text.startsWith(QLatin1Char(' '))
                || tokens.at(p - 1).text.startsWith(QLatin1Char('+'))
                || tokens.at(p - 1).type == WzMTokenType::Coefficient
                || tokens.at(p - 1).type == WzMTokenType::OpenBracket
                || tokens.at(p - 1).type == WzMTokenType::Closer;
            if (!separated)
                continue;
            const int end = p + ion.size();
            if (end - 1 >= count || end - 2 < 0)
                continue;
            const int signType = tokens.at(end - 1).type;
            if (signType == WzMTokenType::Charge || signType == WzMTokenType::Minus)
                tokens[end - 2].type = WzMTokenType::Charge;
        }
    }
}

void ChemSymbolPasses::markNucleonShorthand(WzMTokenList &list)
{
    QList<WzMToken> &tokens = list.tokens;
    const int count = tokens.size();
    for (int p = 0; p + 3 < count; ++p) {
        if (!tokens.at(p).text.startsWith(QLatin1Char(',')) && !tokens.at(p).text.isEmpty())
            continue;
        if ((TokenTextReader(tokens, p, false).startsWith(u",0}n")
                || TokenTextReader(tokens, p, false).startsWith(u",1}p"))
            && tokens.at(p + 3).type == WzMTokenType::Element)
            tokens[p + 3].type = WzMTokenType::Letter;
    }
}

void ChemSymbolPasses::markSpecialSymbols(WzMTokenList &list)
{
    using namespace WzMTokenRole;
    QList<WzMToken> &tokens = list.tokens;
    const int count = tokens.size();
    for (int p = 0; p < count; ++p) {
        const bool threeFit = p + 3 < count;
        const bool nuBar = threeFit && joinedTextsAre(tokens, p, 3, QLatin1String("nu_"));
        const bool nu = p + 2 < count && joinedTextsAre(tokens, p, 2, QLatin1String("nu"));
        const bool greek = threeFit
            && std::any_of(std::begin(spelledGreek), std::end(spelledGreek),
                [&](QLatin1String word) { return joinedTextsAre(tokens, p, 3, word); });
        const bool deltaH = threeFit && spellsDeltaH(tokens, p);
        auto markThree = [&] {
            tokens[p + 1].role = Hidden;
            tokens[p + 2].role = Hidden;
            for (int t = p; t < p + 3; ++t)
                tokens[t].type = WzMTokenType::Special;
        };
        if (nuBar) {
            tokens[p].role = BarredGlyph;
            markThree();
        } else if (nu) {
            tokens[p].role = SymbolGlyph;
            tokens[p + 1].role = Hidden;
            tokens[p].type = WzMTokenType::Special;
            tokens[p + 1].type = WzMTokenType::Special;
        } else if (greek) {
            tokens[p].text = joinedTexts(tokens, p, 3).mid(1, 1);
            tokens[p].role = SymbolGlyph;
            markThree();
        }
        if (deltaH) {
            tokens[p].text = QStringLiteral("D");
            tokens[p].role = SymbolGlyph;
            tokens[p + 1].role = Hidden;
            tokens[p + 2].role = UpperCase;
            for (int t = p; t < p + 3; ++t)
                tokens[t].type = WzMTokenType::Special;
        }
    }
}

void ChemSymbolPasses::assignRoles(WzMTokenList &list)
{
    using namespace WzMTokenType;
    for (WzMToken &token : list.tokens) {
        switch (token.type) {
        case Unclassified:
        case ArrowAbove:
        case ArrowBelow:
        case Comma:
        case QuoteOpen:
        case QuoteClose:
        case MassNumber:
        case AtomicNumber:
            token.role = WzMTokenRole::Hidden;
            break;
        case Subscript:
        case Count:
            token.role = WzMTokenRole::Subscript;
            break;
        case Charge:
        case Minus:
            token.role = WzMTokenRole::Superscript;
            break;
        case State:
            token.role = WzMTokenRole::State;
            break;
        case Element:
            token.role = WzMTokenRole::Normal;
            token.text = token.text.toUpper();
            break;
        case ReactionArrow:
            token.role = WzMTokenRole::ReactionArrow;
            break;
        case EquilibriumArrow:
            token.role = WzMTokenRole::EquilibriumArrow;
            break;
        case Closer:
            token.role = WzMTokenRole::Closer;
            break;
        case BraceOpen:
            token.role = list.chemistrySet ? WzMTokenRole::NucleonPrefix : WzMTokenRole::Normal;
            break;
        case QuotedText:
            token.role = WzMTokenRole::Quoted;
            break;
        default:
            break;
        }
    }
}
