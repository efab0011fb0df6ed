#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;
class WzGraphicCollection;
struct DocumentFileContents;

// The collection document, both programs' modern document form and the recovery file: the tag
// (the document extension followed by "x") as a length-prefixed UTF-8 array, the version bytes
// 24, 9 and 26, the collection stream, then the window's geometry and state as byte arrays.
// There is no checksum and no end marker.

// The window's two blobs that travel with the document.
struct CollectionDocumentWindow
{
    QByteArray geometry;
    QByteArray state;
};

// "wzmx" in Molvane, "wzlx" in Lattora.
QString collectionDocumentTag();
// Whether a reader takes the file for a collection document: its suffix is the tag, "recovery"
// or "recoverymod".
bool hasCollectionDocumentSuffix(const QString &fileName);
// The same, or a file that begins as a collection document does, whatever its name: a collection
// document saved under the program's other document suffix still opens.
bool isCollectionDocumentFile(const QString &fileName);

// Writes the whole document; false when the device reported an error.
bool writeCollectionDocumentTo(QIODevice &device, WzGraphicCollection &collection, bool verbose,
    const CollectionDocumentWindow &window);

// Reads a whole document into records, without making a graphic: the graphics' keyed text, the
// current index and the window's two blobs. False for a cut-off, damaged or oversized document.
bool readCollectionDocumentFrom(QIODevice &device, DocumentFileContents &contents);
// The same from a file; error, when given, says why a file was refused.
bool readCollectionDocumentFile(
    const QString &fileName, DocumentFileContents &contents, QString *error = nullptr);

// Reads a whole document. Every item is checked before the collection's graphics are replaced,
// so a cut-off, damaged or oversized document leaves the collection as it was and gives false.
bool readCollectionDocumentFrom(
    QIODevice &device, WzGraphicCollection &collection, CollectionDocumentWindow *window);
// The same from a file; error, when given, says why a file was refused. A document whose first
// version byte is above 24 was written by a newer program and is refused whole: the collection
// stream has nothing by which its newer parts could be passed over and kept.
bool readCollectionDocumentFile(const QString &fileName, WzGraphicCollection &collection,
    CollectionDocumentWindow *window, QString *error = nullptr);
// Whether the file has this program's tag and a first version byte above 24.
bool isNewerCollectionDocumentFile(const QString &fileName);
