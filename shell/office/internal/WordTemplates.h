#pragma once

#include <QString>
#include <QStringList>

// Installing the maker's Word templates (".dotm") into Word's start-up folder, where Word loads
// them. Where that folder is comes from what the system tells: Word's own registry setting and
// the Word folder of the user's profile; both arrive here as plain values, so the choice can be
// tried with a fake home folder.

struct WordStartupSources
{
    // Word's "STARTUP-PATH" setting, empty when there is none.
    QString registryStartupPath;
    // The user's home folder, ending with "/".
    QString homeFolder;
    // Make Word's usual start-up folder in the profile when nothing else is found. Only where
    // Word can be installed; elsewhere no Word is found.
    bool createDefaultFolder = false;
};

// What this system tells: the registry value on Windows, nothing elsewhere.
WordStartupSources systemWordStartupSources();

// Word's start-up folder with a trailing separator, the template name being appended to it
// directly; the empty text when no Word was found.
QString wordStartupFolder(const WordStartupSources &sources);

// "Hovin.dotm" ... "Lattora.dotm", in the order they are installed.
QStringList wordTemplateNames();

// The folder the installation keeps the templates in: the one holding the program's folder.
QString wordTemplateSourceFolder();

struct WordTemplateOutcome
{
    bool removeFailed = false;
    bool copyFailed = false;
    // "Failed copying <source> to <target>" lines, each ending in CR LF.
    QString failures;
};

// Copies each template found in the source folder into the start-up folder. With `check` an
// older template there is removed first and failures are recorded; without it existing
// templates stay and nothing is recorded.
WordTemplateOutcome installWordTemplates(
    const QString &sourceFolder, const QString &startupFolder, bool check);

// The report text of a run with a failure (empty when nothing failed).
QString wordTemplateProblemText(const WordTemplateOutcome &outcome);
