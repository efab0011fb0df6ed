#pragma once

#include <QString>

// What the brackets of a parameter reference ask for: $a[2], $a[2,4], $a[...], $a[A], $a[R].
// Positions count from 1; -1 means not given.
struct WzParamReference
{
    int first = -1;
    int last = -1;
    // The most values a "..." reference shows; below 1 shows all.
    int limit = -1;
    // Written before each further value.
    QString separator = QStringLiteral("\u201A\u2008");
    // The reference stands for the worker's set position as a capital letter ("A" for 0).
    bool asLetter = false;
    // The reference stands for the worker's set position as a number counted from 1.
    bool asNumber = false;
};
