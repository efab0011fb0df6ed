#include "WzChemicalCompound.h"

#include "StructureLogging.h"
#include "WzChemicalAtom.h"
#include "WzChemicalBond.h"
#include "WzLOptions.h"

#include <algorithm>

namespace {

const QString ammoniumTag = QStringLiteral("nh4");
const QString oxygen = QStringLiteral("O");
const QString hydrogen = QStringLiteral("H");

// A metal that is no member of a bonded group, or an ammonium group: an ion of its own in a
// salt.
bool isCation(const WzChemicalAtom *atom)
{
    if (atom->m_templateTag == ammoniumTag)
        return true;
    return atom->m_bondingClass == WzLewisElement::Metal && atom->m_framework == 0
        && atom->m_templateTag.isEmpty();
}

bool sameUnit(const WzChemicalAtom *a, const WzChemicalAtom *b)
{
    return a->m_symbol == b->m_symbol && a->m_templateTag == b->m_templateTag;
}

// True when the anions repeat with the period: Ca(ClO)2 is ClO twice.
bool repeatsWithPeriod(const QList<WzChemicalAtom *> &anions, qsizetype period)
{
    if (anions.size() % period != 0)
        return false;
    for (qsizetype i = period; i < anions.size(); ++i) {
        if (!sameUnit(anions.at(i), anions.at(i - period)))
            return false;
    }
    return true;
}

// A metal of one ionic charge only: the alkali and alkaline-earth metals, zinc, aluminium.
bool hasOneCharge(const WzChemicalAtom *atom)
{
    return std::count(atom->m_charges.cbegin(), atom->m_charges.cend(), true) == 1;
}

// The charge a lone atom takes to complete its octet (duet for hydrogen): O2-, Cl-, H-, C4-.
int octetCharge(const WzChemicalAtom *atom)
{
    const int bonded = atom->sharedPairs();
    if (atom->m_symbol == QStringLiteral("H"))
        return atom->m_valenceElectrons + bonded - 2;
    return atom->m_valenceElectrons + bonded - 8;
}

} // namespace

qsizetype WzChemicalCompound::anionPeriod(const QList<WzChemicalAtom *> &cations,
    const QList<WzChemicalAtom *> &anions, const WzLOptions &options) const
{
    // The shortest run of atoms the anions repeat, each run one ion: CaCl2 has two chloride
    // ions, Ca(ClO)2 two hypochlorite ions. Where the cations' charge is known, a lone atom must
    // take the charge its octet gives: Na2O2 holds one peroxide ion O2 2-, not two O- atoms, and
    // CaC2 one carbide ion C2 2-.
    const bool known = std::all_of(cations.cbegin(), cations.cend(), [](const WzChemicalAtom *c) {
        return c->m_bondingClass != WzLewisElement::Metal || hasOneCharge(c);
    });
    for (qsizetype period = 1; period < anions.size(); ++period) {
        if (!repeatsWithPeriod(anions, period))
            continue;
        const qsizetype units = anions.size() / period;
        const int charge = unitCharge(cations, units, options);
        if (period == 1 && known && anions.first()->m_templateTag.isEmpty()
            && charge != octetCharge(anions.first())) {
            continue;
        }
        // No ion of a salt is a radical: the oxalate ion of CaC2O4 is one C2O4 2-, not two CO2-.
        int electrons = -charge;
        for (qsizetype i = 0; i < period; ++i)
            electrons += anions.at(i)->m_valenceElectrons;
        if (period > 1 && electrons % 2 != 0)
            continue;
        return period;
    }
    return std::max<qsizetype>(1, anions.size());
}

int WzChemicalCompound::unitCharge(
    const QList<WzChemicalAtom *> &cations, qsizetype units, const WzLOptions &options) const
{
    int total = 0;
    for (const WzChemicalAtom *cation : cations)
        total += cation->m_templateTag == ammoniumTag ? 1 : cation->charge(options);
    return units > 0 && total % units == 0 ? -total / int(units) : 0;
}

bool WzChemicalCompound::chainIons(const WzLOptions &options)
{
    QList<WzChemicalAtom *> cations;
    QList<WzChemicalAtom *> anions;
    for (WzChemicalAtom *atom : std::as_const(m_workList)) {
        if (atom->m_braceState != 0)
            return false;
        (isCation(atom) ? cations : anions).append(atom);
    }
    if (cations.isEmpty() || anions.isEmpty())
        return false;

    // The ions of a salt are not bonded to one another. Repeated anions, such as the two of
    // CaCl2 or Ca(OH)2, stand apart one by one; any other rest is one anion.
    for (WzChemicalAtom *cation : std::as_const(cations)) {
        if (cation->m_bondingClass == WzLewisElement::Metal) {
            cation->m_ionCharge = cation->charge(options);
            cation->m_standsApart = true;
        }
    }
    QList<WzChemicalAtom *> pieces = cations;
    const qsizetype period = anionPeriod(cations, anions, options);
    const int eachCharge = unitCharge(cations, anions.size() / period, options);
    for (qsizetype from = 0; from < anions.size(); from += period) {
        const QList<WzChemicalAtom *> unit = anions.mid(from, period);
        if (unit.size() == 1) {
            pieces.append(unit.first());
            continue;
        }
        // An anion of several atoms typed as a molecular formula (BrO3, ClO, AlH4) is bonded
        // around its centre; any other is chained.
        if (WzChemicalAtom *centre = bondByCentre(unit, false, eachCharge)) {
            pieces.append(centre);
            continue;
        }
        // Hydrogens typed before the anion's group join its oxygens (NaH2PO4).
        QList<WzChemicalAtom *> inTurn = unit;
        const auto group = std::find_if(inTurn.begin(), inTurn.end(),
            [](const WzChemicalAtom *atom) { return atom->m_symbol != hydrogen; });
        if (group != inTurn.end())
            std::rotate(inTurn.begin(), group, group + 1);
        WzChemicalAtom *start = nullptr;
        WzChemicalAtom *last = nullptr;
        for (WzChemicalAtom *atom : std::as_const(inTurn)) {
            if (!addAtom(atom, options, start, last))
                noteUnattached(atom);
        }
        if (start)
            pieces.append(start);
    }

    // Each further ion hangs from the one before by a link of order 0: laid out at a bond's
    // distance, drawn as no line. Hung all from the first, the ions of (NH4)2SO4 would crowd
    // round one nitrogen and overlap.
    m_root = m_last = pieces.first();
    WzChemicalAtom *previous = m_root;
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        if (WzChemicalBond *link = joinAtoms(previous, pieces.at(i), 0)) {
            placeIonLink(link);
            previous = pieces.at(i);
        } else
            noteUnattached(pieces.at(i));
    }
    qCDebug(wzStructure) << "Ions" << cations.size() << "apart from" << pieces.size();
    return true;
}

WzChemicalAtom *WzChemicalCompound::acidOxygen(
    const WzChemicalAtom *atom, const WzChemicalAtom *host)
{
    // In an oxyacid the hydrogen belongs on an open oxygen of the central atom's group, not on
    // the central atom.
    if (atom->m_symbol != hydrogen || !host || host->m_templateTag.isEmpty()
        || host->m_symbol == oxygen) {
        return nullptr;
    }
    for (int i = 0; i < host->m_bondCount; ++i) {
        WzChemicalAtom *other = host->m_bonds[i]->otherAtom(host);
        if (other && other != host && other->m_symbol == oxygen && other->freeValence() > 0
            && other->m_templateTag == host->m_templateTag) {
            return other;
        }
    }
    return nullptr;
}

void WzChemicalCompound::moveAcidGroupFirst()
{
    qsizetype group = 0;
    while (group < m_workList.size() && m_workList.at(group)->m_symbol == hydrogen)
        ++group;
    if (group == 0 || group >= m_workList.size())
        return;
    WzChemicalAtom *root = m_workList.at(group);
    if (!acidOxygen(m_workList.first(), root))
        return;
    m_workList.move(group, 0);
}

void WzChemicalCompound::placeIonLink(WzChemicalBond *link)
{
    // The ions stand in a row, left to right, as a salt's formula reads. From the root the
    // layout already points its last entry, the link, to the right; fixing it there would make
    // it the root's known direction and turn the root's own bonds onto it.
    if (!link->m_first->m_next)
        return;
    link->m_directionX = 1;
    link->m_directionY = 0;
    link->m_directionZ = 0;
    link->m_directionValid = true;
    link->m_placed = true;
}
