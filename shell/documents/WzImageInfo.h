#pragma once

#include <QMetaType>
#include <QUuid>

// A graphic id found in an image, an SVG block or a text, as the id loaders of the main window
// receive it. The loaders read only the id; the source tells where it was found (2: a text, -1:
// the history dialog) and the flag is carried along unread.
struct WzImageInfo
{
    QUuid id;
    int source = 0;
    quint8 flag = 0;
};

Q_DECLARE_METATYPE(WzImageInfo)
