#pragma once

#include "WordStartupFolder.h"

#include <QString>
#include <QStringList>

// Installing the maker's Word templates (".dotm") into Word's start-up folder (see
// WordStartupFolder.h), where Word loads them.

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
