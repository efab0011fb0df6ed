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

} // namespace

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
    const bool repeated = anions.size() > 1
        && std::all_of(anions.cbegin(), anions.cend(),
            [&](const WzChemicalAtom *atom) { return sameUnit(atom, anions.first()); });
    if (repeated) {
        pieces += anions;
    } else {
        WzChemicalAtom *start = nullptr;
        WzChemicalAtom *last = nullptr;
        for (WzChemicalAtom *atom : std::as_const(anions)) {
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
