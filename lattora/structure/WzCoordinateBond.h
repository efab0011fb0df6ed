#pragma once

#include "WzChemicalBond.h"

// A dative bond: both electrons come from the first atom (the donor) to the second (the
// acceptor).
class WzCoordinateBond : public WzChemicalBond
{
public:
    WzCoordinateBond(WzChemicalAtom *donor, WzChemicalAtom *acceptor, int order = 1);

    int electronsFrom(const WzChemicalAtom *atom) const override;
};
