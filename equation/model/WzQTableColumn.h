#pragma once

// Measured layout of one column of a table, grid or matrix token. Measuring fills one record
// per cell and keeps the per-column maxima in the table token; drawing reads them back.
struct WzQTableColumn
{
    double contentWidth = 0.0;
    double markOffset = 0.0; // the cell's alignment point
    double afterMark = 0.0; // contentWidth - markOffset
    double marginLeft = 0.0;
    double marginRight = 0.0;
    double cellWidth = 0.0;

    bool operator==(const WzQTableColumn &) const = default;
};
