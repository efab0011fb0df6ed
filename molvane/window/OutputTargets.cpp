/*
 * Maps output target codes to window slots through two constant tables searched from the front.
 * One table says which slot selects a target, the other how the current graphic reaches a
 * connected program.
 */
#include "OutputTargets.h"

#include <array>

namespace {

constexpr std::array<SelectableOutputTarget, 9> selectable {{
    {OutputTarget::officeEquation, "setOutputToOfficeEquation()"},
    {OutputTarget::pages, "setOutputToPages()"},
    {OutputTarget::keynote, "setOutputToKeynote()"},
    {OutputTarget::libreOfficeMath, "setOutputToLibreMath()"},
    {OutputTarget::mathML, "setOutputToMathML()"},
    {OutputTarget::latex, "setOutputToLatex()"},
    {OutputTarget::graphic, "setOutputToGraphic()"},
    {OutputTarget::simpleLatex, "setOutputToStrippedLatex()"},
    {OutputTarget::moodle, "setOutputToMoodle()"},
}};

// The graphic, simpleLatex and moodle targets have no row, so they can be selected but are handed
// nothing. Pages and Keynote share a copy slot and differ only in the hand-over.
const std::array<ConnectedHandOver, 6> handOvers {{
    {OutputTarget::officeEquation, "copyAsOMML()", OfficeHandOver::BringWordToFront},
    {OutputTarget::pages, "editCopy()", OfficeHandOver::PagesPaste},
    {OutputTarget::keynote, "editCopy()", OfficeHandOver::KeynotePaste},
    {OutputTarget::libreOfficeMath, "copyAsLibre()", std::nullopt},
    {OutputTarget::mathML, "copyAsMathML()", std::nullopt},
    {OutputTarget::latex, "copyAsLaTeX()", std::nullopt},
}};

} // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const SelectableOutputTarget> selectableOutputTargets()
{
    return selectable;
}

// The code is compared as an int, so a value outside a byte, such as -1 or 260, matches nothing
// instead of wrapping round to a valid code.
const char *outputTargetSelectSlot(int code)
{
    for (const SelectableOutputTarget &target : selectable)
        if (target.code == code)
            return target.selectSlot;
    return nullptr;
}

// The result points into the static table; the caller does not own it.
const ConnectedHandOver *connectedHandOverFor(int code)
{
    for (const ConnectedHandOver &entry : handOvers)
        if (entry.code == code)
            return &entry;
    return nullptr;
}
