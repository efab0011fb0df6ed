#pragma once

#include "TimeSource.h"

#include <QString>

// Names of the files through which the programs exchange data with other local programs: an
// OLE container or a sibling program (files named by product code), the maker's Word and
// PowerPoint add-ins (an exchange folder recorded in the common settings file), and a later
// run of the program itself (the recovery file). The waits and time texts of those exchanges
// live here too.

// Classic exchange files of the product with the given index, in the temporary folder or in
// the maker's data folder. A row without a product code gives the folder and the suffix alone.
QString productBitmapPath(int productIndex);
QString productBitmapPathInDataFolder(int productIndex);
QString productTempBitmapPath(int productIndex);
QString productTempBitmapPathInDataFolder(int productIndex);
QString productFromPath(int productIndex);
QString productFromPathInDataFolder(int productIndex);
QString productToPath(int productIndex);
QString productToPathInDataFolder(int productIndex);

// The running program's recovery file, and the name it takes while it is being reloaded.
QString recoveryFilePath();
QString recoveryModFilePath();

// The add-ins' exchange folders as their installer stored them ("WordIntegration" and
// "PowerPointIntegration" in the common settings file, used as stored, so they end with "/");
// the temporary folder when nothing is stored.
QString wordExchangeFolder();
QString powerPointExchangeFolder();

QString wordIntegrationFileInPath();
QString wordOutPath();
QString wordDataPath();
QString wordImagePath();
QString wordSvgImagePath();
QString wordPathFile();
QString wordRunningPath();
QString wordSilentPath();
QString wordWorkingFilePath();
QString powerPointInPath();
QString powerPointOutPath();
QString powerPointDataPath();
QString powerPointImagePath();
QString powerPointWorkingPath();

// Polls for about two seconds until the file exists, running the event loop between polls;
// whether it exists at the end. The empty path gives false at once.
bool waitForFileCreation(const QString &path);

// Polls for about half a second until the file is gone; true when it is. The empty path names
// no file and gives true at once.
bool waitForFileDeletion(const QString &path);

// The current local date and time as an OLE Automation date (days since 30 December 1899).
double oleDateNow();

// "2024.09.26": the application version and the build date carried in exported SVG.
QString buildDateText();
