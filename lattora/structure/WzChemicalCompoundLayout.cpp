#include "WzChemicalCompound.h"

#include "StructureDirections.h"
#include "WzChemicalAtom.h"
#include "WzChemicalBond.h"
#include "WzLOptions.h"

#include <QSet>

#include <cmath>
#include <vector>

namespace {

// A bond keeps its direction as seen from its first atom; an electron group has the same atom
// at both ends and is always seen as stored.
WzDirection seenFrom(const WzChemicalBond *bond, const WzChemicalAtom *atom)
{
    const WzDirection stored {
        bond->m_directionX, bond->m_directionY, bond->m_directionZ, bond->m_directionValid};
    if (bond->m_first == atom)
        return stored;
    return {-stored.x, -stored.y, -stored.z, stored.valid};
}

void storeSeenFrom(WzChemicalBond *bond, const WzChemicalAtom *atom, const WzDirection &direction)
{
    const double sign = bond->m_first == atom ? 1.0 : -1.0;
    bond->m_directionX = sign * direction.x;
    bond->m_directionY = sign * direction.y;
    bond->m_directionZ = sign * direction.z;
    bond->m_directionValid = true;
    bond->m_placed = true;
}

WzDirection storedDirection(const WzChemicalBond *bond)
{
    return {bond->m_directionX, bond->m_directionY, bond->m_directionZ, bond->m_directionValid};
}

WzNeighbourFrame knownDirections(const WzChemicalAtom *atom, const WzLOptions &options)
{
    WzNeighbourFrame frame;
    for (int i = 0; i < atom->m_bondCount; ++i) {
        const WzDirection direction = seenFrom(atom->m_bonds[i], atom);
        if (!direction.valid)
            continue;
        if (!frame.first.valid)
            frame.first = direction;
        else
            frame.second = direction;
    }
    frame.domainCount
        = options.UseUnbondedPairs ? atom->lonePairElectrons() / 2 + atom->m_bondCount : 4;
    return frame;
}

bool isBenzene(const WzChemicalAtom *atom)
{
    return atom && atom->m_symbol == QStringLiteral("Bz");
}

// One atom being placed: its known directions, the next slot to take (from the last down) and
// how many requests it has made.
struct Placement
{
    WzChemicalAtom *atom = nullptr;
    WzNeighbourFrame frame;
    int slot = 0;
    int request = 0;
};

} // namespace

void WzChemicalCompound::placeNeighbours(WzChemicalAtom *atom, const WzLOptions &options)
{
    if (!atom)
        return;
    // Depth first as the tree grows, on a stack of our own: a long chain must not exhaust the
    // call stack. Atoms met twice (a bond list that is no tree) are not entered again.
    QSet<const WzChemicalAtom *> entered {atom};
    std::vector<Placement> stack;
    stack.push_back({atom, knownDirections(atom, options), atom->m_bondCount - 1, 0});
    while (!stack.empty()) {
        Placement &top = stack.back();
        if (top.slot < 0) {
            stack.pop_back();
            continue;
        }
        WzChemicalAtom *here = top.atom;
        WzChemicalBond *bond = here->m_bonds[top.slot--];
        WzChemicalAtom *other = bond->otherAtom(here);
        if (!other || other == here->m_next)
            continue;
        const WzDirection direction = directionFor(top.frame, top.request, here);
        if (direction.valid && !bond->m_placed)
            storeSeenFrom(bond, here, direction);
        if (isBenzene(here) && isBenzene(other) && other != here) {
            const long rounded = std::lround(directionAngle(storedDirection(bond)) / 5.0) * 5;
            other->m_orientation = int(rounded % 360);
        }
        ++top.request;
        if (!bond->m_outsideTree && !entered.contains(other)) {
            entered.insert(other);
            stack.push_back({other, knownDirections(other, options), other->m_bondCount - 1, 0});
        }
    }
}

void WzChemicalCompound::placeRing(const RingRecord &ring)
{
    if (ring.length <= 0 || !ring.nearAtom || !ring.farAtom)
        return;
    WzChemicalBond *closing = ring.farAtom->findRingBond();
    if (closing && !closing->m_placed)
        storeSeenFrom(closing, ring.farAtom, {-1, 0, 0, true});

    // The ring closes as a regular polygon only with the exact step.
    const double step = 360.0 / (ring.length + 1);
    WzDirection direction {1, 0, 0, true};
    WzChemicalAtom *x = ring.farAtom;
    for (int i = 0; i < ring.length && x; ++i) {
        direction = rotateDirection(direction, step);
        if (x != ring.nearAtom) {
            WzChemicalBond *bond = x->bondToNext();
            if (bond && !bond->m_placed)
                storeSeenFrom(bond, x, direction);
        }
        x = x->m_next;
    }
}

void WzChemicalCompound::alignRing(const RingRecord &ring)
{
    if (!ring.nearAtom || !ring.farAtom || !ring.nearAtom->m_next)
        return;
    WzChemicalBond *hanging = ring.nearAtom->bondToNext();
    if (!hanging)
        return;

    // The path from the far end up to the near one; a record whose near end is no ancestor of
    // its far end is left alone.
    std::vector<WzChemicalAtom *> path;
    for (WzChemicalAtom *x = ring.farAtom; x != ring.nearAtom; x = x->m_next) {
        if (!x || path.size() > std::size_t(m_atoms.size()))
            return;
        path.push_back(x);
    }

    const double t = directionAngle(seenFrom(hanging, ring.nearAtom));
    for (WzChemicalAtom *x : path) {
        for (int i = 0; i < x->m_bondCount; ++i)
            x->m_bonds[i]->m_placed = false;
    }
    for (int i = 0; i < ring.nearAtom->m_bondCount; ++i) {
        if (ring.nearAtom->m_bonds[i] != hanging)
            ring.nearAtom->m_bonds[i]->m_placed = false;
    }

    const double turn = 180.0 - t;
    for (WzChemicalAtom *x : path) {
        for (int i = 0; i < x->m_bondCount; ++i) {
            WzChemicalBond *bond = x->m_bonds[i];
            const WzDirection turned = rotateDirection(seenFrom(bond, x), turn);
            if (bond->m_directionValid && !bond->m_placed)
                storeSeenFrom(bond, x, turned);
        }
    }

    WzDirection accumulated {1, 0, 0, true};
    for (int i = 0; i < ring.nearAtom->m_bondCount; ++i) {
        const WzChemicalBond *bond = ring.nearAtom->m_bonds[i];
        if (bond->m_placed)
            accumulated
                = rotateDirection(accumulated, directionAngle(seenFrom(bond, ring.nearAtom)));
    }
    const double accumulatedAngle = directionAngle(accumulated);
    for (int i = 0; i < ring.nearAtom->m_bondCount; ++i) {
        WzChemicalBond *bond = ring.nearAtom->m_bonds[i];
        if (bond->m_placed)
            continue;
        const WzDirection turned = rotateDirection(seenFrom(bond, ring.nearAtom), accumulatedAngle);
        if (turned.valid)
            storeSeenFrom(bond, ring.nearAtom, {-turned.x, -turned.y, -turned.z, true});
    }
}
