#pragma once

// Administrator flags: an administrator (or the user) switches off network connections, uploads
// of data to the maker's web service, or switches on examination mode, by keys of the group
// "Registration" in the per-user settings file (adminSettingsFilePath()). The programs read them
// once at start; until then every flag is false.

bool networkAllowed();
bool uploadAllowed();
bool examModeOn();
// For the reset preferences page and the application object (which clears networkAllowed when
// it cannot set up networking).
void setNetworkAllowed(bool allowed);
void setUploadAllowed(bool allowed);
void setExamModeOn(bool on);

// Sets the three flags from the file. A missing key takes its default: connections allowed,
// uploads forbidden, no examination mode. A file that cannot be read gives all three defaults.
void readAdminSettings();
// Stores "NoConnect" and "NoDataUpload" from the two flags.
void writeAdminSettings();
// Stores "ExamMode" for the next start; the flag of the running program stays as it is.
void writeExamModeSetting(bool on);
