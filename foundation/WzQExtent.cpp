/*
 * Multiplies six of an extent's values in place, so successive factors compound.
 */
#include "WzQExtent.h"

void WzQExtent::scale(double factor)
{
    width *= factor;
    height *= factor;
    depth *= factor;
    baselineShift *= factor;
    childRaise *= factor;
    alignPoint *= factor;
}
