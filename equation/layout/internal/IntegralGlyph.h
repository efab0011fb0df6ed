#pragma once

#include "WzQExtent.h"

#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>

class QPainter;

// The drawn outline fills this share of its box's height (and 0.8 of its width).
inline constexpr double integralGlyphHeightShare = 0.95;

// The integral sign, drawn from a scalable outline rather than a font glyph so that it grows
// with its integrand. The record is the working state of one measuring or drawing.
struct WzQIntegralGlyph
{
    int outlineNumber = 1; // which outline; measuring selects the integral sign
    QPainterPath path;
    QRectF bounds;
};

// The sign's box for an input extent: as high as the input plus one and a half descents of the
// bold "Symbol" font, as wide as that font's line less its descent. Leaves the bold "Symbol"
// font on the painter; all zero without a painter.
WzQExtent &integralGlyphExtent(WzQIntegralGlyph &glyph, WzQExtent &out, QPainter *painter,
    const WzQExtent &input, const QFont &font);
// Fills the outline, scaled to 0.8 of the box's width and 0.95 of its height, with its top at
// y - input height + input depth and its left edge at x, with the painter's brush.
bool drawIntegralGlyph(WzQIntegralGlyph &glyph, QPainter *painter, double x, double y,
    const WzQExtent &input, const QFont &font);
// The outline as SVG path data of relative commands, in arbitrary units.
QString integralGlyphPath(const WzQIntegralGlyph &glyph);
