#pragma once

#include "WzChemicalBond.h"

// A dative bond: both electrons come from the first atom (the donor) to the second (the
// acceptor).
class WzCoordinateBond : public WzChemicalBond
{
public:
    WzCoordinateBond(WzChemicalAtom *donor, WzChemicalAtom *acceptor, int order = 1);

    QSize draw(QPainter *painter, int x, int y, QRect &drawn, int structureNumber, double ownRadius,
        double otherRadius, double length, const WzChemicalStructureData *data,
        const WzLOptions &options) override;
    int electronsFrom(const WzChemicalAtom *atom) const override;
};
