#pragma once

#include <QRectF>

// The struck-out run being drawn: one record lives for one drawing of an equation and is handed
// through every list and token, so a run may start in one list and end in another. A run is
// marked by one diagonal stroke across its whole box when it ends.
struct WzQStrikeRecord
{
    bool active = false;
    QRectF rect;
};
