/*
 * Defines the logging category, which by default lets warnings through and drops debug output.
 */
#include "MolvaneLogging.h"

Q_LOGGING_CATEGORY(wzMolvane, "wz.molvane", QtWarningMsg)
