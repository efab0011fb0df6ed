/*
 * Answers the services' questions to the desktop, each through a replaceable function. All calls
 * consult one process-wide set of functions at the time of the call, so a replacement takes effect
 * at once, and an empty member falls back to Qt or the system. The two folder functions at the end
 * build on programFolder and so follow its replacement too.
 */
#include "ServicesPlatform.h"

#include "Folders.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QSettings>
#include <QUrl>

namespace {

ServicesPlatform &installed()
{
    static ServicesPlatform platform;
    return platform;
}

} // namespace

void setServicesPlatform(const ServicesPlatform &platform)
{
    // The whole set is replaced: members left empty in the new one lose any earlier replacement.
    installed() = platform;
}

void resetServicesPlatform()
{
    installed() = ServicesPlatform();
}

QString programFolder()
{
    const ServicesPlatform &platform = installed();
    return platform.programFolder ? platform.programFolder()
                                  : QCoreApplication::applicationDirPath();
}

QString platformHomeFolder()
{
    const ServicesPlatform &platform = installed();
    return platform.homeFolder ? platform.homeFolder() : homeFolder();
}

QString wordStartupSetting()
{
    const ServicesPlatform &platform = installed();
    if (platform.wordStartupSetting)
        return platform.wordStartupSetting();
#ifdef Q_OS_WIN
    // This key belongs to the Office 16.0 settings; a missing value reads as an empty string.
    const QSettings registry(
        QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Office\\16.0\\Word\\Options"),
        QSettings::NativeFormat);
    return registry.value(QStringLiteral("STARTUP-PATH")).toString();
#else
    return QString();
#endif
}

bool openServicesUrl(const QUrl &url)
{
    const ServicesPlatform &platform = installed();
    return platform.openUrl ? platform.openUrl(url) : QDesktopServices::openUrl(url);
}

int runServicesModal(QDialog &dialog)
{
    const ServicesPlatform &platform = installed();
    return platform.runDialog ? platform.runDialog(dialog) : dialog.exec();
}

void showServicesMessage(QMessageBox::Icon icon, const QString &title, const QString &text)
{
    const ServicesPlatform &platform = installed();
    if (platform.showMessage) {
        platform.showMessage(icon, title, text);
        return;
    }
    QMessageBox box(icon, title, text, QMessageBox::Ok);
    box.exec();
}

QString installationFolder()
{
    const QString program = programFolder();
    // Cuts at the last "/": "/opt/app/bin" gives "/opt/app/". A program folder that ended with "/"
    // would lose only that slash and get it back, so it must come without one.
    return program.left(program.lastIndexOf(QLatin1Char('/'))) + QLatin1Char('/');
}

QString siteFilePath(const QString &name)
{
    // The ".." is resolved in the text alone, so "/opt/app/bin/.." becomes "/opt/app" without the
    // folder having to exist.
    const QString above
        = QDir::cleanPath(QDir(programFolder()).absoluteFilePath(QStringLiteral("..")));
    // An absolute name is returned as it stands, not placed under this folder.
    return QDir(above).filePath(name.isEmpty() ? QStringLiteral("wzregistration.ini") : name);
}
