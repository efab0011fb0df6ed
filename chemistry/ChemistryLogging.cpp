/*
 * Defines the chemistry log category, whose debug messages start switched off.
 */
#include "ChemistryLogging.h"

Q_LOGGING_CATEGORY(wzChemistry, "wz.chemistry", QtWarningMsg)
