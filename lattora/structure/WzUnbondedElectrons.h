#pragma once

#include "WzChemicalBond.h"

// A lone pair (order 2) or a single electron (order 1) of one atom, kept in the atom's bond
// slots so that counting and drawing treat all of its electrons alike.
class WzUnbondedElectrons : public WzChemicalBond
{
public:
    WzUnbondedElectrons(WzChemicalAtom *atom, int order);

    QSize draw(QPainter *painter, int x, int y, QRect &drawn, int structureNumber, double ownRadius,
        double otherRadius, double length, const WzChemicalStructureData *data,
        const WzLOptions &options) override;
    // The atom itself, whichever end is asked about.
    WzChemicalAtom *otherAtom(const WzChemicalAtom *atom) const override;
};
