#pragma once

#include <QString>

// The automation scripts that ask Word, Pages or Keynote to save the front document and write
// its path into the instruction file, and that ask Word to hand over the graphics of its
// documents. Until they are built they run nothing and return false.

bool wordSaveAndReportPathScript();
bool pagesSaveScript();
bool keynoteSaveScript();

// Word writes the open document's graphics for the program and then the "ExtractFinished" file.
bool wordExtractScript();
// Word stores the open document's graphics in the library and then writes "DBExtractFinished".
bool wordDatabaseExtractScript();
bool wordOpenDocumentScript(const QString &documentPath);
bool wordSaveAndQuitScript();
