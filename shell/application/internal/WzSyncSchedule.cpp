#include "WzSyncSchedule.h"

#include "AdminFlags.h"
#include "ExchangeFiles.h"
#include "FileUtilities.h"
#include "NumberText.h"
#include "ShellLogging.h"
#include "WzApplication.h"
#include "WzGraphicSyncService.h"
#include "WzMainWindow.h"
#include "WzNotificationDatabase.h"
#include "WzOptionsSyncService.h"

#include <QStatusBar>

WzSyncSchedule::WzSyncSchedule(WzMainWindow &window, WzGraphicSyncService &graphics,
    WzOptionsSyncService &options, WzNotificationDatabase &notifications)
    : m_window(window)
    , m_graphics(graphics)
    , m_options(options)
    , m_notifications(notifications)
{
}

void WzSyncSchedule::start()
{
    QObject::connect(&m_syncTimer, SIGNAL(timeout()), &m_window, SLOT(sync()));
    m_syncTimer.start(30000);
    m_versionTimer.setSingleShot(true);
    m_feedTimer.setSingleShot(true);
    m_optionsTimer.setSingleShot(true);
    QObject::connect(
        &m_versionTimer, SIGNAL(timeout()), &m_window, SLOT(checkVersionNotifications()));
    QObject::connect(
        &m_feedTimer, SIGNAL(timeout()), &m_window, SLOT(checkWordPressNotifications()));
    QObject::connect(&m_optionsTimer, SIGNAL(timeout()), &m_window, SLOT(syncOptions()));
    m_versionTimer.start(36542);
    m_feedTimer.start(48562);
    m_optionsTimer.start(60100);
}

void WzSyncSchedule::syncRecent()
{
    saveTextFile(wordRunningPath(), numberToDotText(oleDateNow(), -1));
    if (!WzApplication::connectionAllowed() || !uploadAllowed())
        return;
    m_syncTimer.stop();
    m_syncTimer.start(180000);
    const QString text = tr("Syncing recent graphics with cloud");
    showStatusMessage(text, 3000);
    qCDebug(wzShell) << text;
    m_graphics.syncRecent();
}

void WzSyncSchedule::syncAll()
{
    if (!uploadAllowed())
        return;
    if (WzApplication::connectionAllowed()) {
        showStatusMessage(tr("Syncing ALL graphics with cloud"), 3000);
        m_graphics.syncAll();
    } else {
        showStatusMessage(tr("No connection: nothing can be synchronised with the cloud"), 10000);
    }
}

void WzSyncSchedule::syncOptions()
{
    if (networkAllowed())
        m_options.requestOptions();
}

void WzSyncSchedule::fetchNotifications(int feed)
{
    if (networkAllowed())
        m_notifications.fetch(feed);
}

void WzSyncSchedule::showStatusMessage(const QString &text, int milliseconds)
{
    m_window.statusBar()->showMessage(text, milliseconds);
}
