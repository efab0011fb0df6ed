#pragma once

#include "WzPen.h"
#include "WzQExtent.h"
#include "WzQTableColumn.h"

#include <QFont>
#include <QList>

#include <optional>

// The layout and drawing state of one token that only measuring and drawing use: the table and
// matrix layout, the operator part of big operators, and what the painter was set up with. A
// token makes its record the first time the layout code asks for it, so a parse that is only
// evaluated builds no pens or fonts and keeps its tokens small.
struct WzQTokenLayout
{
    WzQExtent operatorExtent; // the operator part of big operators and integrals
    // Table, grid and matrix layout.
    QList<WzQTableColumn> tableColumns;
    QList<double> rowHeights;
    QList<double> rowAscents;
    QList<double> rowGaps;
    // Old-style matrix layout: one entry per column or row, as many as the matrix has.
    QList<double> matrixColumnWidth;
    QList<double> matrixColumnLeft;
    QList<double> matrixRowBaseline;
    // Drawing state. The font is set when the token is first set up for measuring or drawing.
    std::optional<QFont> font;
    WzPen pen; // the pen the painter is set up with
};
