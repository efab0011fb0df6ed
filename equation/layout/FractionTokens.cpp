// WzQToken's fractions and radicals: numerator over denominator with a vinculum between them,
// and the radical sign over its radicand, with an index before it for a root.
#include "WzQToken.h"

#include "EquationLogging.h"
#include "LayoutMetrics.h"
#include "RadicalOutline.h"
#include "WzQOptions.h"

#include <QDebug>
#include <QLineF>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

using LayoutMetrics::FontMeasure;
using LayoutMetrics::wholePart;

// An empty denominator holds the place of one average character, one line high.
WzQExtent denominatorBox(WzQExtent denominator, const FontMeasure &metrics)
{
    // Height decides here, not width, and the depth is left unchanged. Measuring and drawing both
    // pass the denominator through this function, which keeps the numerator and the line at the
    // same distance from an empty one.
    if (denominator.height == 0) {
        denominator.width = metrics.averageCharWidth();
        denominator.height = metrics.height();
    }
    return denominator;
}

// An empty square root still shows its sign over one average character, grown by the pen.
WzQExtent squareRootRadicand(
    WzQExtent radicand, const FontMeasure &metrics, const WzQOptions &options)
{
    if (radicand.width == 0) {
        const double pen = options.GeneralPen.widthPoints();
        radicand.width = metrics.averageCharWidth();
        radicand.height = metrics.height() + 2 * pen;
        radicand.depth += pen;
    }
    return radicand;
}

// The size of the sign over contents of the extent, in the painter's current font.
QSizeF radicalSize(const QPainter *painter, const WzQExtent &contents)
{
    // The outline is built at the origin because only differences between its points are used. It
    // must hold at least nine points, as index 8 is read.
    RadicalOutline outline;
    radicalOutline(outline, painter, 0, 0, contents);
    const QPolygonF &p = outline.points;
    const double width = p[4].x() - p[0].x() + LayoutMetrics::eighteenthLineHeight(painter);
    // The vertical distance between points 4 and 8 is extended by one and a half stroke
    // thicknesses. A distance of 32 with a thickness of 2 gives 35.
    const double height = p[8].y() - p[4].y() + 1.5 * outline.thickness;
    qCDebug(wzEquation) << "RootRender GetExtent" << width << height << "for" << contents.width
                        << contents.height;
    return QSizeF(width, height);
}

// An outline with too few points draws nothing. The shape is filled with the painter's current
// brush and no pen, so its edge is not widened. The painter is left without a pen, so lines drawn
// afterwards need one set first.
void fillRadical(QPainter *painter, const RadicalOutline &outline)
{
    if (outline.points.size() < RadicalOutline::pointCount)
        return;
    painter->setPen(Qt::NoPen);
    painter->drawPolygon(outline.points, Qt::OddEvenFill);
}

// The radicand starts two rule widths after the long stroke's top, on a whole device unit.
double radicandLeft(const RadicalOutline &outline, double signLeft, double rule)
{
    // Only the distance from the sign is cut to a whole number, so the gap does not change with
    // the sign's position. For a sign at 10.5, point 6 at 22.3 and a rule of 1, 13.8 becomes 13
    // and the radicand starts at 23.5.
    return signLeft + wholePart(outline.points[6].x() - signLeft + 2 * rule);
}

} // namespace

void WzQToken::_extentFraction(QPainter *painter, WzQOptions *options, WzQExtent &out,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats)
{
    // Taken before the children leave their own fonts on the painter.
    const FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const double rule = LayoutMetrics::eighteenthLineHeight(painter);
    const WzQExtent numerator = m_tokenlist[0].GetExtent(painter, options, factory, formats);
    const WzQExtent denominator
        = denominatorBox(m_tokenlist[1].GetExtent(painter, options, factory, formats), metrics);
    out.width = denominator.width > numerator.width ? denominator.width : numerator.width;
    // The three rules are the space between the two parts, including the line. Parts 20 high each
    // with a rule of 1 make 43.
    out.height = numerator.height + denominator.height + 3 * rule;
    // Everything below the baseline belongs to the denominator, less one descent, which lifts the
    // fraction so that its line stands above the baseline. A denominator of 20 and a descent of 4
    // give a depth of 16.
    out.depth = denominator.height - metrics.descent();
}

void WzQToken::_drawFraction(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    const FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const double rule = LayoutMetrics::eighteenthLineHeight(painter);
    WzQTokenList &top = m_tokenlist[0];
    WzQTokenList &bottom = m_tokenlist[1];
    const WzQExtent numerator = top.GetExtent(painter, options, factory, formats);
    // The empty denominator takes the room here that measuring gave it.
    const WzQExtent denominator
        = denominatorBox(bottom.GetExtent(painter, options, factory, formats), metrics);
    // Width and depth come from the stored extent, so the token has to be measured before it is
    // drawn.
    const double width = extent.width;
    const double depth = extent.depth;

    // The numerator is centred, and its bottom lies three rules above the denominator's top. With
    // y 100, depth 16, a denominator 20 high and a rule of 1, the denominator reaches from 96 to
    // 116 and the numerator ends at 93; with a depth of 4 its baseline is 89.
    top.Draw(painter, x + (width - numerator.width) * 0.5,
        y - denominator.height + depth - numerator.depth - 3 * rule, options, factory, formats,
        strike, true);
    // The denominator's bottom edge coincides with the token's bottom at y + depth.
    bottom.Draw(painter, x + (width - denominator.width) * 0.5, y + depth - denominator.depth,
        options, factory, formats, strike, true);

    // Drawing the children may leave their settings on the painter, so the token's are restored
    // before the line is drawn. Only the pen's width is then changed.
    _setupPainter(painter, *options, formats);
    QPen pen = painter->pen();
    pen.setWidthF(rule);
    painter->setPen(pen);
    // The line is centred one rule above the denominator's top, at 95 for a top of 96 and a rule
    // of 1.
    const double lineY = y - denominator.height + depth - rule;
    painter->drawLine(QLineF(x, lineY, x + width - rule, lineY));
}

void WzQToken::_extentSqrt(QPainter *painter, WzQExtent &out, WzQOptions *options,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats)
{
    const FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    out = squareRootRadicand(
        m_tokenlist[0].GetExtent(painter, options, factory, formats), metrics, *options);
    // radicalSize works in the painter's current font, so the token's font must be back in place
    // after the radicand was measured. The depth in out stays the radicand's.
    _setupPainter(painter, *options, formats);
    const QSizeF sign = radicalSize(painter, out);
    out.width = sign.width();
    out.height = sign.height();
}

void WzQToken::_drawSqrt(QPainter *painter, double x, double y, WzQOptions *options,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    const FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    WzQTokenList &radicand = m_tokenlist[0];
    // The sign is drawn over the radicand as measuring sized it, the empty one included.
    const WzQExtent contents = squareRootRadicand(radicand.extent, metrics, *options);
    const double rule = LayoutMetrics::eighteenthLineHeight(painter);
    RadicalOutline outline;
    // The sign is placed from the token's bottom edge, whereas the radicand is drawn on the
    // baseline y.
    radicalOutline(outline, painter, x, y + extent.depth, contents);
    fillRadical(painter, outline);
    radicand.Draw(
        painter, radicandLeft(outline, x, rule), y, options, factory, formats, strike, true);
}

void WzQToken::_extentRoot(QPainter *painter, WzQExtent &out, WzQOptions *options,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats)
{
    out = m_tokenlist[0].GetExtent(painter, options, factory, formats);
    _setupPainter(painter, *options, formats);
    // The sign is sized before the index is measured, while the painter still has the token's
    // font.
    const QSizeF sign = radicalSize(painter, out);
    const WzQExtent index = m_tokenlist[1].GetExtent(painter, options, factory, formats);
    out.width = sign.width() + index.width;
    // The index is taken to stand a third of the way up the sign. For a sign 30 high, an index of
    // 25 reaches 35 and raises the total, while one of 12 reaches 22 and leaves it at 30.
    const double withIndex = sign.height() / 3 + index.height;
    out.height = withIndex > sign.height() ? withIndex : sign.height();
}

void WzQToken::_drawRoot(QPainter *painter, double x, double y, WzQOptions *options,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    WzQTokenList &radicand = m_tokenlist[0];
    WzQTokenList &indexList = m_tokenlist[1];
    // Both extents are those stored by _extentRoot, which must have run before.
    const WzQExtent contents = radicand.extent;
    const WzQExtent index = indexList.extent;
    _setupPainter(painter, *options, formats);
    const double rule = LayoutMetrics::eighteenthLineHeight(painter);
    const double bottom = y + extent.depth;

    RadicalOutline outline;
    // This first outline is never painted. It only supplies the height at which the index stands,
    // and differences between its points hold wherever the sign is placed.
    radicalOutline(outline, painter, 0, 0, contents);
    const double indexBaseline
        = bottom - (outline.points[8].y() - outline.points[1].y()) - 2 * rule;
    indexList.Draw(painter, x, indexBaseline, options, factory, formats, strike, true);

    // The sign is moved back over part of the index's width. An index 12 wide and 20 high gives a
    // whole part of 9, three quarters of which is 6.75, so the sign starts 5.25 after x.
    const double shift = index.width - wholePart(index.height * 0.46799365) * 0.75;
    // The index was drawn in its own font, so the token's settings are restored before the outline
    // is built again at its final place and filled.
    _setupPainter(painter, *options, formats);
    radicalOutline(outline, painter, x + shift, bottom, contents);
    fillRadical(painter, outline);
    radicand.Draw(painter, radicandLeft(outline, x + shift, rule), y, options, factory, formats,
        strike, true);
}
