#pragma once

#include <QLoggingCategory>

// Diagnostics of the entry document; off unless enabled through QT_LOGGING_RULES
// ("wz.molvane.entry.debug=true").
Q_DECLARE_LOGGING_CATEGORY(wzEntry)
