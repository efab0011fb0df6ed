#include "WzOptionsSyncService.h"

#include "CloudReplies.h"
#include "CloudRequests.h"
#include "Folders.h"
#include "ProcessValues.h"
#include "ServicesLogging.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>
#include <QTemporaryFile>

namespace {

const QString optionsPath = QStringLiteral("/optionsDatabase.php");

// Keys that belong to this computer: its files and folders (the library, the file dialogs'
// folder, the current and recent documents, the OneDrive folder) and the time of its own last
// library synchronisation, which a copy from another computer must not move. A copy never sets
// them.
const QStringList localKeys {QStringLiteral("General/Database"), QStringLiteral("lastDirectory"),
    QStringLiteral("recentFileList"), QStringLiteral("currentFile"), QStringLiteral("OneDrive"),
    QStringLiteral("Sync/lastSync")};

QString settingsFilePath()
{
    return QSettings().fileName();
}

// The cloud copy as settings text fit to replace the local file, or a null text when the copy
// does not read as settings.
QString acceptedCopy(const QString &copy)
{
    // An empty copy would wipe every setting: it is no copy at all.
    if (copy.trimmed().isEmpty())
        return QString();
    QTemporaryFile scratchFile(tempFolder() + QStringLiteral("optionsXXXXXX.ini"));
    if (!scratchFile.open())
        return QString();
    scratchFile.write(copy.toUtf8());
    scratchFile.close();
    QSettings scratch(scratchFile.fileName(), QSettings::IniFormat);
    scratch.allKeys();
    if (scratch.status() != QSettings::NoError)
        return QString();
    const QSettings local;
    for (const QString &key : localKeys) {
        if (local.contains(key))
            scratch.setValue(key, local.value(key));
        else
            scratch.remove(key);
    }
    scratch.sync();
    if (scratch.status() != QSettings::NoError)
        return QString();
    QFile written(scratchFile.fileName());
    if (!written.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(written.readAll());
}

} // namespace

WzOptionsSyncService::WzOptionsSyncService() = default;

WzOptionsSyncService::~WzOptionsSyncService()
{
    abandonCloudReply(m_reply, this);
}

void WzOptionsSyncService::setOwner(const QString &owner)
{
    m_owner = owner;
}

void WzOptionsSyncService::setUser(const QString &user)
{
    m_user = user;
}

bool WzOptionsSyncService::requestOptions()
{
    if (m_reply)
        return false;
    m_reply = postCloudForm(optionsPath,
        {{QStringLiteral("owner"), m_owner}, {QStringLiteral("user"), m_user},
            {QStringLiteral("product"), QString::number(productNumber())},
            {QStringLiteral("action"), QStringLiteral("getopt")}},
        false);
    if (!m_reply)
        return false;
    connect(m_reply, &QNetworkReply::finished, this, &WzOptionsSyncService::optionsDownloaded);
    return true;
}

void WzOptionsSyncService::optionsDownloaded()
{
    qCDebug(wzServices) << "optionsDownloaded";
    if (!m_reply)
        return;
    QByteArray body;
    const bool ok = finishCloudReply(m_reply, body);
    if (!ok)
        return;

    const CloudOptionsReply reply = parseCloudOptionsReply(QString::fromUtf8(body));
    const qint64 syncTime = reply.syncTime;
    const QString copy = reply.copy;

    const QFileInfo file(settingsFilePath());
    m_fileTime = file.exists() ? file.lastModified().toMSecsSinceEpoch() : 0;
    if (syncTime > m_fileTime) {
        if (!writeStringToSettings(copy))
            qCDebug(wzServices) << "Cloud options refused: they do not read as settings";
    } else if (syncTime < m_fileTime) {
        uploadOptions(readSettingsAsString());
    }
    emit optionsSyncComplete();
}

bool WzOptionsSyncService::uploadOptions(QString s)
{
    qCDebug(wzServices) << "uploadOptions";
    if (m_reply || m_uploading)
        return false;
    const QStringList pieces = cloudPieces(QString::fromLatin1(s.toUtf8().toBase64()));
    if (pieces.isEmpty()) {
        qCDebug(wzServices) << "Options not uploaded: the settings file is too large";
        return false;
    }
    CloudFormFields fields {{QStringLiteral("owner"), m_owner}, {QStringLiteral("user"), m_user},
        {QStringLiteral("product"), QString::number(productNumber())}};
    for (int i = 0; i < pieces.size(); ++i)
        fields.append({i == 0 ? QStringLiteral("options") : QStringLiteral("options%1").arg(i),
            pieces.at(i)});
    fields.append({QStringLiteral("synctime"), QString::number(m_fileTime)});
    fields.append({QStringLiteral("action"), QStringLiteral("updateopt")});
    m_reply = postCloudForm(optionsPath, fields, true);
    if (!m_reply)
        return false;
    m_uploading = true;
    connect(m_reply, &QNetworkReply::finished, this, &WzOptionsSyncService::uploadOptionsFinished);
    qCDebug(wzServices) << "uploadOptions Posted";
    return true;
}

void WzOptionsSyncService::uploadOptionsFinished()
{
    qCDebug(wzServices) << "uploadOptionsFinished";
    if (!m_reply)
        return;
    QByteArray body;
    finishCloudReply(m_reply, body);
    // Failed or not, the upload has ended: the next run may try again.
    m_uploading = false;
}

QString WzOptionsSyncService::readSettingsAsString()
{
    // Settings held in memory are part of the file that goes up.
    QSettings().sync();
    QFile file(settingsFilePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

bool WzOptionsSyncService::writeStringToSettings(QString s)
{
    const QString accepted = acceptedCopy(s);
    if (accepted.isNull())
        return false;
    QSaveFile file(settingsFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    file.write(accepted.toUtf8());
    if (!file.commit())
        return false;
    // The program's own settings objects read the new file from now on.
    QSettings().sync();
    return true;
}
