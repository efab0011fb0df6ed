/*
 * Walks the ZIP structure of a Word document by hand and returns its SVG pictures, or writes them
 * to a folder. The end record at the back of the archive leads to the central directory, each
 * directory entry is filtered by name, kind and size, and only then is its data found through the
 * local header, unpacked and checked. Offsets and lengths come from the archive itself, so each
 * one is tested against the real byte count before it is used. An entry that fails is skipped,
 * while a broken directory record ends the walk with the pictures found so far.
 */
#include "WordMediaArchive.h"

#include "ShellLogging.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>

#include <zlib.h>

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::uint32_t endOfDirectorySignature = 0x06054b50;
constexpr std::uint32_t directoryEntrySignature = 0x02014b50;
constexpr std::uint32_t localHeaderSignature = 0x04034b50;
constexpr qsizetype endOfDirectorySize = 22;
constexpr qsizetype directoryEntrySize = 46;
constexpr qsizetype localHeaderSize = 30;
// The end record may be followed by a comment of at most this many bytes.
constexpr qsizetype maxCommentSize = 0xFFFF;
constexpr std::uint16_t methodStored = 0;
constexpr std::uint16_t methodDeflated = 8;
constexpr std::uint16_t flagEncrypted = 0x0001;
// "Made by" systems whose external attributes carry a Unix file mode in their upper half.
constexpr int systemUnix = 3;
constexpr int systemMacOsX = 19;
constexpr std::uint32_t unixTypeMask = 0170000;
constexpr std::uint32_t unixRegularFile = 0100000;
const QByteArray mediaFolder = QByteArrayLiteral("word/media/");

// Little-endian reads that never leave the archive; a read past its end gives false.
class ArchiveBytes
{
public:
    explicit ArchiveBytes(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }

    qsizetype size() const { return m_bytes.size(); }

    // Compares by subtraction so that offset + length is never formed and cannot overflow. With
    // 100 bytes, offset 90 and length 20, the test is 20 <= 10 and fails.
    bool holds(qsizetype offset, qsizetype length) const
    {
        return offset >= 0 && length >= 0 && offset <= m_bytes.size()
            && length <= m_bytes.size() - offset;
    }

    // Does no range check of its own: the caller must know that both bytes exist, from holds() or
    // from the archive's size. The same goes for u32() with four bytes.
    std::uint16_t u16(qsizetype offset) const
    {
        const auto *p = reinterpret_cast<const unsigned char *>(m_bytes.constData() + offset);
        return std::uint16_t(p[0] | (p[1] << 8));
    }

    std::uint32_t u32(qsizetype offset) const
    {
        const auto *p = reinterpret_cast<const unsigned char *>(m_bytes.constData() + offset);
        return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16)
            | (std::uint32_t(p[3]) << 24);
    }

    QByteArray slice(qsizetype offset, qsizetype length) const
    {
        return m_bytes.mid(offset, length);
    }

    const char *at(qsizetype offset) const { return m_bytes.constData() + offset; }

private:
    // Only a reference, so the byte array must outlive this object.
    const QByteArray &m_bytes;
};

// The parts of a central directory record that decide whether and how an entry is read. Sizes and
// checksum are the archive's claims until entryData() has confirmed them.
struct DirectoryEntry
{
    std::uint16_t madeBy = 0;
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t size = 0;
    std::uint32_t externalAttributes = 0;
    std::uint32_t localHeaderOffset = 0;
    QByteArray name;
};

// The offset of the end-of-directory record, searched backwards over the longest comment; -1
// when there is none.
qsizetype findEndOfDirectory(const ArchiveBytes &archive)
{
    if (archive.size() < endOfDirectorySize)
        return -1;
    const qsizetype last = archive.size() - endOfDirectorySize;
    // An archive of 1000 bytes is searched from offset 978 down to 0; a larger one at most 65535
    // bytes further back than the last possible position. The match nearest the end wins.
    const qsizetype first = std::max<qsizetype>(0, last - maxCommentSize);
    for (qsizetype offset = last; offset >= first; --offset) {
        if (archive.u32(offset) == endOfDirectorySignature)
            return offset;
    }
    return -1;
}

// The upper byte of madeBy names the system that wrote the entry; for others than the two
// Unix-like ones the attributes hold no file mode and the entry passes. A mode of 0120777 masks to
// 0120000, which is not a regular file, so it is refused, as a folder would be. A mode of 0 says
// nothing and passes.
bool isLink(const DirectoryEntry &entry)
{
    const int system = entry.madeBy >> 8;
    if (system != systemUnix && system != systemMacOsX)
        return false;
    const std::uint32_t mode = entry.externalAttributes >> 16;
    return mode != 0 && (mode & unixTypeMask) != unixRegularFile;
}

// Inflates raw deflate data into exactly the claimed size; anything else fails.
bool inflateExactly(const char *data, qsizetype length, qsizetype claimedSize, QByteArray &out)
{
    out = QByteArray(claimedSize, Qt::Uninitialized);
    z_stream stream {};
    // Negative window bits select raw deflate data without a zlib header, which is how ZIP stores
    // it.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
    stream.avail_in = uInt(length);
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(claimedSize);
    int status = Z_OK;
    // Every round either moves data or ends: inflate reports Z_BUF_ERROR when it cannot.
    while (status == Z_OK)
        status = inflate(&stream, Z_FINISH);
    // Both conditions are needed: the stream must have ended and must have produced the claimed
    // number of bytes. A shorter result would otherwise leave uninitialised bytes at the end of
    // the buffer.
    const bool complete = status == Z_STREAM_END && stream.total_out == uLong(claimedSize);
    inflateEnd(&stream);
    if (!complete) {
        // Data that would unpack beyond the claim leaves the output full but the stream open.
        out.clear();
        return false;
    }
    return true;
}

// The entry's data, unpacked and checked; false when it cannot be read as claimed.
bool entryData(const ArchiveBytes &archive, const DirectoryEntry &entry, QByteArray &out)
{
    const qsizetype header = entry.localHeaderOffset;
    if (!archive.holds(header, localHeaderSize) || archive.u32(header) != localHeaderSignature)
        return false;
    // The name and extra lengths are read from the local header, not the directory, since the two
    // copies may differ. A header at 0 with a 20-byte name and no extra field puts the data at 50.
    const qsizetype dataOffset
        = header + localHeaderSize + archive.u16(header + 26) + archive.u16(header + 28);
    if (!archive.holds(dataOffset, entry.compressedSize))
        return false;
    if (entry.method == methodStored) {
        // Stored data is not compressed, so two different sizes mean a damaged entry.
        if (entry.compressedSize != entry.size)
            return false;
        out = archive.slice(dataOffset, entry.size);
    } else if (!inflateExactly(
                   archive.at(dataOffset), entry.compressedSize, qsizetype(entry.size), out)) {
        return false;
    }
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef *>(out.constData()), uInt(out.size()));
    return crc == entry.crc;
}

bool readDirectoryEntry(
    const ArchiveBytes &archive, qsizetype offset, DirectoryEntry &entry, qsizetype &next)
{
    if (!archive.holds(offset, directoryEntrySize)
        || archive.u32(offset) != directoryEntrySignature)
        return false;
    entry.madeBy = archive.u16(offset + 4);
    entry.flags = archive.u16(offset + 8);
    entry.method = archive.u16(offset + 10);
    entry.crc = archive.u32(offset + 16);
    entry.compressedSize = archive.u32(offset + 20);
    entry.size = archive.u32(offset + 24);
    const qsizetype nameLength = archive.u16(offset + 28);
    const qsizetype extraLength = archive.u16(offset + 30);
    const qsizetype commentLength = archive.u16(offset + 32);
    entry.externalAttributes = archive.u32(offset + 38);
    entry.localHeaderOffset = archive.u32(offset + 42);
    const qsizetype nameOffset = offset + directoryEntrySize;
    // The three variable parts are tested together, which covers both the name slice and the start
    // of the next record.
    if (!archive.holds(nameOffset, nameLength + extraLength + commentLength))
        return false;
    entry.name = archive.slice(nameOffset, nameLength);
    next = nameOffset + nameLength + extraLength + commentLength;
    return true;
}

bool plainNameCharacter(char c)
{
    // Without the cast, bytes of multi-byte UTF-8 characters would be negative where char is
    // signed and would be refused as control characters.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F)
        return false;
    return c != '/' && c != '\\' && c != ':' && c != '*' && c != '?' && c != '"' && c != '<'
        && c != '>' && c != '|';
}

} // namespace

// "word/media/image1.svg" gives "image1.svg", while "word/media/sub/a.svg" is refused because the
// rest still holds a slash. The folder prefix is compared with case, the ending without.
QString wordMediaFileName(const QByteArray &entryName)
{
    if (!entryName.startsWith(mediaFolder))
        return QString();
    const QByteArray name = entryName.mid(mediaFolder.size());
    // Refusing a leading dot also rules out "." and "..".
    if (name.isEmpty() || name.size() > 200 || name.startsWith('.'))
        return QString();
    if (!std::all_of(name.cbegin(), name.cend(), plainNameCharacter))
        return QString();
    if (!name.toLower().endsWith(".svg"))
        return QString();
    // Names that are no valid UTF-8 come back with replacement characters, never as separators.
    const QString fileName = QString::fromUtf8(name);
    if (fileName.contains(QChar::ReplacementCharacter))
        return QString();
    return fileName;
}

QList<WordMediaPicture> readWordMediaPictures(
    const QByteArray &bytes, const WordMediaLimits &limits)
{
    QList<WordMediaPicture> pictures;
    const ArchiveBytes archive(bytes);
    if (bytes.size() > limits.maxArchiveBytes)
        return pictures;
    const qsizetype end = findEndOfDirectory(archive);
    if (end < 0)
        return pictures;
    const int count = archive.u16(end + 10);
    const qsizetype directoryOffset = archive.u32(end + 16);
    // Only rejects a start beyond the end of the bytes; readDirectoryEntry() tests each record
    // itself.
    if (!archive.holds(directoryOffset, 0))
        return pictures;

    QSet<QString> takenNames;
    qint64 total = 0;
    qsizetype offset = directoryOffset;
    for (int i = 0; i < count && i < limits.maxEntries; ++i) {
        DirectoryEntry entry;
        qsizetype next = 0;
        // Without a readable record the start of the next one is unknown, so the walk cannot go
        // on.
        if (!readDirectoryEntry(archive, offset, entry, next))
            break;
        // Moves on before the filters, so that each continue below already points at the next
        // record.
        offset = next;
        const QString fileName = wordMediaFileName(entry.name);
        if (fileName.isEmpty())
            continue;
        if ((entry.flags & flagEncrypted) || isLink(entry)
            || (entry.method != methodStored && entry.method != methodDeflated)) {
            qCDebug(wzShell) << "Word media entry refused" << fileName;
            continue;
        }
        // The same name in another letter case would land on the same file on Windows.
        const QString key = fileName.toLower();
        // The claimed size is tested before unpacking, so the output buffer stays within the caps.
        // A picture that would exceed the total is skipped, and a smaller one after it may still
        // fit.
        if (takenNames.contains(key) || qint64(entry.size) > limits.maxEntryBytes
            || total + qint64(entry.size) > limits.maxTotalBytes)
            continue;
        QByteArray data;
        if (!entryData(archive, entry, data))
            continue;
        // The name is taken only after the data proved good, so a damaged entry does not block a
        // later one of the same name.
        takenNames.insert(key);
        total += data.size();
        pictures.append({fileName, data});
        if (pictures.size() >= limits.maxPictures)
            break;
    }
    return pictures;
}

QStringList unpackWordMediaPictures(
    const QString &documentPath, const QString &folder, const WordMediaLimits &limits)
{
    QStringList written;
    QFile document(documentPath);
    if (!document.open(QIODevice::ReadOnly) || document.size() > limits.maxArchiveBytes)
        return written;
    const QByteArray bytes = document.readAll();
    document.close();
    const QDir target(folder);
    if (!target.exists())
        return written;
    for (const WordMediaPicture &picture : readWordMediaPictures(bytes, limits)) {
        const QString path = target.filePath(picture.fileName);
        // QSaveFile writes to a temporary file and renames it in commit(), so a failed write
        // leaves no half picture under the final name.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(picture.bytes) != picture.bytes.size()
            || !file.commit())
            continue;
        written << path;
    }
    return written;
}
