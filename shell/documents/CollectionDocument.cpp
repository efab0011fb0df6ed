#include "CollectionDocument.h"

#include "BoundedStreamReads.h"
#include "DocumentFileContents.h"
#include "ProcessValues.h"
#include "StreamVersionScope.h"
#include "WzGraphicCollection.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>

namespace {

// The items of the form have the same bytes in every stream version from 12 on.
constexpr int documentStreamVersion = QDataStream::Qt_4_6;
constexpr qint8 versionBytes[3] = {24, 9, 26};
// A later first version byte is a document of a newer program.
constexpr qint8 newestFirstVersion = 24;
constexpr qsizetype maximumTagBytes = 64;
constexpr qsizetype maximumWindowBlobBytes = 1024 * 1024;
// Far above any document of real graphics; a larger file is refused before it is read.
constexpr qint64 maximumDocumentBytes = qint64(512) * 1024 * 1024;
constexpr qint64 readChunkBytes = 64 * 1024;

QString readError(const char *text)
{
    return QCoreApplication::translate("CollectionDocument", text);
}

enum class Header
{
    Readable,
    Newer,
    Other,
};

// A newer program may have changed the collection stream, which has no record versions, lengths
// or end markers to skip what this program does not know: its documents are refused whole
// rather than misread, and saving over them could never drop their newer parts.
Header readHeader(QDataStream &stream)
{
    QByteArray tag;
    if (!readBoundedByteArray(stream, tag, maximumTagBytes)
        || QString::fromUtf8(tag) != collectionDocumentTag())
        return Header::Other;
    qint8 version[3] = {0, 0, 0};
    stream >> version[0] >> version[1] >> version[2];
    if (stream.status() != QDataStream::Ok)
        return Header::Other;
    return quint8(version[0]) <= quint8(newestFirstVersion) ? Header::Readable : Header::Newer;
}

bool readWindow(QDataStream &stream, CollectionDocumentWindow &window)
{
    return readBoundedByteArray(stream, window.geometry, maximumWindowBlobBytes)
        && readBoundedByteArray(stream, window.state, maximumWindowBlobBytes);
}

// A blob that reads back empty is written back with length 0, never as Qt's null array.
void writeWindowBlob(QDataStream &stream, const QByteArray &blob)
{
    stream << quint32(blob.size());
    stream.writeRawData(blob.constData(), int(blob.size()));
}

} // namespace

QString collectionDocumentTag()
{
    return documentExtension() + QLatin1Char('x');
}

bool hasCollectionDocumentSuffix(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    return suffix == collectionDocumentTag() || suffix == QLatin1String("recovery")
        || suffix == QLatin1String("recoverymod");
}

bool isCollectionDocumentFile(const QString &fileName)
{
    if (hasCollectionDocumentSuffix(fileName))
        return true;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The document opens with its tag as a streamed byte array: a 32-bit length, then the bytes.
    QByteArray opening;
    {
        QDataStream stream(&opening, QIODevice::WriteOnly);
        stream.setVersion(documentStreamVersion);
        stream << collectionDocumentTag().toUtf8();
    }
    return file.read(opening.size()) == opening;
}

bool writeCollectionDocumentTo(QIODevice &device, WzGraphicCollection &collection, bool verbose,
    const CollectionDocumentWindow &window)
{
    QDataStream stream(&device);
    stream.setVersion(documentStreamVersion);
    stream << collectionDocumentTag().toUtf8();
    for (qint8 byte : versionBytes)
        stream << byte;
    collection.writeCollection(stream, verbose);
    writeWindowBlob(stream, window.geometry);
    writeWindowBlob(stream, window.state);
    return stream.status() == QDataStream::Ok;
}

bool readCollectionDocumentFrom(QIODevice &device, DocumentFileContents &contents)
{
    // Read in one piece: the records come from memory, and a fault anywhere refuses the whole.
    QByteArray bytes;
    if (!device.isSequential()) {
        const qint64 left = device.size() - device.pos();
        if (left > maximumDocumentBytes)
            return false;
        bytes = device.read(left);
    } else {
        while (!device.atEnd() && bytes.size() <= maximumDocumentBytes) {
            const QByteArray chunk = device.read(readChunkBytes);
            if (chunk.isEmpty())
                break;
            bytes += chunk;
        }
        if (bytes.size() > maximumDocumentBytes)
            return false;
    }
    QDataStream stream(bytes);
    StreamVersionScope version(stream, documentStreamVersion);
    DocumentFileContents read;
    CollectionDocumentWindow window;
    if (readHeader(stream) != Header::Readable
        || !WzGraphicCollection::readCollectionRecords(stream, read.graphics, read.currentIndex)
        || !readWindow(stream, window))
        return false;
    read.geometry = std::move(window.geometry);
    read.state = std::move(window.state);
    contents = std::move(read);
    return true;
}

bool readCollectionDocumentFile(
    const QString &fileName, DocumentFileContents &contents, QString *error)
{
    QFile file(fileName);
    QString reason;
    if (!file.open(QIODevice::ReadOnly))
        reason = file.errorString();
    else if (file.size() > maximumDocumentBytes)
        reason = readError("The file is too large");
    else if (!readCollectionDocumentFrom(file, contents))
        reason = isNewerCollectionDocumentFile(fileName)
            ? readError("The file was written by a newer version of %1").arg(productDisplayName())
            : readError("The file is damaged or not a document of this program");
    if (error)
        *error = reason;
    return reason.isEmpty();
}

bool isNewerCollectionDocumentFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QDataStream stream(&file);
    StreamVersionScope version(stream, documentStreamVersion);
    return readHeader(stream) == Header::Newer;
}

bool readCollectionDocumentFrom(
    QIODevice &device, WzGraphicCollection &collection, CollectionDocumentWindow *window)
{
    DocumentFileContents contents;
    if (!readCollectionDocumentFrom(device, contents)
        || !collection.replaceGraphics(contents.graphics, contents.currentIndex))
        return false;
    if (window)
        *window = {contents.geometry, contents.state};
    return true;
}

bool readCollectionDocumentFile(const QString &fileName, WzGraphicCollection &collection,
    CollectionDocumentWindow *window, QString *error)
{
    DocumentFileContents contents;
    if (!readCollectionDocumentFile(fileName, contents, error))
        return false;
    if (!collection.replaceGraphics(contents.graphics, contents.currentIndex)) {
        if (error)
            *error = readError("The file is damaged or not a document of this program");
        return false;
    }
    if (window)
        *window = {contents.geometry, contents.state};
    return true;
}
