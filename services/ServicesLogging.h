#pragma once

#include <QLoggingCategory>

// Diagnostics of the services layer; off unless enabled through QT_LOGGING_RULES
// ("wz.services.debug=true").
Q_DECLARE_LOGGING_CATEGORY(wzServices)
