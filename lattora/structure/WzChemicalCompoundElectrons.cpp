#include "WzChemicalCompound.h"

#include "StructureLogging.h"
#include "WzChemicalAtom.h"
#include "WzChemicalBond.h"
#include "WzLOptions.h"

#include <QSet>

#include <algorithm>

namespace {

const QString benzene = QStringLiteral("Bz");
const QString hydrogen = QStringLiteral("H");
const QString boron = QStringLiteral("B");

bool sharesElectrons(const WzChemicalAtom *atom)
{
    return atom->m_symbol != benzene
        && (atom->m_bondingClass == WzLewisElement::Covalent
            || atom->m_bondingClass == WzLewisElement::HydrogenLike);
}

// The unshared electrons that fill the atom's octet (duet for hydrogen) beside its bonds.
int roomToOctet(const WzChemicalAtom *atom)
{
    const int target = atom->m_symbol == hydrogen ? 2 : 8;
    return std::max(0, target - 2 * atom->sharedPairs());
}

} // namespace

int WzChemicalCompound::typedCharge(const QString &chargeText)
{
    QString digits;
    int sign = 0;
    for (const QChar c : chargeText) {
        if (c.isDigit() && c.unicode() < 128)
            digits += c;
        else if (c == QLatin1Char('-') || c == QChar(0x2212) || c == QChar(0x2013))
            sign = -1;
        else if (c == QLatin1Char('+'))
            sign = 1;
    }
    if (sign == 0)
        return 0;
    // A charge of more than two digits is no ion; it counts as its largest drawable size.
    const int size = digits.isEmpty() ? 1 : (digits.size() > 2 ? 99 : digits.toInt());
    return sign * size;
}

void WzChemicalCompound::balanceIonCharges()
{
    QList<WzChemicalAtom *> metals;
    // The charge the covalent part takes when every atom that keeps an octet fills it.
    int covalentCharge = 0;
    for (WzChemicalAtom *atom : std::as_const(m_atoms)) {
        if (atom->m_standsApart && atom->m_bondingClass == WzLewisElement::Metal) {
            metals.append(atom);
        } else if (sharesElectrons(atom)) {
            const int own = atom->m_valenceElectrons - atom->ownBondElectrons();
            const int filled
                = atom->keepsOctet() ? roomToOctet(atom) : std::max(roomToOctet(atom), own);
            covalentCharge -= filled - own;
        }
    }
    if (metals.isEmpty())
        return;
    const QString &symbol = metals.first()->m_symbol;
    if (std::any_of(metals.cbegin(), metals.cend(),
            [&](const WzChemicalAtom *metal) { return metal->m_symbol != symbol; })) {
        return;
    }
    const int wanted = typedCharge(m_chargeText) - covalentCharge;
    const int each = wanted / int(metals.size());
    const WzLewisElement::Flags &allowed = metals.first()->m_charges;
    if (wanted % metals.size() != 0 || each < 1 || each >= int(allowed.size()) || !allowed[each])
        return;
    for (WzChemicalAtom *metal : std::as_const(metals))
        metal->m_ionCharge = each;
}

void WzChemicalCompound::assignElectrons(const WzLOptions &options)
{
    balanceIonCharges();
    // Every electron of the species is either in a bond or unshared, so the unshared electrons
    // are the valence electrons less those put into bonds, less the typed charge; whatever
    // metal ions carry is not the covalent part's.
    QList<WzChemicalAtom *> sharing;
    int covalentCharge = typedCharge(m_chargeText);
    int budget = 0;
    for (WzChemicalAtom *atom : std::as_const(m_atoms)) {
        atom->m_assignedElectrons = -1;
        if (sharesElectrons(atom)) {
            sharing.append(atom);
            budget += atom->m_valenceElectrons - atom->ownBondElectrons();
        } else {
            covalentCharge -= atom->charge(options);
        }
    }
    if (sharing.isEmpty())
        return;
    budget -= covalentCharge;

    // Start from each atom's own electrons, no more than its octet where it cannot expand it.
    int given = 0;
    for (WzChemicalAtom *atom : std::as_const(sharing)) {
        int own = std::max(0, atom->m_valenceElectrons - atom->ownBondElectrons());
        if (atom->keepsOctet())
            own = std::min(own, roomToOctet(atom));
        atom->m_assignedElectrons = own;
        given += own;
    }

    QList<WzChemicalAtom *> byPull = sharing;
    std::stable_sort(byPull.begin(), byPull.end(), [](const auto *a, const auto *b) {
        return electronegativity(a->m_symbol) > electronegativity(b->m_symbol);
    });
    int extra = budget - given;
    // An anion's electrons go to the most electronegative atoms that lack an octet, then to
    // the central atoms that can expand theirs.
    for (WzChemicalAtom *atom : std::as_const(byPull)) {
        const int room = roomToOctet(atom) - atom->m_assignedElectrons;
        const int take = std::clamp(room, 0, std::max(0, extra));
        atom->m_assignedElectrons += take;
        extra -= take;
    }
    // What no octet holds goes to the centre that can expand its octet: the atom of most bonds
    // (the middle iodine of I3-), the least electronegative of equals.
    WzChemicalAtom *expanding = nullptr;
    for (auto it = byPull.crbegin(); extra > 0 && it != byPull.crend(); ++it) {
        if (!(*it)->keepsOctet() && (!expanding || (*it)->sharedPairs() > expanding->sharedPairs()))
            expanding = *it;
    }
    if (expanding && extra > 0) {
        expanding->m_assignedElectrons += extra;
        extra = 0;
    }
    if (extra > 0) {
        // Nothing can hold them by the octet rule; the charge still has to add up. The octets
        // are settled afterwards (settleOctets, releaseExcessElectrons).
        auto heavy = std::find_if(sharing.cbegin(), sharing.cend(),
            [](const WzChemicalAtom *atom) { return atom->m_symbol != hydrogen; });
        (heavy == sharing.cend() ? sharing.first() : *heavy)->m_assignedElectrons += extra;
    }
    // A cation gives up electrons from its least electronegative atoms.
    for (auto it = byPull.crbegin(); extra < 0 && it != byPull.crend(); ++it) {
        const int take = std::min((*it)->m_assignedElectrons, -extra);
        (*it)->m_assignedElectrons -= take;
        extra += take;
    }
    qCDebug(wzStructure) << "Unshared electrons" << budget << "charge" << covalentCharge;
}

namespace {

int heldElectrons(const WzChemicalAtom *atom)
{
    return atom->m_assignedElectrons + 2 * atom->sharedPairs();
}

int octetOf(const WzChemicalAtom *atom)
{
    return atom->m_symbol == hydrogen ? 2 : 8;
}

// An atom of the second period (or hydrogen) that shares electrons and was given its own.
bool countedWithOctet(const WzChemicalAtom *atom)
{
    return sharesElectrons(atom) && atom->keepsOctet() && atom->m_assignedElectrons >= 0;
}

} // namespace

bool WzChemicalCompound::settleOctets()
{
    // One bond per atom and round, and none next to a bond already moved in this round (the
    // electrons counted for it are no longer true), so a long chain settles in a few rounds.
    QSet<const WzChemicalAtom *> moved;
    const auto moveBond = [&](WzChemicalBond *bond, int delta) {
        bond->changeOrder(delta);
        moved.insert(bond->m_first);
        moved.insert(bond->m_second);
    };
    // An anion's extra electrons that no octet has room for open a multiple bond between two
    // octet atoms, or two atoms of one element: the peroxide ion is -O-O-, not O=O with ten
    // electrons on one oxygen, and the disulfide ion -S-S-. An expanded octet made of bonds
    // alone (the central sulfur of thiosulfate) is kept.
    for (const WzChemicalAtom *atom : std::as_const(m_atoms)) {
        if (moved.contains(atom) || !sharesElectrons(atom) || atom->m_assignedElectrons < 0
            || heldElectrons(atom) <= octetOf(atom)
            || (!atom->keepsOctet() && atom->m_assignedElectrons == 0)) {
            continue;
        }
        for (int i = 0; i < atom->m_bondCount; ++i) {
            WzChemicalBond *bond = atom->m_bonds[i];
            const WzChemicalAtom *other = bond->otherAtom(atom);
            if (!other || other == atom || moved.contains(other))
                continue;
            const bool octets = atom->keepsOctet() && other->keepsOctet();
            if (bond->m_kind == WzChemicalBond::Ordinary && bond->m_order >= 2
                && (octets || other->m_symbol == atom->m_symbol)) {
                moveBond(bond, -1);
                break;
            }
        }
    }
    // An atom a cation left a pair short takes a lone pair of a neighbour into a multiple
    // bond: the nitrosonium ion is [N#O]+, not N=O with six electrons on nitrogen. A radical's
    // single missing electron stays missing, and boron keeps its sextet.
    for (const WzChemicalAtom *atom : std::as_const(m_atoms)) {
        if (moved.contains(atom) || !countedWithOctet(atom) || atom->m_symbol == hydrogen
            || atom->m_symbol == boron || heldElectrons(atom) > octetOf(atom) - 2) {
            continue;
        }
        for (int i = 0; i < atom->m_bondCount; ++i) {
            WzChemicalBond *bond = atom->m_bonds[i];
            const WzChemicalAtom *other = bond->otherAtom(atom);
            if (bond->m_kind == WzChemicalBond::Ordinary && bond->m_order >= 1 && bond->m_order < 3
                && !bond->m_benzeneDouble && other && other != atom && !moved.contains(other)
                && other->m_symbol != hydrogen && countedWithOctet(other)
                && other->m_assignedElectrons >= 2) {
                moveBond(bond, 1);
                break;
            }
        }
    }
    // A negative atom next to a multiple bond that ends on a positive atom moves that bond's
    // pair to itself: H-N(-)-C#O(+) is H-N=C=O, with no charges.
    const WzLOptions plain;
    for (const WzChemicalAtom *atom : std::as_const(m_atoms)) {
        if (moved.contains(atom) || !countedWithOctet(atom) || atom->m_assignedElectrons < 2
            || atom->charge(plain) >= 0) {
            continue;
        }
        for (int i = 0; i < atom->m_bondCount && !moved.contains(atom); ++i) {
            WzChemicalBond *toMiddle = atom->m_bonds[i];
            WzChemicalAtom *middle = toMiddle->otherAtom(atom);
            if (toMiddle->m_kind != WzChemicalBond::Ordinary || toMiddle->m_order >= 3 || !middle
                || middle == atom || moved.contains(middle)) {
                continue;
            }
            for (int k = 0; k < middle->m_bondCount; ++k) {
                WzChemicalBond *toEnd = middle->m_bonds[k];
                const WzChemicalAtom *end = toEnd->otherAtom(middle);
                if (toEnd != toMiddle && toEnd->m_kind == WzChemicalBond::Ordinary
                    && toEnd->m_order >= 2 && !toEnd->m_benzeneDouble && end && end != middle
                    && !moved.contains(end) && countedWithOctet(end) && end->charge(plain) > 0) {
                    moveBond(toMiddle, 1);
                    moveBond(toEnd, -1);
                    moved.insert(end);
                    break;
                }
            }
        }
    }
    return !moved.isEmpty();
}

void WzChemicalCompound::releaseExcessElectrons()
{
    // With no charge typed, electrons no bond change could make room for are not the
    // species': it is the ion its bonds make. N(CH3)4 is an ammonium ion, its nitrogen +1,
    // not a nitrogen with nine electrons.
    if (!m_chargeText.isEmpty())
        return;
    for (WzChemicalAtom *atom : std::as_const(m_atoms)) {
        if (countedWithOctet(atom) && heldElectrons(atom) > octetOf(atom)) {
            atom->m_assignedElectrons
                -= std::min(atom->m_assignedElectrons, heldElectrons(atom) - octetOf(atom));
        }
    }
}
