#pragma once

#include <QLoggingCategory>

// Diagnostics of Lattora's document reader and writer; off unless enabled through
// QT_LOGGING_RULES ("wz.lattora.document.debug=true").
Q_DECLARE_LOGGING_CATEGORY(wzLattoraDocument)
