/*
 * Makes a bond whose two ends are one atom, marked ElectronGroup and outside the tree.
 */
#include "WzUnbondedElectrons.h"

WzUnbondedElectrons::WzUnbondedElectrons(WzChemicalAtom *atom, int order)
    : WzChemicalBond(atom, atom, order)
{
    m_kind = ElectronGroup;
    m_outsideTree = true;
}

WzChemicalAtom *WzUnbondedElectrons::otherAtom(const WzChemicalAtom *atom) const
{
    return atom == m_first ? m_first : nullptr;
}
