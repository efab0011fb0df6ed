/*
 * Measures and draws an integral sign by stretching one fixed outline to a box derived from the
 * contents. drawIntegralGlyph first calls integralGlyphExtent, which selects the outline in the
 * glyph record, sets the font and gives the box; it then scales the outline parsed by unitPath,
 * moves it into place and paints it. The record keeps the scaled path and its bounds from the
 * latest drawing.
 */
#include "IntegralGlyph.h"

#include "LayoutMetrics.h"
#include "SvgPathParser.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>

namespace {

// integralGlyphPath returns the outline for this number alone and an empty string for others. A
// new record starts at 1, so it has no outline until it has been measured.
constexpr int integralOutline = 11;

// A slanted integral sign: a thin stroke, thicker in its middle, with a hook and a bulb at each
// end.
const char *const integralPathData
    = "m 0.33000,0.08000 q 0.05000,-0.08000 0.12000,-0.06000 q 0.05000,0.02000 0.03000,0.07000 "
      "q -0.02000,0.04000 -0.06000,0.02000 q -0.02000,-0.02000 -0.01000,-0.04000 "
      "q -0.03000,-0.02000 -0.05000,0.03000 l -0.07000,0.40000 l -0.09000,0.40000 "
      "q -0.05000,0.10000 -0.13000,0.08000 q -0.07000,-0.02000 -0.05000,-0.07000 "
      "q 0.02000,-0.04000 0.06000,-0.02000 q 0.02000,0.02000 0.01000,0.04000 "
      "q 0.03000,0.02000 0.05000,-0.03000 l 0.09000,-0.40000 l 0.10000,-0.42000 z";

QFont boldSymbol(QFont font)
{
    font.setFamily(QStringLiteral("Symbol"));
    font.setBold(true);
    return font;
}

// The outline at its own scale, read once: scaling the read path equals reading it scaled.
const QPainterPath &unitPath(const WzQIntegralGlyph &glyph)
{
    // The static is filled from the first glyph passed in, and later arguments are ignored. That
    // first glyph must already have been measured, or an empty path would be kept for good.
    static const QPainterPath path = parseSvgPathData(integralGlyphPath(glyph), 1.0, 1.0);
    return path;
}

} // namespace

WzQExtent &integralGlyphExtent(WzQIntegralGlyph &glyph, WzQExtent &out, QPainter *painter,
    const WzQExtent &input, const QFont &font)
{
    // The result is cleared before the input is read, so out and input must be different objects.
    out = WzQExtent();
    glyph.outlineNumber = integralOutline;
    if (!painter || !painter->isActive())
        return out;
    painter->setFont(boldSymbol(font));
    const QFontMetricsF metrics(painter->fontMetrics());
    const double d = LayoutMetrics::wholePart(metrics.descent());
    // Only the height of this size is used.
    const QSizeF size = metrics.size(0, QString(QChar(0x00F5)));
    out.width = size.height() - d;
    out.height = 1.5 * d + input.height;
    // The second term keeps the part above the baseline to at most 1.333 line heights; what is
    // left of a tall sign goes below.
    out.depth = std::max(d + input.depth, out.height - 1.333 * metrics.height());
    out.lineHeight = metrics.height();
    out.xHeight = metrics.xHeight();
    return out;
}

bool drawIntegralGlyph(WzQIntegralGlyph &glyph, QPainter *painter, double x, double y,
    const WzQExtent &input, const QFont &font)
{
    if (!painter || !painter->isActive())
        return false;
    WzQExtent box;
    integralGlyphExtent(glyph, box, painter, input, font);
    const double top = y - input.height + input.depth;

    const QPainterPath &unit = unitPath(glyph);
    const QRectF unitBounds = unit.boundingRect();
    // Avoids dividing by zero for an empty outline; the call still counts as handled.
    if (!(unitBounds.width() > 0) || !(unitBounds.height() > 0))
        return true;
    const double sx = 0.8 * box.width / unitBounds.width();
    const double sy = integralGlyphHeightShare * box.height / unitBounds.height();
    glyph.path = QTransform::fromScale(sx, sy).map(unit);
    glyph.bounds = glyph.path.boundingRect();
    // The bounds were taken before this move, so they keep the size of the drawn sign but not its
    // place.
    glyph.path.translate(x - glyph.bounds.left(), top - glyph.bounds.top());

    QPen pen = painter->pen();
    // Width 0 is a cosmetic pen, one pixel wide at any scale. It stays on the painter afterwards.
    pen.setWidth(0);
    painter->setPen(pen);
    painter->drawPath(glyph.path);
    return true;
}

QString integralGlyphPath(const WzQIntegralGlyph &glyph)
{
    if (glyph.outlineNumber != integralOutline)
        return QString();
    return QString::fromLatin1(integralPathData);
}
