#pragma once

#include "OfficeHandOver.h"

#include <QtGlobal>

#include <optional>
#include <span>

// The output target: the form in which a graphic goes back to the program the user writes in.
// One byte, kept by the window and stored in both programs' documents.
namespace OutputTarget {
inline constexpr quint8 none = 0;
inline constexpr quint8 officeEquation = 1;
inline constexpr quint8 pages = 3;
inline constexpr quint8 keynote = 4;
inline constexpr quint8 libreOfficeMath = 7;
inline constexpr quint8 mathML = 8;
inline constexpr quint8 latex = 9;
inline constexpr quint8 graphic = 10;
inline constexpr quint8 simpleLatex = 11;
inline constexpr quint8 moodle = 12;
} // namespace OutputTarget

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
