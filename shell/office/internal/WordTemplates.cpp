#include "WordTemplates.h"

#include "Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

namespace {

const QString lineBreak = QStringLiteral("\r\n");

// Word's folder in the user's profile, as Word on Windows keeps it.
QString wordProfileFolder(const QString &home)
{
    return home + QStringLiteral("AppData/Roaming/Microsoft/Word/");
}

} // namespace

WordStartupSources systemWordStartupSources()
{
    WordStartupSources sources;
    sources.homeFolder = homeFolder();
#ifdef Q_OS_WIN
    const QSettings registry(
        QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Office\\16.0\\Word\\Options"),
        QSettings::NativeFormat);
    sources.registryStartupPath = registry.value(QStringLiteral("STARTUP-PATH")).toString();
    sources.createDefaultFolder = true;
#endif
    return sources;
}

QString wordStartupFolder(const WordStartupSources &sources)
{
    if (!sources.registryStartupPath.isEmpty())
        return sources.registryStartupPath;
    const QDir word(wordProfileFolder(sources.homeFolder));
    QStringList names
        = word.exists() ? word.entryList(QDir::Dirs, QDir::Name | QDir::Reversed) : QStringList();
    for (QString &name : names)
        name = name.toUpper();
    // "." and ".." are always listed: fewer than three names means no folder of Word's own.
    if (names.size() >= 3) {
        if (names.contains(QStringLiteral("STARTUP")))
            return word.absolutePath() + QStringLiteral("/Startup/");
        return word.absolutePath() + QLatin1Char('/') + names.first() + QLatin1Char('/');
    }
    if (!sources.createDefaultFolder)
        return QString();
    const QString folder = wordProfileFolder(sources.homeFolder) + QStringLiteral("Startup/");
    QDir().mkpath(folder);
    return folder;
}

QStringList wordTemplateNames()
{
    return {QStringLiteral("Hovin.dotm"), QStringLiteral("Pellio.dotm"),
        QStringLiteral("Quenra.dotm"), QStringLiteral("Nastel.dotm"),
        QStringLiteral("Molvane.dotm"), QStringLiteral("Lattora.dotm")};
}

QString wordTemplateSourceFolder()
{
    const QString program = QCoreApplication::applicationDirPath();
    return program.left(program.lastIndexOf(QLatin1Char('/'))) + QLatin1Char('/');
}

WordTemplateOutcome installWordTemplates(
    const QString &sourceFolder, const QString &startupFolder, bool check)
{
    WordTemplateOutcome outcome;
    for (const QString &name : wordTemplateNames()) {
        const QString source = sourceFolder + name;
        const QString target = startupFolder + name;
        if (check && QFile::exists(target) && !QFile::remove(target))
            outcome.removeFailed = true;
        if (!QFile::exists(source))
            continue;
        if (!QFile::copy(source, target) && check) {
            outcome.copyFailed = true;
            outcome.failures += QStringLiteral("Failed copying ") + source + QStringLiteral(" to ")
                + target + lineBreak;
        }
    }
    return outcome;
}

QString wordTemplateProblemText(const WordTemplateOutcome &outcome)
{
    QString text;
    if (outcome.removeFailed)
        text += QCoreApplication::translate("WzMainWindow",
                    "Cannot remove existing files. This is usually caused by Word being open. "
                    "Please close Word and try again.")
            + lineBreak + lineBreak;
    if (outcome.copyFailed)
        text += QCoreApplication::translate("WzMainWindow",
                    "Cannot copy files to required location. The following copies have failed.")
            + lineBreak + lineBreak + outcome.failures;
    return text;
}
