#pragma once

#include <QSize>

class QPainter;
class QRect;
class WzChemicalAtom;
class WzChemicalStructureData;
class WzLOptions;

// An ordinary bond between two atoms of a structure; the base of coordinate bonds and electron
// groups, which an atom keeps in the same slots. The second atom is the child: the first atom
// is its parent in the tree the builder grows.
class WzChemicalBond
{
public:
    enum Kind
    {
        Ordinary = 0,
        ElectronGroup = 1,
        Coordinate = 2,
        UnpairedElectron = 3,
    };

    WzChemicalBond(WzChemicalAtom *first, WzChemicalAtom *second, int order = 1);
    virtual ~WzChemicalBond();
    WzChemicalBond(const WzChemicalBond &) = delete;
    WzChemicalBond &operator=(const WzChemicalBond &) = delete;

    // Draws the bond from its first atom's centre (x, y) with the two atoms' label radii and the
    // bond length, grows `drawn` by what it covers, and returns the offset from (x, y) to the
    // centre of the second atom.
    virtual QSize draw(QPainter *painter, int x, int y, QRect &drawn, int structureNumber,
        double ownRadius, double otherRadius, double length, const WzChemicalStructureData *data,
        const WzLOptions &options);
    // The atom at the other end; null for an atom the bond does not touch.
    virtual WzChemicalAtom *otherAtom(const WzChemicalAtom *atom) const;
    // The electrons the atom contributes to the bond.
    virtual int electronsFrom(const WzChemicalAtom *atom) const;
    // Changes the order, keeping both atoms' bond-order sums and electron totals in step.
    void changeOrder(int delta);

    WzChemicalAtom *m_first = nullptr;
    WzChemicalAtom *m_second = nullptr;
    int m_order = 1;
    double m_directionX = 0;
    double m_directionY = 0;
    double m_directionZ = 0;
    bool m_directionValid = false;
    // Ring-closing bonds and electron groups: walks that follow the tree skip them.
    bool m_outsideTree = false;
    bool m_benzeneDouble = false;
    bool m_side = false;
    int m_kind = Ordinary;
    bool m_placed = false;
};
