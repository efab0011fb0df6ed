#pragma once

#include "OutputTargetCode.h"

#include <span>

// What the window offers for each output target it can select: the command's text and tool
// tip, its icon, and the window slot that selects it (reached by name, so a product window may
// supply it). In the order the menus list them.
struct OutputTargetEntry
{
    OutputTarget::Code code;
    const char *text;
    const char *toolTip;
    const char *icon;
    const char *selectSlot;
    // Listed in the menus of a product that offers every target; the others are selected only by
    // a stored default or a connected program.
    bool listed;
};

std::span<const OutputTargetEntry> outputTargetTable();
// nullptr for a code the window offers no command for.
const OutputTargetEntry *outputTargetEntry(int code);
// The icon the connect button shows for the target; empty for a target with none.
const char *outputTargetIcon(int code);
