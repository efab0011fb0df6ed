#pragma once

#include "WzQExtent.h"

class WzQToken;

// The measure of an invisible TK_DELTA spacer: as wide as its number, one unit high and as deep
// as its font's descent, so it widens a line without changing its height. Measures again only
// when the token asks for it; a spacer draws nothing.
WzQExtent measureDeltaMarker(WzQToken &token);
