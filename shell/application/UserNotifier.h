#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QDialog;
class QUrl;
class QWidget;

// The one way the framework asks the user something or hands work to the desktop: message
// boxes, the warning beep, file dialogs and the web browser. Models and widgets call the free
// functions below; tests replace what they do, so they run headless and can answer a box.

struct UserNotice
{
    QMessageBox::Icon icon = QMessageBox::Information;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // When above zero, the box answers Yes by itself after this many milliseconds and counts
    // the seconds down in its title.
    int autoYesMilliseconds = 0;
};

struct UserNotifier
{
    // Shows the notice modally and returns the button the user chose.
    std::function<QMessageBox::StandardButton(QWidget *parent, const UserNotice &notice)> notify;
    std::function<void()> beep;
    std::function<bool(const QUrl &url)> openUrl;
    // The chosen file, or the empty text when the user cancelled.
    std::function<QString(
        QWidget *parent, const QString &caption, const QString &folder, const QString &filter)>
        openFileName;
    std::function<QString(
        QWidget *parent, const QString &caption, const QString &folder, const QString &filter)>
        saveFileName;
};

QMessageBox::StandardButton notifyUser(QWidget *parent, const UserNotice &notice);
void beepAtUser();
bool openUrlInBrowser(const QUrl &url);
QString askOpenFileName(
    QWidget *parent, const QString &caption, const QString &folder, const QString &filter);
QString askSaveFileName(
    QWidget *parent, const QString &caption, const QString &folder, const QString &filter);
// The name chosen in a save dialog with the offered suffix added when it does not end in it. The
// dialog asked about replacing only the name as typed: a file that the added suffix names is
// asked about here, and the empty text comes back when the user keeps that file.
QString saveNameWithSuffix(
    QWidget *parent, const QString &caption, const QString &chosen, const QString &suffix);
// Runs a dialog modally and returns its result code; tests answer it instead.
int runDialog(QDialog &dialog);
using DialogRunner = std::function<int(QDialog &dialog)>;
void setDialogRunner(const DialogRunner &runner);
// Back to QDialog::exec.
void resetDialogRunner();
// The chosen existing folder (directories only, links not resolved), or the empty text when the
// user cancelled.
QString askExistingFolder(QWidget *parent, const QString &caption, const QString &folder);
using FolderChooser
    = std::function<QString(QWidget *parent, const QString &caption, const QString &folder)>;
void setFolderChooser(const FolderChooser &chooser);
// Back to the real folder dialog.
void resetFolderChooser();

// Replaces what the functions above do; an empty member keeps the real dialog or desktop call.
void setUserNotifier(const UserNotifier &notifier);
// Back to the real dialogs and desktop calls.
void resetUserNotifier();
