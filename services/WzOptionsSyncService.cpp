#include "WzOptionsSyncService.h"

#include "ServicesLogging.h"

WzOptionsSyncService::WzOptionsSyncService() = default;

void WzOptionsSyncService::setOwner(const QString &owner)
{
    m_owner = owner;
}

void WzOptionsSyncService::setUser(const QString &user)
{
    m_user = user;
}

bool WzOptionsSyncService::requestOptions()
{
    qCDebug(wzServices) << "Options synchronisation not available: nothing requested";
    return false;
}
