#pragma once

#include <QString>

// Word's start-up folder, where Word loads the maker's templates (".dotm") from. Where it is
// comes from what the system tells: Word's own start-up folder setting and the Word folder of
// the user's profile; both arrive here as plain values, so the choice can be tried with a fake
// home folder.

struct WordStartupSources
{
    // Word's "STARTUP-PATH" setting, empty when there is none.
    QString registryStartupPath;
    // The user's home folder, ending with "/".
    QString homeFolder;
    // Make Word's usual start-up folder in the profile when nothing else is found.
    bool createDefaultFolder = false;
};

// What this system tells (see ServicesPlatform.h); the default folder is made only where Word
// can be installed.
WordStartupSources systemWordStartupSources();

// Word's start-up folder with a trailing "/", template names being appended to it directly; the
// empty text when no Word was found. Word's setting counts only when it names an existing
// absolute folder, so a stale or odd value never sends files elsewhere.
QString wordStartupFolder(const WordStartupSources &sources);

// Word's folder in the profile below the home folder, with a trailing "/".
QString wordProfileFolder(const QString &homeFolder);
