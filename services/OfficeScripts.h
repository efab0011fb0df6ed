#pragma once

// The automation scripts that ask Word, Pages or Keynote to save the front document and write
// its path into the instruction file. Until they are built they run nothing and return false.

bool wordSaveAndReportPathScript();
bool pagesSaveScript();
bool keynoteSaveScript();
