#pragma once

#include <QString>

#include <functional>

// Asks the user a yes/no question; true for OK. The shell installs one that shows a modal
// question box (no parent, OK and Cancel, no default button); tests install their own.
using ResetConfirmation = std::function<bool(const QString &title, const QString &text)>;

// Installs the question asked before a reset. Until one is installed every reset is refused.
void setResetConfirmation(const ResetConfirmation &confirmation);

// After the user confirms, removes a product's own settings file and every temporary and
// exchange file it may have left behind, so it starts afresh with default options. Failures
// are ignored and the remaining files still tried. Rows without a product name or code are
// left alone without asking.
void removeTemporaryFilesAndResetOptions(int productIndex);
