#pragma once

// What exchange with another program the window is in: none, a classic OLE container's object
// (named by the command line or by the automatic-update status file), a merge of conversion
// files, or an Office add-in's job. The window starts in one, the Office exchange moves between
// them, and the programs ask it to choose their commands and title.
namespace OleStatus {
enum Code : int
{
    none = 0,
    oleNew = 1,
    oleEdit = 2,
    oleMerging = 3,
    oleUpdate = 4,
    autoRegenerate = 5,
    autoShowSolutions = 6,
    autoHideSolutions = 7,
    wordJob = 8,
    powerPointJob = 9,
};
} // namespace OleStatus
