#pragma once

#include <QObject>
#include <QString>

// Client of the cloud graphic library. Until its requests are built it sends nothing, so
// recordAvailable is never emitted; each request says so in the services' debug output.
class WzGraphicDatabaseCloud : public QObject
{
    Q_OBJECT

public:
    WzGraphicDatabaseCloud();

    void setOwner(const QString &owner);
    QString owner() const { return m_owner; }
    // False: no request was sent.
    bool requestRecord(const QString &id);

signals:
    void recordAvailable(QString record);

private:
    QString m_owner;
};
