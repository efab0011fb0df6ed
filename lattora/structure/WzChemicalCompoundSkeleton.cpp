#include "WzChemicalCompound.h"

#include "StructureLogging.h"
#include "WzChemicalAtom.h"
#include "WzChemicalBond.h"
#include "WzChemicalTemplate.h"

#include <QHash>
#include <QMap>
#include <QStringList>

#include <algorithm>

// Species typed as a molecular formula (each element once, as HBrO3, XeOF4, PF6 or N2O4) are
// bonded by the rules textbooks draw them by rather than chained in the typed order: the least
// electronegative atom other than hydrogen is the centre (two of them are joined to each other),
// the other atoms sit around it, an oxoacid's hydrogens on its oxygens; then the electrons go to
// the outer atoms' octets first, a centre short of its octet takes lone pairs of its neighbours
// into multiple bonds, and a centre that can expand its octet takes them while that lowers the
// formal charges.

namespace {

constexpr int kFramework = 2;
constexpr int kLongestMultipleBond = 3;

const QString hydrogen = QStringLiteral("H");
const QString oxygen = QStringLiteral("O");

double pull(const QString &symbol)
{
    return WzChemicalCompound::electronegativity(symbol);
}

// Atoms that stand around a centre and never carry a further atom.
bool isLigandElement(const QString &symbol)
{
    static const QStringList ligands
        = {QStringLiteral("O"), QStringLiteral("S"), QStringLiteral("Se"), QStringLiteral("F"),
            QStringLiteral("Cl"), QStringLiteral("Br"), QStringLiteral("I")};
    return ligands.contains(symbol);
}

bool isHalogen(const QString &symbol)
{
    static const QStringList halogens
        = {QStringLiteral("F"), QStringLiteral("Cl"), QStringLiteral("Br"), QStringLiteral("I")};
    return halogens.contains(symbol);
}

// Boron, beryllium and aluminium keep six or four electrons rather than take a lone pair of a
// neighbour into a multiple bond (BF3, BeCl2).
bool keepsSextet(const QString &symbol)
{
    static const QStringList sextets
        = {QStringLiteral("B"), QStringLiteral("Be"), QStringLiteral("Al"), QStringLiteral("Ga")};
    return sextets.contains(symbol);
}

bool sharesElectrons(const WzChemicalAtom *atom)
{
    return atom->m_bondingClass == WzLewisElement::Covalent
        || atom->m_bondingClass == WzLewisElement::HydrogenLike;
}

// The bonds between atoms of the unit (no electron groups, no links between ions).
int bondOrderSum(const WzChemicalAtom *atom)
{
    int sum = 0;
    for (int i = 0; i < atom->m_bondCount; ++i) {
        const WzChemicalBond *bond = atom->m_bonds[i];
        if (bond->m_kind == WzChemicalBond::Ordinary && bond->otherAtom(atom) != atom)
            sum += bond->m_order;
    }
    return sum;
}

int neighbourCount(const WzChemicalAtom *atom)
{
    int count = 0;
    for (int i = 0; i < atom->m_bondCount; ++i) {
        const WzChemicalBond *bond = atom->m_bonds[i];
        if (bond->m_kind == WzChemicalBond::Ordinary && bond->m_order > 0
            && bond->otherAtom(atom) != atom) {
            ++count;
        }
    }
    return count;
}

int octetOf(const WzChemicalAtom *atom)
{
    return atom->m_symbol == hydrogen ? 2 : 8;
}

} // namespace

double WzChemicalCompound::electronegativity(const QString &symbol)
{
    static const QHash<QString, double> values = {
        {QStringLiteral("F"), 3.98},
        {QStringLiteral("O"), 3.44},
        {QStringLiteral("Cl"), 3.16},
        {QStringLiteral("N"), 3.04},
        {QStringLiteral("Kr"), 3.00},
        {QStringLiteral("Br"), 2.96},
        {QStringLiteral("I"), 2.66},
        {QStringLiteral("Xe"), 2.60},
        {QStringLiteral("S"), 2.58},
        {QStringLiteral("C"), 2.55},
        {QStringLiteral("Se"), 2.55},
        {QStringLiteral("H"), 2.20},
        {QStringLiteral("P"), 2.19},
        {QStringLiteral("As"), 2.18},
        {QStringLiteral("Te"), 2.10},
        {QStringLiteral("Sb"), 2.05},
        {QStringLiteral("B"), 2.04},
        {QStringLiteral("Ge"), 2.01},
        {QStringLiteral("Sn"), 1.96},
        {QStringLiteral("Si"), 1.90},
        {QStringLiteral("Pb"), 1.87},
        {QStringLiteral("Ga"), 1.81},
        {QStringLiteral("Al"), 1.61},
        {QStringLiteral("Be"), 1.57},
    };
    return values.value(symbol, 2.55);
}

void WzChemicalCompound::makeCovalentMetals()
{
    // Beryllium always, and the metals of groups 13 and 14 with four or more hydrogen or halogen
    // atoms, share their electrons: BeF2, GeCl4, SnCl4, AlCl4-, LiAlH4. With fewer they are ions
    // (AlCl3, SnCl2, PbI2 as the other salts are drawn).
    static const QStringList groupThirteenAndFourteen = {QStringLiteral("Al"), QStringLiteral("Ga"),
        QStringLiteral("In"), QStringLiteral("Ge"), QStringLiteral("Sn"), QStringLiteral("Pb")};
    const auto single
        = std::count_if(m_atoms.cbegin(), m_atoms.cend(), [](const WzChemicalAtom *atom) {
              return atom->m_symbol == hydrogen || isHalogen(atom->m_symbol);
          });
    const bool fluorine = std::any_of(m_atoms.cbegin(), m_atoms.cend(),
        [](const WzChemicalAtom *atom) { return atom->m_symbol == QStringLiteral("F"); });
    for (WzChemicalAtom *atom : std::as_const(m_atoms)) {
        // Krypton and radon bond to fluorine as xenon does (KrF2).
        if (fluorine
            && (atom->m_symbol == QStringLiteral("Kr") || atom->m_symbol == QStringLiteral("Rn"))) {
            atom->m_bondingClass = WzLewisElement::Covalent;
            atom->m_framework = kFramework;
            continue;
        }
        const bool beryllium = atom->m_symbol == QStringLiteral("Be");
        if (!beryllium && !(groupThirteenAndFourteen.contains(atom->m_symbol) && single >= 4))
            continue;
        atom->m_bondingClass = WzLewisElement::Covalent;
        atom->m_framework = kFramework;
        atom->m_valenceElectrons = beryllium ? 2
            : atom->m_symbol.startsWith(QLatin1Char('A')) || atom->m_symbol == QStringLiteral("Ga")
                || atom->m_symbol == QStringLiteral("In")
            ? 3
            : 4;
    }
}

bool WzChemicalCompound::isMolecularFormula(const QString &read)
{
    // Each element once, with its count, and nothing else: no brackets, groups or marks.
    QStringList seen;
    for (qsizetype i = 0; i < read.size();) {
        const QChar c = read.at(i);
        if (c.isDigit()) {
            ++i;
            continue;
        }
        if (!c.isUpper() || c.unicode() > 127)
            return false;
        const qsizetype length = i + 1 < read.size() && read.at(i + 1).isLower() ? 2 : 1;
        const QString symbol = read.mid(i, length);
        if (seen.contains(symbol) || !WzLewisElement::find(symbol))
            return false;
        seen.append(symbol);
        i += length;
    }
    return !seen.isEmpty();
}

bool WzChemicalCompound::bondWholeByCentre(const QString &read)
{
    if (!isMolecularFormula(read))
        return false;
    QMap<QString, int> counts;
    for (const WzChemicalAtom *atom : std::as_const(m_atoms)) {
        if (!sharesElectrons(atom))
            return false;
        if (atom->m_symbol != hydrogen)
            ++counts[atom->m_symbol];
    }
    if (counts.isEmpty())
        return false;
    const QString least = *std::min_element(counts.keyBegin(), counts.keyEnd(),
        [](const QString &a, const QString &b) { return pull(a) < pull(b); });
    // Two like centres are joined whatever group templates their atoms hold (N2O4 is O2N-NO2),
    // unless a template is the whole species (thiosulfate); one centre leaves the species to the
    // templates when any applies (H2SO4, HNO3).
    if (counts.value(least) == 2 ? wholeTemplateMatches() : anyTemplateMatches(least))
        return false;
    return bondByCentre(m_workList, true, typedCharge(m_chargeText)) != nullptr;
}

bool WzChemicalCompound::wholeTemplateMatches() const
{
    for (const auto *table :
        {&WzChemicalTemplate::moleculeTemplates(), &WzChemicalTemplate::coordinateTemplates()}) {
        for (const WzChemicalTemplate &pattern : *table) {
            if (matchesWhole(pattern, 0, m_workList.size()))
                return true;
        }
    }
    return false;
}

bool WzChemicalCompound::anyTemplateMatches(const QString &centre) const
{
    // Only a group of the centre's own element says how the species is bonded: the ozone
    // template's three oxygens at the end of HBrO3 do not.
    const auto holdsCentre = [&centre](const WzChemicalTemplate &pattern) {
        return pattern.symbols().contains(centre);
    };
    for (qsizetype position = 0; position < m_workList.size(); ++position) {
        for (const WzChemicalTemplate &pattern : WzChemicalTemplate::moleculeTemplates()) {
            if (holdsCentre(pattern) && matchesAt(pattern, position, false))
                return true;
        }
        for (const WzChemicalTemplate &pattern : WzChemicalTemplate::coordinateTemplates()) {
            if (holdsCentre(pattern) && matchesAt(pattern, position, true))
                return true;
        }
    }
    return false;
}

WzChemicalAtom *WzChemicalCompound::bondByCentre(
    QList<WzChemicalAtom *> unit, bool wholeSpecies, int charge)
{
    QList<WzChemicalAtom *> heavy;
    QList<WzChemicalAtom *> hydrogens;
    for (WzChemicalAtom *atom : unit) {
        if (!sharesElectrons(atom) || atom->m_bondCount > 0)
            return nullptr;
        (atom->m_symbol == hydrogen ? hydrogens : heavy).append(atom);
    }
    if (heavy.isEmpty())
        return nullptr;
    // The centre's element: the least electronegative one but hydrogen.
    const WzChemicalAtom *least = *std::min_element(
        heavy.cbegin(), heavy.cend(), [](const WzChemicalAtom *a, const WzChemicalAtom *b) {
            return pull(a->m_symbol) < pull(b->m_symbol);
        });
    QList<WzChemicalAtom *> centres;
    QList<WzChemicalAtom *> ligands;
    for (WzChemicalAtom *atom : std::as_const(heavy))
        (atom->m_symbol == least->m_symbol ? centres : ligands).append(atom);
    const bool oneElement = ligands.isEmpty();
    if (oneElement && centres.size() == 3) {
        // I3-, O3: the middle atom is the centre.
        ligands = {centres.at(0), centres.at(2)};
        centres = {centres.at(1)};
    }
    if (centres.size() > 2
        || (centres.size() == 2 && centres.first()->m_framework != kFramework
            && !isHalogen(least->m_symbol))) {
        return nullptr;
    }
    // Nitrogen stands at the ends of two joined centres (N#C-C#N) but is a centre itself
    // beside one (HNCO is chained as typed).
    for (const WzChemicalAtom *ligand : std::as_const(ligands)) {
        if (!isLigandElement(ligand->m_symbol)
            && !(centres.size() == 2 && ligand->m_symbol == QStringLiteral("N"))) {
            return nullptr;
        }
    }
    if (centres.size() == 1 && centres.first()->m_framework == 0 && !ligands.isEmpty())
        return nullptr;

    // An oxoacid's hydrogens sit on its oxygens when the formula begins with them.
    QList<WzChemicalAtom *> oxygens;
    for (WzChemicalAtom *ligand : std::as_const(ligands)) {
        if (ligand->m_symbol == oxygen)
            oxygens.append(ligand);
    }
    // Carbon keeps its own (CH2O); any other centre's are on oxygen (HClO, HOF's kin aside).
    const bool acid
        = !hydrogens.isEmpty() && !oxygens.isEmpty() && least->m_symbol != QStringLiteral("C");

    WzChemicalAtom *root = centres.first();
    if (centres.size() == 1) {
        for (WzChemicalAtom *ligand : std::as_const(ligands))
            joinAtoms(root, ligand, 1);
        for (qsizetype k = 0; k < hydrogens.size(); ++k) {
            WzChemicalAtom *host = acid && k < oxygens.size() ? oxygens.at(k) : root;
            joinAtoms(host, hydrogens.at(k), 1);
        }
    } else if (!joinFramework(centres.at(0), centres.at(1), ligands, hydrogens, acid)) {
        return nullptr;
    }
    if (wholeSpecies) {
        m_workList = {root};
        m_root = m_last = root;
    }
    settleBondOrders(unit, charge);
    qCDebug(wzStructure) << "Bonded by centre" << root->m_symbol << unit.size();
    return root;
}

bool WzChemicalCompound::joinFramework(WzChemicalAtom *first, WzChemicalAtom *second,
    const QList<WzChemicalAtom *> &ligands, const QList<WzChemicalAtom *> &hydrogens, bool acid)
{
    QList<WzChemicalAtom *> oxygens;
    QList<WzChemicalAtom *> others;
    for (WzChemicalAtom *ligand : ligands)
        (ligand->m_symbol == oxygen ? oxygens : others).append(ligand);
    // An odd oxygen bridges the two centres when they cannot share it out: beyond the second
    // period (Cl2O7, S2O7 2-, P2O7 4-) or when a second-period centre would carry more than three
    // atoms (N2O5); N2O3 keeps its N-N bond.
    const qsizetype largerShare = (oxygens.size() + others.size() + 1) / 2;
    const bool bridge = oxygens.size() % 2 == 1
        && (!first->keepsOctet() || isHalogen(first->m_symbol) || largerShare + 1 > 3);
    if (bridge) {
        WzChemicalAtom *middle = oxygens.takeFirst();
        joinAtoms(first, middle, 1);
        joinAtoms(middle, second, 1);
    } else if (!joinAtoms(first, second, 1)) {
        return false;
    }
    QList<WzChemicalAtom *> terminalOxygens[2];
    qsizetype k = 0;
    for (WzChemicalAtom *ligand : std::as_const(oxygens)) {
        WzChemicalAtom *host = k % 2 == 0 ? first : second;
        terminalOxygens[k % 2].append(ligand);
        joinAtoms(host, ligand, 1);
        ++k;
    }
    for (WzChemicalAtom *ligand : std::as_const(others))
        joinAtoms(k++ % 2 == 0 ? first : second, ligand, 1);
    for (qsizetype h = 0; h < hydrogens.size(); ++h) {
        const int side = int(h % 2);
        const qsizetype onSide = h / 2;
        WzChemicalAtom *host = acid && onSide < terminalOxygens[side].size()
            ? terminalOxygens[side].at(onSide)
            : (side == 0 ? first : second);
        joinAtoms(host, hydrogens.at(h), 1);
    }
    return true;
}

void WzChemicalCompound::settleBondOrders(const QList<WzChemicalAtom *> &unit, int charge)
{
    // Electrons left unshared once every atom's bonds are counted.
    int budget = -charge;
    for (const WzChemicalAtom *atom : unit)
        budget += atom->m_valenceElectrons;
    QHash<const WzChemicalAtom *, int> lone;
    for (const WzChemicalAtom *atom : unit) {
        budget -= bondOrderSum(atom);
        lone.insert(atom, 0);
    }
    // Each bond was counted from both ends: one electron each.
    const auto give = [&](const WzChemicalAtom *atom, int wanted) {
        const int take = std::clamp(wanted, 0, std::max(0, budget));
        lone[atom] += take;
        budget -= take;
    };
    QList<WzChemicalAtom *> byPull = unit;
    std::stable_sort(byPull.begin(), byPull.end(),
        [](const auto *a, const auto *b) { return pull(a->m_symbol) > pull(b->m_symbol); });
    // The outer atoms' octets first, then the centres', then what is left to a centre that
    // can hold more.
    for (const WzChemicalAtom *atom : std::as_const(byPull)) {
        if (atom->m_symbol != hydrogen && neighbourCount(atom) <= 1)
            give(atom, octetOf(atom) - 2 * bondOrderSum(atom));
    }
    for (const WzChemicalAtom *atom : std::as_const(byPull)) {
        if (atom->m_symbol != hydrogen && neighbourCount(atom) > 1)
            give(atom, octetOf(atom) - 2 * bondOrderSum(atom));
    }
    for (auto it = byPull.crbegin(); budget > 0 && it != byPull.crend(); ++it) {
        if (!(*it)->keepsOctet() && (*it)->m_symbol != hydrogen && neighbourCount(*it) > 1)
            give(*it, budget);
    }
    const auto formalCharge = [&](const WzChemicalAtom *atom) {
        return atom->m_valenceElectrons - lone.value(atom) - bondOrderSum(atom);
    };
    const auto raise = [&](WzChemicalAtom *atom, WzChemicalAtom *neighbour) {
        for (int i = 0; i < atom->m_bondCount; ++i) {
            WzChemicalBond *bond = atom->m_bonds[i];
            if (bond->m_kind == WzChemicalBond::Ordinary && bond->otherAtom(atom) == neighbour) {
                bond->changeOrder(1);
                lone[neighbour] -= 2;
                qCDebug(wzStructure)
                    << "raise" << atom->m_symbol << neighbour->m_symbol << bond->m_order;
                return;
            }
        }
    };
    // The neighbour whose lone pair a centre takes: the most negative one, a halogen last.
    const auto donor = [&](WzChemicalAtom *atom, bool negativeOnly) -> WzChemicalAtom * {
        WzChemicalAtom *best = nullptr;
        for (int i = 0; i < atom->m_bondCount; ++i) {
            const WzChemicalBond *bond = atom->m_bonds[i];
            WzChemicalAtom *other = bond->otherAtom(atom);
            if (bond->m_kind != WzChemicalBond::Ordinary || other == atom || !lone.contains(other)
                || bond->m_order >= kLongestMultipleBond || lone.value(other) < 2
                || other->m_symbol == hydrogen || (negativeOnly && formalCharge(other) >= 0)) {
                continue;
            }
            const auto rank = [&](const WzChemicalAtom *a) {
                return formalCharge(a) * 10 + (isHalogen(a->m_symbol) ? 5 : 0);
            };
            if (!best || rank(other) < rank(best))
                best = other;
        }
        return best;
    };
    const qsizetype rounds = 3 * unit.size();
    // A centre short of its octet takes lone pairs into multiple bonds (CO2, N2, HCN's kin).
    for (qsizetype round = 0; round < rounds; ++round) {
        bool changed = false;
        for (WzChemicalAtom *atom : std::as_const(byPull)) {
            if (atom->m_symbol == hydrogen || keepsSextet(atom->m_symbol)
                || lone.value(atom) + 2 * bondOrderSum(atom) > octetOf(atom) - 2) {
                continue;
            }
            if (WzChemicalAtom *other = donor(atom, false)) {
                raise(atom, other);
                changed = true;
            }
        }
        if (!changed)
            break;
    }
    // A centre beyond the second period lowers its positive formal charge with the lone pairs
    // of negative neighbours (SO4 2- with two S=O, XeO3 with three Xe=O).
    for (WzChemicalAtom *atom : std::as_const(byPull)) {
        if (atom->keepsOctet() || neighbourCount(atom) <= 1)
            continue;
        for (qsizetype round = 0; round < rounds && formalCharge(atom) > 0; ++round) {
            WzChemicalAtom *other = donor(atom, true);
            if (!other || isHalogen(other->m_symbol))
                break;
            raise(atom, other);
        }
    }
}
