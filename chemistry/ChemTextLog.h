#pragma once

#include <QLoggingCategory>

// Diagnostics of the chemical-text typesetter; off unless enabled through QT_LOGGING_RULES
// ("wz.chemtext.debug=true"), since some are written once per character.
Q_DECLARE_LOGGING_CATEGORY(wzChemText)
