#pragma once

#include <QLoggingCategory>

// Diagnostics of Lattora's widgets; off unless enabled through QT_LOGGING_RULES
// ("wz.lattora.program.debug=true").
Q_DECLARE_LOGGING_CATEGORY(wzLattoraProgram)
