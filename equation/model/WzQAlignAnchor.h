#pragma once

// Where one line of a multi-line equation is aligned: its leading relation sign or its first
// inner relation sign, with the neighbours and gaps that the line alignment evens out.
// Widths and positions are whole device units; -1 means none.
struct WzQAlignAnchor
{
    int kind = 0;
    int width = 0;
    int index = -1;
    int leftSideStart = -1; // inner anchor only: where the line's left-hand side begins
    int x = -1;
    int nextIndex = -1; // first token after the anchor that is not a space
    int nextX = -1;
    int previousIndex = -1; // token before the anchor
    int previousRight = -1;
    int gapBefore = -1;
    int gapAfter = -1;
    int lead = -1; // width of the left-hand side

    bool operator==(const WzQAlignAnchor &) const = default;
};
