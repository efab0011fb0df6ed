/*
 * Answers what the window needs to know about an output target from two constant tables: full
 * entries for targets with a command, and a short list that adds only an icon. A lookup by code
 * scans the full entries, and the icon lookup turns to the short list when that scan finds
 * nothing. Callers get pointers or a view into these static arrays, so the results stay valid for
 * the whole run and nobody frees them. The texts are only marked for translation here; whoever
 * shows them has to translate them in the WzMainWindow context.
 */
#include "OutputTargetTable.h"

#include <QtGlobal>

#include <algorithm>

namespace {

// QT_TRANSLATE_NOOP keeps the texts in the window's translation context.
constexpr OutputTargetEntry entries[] = {
    {OutputTarget::officeEquation,
        QT_TRANSLATE_NOOP("WzMainWindow", "Output as Microsoft Office Equation"),
        QT_TRANSLATE_NOOP("WzMainWindow", "Office"), "microsoftOfficeWin.svg",
        "setOutputToOfficeEquation()", true},
    {OutputTarget::libreOfficeMath,
        QT_TRANSLATE_NOOP("WzMainWindow", "Output as LibreOffice/OpenOffice Equation"),
        QT_TRANSLATE_NOOP("WzMainWindow", "LibreOffice"), "libreOffice.svg",
        "setOutputToLibreMath()", true},
    {OutputTarget::mathML, QT_TRANSLATE_NOOP("WzMainWindow", "Output Equations as MathML"),
        QT_TRANSLATE_NOOP("WzMainWindow", "MathML"), "mathML.svg", "setOutputToMathML()", true},
    {OutputTarget::latex, QT_TRANSLATE_NOOP("WzMainWindow", "Output Equations as Latex"),
        QT_TRANSLATE_NOOP("WzMainWindow", "Latex"), "latex.svg", "setOutputToLatex()", true},
    {OutputTarget::simpleLatex,
        QT_TRANSLATE_NOOP("WzMainWindow", "Output Equations as Simple LaTeX"),
        QT_TRANSLATE_NOOP("WzMainWindow", "Simple Latex"), "latex.svg",
        "setOutputToStrippedLatex()", true},
    {OutputTarget::mathJax, QT_TRANSLATE_NOOP("WzMainWindow", "Output Equations as MathJax"),
        QT_TRANSLATE_NOOP("WzMainWindow", "MathJax"), "latex.svg", "setOutputToMathJax()", true},
    {OutputTarget::moodle, QT_TRANSLATE_NOOP("WzMainWindow", "Output Equations as Moodle Latex"),
        QT_TRANSLATE_NOOP("WzMainWindow", "Moodle"), "latex.svg", "setOutputToMoodle()", true},
    {OutputTarget::graphic, QT_TRANSLATE_NOOP("WzMainWindow", "Output Equations as a Graphic"),
        QT_TRANSLATE_NOOP("WzMainWindow", "Graphic"), "graphicIcon.svg", "setOutputToGraphic()",
        true},
    {OutputTarget::pages, QT_TRANSLATE_NOOP("WzMainWindow", "Output as Pages Equation"),
        QT_TRANSLATE_NOOP("WzMainWindow", "Pages"), "pagesMac.svg", "setOutputToPages()", false},
    {OutputTarget::keynote, QT_TRANSLATE_NOOP("WzMainWindow", "Output as Keynote Equation"),
        QT_TRANSLATE_NOOP("WzMainWindow", "Keynote"), "keynoteMac.svg", "setOutputToKeynote()",
        false},
};

// Kept apart from the full entries because adding such a target there would make
// outputTargetEntry() report a command for it.
struct TargetIcon
{
    OutputTarget::Code code;
    const char *icon;
};

// Targets a connected program sets without a command of their own have icons too.
constexpr TargetIcon extraIcons[] = {
    {OutputTarget::powerPoint, "powerpointWin.svg"},
    {OutputTarget::oneNote, "oneNoteWin.svg"},
};

} // namespace

std::span<const OutputTargetEntry> outputTargetTable()
{
    return entries;
}

// Takes a plain int, so a number that matches no enumerator is simply not found. The first match
// wins, which means codes have to stay unique in the table.
const OutputTargetEntry *outputTargetEntry(int code)
{
    const auto *found = std::find_if(std::begin(entries), std::end(entries),
        [code](const OutputTargetEntry &entry) { return entry.code == code; });
    return found == std::end(entries) ? nullptr : found;
}

const char *outputTargetIcon(int code)
{
    if (const OutputTargetEntry *entry = outputTargetEntry(code))
        return entry->icon;
    for (const TargetIcon &extra : extraIcons)
        if (extra.code == code)
            return extra.icon;
    // An empty text, not nullptr, so the result can be made into a string without a check.
    return "";
}
