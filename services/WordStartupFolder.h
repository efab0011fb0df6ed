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

// Where the templates go, or why they may go nowhere.
struct WordStartupChoice
{
    // With a trailing "/", template names being appended to it directly; empty when there is
    // nowhere to install.
    QString folder;
    // Word's setting is there but names no existing absolute folder. Nothing may be installed
    // then: the profile's folder would be a place Word does not look in, and a relative or stale
    // value would send files wherever it happens to resolve.
    bool settingRefused = false;
};

// Word's start-up folder: Word's setting when it names an existing absolute folder, else (with
// no setting at all) the Word folder of the profile; no folder when no Word was found or when the
// setting is refused.
WordStartupChoice wordStartupFolder(const WordStartupSources &sources);

// What the user is told when Word's setting was refused and nothing was installed.
QString refusedStartupSettingText(const QString &setting);

// Word's folder in the profile below the home folder, with a trailing "/".
QString wordProfileFolder(const QString &homeFolder);
