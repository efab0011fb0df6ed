/*
 * Moves a point size up or down in strides that widen with the size; a size below 1 is not
 * decreased.
 */
#include "FontSizeSteps.h"

double increasedFontSize(double points)
{
    if (points < 12)
        return points + 1;
    if (points < 36)
        return points + 2;
    if (points < 48)
        return points + 12;
    return points + 24;
}

double decreasedFontSize(double points)
{
    if (points >= 72)
        return points - 24;
    if (points >= 48)
        return points - 12;
    // 36 goes down to 32, although 34 goes up to 36.
    if (points >= 36)
        return points - 4;
    if (points >= 14)
        return points - 2;
    if (points >= 1)
        return points - 1;
    return points;
}
