#pragma once

#include <QString>

// Every function name the expression evaluator knows, as one comma list.
QString defaultFunctionNames();

// Where style 7 of the equation options (the evaluator's style) takes its function names from.
// The running program chooses at start-up: the chemistry-text program, whose evaluator computes
// these functions, sets defaultFunctionNames; while no source is set, style 7 keeps the
// typesetter's own list.
using FunctionNamesSource = QString (*)();
void setStyle7FunctionNamesSource(FunctionNamesSource source);
FunctionNamesSource style7FunctionNamesSource();
