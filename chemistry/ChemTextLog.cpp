/*
 * Defines the typesetter's log category, with warnings and worse enabled by default.
 */
#include "ChemTextLog.h"

Q_LOGGING_CATEGORY(wzChemText, "wz.chemtext", QtWarningMsg)
