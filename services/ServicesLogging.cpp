/*
 * Defines the services' logging category, which passes warnings and above by default.
 */
#include "ServicesLogging.h"

Q_LOGGING_CATEGORY(wzServices, "wz.services", QtWarningMsg)
