/*
 * Builds AppleScript texts for pasting and saving, and runs the save scripts. A save goes from the
 * application name and document kind through appleSaveScriptText to runAppleScript, and the saved
 * path comes back in the instruction file, not as a return value. The Word functions only log and
 * return false.
 */
#include "OfficeScripts.h"

#include "AppleScript.h"
#include "Folders.h"
#include "ProcessValues.h"
#include "ServicesLogging.h"

namespace {

QString scriptText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    return text;
}

QString tellApplication(const QString &application)
{
    // The name goes between the quotes unescaped, so it must hold no quote or backslash.
    return QStringLiteral("tell application \"%1\"").arg(application);
}

bool runAppleSaveScript(const QString &application, const QString &documentKind)
{
    const QString instructionFile = officeInstructionFile();
    // Without a file to report into, the script is not run and the document stays unsaved.
    if (instructionFile.isEmpty())
        return false;
    // True means only that the host started: the script's try block swallows its errors, so
    // success shows in the instruction file alone.
    return runAppleScript(appleSaveScriptText(application, documentKind, instructionFile));
}

} // namespace

QString officeInstructionFile()
{
    const QString folder = tempFolder();
    if (folder.isEmpty())
        return {};
    // No separator is added, so the folder has to end with one.
    return folder + programCode() + QStringLiteral("2011.dat");
}

QString applePasteScriptText(const QString &application)
{
    // The keystroke goes to whichever program is in front, which is why the application is
    // activated first.
    return scriptText({
        QStringLiteral("try"),
        tellApplication(application),
        QStringLiteral("    activate"),
        QStringLiteral("end tell"),
        QStringLiteral(
            "tell application \"System Events\" to keystroke \"v\" using {command down}"),
        QStringLiteral("end try"),
    });
}

// Builds the save script; for "Keynote" and "slideshow" it tells Keynote to take its first
// slideshow. Only the instruction file's path goes through appleScriptString, so the other two
// must be plain words. The file is cut to length 0 before writing, or a shorter path would keep
// the tail of a longer earlier one.
QString appleSaveScriptText(
    const QString &application, const QString &documentKind, const QString &instructionFile)
{
    // The path is written inside the same try block, after the save: a program without an open
    // document, or one that refuses to save, leaves no instruction file.
    return scriptText({
        QStringLiteral("try"),
        tellApplication(application),
        QStringLiteral("    set doc to first ") + documentKind,
        QStringLiteral("\t  save doc"),
        QStringLiteral("    set filename to file of doc"),
        QStringLiteral("end tell"),
        QStringLiteral("set savedPath to POSIX path of filename"),
        QStringLiteral("set instructionFile to open for access POSIX file ")
            + appleScriptString(instructionFile) + QStringLiteral(" with write permission"),
        QStringLiteral("set eof of instructionFile to 0"),
        QStringLiteral("write (savedPath & linefeed) to instructionFile as \u00abclass utf8\u00bb"),
        QStringLiteral("close access instructionFile"),
        QStringLiteral("end try"),
    });
}

bool wordSaveAndReportPathScript()
{
    qCDebug(wzServices) << "Office automation not available: Word not asked";
    // False tells the caller not to wait for an instruction file.
    return false;
}

bool pagesSaveScript()
{
    return runAppleSaveScript(QStringLiteral("Pages"), QStringLiteral("document"));
}

bool keynoteSaveScript()
{
    return runAppleSaveScript(QStringLiteral("Keynote"), QStringLiteral("slideshow"));
}

bool wordExtractScript()
{
    qCDebug(wzServices) << "Office automation not available: Word not asked to extract";
    return false;
}

bool wordDatabaseExtractScript()
{
    qCDebug(wzServices) << "Office automation not available: Word not asked to extract";
    return false;
}

// The path stays unnamed because nothing reads it.
bool wordOpenDocumentScript(const QString &)
{
    qCDebug(wzServices) << "Office automation not available: Word not asked to open a document";
    return false;
}

bool wordSaveAndQuitScript()
{
    qCDebug(wzServices) << "Office automation not available: Word not asked to quit";
    return false;
}
