#pragma once

#include <QObject>

// Stores and fetches the maker's version and news notifications. Until it is built it fetches
// nothing: it holds no notification and never announces an update.
class WzNotificationDatabase : public QObject
{
    Q_OBJECT

public:
    WzNotificationDatabase();

    bool updateAvailable() const { return false; }
    int count() const { return 0; }
    // False: nothing was fetched. Kind 0 is the version list, 1 the news feed.
    bool fetch(int kind);

signals:
    void notificationsLoaded();
};
