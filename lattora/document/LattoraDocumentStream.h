#pragma once

#include "WzChemicalStructureData.h"
#include "WzLOptions.h"

#include <QByteArray>
#include <QDataStream>
#include <QString>
#include <QtGlobal>

#include <vector>

class QIODevice;

// The structure program's own document, ".wzl": a QDataStream file of version 12 (Qt 4.6)
// holding a header, the output target, the connected file, the collection record of its
// structure graphics and the window's geometry and state. The same reader takes two older
// forms: a collection record behind a header of another value, and the single-graphic "WzLq1"
// record somewhere in the first 500000 bytes. Everything is read into plain records first, so a
// file that turns out damaged halfway never reaches an open document.

namespace LattoraDocument {
inline constexpr qint32 header = 6;
inline constexpr qint8 version1 = 24;
inline constexpr qint8 version2 = 9;
inline constexpr qint8 version3 = 26;
inline constexpr int streamVersion = QDataStream::Qt_4_6;
// What documentFileVersion holds while a ".wzl" document is read, and while a "WzLq1" one is.
inline constexpr int currentFileVersion = 2;
inline constexpr int legacyFileVersion = 1;
inline constexpr qint8 collectionRecordVersion = 1;
inline constexpr qint8 graphicRecordVersion = 2;
// Window geometry and state are Qt's own blobs of a few hundred bytes; anything far larger is
// damage.
inline constexpr qsizetype windowBlobLimit = 1024 * 1024;
} // namespace LattoraDocument

QString lattoraCollectionRecordName();
QString lattoraGraphicRecordName();
QString lattoraLegacyTag();

// One structure graphic as read. A record that holds no content of a version this program
// reads keeps the options it was given and an empty formula and structure data, as a new
// graphic has.
struct LattoraGraphicRecord
{
    QString formula;
    WzLOptions options;
    WzChemicalStructureData data;
};

enum class LattoraDocumentForm
{
    // Header 6: output target, connected file, collection, geometry, state.
    Document,
    // A collection record behind a header of another value.
    HeaderlessCollection,
    // The single-graphic "WzLq1" record.
    LegacyGraphic,
};

struct LattoraDocumentContents
{
    LattoraDocumentForm form = LattoraDocumentForm::Document;
    // Only the Document form carries these two, the geometry and the state.
    quint8 outputTarget = 0;
    QString connectedFile;
    QByteArray geometry;
    QByteArray state;
    // False for a collection record of version 0, which leaves the collection as it was.
    bool replacesGraphics = true;
    std::vector<LattoraGraphicRecord> graphics;
    qint32 currentIndex = -1;
};

enum class LattoraReadResult
{
    Read,
    // The file could not be opened.
    Unreadable,
    // Neither the header, a collection record nor the "WzLq1" tag.
    NotADocument,
    // The version byte is above 24: written by a newer program.
    Newer,
    // Cut off, a count beyond what the file holds, a record name or end marker out of place.
    Damaged,
};

// Reads a document of any of the three forms from the device's start. defaultOptions are the
// options of a new graphic: a graphic record without readable content keeps them, and an old
// "WzLq1" graphic's options are read over them. Sets documentFileVersion and currentStreamForm
// for the record readers.
LattoraReadResult readLattoraDocument(
    QIODevice &device, LattoraDocumentContents &contents, const WzLOptions &defaultOptions);

// A collection record from the device's current position, or, when none begins there, the
// "WzLq1" graphic searched from the device's start.
LattoraReadResult readLattoraCollectionOrLegacy(
    QIODevice &device, LattoraDocumentContents &contents, const WzLOptions &defaultOptions);

// One graphic record of the current form from the stream; record keeps what it holds when the
// record's version is below 2.
LattoraReadResult readLattoraGraphicRecord(QDataStream &stream, LattoraGraphicRecord &record);

// The graphic record: name, version 2, formula, options record, structure data record and end
// marker.
void writeLattoraGraphicRecord(QDataStream &stream, const QString &formula,
    const WzLOptions &options, const WzChemicalStructureData &data);
void writeLattoraCollectionStart(QDataStream &stream, qint32 count);
void writeLattoraCollectionEnd(QDataStream &stream, qint32 currentIndex);
// Header, the three version bytes, output target and connected file.
void writeLattoraDocumentHeader(
    QDataStream &stream, quint8 outputTarget, const QString &connectedFile);
// The window's geometry and state that end the document.
void writeLattoraDocumentWindow(
    QDataStream &stream, const QByteArray &geometry, const QByteArray &state);
