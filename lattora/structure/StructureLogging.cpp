/*
 * Defines the logging category with warnings as its default threshold.
 */
#include "StructureLogging.h"

Q_LOGGING_CATEGORY(wzStructure, "wz.lattora.structure", QtWarningMsg)
