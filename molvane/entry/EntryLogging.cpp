/*
 * Defines the logging category, which passes warnings and worse by default.
 */
#include "EntryLogging.h"

Q_LOGGING_CATEGORY(wzEntry, "wz.molvane.entry", QtWarningMsg)
