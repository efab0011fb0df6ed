#pragma once

#include "WzFontColor.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QString>

// A painter on an image, as the entry runs measure and draw with one.
struct EntryCanvas
{
    EntryCanvas()
        : image(600, 200, QImage::Format_ARGB32_Premultiplied)
    {
        image.fill(Qt::white);
        painter.begin(&image);
    }
    // The width of a text as the runs measure it: their font with kerning on this device.
    double width(const QString &text, const WzFontColor &font)
    {
        QFont kerned = font.font;
        kerned.setKerning(true);
        return QFontMetricsF(kerned, &image).size(Qt::TextExpandTabs, text, 80).width();
    }
    QImage image;
    QPainter painter;
};
