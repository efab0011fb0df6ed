#pragma once

#include <QLoggingCategory>

// Diagnostics of the shell layer; off unless enabled through QT_LOGGING_RULES
// ("wz.shell.debug=true"), since some carry whole keyed texts and SVG documents.
Q_DECLARE_LOGGING_CATEGORY(wzShell)
