#pragma once

#include <QLoggingCategory>

// Diagnostics of the chemistry-text program's window and documents; off unless enabled through
// QT_LOGGING_RULES ("wz.molvane.debug=true").
Q_DECLARE_LOGGING_CATEGORY(wzMolvane)
