#pragma once

#include <QList>
#include <QString>

// Layout format of tables, grids and new-style matrices. The equation options keep one each for
// tables, grids and matrices; an equation may change its copy through an options text, which is
// the only thing that sets the line switches and the column text (they are never stored).
struct WzQTableFormat
{
    bool operator==(const WzQTableFormat &other) const = default;

    // Default column alignment: 0 left, 1 centre, 2 right, 3 on the cells' alignment point.
    int align = 1;
    // Cell margins and minimum sizes in 1/100 mm.
    double left = 250;
    double right = 250;
    double top = 200;
    double bottom = 250;
    double minHeight = 0;
    double minWidth = 0;
    // Line switches, named after their option keywords: horizontal and vertical lines, inner
    // horizontal and vertical lines, the outline's four sides, and the first and last lines
    // inside each side.
    bool hl = false;
    bool vl = false;
    bool hi = false;
    bool vi = false;
    bool ol = false;
    bool outlineRight = false; // keyword "or", which C++ reserves
    bool ot = false;
    bool ob = false;
    bool ll = false;
    bool tl = false;
    bool rl = false;
    bool bl = false;
    // Qt vertical alignment flag of the cells: 0x80 centres them in their row, any other value
    // keeps them on the row baseline.
    int valign = 0x20;
    // Free text of the options: alignment letters, column line marks, row line codes.
    QString columnSpec;
};

// Applies an options text ("m=2;hl;vl", "f=l|c|r", ...) to the format: clears the line switches
// and the column text, then sets what the text names; parts it cannot read change nothing.
// Lengths are typed in millimetres and kept in 1/100 mm.
void tableOptionsFromText(WzQTableFormat &format, const QString &text);
// Overrides the leading entries of a table's column alignments (0 left, 1 centre, 2 right,
// 3 on the alignment point) with the letters L, C, R, N of the column text; letters beyond the
// list are appended.
void tableAlignment(QList<int> &alignments, const WzQTableFormat &format);
// Fills the line codes (0 none, 1 single, 2 double) of a table's column boundaries, boundary 0
// at the left edge, from the line switches and the "|" and "!" marks of the column text.
void tableColumnLines(QList<int> &lines, const WzQTableFormat &format);
// Fills the line codes of a table's row boundaries, boundary 0 at the top, from the line
// switches and the codes "-", "=", "0", "1", "2" of the column text.
void tableRowLines(QList<int> &lines, const WzQTableFormat &format);
