#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QString>

// Reads the subset of SVG path data that the built-in glyph outlines use: blank-separated
// tokens, each a command letter or one argument ("x,y" for M, m, L, l, Q and q; one number for
// H, h, V and v). Coordinates are multiplied by the two scale factors. Unreadable arguments do
// not stop the parse: a point counts as (0, 0).

// "x,y" scaled; (0, 0) for anything that is not exactly two readable numbers.
QPointF parseSvgPoint(const QString &text, double sx, double sy);

QPainterPath parseSvgPathData(const QString &pathData, double sx, double sy);
