#pragma once

#include "WzMToken.h"
#include "WzQExtent.h"

#include <QString>

class QPainter;
class WzMOptions;
class WzMTokenList;

// Measuring and painting of chemical text in a painter's device units. Each token is sized and
// drawn by its display role: text on the baseline, scripts and state symbols smaller and at the
// list's offsets, Greek glyphs in the Symbol family, arrows as lines with their texts centred
// above and below, nucleon prefixes as two right-aligned numbers. A list's offsets come from
// the letter A in its first token's font, so a list is measured before it is drawn.
namespace ChemPainting {

// Derives the role's font into the token's drawFont and its one-point pen in the token colour,
// and sets both on the painter (when there is one).
void applyFont(WzMToken &token, QPainter *painter, const WzMOptions &options);
// The text as it is painted: minus as an en dash, upper-cased for UpperCase, Greek letters by
// their code points where the Symbol font is not Latin-encoded, a middle dot for a point when
// raised decimal points are on.
QString displayText(const WzMToken &token);

// The token's size by its role, with the offsets of the list that holds it; zero without a
// painter. Nested lists are measured too.
WzQExtent measure(
    WzMToken &token, QPainter *painter, const WzMOptions &options, const WzMOffsets &offsets);
// Paints the token with its baseline at y and returns its size. Texts start at x as it is:
// a list places its tokens at their exact advances, so that no width is lost between them.
WzQExtent draw(WzMToken &token, QPainter *painter, double x, int y, const WzMOptions &options,
    const WzMOffsets &offsets);

// The list's size, never less than its probe letter A; recomputes the list's offsets.
WzQExtent measure(WzMTokenList &list, QPainter *painter, const WzMOptions &options);
// Paints the tokens one after another from x with the offsets of the list's last measurement,
// then measures the list and returns its size.
WzQExtent draw(WzMTokenList &list, QPainter *painter, double x, int y, const WzMOptions &options);

} // namespace ChemPainting
