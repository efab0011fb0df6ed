/*
 * Defines the category at warning level, so debug messages need enabling.
 */
#include "DocumentLogging.h"

Q_LOGGING_CATEGORY(wzLattoraDocument, "wz.lattora.document", QtWarningMsg)
