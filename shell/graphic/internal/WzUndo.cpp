/*
 * Moves records between an undo and a redo stack, where neighbours with the same event number form
 * one event. A caller opens a replay, fetches records until it gets null and closes it; the
 * fetched records still belong to the store. Undo takes the last record first, which reverses the
 * order on the redo stack, so redo returns them in the order they were recorded.
 */
#include "WzUndo.h"

#include "ShellLogging.h"
#include "WzUndoRecord.h"

#include <algorithm>

WzUndo::~WzUndo()
{
    clearRedoStack();
    clearUndoStack();
}

int WzUndo::undoDepth() const
{
    return m_undoEvent;
}

int WzUndo::redoDepth() const
{
    // Undoing two of three events leaves the redo event at 2 and the undo event at 1, which gives
    // 1: not a count of the events left to redo.
    return m_redoStack.isEmpty() ? 0 : m_redoEvent - m_undoEvent;
}

int WzUndo::OpenForUndo()
{
    int result = 1;
    if (!m_undoOpen && !m_redoOpen) {
        m_undoOpen = true;
        result = m_undoEvent == 0 ? 4 : 0;
    }
    qCDebug(wzShell) << "WzUndo::OpenForUndo Event" << m_undoEvent;
    return result;
}

WzUndoRecord *WzUndo::GetUndoRec()
{
    // A different number on top means the event is finished, and older events stay untouched.
    if (!m_undoOpen || m_undoStack.isEmpty() || m_undoStack.last()->event != m_undoEvent)
        return nullptr;
    WzUndoRecord *record = m_undoStack.takeLast();
    m_redoStack.append(record);
    m_redoEvent = record->event;
    qCDebug(wzShell) << "WzUndo::GetUndoRec" << record->describe();
    return record;
}

int WzUndo::CloseForUndo()
{
    int result = 2;
    if (m_undoOpen) {
        m_undoOpen = false;
        // Closing at event 0 leads to -1; recordEvent starts from at least 0, so the next event is
        // still 1.
        if (m_undoEvent >= 0)
            --m_undoEvent;
        result = 0;
    }
    qCDebug(wzShell) << "WzUndo::CloseForUndo Event" << m_undoEvent;
    return result;
}

int WzUndo::OpenForRedo()
{
    if (!m_undoOpen && !m_redoOpen)
        m_redoOpen = true;
    qCDebug(wzShell) << "WzUndo::OpenForRedo";
    return 0;
}

WzUndoRecord *WzUndo::GetRedoRec()
{
    if (!m_redoOpen || m_redoStack.isEmpty() || m_redoStack.last()->event != m_redoEvent)
        return nullptr;
    WzUndoRecord *record = m_redoStack.takeLast();
    m_undoStack.append(record);
    m_undoEvent = record->event;
    qCDebug(wzShell) << "WzUndo::GetRedoRec" << record->describe();
    return record;
}

int WzUndo::CloseForRedo()
{
    if (m_redoOpen) {
        m_redoOpen = false;
        // Points at the next newer event, the one now on top of the redo stack if any is left.
        ++m_redoEvent;
    }
    qCDebug(wzShell) << "WzUndo::CloseForRedo";
    return 0;
}

bool WzUndo::recordEvent(const QList<WzUndoRecord *> &records)
{
    if (m_undoOpen || m_redoOpen || records.isEmpty()) {
        qDeleteAll(records);
        return false;
    }
    // The new event reuses the number of the first undone one, so the undone records cannot stay.
    clearRedoStack();
    // The undo stack holds the events 1 to the undo event, each contiguous.
    m_undoEvent = std::max(m_undoEvent, 0) + 1;
    for (WzUndoRecord *record : records) {
        record->event = m_undoEvent;
        m_undoStack.append(record);
    }
    qCDebug(wzShell) << "WzUndo::RecordEvent Event" << m_undoEvent;
    while (m_undoEvent > maximumEvents)
        dropOldestEvent();
    return true;
}

// Removes event 1 and renumbers the rest: 2 to 101 become 1 to 100. The redo stack needs no
// renumbering, as recordEvent has just emptied it.
void WzUndo::dropOldestEvent()
{
    while (!m_undoStack.isEmpty() && m_undoStack.first()->event <= 1)
        delete m_undoStack.takeFirst();
    for (WzUndoRecord *record : std::as_const(m_undoStack))
        --record->event;
    --m_undoEvent;
}

void WzUndo::clearRedoStack()
{
    qDeleteAll(m_redoStack);
    m_redoStack.clear();
}

void WzUndo::clearUndoStack()
{
    qDeleteAll(m_undoStack);
    m_undoStack.clear();
}
