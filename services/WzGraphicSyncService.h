#pragma once

#include "WzGraphicDatabaseCloud.h"

#include <QObject>
#include <QString>

class WzGraphicDatabaseLocal;

// Synchronises the local graphic library with the cloud library. Until the synchronisation is
// built it transfers nothing and reports no success.
class WzGraphicSyncService : public QObject
{
    Q_OBJECT

public:
    WzGraphicSyncService(WzGraphicDatabaseLocal *local, const QString &table);

    void setOwner(const QString &owner);
    void setUser(const QString &user);
    QString owner() const { return m_owner; }
    QString user() const { return m_user; }
    WzGraphicDatabaseCloud &cloud() { return m_cloud; }
    WzGraphicDatabaseLocal *local() const { return m_local; }

    // False: nothing was synchronised.
    bool syncRecent();
    bool syncAll();

private:
    WzGraphicDatabaseLocal *m_local;
    QString m_table;
    QString m_owner;
    QString m_user;
    WzGraphicDatabaseCloud m_cloud;
};
