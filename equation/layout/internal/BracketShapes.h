#pragma once

#include "WzQExtent.h"
#include "WzVector2D.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>

class QPainter;

// Brackets grown to the height of tall contents, drawn as filled outlines of straight segments
// and circular arcs rather than as font glyphs, and the arc and vector helpers the radical sign
// shares. An outline is a closed polygon in painter coordinates (x right, y down): it closes from
// its last point back to its first. Outlines are pure geometry, so they can be checked without
// any font.
namespace BracketShapes {

// The arc parameters of a parenthesis or brace end, derived from three constants, the line
// height L of the extent and the stroke thickness t. Because sin(firstAngle) equals
// sin(2 x secondAngle) for both shapes, the outer arc passes exactly through the end of the
// straight edge and through the tip; the inner arc does the same for the inner edge.
struct WzBracketGeometry
{
    double firstAngle = 0.0; // a1, radians
    double ratio = 0.0; // r
    double endHeight = 0.0; // w = r x L: the height of each curved end
    double outerRadius = 0.0; // R1 = w / sin(a1)
    double secondAngle = 0.0; // a2, radians
    double tipReach = 0.0; // d = w / tan(a2): how far the tip reaches from the straight edge
    double innerReach = 0.0; // d - t
    double innerAngle = 0.0; // phi = pi - 2 atan(w / (d - t))
    double innerRadius = 0.0; // R2 = w / sin(phi)
};

using Outline = QList<QPointF>;

void parenGeometry(WzBracketGeometry &geometry, const WzQExtent &extent, double thickness);
void braceGeometry(WzBracketGeometry &geometry, const WzQExtent &extent, double thickness);

// The angle of the vector counter-clockwise on the screen (atan2(-y, x)); 1000 for a null vector.
double vectorAngle(const WzVector2D &vector);
// Scales the vector to the length; a vector too short to have a direction becomes (0, 0).
void scaleVectorToLength(WzVector2D &vector, double length);

// A circular arc about the centre from the start point towards the end point: one point per
// started degree of the sweep, then a last point that may lie up to a degree beyond the end.
// The sweep runs counter-clockwise on the screen, or clockwise with the flag.
Outline curveArcPoints(
    const QPointF &centre, const QPointF &start, const QPointF &end, bool clockwise);

// The outlines in the box of the extent whose left edge is x and whose baseline is y (its bottom
// is y + depth), with stroke thickness t.
Outline openParenOutline(
    WzBracketGeometry &geometry, double x, double y, double t, const WzQExtent &extent);
Outline closeParenOutline(
    WzBracketGeometry &geometry, double x, double y, double t, const WzQExtent &extent);
// A stem a x t wide over the full height with bars (a + b) x t long and t thick.
Outline openSquareBracketOutline(WzBracketGeometry &geometry, double x, double y, double t,
    const WzQExtent &extent, double a, double b);
Outline closeSquareBracketOutline(WzBracketGeometry &geometry, double x, double y, double t,
    const WzQExtent &extent, double a, double b);
// A bar t wide that stops t short of the top and of the bottom of the box.
Outline verticalBarOutline(
    WzBracketGeometry &geometry, double x, double y, double t, const WzQExtent &extent);
// One half of a curly brace: a stem t wide centred in the box of the half's extent, whose bottom
// is given; the upper end bends right and the lower left, or the other way round.
Outline braceHalfOutlineTopRight(
    WzBracketGeometry &geometry, double x, double bottom, double t, const WzQExtent &extent);
Outline braceHalfOutlineTopLeft(
    WzBracketGeometry &geometry, double x, double bottom, double t, const WzQExtent &extent);

// Draws the bracket text as a filled outline in the box of the bracket extent (left edge x,
// baseline y), with thickness 1.5 x unit. Returns false, drawing nothing, for an unstretched
// bracket other than "[|" and "|]": the caller draws that as text. Leaves the bold "Symbol" font
// and a cosmetic pen on the painter.
bool drawBracketShape(WzBracketGeometry &geometry, QPainter *painter, double x, double y,
    const QString &text, const WzQExtent &bracket, QFont font, bool stretched, double unit);

// The size of the bracket for contents of the given extent. A stretched bracket takes the
// contents' extent, 4 units taller, and a width by its kind; it leaves the bold "Symbol" font on
// the painter and reports that font's line height and x-height.
WzQExtent &bracketShapeExtent(WzBracketGeometry &geometry, WzQExtent &out, QPainter *painter,
    QString text, const WzQExtent &contents, QFont font, bool stretched);

} // namespace BracketShapes
