#pragma once

#include <QString>
#include <QStringList>

// Checks on files that other programs leave for this one (Office add-in requests, instruction
// files) and on the paths those files name. The exchange folders may be shared with other users
// of the machine, so what lies there is trusted only when this user made it, and a path named in
// it is followed only where this program would go anyway.

// An existing regular file, not a link, that belongs to the user running the program.
bool isOwnRegularFile(const QString &path);

// Whether the path lies inside the folder (or is the folder), both taken with links resolved as
// far as they exist. Empty texts never match.
bool isPathInsideFolder(const QString &path, const QString &folder);

// Whether a path named by an exchange file may be used: an absolute path inside one of the
// exchange folders, or a file with one of the suffixes (compared without case) inside one of the
// document folders that is either not there yet or one of the user's own regular files.
bool isAllowedExchangePath(const QString &path, const QStringList &exchangeFolders,
    const QStringList &documentFolders, const QStringList &documentSuffixes);

// The whole file as UTF-8 text (line ends as "\n") when it is one of the user's own regular files
// of at most maxBytes bytes; otherwise the empty text, and `refused` (when given) is set.
QString readOwnExchangeFile(const QString &path, qint64 maxBytes, bool *refused = nullptr);
