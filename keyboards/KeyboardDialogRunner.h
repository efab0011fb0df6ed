#pragma once

#include <functional>

class QDialog;

// Runs the keyboards' modal dialogs; tests answer a dialog instead of waiting for a user.
using KeyboardDialogRunner = std::function<int(QDialog &dialog)>;
int runKeyboardDialog(QDialog &dialog);
void setKeyboardDialogRunner(const KeyboardDialogRunner &runner);
// Back to QDialog::exec.
void resetKeyboardDialogRunner();
