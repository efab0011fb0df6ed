#pragma once

#include <QRect>
#include <QRectF>
#include <QRgb>
#include <QString>

class QImage;

// The rectangle round the pixels that differ from both background values, widened by the
// margin and kept inside the image. A search rectangle with a bottom or right below 1 takes
// the image's height or width there.
QRectF findImageContentRect(const QImage &image, int margin, QRgb background1, QRgb background2,
    const QRect &searchRect = QRect());

// Pads the image at the bottom so the depth below the baseline is a whole number of points
// and returns that depth in points as a value of at most 0. A baselineY of -1 means the whole
// image lies below the baseline. Resolutions under 36 dpi leave the image as it is and give 0.
int extendImageRows(QImage &image, bool transparentFill, int dpi, double baselineY);

// An HTML image tag carrying the image as an embedded PNG.
QString htmlImageTag(const QImage &image, const QString &id);
