#pragma once

#include <QLoggingCategory>

// Diagnostics of the parameters layer; off unless enabled through QT_LOGGING_RULES
// ("wz.parameters.debug=true").
Q_DECLARE_LOGGING_CATEGORY(wzParameters)
