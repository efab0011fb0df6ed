#include "WzZozeVedarurUploader.h"

#include "ServicesLogging.h"

bool WzZozeVedarurUploader::uploadSVG(
    const QString &, const QString &, const QString &, const QString &, const QString &)
{
    qCDebug(wzServices) << "Publishing not available: nothing uploaded";
    return false;
}
