#pragma once

class Quenra;
struct WzQLineSet;

// Lines of a multi-line equation paragraph read as one derivation when their relation signs
// stand one under the other. After the lines are measured, the alignment finds in each line the
// relation sign it starts with and its first inner relation sign, works out how far each line
// must be pushed at those places, and writes the pushes into the lines as invisible TK_DELTA
// tokens whose measured width is their number. The lines must be measured again afterwards.

// Aligns the lines of the set (nothing for fewer than two lines). Markers of an earlier
// alignment are removed first; with align false, or on a line whose alignLine is off, no new
// markers are inserted.
void alignEquationLines(WzQLineSet &lineSet, bool align);
// Fills the line's start and inner anchors from its root list, with the shifts reset to 0.
// Mode 0 lets the left-hand side begin after a starting sign; other modes at the inner sign.
void findAlignmentPoints(Quenra &line, int mode);
// Works out the five shifts of every line from the anchors.
void alignLines(WzQLineSet &lineSet);
// A TK_DELTA carrying the number, inserted before the index; nothing when the index does not
// stand on a token (so it never appends).
void insertDeltaMarker(Quenra &line, int index, int number);
