#pragma once

#include "WzGraphicSyncService.h"
#include "WzNotificationDatabase.h"
#include "WzOptionsSyncService.h"
#include "WzZozeVedarurUploader.h"

#include <QCoreApplication>
#include <QTimer>

class WzGraphicDatabaseLocal;
class WzMainWindow;

// The window's work with the maker's web service: the services themselves (the graphic library's
// cloud synchronisation, the options synchronisation, the notification feeds and the page
// uploader) and their timing: the graphic synchronisation half a minute after start, then every
// three minutes while connections and uploads are allowed, one fetch of each notification feed
// and one options synchronisation a while after start. Owned by the window; the timers and the
// services' reports call the window's slots by name, so that a product's override takes part.
class WzSyncSchedule
{
    // The status texts keep the window's translation context.
    Q_DECLARE_TR_FUNCTIONS(WzMainWindow)

public:
    // The graphic synchronisation keeps the window's library database in step with the cloud.
    WzSyncSchedule(WzMainWindow &window, WzGraphicDatabaseLocal &library);
    WzSyncSchedule(const WzSyncSchedule &) = delete;
    WzSyncSchedule &operator=(const WzSyncSchedule &) = delete;

    void start();
    // The account the services act for: the Office account's owner and the cloud user name.
    void setAccount(const QString &owner, const QString &user);
    // A changed cloud user name reaches the synchronisations at once.
    void setUser(const QString &user);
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
    WzNotificationDatabase &notifications() { return m_notifications; }
    const WzNotificationDatabase &notifications() const { return m_notifications; }
    WzZozeVedarurUploader &uploader() { return m_uploader; }

private:
    void showStatusMessage(const QString &text, int milliseconds);

    WzMainWindow &m_window;
    WzNotificationDatabase m_notifications;
    WzGraphicSyncService m_graphics;
    WzOptionsSyncService m_options;
    WzZozeVedarurUploader m_uploader;
    QTimer m_syncTimer;
    QTimer m_versionTimer;
    QTimer m_feedTimer;
    QTimer m_optionsTimer;
};
