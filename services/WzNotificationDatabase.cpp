#include "WzNotificationDatabase.h"

#include "ServicesLogging.h"

WzNotificationDatabase::WzNotificationDatabase() = default;

bool WzNotificationDatabase::fetch(int kind)
{
    qCDebug(wzServices) << "Notifications not available: nothing fetched, kind" << kind;
    return false;
}
