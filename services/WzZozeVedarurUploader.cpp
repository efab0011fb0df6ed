#include "WzZozeVedarurUploader.h"

#include "AdminFlags.h"
#include "ServicesLogging.h"

bool WzZozeVedarurUploader::uploadSVG(
    const QString &, const QString &, const QString &, const QString &, const QString &)
{
    if (!networkAllowed() || !uploadAllowed()) {
        qCDebug(wzServices) << "Publishing refused by the administrator's flags";
        return false;
    }
    qCDebug(wzServices) << "Publishing not available: nothing uploaded";
    return false;
}
