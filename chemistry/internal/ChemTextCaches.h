#pragma once

#include "WzProcessCache.h"

// Process-wide values that painting chemical text reads on every token. Each is worked out once
// and kept; reloadProcessCaches works them out again, and tests set each state.
namespace ChemTextCaches {

// Whether the family "Symbol" resolves to a font that carries Greek letters at the Latin
// positions (the classic symbol encoding). When it does not, Greek letters are drawn by their
// own code points. A font probe.
WzProcessCache<bool> &symbolFontIsLatinEncoded();

// Whether a typed decimal point is drawn raised, as a middle dot: the RaiseDecimal of the
// process-wide equation options, read again whenever those are reloaded.
WzProcessCache<bool> &raisedDecimalPoint();

} // namespace ChemTextCaches
