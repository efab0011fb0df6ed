/*
 * Defines the shell's logging category, which lets warnings and worse through by default.
 */
#include "ShellLogging.h"

Q_LOGGING_CATEGORY(wzShell, "wz.shell", QtWarningMsg)
