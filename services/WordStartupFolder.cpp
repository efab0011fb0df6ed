#include "WordStartupFolder.h"

#include "ServicesPlatform.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// Word's setting, cleaned and with a trailing "/"; empty unless it names an existing absolute
// folder.
QString usableSetting(const QString &setting)
{
    const QString folder = QDir::fromNativeSeparators(setting.trimmed());
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder) || !QFileInfo(folder).isDir())
        return QString();
    const QString clean = QDir::cleanPath(folder);
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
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

QString wordStartupFolder(const WordStartupSources &sources)
{
    const QString setting = usableSetting(sources.registryStartupPath);
    if (!setting.isEmpty())
        return setting;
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
