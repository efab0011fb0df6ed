#pragma once

#include <QLoggingCategory>

// Diagnostics of Molvane's graphic, collection and entry box; off unless enabled through
// QT_LOGGING_RULES ("wz.molvane.graphic.debug=true").
Q_DECLARE_LOGGING_CATEGORY(wzMolvaneGraphic)
