#include "WzNotificationDatabase.h"

#include "ServicesLogging.h"

#include <algorithm>

WzNotificationDatabase::WzNotificationDatabase() = default;

bool WzNotificationDatabase::fetch(int kind)
{
    qCDebug(wzServices) << "Notifications not available: nothing fetched, kind" << kind;
    return false;
}

bool WzNotificationDatabase::hasNew() const
{
    return std::any_of(m_notifications.cbegin(), m_notifications.cend(),
        [](const WzNotification &notification) { return !notification.seen; });
}

void WzNotificationDatabase::add(const WzNotification &notification)
{
    m_notifications.append(notification);
    emit notificationsLoaded();
}

QString WzNotificationDatabase::toHtml() const
{
    QString html = QStringLiteral("<html><body>");
    for (const WzNotification &notification : m_notifications) {
        html += QStringLiteral("<h3>") + notification.title.toHtmlEscaped()
            + QStringLiteral("</h3><p>") + notification.text.toHtmlEscaped()
            + QStringLiteral("</p>");
    }
    return html + QStringLiteral("</body></html>");
}

void WzNotificationDatabase::markAllSeen()
{
    for (WzNotification &notification : m_notifications)
        if (!notification.pinned)
            notification.seen = true;
    emit notificationsLoaded();
}

void WzNotificationDatabase::dismissed()
{
    m_notifications.removeIf(
        [](const WzNotification &notification) { return !notification.pinned; });
    emit notificationsLoaded();
}
