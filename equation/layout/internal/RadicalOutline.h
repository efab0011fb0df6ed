#pragma once

#include "WzQExtent.h"

#include <QPolygonF>

class QPainter;

// The filled outline of the radical sign: a short rising tick, a thin stroke down to the foot,
// the long stroke up to the vinculum and the vinculum over the contents. Its eleven points
// P0 ... P10 follow each other round the outline, and its size follows the contents' extent and
// the painter's current font.
struct RadicalOutline
{
    static constexpr int pointCount = 11;

    QPolygonF points;
    double thickness = 0.0; // t: one eighteenth of the line height
};

// Builds the outline with P0 at (x, y - t - half the line height), so that the foot lies on y:
// the long stroke rises over the contents' height and the vinculum covers their width and a
// tenth of an average character more.
void radicalOutline(
    RadicalOutline &out, const QPainter *painter, double x, double y, const WzQExtent &contents);
