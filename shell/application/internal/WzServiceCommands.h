#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QString>

class WzMainWindow;

// The window's commands on the graphics it keeps and the maker's web services: the history of
// the last year's graphics, the notifications with their tool-bar button, publishing the current
// graphic to the web and changing the cloud user name. The window owns it and forwards its slots
// and operations here; loading a graphic, deleting one and uploading a page are called on the
// window, so a product's override takes part as before.
class WzServiceCommands
{
    // The texts keep the window's translation context.
    Q_DECLARE_TR_FUNCTIONS(WzMainWindow)

public:
    explicit WzServiceCommands(WzMainWindow &window);
    WzServiceCommands(const WzServiceCommands &) = delete;
    WzServiceCommands &operator=(const WzServiceCommands &) = delete;

    // Reads a graphic's thumbnail for the history dialog and returns its creation time as text.
    QString fillThumbImage(const QString &id);
    void viewHistory();
    void viewNotifications();
    void updateNotificationsButton();
    void uploadPageStatic(const QString &id, const QString &owner, const QString &user,
        const QString &code, QString svg);
    void publishToWeb();
    void publishingComplete();
    void publishingFailed(const QString &text);
    void changeCloudUserName();

private:
    WzMainWindow &m_window;
    // The history dialog shows the thumbnail last read.
    QImage m_historyImage;
};
