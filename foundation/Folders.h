#pragma once

#include <QString>

// Where both programs (and the maker's sibling programs) keep and look for their files. Folder
// texts use "/" as separator; tempFolder, homeFolder and makerDataFolder end with "/",
// makerAppDataFolder does not.

// The private temporary folder of this user: "volqen-" + the user name inside the system's
// temporary location, created with mode 0700 when missing. A folder of that name that belongs to
// somebody else (or is a link) is never used: makerAppDataFolder + "/temp" stands in for it.
QString tempFolder();
// The user's home folder.
QString homeFolder();
// The home folder + "Volqen/" (graphic library and parameter databases); not created here.
QString makerDataFolder();
// The maker's folder in the user's application-data area, shared by all the maker's programs:
// the application-data location with the organisation and application folders cut off, followed
// by "/Volqen". Created when missing. Relies on the organisation name "Volqen".
QString makerAppDataFolder();
// The settings file shared by all the maker's programs: makerAppDataFolder +
// "/WzCommonSettings.ini".
QString commonSettingsPath();
// A file in makerAppDataFolder; the empty name gives the per-user settings file
// "wzregistration.ini" (administrator flags, Office integration, cloud user name).
QString adminSettingsFilePath(const QString &name = QString());

// Called once at start-up, after the organisation name "Volqen" and the application name are
// set: makes INI the settings format and puts the program's own settings file (the application
// name + ".ini") in makerAppDataFolder beside the common settings file, where the reset and the
// sibling program find it.
void setUpSettingsFiles();
