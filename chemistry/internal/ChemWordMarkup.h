#pragma once

#include "ChemMarkup.h"

class WzMOptions;
class WzMToken;

namespace ChemMarkup {

// Word's equation markup with the "m:" prefix, every run in an HTML span that carries its
// token's font and colour: counts and charges as sSub and sSup, arrows as groupChr with their
// whole text above, a nucleon prefix as sPre around its symbol.
const Format &wordMarkup();

// The opening tags of the token's span: bold and italic as tags, then the size in points
// divided by the scale, the family and a colour other than black.
QString htmlSpanStart(const WzMToken &token, const WzMOptions &options, double scale);
// The closing tags that match htmlSpanStart.
QString htmlSpanEnd(const WzMToken &token, const WzMOptions &options);

} // namespace ChemMarkup
