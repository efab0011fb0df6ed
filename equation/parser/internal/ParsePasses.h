#pragma once

#include <span>

class Quenra;
class WzQOptions;

// The structure passes of a parse in the order the parse runs them, each with the option gate
// that switches it on. A parse puts the whole text into one untyped token of the root list and
// then runs every enabled pass; later passes rely on the tokens, brackets and groups that
// earlier ones made, so the order is fixed.

// What the gates read besides the options.
struct ParsePassContext
{
    const WzQOptions &options;
    // The administrator's examination mode: no user macros.
    bool examMode = false;
    // The text held a substituted-value marker (U+251C) before the parse.
    bool textHadValueMarker = false;
};

struct ParsePass
{
    int number; // the pass's place in the parse, 1 to 91
    const char *name;
    bool (*enabled)(const ParsePassContext &context);
    void (*run)(Quenra &equation, const ParsePassContext &context);
};

// Every pass, in order. The tidying of substituted values (place 90) belongs to the parse
// driver and is not listed here.
std::span<const ParsePass> parsePasses();
// Runs the enabled passes whose place lies from first to last on the equation's root list.
void runParsePasses(
    Quenra &equation, const ParsePassContext &context, int first = 1, int last = 91);
