#include "WordStartupFolder.h"

#include "ServicesPlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// Word's setting, cleaned and with a trailing "/"; empty unless it names an existing absolute
// folder.
QString usableSetting(const QString &folder)
{
    if (!QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir())
        return QString();
    const QString clean = QDir::cleanPath(folder);
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}

// Word's start-up folder in the profile; empty when there is none and none may be made.
QString profileStartupFolder(const WordStartupSources &sources)
{
    const QDir word(wordProfileFolder(sources.homeFolder));
    QStringList names
        = word.exists() ? word.entryList(QDir::Dirs, QDir::Name | QDir::Reversed) : QStringList();
    for (QString &name : names)
        name = name.toUpper();
    // "." and ".." are always listed: fewer than three names means no folder of Word's own. They
    // are never the answer, though a name such as "!old" sorts below them.
    if (names.size() >= 3) {
        if (names.contains(QStringLiteral("STARTUP")))
            return word.absolutePath() + QStringLiteral("/Startup/");
        names.removeAll(QStringLiteral("."));
        names.removeAll(QStringLiteral(".."));
        return word.absolutePath() + QLatin1Char('/') + names.first() + QLatin1Char('/');
    }
    if (!sources.createDefaultFolder)
        return QString();
    const QString folder = wordProfileFolder(sources.homeFolder) + QStringLiteral("Startup/");
    QDir().mkpath(folder);
    return folder;
}

} // namespace

WordStartupSources systemWordStartupSources()
{
    WordStartupSources sources;
    sources.homeFolder = platformHomeFolder();
    sources.registryStartupPath = wordStartupSetting();
#ifdef Q_OS_WIN
    sources.createDefaultFolder = true;
#endif
    return sources;
}

QString wordProfileFolder(const QString &homeFolder)
{
    return homeFolder + QStringLiteral("AppData/Roaming/Microsoft/Word/");
}

WordStartupChoice wordStartupFolder(const WordStartupSources &sources)
{
    // Only a setting that is not there at all leads to the profile: one that is there but wrong
    // is Word looking elsewhere, so the profile's folder would not be loaded either.
    const QString setting = QDir::fromNativeSeparators(sources.registryStartupPath.trimmed());
    if (setting.isEmpty())
        return {profileStartupFolder(sources), false};
    const QString folder = usableSetting(setting);
    return {folder, folder.isEmpty()};
}

QString refusedStartupSettingText(const QString &setting)
{
    return QCoreApplication::translate("WordStartupFolder",
        "Word's start-up folder setting \"%1\" does not name an existing folder, so nothing was "
        "installed. Please correct it in Word's options and try again.")
        .arg(setting);
}
