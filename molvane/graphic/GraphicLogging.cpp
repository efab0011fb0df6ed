/*
 * Defines the logging category, whose default threshold lets through warnings and above.
 */
#include "GraphicLogging.h"

Q_LOGGING_CATEGORY(wzMolvaneGraphic, "wz.molvane.graphic", QtWarningMsg)
