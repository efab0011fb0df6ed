/*
 * Routes message boxes, beeps, links and file dialogs through one shared set of replaceable
 * functions. The free functions call whatever that set holds at the moment, and it starts out with
 * the real Qt calls. Modal dialogs and the folder chooser have separate slots, which start empty
 * and fall back to the real call when they are. Resetting one of the three therefore leaves the
 * other two as they are.
 */
#include "UserNotifier.h"

#include "FileUtilities.h"
#include "WzTimedMessageBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>

namespace {

QMessageBox::StandardButton showMessageBox(QWidget *parent, const UserNotice &notice)
{
    // The timed box is built without the parent, so it is not tied to the calling window; the
    // plain box below is.
    if (notice.autoYesMilliseconds > 0) {
        WzTimedMessageBox box(notice.autoYesMilliseconds, notice.title);
        box.setIcon(notice.icon);
        box.setText(notice.text);
        box.setStandardButtons(notice.buttons);
        box.setDefaultButton(notice.defaultButton);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    }
    QMessageBox box(notice.icon, notice.title, notice.text, notice.buttons, parent);
    box.setDefaultButton(notice.defaultButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

UserNotifier realNotifier()
{
    return UserNotifier {
        showMessageBox,
        [] { QApplication::beep(); },
        [](const QUrl &url) { return QDesktopServices::openUrl(url); },
        [](QWidget *parent, const QString &caption, const QString &folder, const QString &filter) {
            return QFileDialog::getOpenFileName(parent, caption, folder, filter);
        },
        [](QWidget *parent, const QString &caption, const QString &folder, const QString &filter) {
            return QFileDialog::getSaveFileName(parent, caption, folder, filter);
        },
    };
}

UserNotifier &current()
{
    // Filled with the real calls at first use, so its members can be called without a test.
    // setUserNotifier keeps that rule by filling the gaps.
    static UserNotifier notifier = realNotifier();
    return notifier;
}

} // namespace

QMessageBox::StandardButton notifyUser(QWidget *parent, const UserNotice &notice)
{
    return current().notify(parent, notice);
}

void beepAtUser()
{
    current().beep();
}

bool openUrlInBrowser(const QUrl &url)
{
    return current().openUrl(url);
}

QString askOpenFileName(
    QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    return current().openFileName(parent, caption, folder, filter);
}

QString askSaveFileName(
    QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
{
    return current().saveFileName(parent, caption, folder, filter);
}

QString saveNameWithSuffix(
    QWidget *parent, const QString &caption, const QString &chosen, const QString &suffix)
{
    const QString name = nameWithSuffix(chosen, suffix);
    // An unchanged name was already confirmed in the save dialog, and a new one that names no file
    // needs no question. If "plot" becomes "plot.svg" and that file exists, the user is asked
    // here.
    if (name == chosen || !QFileInfo::exists(name))
        return name;
    // The text is looked up in Qt's own "QFileDialog" context, so it can use Qt's translation. No
    // is the default button, so pressing Enter keeps the existing file.
    const UserNotice question {QMessageBox::Warning, caption,
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?")
            .arg(QFileInfo(name).fileName()),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No};
    return notifyUser(parent, question) == QMessageBox::Yes ? name : QString();
}

namespace {

DialogRunner &dialogRunner()
{
    static DialogRunner runner;
    return runner;
}

FolderChooser &folderChooser()
{
    static FolderChooser chooser;
    return chooser;
}

} // namespace

int runDialog(QDialog &dialog)
{
    // The runner receives the dialog itself, so it can read or fill its widgets before returning a
    // result code.
    return dialogRunner() ? dialogRunner()(dialog) : dialog.exec();
}

void setDialogRunner(const DialogRunner &runner)
{
    dialogRunner() = runner;
}

void resetDialogRunner()
{
    dialogRunner() = DialogRunner();
}

QString askExistingFolder(QWidget *parent, const QString &caption, const QString &folder)
{
    if (folderChooser())
        return folderChooser()(parent, caption, folder);
    return QFileDialog::getExistingDirectory(
        parent, caption, folder, QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
}

void setFolderChooser(const FolderChooser &chooser)
{
    folderChooser() = chooser;
}

void resetFolderChooser()
{
    folderChooser() = FolderChooser();
}

void setUserNotifier(const UserNotifier &notifier)
{
    // Gaps are filled from the real calls and not from the set in use, so successive calls do not
    // add up: replacing beep and then, in a second call, openUrl brings the real beep back.
    const UserNotifier real = realNotifier();
    UserNotifier &target = current();
    target.notify = notifier.notify ? notifier.notify : real.notify;
    target.beep = notifier.beep ? notifier.beep : real.beep;
    target.openUrl = notifier.openUrl ? notifier.openUrl : real.openUrl;
    target.openFileName = notifier.openFileName ? notifier.openFileName : real.openFileName;
    target.saveFileName = notifier.saveFileName ? notifier.saveFileName : real.saveFileName;
}

void resetUserNotifier()
{
    current() = realNotifier();
}
