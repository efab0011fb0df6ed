/*
 * Answers what a bond means to either of its atoms and changes its order.
 */
#include "WzChemicalBond.h"

#include "WzChemicalAtom.h"

WzChemicalBond::WzChemicalBond(WzChemicalAtom *first, WzChemicalAtom *second, int order)
    : m_first(first)
    , m_second(second)
    , m_order(order)
{
}

WzChemicalBond::~WzChemicalBond() = default;

WzChemicalAtom *WzChemicalBond::otherAtom(const WzChemicalAtom *atom) const
{
    if (atom == m_first)
        return m_second;
    if (atom == m_second)
        return m_first;
    return nullptr;
}

int WzChemicalBond::electronsFrom(const WzChemicalAtom *) const
{
    return m_order;
}

void WzChemicalBond::changeOrder(int delta)
{
    m_order += delta;
    for (WzChemicalAtom *atom : {m_first, m_second}) {
        // The sums are not recomputed from the bonds, so both ends must exist and be updated, or
        // freeValence would use the old order.
        atom->m_bondOrderSum += delta;
        atom->m_electronTotal += delta;
    }
}
