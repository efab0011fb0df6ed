#include "LayoutKinds.h"

#include "WzQTokenKind.h"

bool isNotYetLaidOut(int kind)
{
    switch (kind) {
    // Boxes, strike-outs, underlines, triangles, limits, tallies, permutations.
    case TK_BOX:
    case TK_DBOX:
    case TK_CANCEL:
    case TK_UNDERLINE:
    case TK_STRIKE:
    case TK_DOUBLEUNDERLINE:
    case TK_CROSS:
    case TK_TRI:
    case TK_LIMIT:
    case TK_TALLY:
    case TK_PERMUTATION:
    case TK_COMBINATION:
    // Term groups, columns, small fractions, long division, text over and under, tabs, rules.
    case TK_COLUMN:
    case TK_TAB:
    case TK_LONGDIV:
    case TK_SMALLFRACTION:
    case TK_HORIZONTALLINE:
    case TK_TERMGROUP:
    case TK_DOTTEDHORIZONTAL:
    case TK_TEXTOVER:
    case TK_TEXTUNDER:
    case TK_DOUBLEHORIZONTALLINE:
    case TK_DOUBLEDOTTEDHORIZONTAL:
    case TK_TABLECELL:
    // Tables, grids and matrices; their rows too, which the table layout will measure itself.
    case TK_MATRIX:
    case TK_TABLE:
    case TK_GRID:
    case TK_TABLEROW:
        return true;
    default:
        // The table, grid and matrix variants, around the options kind.
        return (kind >= TK_TABLEC && kind <= TK_GRIDN)
            || (kind >= TK_MATRIXC && kind <= TK_RLABELMATRIX);
    }
}
