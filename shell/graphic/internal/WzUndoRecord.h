#pragma once

#include <QString>

// One recorded change of a graphic, belonging to a numbered event of its undo store. The store
// owns its records and deletes them.
class WzUndoRecord
{
public:
    virtual ~WzUndoRecord();

    // A text for the debug output.
    virtual QString describe() const = 0;
    // Apply the change backwards or forwards; true when something changed.
    virtual bool undo() = 0;
    virtual bool redo() = 0;

    int event = 0;
};
