#pragma once

#include <QString>

// The automation scripts that ask Word, Pages or Keynote to save the front document and write
// its path into the instruction file, and that ask Word to hand over the graphics of its
// documents. Pages and Keynote are driven by AppleScript through the script host (AppleScript.h)
// and report true when the host ran; the Word scripts have no runner on any system this program
// runs on and return false.

bool wordSaveAndReportPathScript();
bool pagesSaveScript();
bool keynoteSaveScript();

// Word writes the open document's graphics for the program and then the "ExtractFinished" file.
bool wordExtractScript();
// Word stores the open document's graphics in the library and then writes "DBExtractFinished".
bool wordDatabaseExtractScript();
bool wordOpenDocumentScript(const QString &documentPath);
bool wordSaveAndQuitScript();

// The file in which a save script leaves the saved document's full path as one line: the program
// code followed by "2011.dat" in the temporary folder; empty when there is no temporary folder.
QString officeInstructionFile();

// The script texts. An Apple program's name is "Pages" or "Keynote"; its document kind is
// "document" or "slideshow".
QString applePasteScriptText(const QString &application);
QString appleSaveScriptText(
    const QString &application, const QString &documentKind, const QString &instructionFile);
