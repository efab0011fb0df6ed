#include "WordFileCompression.h"

#include "ServicesLogging.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QPair>
#include <QSaveFile>
#include <private/qzipreader_p.h>
#include <private/qzipwriter_p.h>

#include <algorithm>

namespace {

constexpr qsizetype maximumEntries = 10000;
constexpr qint64 maximumEntryBytes = 256LL * 1024 * 1024;
constexpr qint64 maximumTotalBytes = 1024LL * 1024 * 1024;
// Deflate never packs more than this many bytes into one.
constexpr qint64 maximumDeflateRatio = 1032;

constexpr quint32 endOfDirectorySignature = 0x06054b50;
constexpr quint32 directoryEntrySignature = 0x02014b50;
constexpr qsizetype endOfDirectorySize = 22;
constexpr qsizetype directoryEntrySize = 46;
// The end record may be followed by a comment of at most this many bytes.
constexpr qsizetype maximumCommentSize = 0xFFFF;

struct Entry
{
    QString path;
    QByteArray data;
};

bool isTiff(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("tif") || suffix == QLatin1String("tiff");
}

bool isMarkup(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("xml") || suffix == QLatin1String("rels");
}

quint32 littleEndian(const QByteArray &bytes, qsizetype offset, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(offset + i));
    return value;
}

// The ZIP reader takes each entry's sizes from the central directory as they stand and reserves
// memory for them before it reads a byte of data: one flipped bit asks for gigabytes. Walks the
// directory as the reader does and counts its entries, or gives -1 when an entry claims more
// than the archive can hold: a compressed size beyond its length, or an unpacked size beyond
// what deflate makes of that length.
qsizetype plausibleDirectoryEntries(const QByteArray &archive)
{
    const qsizetype length = archive.size();
    if (length < endOfDirectorySize)
        return -1;
    const qsizetype last = length - endOfDirectorySize;
    qsizetype end = last;
    while (end >= 0 && end >= last - maximumCommentSize
        && littleEndian(archive, end, 4) != endOfDirectorySignature)
        --end;
    if (end < 0 || end < last - maximumCommentSize)
        return -1;
    const qsizetype count = littleEndian(archive, end + 10, 2);
    qsizetype offset = littleEndian(archive, end + 16, 4);
    const qint64 largestUnpacked = std::min(maximumEntryBytes, length * maximumDeflateRatio);
    qsizetype entries = 0;
    for (; entries < count; ++entries) {
        if (offset > length - directoryEntrySize
            || littleEndian(archive, offset, 4) != directoryEntrySignature)
            break;
        if (littleEndian(archive, offset + 20, 4) > quint64(length)
            || littleEndian(archive, offset + 24, 4) > quint64(largestUnpacked))
            return -1;
        offset += directoryEntrySize + littleEndian(archive, offset + 28, 2)
            + littleEndian(archive, offset + 30, 2) + littleEndian(archive, offset + 32, 2);
    }
    return entries;
}

bool readEntries(const QString &source, QList<Entry> &entries)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maximumTotalBytes)
        return false;
    QByteArray archive = file.readAll();
    const qsizetype directoryEntries = plausibleDirectoryEntries(archive);
    if (directoryEntries <= 0)
        return false;
    QBuffer device(&archive);
    device.open(QIODevice::ReadOnly);
    QZipReader reader(&device);
    if (!reader.isReadable() || reader.status() != QZipReader::NoError)
        return false;
    const QList<QZipReader::FileInfo> infos = reader.fileInfoList();
    if (infos.size() != directoryEntries || infos.size() > maximumEntries)
        return false;
    qint64 total = 0;
    for (const QZipReader::FileInfo &info : infos) {
        if (!info.isFile)
            continue;
        if (info.size < 0 || info.size > maximumEntryBytes)
            return false;
        total += info.size;
        if (total > maximumTotalBytes)
            return false;
        QByteArray data = reader.fileData(info.filePath);
        if (data.size() != info.size)
            return false;
        entries.append({info.filePath, std::move(data)});
    }
    return reader.status() == QZipReader::NoError;
}

// Converts the TIFF pictures; the pairs name each old file name and its new one.
QList<QPair<QString, QString>> convertPictures(QList<Entry> &entries)
{
    QList<QPair<QString, QString>> renamed;
    for (Entry &entry : entries) {
        if (!isTiff(entry.path))
            continue;
        QImage image;
        if (!image.loadFromData(entry.data, "TIFF"))
            continue;
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
            continue;
        const QFileInfo info(entry.path);
        const QString newName = info.completeBaseName() + QStringLiteral(".png");
        renamed.append({info.fileName(), newName});
        const QString folder = info.path();
        entry.path = folder == QLatin1String(".") ? newName : folder + QLatin1Char('/') + newName;
        entry.data = png;
    }
    return renamed;
}

void renameReferences(QList<Entry> &entries, const QList<QPair<QString, QString>> &renamed)
{
    const QByteArray pngDefault = "<Default Extension=\"png\" ContentType=\"image/png\"/>";
    for (Entry &entry : entries) {
        if (!isMarkup(entry.path))
            continue;
        for (const auto &names : renamed)
            entry.data.replace(names.first.toUtf8(), names.second.toUtf8());
        if (entry.path == QLatin1String("[Content_Types].xml")
            && !entry.data.contains("Extension=\"png\"")) {
            const qsizetype end = entry.data.lastIndexOf("</Types>");
            if (end >= 0)
                entry.data.insert(end, pngDefault);
        }
    }
}

} // namespace

bool compressWordFile(const QString &source, const QString &target)
{
    if (source.isEmpty() || target.isEmpty()
        || QFileInfo(source).absoluteFilePath() == QFileInfo(target).absoluteFilePath())
        return false;
    QList<Entry> entries;
    if (!readEntries(source, entries)) {
        qCDebug(wzServices) << "Not a readable Word document:" << source;
        return false;
    }
    const QList<QPair<QString, QString>> renamed = convertPictures(entries);
    renameReferences(entries, renamed);

    // The ZIP writer closes its device, which a save file must never be: the archive is made in
    // memory and written in one piece.
    QByteArray archive;
    {
        QBuffer buffer(&archive);
        if (!buffer.open(QIODevice::WriteOnly))
            return false;
        QZipWriter writer(&buffer);
        writer.setCompressionPolicy(QZipWriter::AutoCompress);
        for (const Entry &entry : entries)
            writer.addFile(entry.path, entry.data);
        writer.close();
        if (writer.status() != QZipWriter::NoError)
            return false;
    }
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly) || output.write(archive) != archive.size())
        return false;
    return output.commit();
}
