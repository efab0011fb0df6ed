#pragma once

#include "OfficeHandOver.h"
#include "OutputTargetCode.h"

#include <QtGlobal>

#include <optional>
#include <span>

// A target the chemistry-text window can select, with the window slot that selects it (a
// normalised signature, so the stored default reaches it by name).
struct SelectableOutputTarget
{
    quint8 code;
    const char *selectSlot;
};

// In code order. Codes 2, 5, 6 and 13 are never selected by this program.
std::span<const SelectableOutputTarget> selectableOutputTargets();
// The slot that selects the target, or nullptr for a code this program never selects.
const char *outputTargetSelectSlot(int code);

// What the window does with the current graphic for a connected target: a copy slot of the
// window, then possibly a hand-over to the desktop program.
struct ConnectedHandOver
{
    quint8 code;
    const char *copySlot;
    std::optional<OfficeHandOver> handOver;
};

// nullptr for a target that is handed nothing.
const ConnectedHandOver *connectedHandOverFor(int code);
