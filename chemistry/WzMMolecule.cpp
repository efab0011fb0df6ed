#include "WzMMolecule.h"

#include "ChemCharacters.h"
#include "ChemistryLogging.h"
#include "IntegerMaths.h"
#include "MolvaneText.h"
#include "NumberText.h"
#include "TextFunctions.h"
#include "WzMElement.h"
#include "WzMElementTable.h"
#include "WzMIonNameTable.h"
#include "WzMOptions.h"
#include "WzMToken.h"

#include <QRegularExpression>

#include <climits>
#include <cstdlib>

namespace {

// The ions a neutral species is searched for when its ion name is asked; the search only
// writes what it finds to the debug output.
const char *const probedIons[] = {"Fe3+", "Ca2+", "SO42-"};

QString withoutEngineMarkers(QString text)
{
    removeEngineMarkers(text);
    return text;
}

const QString formulaDot = QStringLiteral(".");

bool isUpperLetter(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool isLowerLetter(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The count written from `from` on: all its digits, however many ("C54H105BO3" has 105
// hydrogens). `end` becomes the index after them; the count is -1 when it does not fit an int.
int readCount(const QString &formula, qsizetype from, qsizetype &end)
{
    end = from;
    while (end < formula.size() && isDigit(formula.at(end)))
        ++end;
    return IntegerMaths::truncatedToInt(textToNumber(formula.mid(from, end - from), true), -1);
}

bool isOpenBracket(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char('[');
}

// The index of the bracket that closes the one at `open`, counting nested groups of both kinds;
// -1 when the text ends first or a bracket of the other kind closes in between.
qsizetype matchingBracket(const QString &formula, qsizetype open)
{
    QString expected;
    for (qsizetype k = open; k < formula.size(); ++k) {
        const QChar c = formula.at(k);
        if (c == QLatin1Char('('))
            expected += QLatin1Char(')');
        else if (c == QLatin1Char('['))
            expected += QLatin1Char(']');
        else if (c == QLatin1Char(')') || c == QLatin1Char(']')) {
            if (expected.isEmpty() || expected.back() != c)
                return -1;
            expected.chop(1);
            if (expected.isEmpty())
                return k;
        }
    }
    return -1;
}

// How many units of a species with charge q the charges of one formula unit take; absurd
// typed charges must not overflow.
int unitsFor(qint64 multiple, int q)
{
    const qint64 units = multiple / std::llabs(qint64(q));
    return int(qMin(units, qint64(INT_MAX)));
}

struct NucleonPrefix
{
    qsizetype position; // of the element it stands before, in the text without prefixes
    QString text;
};

// Mass numbers and atomic numbers of up to three digits: nothing heavier exists.
constexpr qsizetype longestNucleonPrefix = 9; // "{999,999}"

const QRegularExpression &nucleonPrefixPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\{(\\d{1,3}),(\\d{1,3})\\}"));
    return pattern;
}

QString withoutNucleonPrefixes(const QString &text, QList<NucleonPrefix> &prefixes)
{
    QString stripped;
    qsizetype from = 0;
    QRegularExpressionMatchIterator matches = nucleonPrefixPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        stripped += text.mid(from, match.capturedStart() - from);
        prefixes.append({stripped.size(), match.captured()});
        from = match.capturedEnd();
    }
    return stripped + text.mid(from);
}

bool isFormulaType(int type)
{
    switch (type) {
    case WzMTokenType::Letter:
    case WzMTokenType::Count:
    case WzMTokenType::Subscript:
    case WzMTokenType::OpenBracket:
    case WzMTokenType::CloseParen:
    case WzMTokenType::Element:
        return true;
    default:
        return false;
    }
}

bool isHydrateDot(const QString &text)
{
    return text == QLatin1String(".") || text == QString(QChar(ChemCharacter::MiddleDot));
}

// The first run of charge characters, as the typesetter's charge query collects it.
std::pair<qsizetype, qsizetype> chargeRun(const QList<WzMToken> &tokens)
{
    const auto isCharge = [](const WzMToken &token) {
        return token.type == WzMTokenType::Charge || token.type == WzMTokenType::Minus;
    };
    qsizetype start = 0;
    while (start < tokens.size() && !isCharge(tokens.at(start)))
        ++start;
    qsizetype end = start;
    while (end < tokens.size() && isCharge(tokens.at(end)))
        ++end;
    return {start, end};
}

struct FormulaReading
{
    QString formula;
    // The typesetter raised the last of two digits after a symbol although no sign follows
    // (C12H22O11 at the end of the text): it is a count, and the species is neutral.
    bool unsignedChargeIsCount = false;
};

// The typesetter's formula with what its formula query leaves out put back: the nucleon
// prefixes in front of their elements, the count after a hydrate dot (which it reads as the
// coefficient of a new species) and a last count digit that it took for a charge without sign.
FormulaReading readFormula(const MolvaneText &typeset, const QList<NucleonPrefix> &prefixes)
{
    FormulaReading reading {typeset.formula()};
    const QList<WzMToken> &tokens = typeset.tokens.tokens;
    const QString &text = typeset.text;
    const bool oneTokenPerCharacter = tokens.size() == text.size() + 1;
    if (!oneTokenPerCharacter)
        return reading;
    const auto [chargeStart, chargeEnd] = chargeRun(tokens);
    const QString chargeCharacters = text.mid(chargeStart, chargeEnd - chargeStart);
    const bool unsignedCharge = !chargeCharacters.isEmpty()
        && !chargeCharacters.contains(QLatin1Char('+'))
        && !chargeCharacters.contains(QLatin1Char('-'));

    QList<std::pair<qsizetype, QString>> insertions; // formula position, text
    qsizetype formulaLength = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const WzMToken &token = tokens.at(i);
        for (const NucleonPrefix &prefix : prefixes) {
            if (prefix.position == i && token.type == WzMTokenType::Element)
                insertions.append({formulaLength, prefix.text});
        }
        if (i == chargeStart && unsignedCharge)
            insertions.append({formulaLength, chargeCharacters});
        // The formula query leaves out "]", which closes a group as ")" does.
        if (token.type == WzMTokenType::CloseSquare)
            insertions.append({formulaLength, QStringLiteral("]")});
        if (!isFormulaType(token.type))
            continue;
        ++formulaLength;
        if (token.type == WzMTokenType::Letter && isHydrateDot(text.mid(i, 1))) {
            QString digits;
            for (qsizetype k = i + 1;
                 k < tokens.size() && tokens.at(k).type == WzMTokenType::Coefficient; ++k)
                digits += text.at(k);
            if (!digits.isEmpty())
                insertions.append({formulaLength, digits});
        }
    }
    if (formulaLength != reading.formula.size())
        return reading;
    // Back to front, so that earlier positions stay valid; insertions at one position keep
    // their order because each goes in front of the ones made after it.
    for (auto it = insertions.crbegin(); it != insertions.crend(); ++it)
        reading.formula.insert(it->first, it->second);
    reading.unsignedChargeIsCount = unsignedCharge;
    return reading;
}

} // namespace

WzMMolecule::WzMMolecule()
    : WzMMoleculeComponent(0, false)
{
}

bool WzMMolecule::setFromText(const QString &text, bool withIonName)
{
    if (text.isEmpty())
        return false;
    m_components.clear();
    m_valid = false;
    m_ionName.clear();
    if (text.size() > maximumTextLength)
        return false;

    // The typesetter folds nucleon prefixes into nested tokens, which would put its formula
    // queries out of step with the typed characters; the prefixes are set aside and put back
    // into the formula in front of their elements.
    QList<NucleonPrefix> prefixes;
    const QString typed = withoutNucleonPrefixes(text, prefixes);
    MolvaneText typeset;
    typeset.setText(typed, WzMOptions());
    m_count = typeset.leadingCount();
    m_stateText = typeset.stateText();
    m_charge = typeset.charge();
    const FormulaReading reading = readFormula(typeset, prefixes);
    if (reading.unsignedChargeIsCount)
        m_charge = 0;
    parseFormula(reading.formula);

    if (withIonName) {
        if (m_charge != 0)
            m_ionName = WzMIonNameTable::instance().ionName(typeset.getIonString());
        else
            testIons();
    }
    return m_valid;
}

void WzMMolecule::parseFormula(const QString &formula)
{
    if (formula.isEmpty())
        return;
    m_valid = true;
    std::unique_ptr<WzMMoleculeComponent> pending;
    const auto closePending = [&] {
        if (pending)
            m_components.push_back(std::move(pending));
    };
    QString nucleonPrefix;
    const WzMElementTable &table = WzMElementTable::instance();
    const qsizetype length = formula.size();
    qsizetype i = 0;
    while (i < length) {
        const QChar c = formula.at(i);
        if (isUpperLetter(c)) {
            closePending();
            QString symbol(c);
            if (i + 1 < length && isLowerLetter(formula.at(i + 1)))
                symbol += formula.at(i + 1);
            i += symbol.size();
            const int number = table.numberForSymbol(symbol);
            if (number > 0) {
                auto element = std::make_unique<WzMElement>(number);
                if (!nucleonPrefix.isEmpty()) {
                    // The atomic number must name this element: {1,0}n is a neutron, not
                    // nitrogen, and has no place in a formula.
                    const QRegularExpressionMatch match
                        = nucleonPrefixPattern().match(nucleonPrefix);
                    if (match.captured(2).toInt() == number)
                        element->setNucleonPrefix(match.captured(1).toInt(), nucleonPrefix);
                    else
                        m_valid = false;
                }
                pending = std::move(element);
            }
            nucleonPrefix.clear();
            continue;
        }
        if (!nucleonPrefix.isEmpty()) {
            // A nucleon prefix stands only in front of an element symbol.
            m_valid = false;
            nucleonPrefix.clear();
        }
        if (isDigit(c)) {
            qsizetype end = i;
            const int count = readCount(formula, i, end);
            i = end;
            if (count < 0)
                m_valid = false;
            else if (pending)
                pending->setCount(count);
            closePending();
        } else if (isOpenBracket(c)) {
            // Round and square brackets group alike and nest: "[Fe(CN)6]4-".
            const qsizetype close = matchingBracket(formula, i);
            if (close < 0) {
                m_valid = false;
                break;
            }
            closePending();
            auto group = std::make_unique<WzMMolecule>();
            group->setBracketed(true);
            group->m_square = c == QLatin1Char('[');
            group->m_depth = m_depth + 1;
            // A group that cannot be read makes the whole formula unreadable, as an unbalanced
            // or empty bracket would at the top level; so does nesting beyond any real formula.
            if (group->m_depth > maximumGroupDepth
                || !group->setFromText(formula.mid(i + 1, close - i - 1), false))
                m_valid = false;
            pending = std::move(group);
            i = close + 1;
        } else if (c == QLatin1Char('{')) {
            // The pattern is matched on a window as long as the longest prefix: matching on the
            // whole formula checks all of it at every "{", which a run of them makes quadratic.
            const QRegularExpressionMatch match
                = nucleonPrefixPattern().match(formula.mid(i, longestNucleonPrefix), 0,
                    QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (!match.hasMatch()) {
                m_valid = false;
                ++i;
                continue;
            }
            closePending();
            nucleonPrefix = match.captured();
            i += match.capturedEnd();
        } else if (isHydrateDot(formula.mid(i, 1)) && !m_hydrate) {
            closePending();
            i = parseHydrate(formula, i + 1);
        } else {
            m_valid = false;
            ++i;
        }
    }
    if (!nucleonPrefix.isEmpty())
        m_valid = false;
    closePending();
}

qsizetype WzMMolecule::parseHydrate(const QString &formula, qsizetype from)
{
    qsizetype i = from;
    const int count
        = i < formula.size() && isDigit(formula.at(i)) ? readCount(formula, from, i) : 1;
    qsizetype end = i;
    while (end < formula.size() && !isHydrateDot(formula.mid(end, 1)))
        ++end;
    auto part = std::make_unique<WzMMolecule>();
    part->m_hydrate = true;
    part->m_depth = m_depth + 1;
    part->setCount(qMax(count, 0));
    part->parseFormula(formula.mid(i, end - i));
    if (!part->m_valid || count < 0)
        m_valid = false;
    m_components.push_back(std::move(part));
    return end;
}

const WzMMoleculeComponent *WzMMolecule::component(int index) const
{
    if (index < 0 || index >= componentCount())
        return nullptr;
    return m_components[size_t(index)].get();
}

// A group needs brackets around it unless it is a single element written without a count:
// Cl- twice is Cl2, but the peroxide ion O22- three times is (O2)3, not O23. A complex in square
// brackets has its own: the ferrocyanide ion three times is [Fe(CN)6]3.
bool WzMMolecule::bracketsNeeded() const
{
    if (m_components.size() >= 2)
        return true;
    if (m_components.size() != 1)
        return false;
    const WzMMoleculeComponent &only = *m_components.front();
    if (only.isElement())
        return only.count() > 1;
    const auto &group = static_cast<const WzMMolecule &>(only);
    return !group.m_square || group.count() > 1;
}

QString WzMMolecule::bracketedFormulaText() const
{
    if (m_hydrate) {
        QString text = formulaDot;
        if (m_count > 1)
            text += numberToText(m_count);
        for (const auto &component : m_components)
            text += component->formulaText();
        return text;
    }
    const bool multiplied = m_count > 1;
    if (m_square) {
        // Square brackets mark a complex and stay, whatever the count.
        QString text = QStringLiteral("[");
        for (const auto &component : m_components)
            text += component->formulaText();
        text += QLatin1Char(']');
        return multiplied ? text + numberToText(m_count) : text;
    }
    const bool brackets = multiplied && m_bracketed && bracketsNeeded();
    QString text;
    if (multiplied && !m_bracketed)
        text = numberToText(m_count);
    else if (brackets)
        text = QStringLiteral("(");
    for (const auto &component : m_components)
        text += component->formulaText();
    if (multiplied && m_bracketed) {
        if (brackets)
            text += QLatin1Char(')');
        text += numberToText(m_count);
    }
    return text;
}

QString WzMMolecule::formulaText() const
{
    return bracketedFormulaText() + chargeText() + m_stateText;
}

QString WzMMolecule::chargeText() const
{
    if (m_charge == 0)
        return QString();
    if (m_charge == 1)
        return QStringLiteral("+");
    if (m_charge == -1)
        return QStringLiteral("-");
    const qint64 magnitude = std::llabs(qint64(m_charge));
    return QString::number(magnitude) + (m_charge > 0 ? QLatin1Char('+') : QLatin1Char('-'));
}

double WzMMolecule::molarMass() const
{
    double sum = 0.0;
    for (const auto &component : m_components)
        sum += component->molarMass();
    return m_count * sum;
}

bool WzMMolecule::testIons() const
{
    for (const char *ion : probedIons)
        findIon(QLatin1String(ion));
    return false;
}

bool WzMMolecule::findIon(const QString &ionText) const
{
    // The ion is typeset once for the whole search, not again in every group and hydrate part.
    WzMMolecule ion;
    ion.setFromText(ionText, false);
    return !ion.m_components.empty() && containsIon(ion, ionText);
}

bool WzMMolecule::containsIon(const WzMMolecule &ion, const QString &ionText) const
{
    const size_t ionSize = ion.m_components.size();
    for (size_t i = 0; i < m_components.size(); ++i) {
        const WzMMoleculeComponent &component = *m_components[i];
        if (!component.isElement()
            && static_cast<const WzMMolecule &>(component).containsIon(ion, ionText))
            return true;
        if (i + ionSize > m_components.size())
            continue;
        bool match = true;
        for (size_t k = 0; k < ionSize && match; ++k)
            match = ion.m_components[k]->equals(*m_components[i + k]);
        if (match) {
            qCDebug(wzChemistry) << "Found Ion" << ionText;
            return true;
        }
    }
    return false;
}

bool WzMMolecule::equals(const WzMMoleculeComponent &other) const
{
    if (other.isElement())
        return false;
    const auto &molecule = static_cast<const WzMMolecule &>(other);
    if (molecule.m_components.size() != m_components.size())
        return false;
    for (size_t i = 0; i < m_components.size(); ++i) {
        if (molecule.m_components[i].get() != m_components[i].get())
            return false;
    }
    return true;
}

QString WzMMolecule::formIonicCompound(const QString &first, const QString &second)
{
    const QString firstText = withoutEngineMarkers(first);
    const QString secondText = withoutEngineMarkers(second);
    WzMMolecule a;
    WzMMolecule b;
    a.setFromText(firstText, false);
    b.setFromText(secondText, false);
    a.setBracketed(true);
    b.setBracketed(true);
    const int q1 = a.charge();
    const int q2 = b.charge();
    const qint64 multiple = IntegerMaths::leastCommonMultiple(q1, q2);
    qCDebug(wzChemistry) << "Forming ionic compound from" << firstText << "and" << secondText;
    if ((q1 < 0 && q2 > 0) || (q1 > 0 && q2 < 0)) {
        a.multiplyCount(unitsFor(multiple, q1));
        b.multiplyCount(unitsFor(multiple, q2));
        if (q1 < 0)
            return b.bracketedFormulaText() + a.bracketedFormulaText();
    }
    return a.bracketedFormulaText() + b.bracketedFormulaText();
}

int WzMMolecule::cationsPerFormulaUnit(const QString &first, const QString &second)
{
    WzMMolecule a;
    WzMMolecule b;
    a.setFromText(withoutEngineMarkers(first), false);
    b.setFromText(withoutEngineMarkers(second), false);
    if (a.charge() == 0)
        return 0;
    return unitsFor(IntegerMaths::leastCommonMultiple(a.charge(), b.charge()), a.charge());
}
