#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

class QNetworkReply;

// Keeps a copy of the program's settings file in the user's cloud account
// ("/optionsDatabase.php"): once per run it fetches the stored copy and its time, then replaces
// the local file with a newer copy, or uploads a newer local file. A copy from the web is read
// into a scratch settings object first and refused when it does not read; the keys that name
// files on this computer are kept from the local file; the file is replaced in one step and the
// live settings reloaded, so nothing is left half written.
class WzOptionsSyncService : public QObject
{
    Q_OBJECT

public:
    WzOptionsSyncService();
    ~WzOptionsSyncService() override;

    void setOwner(const QString &owner);
    void setUser(const QString &user);
    QString owner() const { return m_owner; }
    QString user() const { return m_user; }
    // False when nothing was requested: no connection, or a request still pending.
    bool requestOptions();
    bool isBusy() const { return m_reply != nullptr; }

signals:
    void optionsSyncComplete();

private slots:
    void optionsDownloaded();
    QString readSettingsAsString();
    bool writeStringToSettings(QString s);
    void uploadOptionsFinished();
    bool uploadOptions(QString s);

private:
    QNetworkReply *m_reply = nullptr;
    QString m_owner;
    QString m_user;
    qint64 m_fileTime = 0;
    bool m_uploading = false;
};
