/*
 * Fills a spacer token's extent once and then returns the stored copy until needsMeasure is set
 * again.
 */
#include "DeltaMarker.h"

#include "WzQToken.h"

#include <QFontMetricsF>

WzQExtent measureDeltaMarker(WzQToken &token)
{
    if (token.needsMeasure) {
        token.extent = WzQExtent();
        token.extent.width = static_cast<double>(token.number);
        token.extent.height = 1.0;
        token.extent.depth = QFontMetricsF(token.font).descent();
        token.needsMeasure = false;
    }
    return token.extent;
}
