#pragma once

#include "WzQTableFormat.h"

#include <QString>

class WzQOptions;
class WzQToken;

// What tables, grids and new-style matrices share beside their measuring and drawing (which
// kinds form the family is in WzQTokenKind.h): the family's alignment and format, and the options
// text an equation gives a table.
namespace TableLayout {

// The column alignment of a kind: its own letter, or the options' alignment of its family
// (centred outside the table family).
int familyAlignment(int kind, const WzQOptions &options);

// The options text that applies to the token: an options token's own text, else the first found
// in the first tokens of its child lists, searched in order and in depth, without looking into
// nested tables. Empty when there is none.
QString tableOptions(const WzQToken *token);

// The options' format of the token's family, changed by the token's options text.
WzQTableFormat tokenFormat(const WzQToken &token, const WzQOptions &options);

// Device units of one 1/100 mm length unit at the screen resolution.
double lengthUnit();

} // namespace TableLayout
