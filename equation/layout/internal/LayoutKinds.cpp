#include "LayoutKinds.h"

#include "WzQTokenKind.h"

bool isNotYetLaidOut(int kind)
{
    switch (kind) {
    // Brackets, fractions, radicals, big operators and integrals.
    case TK_BRACKETS:
    case TK_SQRT:
    case TK_ROOT:
    case TK_FRACTION:
    case TK_CODEDRAW2:
    case TK_INTEGRAL:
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
