/*
 * Defines the layer's logging category with warnings and above enabled by default.
 */
#include "KeyboardsLogging.h"

Q_LOGGING_CATEGORY(wzKeyboards, "wz.keyboards", QtWarningMsg)
