#pragma once

#include "WzGlobalParameters.h"
#include "WzMOptions.h"

#include <QByteArray>
#include <QDataStream>
#include <QFont>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>
#include <vector>

class QIODevice;

// The chemistry-text program's own document, ".wzm": a QDataStream file of version 12 (Qt 4.6)
// holding a header, the output target, the connected file, the collection record of its graphics
// and the window's geometry and state. The same reader takes two older forms: a collection record
// behind a header of another value, and the single-graphic "WzM2" text. Everything is read into
// plain records first, so a file that turns out damaged halfway never reaches an open document.

namespace MolvaneDocument {
inline constexpr qint32 header = 2;
inline constexpr qint8 version1 = 24;
inline constexpr qint8 version2 = 9;
inline constexpr qint8 version3 = 26;
inline constexpr int streamVersion = QDataStream::Qt_4_6;
// What documentFileVersion holds while the current forms are read, and while the "WzM2" form is.
inline constexpr int currentFileVersion = 24;
inline constexpr int legacyFileVersion = 2;
inline constexpr qint8 collectionRecordVersion = 1;
inline constexpr qint8 graphicRecordVersion = 3;
// The text lines of a "WzM2" graphic.
inline constexpr int legacyLineCount = 20;
// Window geometry and state are Qt's own blobs of a few hundred bytes; anything far larger is
// damage.
inline constexpr qsizetype windowBlobLimit = 1024 * 1024;
} // namespace MolvaneDocument

QString molvaneCollectionRecordName();
QString molvaneGraphicRecordName();

// One graphic record as read. Fields that the record's version does not hold stay empty, so the
// graphic keeps what it had when it was created.
struct MolvaneGraphicRecord
{
    QString html;
    WzMOptions options;
    qint32 mode = 2;
    std::optional<double> zoom;
    std::unique_ptr<WzGlobalParameters> parameters;
};

enum class MolvaneDocumentForm
{
    // Header 2: output target, connected file, collection, geometry, state.
    Document,
    // A collection record behind a header of another value.
    HeaderlessCollection,
    // The single-graphic "WzM2" text.
    LegacyGraphic,
};

struct MolvaneDocumentContents
{
    MolvaneDocumentForm form = MolvaneDocumentForm::Document;
    // Only the Document form carries these two and the geometry.
    quint8 outputTarget = 0;
    QString connectedFile;
    QByteArray geometry;
    // False for a collection record of version 0, which leaves the collection as it was.
    bool replacesGraphics = true;
    std::vector<MolvaneGraphicRecord> graphics;
    qint32 currentIndex = -1;
};

enum class MolvaneReadResult
{
    Read,
    // Neither the header, a collection record nor the "WzM2" tag.
    NotADocument,
    // The first version byte is above 24: written by a newer program.
    Newer,
    // Cut off, a count beyond what the file holds, a record or end marker out of place.
    Damaged,
};

// Reads a document of any of the three forms from the device's start. defaultOptions are the
// options of a new graphic, which a "WzM2" graphic keeps; its text is set in their font, grown
// by viewZoom. Sets documentFileVersion and currentStreamForm for the record readers.
MolvaneReadResult readMolvaneDocument(QIODevice &device, MolvaneDocumentContents &contents,
    const WzMOptions &defaultOptions, double viewZoom);

// The graphic record: name, version 3, HTML, options record, mode, zoom, parameters record and
// end marker.
void writeMolvaneGraphicRecord(QDataStream &stream, const QString &html, const WzMOptions &options,
    qint32 mode, double zoom, const WzGlobalParameters &parameters);
void writeMolvaneCollectionStart(QDataStream &stream, qint32 count);
void writeMolvaneCollectionEnd(QDataStream &stream, qint32 currentIndex);
// Header, the three version bytes, output target and connected file.
void writeMolvaneDocumentHeader(
    QDataStream &stream, quint8 outputTarget, const QString &connectedFile);

// The entry HTML that a "WzM2" graphic's plain text becomes: the whole text in the font,
// its point size multiplied by the view zoom, as a text editor writes it.
QString legacyTextToEntryHtml(const QString &text, QFont font, double viewZoom);
