#include "RadicalOutline.h"

#include "BracketShapes.h"
#include "LayoutMetrics.h"
#include "WzVector2D.h"

#include <QPointF>

#include <cmath>
#include <numbers>

namespace {

// The slant of the tick and of the thin stroke: 24 degrees.
constexpr double tickAngle = 0.41887902050117337;

// The point reached from p along the unit direction over the length.
QPointF along(const QPointF &p, WzVector2D direction, double length)
{
    BracketShapes::scaleVectorToLength(direction, length);
    return p + direction;
}

} // namespace

void radicalOutline(
    RadicalOutline &out, const QPainter *painter, double x, double y, const WzQExtent &contents)
{
    const double t = LayoutMetrics::eighteenthLineHeight(painter);
    // The sign's own proportions follow the font as it is, without the measuring family.
    const LayoutMetrics::FontMeasure own(LayoutMetrics::painterFont(painter), painter);
    const double h = own.height() * 0.5;
    const double average = own.averageCharWidth();
    const double e0 = contents.width;
    const double e1 = contents.height;
    const double a = tickAngle;
    double b = std::atan2(t + e1, 0.6 * average);
    // A stroke without rise (no font, no contents) stands upright rather than dividing by zero.
    if (!(std::sin(b) > 1e-9))
        b = std::numbers::pi / 2;

    const WzVector2D u {std::cos(a), -std::sin(a)};
    const WzVector2D v {std::sin(a), std::cos(a)};
    const WzVector2D s {std::cos(b), -std::sin(b)};
    const double halfTan = std::tan(b / 2);
    const double rise = (2 * t + e1) / std::sin(b);
    const double bar = e0 + 0.1 * average;

    const QPointF p0(x, y - t - h);
    const QPointF p1 = along(p0, u, 3 * t);
    const QPointF p10 = along(p0, v, t);
    const QPointF p9 = along(p10, u, t);
    const QPointF p8 = along(p9, v, h / std::cos(a));
    const QPointF p7 = p8 + QPointF(t / std::sin(b), 0);
    const QPointF p6 = along(p7, s, rise);
    const QPointF p5 = p6 + QPointF(bar, 0);
    const QPointF p4 = p5 + QPointF(0, -t);
    const QPointF p3 = p4 - QPointF(e0 + t * halfTan + 0.1 * average, 0);
    const double back = rise - 2 * t / std::cos(b - a) + 1.1 * t * halfTan;
    const QPointF p2 = along(p3, s, -back);

    out.thickness = t;
    out.points = QPolygonF({p0, p1, p2, p3, p4, p5, p6, p7, p8, p9, p10});
}
