#pragma once

#include <QString>

// The cloud user name marks the user's graphics on the maker's server; the user keeps the same
// name on every computer. It is stored as "Registration"/"User" in the per-user settings file
// (adminSettingsFilePath()).

// current when it is not empty, else the system's USER, else USERNAME; may be empty.
QString defaultUserName(const QString &current);
// Reads the stored name into current; with fill, an empty result takes defaultUserName, which is
// then stored when not empty.
void storedUserName(QString &current, bool fill);
// Asks the user in WzCreateUsernameDlg (run through runServicesModal), offering
// defaultUserName(current). An accepted name becomes current and is stored; a cancelled dialog
// changes nothing. A call while the dialog of an earlier call is open does nothing. True when
// the name was changed.
bool cloudUserName(QString &current);
