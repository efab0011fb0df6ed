#pragma once

#include "ChemMarkup.h"

namespace ChemMarkup {

// LaTeX: text as \text{...}, counts and charges as math scripts, arrows as \xrightarrow with
// the text below as its optional argument, a nucleon prefix as scripts before its symbol.
const Format &latexMarkup();

// LaTeX refuses its special characters as text; they are written as the commands that print
// them, in text mode or in math mode.
QString latexEscaped(const QString &text, bool mathMode);

} // namespace ChemMarkup
