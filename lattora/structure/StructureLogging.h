#pragma once

#include <QLoggingCategory>

// Diagnostics of the structure model; off unless enabled through QT_LOGGING_RULES
// ("wz.lattora.structure.debug=true").
Q_DECLARE_LOGGING_CATEGORY(wzStructure)
