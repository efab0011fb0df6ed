#pragma once

#include "WzNotification.h"

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// The maker's notices and the flag that a newer version of the running program exists. Fetches
// the version list and the news feed from the maker's web service, keeps the notices in the
// SQLite table "Notifications" (the file of setting "General"/"Database", by default
// "volqenNotifications.db" in the maker data folder) and renders the live ones as one page.
// Rows are never deleted: a notice the feed repeats keeps the state the user gave it.
class WzNotificationDatabase : public QObject
{
    Q_OBJECT

public:
    // Gives the network access manager when a connection is allowed now, else null.
    using NetworkGate = std::function<QNetworkAccessManager *()>;

    explicit WzNotificationDatabase(QObject *parent = nullptr);
    ~WzNotificationDatabase() override;

    // Without a gate of its own the store fetches through the cloud services' gate.
    void setNetworkGate(const NetworkGate &gate) { m_gate = gate; }
    // The base addresses of the version list and the feed, without a trailing "/". Only https
    // addresses are fetched, or plain http on the loopback host.
    void setBaseAddresses(const QUrl &versions, const QUrl &feed);
    // 0 the version list, 1 the news feed; false when nothing was sent.
    bool fetch(int which);

    bool updateAvailable() const { return m_updateAvailable; }
    bool hasNew() const { return m_hasNew; }
    int count() const { return m_notificationCount; }
    const QList<WzNotification> &notifications() const { return m_notifications; }
    // Every live notice worth showing, newest first, each followed by "<hr>";
    // "<p>No Notifications</p>" when there is none.
    QString toHtml();
    // After the list was viewed: every listed notice that is not dismissed counts as seen.
    void markAllSeen();

    // Handles a reply body as replyReceived does: "VER..." a version list, "RSS..." a feed.
    void readReplyText(const QString &text);
    // Whether the table holds a row with that timestamp.
    bool exists(const QString &timestamp);

public slots:
    // "Dismiss All": every listed notice is hidden for good.
    void dismissed();
    void replyReceived();
    void createLegacyNotifications(QStringList &lines);
    void createWordPressNotifications(QStringList &lines);
    void createVersionNotification(QStringList &lines);

signals:
    void notificationsLoaded();

private:
    void openDatabase();
    void loadNotifications();
    void updateNewFlag();
    void saveAll();
    bool storeNotification(const WzNotification &notification);
    bool insertNotification(const WzNotification &notification);

    QList<WzNotification> m_notifications;
    bool m_hasNew = false;
    int m_notificationCount = 0;
    bool m_updateAvailable = false;
    QNetworkReply *m_reply = nullptr;
    QSqlDatabase m_db;
    NetworkGate m_gate;
    QUrl m_versionsBase;
    QUrl m_feedBase;
};
