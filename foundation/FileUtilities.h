#pragma once

#include <QString>

#include <functional>

class QUrl;

// Small file helpers of the main window: whole-file text, file names, paths relative to the
// program folder, image-type filters for file dialogs, showing a file in the file manager, and
// finding the local copy of a OneDrive web document.

// The part after the last "/"; the empty text when the path holds no "/".
QString fileNameFromPath(const QString &path);
// Whether the path, with every "%APP%" replaced by the program's folder, names an existing file
// or folder. The caller's text is left as it is.
bool resolveAppPath(const QString &path);
// The whole file as text (UTF-8, line ends as "\n"); the empty text when it cannot be read.
QString loadTextFile(const QString &path);
// Replaces the file's content with the text; an empty path does nothing.
void saveTextFile(const QString &path, const QString &text);

// A name typed into a save dialog that offers one suffix: kept when it already ends in "." and
// that suffix (case ignored), else given it. A dot of the name's own ("Chem 10.2") or another
// form's suffix ("sheet.wzmx" in a dialog for "wzm") is no suffix of the offered type: the file
// would be missing from the dialog's filter, or be read back in the wrong form.
QString nameWithSuffix(const QString &name, const QString &suffix);

// "Portable Network Graphics" for "png" (case ignored); the empty text for unknown suffixes.
QString imageTypeName(const QString &suffix);
// "Portable Network Graphics (*.png)": the type name and the lower-case suffix.
QString fileDialogFilter(const QString &suffix);

// Shows the file (or folder) in the system's file manager: a folder opens itself, a file opens
// the folder that holds it. Failures are ignored.
void showInExplorer(const QString &path);
// Seam for tests: what opens a folder's URL (QDesktopServices::openUrl unless replaced). An empty
// function restores the default.
using FolderOpener = std::function<bool(const QUrl &)>;
void setFolderOpener(FolderOpener opener);

// The local OneDrive folder last found; loaded from and stored to the key "OneDrive" of the
// common settings file.
QString oneDriveFolder();
void setOneDriveFolder(const QString &folder);
// The local file of a OneDrive web document (https://d.docs.live.net/...), or the empty text.
QString oneDriveLocalPath(const QString &url);

// The searches behind oneDriveLocalPath. They skip links and unreadable folders, run the event
// loop while they look (folder searches), and stop after a fixed number of entries, so a search
// of whole volumes ends in bounded time. depth counts from 0 up to maxDepth (exclusive).
QString findFolderBelow(const QString &folder, const QString &name, int depth, int maxDepth);
QString findFileBelow(const QString &folder, const QString &name, int depth, int maxDepth);
QString findFolderOnAllVolumes(const QString &name, int maxDepth);
QString locateOneDriveFolder(const QString &fileName);
