#pragma once

#include <QObject>
#include <QString>

// Synchronises the program's settings file with the cloud. Until it is built it asks nothing and
// never emits optionsSyncComplete.
class WzOptionsSyncService : public QObject
{
    Q_OBJECT

public:
    WzOptionsSyncService();

    void setOwner(const QString &owner);
    void setUser(const QString &user);
    QString owner() const { return m_owner; }
    QString user() const { return m_user; }
    // False: nothing was requested.
    bool requestOptions();

signals:
    void optionsSyncComplete();

private:
    QString m_owner;
    QString m_user;
};
