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
    // Brackets, fractions, radicals, big operators and integrals.
    case TK_BRACKETS:
    case TK_SQRT:
    case TK_ROOT:
    case TK_FRACTION:
    case TK_CODEDRAW2:
    case TK_INTEGRAL:
        return true;
    default:
        return false;
    }
}
