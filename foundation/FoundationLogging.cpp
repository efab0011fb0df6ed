/*
 * Defines the "wz.foundation" logging category, which by default passes warnings and above.
 */
#include "FoundationLogging.h"

Q_LOGGING_CATEGORY(wzFoundation, "wz.foundation", QtWarningMsg)
