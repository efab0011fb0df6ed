#pragma once

#include <QLoggingCategory>

// Diagnostics of the keyboards layer; off unless enabled through QT_LOGGING_RULES
// ("wz.keyboards.debug=true").
Q_DECLARE_LOGGING_CATEGORY(wzKeyboards)
