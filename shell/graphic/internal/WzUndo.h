#pragma once

#include <QList>

class WzUndoRecord;

// A graphic's store of undoable changes: two stacks of records grouped into numbered events.
// An edit records one event; the graphic's undo and redo replay the newest event between an
// open and a close call, moving its records to the other stack.
class WzUndo
{
public:
    WzUndo() = default;
    ~WzUndo();
    WzUndo(const WzUndo &) = delete;
    WzUndo &operator=(const WzUndo &) = delete;

    // The newest event that can be undone; 0 when there is none.
    int undoDepth() const;
    // 0 when nothing can be redone.
    int redoDepth() const;

    // 4 when undo opened at event 0, 0 when it opened otherwise, 1 when a replay is open.
    int OpenForUndo();
    // The next record of the event being undone, moved to the redo stack; null when none is left.
    WzUndoRecord *GetUndoRec();
    // 0, or 2 when undo was not open.
    int CloseForUndo();
    int OpenForRedo();
    WzUndoRecord *GetRedoRec();
    int CloseForRedo();

    // Takes the records as one new event, after the newest that can be undone; what could be
    // redone is dropped. Refused (the records deleted, false) while a replay is open, since a
    // record's own undo may run edits that would record again, and for an empty list. Only the
    // newest maximumEvents events are kept.
    bool recordEvent(const QList<WzUndoRecord *> &records);

    void clearRedoStack();
    void clearUndoStack();

    static constexpr int maximumEvents = 100;

private:
    void dropOldestEvent();

    bool m_undoOpen = false;
    bool m_redoOpen = false;
    int m_undoEvent = 0;
    int m_redoEvent = 0;
    QList<WzUndoRecord *> m_undoStack;
    QList<WzUndoRecord *> m_redoStack;
};
