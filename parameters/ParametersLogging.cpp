/*
 * Defines the parameters layer's logging category, with warnings and above enabled by default.
 */
#include "ParametersLogging.h"

Q_LOGGING_CATEGORY(wzParameters, "wz.parameters", QtWarningMsg)
