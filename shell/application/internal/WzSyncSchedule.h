#pragma once

#include <QCoreApplication>
#include <QTimer>

class WzGraphicSyncService;
class WzMainWindow;
class WzNotificationDatabase;
class WzOptionsSyncService;

// The window's timed work with the maker's web service: the graphic library's cloud
// synchronisation (half a minute after start, then every three minutes while connections and
// uploads are allowed), one fetch of each notification feed and one options synchronisation a
// while after start. Owned by the window, which keeps the services; the timers call the window's
// slots by name, so that a product's override takes part.
class WzSyncSchedule
{
    // The status texts keep the window's translation context.
    Q_DECLARE_TR_FUNCTIONS(WzMainWindow)

public:
    WzSyncSchedule(WzMainWindow &window, WzGraphicSyncService &graphics,
        WzOptionsSyncService &options, WzNotificationDatabase &notifications);
    WzSyncSchedule(const WzSyncSchedule &) = delete;
    WzSyncSchedule &operator=(const WzSyncSchedule &) = delete;

    void start();
    // Marks the program as running for the Office add-ins and, where allowed, synchronises the
    // recent graphics; the next timed one is three minutes later.
    void syncRecent();
    void syncAll();
    void syncOptions();
    // Feed 0 is the version notices, feed 1 the news.
    void fetchNotifications(int feed);

    const QTimer &syncTimer() const { return m_syncTimer; }
    const QTimer &versionTimer() const { return m_versionTimer; }
    const QTimer &feedTimer() const { return m_feedTimer; }
    const QTimer &optionsTimer() const { return m_optionsTimer; }

private:
    void showStatusMessage(const QString &text, int milliseconds);

    WzMainWindow &m_window;
    WzGraphicSyncService &m_graphics;
    WzOptionsSyncService &m_options;
    WzNotificationDatabase &m_notifications;
    QTimer m_syncTimer;
    QTimer m_versionTimer;
    QTimer m_feedTimer;
    QTimer m_optionsTimer;
};
