/*
 * Reads the zoom from the program settings, but lets ViewZoomHold decide whether that read runs or
 * a held value is reused.
 */
#include "ViewZoom.h"

#include "ViewZoomHold.h"

#include <QSettings>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

double readStoredViewZoom()
{
    QSettings settings;
    bool ok = false;
    double zoom = settings.value(QStringLiteral("BaseDoc/viewZoom"), defaultViewZoom).toDouble(&ok);
    // A stored NaN would pass through std::clamp unchanged, so it is replaced first.
    if (!ok || !std::isfinite(zoom))
        zoom = defaultViewZoom;
    return std::clamp(zoom, lowestViewZoom, highestViewZoom);
}

} // namespace

double storedViewZoom()
{
    return ViewZoomHold::zoom(readStoredViewZoom);
}
