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
        return true;
    default:
        return false;
    }
}
