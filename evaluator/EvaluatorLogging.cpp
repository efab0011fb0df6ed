/*
 * Defines the logging category that the header declares; by default warnings and more severe
 * messages pass.
 */
#include "EvaluatorLogging.h"

Q_LOGGING_CATEGORY(wzEvaluator, "wz.evaluator", QtWarningMsg)
