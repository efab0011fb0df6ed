#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QDialog;
class QUrl;

// What the services ask of the desktop they run on: where the program is installed, the user's
// home folder, Word's own start-up folder setting (the Windows registry), the web browser, and
// the modal dialogs and message boxes of the Office installation. Tests replace these, so the
// installation runs against temporary folders and answers its dialogs without a user.
struct ServicesPlatform
{
    // The folder that holds the program.
    std::function<QString()> programFolder;
    // The user's home folder, ending with "/".
    std::function<QString()> homeFolder;
    // Word's "STARTUP-PATH" setting; empty when there is none.
    std::function<QString()> wordStartupSetting;
    std::function<bool(const QUrl &url)> openUrl;
    std::function<int(QDialog &dialog)> runDialog;
    std::function<void(QMessageBox::Icon icon, const QString &title, const QString &text)>
        showMessage;
};

// Replaces what the functions below do; an empty member keeps the system's.
void setServicesPlatform(const ServicesPlatform &platform);
void resetServicesPlatform();

QString programFolder();
QString platformHomeFolder();
QString wordStartupSetting();
bool openServicesUrl(const QUrl &url);
int runServicesModal(QDialog &dialog);
// A modal box with one OK button and no parent.
void showServicesMessage(QMessageBox::Icon icon, const QString &title, const QString &text);

// The folder above the program's folder, where the installation keeps the Office templates and
// add-in, with a trailing "/".
QString installationFolder();

// The file `name` in the folder above the program's folder, where an administrator keeps the
// installation's settings; the empty name gives "wzregistration.ini".
QString siteFilePath(const QString &name = QString());
