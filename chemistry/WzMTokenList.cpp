#include "WzMTokenList.h"

#include "ChemTextLog.h"
#include "WzFontColor.h"
#include "WzMOptions.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The lower-case list is tried first in typed lower-case text; the order is the tie-break.
const char *const lowerSymbolTexts[3] = {
    "zz,cu,ca,al,cl,cr,he,hg,mg,na,ne,ni,pb,pt,sn,h,c,o,k,p,s,i,fe,n,u,f,ag,ar,au,ba,br,b,li,mn,"
    "co,ra,rn,sb,si,w,ce,as,at,be,bi,bk,cd,xe,cf,cm,zn,cs,dy,er,es,eu,r,fm,fr,ga,gd,ge,hf,ho,in,"
    "ir,kr,la,lr,lu,md,mo,nb,zr,no,np,os,pa,pd,pm,po,pr,yb,pu,rb,re,rh,ru,sc,se,sm,sr,ta,tb,tc,"
    "te,th,ti,tl,tm,v,y,ac,am",
    "zz,cu,ca,al,cl,cr,he,hg,mg,na,ne,ni,pb,pt,sn,h,c,o,k,s,i,bk,fe,n,u,f,ag,ar,au,ba,br,bz,li,"
    "mn,co,ra,rn,sb,si,w,ce,as,at,be,bi,b,cd,xe,cf,cm,zn,cs,dy,er,es,eu,r,fm,fr,ga,gd,ge,hf,ho,"
    "in,ir,kr,la,lr,lu,md,mo,nb,zr,no,np,os,pa,p,pm,po,pr,yb,pu,rb,re,rh,ru,sc,se,sm,sr,ta,tb,"
    "tc,te,th,ti,tl,tm,v,y,ac,pd,me,et,*,am",
    "zz,cu,ca,al,cl,cr,he,hg,mg,na,ne,ni,pb,pt,sn,h,c,o,k,ph,s,i,bk,fe,n,u,f,ag,ar,au,ba,br,bz,"
    "li,mn,co,ra,rn,sb,si,w,ce,as,at,be,bi,b,cd,xe,cf,cm,zn,cs,dy,er,es,eu,r,fm,fr,ga,gd,ge,hf,"
    "ho,in,ir,kr,la,lr,lu,md,mo,nb,zr,no,np,os,pa,p,pm,po,pr,yb,pu,rb,re,rh,ru,sc,se,sm,sr,ta,"
    "tb,tc,te,th,ti,tl,tm,v,y,ac,pd,me,et,*,am",
};

const char *const upperSymbolTexts[3] = {
    "Zz,Cu,Ca,Al,Cl,Cr,Co,Si,Po,He,Hg,Mg,Na,Ne,Ni,Pb,Pt,Sn,Fe,Ag,Ar,Au,Ba,Br,Li,Mn,Ra,Rn,Sb,Ce,"
    "As,At,Be,Bi,Bk,Cd,Xe,Cf,Cm,Zn,Cs,Dy,Er,Es,Eu,R,Fm,Fr,Ga,Gd,Ge,Hf,Ho,In,Ir,Kr,La,Lr,Lu,Md,"
    "Mo,Nb,Zr,No,Np,Os,Pa,Pd,Pm,Pr,Yb,Pu,Rb,Re,Rh,Ru,Sc,Se,Sm,Sr,Ta,Tb,Tc,Te,Th,Ti,Tl,Tm,V,Y,"
    "Ac,Am,H,C,O,K,P,S,I,N,U,F,B,W",
    "Zz,Cu,Ca,Al,Cl,Cr,Co,Si,Po,He,Hg,Mg,Na,Ne,Ni,Pb,Pt,Sn,Fe,Ag,Ar,Au,Ba,Br,Li,Mn,Ra,Rn,Sb,Bz,"
    "Ce,As,At,Be,Bi,Bk,Cd,Xe,Cf,Cm,Zn,Cs,Dy,Er,Es,Eu,R,Fm,Fr,Ga,Gd,Ge,Hf,Ho,In,Ir,Kr,La,Lr,Lu,"
    "Md,Mo,Nb,Zr,No,Np,Os,Pa,Pd,Pm,Pr,Yb,Pu,Rb,Re,Rh,Ru,Sc,Se,Sm,Sr,Ta,Tb,Tc,Te,Th,Ti,Tl,Tm,V,"
    "Y,Ac,Am,H,C,O,K,P,S,I,N,U,F,B,W,Me,Et,*",
    "Zz,Cu,Ca,Al,Cl,Cr,Co,Si,Po,He,Hg,Mg,Na,Ne,Ni,Pb,Pt,Sn,Fe,Ag,Ar,Au,Ba,Br,Li,Mn,Ra,Rn,Sb,Ce,"
    "As,At,Be,Bi,Bk,Cd,Xe,Cf,Cm,Zn,Cs,Dy,Er,Es,Eu,R,Fm,Fr,Ga,Gd,Ge,Hf,Ho,In,Ir,Kr,La,Lr,Lu,Md,"
    "Mo,Nb,Zr,No,Np,Os,Pa,Pd,Pm,Pr,Yb,Pu,Rb,Re,Rh,Ru,Sc,Se,Sm,Sr,Ta,Tb,Tc,Te,Th,Ti,Tl,Tm,V,Y,"
    "Ac,Am,Bz,Ph,H,C,O,K,P,S,I,N,U,F,B,W,Me,Et,*",
};

// Ions whose digit before the final sign is a charge, not a count.
const char *const knownIonTexts[] = {
    "Ba2+",
    "Ca2+",
    "Cr2+",
    "Co2+",
    "Cu2+",
    "Fe2+",
    "Pb2+",
    "Mg2+",
    "Mn2+",
    "Hg2+",
    "Sn2+",
    "Zn2+",
    "Al3+",
    "Cr3+",
    "Fe3+",
    "O2-",
    "S2-",
    "N3-",
    "P3-",
    "Sn4+",
    "Ni2+",
    "Cd2+",
    "Co3+",
    "Ga3+",
    "Ge2+",
    "Au3+",
    "La3+",
    "Pb4+",
    "Mn3+",
    "Pd2+",
    "Pt2+",
    "Ra2+",
    "Sc2+",
    "Ag2+",
    "Sr2+",
    "Te2-",
    "Tl3+",
    "Ti2+",
    "Ti3+",
    "U4+",
    "U3+",
    "V3+",
    "V2+",
    "Ce3+",
    "Ce4+",
    "Fe(SCN)2+",
    "Bi3+",
    "Be2+",
    "Ti4+",
    "Ce2+",
};
constexpr int longestKnownIon = 9;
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

// A spelled-out Greek letter moved into arrow text has its "$" already replaced by the letter.
// The arrow text is analysed again from its characters as typed, so the "$" comes back and the
// symbol is found again instead of the letters being read as a formula.
void restoreSpelledGreek(QList<WzMToken> &tokens)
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

// One symbol set: its two lists and, for the search, the first index of each entry.
struct SymbolSet
{
    QStringList lower;
    QStringList upper;
    QHash<QString, int> lowerIndex;
    QHash<QString, int> upperIndex;
};

QHash<QString, int> firstIndices(const QStringList &list)
{
    QHash<QString, int> indices;
    for (int i = 1; i < list.size(); ++i) {
        if (!indices.contains(list.at(i)))
            indices.insert(list.at(i), i);
    }
    return indices;
}

const SymbolSet &symbolSetTables(int set)
{
    static const auto tables = [] {
        std::array<SymbolSet, 4> result;
        for (int i = 0; i < 3; ++i) {
            result[i].lower = QString::fromLatin1(lowerSymbolTexts[i]).split(QLatin1Char(','));
            result[i].upper = QString::fromLatin1(upperSymbolTexts[i]).split(QLatin1Char(','));
            result[i].lowerIndex = firstIndices(result[i].lower);
            result[i].upperIndex = firstIndices(result[i].upper);
        }
        result[3].lower = QStringList {QString()};
        result[3].upper = QStringList {QString()};
        return result;
    }();
    return (set >= 0 && set < 3) ? tables[set] : tables[3];
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

QChar firstChar(const QString &text)
{
    return text.isEmpty() ? QChar(0) : text.at(0);
}

// The character groups that many classifier rules share.
bool separatorType(QChar c, int &type)
{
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

double truncated(double value)
{
    return std::trunc(value);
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
    const SymbolSet &tables = symbolSetTables(set);
    lowerSymbols = tables.lower;
    upperSymbols = tables.upper;
}

void WzMTokenList::loadKnownIons()
{
    static const QStringList ions = [] {
        QStringList list;
        for (const char *ion : knownIonTexts)
            list.append(QString::fromLatin1(ion));
        return list;
    }();
    knownIons = ions;
}

bool WzMTokenList::tokenise(const QString &text, const WzMOptions &options)
{
    Q_UNUSED(options);
    if (text.isEmpty())
        return false;
    QString prepared = text + QLatin1Char(' ');
    prepared.replace(QChar(0x0060), QChar(0x00B0));
    prepared.replace(QChar(0x005C), QChar(0x2193));
    prepared.replace(QChar(0x002F), QChar(0x2191));

    tokens.clear();
    tokens.reserve(prepared.size());
    for (int i = 0; i < prepared.size(); ++i) {
        // A character outside the basic plane stays one token, so it is drawn whole.
        const int length = (prepared.at(i).isHighSurrogate() && i + 1 < prepared.size()
                               && prepared.at(i + 1).isLowSurrogate())
            ? 2
            : 1;
        tokens.append(WzMToken(prepared.mid(i, length)));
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
    static const std::pair<QLatin1String, QChar> fractions[] = {
        {QLatin1String("1/2"), QChar(0x00BD)},
        {QLatin1String("1/3"), QChar(0x2153)},
        {QLatin1String("2/3"), QChar(0x2154)},
        {QLatin1String("1/4"), QChar(0x00BC)},
        {QLatin1String("3/4"), QChar(0x00BE)},
    };
    // The run texts keep the typed fractions, so each typed character remembers the token it
    // became; the runs' formats then land on the right tokens after a fraction too. Replacing
    // from the left gives the same text as replacing each fraction throughout in turn.
    QString replaced;
    QList<int> tokenOfCharacter;
    replaced.reserve(text.size());
    tokenOfCharacter.reserve(text.size());
    int tokenIndex = 0;
    for (qsizetype i = 0; i < text.size(); ++tokenIndex) {
        qsizetype length = 1;
        QChar fraction;
        for (const auto &[typed, glyph] : fractions) {
            if (QStringView(text).mid(i, 3) == typed) {
                fraction = glyph;
                length = 3;
                break;
            }
        }
        if (length == 3)
            replaced += fraction;
        else if (text.at(i).isHighSurrogate() && i + 1 < text.size()
            && text.at(i + 1).isLowSurrogate())
            length = 2;
        if (length != 3)
            replaced += text.mid(i, length);
        for (qsizetype k = 0; k < length; ++k)
            tokenOfCharacter.append(tokenIndex);
        i += length;
    }
    const bool result = tokenise(replaced, options);

    QStringList cleanRuns = runTexts;
    for (QString &run : cleanRuns)
        run.remove(QChar(0x07AC));
    applyRunFormats(cleanRuns, runFormats, tokenOfCharacter);
    format(options);
    return result;
}

void WzMTokenList::applyRunFormats(
    const QStringList &runTexts, const QList<WzFontColor> &runFormats)
{
    applyRunFormats(runTexts, runFormats, {});
}

void WzMTokenList::applyRunFormats(const QStringList &runTexts,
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
            qCDebug(wzChemText) << "Allocating format " << j << " to " << tokens.at(t).text
                                << runFormat.font.toString();
        }
    }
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
    using namespace WzMTokenType;
    bool inPrefix = false;
    const int count = tokens.size();
    // The nearest token before i that is not a space. No rule turns an earlier token into a
    // space, and the state rule rewrites only tokens up to the closing parenthesis just before
    // i, so it only ever moves forward; a long run of spaces thus costs linear time.
    int lastNonSpace = -1;
    // For the last token of each bracket group turned into a state symbol, the first token of
    // that group. State tokens keep their type, so a later state group that reaches back over
    // an earlier one skips it whole instead of walking it again.
    std::vector<int> stateGroupStart;
    for (int i = 0; i < count; ++i) {
        const QChar c = firstChar(tokens.at(i).text);
        const int previous = i == 0 ? int(Unclassified) : tokens.at(i - 1).type;
        int type = Letter;
        auto setPrevious = [&](int newType) { tokens[i - 1].type = newType; };

        if (i == 0 || previous == Unclassified || previous == Closer || previous == QuoteClose
            || previous == BraceClose) {
            if (isDigit(c))
                type = Coefficient;
            else if (c == QLatin1Char('(') || c == QLatin1Char('['))
                type = OpenBracket;
            else if (c == QLatin1Char('{'))
                type = BraceOpen;
            else if (c != QLatin1Char('-'))
                separatorType(c, type);
            quoteType(c, type);
        } else {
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
                if (i >= 2 && tokens.at(i - 2).type == Charge
                    && isDigit(firstChar(tokens.at(i - 2).text)))
                    tokens[i - 2].type = Subscript;
                break;
            case CloseParen:
                if (isDigit(c))
                    type = Count;
                if (c == QLatin1Char(' ') || c == QChar(0) || c == QLatin1Char('+')
                    || c == QLatin1Char('=') || c == QLatin1Char('<')) {
                    separatorType(c, type);
                    if (c == QChar(0))
                        type = Space;
                    // The bracket group before a separator is a state symbol such as (aq).
                    if (stateGroupStart.empty())
                        stateGroupStart.assign(count, -1);
                    int j = i - 1;
                    while (j > 0) {
                        if (stateGroupStart[j] >= 0) {
                            j = stateGroupStart[j] - 1;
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
                    stateGroupStart[i - 1] = std::max(j, 0);
                }
                quoteType(c, type);
                break;
            case Count:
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
                if (isDigit(c))
                    type = firstChar(tokens.at(i - 1).text) == QLatin1Char('.') ? Coefficient
                                                                                : Count;
                bracketType(c, chemistrySet, type);
                separatorType(c, type);
                quoteType(c, type);
                break;
            case Plus:
                if (isDigit(c)) {
                    type = Coefficient;
                } else if (c == QLatin1Char(' ')) {
                    type = Space;
                } else if (c == QLatin1Char('{')) {
                    type = BraceOpen;
                } else if (separatorType(c, type)) {
                    setPrevious(Charge);
                } else if (c == QLatin1Char('(') || c == QLatin1Char('[')
                    || c == QLatin1Char(']')) {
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
            case Space: {
                if (isDigit(c))
                    type = Coefficient;
                const int before = lastNonSpace;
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
                break;
            }
            case ArrowAbove:
            case ReactionArrow:
            case EquilibriumArrow:
                type = c == QLatin1Char('>') ? Closer : c == QLatin1Char(',') ? Comma : ArrowAbove;
                break;
            case ArrowBelow:
                type = c == QLatin1Char('>') ? Closer : ArrowBelow;
                break;
            case Comma:
                if (inPrefix) {
                    type = c == QLatin1Char('}') ? Closer : AtomicNumber;
                    if (type == Closer)
                        inPrefix = false;
                } else {
                    type = c == QLatin1Char('>')                           ? Closer
                        : (c == QLatin1Char('=') || c == QLatin1Char('<')) ? ArrowAbove
                                                                           : ArrowBelow;
                }
                break;
            case CloseSquare:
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
                inPrefix = true;
                type = c == QLatin1Char('}') ? Closer : c == QLatin1Char(',') ? Comma : MassNumber;
                if (type == Closer)
                    inPrefix = false;
                break;
            case MassNumber:
                type = c == QLatin1Char('}') ? Closer : c == QLatin1Char(',') ? Comma : MassNumber;
                if (type == Closer)
                    inPrefix = false;
                break;
            case AtomicNumber:
                type = c == QLatin1Char('}') ? Closer : AtomicNumber;
                if (type == Closer)
                    inPrefix = false;
                break;
            default: // State, Element, Special: given only by later passes
                type = tokens.at(i).type;
                break;
            }
        }
        tokens[i].type = type;
        if (type != Space)
            lastNonSpace = i;
    }

    if (count >= 2 && tokens.at(count - 1).type == Space) {
        const int before = lastNonSpace;
        if (before >= 0 && tokens.at(before).type == Plus)
            tokens[before].type = Charge;
    }
}

void WzMTokenList::splitLetterRuns()
{
    unmatchedLetters = false;
    runStart = 0;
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
        runStart = i;
        if (!runText.isEmpty())
            matchElementSymbols(runText);
        i = end;
    }
}

int WzMTokenList::lowerSymbolIndex(const QString &text) const
{
    return symbolSetTables(symbolSet).lowerIndex.value(text, -1);
}

int WzMTokenList::upperSymbolIndex(const QString &text) const
{
    return symbolSetTables(symbolSet).upperIndex.value(text, -1);
}

bool WzMTokenList::matchSymbolAt(
    bool upperList, const QString &one, const QString &two, int &advance)
{
    const int oneIndex = upperList ? upperSymbolIndex(one) : lowerSymbolIndex(one);
    const int twoIndex
        = two.size() == 2 ? (upperList ? upperSymbolIndex(two) : lowerSymbolIndex(two)) : -1;
    if (oneIndex < 0 && twoIndex < 0)
        return false;
    // The earlier entry wins; at the same entry the one-letter text is tried first.
    advance = (oneIndex >= 0 && (twoIndex < 0 || oneIndex <= twoIndex)) ? 1 : 2;
    return true;
}

void WzMTokenList::matchElementSymbols(const QString &runText)
{
    // Letter tokens hold one character each, except a character outside the basic plane,
    // which no symbol matches; positions are counted in tokens.
    QStringList letters;
    for (int t = runStart; t < tokens.size() && tokens.at(t).type == WzMTokenType::Letter; ++t)
        letters.append(tokens.at(t).text);
    const bool allLowerCase = runText.toLower() == runText;
    int i = 0;
    while (i < letters.size()) {
        const QString one = letters.at(i);
        const QString two = i + 1 < letters.size() ? one + letters.at(i + 1) : one;
        int advance = 1;
        bool found = matchSymbolAt(false, one, two, advance);
        if (!found && !allLowerCase)
            found = matchSymbolAt(true, one, two, advance);
        if (found)
            tokens[runStart + i].type = WzMTokenType::Element;
        else
            unmatchedLetters = true;
        i += found ? advance : 1;
    }
}

void WzMTokenList::markKnownIons()
{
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
        QString rest;
        for (int t = p; t < count && rest.size() < longestKnownIon; ++t)
            rest += tokens.at(t).type == WzMTokenType::Element ? tokens.at(t).text.toUpper()
                                                               : tokens.at(t).text;
        for (const QString &ion : std::as_const(knownIons)) {
            if (ion.at(0) != start || !textsStartAlike(rest, ion, ion.size()))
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

void WzMTokenList::markNucleonShorthand()
{
    const int count = tokens.size();
    for (int p = 0; p + 3 < count; ++p) {
        QString rest;
        for (int t = p; t < count && rest.size() < nucleonShorthandLength; ++t)
            rest += tokens.at(t).text;
        if (rest.size() < nucleonShorthandLength)
            continue;
        if ((rest.startsWith(QLatin1String(",0}n")) || rest.startsWith(QLatin1String(",1}p")))
            && tokens.at(p + 3).type == WzMTokenType::Element)
            tokens[p + 3].type = WzMTokenType::Letter;
    }
}

void WzMTokenList::markSpecialSymbols()
{
    using namespace WzMTokenRole;
    const int count = tokens.size();
    for (int p = 0; p < count; ++p) {
        const QString three = p + 3 < count
            ? tokens.at(p).text + tokens.at(p + 1).text + tokens.at(p + 2).text
            : QString();
        const QString two = p + 2 < count ? tokens.at(p).text + tokens.at(p + 1).text : QString();
        auto markThree = [&] {
            tokens[p + 1].role = Hidden;
            tokens[p + 2].role = Hidden;
            for (int t = p; t < p + 3; ++t)
                tokens[t].type = WzMTokenType::Special;
        };
        if (three == QLatin1String("nu_")) {
            tokens[p].role = BarredGlyph;
            markThree();
        } else if (two == QLatin1String("nu")) {
            tokens[p].role = SymbolGlyph;
            tokens[p + 1].role = Hidden;
            tokens[p].type = WzMTokenType::Special;
            tokens[p + 1].type = WzMTokenType::Special;
        } else if (isSpelledGreek(three)) {
            tokens[p].text = three.mid(1, 1);
            tokens[p].role = SymbolGlyph;
            markThree();
        }
        if (three.toLower() == QLatin1String("deh")) {
            tokens[p].text = QStringLiteral("D");
            tokens[p].role = SymbolGlyph;
            tokens[p + 1].role = Hidden;
            tokens[p + 2].role = UpperCase;
            for (int t = p; t < p + 3; ++t)
                tokens[t].type = WzMTokenType::Special;
        }
    }
}

void WzMTokenList::assignRoles()
{
    using namespace WzMTokenType;
    for (WzMToken &token : tokens) {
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
            token.role = chemistrySet ? WzMTokenRole::NucleonPrefix : WzMTokenRole::Normal;
            break;
        case QuotedText:
            token.role = WzMTokenRole::Quoted;
            break;
        default:
            break;
        }
    }
}

namespace {

void appendNested(std::unique_ptr<WzMTokenList> &nested, const WzMToken &token, int set)
{
    if (!nested) {
        nested = std::make_unique<WzMTokenList>();
        nested->setSymbolSet(set);
        nested->chemistrySet = set == 0;
    }
    nested->tokens.append(token);
}

} // namespace

void WzMTokenList::appendUpper(WzMToken &receiver, const WzMToken &token, int set)
{
    appendNested(receiver.upper, token, set);
}

void WzMTokenList::appendLower(WzMToken &receiver, const WzMToken &token, int set)
{
    appendNested(receiver.lower, token, set);
}

void WzMTokenList::format(const WzMOptions &options)
{
    using namespace WzMTokenType;
    // One pass with a read cursor: the tokens that move into nested lists or are dropped are
    // simply not copied on, which keeps long texts linear.
    QList<WzMToken> source;
    source.swap(tokens);
    tokens.reserve(source.size());
    qsizetype next = 0;
    auto nextType = [&] { return next < source.size() ? source.at(next).type : int(Unclassified); };
    auto take = [&](int role) {
        WzMToken moved = std::move(source[next++]);
        moved.role = role;
        return moved;
    };

    while (next < source.size()) {
        tokens.append(std::move(source[next++]));
        WzMToken &token = tokens.last();
        if (token.type == BraceOpen) {
            while (nextType() == MassNumber)
                appendUpper(token, take(WzMTokenRole::MassNumber), symbolSet);
            if (nextType() == Comma)
                ++next;
            while (nextType() == AtomicNumber)
                appendLower(token, take(WzMTokenRole::AtomicNumber), symbolSet);
            if (nextType() == Closer)
                ++next;
        } else if (token.type == ReactionArrow || token.type == EquilibriumArrow) {
            const bool forWord = options.connectTarget == 1;
            while (nextType() == ArrowAbove || nextType() == Special)
                appendUpper(token, take(WzMTokenRole::Superscript), symbolSet);
            if (nextType() == Comma) {
                if (forWord)
                    appendUpper(token, take(WzMTokenRole::Superscript), symbolSet);
                else
                    ++next;
            }
            while (nextType() == ArrowBelow || nextType() == Special) {
                if (forWord)
                    appendUpper(token, take(WzMTokenRole::Superscript), symbolSet);
                else
                    appendLower(token, take(WzMTokenRole::Subscript), symbolSet);
            }
            for (WzMTokenList *nested : {token.upper.get(), token.lower.get()}) {
                if (!nested)
                    continue;
                WzMToken space(QStringLiteral(" "));
                space.type = Letter;
                nested->tokens.append(space);
                nested->reformat(options.TextArrow);
            }
            if (nextType() == Closer)
                ++next;
        }
    }
}

void WzMTokenList::reformat(double factor)
{
    restoreSpelledGreek(tokens);
    for (WzMToken &token : tokens) {
        token.role = WzMTokenRole::Normal;
        token.scaleFont(factor);
    }
    qCDebug(wzChemText) << "WzMTokenList::reformat interpret";
    analyse();
}

WzQExtent WzMTokenList::measure(QPainter *painter, const WzMOptions &options)
{
    WzMToken probe(QStringLiteral("A"));
    probe.type = WzMTokenType::Letter;
    probe.role = WzMTokenRole::Normal;
    if (!tokens.isEmpty())
        probe.format = tokens.first().format;
    const WzQExtent probeExtent = probe.measure(painter, options, offsets);
    const double h = truncated(probeExtent.height - probeExtent.depth);
    offsets[0] = (1.2 - options.LevelSuper) * h;
    offsets[1] = -(0.8 - options.LevelSub) * h;
    offsets[2] = (1.0 - options.LevelArrow) * h;
    offsets[3] = 0.2 * h;
    offsets[4] = 0.5 * h;
    offsets[5] = (0.5 - options.LevelPhase) * h;

    double width = 0.0;
    double depth = probeExtent.depth;
    double ascent = probeExtent.height - probeExtent.depth;
    for (WzMToken &token : tokens) {
        const WzQExtent e = token.measure(painter, options, offsets);
        width += e.width;
        depth = std::max(depth, e.depth);
        ascent = std::max(ascent, e.height - e.depth);
    }
    WzQExtent extent;
    extent.width = width;
    extent.depth = depth;
    extent.height = ascent + depth;
    return extent;
}

WzQExtent WzMTokenList::draw(QPainter *painter, int x, int y, const WzMOptions &options)
{
    if (tokens.isEmpty())
        return measure(painter, options);
    double advance = 0.0;
    const WzMOffsets drawOffsets = offsets;
    for (WzMToken &token : tokens) {
        const WzQExtent e
            = token.draw(painter, WzMToken::saturatedInt(x + advance), y, options, drawOffsets);
        advance = truncated(advance + e.width);
    }
    return measure(painter, options);
}

QString WzMTokenList::convert(const TokenConverter &converter) const
{
    static const QString placeholder = QStringLiteral("%!%");
    // A chunk that wraps its predecessor (a count or charge) is kept as the text before and
    // after it: what comes after is appended at once, what comes before is inserted where the
    // wrapped chain starts when the chain ends. A long run of counts and charges thus costs
    // linear time, although each wraps all the ones before it.
    QString out;
    qsizetype chainStart = 0;
    QStringList openers;
    QString pendingTemplate;
    bool pending = false;
    auto closeChain = [&] {
        QString opening;
        for (auto it = openers.crbegin(); it != openers.crend(); ++it)
            opening += *it;
        out.insert(chainStart, opening);
        openers.clear();
    };
    auto startChunk = [&](const QString &text) {
        closeChain();
        chainStart = out.size();
        out += text;
    };
    // A template that nothing fills (a prefix at the end, or one followed by a chunk that
    // wraps its predecessor) is closed with an empty base, so no placeholder leaks out.
    auto closeTemplate = [&] {
        startChunk(QString(pendingTemplate).replace(placeholder, QString()));
        pending = false;
    };

    for (const WzMToken &token : tokens) {
        if (token.role == WzMTokenRole::Hidden)
            continue;
        WzMToken::Chunk chunk = converter(token, QString());
        if (pending && chunk.flag == WzMToken::Chunk::ContainsPrevious)
            closeTemplate();
        if (pending) {
            chunk.text = QString(pendingTemplate).replace(placeholder, chunk.text);
            pending = false;
        }
        switch (chunk.flag) {
        case WzMToken::Chunk::ContainsPrevious:
            openers.append(chunk.text.left(chunk.previousAt));
            out += chunk.text.mid(chunk.previousAt);
            break;
        case WzMToken::Chunk::Template:
            closeChain();
            pendingTemplate = chunk.text;
            pending = true;
            break;
        default:
            startChunk(chunk.text);
            break;
        }
    }
    if (pending)
        closeTemplate();
    closeChain();
    return out;
}

QString WzMTokenList::toLatex(const WzMOptions &options) const
{
    return convert([&](const WzMToken &token, const QString &previous) {
        return token.toLatex(options, previous);
    });
}

QString WzMTokenList::toLibreOffice(const WzMOptions &options) const
{
    return convert([&](const WzMToken &token, const QString &previous) {
        return token.toLibreOffice(options, previous);
    });
}

QString WzMTokenList::toMathML(const WzMOptions &options) const
{
    return convert([&](const WzMToken &token, const QString &previous) {
        return token.toMathML(options, previous);
    });
}

QString WzMTokenList::toWord(const WzMOptions &options, double scale) const
{
    return convert([&](const WzMToken &token, const QString &previous) {
        return token.toWord(options, previous, scale);
    });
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
