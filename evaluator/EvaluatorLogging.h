#pragma once

#include <QLoggingCategory>

// Diagnostics of the evaluator layer; off unless enabled through QT_LOGGING_RULES
// ("wz.evaluator.debug=true"), since some are written for every evaluation or step.
Q_DECLARE_LOGGING_CATEGORY(wzEvaluator)
