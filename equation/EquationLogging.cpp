/*
 * Defines the equation logging category, which by default shows warnings and worse.
 */
#include "EquationLogging.h"

Q_LOGGING_CATEGORY(wzEquation, "wz.equation", QtWarningMsg)
