#include "FormulaReadings.h"

#include "WzFormulaAlias.h"
#include "WzLewisElement.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

using FormulaReadings::closingBracket;
using FormulaReadings::digitsEnd;
using FormulaReadings::isAsciiDigit;

// Counts of more than two digits are beyond any drawable chain; such formulas are left as typed.
constexpr int kLongestChain = 99;

// The carboxyl group written from its hydroxyl end.
const QString carboxylFromHydroxyl = QStringLiteral("HOOC");
const QString carboxyl = QStringLiteral("COOH");
const QString oxalate = QStringLiteral("C2O4");

bool isAsciiLower(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

// The length of the element symbol at `at` (an upper-case letter and at most one lower-case
// one); 0 when no symbol starts there.
qsizetype symbolLength(const QString &text, qsizetype at)
{
    if (at >= text.size() || !text.at(at).isUpper() || text.at(at).unicode() > 127)
        return 0;
    return at + 1 < text.size() && isAsciiLower(text.at(at + 1)) ? 2 : 1;
}

bool isTerminalSymbol(const QString &symbol)
{
    static const QStringList terminals = {QStringLiteral("H"), QStringLiteral("F"),
        QStringLiteral("Cl"), QStringLiteral("Br"), QStringLiteral("I")};
    return terminals.contains(symbol);
}

// The units of a condensed group: each atom that continues a chain with the hydrogens and
// halogens that follow it ("CH3CH2" is CH3 and CH2).
QStringList chainUnits(const QString &group)
{
    QStringList units;
    for (qsizetype i = 0; i < group.size();) {
        const qsizetype length = symbolLength(group, i);
        if (length == 0)
            return {};
        const QString symbol = group.mid(i, length);
        const qsizetype end = digitsEnd(group, i + length);
        if (units.isEmpty() || !isTerminalSymbol(symbol))
            units.append(QString());
        units.last() += group.mid(i, end - i);
        i = end;
    }
    return units;
}

// A group that opens the formula bonds by its last unit, so it is written the other way round
// when it hangs from the atom after it: (CH3CH2)3N is N(CH2CH3)3.
QString fromBondingEnd(const QString &group)
{
    QStringList units = chainUnits(group);
    if (units.size() < 2)
        return group;
    for (const QString &unit : std::as_const(units)) {
        if (!unit.startsWith(QLatin1Char('C')) || symbolLength(unit, 0) != 1)
            return group;
    }
    std::reverse(units.begin(), units.end());
    return units.join(QString());
}

// A metal or ammonium group in front makes the formula a salt, whose ions stand in the order
// typed.
bool isCationGroup(const QString &group)
{
    if (group == QStringLiteral("NH4"))
        return true;
    for (qsizetype i = 0; i < group.size();) {
        const qsizetype length = symbolLength(group, i);
        if (length == 0) {
            ++i;
            continue;
        }
        const WzLewisElement *row = WzLewisElement::find(group.mid(i, length));
        if (row && row->m_bondingClass == WzLewisElement::Metal)
            return true;
        i += length;
    }
    return false;
}

QString repeated(const QString &piece, int times)
{
    return times > 0 ? piece.repeated(times) : QString();
}

// The run of carbons, each with its hydrogens, of an alkyl group; bonded first by the carbon at
// the end that comes first.
QString alkylChain(int carbons, bool bondingEndFirst)
{
    return bondingEndFirst ? repeated(QStringLiteral("CH2"), carbons - 1) + QStringLiteral("CH3")
                           : QStringLiteral("CH3") + repeated(QStringLiteral("CH2"), carbons - 1);
}

// Oxalic acid, the oxalate ion and its salts are two carboxyl or carboxylate groups joined C-C.
QString readOxalate(const QString &symbols)
{
    if (!symbols.endsWith(oxalate))
        return symbols;
    // Hydrogens typed before the ion sit on its oxygens: HC2O4 is the hydrogen oxalate ion.
    const QString before = symbols.chopped(oxalate.size());
    if (before.endsWith(QStringLiteral("H2")))
        return before.chopped(2) + QStringLiteral("COOHCOOH");
    if (before.endsWith(QLatin1Char('H')))
        return before.chopped(1) + QStringLiteral("COOHCO2");
    return before + QStringLiteral("CO2CO2");
}

} // namespace

namespace FormulaReadings {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

qsizetype digitsEnd(const QString &text, qsizetype from)
{
    qsizetype end = from;
    while (end < text.size() && isAsciiDigit(text.at(end)))
        ++end;
    return end;
}

qsizetype closingBracket(const QString &text, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('('))
            ++depth;
        else if (text.at(i) == QLatin1Char(')') && --depth == 0)
            return i;
    }
    return -1;
}

QString read(const QString &symbols)
{
    if (const WzFormulaAlias *alias = WzFormulaAlias::find(symbols))
        return alias->m_atomOrder;
    QString text = moveLeadingGroups(symbols);
    text = moveLeadingHydrogens(text);
    text = readHydrocarbon(text);
    text = readAlkylAndPhenylGroups(text);
    return readOxalate(text);
}

QString readHydrocarbon(const QString &symbols)
{
    static const QRegularExpression hydrocarbon(QStringLiteral("^C(\\d{1,2})H(\\d{1,3})$"));
    const QRegularExpressionMatch match = hydrocarbon.match(symbols);
    if (!match.hasMatch())
        return symbols;
    const int carbons = match.captured(1).toInt();
    const int hydrogens = match.captured(2).toInt();
    const int missing = 2 * carbons + 2 - hydrogens;
    if (carbons < 2 || carbons > kLongestChain || missing < 0 || missing % 2 != 0)
        return symbols;
    // The chain's multiple bond comes first, as the first member of each series is drawn:
    // but-1-ene, but-1-yne.
    switch (missing / 2) {
    case 0:
        return QStringLiteral("CH3") + alkylChain(carbons - 1, true);
    case 1:
        return carbons == 2 ? QStringLiteral("CH2CH2")
                            : QStringLiteral("CH2CH") + alkylChain(carbons - 2, true);
    case 2:
        return carbons == 2 ? QStringLiteral("CHCH")
                            : QStringLiteral("CHC") + alkylChain(carbons - 2, true);
    default:
        return symbols;
    }
}

QString readAlkylAndPhenylGroups(const QString &symbols)
{
    static const QRegularExpression group(QStringLiteral("C(\\d{1,2})H(\\d{1,3})(?![a-z0-9])"));
    QString text = symbols;
    // From the end, so that the positions of earlier groups stay where they were.
    QList<QRegularExpressionMatch> matches;
    for (auto it = group.globalMatch(symbols); it.hasNext();)
        matches.prepend(it.next());
    for (const QRegularExpressionMatch &match : std::as_const(matches)) {
        if (match.capturedLength() == symbols.size())
            continue;
        const int carbons = match.captured(1).toInt();
        const int hydrogens = match.captured(2).toInt();
        const bool bondedBefore = match.capturedStart() > 0;
        QString reading;
        if (carbons >= 2 && carbons <= kLongestChain && hydrogens == 2 * carbons + 1)
            reading = alkylChain(carbons, bondedBefore);
        else if (carbons == 6 && hydrogens == 5)
            reading = QStringLiteral("Ph");
        else
            continue;
        text.replace(match.capturedStart(), match.capturedLength(), reading);
    }
    return text;
}

QString moveLeadingGroups(const QString &symbols)
{
    QString groups;
    qsizetype at = 0;
    while (at < symbols.size() && symbols.at(at) == QLatin1Char('(')) {
        const qsizetype close = closingBracket(symbols, at);
        if (close < 0)
            return symbols;
        const QString group = symbols.mid(at + 1, close - at - 1);
        if (isCationGroup(group))
            return symbols;
        const qsizetype end = digitsEnd(symbols, close + 1);
        groups += QLatin1Char('(') + fromBondingEnd(group) + QLatin1Char(')')
            + symbols.mid(close + 1, end - close - 1);
        at = end;
    }
    const qsizetype length = symbolLength(symbols, at);
    // Groups with nothing after them are only repeated: (COOH)2 is COOHCOOH.
    if (groups.isEmpty() || length == 0)
        return symbols;
    return symbols.mid(at, length) + groups + symbols.mid(at + length);
}

QString moveLeadingHydrogens(const QString &symbols)
{
    if (symbols.startsWith(carboxylFromHydroxyl))
        return carboxyl + symbols.mid(carboxylFromHydroxyl.size());
    static const QRegularExpression oxoacid(QStringLiteral("^H\\d*[A-Z][a-z]?\\d*O\\d*$"));
    static const QRegularExpression leading(QStringLiteral("^H(\\d*)(O|N|S)(?![a-z0-9])"));
    if (oxoacid.match(symbols).hasMatch())
        return symbols;
    const QRegularExpressionMatch match = leading.match(symbols);
    // Something must follow the atom: H3O and H2S are built as typed.
    if (!match.hasMatch() || match.capturedLength() == symbols.size())
        return symbols;
    return match.captured(2) + QLatin1Char('H') + match.captured(1)
        + symbols.mid(match.capturedLength());
}

} // namespace FormulaReadings
