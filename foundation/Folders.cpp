#include "Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

const QString makerFolderName = QStringLiteral("Volqen");
constexpr QFileDevice::Permissions ownerOnly
    = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions allPermissions = ownerOnly | QFileDevice::ReadGroup
    | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
    | QFileDevice::WriteOther | QFileDevice::ExeOther;

// Only characters that cannot change what the folder path means: the name comes from the
// environment or the password database and ends up in a path.
QString safeFolderWord(const QString &word)
{
    QString safe;
    for (const QChar c : word) {
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
            || c == u'_' || c == u'-' || c == u'.')
            safe += c;
    }
    return safe.isEmpty() || safe.startsWith(u'.') ? QStringLiteral("user") + safe : safe;
}

QString userName()
{
#ifdef Q_OS_UNIX
    if (const passwd *entry = getpwuid(getuid()); entry && entry->pw_name)
        return safeFolderWord(QString::fromLocal8Bit(entry->pw_name));
    return QString::number(getuid());
#else
    return safeFolderWord(qEnvironmentVariable("USERNAME"));
#endif
}

// A real folder (not a link to one) that belongs to this user; its permissions are narrowed to
// the owner when they are wider.
bool makePrivate(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isDir() || info.isSymLink())
        return false;
#ifdef Q_OS_UNIX
    if (info.ownerId() != getuid())
        return false;
#endif
    if ((info.permissions() & ownerOnly) != ownerOnly
        || (info.permissions() & ~ownerOnly & allPermissions))
        return QFile::setPermissions(path, ownerOnly);
    return true;
}

} // namespace

QString tempFolder()
{
    const QString systemTemp = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    const QString folder = systemTemp + QStringLiteral("/volqen-") + userName();
    if (!QFileInfo::exists(folder))
        QDir().mkdir(folder, ownerOnly);
    if (makePrivate(folder))
        return folder + u'/';

    // Somebody else holds the name in the shared temporary folder: the user's own application-data
    // folder stands in, which the sibling program finds the same way.
    const QString fallback = makerAppDataFolder() + QStringLiteral("/temp");
    if (!QFileInfo::exists(fallback))
        QDir().mkdir(fallback, ownerOnly);
    makePrivate(fallback);
    return fallback + u'/';
}

QString homeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation) + u'/';
}

QString makerDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation) + u'/' + makerFolderName
        + u'/';
}

QString makerAppDataFolder()
{
    QString root = QFileInfo(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                       .absoluteFilePath();
    const QString organisation = QCoreApplication::organizationName();
    const qsizetype at = organisation.isEmpty() ? -1 : root.lastIndexOf(organisation);
    if (at >= 0)
        root.truncate(qMax<qsizetype>(0, at - 1));
    const QString folder = root + u'/' + makerFolderName;
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);
    return folder;
}

QString commonSettingsPath()
{
    return makerAppDataFolder() + QStringLiteral("/WzCommonSettings.ini");
}

QString adminSettingsFilePath(const QString &name)
{
    return QDir(makerAppDataFolder())
        .filePath(name.isEmpty() ? QStringLiteral("wzregistration.ini") : name);
}

void setUpSettingsFiles()
{
    QSettings::setDefaultFormat(QSettings::IniFormat);
    // Qt puts user-scope INI files at <path>/<organisation>/<application>.ini; with the
    // organisation "Volqen" that is makerAppDataFolder itself.
    QSettings::setPath(
        QSettings::IniFormat, QSettings::UserScope, QFileInfo(makerAppDataFolder()).path());
}
