/*
 * Holds one process-wide runner for modal keyboard dialogs. Setting it redirects later runs, and
 * while it is empty a dialog runs through its own exec().
 */
#include "KeyboardDialogRunner.h"

#include <QDialog>

namespace {

KeyboardDialogRunner &dialogRunner()
{
    static KeyboardDialogRunner runner;
    return runner;
}

} // namespace

int runKeyboardDialog(QDialog &dialog)
{
    return dialogRunner() ? dialogRunner()(dialog) : dialog.exec();
}

void setKeyboardDialogRunner(const KeyboardDialogRunner &runner)
{
    dialogRunner() = runner;
}

void resetKeyboardDialogRunner()
{
    dialogRunner() = KeyboardDialogRunner();
}
