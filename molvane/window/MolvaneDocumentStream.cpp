/*
 * Reads a chemistry-text document into plain records, and writes the header, collection and
 * graphic records in the order the reader expects. The first four bytes decide the path: the known
 * header leads to the full document; otherwise a collection record is tried, then a search for the
 * single-graphic tag. The contents are filled along the way, so they may be used only after a
 * result of Read. The shared file version and stream form are set before the records are read.
 */
#include "MolvaneDocumentStream.h"

#include "BoundedStreamReads.h"
#include "EntryHtml.h"
#include "LegacyStream.h"
#include "MolvaneLogging.h"
#include "ProcessValues.h"

#include <QGuiApplication>
#include <QIODevice>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace {

// Name, version and end marker: the least a graphic record takes, which bounds how many
// graphics a file of a given size can hold.
constexpr qint64 minimumGraphicRecordBytes = (4 + 2 * 13) + 1 + (4 + 2 * 15);
// An options record is well under a kilobyte; an older one whose end marker is not found
// within this distance is damage.
constexpr qint64 optionsEndMarkerSearchBytes = 64 * 1024;

const QString optionsRecordName = QStringLiteral("WzMOptions");
const QString parametersRecordName = QStringLiteral("WzGlobalParameters");
// The options reader reads records of this version and later; older ones are skipped whole.
constexpr quint8 firstReadOptionsVersion = 3;
const QString legacyTag = QStringLiteral("WzM2");

bool streamOk(const QDataStream &stream)
{
    return stream.status() == QDataStream::Ok;
}

QString endMarkerOf(const QString &name)
{
    return QLatin1Char('/') + name + QLatin1Char('/');
}

// A text as the document stream stores it, to find or compare it among raw bytes.
QByteArray streamBytesOf(const QString &text)
{
    // The version must match the one used for reading, or the bytes could differ. A text becomes a
    // four-byte length and two bytes per UTF-16 unit, so the 12 characters of "/WzMOptions/" give
    // 4 + 24 = 28 bytes.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(MolvaneDocument::streamVersion);
    out << text;
    return bytes;
}

// True when the bytes just read end with the marker: the nested record readers read their end
// markers without telling whether they matched.
bool justReadEndsWith(QIODevice &device, const QByteArray &marker)
{
    // Steps back by the marker's length and reads it again, which ends at the old position, so
    // after true the caller can simply read on.
    const qint64 end = device.pos();
    if (end < marker.size() || !device.seek(end - marker.size()))
        return false;
    const QByteArray bytes = device.read(marker.size());
    return bytes == marker && device.pos() == end;
}

// Moves past the end marker of a record whose payload this program cannot read.
bool skipPastMarker(QIODevice &device, const QByteArray &marker, qint64 searchBytes)
{
    const qint64 start = device.pos();
    // Peeking leaves the position alone. The extra marker length lets a marker that starts exactly
    // searchBytes away still be seen whole.
    const QByteArray window = device.peek(searchBytes + marker.size());
    const qsizetype found = window.indexOf(marker);
    if (found < 0)
        return false;
    return device.seek(start + found + marker.size());
}

bool readOptionsRecord(QDataStream &stream, WzMOptions &options)
{
    QIODevice &device = *stream.device();
    const qint64 start = device.pos();
    QString name;
    qint8 version = 0;
    stream >> name >> version;
    if (!streamOk(stream) || name != optionsRecordName)
        return false;
    const QByteArray endMarker = streamBytesOf(endMarkerOf(optionsRecordName));
    // Compared unsigned, so a stored -1 counts as 255 and goes to the reader below. Skipping
    // leaves the options as the caller passed them and the stream just behind the end marker.
    if (quint8(version) < firstReadOptionsVersion) {
        qCDebug(wzMolvane) << "Older options record skipped, version" << quint8(version);
        return skipPastMarker(device, endMarker, optionsEndMarkerSearchBytes);
    }
    // The options reader takes the whole record, so the name and version read above are given back
    // first.
    if (!device.seek(start))
        return false;
    stream >> options;
    return streamOk(stream) && justReadEndsWith(device, endMarker);
}

bool readParametersRecord(QDataStream &stream, WzGlobalParameters &parameters)
{
    QIODevice &device = *stream.device();
    const qint64 start = device.pos();
    QString name;
    stream >> name;
    if (!streamOk(stream) || name != parametersRecordName || !device.seek(start))
        return false;
    stream >> parameters;
    // This record closes with a slash before its name and none after it, so endMarkerOf does not
    // fit here.
    return streamOk(stream)
        && justReadEndsWith(device, streamBytesOf(QLatin1Char('/') + parametersRecordName));
}

MolvaneReadResult readGraphicRecord(QDataStream &stream, MolvaneGraphicRecord &record)
{
    QString name;
    stream >> name;
    if (!streamOk(stream) || name != molvaneGraphicRecordName())
        return MolvaneReadResult::Damaged;
    qint8 signedVersion = 0;
    stream >> signedVersion;
    const quint8 version = quint8(signedVersion);
    // The versions build on each other: 1 brings HTML, options and mode, 2 adds the zoom, 3 the
    // parameters. A version 0 record is just name, version and end marker; one above 3 is read
    // like 3 and must have its end marker right there.
    if (version >= 1) {
        stream >> record.html;
        if (!streamOk(stream) || !isBoundedEntryHtml(record.html)
            || !readOptionsRecord(stream, record.options))
            return MolvaneReadResult::Damaged;
        // A failure here is caught further down, because the stream keeps its error status until
        // it is reset.
        stream >> record.mode;
    }
    if (version >= 2) {
        double zoom = 0;
        stream >> zoom;
        // The zoom divides sizes written into the HTML: only a usable factor is taken.
        if (!std::isfinite(zoom) || zoom <= 0)
            return MolvaneReadResult::Damaged;
        record.zoom = zoom;
    }
    if (version >= 3) {
        auto parameters = std::make_unique<WzGlobalParameters>();
        if (!streamOk(stream) || !readParametersRecord(stream, *parameters))
            return MolvaneReadResult::Damaged;
        record.parameters = std::move(parameters);
    }
    QString endMarker;
    stream >> endMarker;
    if (!streamOk(stream) || endMarker != endMarkerOf(molvaneGraphicRecordName()))
        return MolvaneReadResult::Damaged;
    return MolvaneReadResult::Read;
}

// The collection record after its name.
MolvaneReadResult readCollectionBody(QDataStream &stream, MolvaneDocumentContents &contents)
{
    qint8 version = 0;
    stream >> version;
    if (!streamOk(stream))
        return MolvaneReadResult::Damaged;
    // Version 0 ends with this byte: no count, graphics or end marker are read.
    if (version == 0) {
        contents.replacesGraphics = false;
        return MolvaneReadResult::Read;
    }
    qint32 count = 0;
    stream >> count;
    const qint64 bytesLeft = stream.device()->bytesAvailable();
    // The count comes from the file and sizes the reserve below, so it is checked first. A graphic
    // takes at least 30 + 1 + 34 = 65 bytes: with 650 bytes left, 10 graphics pass and 11 are
    // Damaged.
    if (!streamOk(stream) || count < 0 || count > bytesLeft / minimumGraphicRecordBytes)
        return MolvaneReadResult::Damaged;
    contents.graphics.reserve(count);
    for (qint32 i = 0; i < count; ++i) {
        MolvaneGraphicRecord record;
        if (readGraphicRecord(stream, record) != MolvaneReadResult::Read)
            return MolvaneReadResult::Damaged;
        contents.graphics.push_back(std::move(record));
    }
    QString endMarker;
    stream >> contents.currentIndex >> endMarker;
    if (!streamOk(stream) || endMarker != endMarkerOf(molvaneCollectionRecordName()))
        return MolvaneReadResult::Damaged;
    return MolvaneReadResult::Read;
}

MolvaneReadResult readLegacyGraphic(QDataStream &stream, MolvaneDocumentContents &contents,
    const WzMOptions &defaultOptions, double viewZoom)
{
    QIODevice &device = *stream.device();
    // The attempt to read a collection name may have left an error status and has moved the
    // position; the search needs a working stream and starts at the first byte.
    stream.resetStatus();
    if (!device.seek(0) || !seekToTagInStream(stream, legacyTag, true))
        return MolvaneReadResult::NotADocument;
    setDocumentFileVersion(MolvaneDocument::legacyFileVersion);
    setCurrentStreamForm(false);

    // The four letters may stand inside other bytes without the length byte of a tag.
    QString tag;
    readLegacyString(stream, tag);
    if (tag != legacyTag)
        return MolvaneReadResult::NotADocument;
    quint16 textFlag = 0;
    readLegacyUInt16(stream, textFlag);
    if (!streamOk(stream))
        return MolvaneReadResult::Damaged;

    MolvaneGraphicRecord record;
    record.options = defaultOptions;
    // Taken as signed, so 0xFFFF is -1 and means no text, as 0 does. The graphic is then still
    // added, with default options, empty HTML and no zoom.
    if (qint16(textFlag) >= 1) {
        QString text;
        for (int line = 0; line < MolvaneDocument::legacyLineCount; ++line) {
            QString lineText;
            readLegacyString(stream, lineText);
            text += lineText + QLatin1Char('\n');
        }
        if (!streamOk(stream))
            return MolvaneReadResult::Damaged;
        // Each line was given a break. "H2O" and "CO2" followed by 18 empty lines end in 19
        // breaks, all of which go; empty lines between filled ones stay.
        while (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        record.html = legacyTextToEntryHtml(text, record.options.Font, viewZoom);
        // The sizes are written at the view zoom; the open that shows them rescales from here.
        record.zoom = viewZoom;
    }
    contents.form = MolvaneDocumentForm::LegacyGraphic;
    contents.graphics.push_back(std::move(record));
    contents.currentIndex = 0;
    return MolvaneReadResult::Read;
}

MolvaneReadResult readDocumentForm(QDataStream &stream, MolvaneDocumentContents &contents)
{
    qint8 version1 = 0;
    stream >> version1;
    if (!streamOk(stream))
        return MolvaneReadResult::Damaged;
    // Also unsigned: 25 is Newer, and so is a byte of 200, held here as -56. Returning now leaves
    // the shared file version and stream form untouched.
    if (quint8(version1) > quint8(MolvaneDocument::version1))
        return MolvaneReadResult::Newer;
    setDocumentFileVersion(MolvaneDocument::currentFileVersion);
    setCurrentStreamForm(true);

    qint8 version2 = 0;
    qint8 version3 = 0;
    qint8 outputTarget = 0;
    QString name;
    stream >> version2 >> version3 >> outputTarget >> contents.connectedFile >> name;
    if (!streamOk(stream) || name != molvaneCollectionRecordName())
        return MolvaneReadResult::Damaged;
    contents.outputTarget = quint8(outputTarget);
    const MolvaneReadResult collection = readCollectionBody(stream, contents);
    if (collection != MolvaneReadResult::Read)
        return collection;
    // Read for the check alone: the contents keep the geometry but have no field for the state.
    QByteArray windowState;
    if (!readBoundedByteArray(stream, contents.geometry, MolvaneDocument::windowBlobLimit)
        || !readBoundedByteArray(stream, windowState, MolvaneDocument::windowBlobLimit))
        return MolvaneReadResult::Damaged;
    contents.form = MolvaneDocumentForm::Document;
    return MolvaneReadResult::Read;
}

} // namespace

QString molvaneCollectionRecordName()
{
    return QStringLiteral("MolvaneCollection");
}

QString molvaneGraphicRecordName()
{
    return QStringLiteral("MolvaneWidget");
}

MolvaneReadResult readMolvaneDocument(QIODevice &device, MolvaneDocumentContents &contents,
    const WzMOptions &defaultOptions, double viewZoom)
{
    // Cleared first, so fields that a form does not carry hold their defaults and not values from
    // an earlier read.
    contents = MolvaneDocumentContents();
    QDataStream stream(&device);
    stream.setVersion(MolvaneDocument::streamVersion);
    qint32 header = 0;
    stream >> header;
    if (!streamOk(stream))
        return MolvaneReadResult::NotADocument;
    if (header == MolvaneDocument::header)
        return readDocumentForm(stream, contents);

    // An older form without the header: a collection record after the first four bytes, or
    // else a single "WzM2" graphic somewhere in the file.
    const qint64 afterHeader = device.pos();
    // QDataStream keeps no read buffer of its own, so a second stream on the device goes on right
    // after the header.
    QDataStream headerless(&device);
    headerless.setVersion(MolvaneDocument::streamVersion);
    QString name;
    headerless >> name;
    if (streamOk(headerless) && name == molvaneCollectionRecordName()) {
        setDocumentFileVersion(MolvaneDocument::currentFileVersion);
        setCurrentStreamForm(true);
        contents.form = MolvaneDocumentForm::HeaderlessCollection;
        return readCollectionBody(headerless, contents);
    }
    qCDebug(wzMolvane) << "No collection record after" << afterHeader << "bytes; looking for"
                       << legacyTag;
    return readLegacyGraphic(headerless, contents, defaultOptions, viewZoom);
}

void writeMolvaneGraphicRecord(QDataStream &stream, const QString &html, const WzMOptions &options,
    qint32 mode, double zoom, const WzGlobalParameters &parameters)
{
    // Order and integer widths must match readGraphicRecord, since the fields carry no tags. The
    // zoom must be finite and above zero, or the record reads back as Damaged.
    stream << molvaneGraphicRecordName() << MolvaneDocument::graphicRecordVersion << html << options
           << mode << zoom << parameters << endMarkerOf(molvaneGraphicRecordName());
}

void writeMolvaneCollectionStart(QDataStream &stream, qint32 count)
{
    // Exactly count graphic records must follow, then writeMolvaneCollectionEnd; otherwise the
    // reader meets a name or marker out of place.
    stream << molvaneCollectionRecordName() << MolvaneDocument::collectionRecordVersion << count;
}

void writeMolvaneCollectionEnd(QDataStream &stream, qint32 currentIndex)
{
    stream << currentIndex << endMarkerOf(molvaneCollectionRecordName());
}

void writeMolvaneDocumentHeader(
    QDataStream &stream, quint8 outputTarget, const QString &connectedFile)
{
    // The target takes one byte: 200 is written as -56, and readDocumentForm turns it back into
    // 200. That reader expects the collection next, then geometry and window state as byte arrays.
    stream << MolvaneDocument::header << MolvaneDocument::version1 << MolvaneDocument::version2
           << MolvaneDocument::version3 << qint8(outputTarget) << connectedFile;
}

QString legacyTextToEntryHtml(const QString &text, QFont font, double viewZoom)
{
    // A text editor's document starts in the application font.
    QTextDocument document;
    document.setDefaultFont(QGuiApplication::font());
    document.setPlainText(text);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    // A font sized in pixels reports -1 here and keeps its size. In points, 12 at a view zoom of
    // 1.5 becomes 18; the font is a copy, so the caller's stays at 12.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * viewZoom);
    QTextCharFormat format;
    format.setFont(font);
    cursor.mergeCharFormat(format);
    return document.toHtml();
}
