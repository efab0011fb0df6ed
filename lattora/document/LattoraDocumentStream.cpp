/*
 * Reads structure documents of three forms into plain records and writes the current form.
 * readLattoraDocument() looks at the first four bytes: the known header leads to the full
 * document, and any other value leads to a collection record right behind it or else to a search
 * for the legacy tag. Each path sets the process-wide file version and stream form before it calls
 * the record readers that depend on them. A file is written in the order header, collection start,
 * graphic records, collection end, window, and the count given at the start must equal the number
 * of graphic records that follow.
 */
#include "LattoraDocumentStream.h"

#include "BoundedStreamReads.h"
#include "DocumentLogging.h"
#include "LegacyStream.h"
#include "ProcessValues.h"
#include "StreamRecordMarkers.h"

#include <QIODevice>

namespace {

// Name, version and end marker: the least a graphic record takes, which bounds how many
// graphics a file of a given size can hold.
constexpr qint64 minimumGraphicRecordBytes = (4 + 2 * 13) + 1 + (4 + 2 * 15);
// A graphic record of an older version is skipped up to its end marker, searched this far.
constexpr qint64 graphicEndMarkerSearchBytes = 4 * 1024 * 1024;

const QString optionsRecordName = QStringLiteral("WzLOptions");
const QString legacyOptionsRecordName = QStringLiteral("WzLqOptions");

// A stream keeps its first error until resetStatus(), so one check after a chain of reads covers
// the whole chain.
bool streamOk(const QDataStream &stream)
{
    return stream.status() == QDataStream::Ok;
}

// The record readers of the options take a record of another name as "nothing to read" and
// leave the stream after its name; here a record out of place is damage, so the name is looked
// at first and the stream is given back to the reader at the record's start.
bool nextRecordIs(QDataStream &stream, const QString &name)
{
    // The device must be seekable. The position is restored on a match alone; after a mismatch the
    // stream stays behind the name, which is enough because the callers then give up.
    QIODevice &device = *stream.device();
    const qint64 start = device.pos();
    QString found;
    stream >> found;
    return streamOk(stream) && found == name && device.seek(start);
}

// Does the same for the legacy form, whose strings are encoded differently from QDataStream's own.
bool nextLegacyRecordIs(QDataStream &stream, const QString &name)
{
    QIODevice &device = *stream.device();
    const qint64 start = device.pos();
    QString found;
    readLegacyString(stream, found);
    return streamOk(stream) && found == name && device.seek(start);
}

// Callers see just Damaged; which record failed goes to the debug log.
LattoraReadResult damaged(const char *what)
{
    qCDebug(wzLattoraDocument) << "Document refused:" << what;
    return LattoraReadResult::Damaged;
}

// Reads into a local record and assigns it at the end, so a failure halfway leaves the caller's
// record as it was. The options start as a copy of the caller's, so that a value the record does
// not set keeps its default.
LattoraReadResult readGraphicContent(QDataStream &stream, LattoraGraphicRecord &record)
{
    LattoraGraphicRecord read;
    read.options = record.options;
    stream >> read.formula;
    if (!streamOk(stream) || !nextRecordIs(stream, optionsRecordName))
        return damaged("options record missing");
    read.options.readStream(stream);
    if (!streamOk(stream))
        return damaged("options record");
    if (!read.data.readStream(stream, LattoraDocument::currentFileVersion))
        return damaged("structure data record");
    record = read;
    return LattoraReadResult::Read;
}

// The collection record after its name.
LattoraReadResult readCollectionBody(
    QDataStream &stream, LattoraDocumentContents &contents, const WzLOptions &defaultOptions)
{
    qint8 version = 0;
    stream >> version;
    if (!streamOk(stream))
        return damaged("collection version");
    // Nothing more of the collection is read for version 0, neither a count nor an end marker, so
    // the caller goes on directly behind this byte.
    if (version == 0) {
        contents.replacesGraphics = false;
        return LattoraReadResult::Read;
    }
    qint32 count = 0;
    stream >> count;
    // The count is checked before memory is reserved for it, so a damaged value cannot request a
    // huge block. A record takes at least 30 + 1 + 34 = 65 bytes, so 1000 graphics need at least
    // 65000 bytes.
    if (!streamOk(stream) || !streamCanHold(stream, count, minimumGraphicRecordBytes))
        return damaged("graphic count");
    contents.graphics.reserve(size_t(count));
    for (qint32 i = 0; i < count; ++i) {
        LattoraGraphicRecord record;
        // The defaults must be in place before the read, because a skipped older record returns
        // with them unchanged.
        record.options = defaultOptions;
        // The failing reader has logged the reason already, so no second message is written.
        if (readLattoraGraphicRecord(stream, record) != LattoraReadResult::Read)
            return LattoraReadResult::Damaged;
        contents.graphics.push_back(std::move(record));
    }
    QString endMarker;
    stream >> contents.currentIndex >> endMarker;
    if (!streamOk(stream) || endMarker != recordEndMarker(lattoraCollectionRecordName()))
        return damaged("collection end marker");
    return LattoraReadResult::Read;
}

LattoraReadResult readLegacyGraphic(
    QDataStream &stream, LattoraDocumentContents &contents, const WzLOptions &defaultOptions)
{
    QIODevice &device = *stream.device();
    // The attempt to read a collection name may have run past the end of the file. Without the
    // reset, that old error would make the checks below fail.
    stream.resetStatus();
    if (!device.seek(0) || !seekToTagInStream(stream, lattoraLegacyTag(), true))
        return LattoraReadResult::NotADocument;
    // The process values change once the tag is found and before any record reader of the legacy
    // form runs.
    setDocumentFileVersion(LattoraDocument::legacyFileVersion);
    setCurrentStreamForm(false);

    // The letters may stand inside other bytes without the length byte of a tag.
    QString tag;
    readLegacyString(stream, tag);
    if (tag != lattoraLegacyTag())
        return LattoraReadResult::NotADocument;
    quint16 version = 0;
    readLegacyUInt16(stream, version);
    if (!streamOk(stream))
        return damaged("legacy version");

    LattoraGraphicRecord record;
    record.options = defaultOptions;
    // The version is compared as a signed number: 0xFFFF counts as -1 and, like 0, yields one
    // graphic with default options and no content.
    if (qint16(version) >= 1) {
        if (!record.data.readStream(stream, LattoraDocument::legacyFileVersion))
            return damaged("legacy structure part");
        // This form has no formula field of its own, so the typed text inside the structure data
        // supplies it.
        record.formula = record.data.m_typed;
        if (!nextLegacyRecordIs(stream, legacyOptionsRecordName))
            return damaged("legacy options record missing");
        // An options record of version 0 holds nothing this program reads: the defaults stay.
        record.options.readLegacyStream(stream);
        if (!streamOk(stream))
            return damaged("legacy options record");
    }
    contents.form = LattoraDocumentForm::LegacyGraphic;
    contents.graphics.push_back(std::move(record));
    contents.currentIndex = 0;
    return LattoraReadResult::Read;
}

LattoraReadResult readDocumentForm(
    QDataStream &stream, LattoraDocumentContents &contents, const WzLOptions &defaultOptions)
{
    qint8 version1 = 0;
    stream >> version1;
    if (!streamOk(stream))
        return damaged("version byte");
    // Compared without sign: a byte of 200 would be -56 as qint8 and pass for older than 24. This
    // check comes before the process values are set, so a newer file leaves them untouched.
    if (quint8(version1) > quint8(LattoraDocument::version1))
        return LattoraReadResult::Newer;
    setDocumentFileVersion(LattoraDocument::currentFileVersion);
    setCurrentStreamForm(true);

    qint8 version2 = 0;
    qint8 version3 = 0;
    qint8 outputTarget = 0;
    QString name;
    // The order mirrors writeLattoraDocumentHeader() and the start of the collection. The second
    // and third version bytes are read to move past them and decide nothing.
    stream >> version2 >> version3 >> outputTarget >> contents.connectedFile >> name;
    if (!streamOk(stream) || name != lattoraCollectionRecordName())
        return damaged("collection record missing");
    contents.outputTarget = quint8(outputTarget);
    const LattoraReadResult collection = readCollectionBody(stream, contents, defaultOptions);
    if (collection != LattoraReadResult::Read)
        return collection;
    // The limit keeps a damaged length from being taken as the size of a huge array.
    if (!readBoundedByteArray(stream, contents.geometry, LattoraDocument::windowBlobLimit)
        || !readBoundedByteArray(stream, contents.state, LattoraDocument::windowBlobLimit))
        return damaged("window geometry or state");
    contents.form = LattoraDocumentForm::Document;
    return LattoraReadResult::Read;
}

} // namespace

QString lattoraCollectionRecordName()
{
    return QStringLiteral("LattoraCollection");
}

// This name is stored in the files, so changing it would make existing records unreadable. Its 13
// letters, and the 15 of its end marker, also enter the minimum record size above.
QString lattoraGraphicRecordName()
{
    return QStringLiteral("LattoraWidget");
}

QString lattoraLegacyTag()
{
    return QStringLiteral("WzLq1");
}

// Three cases follow from the version: 1 is skipped and leaves the record unchanged, 2 is read and
// must end exactly at its marker, and 3 is read as far as known and then skipped to the marker.
// All three return Read and leave the stream at the next record.
LattoraReadResult readLattoraGraphicRecord(QDataStream &stream, LattoraGraphicRecord &record)
{
    QString name;
    stream >> name;
    if (!streamOk(stream) || name != lattoraGraphicRecordName())
        return damaged("graphic record name");
    qint8 signedVersion = 0;
    stream >> signedVersion;
    if (!streamOk(stream))
        return damaged("graphic record version");
    const quint8 version = quint8(signedVersion);
    if (version < quint8(LattoraDocument::graphicRecordVersion)) {
        // An older record's content is not read; the records after it are.
        qCDebug(wzLattoraDocument) << "Older graphic record skipped, version" << version;
        if (!skipPastRecordEndMarker(
                stream, lattoraGraphicRecordName(), graphicEndMarkerSearchBytes))
            return damaged("older graphic record without end marker");
        return LattoraReadResult::Read;
    }
    const LattoraReadResult content = readGraphicContent(stream, record);
    if (content != LattoraReadResult::Read)
        return content;
    if (version > quint8(LattoraDocument::graphicRecordVersion)) {
        // A newer record may carry more after what this program reads.
        if (!skipPastRecordEndMarker(
                stream, lattoraGraphicRecordName(), graphicEndMarkerSearchBytes))
            return damaged("newer graphic record without end marker");
        return LattoraReadResult::Read;
    }
    QString marker;
    stream >> marker;
    // In a record of the current version the marker must follow the structure data directly;
    // anything in between counts as damage.
    if (!streamOk(stream) || marker != recordEndMarker(lattoraGraphicRecordName()))
        return damaged("graphic end marker");
    return LattoraReadResult::Read;
}

LattoraReadResult readLattoraCollectionOrLegacy(
    QIODevice &device, LattoraDocumentContents &contents, const WzLOptions &defaultOptions)
{
    // QDataStream does no buffering of its own, so this second stream continues at the device
    // position where the caller's stream stopped, behind the four header bytes.
    QDataStream stream(&device);
    stream.setVersion(LattoraDocument::streamVersion);
    QString name;
    stream >> name;
    if (streamOk(stream) && name == lattoraCollectionRecordName()) {
        setDocumentFileVersion(LattoraDocument::currentFileVersion);
        setCurrentStreamForm(true);
        contents.form = LattoraDocumentForm::HeaderlessCollection;
        return readCollectionBody(stream, contents, defaultOptions);
    }
    qCDebug(wzLattoraDocument) << "No collection record; looking for" << lattoraLegacyTag();
    // The stream may carry an error and a moved position at this point; readLegacyGraphic() resets
    // both.
    return readLegacyGraphic(stream, contents, defaultOptions);
}

// The device must be open, seekable and at its start. The contents are usable only when the result
// is Read, since a failure can leave them partly filled.
LattoraReadResult readLattoraDocument(
    QIODevice &device, LattoraDocumentContents &contents, const WzLOptions &defaultOptions)
{
    // Clears what an earlier read left, so that no old graphics remain in front of the new ones.
    contents = LattoraDocumentContents();
    QDataStream stream(&device);
    stream.setVersion(LattoraDocument::streamVersion);
    qint32 header = 0;
    stream >> header;
    // A file shorter than four bytes ends here.
    if (!streamOk(stream))
        return LattoraReadResult::NotADocument;
    if (header == LattoraDocument::header)
        return readDocumentForm(stream, contents, defaultOptions);
    // An older form without the header: a collection record after the first four bytes, or
    // else a single "WzLq1" graphic somewhere in the file.
    return readLattoraCollectionOrLegacy(device, contents, defaultOptions);
}

// The fields must keep the order in which readLattoraGraphicRecord() takes them. The stream's
// version is left to the caller, who must set it to LattoraDocument::streamVersion, as the readers
// do.
void writeLattoraGraphicRecord(QDataStream &stream, const QString &formula,
    const WzLOptions &options, const WzChemicalStructureData &data)
{
    stream << lattoraGraphicRecordName() << LattoraDocument::graphicRecordVersion << formula;
    options.writeStream(stream);
    data.writeStream(stream);
    stream << recordEndMarker(lattoraGraphicRecordName());
}

void writeLattoraCollectionStart(QDataStream &stream, qint32 count)
{
    // The widths matter as much as the order: the version is one byte and the count four, as
    // readCollectionBody() expects.
    stream << lattoraCollectionRecordName() << LattoraDocument::collectionRecordVersion << count;
}

void writeLattoraCollectionEnd(QDataStream &stream, qint32 currentIndex)
{
    stream << currentIndex << recordEndMarker(lattoraCollectionRecordName());
}

void writeLattoraDocumentHeader(
    QDataStream &stream, quint8 outputTarget, const QString &connectedFile)
{
    // The output target is stored as a signed byte and cast back on reading, so 200 is written as
    // -56 and returns as 200.
    stream << LattoraDocument::header << LattoraDocument::version1 << LattoraDocument::version2
           << LattoraDocument::version3 << qint8(outputTarget) << connectedFile;
}

void writeLattoraDocumentWindow(
    QDataStream &stream, const QByteArray &geometry, const QByteArray &state)
{
    // Geometry comes first, and readDocumentForm() refuses either array if it exceeds
    // windowBlobLimit.
    stream << geometry << state;
}
