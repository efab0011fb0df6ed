/*
 * Connects the web services to the window's slots and decides when each of them runs. The
 * constructor makes the service connections, start() sets the timers going, and a timeout reaches
 * the window first, whose slots are expected to call back the sync and fetch methods here. Those
 * methods check the permissions before they use the network.
 */
#include "WzSyncSchedule.h"

#include "AdminFlags.h"
#include "ExchangeFiles.h"
#include "FileUtilities.h"
#include "MakerAddresses.h"
#include "NumberText.h"
#include "ShellLogging.h"
#include "WzApplication.h"
#include "WzMainWindow.h"

#include <QStatusBar>
#include <QUrl>

WzSyncSchedule::WzSyncSchedule(WzMainWindow &window, WzGraphicDatabaseLocal &library)
    : m_window(window)
    , m_graphics(&library, QString())
{
    QObject::connect(
        &m_options, SIGNAL(optionsSyncComplete()), &m_window, SLOT(finishedOptionsSync()));
    QObject::connect(
        &m_uploader, SIGNAL(zozeVedarurUploadComplete()), &m_window, SLOT(publishingComplete()));
    QObject::connect(
        &m_uploader, SIGNAL(report(QString)), &m_window, SLOT(publishingFailed(QString)));
    QObject::connect(&m_notifications, SIGNAL(notificationsLoaded()), &m_window,
        SLOT(updateNotificationsButton()));
    m_notifications.setBaseAddresses(QUrl(makerWebService()), QUrl(makerNewsBlog()));
}

void WzSyncSchedule::start()
{
    // The connections are made here and not in the constructor, so start() must be called once
    // only: a second call would connect the slots again and run them twice for each timeout.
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
    // The single-shot delays are spread out, at roughly 37, 49 and 60 seconds, so these requests
    // do not all begin together.
    m_versionTimer.start(36542);
    m_feedTimer.start(48562);
    m_optionsTimer.start(60100);
}

void WzSyncSchedule::setAccount(const QString &owner, const QString &user)
{
    m_options.setOwner(owner);
    m_options.setUser(user);
    m_graphics.setOwner(owner);
    m_graphics.cloud().setOwner(owner);
    m_graphics.setUser(user);
}

void WzSyncSchedule::setUser(const QString &user)
{
    m_options.setUser(user);
    m_graphics.setUser(user);
}

void WzSyncSchedule::syncRecent()
{
    // Written before the permission check, so the time mark is renewed even when synchronising is
    // not allowed.
    saveTextFile(wordRunningPath(), numberToDotText(oleDateNow(), -1));
    if (!WzApplication::connectionAllowed() || !uploadAllowed())
        return;
    // The first permitted run changes the interval from 30 to 180 seconds. Until then the early
    // return above leaves the 30-second timer running, so permission is tested again every half
    // minute.
    m_syncTimer.stop();
    m_syncTimer.start(180000);
    const QString text = tr("Syncing recent graphics with cloud");
    showStatusMessage(text, 3000);
    qCDebug(wzShell) << text;
    m_graphics.syncRecent();
}

void WzSyncSchedule::syncAll()
{
    // Switched-off uploads end the command silently, whereas a missing connection is reported to
    // the user.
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
