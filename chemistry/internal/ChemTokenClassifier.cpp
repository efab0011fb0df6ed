/*
 * Walks the token list once from left to right and settles a type from the token's first character
 * and the type its left neighbour has at that moment. classify takes typeAtStart for a fresh start
 * and typeAfter otherwise, which hands prefixes, arrow texts and spaces to smaller helpers. Rules
 * may also rewrite tokens already passed, so the neighbour's type has to be read from the list at
 * each step. Two flags, the index of the last non-space token and the table of state groups carry
 * what one neighbour cannot tell; classify resets them before each run.
 */
#include "ChemTokenClassifier.h"

#include "ChemCharacters.h"
#include "WzMTokenList.h"

#include <algorithm>

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// The precipitate and gas arrows follow a species as a state does: a bracket group before one
// of them is the state, not a group of the formula.
bool isStateArrow(QChar c)
{
    return c == QChar(ChemCharacter::DownwardsArrow) || c == QChar(ChemCharacter::UpwardsArrow);
}

// A hydrate's dot: the typed point, or the middle dot that word processors write.
bool isHydrateDot(QChar c)
{
    return c == QLatin1Char('.') || c == QChar(ChemCharacter::MiddleDot);
}

// An empty token yields the null character, which the rules after a closing bracket read as a
// space.
QChar firstChar(const QString &text)
{
    return text.isEmpty() ? QChar(0) : text.at(0);
}

// The character groups that many rules share: separators, brackets and the quotation mark.
bool separatorType(QChar c, int &type)
{
    // When no case matches, type keeps the value the caller gave it, so callers set their default
    // first and may chain these helpers.
    switch (c.unicode()) {
    case ' ':
        type = WzMTokenType::Space;
        return true;
    case '+':
        type = WzMTokenType::Plus;
        return true;
    case '-':
        type = WzMTokenType::Minus;
        return true;
    case '=':
        type = WzMTokenType::ReactionArrow;
        return true;
    case '<':
        type = WzMTokenType::EquilibriumArrow;
        return true;
    default:
        return false;
    }
}

bool bracketType(QChar c, bool chemistrySet, int &type)
{
    switch (c.unicode()) {
    case '(':
    case '[':
        type = WzMTokenType::OpenBracket;
        return true;
    case ')':
        type = WzMTokenType::CloseParen;
        return true;
    case ']':
        type = WzMTokenType::CloseSquare;
        return true;
    case '{':
        type = WzMTokenType::BraceOpen;
        return true;
    case '}':
        // In the chemistry set "}" ends a nucleon prefix, which prefixType handles, so it is
        // refused here and the caller's type stands.
        if (chemistrySet)
            return false;
        type = WzMTokenType::BraceClose;
        return true;
    default:
        return false;
    }
}

void quoteType(QChar c, int &type)
{
    if (c == QLatin1Char('"'))
        type = WzMTokenType::QuoteOpen;
}

} // namespace

ChemTokenClassifier::ChemTokenClassifier(WzMTokenList &list)
    : m_list(list)
{
}

void ChemTokenClassifier::classify()
{
    using namespace WzMTokenType;
    QList<WzMToken> &tokens = m_list.tokens;
    m_inPrefix = false;
    m_inArrowQuote = false;
    m_lastNonSpace = -1;
    m_stateGroupStart.clear();
    const int count = tokens.size();
    for (int i = 0; i < count; ++i) {
        const QChar c = firstChar(tokens.at(i).text);
        // The type is copied before typeAfter runs; a rule that then rewrites token i - 1 does not
        // change which case is taken for token i.
        const int previous = i == 0 ? int(Unclassified) : tokens.at(i - 1).type;
        const bool atStart = i == 0 || previous == Unclassified || previous == Closer
            || previous == QuoteClose || previous == BraceClose;
        const int type = atStart ? typeAtStart(c) : typeAfter(previous, i, c);
        tokens[i].type = type;
        if (type != Space)
            m_lastNonSpace = i;
    }

    // A plus sign at the end of the text, before the appended space, is a charge.
    if (count >= 2 && tokens.at(count - 1).type == Space) {
        // In "Na+ ", with one character per token, the plus after a letter is first typed Plus;
        // nothing but the space follows, so it becomes Charge here.
        if (m_lastNonSpace >= 0 && tokens.at(m_lastNonSpace).type == Plus)
            tokens[m_lastNonSpace].type = Charge;
    }
}

int ChemTokenClassifier::typeAtStart(QChar c)
{
    using namespace WzMTokenType;
    // A leading "-" keeps the type Letter, since it is held back from separatorType; after a
    // letter the same sign would be Minus.
    int type = Letter;
    if (isDigit(c))
        type = Coefficient;
    else if (c == QLatin1Char('(') || c == QLatin1Char('['))
        type = OpenBracket;
    else if (c == QLatin1Char('{'))
        type = BraceOpen;
    else if (c != QLatin1Char('-'))
        separatorType(c, type);
    quoteType(c, type);
    return type;
}

int ChemTokenClassifier::typeAfter(int previous, int i, QChar c)
{
    using namespace WzMTokenType;
    QList<WzMToken> &tokens = m_list.tokens;
    const bool chemistrySet = m_list.chemistrySet;
    int type = Letter;
    auto setPrevious = [&](int newType) { tokens[i - 1].type = newType; };
    switch (previous) {
    case Coefficient:
        if (isDigit(c) || c == QLatin1Char('.'))
            type = Coefficient;
        else if (c == QLatin1Char('(') || c == QLatin1Char('['))
            type = OpenBracket;
        else if (c == QLatin1Char('{'))
            type = BraceOpen;
        quoteType(c, type);
        break;
    case Subscript:
        if (isDigit(c))
            type = Count;
        bracketType(c, chemistrySet, type);
        separatorType(c, type);
        quoteType(c, type);
        break;
    case Charge:
        // Only the last digit of a run can stay a charge, so each further digit turns the one
        // before it into Subscript. In "C12H" the 1 is Count, then Subscript when the 2 arrives as
        // Charge, and the letter H makes the 2 a Subscript too.
        if (isDigit(c)) {
            type = Charge;
            setPrevious(Subscript);
        } else if (isLetter(c)) {
            setPrevious(Subscript);
        }
        bracketType(c, chemistrySet, type);
        separatorType(c, type);
        quoteType(c, type);
        break;
    case OpenBracket:
        if (isDigit(c))
            type = Subscript;
        else if (c == QLatin1Char('='))
            type = ReactionArrow;
        else if (c == QLatin1Char('<'))
            type = EquilibriumArrow;
        quoteType(c, type);
        // A digit typed Charge just before the bracket was part of a count, like the 2 in "C12(".
        // The bracket itself left it unchanged, so it is corrected here, one token later.
        if (i >= 2 && tokens.at(i - 2).type == Charge && isDigit(firstChar(tokens.at(i - 2).text)))
            tokens[i - 2].type = Subscript;
        break;
    case CloseParen:
        if (isDigit(c))
            type = Count;
        if (c == QLatin1Char(' ') || c == QChar(0) || c == QLatin1Char('+') || c == QLatin1Char('=')
            || c == QLatin1Char('<')) {
            separatorType(c, type);
            if (c == QChar(0))
                type = Space;
            markStateGroup(i);
        } else if (isStateArrow(c)) {
            markStateGroup(i);
        }
        quoteType(c, type);
        break;
    case Count:
        // In "SO42-" the 4 is Count until the 2 arrives: then the 4 becomes Subscript and the 2
        // Charge, and the "-" after it is Minus.
        if (isDigit(c)) {
            type = Charge;
            setPrevious(Subscript);
        } else if (c == QLatin1Char('{')) {
            type = BraceOpen;
        } else if (c != QLatin1Char('}') || !chemistrySet) {
            if (bracketType(c, chemistrySet, type))
                setPrevious(Subscript);
        }
        separatorType(c, type);
        quoteType(c, type);
        break;
    case Letter:
        // After a hydrate's dot a number multiplies what follows: in "CuSO4.5H2O" the dot is typed
        // Letter, the 5 Coefficient and the later 2 Count.
        if (isDigit(c))
            type = isHydrateDot(firstChar(tokens.at(i - 1).text)) ? Coefficient : Count;
        bracketType(c, chemistrySet, type);
        separatorType(c, type);
        quoteType(c, type);
        break;
    case Plus:
        // The space is tested before separatorType, which would accept it too and make the plus a
        // charge at once. After a space the choice waits for typeAfterSpace or the last check of
        // classify.
        if (isDigit(c)) {
            type = Coefficient;
        } else if (c == QLatin1Char(' ')) {
            type = Space;
        } else if (c == QLatin1Char('{')) {
            type = BraceOpen;
        } else if (separatorType(c, type)) {
            setPrevious(Charge);
        } else if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char(']')) {
            bracketType(c, chemistrySet, type);
            setPrevious(Charge);
        }
        quoteType(c, type);
        break;
    case Minus:
        bracketType(c, chemistrySet, type);
        separatorType(c, type);
        quoteType(c, type);
        break;
    case Space:
        type = typeAfterSpace(c);
        break;
    case ReactionArrow:
    case EquilibriumArrow:
        m_inArrowQuote = false;
        [[fallthrough]];
    case ArrowAbove:
        if (arrowQuote(c))
            type = ArrowAbove;
        else
            type = c == QLatin1Char('>') ? Closer : c == QLatin1Char(',') ? Comma : ArrowAbove;
        break;
    case ArrowBelow:
        // arrowQuote has to be called first, because it also keeps track of the quotation marks;
        // placed after the test for ">" it would miss them.
        type = !arrowQuote(c) && c == QLatin1Char('>') ? Closer : ArrowBelow;
        break;
    case Comma:
        if (m_inPrefix)
            type = prefixType(previous, c);
        else if (arrowQuote(c))
            type = ArrowBelow;
        else
            type = c == QLatin1Char('>')                           ? Closer
                : (c == QLatin1Char('=') || c == QLatin1Char('<')) ? ArrowAbove
                                                                   : ArrowBelow;
        break;
    case CloseSquare:
        // A digit after "]" is a charge at once, not a count: in "[Fe(CN)6]4-" the 4 is typed
        // Charge.
        if (isDigit(c))
            type = Charge;
        else if (c == QLatin1Char(' ') || c == QChar(0))
            type = Space;
        else if (c == QLatin1Char('+'))
            type = Plus;
        else if (c == QLatin1Char('='))
            type = ReactionArrow;
        else if (c == QLatin1Char('<'))
            type = EquilibriumArrow;
        else if (c == QLatin1Char('(') || c == QLatin1Char('['))
            type = OpenBracket;
        else if (c == QLatin1Char('-'))
            type = Minus;
        quoteType(c, type);
        break;
    case QuoteOpen:
    case QuotedText:
        type = c == QLatin1Char('"') ? QuoteClose : QuotedText;
        break;
    case BraceOpen:
        if (!chemistrySet)
            break;
        // In "{14,6}C" the 1 and the 4 are MassNumber, the comma is Comma, the 6 AtomicNumber and
        // "}" Closer, after which C is typed as at the start of a text. The flag is what sends the
        // token after the comma to prefixType instead of to the arrow rules.
        m_inPrefix = true;
        type = prefixType(previous, c);
        break;
    case MassNumber:
    case AtomicNumber:
        type = prefixType(previous, c);
        break;
    default: // State, Element, Special: given only by later passes
        type = tokens.at(i).type;
        break;
    }
    return type;
}

bool ChemTokenClassifier::arrowQuote(QChar c)
{
    const bool quoteMark = c == QLatin1Char('"');
    // This is worked out before the flag flips, so the opening and the closing mark both count as
    // quoted.
    const bool inside = m_inArrowQuote || quoteMark;
    if (quoteMark)
        m_inArrowQuote = !m_inArrowQuote;
    return inside;
}

int ChemTokenClassifier::prefixType(int previous, QChar c)
{
    using namespace WzMTokenType;
    int type = MassNumber;
    if (c == QLatin1Char('}'))
        type = Closer;
    else if (previous == Comma || previous == AtomicNumber)
        type = AtomicNumber;
    else if (c == QLatin1Char(','))
        type = Comma;
    if (type == Closer)
        m_inPrefix = false;
    return type;
}

int ChemTokenClassifier::typeAfterSpace(QChar c)
{
    using namespace WzMTokenType;
    QList<WzMToken> &tokens = m_list.tokens;
    int type = Letter;
    if (isDigit(c))
        type = Coefficient;
    const int before = m_lastNonSpace;
    // In "Na+ + Cl" the second sign shows the first to be a charge; in "A + B" a letter follows
    // the spaces, and the sign stays Plus.
    if (separatorType(c, type) && c != QLatin1Char(' ')) {
        if (before >= 0 && tokens.at(before).type == Plus)
            tokens[before].type = Charge;
    }
    if (before >= 0 && tokens.at(before).type == Charge
        && isDigit(firstChar(tokens.at(before).text)))
        tokens[before].type = Subscript;
    quoteType(c, type);
    if (c == QLatin1Char('{'))
        type = BraceOpen;
    else if (c == QLatin1Char('(') || c == QLatin1Char('['))
        type = OpenBracket;
    return type;
}

void ChemTokenClassifier::markStateGroup(int i)
{
    using namespace WzMTokenType;
    QList<WzMToken> &tokens = m_list.tokens;
    if (m_stateGroupStart.empty())
        m_stateGroupStart.assign(tokens.size(), -1);
    int j = i - 1;
    while (j > 0) {
        // In "x(s) l) " the first group stores its start, 1, at index 3. The walk back from the
        // second ")" at 6 rewrites 6, 5 and 4, jumps from 3 to 0 and makes x a State as well, as
        // it met no opening bracket of its own.
        if (m_stateGroupStart[j] >= 0) {
            j = m_stateGroupStart[j] - 1;
            continue;
        }
        const bool opening = tokens.at(j).type == OpenBracket;
        tokens[j].type = State;
        if (opening)
            break;
        --j;
    }
    if (j == 0)
        tokens[0].type = State;
    // A jump over a group that starts at 0 leaves j at -1; the stored start must not be negative,
    // since -1 means that no group ends here.
    m_stateGroupStart[i - 1] = std::max(j, 0);
}
