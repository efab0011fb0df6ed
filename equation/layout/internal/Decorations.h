#pragma once

#include <QSize>
#include <QString>

class QPainter;
class QRectF;
class WzQExtent;
class WzQOptions;

// Marks drawn over or under a box: accents, vector arrows and tildes, interval arrows, arcs,
// braces and brackets, chosen by a keyword. The box is what is decorated: its width, height and
// depth are read, x is its left edge and y its baseline. Sizes follow the painter's current
// font: k, the descent times 1.33 as a whole number, is the unit of arrow heads and arcs.
// The painter draws with the pen and brush its caller set up.
namespace Decorations {

// Draws the mark of the keyword; any other keyword draws nothing.
void drawDecoration(QPainter *painter, double x, double y, const QString &keyword,
    const WzQExtent &box, const WzQOptions &options, bool descender);
// The room the box and its mark take: at least one average character wide, heightened by
// what the mark needs (at least the font's descent for any keyword). Whole numbers.
QSize decorationExtent(const QPainter *painter, const QString &keyword, const WzQExtent &box,
    const WzQOptions &options, bool descender);
// A horizontal curly brace filling the rectangle, its point downwards when under is set.
// Leaves the painter without a brush.
void drawHorizontalBrace(QPainter *painter, const QRectF &rect, bool under);
// A horizontal square bracket filling the rectangle, open upwards when under is set.
void drawHorizontalBracket(QPainter *painter, const QRectF &rect, bool under);

} // namespace Decorations
