#include "WzGraphicSyncService.h"

#include "ServicesLogging.h"

WzGraphicSyncService::WzGraphicSyncService(WzGraphicDatabaseLocal *local, const QString &table)
    : m_local(local)
    , m_table(table)
{
}

void WzGraphicSyncService::setOwner(const QString &owner)
{
    m_owner = owner;
}

void WzGraphicSyncService::setUser(const QString &user)
{
    m_user = user;
}

bool WzGraphicSyncService::syncRecent()
{
    qCDebug(wzServices) << "Graphic synchronisation not available: nothing synchronised";
    return false;
}

bool WzGraphicSyncService::syncAll()
{
    qCDebug(wzServices) << "Graphic synchronisation not available: nothing synchronised";
    return false;
}
