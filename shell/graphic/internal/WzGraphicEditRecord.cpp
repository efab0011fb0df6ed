/*
 * Undoes or redoes an edit by giving the graphic a complete stored state, not by reversing single
 * changes, and passes on whether restoreState succeeded.
 */
#include "WzGraphicEditRecord.h"

#include "WzGraphicBase.h"

WzGraphicEditRecord::WzGraphicEditRecord(WzGraphicBase *graphic, const WzGraphicState &before,
    const WzGraphicState &after, const QString &description)
    : m_graphic(graphic)
    , m_before(before)
    , m_after(after)
    , m_description(description)
{
}

QString WzGraphicEditRecord::describe() const
{
    return m_description;
}

bool WzGraphicEditRecord::undo()
{
    return m_graphic->restoreState(m_before);
}

bool WzGraphicEditRecord::redo()
{
    return m_graphic->restoreState(m_after);
}
