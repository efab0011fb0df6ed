#pragma once

#include <QList>
#include <QObject>
#include <QString>

// One notice of the maker: a version announcement or a news item.
struct WzNotification
{
    QString title;
    QString text;
    bool seen = false;
    // Pinned notices stay when the user dismisses the others.
    bool pinned = false;
};

// Stores and fetches the maker's version and news notifications. Until its fetching is built it
// fetches nothing and never announces an update; what it holds comes through add.
class WzNotificationDatabase : public QObject
{
    Q_OBJECT

public:
    WzNotificationDatabase();

    bool updateAvailable() const { return false; }
    // Whether some notification has not been seen yet.
    bool hasNew() const;
    int count() const { return int(m_notifications.size()); }
    // False: nothing was fetched. Kind 0 is the version list, 1 the news feed.
    bool fetch(int kind);
    // Keeps a notification and announces the change.
    void add(const WzNotification &notification);
    const QList<WzNotification> &notifications() const { return m_notifications; }
    // Every notification as one HTML page; the texts are shown as text, never as markup.
    QString toHtml() const;
    // Every notification not pinned counts as seen.
    void markAllSeen();

public slots:
    // The user dismissed the list: every notification not pinned is dropped.
    void dismissed();

signals:
    void notificationsLoaded();

private:
    QList<WzNotification> m_notifications;
};
