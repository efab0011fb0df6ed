/*
 * Measures brackets and draws them, building the stretched ones as filled polygons instead of font
 * glyphs. bracketShapeExtent works out the room a bracket needs around its contents, and
 * drawBracketShape later picks the outlines for the same text and fills them. Curved shapes first
 * fill the caller's WzBracketGeometry from the line height and stroke thickness, then join arcs
 * from curveArcPoints with straight sides; each such call overwrites the record. Outlines take y
 * as the baseline, with the depth below it, except the brace halves, which take their lower edge.
 */
#include "BracketShapes.h"

#include "EquationLogging.h"
#include "LayoutMetrics.h"

#include <QDebug>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QSizeF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace BracketShapes {

namespace {

constexpr double fullTurn = 6.283185307;
constexpr double degreesPerRadian = 57.29577951;
// One degree of rotation.
constexpr double cosineOfDegree = 0.999847695;
constexpr double sineOfDegree = 0.017452406;
// A null vector has no angle; this marks it.
constexpr double noAngle = 1000.0;

constexpr double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

const QString openBarredSquare = QStringLiteral("[|");
const QString closeBarredSquare = QStringLiteral("|]");
const QChar valueOpen(0x251C);
const QChar wideDoubleBar(0x256C);

// Describes a curved end as two arcs that meet in a tip. An arc of angle A that rises by endHeight
// moves sideways by endHeight * tan(A / 2), so the outer arc reaches the tip only if secondAngle
// is 90 degrees less half of firstAngle. For a parenthesis that is 90 - 25 = 65; a line height of
// 20 gives an endHeight of 12 and a tipReach of about 5.6.
void fillGeometry(WzBracketGeometry &g, const WzQExtent &extent, double thickness,
    double firstAngle, double ratio, double secondAngle)
{
    g.firstAngle = firstAngle;
    g.ratio = ratio;
    g.endHeight = ratio * extent.lineHeight;
    g.outerRadius = g.endHeight / std::sin(firstAngle);
    g.secondAngle = secondAngle;
    g.tipReach = g.endHeight / std::tan(secondAngle);
    // The inner arc starts one thickness further in and ends at the same tip, so it has less way
    // to go. The formulas need a tipReach greater than the thickness.
    g.innerReach = g.tipReach - thickness;
    g.innerAngle = std::numbers::pi - 2.0 * std::atan(g.endHeight / g.innerReach);
    g.innerRadius = g.endHeight / std::sin(g.innerAngle);
}

void appendArc(Outline &outline, const QPointF &centre, const QPointF &start, const QPointF &end,
    bool clockwise)
{
    outline.append(curveArcPoints(centre, start, end, clockwise));
}

// The bold "Symbol" font that stretched brackets are measured and drawn in.
QFont symbolFont(QFont font)
{
    font.setFamily(QStringLiteral("Symbol"));
    font.setBold(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 107);
    return font;
}

void setPainterFont(QPainter *painter, const QFont &font)
{
    if (painter && painter->isActive())
        painter->setFont(font);
}

// Drawing a polygon closes it, so an outline need not repeat its first point. The inside takes the
// painter's current brush.
void fill(QPainter *painter, const Outline &outline)
{
    painter->drawPolygon(QPolygonF(outline), Qt::OddEvenFill);
}

} // namespace

void parenGeometry(WzBracketGeometry &geometry, const WzQExtent &extent, double thickness)
{
    fillGeometry(geometry, extent, thickness, radians(50), 0.6, radians(65));
}

// The curved ends take 0.2 of the line height against 0.6 for a parenthesis, and 47.5 is again 90
// less half of 85.
void braceGeometry(WzBracketGeometry &geometry, const WzQExtent &extent, double thickness)
{
    fillGeometry(geometry, extent, thickness, radians(85), 0.2, radians(47.5));
}

// y is negated because it grows downwards on screen, so angles run counter-clockwise as seen: a
// vector straight up, (0, -1), gives a quarter turn.
double vectorAngle(const WzVector2D &vector)
{
    if (std::abs(vector.x) <= 1e-8 && std::abs(vector.y) <= 1e-8)
        return noAngle;
    return std::atan2(-vector.y, vector.x);
}

void scaleVectorToLength(WzVector2D &vector, double length)
{
    const double current = std::hypot(vector.x, vector.y);
    // Written as a negated test so that a length that is not a number also ends in the zero vector
    // instead of a division.
    if (!(current > 1e-5)) {
        vector = WzVector2D();
        return;
    }
    vector = (length / current) * vector;
}

// Turns the vector from the centre to the start in steps of one degree and adds a point at each.
// The radius comes from the start alone; the end supplies only its angle.
Outline curveArcPoints(
    const QPointF &centre, const QPointF &start, const QPointF &end, bool clockwise)
{
    WzVector2D r = WzVector2D::fromPoints(start, centre);
    qCDebug(wzEquation) << "curve centre" << centre << "from" << start << "to" << end << "radius"
                        << std::hypot(r.x, r.y) << "Check Len"
                        << std::hypot(end.x() - centre.x(), end.y() - centre.y());
    const double a0 = vectorAngle(r);
    double a1 = vectorAngle(WzVector2D::fromPoints(end, centre));
    double sweep = 0;
    if ((a0 >= 0) == (a1 >= 0)) {
        // Equal angles become a full turn counter-clockwise, which the clockwise case below turns
        // into no sweep at all.
        if (a1 <= a0)
            a1 += fullTurn;
        sweep = a1 - a0;
    } else if (a0 >= 0) {
        sweep = a1 + (fullTurn - a0);
    } else {
        sweep = a1 - a0;
    }
    double degrees = sweep * degreesPerRadian;
    // The sweep so far is counter-clockwise. From 180 to 130 degrees, as in the top of an open
    // parenthesis, it is 310, so the clockwise arc is 50.
    if (clockwise)
        degrees = 360 - degrees;
    // Real angles keep the sweep within one turn; the angle of a null vector does not, and would
    // otherwise ask for thousands of points.
    degrees = std::clamp(degrees, 0.0, 360.0);

    Outline points;
    points.reserve(int(degrees) + 2);
    // A sweep of 2.5 degrees adds points at 0, 1 and 2 and, after the loop, at 3. The last point
    // can thus pass the end by less than a degree, so callers add exact corners themselves.
    for (int i = 0; degrees > i; ++i) {
        points.append(centre + r);
        if (clockwise)
            r = {r.x * cosineOfDegree - r.y * sineOfDegree,
                r.x * sineOfDegree + r.y * cosineOfDegree};
        else
            r = {r.x * cosineOfDegree + r.y * sineOfDegree,
                r.y * cosineOfDegree - r.x * sineOfDegree};
    }
    points.append(centre + r);
    return points;
}

// Runs up the outer side, along the outer arc to the upper tip, back along the inner arc, down the
// inner side and round the lower tip. The straight sides need a height of more than twice
// endHeight; below that they would run backwards.
Outline openParenOutline(
    WzBracketGeometry &geometry, double x, double y, double t, const WzQExtent &extent)
{
    parenGeometry(geometry, extent, t);
    const double yb = y + extent.depth;
    const double yt = yb - extent.height;
    const double w = geometry.endHeight;
    const double d = geometry.tipReach;
    const double r1 = geometry.outerRadius;
    const double r2 = geometry.innerRadius;
    Outline outline {QPointF(x, yb - w), QPointF(x, yt + w)};
    appendArc(outline, QPointF(x + r1, yt + w), QPointF(x, yt + w), QPointF(x + d, yt), true);
    appendArc(
        outline, QPointF(x + t + r2, yt + w), QPointF(x + d, yt), QPointF(x + t, yt + w), false);
    // The arc may stop slightly beside this corner, so the exact point is added to keep the inner
    // side straight.
    outline.append(QPointF(x + t, yt + w));
    outline.append(QPointF(x + t, yb - w));
    appendArc(
        outline, QPointF(x + t + r2, yb - w), QPointF(x + t, yb - w), QPointF(x + d, yb), false);
    appendArc(outline, QPointF(x + r1, yb - w), QPointF(x + d, yb), QPointF(x, yb - w), true);
    return outline;
}

// Mirrors the open parenthesis about the right edge of the extent, so every arc has its clockwise
// flag reversed.
Outline closeParenOutline(
    WzBracketGeometry &geometry, double x, double y, double t, const WzQExtent &extent)
{
    parenGeometry(geometry, extent, t);
    const double xr = x + extent.width;
    const double yb = y + extent.depth;
    const double yt = yb - extent.height;
    const double w = geometry.endHeight;
    const double d = geometry.tipReach;
    const double r1 = geometry.outerRadius;
    const double r2 = geometry.innerRadius;
    Outline outline {QPointF(xr, yb - w), QPointF(xr, yt + w)};
    appendArc(outline, QPointF(xr - r1, yt + w), QPointF(xr, yt + w), QPointF(xr - d, yt), false);
    appendArc(
        outline, QPointF(xr - t - r2, yt + w), QPointF(xr - d, yt), QPointF(xr - t, yt + w), true);
    outline.append(QPointF(xr - t, yt + w));
    outline.append(QPointF(xr - t, yb - w));
    appendArc(
        outline, QPointF(xr - t - r2, yb - w), QPointF(xr - t, yb - w), QPointF(xr - d, yb), true);
    appendArc(outline, QPointF(xr - r1, yb - w), QPointF(xr - d, yb), QPointF(xr, yb - w), false);
    return outline;
}

// a is the width of the stem and a + b the length of the arms, both in units of t. With t = 2, a =
// 1 and b = 2 the stem is 2 wide and the arms are 6 long and 2 thick.
Outline openSquareBracketOutline(
    WzBracketGeometry &, double x, double y, double t, const WzQExtent &extent, double a, double b)
{
    const double yb = y + extent.depth;
    const double yt = yb - extent.height;
    const double bar = (a + b) * t;
    const double stem = a * t;
    return {QPointF(x, yb), QPointF(x, yt), QPointF(x + bar, yt), QPointF(x + bar, yt + t),
        QPointF(x + stem, yt + t), QPointF(x + stem, yb - t), QPointF(x + bar, yb - t),
        QPointF(x + bar, yb)};
}

Outline closeSquareBracketOutline(
    WzBracketGeometry &, double x, double y, double t, const WzQExtent &extent, double a, double b)
{
    const double xr = x + extent.width;
    const double yb = y + extent.depth;
    const double yt = yb - extent.height;
    const double bar = (a + b) * t;
    const double stem = a * t;
    return {QPointF(xr, yb), QPointF(xr, yt), QPointF(xr - bar, yt), QPointF(xr - bar, yt + t),
        QPointF(xr - stem, yt + t), QPointF(xr - stem, yb - t), QPointF(xr - bar, yb - t),
        QPointF(xr - bar, yb)};
}

// Stays t short of the top and the bottom, so next to a barred square bracket it ends where the
// arms begin.
Outline verticalBarOutline(
    WzBracketGeometry &, double x, double y, double t, const WzQExtent &extent)
{
    const double yb = y + extent.depth;
    const double yt = yb - extent.height;
    return {QPointF(x, yb - t), QPointF(x, yt + t), QPointF(x + t, yt + t), QPointF(x + t, yb - t)};
}

// One half of a brace: the stem sits in the middle of the width, the top curls right and the
// bottom curls left. extent.height is the height of this half, and its depth is not used.
Outline braceHalfOutlineTopRight(
    WzBracketGeometry &geometry, double x, double bottom, double t, const WzQExtent &extent)
{
    braceGeometry(geometry, extent, t);
    const double xc = x + extent.width / 2 - t / 2;
    const double yb = bottom;
    const double yt = yb - extent.height;
    const double w = geometry.endHeight;
    const double d = geometry.tipReach;
    const double r1 = geometry.outerRadius;
    const double r2 = geometry.innerRadius;
    Outline outline {QPointF(xc, yt + w)};
    appendArc(outline, QPointF(xc + r1, yt + w), QPointF(xc, yt + w), QPointF(xc + d, yt), true);
    appendArc(
        outline, QPointF(xc + t + r2, yt + w), QPointF(xc + d, yt), QPointF(xc + t, yt + w), false);
    outline.append(QPointF(xc + t, yb - w));
    appendArc(outline, QPointF(xc + t - r1, yb - w), QPointF(xc + t, yb - w),
        QPointF(xc + t - d, yb), true);
    appendArc(
        outline, QPointF(xc - r2, yb - w), QPointF(xc + t - d, yb), QPointF(xc, yb - w), false);
    return outline;
}

Outline braceHalfOutlineTopLeft(
    WzBracketGeometry &geometry, double x, double bottom, double t, const WzQExtent &extent)
{
    braceGeometry(geometry, extent, t);
    const double xc = x + extent.width / 2 - t / 2;
    const double yb = bottom;
    const double yt = yb - extent.height;
    const double w = geometry.endHeight;
    const double d = geometry.tipReach;
    const double r1 = geometry.outerRadius;
    const double r2 = geometry.innerRadius;
    Outline outline {QPointF(xc, yt + w)};
    appendArc(
        outline, QPointF(xc - r2, yt + w), QPointF(xc, yt + w), QPointF(xc + t - d, yt), false);
    appendArc(outline, QPointF(xc + t - r1, yt + w), QPointF(xc + t - d, yt),
        QPointF(xc + t, yt + w), true);
    outline.append(QPointF(xc + t, yb - w));
    appendArc(
        outline, QPointF(xc + t + r2, yb - w), QPointF(xc + t, yb - w), QPointF(xc + d, yb), false);
    appendArc(outline, QPointF(xc + r1, yb - w), QPointF(xc + d, yb), QPointF(xc, yb - w), true);
    return outline;
}

// Returns false when no outline was drawn and the text is left to the caller. For an active
// painter the symbol font has been set even then, and neither font nor pen is put back afterwards.
bool drawBracketShape(WzBracketGeometry &geometry, QPainter *painter, double x, double y,
    const QString &text, const WzQExtent &bracket, QFont font, bool stretched, double unit)
{
    if (!painter || !painter->isActive())
        return false;
    setPainterFont(painter, symbolFont(font));
    if (!stretched && text != openBarredSquare && text != closeBarredSquare)
        return false;
    QPen pen = painter->pen();
    // Qt draws a pen of width 0 one pixel wide at any scale, so the edge does not thicken the
    // filled shape as a sized pen would.
    pen.setWidth(0);
    painter->setPen(pen);

    const double u = 1.5 * unit;
    WzQExtent half = bracket;
    half.height = bracket.height / 2;
    const double bottom = y + bracket.depth;
    if (text == QLatin1String("(")) {
        fill(painter, openParenOutline(geometry, x + u, y, u, bracket));
    } else if (text == QLatin1String(")")) {
        fill(painter, closeParenOutline(geometry, x - u, y, u, bracket));
    } else if (text == QLatin1String("[")) {
        fill(painter, openSquareBracketOutline(geometry, x + u, y, u, bracket, 1, 2));
    } else if (text == QLatin1String("]")) {
        fill(painter, closeSquareBracketOutline(geometry, x, y, u, bracket, 1, 2));
    } else if (text == QLatin1String("|") || text == QLatin1String("|[")
        || text == QLatin1String("]|")) {
        fill(painter, verticalBarOutline(geometry, x + 2 * u, y, u, bracket));
    } else if (text == QLatin1String("{")) {
        // The upper half ends in a left tip at mid-height and the lower half starts from the same
        // tip. With the bottom at 100 and a height of 40 they cover 60 to 80 and 80 to 100. The
        // closing brace swaps the halves, which moves the tip to the right.
        fill(painter, braceHalfOutlineTopRight(geometry, x, bottom - bracket.height / 2, u, half));
        fill(painter, braceHalfOutlineTopLeft(geometry, x, bottom, u, half));
    } else if (text == QLatin1String("}")) {
        fill(painter, braceHalfOutlineTopRight(geometry, x, bottom, u, half));
        fill(painter, braceHalfOutlineTopLeft(geometry, x, bottom - bracket.height / 2, u, half));
    } else if (text == openBarredSquare) {
        // The arms are 5u long here, so the bar from 2u to 3u stands between them, clear of the
        // stem.
        fill(painter, openSquareBracketOutline(geometry, x, y, u, bracket, 1, 4));
        fill(painter, verticalBarOutline(geometry, x + 2 * u, y, u, bracket));
    } else if (text == closeBarredSquare) {
        fill(painter, closeSquareBracketOutline(geometry, x, y, u, bracket, 1, 4));
        const double s = LayoutMetrics::eighteenthLineHeight(painter);
        fill(painter, verticalBarOutline(geometry, x + 2 * s, y, u, bracket));
    }
    return true;
}

// Writes the result into out and returns that same object. A null painter, an empty text or the
// lone value mark gives an empty extent.
WzQExtent &bracketShapeExtent(WzBracketGeometry &geometry, WzQExtent &out, QPainter *painter,
    QString text, const WzQExtent &contents, QFont font, bool stretched)
{
    out = WzQExtent();
    const double e = LayoutMetrics::eighteenthLineHeight(painter);
    if (text == valueOpen)
        text.clear();
    if (!painter || text.isEmpty())
        return out;

    if (!stretched && text != openBarredSquare && text != closeBarredSquare) {
        if (text == QLatin1String("]|") || text == QLatin1String("|["))
            text = QStringLiteral("|");
        const QSizeF size = LayoutMetrics::textSize(LayoutMetrics::painterMetrics(painter), text);
        out.width = size.width();
        // With e = 1, a glyph 20 high and contents 30 high this gives 32.
        out.height = 2 * e + std::max(size.height(), contents.height);
        out.depth = contents.depth;
        return out;
    }

    const QFont symbol = symbolFont(font);
    setPainterFont(painter, symbol);
    // Starting from the contents keeps their depth, and also their width for a text that none of
    // the branches below names.
    out = contents;
    out.height = contents.height + 4 * e;
    if (text == QLatin1String("(")) {
        // Uses the contents' line height, before out.lineHeight is replaced below. With a line
        // height of 20 and e = 1 the tip reaches about 5.6, so the width is about 8.6.
        parenGeometry(geometry, contents, e);
        out.width = 3 * e + geometry.tipReach;
    } else if (text == QLatin1String(")")) {
        parenGeometry(geometry, contents, e);
        out.width = 2 * e + geometry.tipReach;
    } else if (text == QLatin1String("[")) {
        // If drawing is given e as its unit, u is 1.5e; the offset of u and the arms of 3u then
        // fill these 6e exactly.
        out.width = 6 * e;
    } else if (text == QLatin1String("]")) {
        out.width = 5 * e;
    } else if (text == QLatin1String("{") || text == QLatin1String("}")) {
        braceGeometry(geometry, contents, e);
        out.width = 3 * e + geometry.tipReach;
    } else if (text == QLatin1String("|") || text == QLatin1String("|[")
        || text == QLatin1String("]|") || text == wideDoubleBar || text == openBarredSquare
        || text == closeBarredSquare) {
        out.width = 5 * e;
    }
    QFont measured = symbol;
    LayoutMetrics::useMeasuringFamily(measured);
    const LayoutMetrics::FontMeasure metrics(measured, painter);
    out.lineHeight = metrics.height();
    out.xHeight = metrics.xHeight();
    return out;
}

} // namespace BracketShapes
