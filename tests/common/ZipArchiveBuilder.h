#pragma once

#include <QByteArray>
#include <QList>

// Writes ZIP archives byte by byte, so that tests can hand the readers of Word documents what no
// ZIP writer would make: names that climb out of a folder, links, sizes and checksums that lie.

struct ZipTestEntry
{
    QByteArray name;
    QByteArray data;
    bool deflate = false;
    // The Unix file mode in the external attributes; 0120777 marks a symbolic link.
    quint32 unixMode = 0100644;
    // Overrides of what the archive claims; negative keeps the true value.
    qint64 claimedSize = -1;
    qint64 claimedCrc = -1;
    // A compressed size that only the central directory claims (the local header keeps the
    // true one); negative keeps the true value.
    qint64 claimedPackedSize = -1;
};

inline quint32 zipTestCrc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Raw deflate data: qCompress's zlib stream without its size prefix, header and checksum.
inline QByteArray zipTestDeflate(const QByteArray &data)
{
    const QByteArray compressed = qCompress(data, 9);
    return compressed.mid(6, compressed.size() - 10);
}

inline void zipTestPut16(QByteArray &out, quint32 value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

inline void zipTestPut32(QByteArray &out, quint32 value)
{
    zipTestPut16(out, value & 0xFFFF);
    zipTestPut16(out, value >> 16);
}

inline QByteArray buildZipArchive(const QList<ZipTestEntry> &entries)
{
    QByteArray archive;
    QByteArray directory;
    for (const ZipTestEntry &entry : entries) {
        const QByteArray stored = entry.deflate ? zipTestDeflate(entry.data) : entry.data;
        const quint32 crc
            = entry.claimedCrc >= 0 ? quint32(entry.claimedCrc) : zipTestCrc32(entry.data);
        const quint32 size
            = entry.claimedSize >= 0 ? quint32(entry.claimedSize) : quint32(entry.data.size());
        const quint16 method = entry.deflate ? 8 : 0;
        const quint32 offset = quint32(archive.size());

        zipTestPut32(archive, 0x04034b50);
        zipTestPut16(archive, 20);
        zipTestPut16(archive, 0);
        zipTestPut16(archive, method);
        zipTestPut32(archive, 0);
        zipTestPut32(archive, crc);
        zipTestPut32(archive, quint32(stored.size()));
        zipTestPut32(archive, size);
        zipTestPut16(archive, quint32(entry.name.size()));
        zipTestPut16(archive, 0);
        archive += entry.name;
        archive += stored;

        zipTestPut32(directory, 0x02014b50);
        zipTestPut16(directory, (3 << 8) | 20);
        zipTestPut16(directory, 20);
        zipTestPut16(directory, 0);
        zipTestPut16(directory, method);
        zipTestPut32(directory, 0);
        zipTestPut32(directory, crc);
        zipTestPut32(directory,
            entry.claimedPackedSize >= 0 ? quint32(entry.claimedPackedSize)
                                         : quint32(stored.size()));
        zipTestPut32(directory, size);
        zipTestPut16(directory, quint32(entry.name.size()));
        zipTestPut16(directory, 0);
        zipTestPut16(directory, 0);
        zipTestPut16(directory, 0);
        zipTestPut16(directory, 0);
        zipTestPut32(directory, entry.unixMode << 16);
        zipTestPut32(directory, offset);
        directory += entry.name;
    }
    const quint32 directoryOffset = quint32(archive.size());
    archive += directory;
    zipTestPut32(archive, 0x06054b50);
    zipTestPut16(archive, 0);
    zipTestPut16(archive, 0);
    zipTestPut16(archive, quint32(entries.size()));
    zipTestPut16(archive, quint32(entries.size()));
    zipTestPut32(archive, quint32(directory.size()));
    zipTestPut32(archive, directoryOffset);
    zipTestPut16(archive, 0);
    return archive;
}
