/*
 * Keeps one atom's bonding account and derives its charge and unshared electrons from it. The
 * constructor copies the element's row from the Lewis table, and addBond then fills the bond slots
 * and the running sums that freeValence and nextValence read. The charge and electron counts walk
 * the slots afresh by bond kind instead of using those sums. While m_assignedElectrons is negative
 * they can fall back on octetCharge; afterwards covalent and hydrogen-like atoms are counted from
 * the assigned number.
 */
#include "WzChemicalAtom.h"

#include "WzChemicalBond.h"
#include "WzLOptions.h"

#include <algorithm>

namespace {

const QString benzene = QStringLiteral("Bz");
const QString hydrogen = QStringLiteral("H");

} // namespace

// The symbol is normalised before the lookup, so later tests need one comparison for either
// spelling. Without a table row the valence flags stay false and valenceLeft finds no room for a
// bond.
WzChemicalAtom::WzChemicalAtom(const QString &symbol, int itemNumber)
    : m_symbol(symbol == QStringLiteral("Ph") ? benzene : symbol)
    , m_itemNumber(itemNumber)
{
    if (const WzLewisElement *row = WzLewisElement::find(m_symbol)) {
        m_valences = row->m_valences;
        m_charges = row->m_charges;
        m_bondingClass = row->m_bondingClass;
        m_valenceElectrons = row->m_valenceElectrons;
        m_framework = row->m_framework;
    }
    m_chainHost = m_symbol != benzene && m_symbol != hydrogen;
}

bool WzChemicalAtom::addBond(WzChemicalBond *bond, bool setParent)
{
    if (!bond || m_bondCount >= kMaxBonds)
        return false;
    // This fills one end alone: the bond's other atom needs its own addBond call. The sums are
    // running totals, so a later change of order has to go through changeOrder.
    m_bonds[m_bondCount++] = bond;
    m_bondOrderSum += bond->m_order;
    m_electronTotal += bond->electronsFrom(this);
    if (setParent)
        m_next = bond->otherAtom(this);
    return true;
}

// The flags are indexed by valence, so the first one set past the sum is the nearest. With 2, 4
// and 6 allowed and a sum of 2, orEqual gives 0 and the strict form 2; at a sum of 3 both give 1.
int WzChemicalAtom::valenceLeft(bool orEqual) const
{
    for (int v = 1; v < int(m_valences.size()); ++v) {
        const bool reached = orEqual ? v >= m_bondOrderSum : v > m_bondOrderSum;
        if (m_valences[v] && reached)
            return v - m_bondOrderSum;
    }
    return 0;
}

int WzChemicalAtom::freeValence() const
{
    return valenceLeft(true);
}

int WzChemicalAtom::nextValence() const
{
    return valenceLeft(false);
}

WzChemicalBond *WzChemicalAtom::bondToNext() const
{
    for (int i = 0; i < m_bondCount; ++i) {
        // otherAtom can return null, which would match an atom without a parent if m_next were not
        // tested first.
        if (m_next && m_bonds[i]->otherAtom(this) == m_next)
            return m_bonds[i];
    }
    return nullptr;
}

WzChemicalBond *WzChemicalAtom::findMultipleBond(const WzChemicalAtom *exclude) const
{
    for (int i = 0; i < m_bondCount; ++i) {
        WzChemicalBond *bond = m_bonds[i];
        const bool touchesExcluded
            = exclude && (bond->m_first == exclude || bond->m_second == exclude);
        if (bond->m_order >= 2 && !touchesExcluded && !bond->m_benzeneDouble)
            return bond;
    }
    return nullptr;
}

WzChemicalBond *WzChemicalAtom::findRingBond() const
{
    for (int i = 0; i < m_bondCount; ++i) {
        if (m_bonds[i]->m_outsideTree)
            return m_bonds[i];
    }
    return nullptr;
}

int WzChemicalAtom::charge(const WzLOptions &options) const
{
    if (m_symbol == benzene)
        return 0;
    if (m_standsApart && m_bondingClass == WzLewisElement::Metal)
        return m_ionCharge;
    const bool sharesElectrons = m_bondingClass == WzLewisElement::Covalent
        || m_bondingClass == WzLewisElement::HydrogenLike;
    if (m_assignedElectrons < 0 || !sharesElectrons)
        return octetCharge(options.ShowCoordinateBondCharge);
    // With five valence electrons, none unshared, three single bonds and one donated pair, this
    // gives 5 - 0 - 3 - 1 = +1 when coordinate-bond charges are shown, and 5 - 0 - 3 - 2 = 0 when
    // they are not.
    int charge = m_valenceElectrons - m_assignedElectrons;
    for (int i = 0; i < std::min(m_bondCount, kMaxBonds); ++i) {
        const WzChemicalBond *bond = m_bonds[i];
        switch (bond->m_kind) {
        case WzChemicalBond::Ordinary:
            charge -= bond->m_order;
            break;
        case WzChemicalBond::Coordinate:
            // Without coordinate-bond charges the donated pair stays the donor's own.
            if (options.ShowCoordinateBondCharge)
                charge -= 1;
            else if (bond->m_first == this)
                charge -= 2;
            break;
        case WzChemicalBond::UnpairedElectron:
            // The atom's own single electron, drawn as the mark it is bonded to.
            if (bond->m_first == this)
                charge -= 1;
            break;
        // Electron groups are already part of m_assignedElectrons; subtracting them here would
        // count them twice.
        default:
            break;
        }
    }
    return charge;
}

int WzChemicalAtom::octetCharge(bool coordinateBondCharges) const
{
    if (m_symbol == benzene)
        return 0;
    int n = 0;
    bool bonded = false;
    for (int i = 0; i < std::min(m_bondCount, kMaxBonds); ++i) {
        const WzChemicalBond *bond = m_bonds[i];
        switch (bond->m_kind) {
        case WzChemicalBond::Ordinary:
            // A link of order 0 only keeps an ion of a salt in place.
            n += bond->m_order;
            bonded = bonded || bond->m_order > 0;
            break;
        case WzChemicalBond::Coordinate:
            if (coordinateBondCharges) {
                n += 1;
                bonded = true;
            } else if (bond->m_second == this) {
                n += 2;
                bonded = true;
            }
            break;
        case WzChemicalBond::UnpairedElectron:
            if (bond->m_first == this)
                bonded = true;
            break;
        default:
            break;
        }
    }
    // For electron-sharing elements n becomes the count of electrons around the atom. A bonded
    // metal keeps the bare bond sum, while an unbonded one gets its valence electrons, which are
    // then returned as its ionic charge.
    if (m_bondingClass == WzLewisElement::Covalent || m_bondingClass == WzLewisElement::HydrogenLike
        || !bonded) {
        n += m_valenceElectrons;
    }

    const bool isHydrogen = m_symbol == hydrogen;
    switch (m_bondingClass) {
    case WzLewisElement::Covalent:
        if (n == 2)
            return isHydrogen ? 0 : 2;
        // Expanded shells of these sizes count as neutral: six valence electrons and six single
        // bonds give 12. Otherwise the distance from 8 is the charge, so six with one bond give 7
        // and -1, and five with four bonds give 9 and +1.
        if (n == 10 || n == 12 || n == 14)
            return 0;
        return n - 8;
    case WzLewisElement::Metal:
        // The range test must precede the lookup, because n comes from the bonds and may lie
        // outside the flag table.
        return bonded && n >= 0 && n < int(m_charges.size()) && m_charges[n] ? 0 : n;
    case WzLewisElement::HydrogenLike:
        // Hydrogen with one valence electron and no bond has n = 1 and charge +1; a single bond
        // makes n = 2 and the charge 0.
        if (n == 1 || n == 3)
            return isHydrogen ? 1 : n - 8;
        if (n == 2)
            return isHydrogen ? 0 : 2;
        if (n == 10 || n == 12)
            return 0;
        return n - 8;
    default:
        return 0;
    }
}

int WzChemicalAtom::sharedPairs() const
{
    int pairs = 0;
    for (int i = 0; i < std::min(m_bondCount, kMaxBonds); ++i) {
        const WzChemicalBond *bond = m_bonds[i];
        if (bond->m_kind == WzChemicalBond::Ordinary || bond->m_kind == WzChemicalBond::Coordinate)
            pairs += bond->m_order;
    }
    return pairs;
}

bool WzChemicalAtom::keepsOctet() const
{
    static const QStringList small = {QStringLiteral("H"), QStringLiteral("B"), QStringLiteral("C"),
        QStringLiteral("N"), QStringLiteral("O"), QStringLiteral("F")};
    return small.contains(m_symbol);
}

bool WzChemicalAtom::hasRoomForAnotherPair() const
{
    if (!keepsOctet())
        return true;
    return sharedPairs() < (m_symbol == hydrogen ? 1 : 4);
}

int WzChemicalAtom::ownBondElectrons() const
{
    int electrons = 0;
    for (int i = 0; i < std::min(m_bondCount, kMaxBonds); ++i) {
        const WzChemicalBond *bond = m_bonds[i];
        if (bond->m_kind == WzChemicalBond::UnpairedElectron)
            electrons += bond->m_first == this ? 1 : 0;
        else if (bond->m_kind != WzChemicalBond::ElectronGroup)
            electrons += bond->electronsFrom(this);
    }
    return electrons;
}

int WzChemicalAtom::electronsInGroups() const
{
    int electrons = 0;
    for (int i = 0; i < std::min(m_bondCount, kMaxBonds); ++i) {
        // The order of an electron group is its number of electrons, not of pairs.
        if (m_bonds[i]->m_kind == WzChemicalBond::ElectronGroup)
            electrons += m_bonds[i]->m_order;
    }
    return electrons;
}

int WzChemicalAtom::unsharedElectrons() const
{
    if (m_symbol == benzene)
        return 0;
    if (m_assignedElectrons >= 0) {
        const bool sharesElectrons = m_bondingClass == WzLewisElement::Covalent
            || m_bondingClass == WzLewisElement::HydrogenLike;
        return sharesElectrons ? m_assignedElectrons : 0;
    }
    if (m_bondingClass != WzLewisElement::Covalent)
        return 0;
    // What is left of the valence electrons at the assumed charge: an anion's extra electron
    // is unshared too, so no single electron is left over on it.
    int marks = 0;
    for (int i = 0; i < std::min(m_bondCount, kMaxBonds); ++i) {
        const WzChemicalBond *bond = m_bonds[i];
        if (bond->m_kind == WzChemicalBond::UnpairedElectron && bond->m_first == this)
            ++marks;
    }
    // Coordinate bonds must be charged here whatever the display option says, because sharedPairs
    // counts one pair at either end. Six valence electrons and one single bond give 6 - 1 - 0 + 1
    // = 6, three lone pairs.
    return std::max(0, m_valenceElectrons - sharedPairs() - marks - octetCharge(true));
}

int WzChemicalAtom::lonePairElectrons() const
{
    return std::max(0, unsharedElectrons() - electronsInGroups());
}
