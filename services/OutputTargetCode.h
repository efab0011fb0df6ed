#pragma once

#include <QtGlobal>

// The output target: the form in which a graphic goes back to the program the user writes in.
// One byte, kept by the main window, stored in the documents of both programs and in the
// "defaultConnect" setting, so the values never change.
namespace OutputTarget {
enum Code : quint8
{
    none = 0,
    officeEquation = 1,
    powerPoint = 2,
    pages = 3,
    keynote = 4,
    oneNote = 6,
    libreOfficeMath = 7,
    mathML = 8,
    latex = 9,
    graphic = 10,
    simpleLatex = 11,
    moodle = 12,
    mathJax = 13,
};
} // namespace OutputTarget
