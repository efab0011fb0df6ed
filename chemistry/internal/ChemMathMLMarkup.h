#pragma once

#include "ChemMarkup.h"

namespace ChemMarkup {

// MathML with the "mml:" prefix: text as mtext, Greek letters as mi, counts and charges as
// msub and msup of the element before them, arrows as munderover, a nucleon prefix as
// mmultiscripts around its symbol.
const Format &mathMLMarkup();

} // namespace ChemMarkup
