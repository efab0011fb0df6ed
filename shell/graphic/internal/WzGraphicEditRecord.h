#pragma once

#include "WzGraphicState.h"
#include "WzUndoRecord.h"

#include <QString>

class WzGraphicBase;

// The undo record of one edit of a graphic: its state before and after. The graphic owns the
// undo store that owns the record, so the graphic outlives it.
class WzGraphicEditRecord : public WzUndoRecord
{
public:
    WzGraphicEditRecord(WzGraphicBase *graphic, const WzGraphicState &before,
        const WzGraphicState &after, const QString &description);

    QString describe() const override;
    bool undo() override;
    bool redo() override;

private:
    WzGraphicBase *m_graphic;
    WzGraphicState m_before;
    WzGraphicState m_after;
    QString m_description;
};
