#pragma once

#include <QString>
#include <QStringList>

// The pieces of recovering graphics from Word documents that need no window: the media SVGs of
// one document, the bounded wait for Word's scripts, and the documents of a folder run.

// A folder run takes at most this many documents.
inline constexpr int maxFolderDocuments = 199;
// How long the window waits for Word to answer one script: Word may never answer (it is not
// installed, or its add-in is not loaded), so every wait ends.
inline constexpr int wordScriptWaitMilliseconds = 60000;

// The texts of the document's media SVGs, unpacked into a private temporary folder below
// tempFolder() that is gone again when this returns; in archive order.
QStringList wordDocumentSvgTexts(const QString &documentPath);

// Polls for the file in 50 ms steps, running the event loop between them, until it exists or
// the time is up; whether it exists. The number of polls is bounded too, so a clock that does
// not move cannot make it hang.
bool waitForWordFile(const QString &path, int timeoutMilliseconds = wordScriptWaitMilliseconds);

// The ".docx" documents, then the ".doc" documents, in the folder and its sub-folders (links
// not followed), written with "\" as separator; the search stops once more than `limit` were
// found, so the count tells whether there are too many.
QStringList wordDocumentsBelow(const QString &folder, int limit = maxFolderDocuments);
