#pragma once

#include "ChemMarkup.h"

namespace ChemMarkup {

// LibreOffice Math: text in quotation marks, counts and charges as quoted scripts, Greek
// letters as %DELTA and %nu, arrows as a bare rightarrow with a note for what it cannot show,
// a nucleon prefix as lsub and lsup after its symbol.
const Format &libreOfficeMarkup();

} // namespace ChemMarkup
