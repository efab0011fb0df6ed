#include "WordFileCompression.h"

#include "ServicesLogging.h"

#include <QBuffer>
#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QPair>
#include <QSaveFile>
#include <private/qzipreader_p.h>
#include <private/qzipwriter_p.h>

namespace {

constexpr qsizetype maximumEntries = 10000;
constexpr qint64 maximumEntryBytes = 256LL * 1024 * 1024;
constexpr qint64 maximumTotalBytes = 1024LL * 1024 * 1024;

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

bool readEntries(const QString &source, QList<Entry> &entries)
{
    QZipReader reader(source);
    if (!reader.isReadable() || reader.status() != QZipReader::NoError)
        return false;
    const QList<QZipReader::FileInfo> infos = reader.fileInfoList();
    if (infos.isEmpty() || infos.size() > maximumEntries)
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
