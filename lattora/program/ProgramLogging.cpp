/*
 * Defines the logging category, which by default lets through warnings and worse.
 */
#include "ProgramLogging.h"

Q_LOGGING_CATEGORY(wzLattoraProgram, "wz.lattora.program", QtWarningMsg)
