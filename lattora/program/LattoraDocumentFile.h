#pragma once

#include "LattoraDocumentStream.h"

#include <QByteArray>
#include <QString>

class LattoraCollection;
class QWidget;
struct DocumentFileContents;

// The structure program's documents as files of a collection: the ".wzl" document and, by
// their suffix, the collection document ("wzlx") and the recovery file that the framework
// writes. A file is read whole into plain records before the collection is touched, so a file
// that is refused leaves the open document as it was.

// What a ".wzl" document keeps of the window besides its graphics.
struct LattoraDocumentWindow
{
    quint8 outputTarget = 0;
    QString connectedFile;
    QByteArray geometry;
    QByteArray state;
};

// Writes the collection and the window's fields as a ".wzl" document, replacing the file only
// once everything was written. On failure the user is told "Cannot write file %1:\n%2." in a
// box titled "Lattora" (parent may be null) and the result is false.
bool writeLattoraDocumentFile(const QString &path, LattoraCollection &collection,
    const LattoraDocumentWindow &window, QWidget *parent);

// Reads a whole document of any form into records, without making a graphic: the structure
// graphics as `LattoraGraphicRecord` contents, those of a collection document as its keyed text.
// The output target, connected file, geometry and state come from a ".wzl" document.
LattoraReadResult readLattoraDocumentFile(const QString &path, DocumentFileContents &contents);
// Moves the graphics read from a ".wzl" document into records, with the current index.
void moveLattoraGraphicRecords(LattoraDocumentContents &read, DocumentFileContents &contents);

// Opens a document into the collection. The output target and connected file of a ".wzl"
// document go into `opened` only when it is given: a document that is merged leaves the
// window's as they are. geometry, when given, takes the stored window geometry.
LattoraReadResult readLattoraDocumentFile(const QString &path, LattoraCollection &collection,
    LattoraDocumentWindow *opened, QByteArray *geometry);

// Adds the graphics of a document after those of the collection; the number added, 0 when the
// document was refused.
int mergeLattoraDocumentFile(const QString &path, LattoraCollection &collection);
