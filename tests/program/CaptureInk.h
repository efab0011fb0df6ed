#pragma once

// The graphic area of a window capture and the ink in it, for the end-to-end checkers of both
// programs: the collection lays light green (100, 255, 100 at alpha 50) over the window's own
// light background: white gives (225, 255, 225), the light grey of most styles about
// (212, 242, 212).

#include <QImage>
#include <QRect>
#include <QtGlobal>

inline bool isGraphicBackground(QRgb pixel)
{
    const int greenOverRed = qGreen(pixel) - qRed(pixel);
    return qGreen(pixel) >= 230 && qAbs(qRed(pixel) - qBlue(pixel)) <= 6 && greenOverRed >= 20
        && greenOverRed <= 40;
}

inline bool isInk(QRgb pixel)
{
    return qRed(pixel) < 110 && qGreen(pixel) < 110 && qBlue(pixel) < 110;
}

// The bounding rectangle of the graphic background; empty when the capture shows none.
inline QRect graphicArea(const QImage &image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isGraphicBackground(image.pixel(x, y)))
                area |= QRect(x, y, 1, 1);
    return area;
}

inline int inkIn(const QImage &image, const QRect &area)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ink += isInk(image.pixel(x, y)) ? 1 : 0;
    return ink;
}
