/*
 * Marks a bond as Coordinate and credits its two electrons to the first atom alone.
 */
#include "WzCoordinateBond.h"

WzCoordinateBond::WzCoordinateBond(WzChemicalAtom *donor, WzChemicalAtom *acceptor, int order)
    : WzChemicalBond(donor, acceptor, order)
{
    m_kind = Coordinate;
}

int WzCoordinateBond::electronsFrom(const WzChemicalAtom *atom) const
{
    return atom == m_first ? 2 : 0;
}
