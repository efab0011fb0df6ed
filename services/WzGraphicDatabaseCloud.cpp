#include "WzGraphicDatabaseCloud.h"

#include "ServicesLogging.h"

WzGraphicDatabaseCloud::WzGraphicDatabaseCloud() = default;

void WzGraphicDatabaseCloud::setOwner(const QString &owner)
{
    m_owner = owner;
}

bool WzGraphicDatabaseCloud::requestRecord(const QString &)
{
    qCDebug(wzServices) << "Cloud library not available: no record requested";
    return false;
}
