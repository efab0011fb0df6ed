#pragma once

#include <QLoggingCategory>

// Diagnostics of the foundation layer; off unless enabled through QT_LOGGING_RULES
// ("wz.foundation.debug=true"), since some are written for every character or pass.
Q_DECLARE_LOGGING_CATEGORY(wzFoundation)
