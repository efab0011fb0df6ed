/*
 * Carries out the window's history, notification, publishing and cloud-name commands, working on
 * the window's own database, collection and services through one reference. Publishing runs in two
 * stages: publishToWeb checks the conditions and starts the upload, and publishingComplete or
 * publishingFailed reports the outcome later. The history commands share a single thumbnail image,
 * which is overwritten for each graphic read.
 */
#include "WzServiceCommands.h"

#include "AdminFlags.h"
#include "ClipboardReading.h"
#include "CloudUserName.h"
#include "SvgUtilities.h"
#include "TimeSource.h"
#include "ToolbarIcon.h"
#include "UserNotifier.h"
#include "WzApplication.h"
#include "WzGraphicBase.h"
#include "WzGraphicCollection.h"
#include "WzGraphicHistory.h"
#include "WzMainWindow.h"
#include "WzNotificationDlg.h"
#include "WzSyncSchedule.h"

#include <QDateTime>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QStringList>
#include <QUuid>

namespace {

const QString graphicsTable = QStringLiteral("Graphics");

} // namespace

WzServiceCommands::WzServiceCommands(WzMainWindow &window)
    : m_window(window)
{
}

// Gives back two results: the creation time as the return value, in local time, and the thumbnail
// in m_historyImage, where it stays until the next call replaces it.
QString WzServiceCommands::fillThumbImage(const QString &id)
{
    const WzGraphicsDatabaseRecord record = m_window.m_localDatabase.getThumb(id, graphicsTable);
    m_historyImage = record.thumbImage();
    return QDateTime::fromMSecsSinceEpoch(record.created).toLocalTime().toString(Qt::TextDate);
}

void WzServiceCommands::viewHistory()
{
    WzGraphicHistory dialog(nullptr);
    QObject::connect(&dialog, SIGNAL(deleteID(QString)), &m_window, SLOT(deleteID(QString)));
    // The current time is read once so that both ends of the 365-day range rest on the same
    // moment; the database is asked in milliseconds since the epoch.
    const QDateTime now = currentDateTime();
    const qint64 from = now.addDays(-365).toMSecsSinceEpoch();
    const QStringList ids = m_window.m_localDatabase.idsCreatedBetween(
        from, now.toMSecsSinceEpoch(), true, graphicsTable, 2500);
    for (const QString &id : ids) {
        // Reading and adding must alternate, because each read overwrites the one image whose
        // address the dialog is given.
        const QString label = m_window.fillThumbImage(id);
        dialog.addGraphicEntry(id, label, &m_historyImage);
    }
    dialog.showGroups();
    if (runDialog(dialog) != QDialog::Accepted)
        return;
    // A null id means there is no usable selection, and nothing is loaded.
    const QUuid id = exactGraphicId(dialog.selectedId());
    if (!id.isNull())
        m_window.loadFromID({id, -1, 255}, 5);
}

void WzServiceCommands::viewNotifications()
{
    WzNotificationDlg dialog(nullptr);
    QObject::connect(&dialog, SIGNAL(dismiss()), &m_window.notifications(), SLOT(dismissed()));
    QObject::connect(&dialog, &WzNotificationDlg::archive, &m_window, &WzMainWindow::newsArchive);
    dialog.setHtml(m_window.notifications().toHtml());
    runDialog(dialog);
    // Notifications left undismissed still count as seen once the dialog has been closed.
    if (!dialog.dismissedAll())
        m_window.notifications().markAllSeen();
}

void WzServiceCommands::updateNotificationsButton()
{
    QPushButton *button = m_window.m_notificationButton;
    if (!button)
        return;
    // The starting values cover the case of notifications that are all seen. New ones are tested
    // first, and the empty icon is used only when nothing is new and the count is zero.
    QString icon = QStringLiteral("notification2Icon.svg");
    QString tip = tr("Notifications");
    if (m_window.notifications().hasNew()) {
        icon = QStringLiteral("notificationYesIcon.svg");
        tip = tr("New Notifications");
    } else if (m_window.notifications().count() < 1) {
        icon = QStringLiteral("notificationIcon.svg");
        tip = tr("No Notifications");
    }
    button->setIcon(toolbarIcon(icon));
    button->setToolTip(tip);
    button->repaint();
    // The window title also tells of an available update, so it is refreshed together with the
    // button.
    m_window.updateWindowTitle();
}

void WzServiceCommands::uploadPageStatic(
    const QString &id, const QString &owner, const QString &user, const QString &code, QString svg)
{
    // The text is tidied in place, which is why svg is taken by value and the caller's string
    // stays unchanged.
    tidySvgText(svg);
    m_window.uploader().uploadSVG(id, owner, user, code, svg);
}

// The current graphic goes out under its own id, as the account owner's and with the cloud user
// name, so that the page on the web service belongs to the graphic in the user's library.
void WzServiceCommands::publishToWeb()
{
    WzGraphicCollection *collection = m_window.m_collection;
    WzGraphicBase *graphic = collection ? collection->currentGraphic() : nullptr;
    if (!graphic)
        return;
    // QUuid turns empty or malformed text into a null id, so a graphic without a proper id stops
    // here.
    if (QUuid(graphic->id()).isNull()) {
        m_window.showStatusMessage(
            tr("Nothing to publish: the graphic has not been edited yet"), 10000);
        return;
    }
    if (!WzApplication::connectionAllowed() || !uploadAllowed()) {
        m_window.showStatusMessage(
            tr("Publishing is not allowed: connections or uploads are switched off"), 10000);
        return;
    }
    WzZozeVedarurUploader &uploader = m_window.uploader();
    // Tested before the SVG is made, so a running upload is neither disturbed nor mistaken for the
    // new one in the check at the end.
    if (uploader.isBusy()) {
        m_window.showStatusMessage(tr("The previous graphic is still being published"), 10000);
        return;
    }
    const QString svg
        = graphic->toSvg(false, graphic->id(), collection->metadata(), 1, QString(), 1.0, 1.0, {});
    m_window.uploadPageStatic(graphic->id(), m_window.m_officeIntegration.accountUserName(),
        m_window.m_cloudUserName, collection->accessCode(), svg);
    // The upload call returns nothing, so the busy state shows whether it began. A timeout of 0
    // keeps the message up until the completion or failure report replaces or clears it.
    if (uploader.isBusy())
        m_window.showStatusMessage(tr("Publishing the graphic to the web"), 0);
    else
        m_window.showStatusMessage(
            tr("Nothing was published: the web service cannot be reached"), 10000);
}

void WzServiceCommands::publishingComplete()
{
    m_window.showStatusMessage(tr("Graphic published to the web"), 10000);
}

// The uploader reports a failure once; the user asked for the upload, so it is shown in a box
// rather than a status line that may pass unseen.
void WzServiceCommands::publishingFailed(const QString &text)
{
    m_window.statusBar()->clearMessage();
    notifyUser(&m_window, {QMessageBox::Warning, tr("Publish Graphic To Web"), text});
}

// The services keep the name they were given at start-up, so a changed name is handed to each
// of them and to the graphics created from now on.
void WzServiceCommands::changeCloudUserName()
{
    // A reference to the window's own field, so a change made through it is already stored there
    // when the services are told.
    QString &name = m_window.m_cloudUserName;
    if (!cloudUserName(name))
        return;
    m_window.m_officeIntegration.setAccount(m_window.m_officeIntegration.accountUserName(), name);
    m_window.m_schedule->setUser(name);
    if (m_window.m_collection)
        m_window.m_collection->setDefaultUsername(name);
}
