#include "LegacyStream.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QList>

#include <algorithm>
#include <limits>

namespace {

constexpr int kLongestReadString = 9999;
constexpr qint64 kTagSearchBytes = 500000;

// Reads `count` bytes into a little-endian value; 0 and ReadPastEnd when they are not there.
quint64 readLittleEndian(QDataStream &stream, int count)
{
    unsigned char bytes[8] = {};
    if (stream.status() != QDataStream::Ok
        || stream.readRawData(reinterpret_cast<char *>(bytes), count) != count) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return 0;
    }
    quint64 value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes[i];
    return value;
}

// The byte count of a legacy string; 0 once the stream has failed.
quint64 readLegacyStringLength(QDataStream &stream)
{
    for (;;) {
        const quint64 byteLength = readLittleEndian(stream, 1);
        if (byteLength < 0xFF)
            return byteLength;
        const quint64 wordLength = readLittleEndian(stream, 2);
        if (wordLength == 0xFFFE)
            continue; // a marker; each one consumes three bytes, so the loop ends with the data
        if (wordLength < 0xFFFF)
            return wordLength;
        const quint64 longLength = readLittleEndian(stream, 4);
        if (longLength < 0xFFFFFFFF)
            return longLength;
        return readLittleEndian(stream, 8);
    }
}

// Moves past `length` bytes when the stream holds them; otherwise to its end, as truncated.
void skipLegacyBytes(QDataStream &stream, quint64 length)
{
    QIODevice *device = stream.device();
    if (device && !device->isSequential()) {
        const qint64 available = device->bytesAvailable();
        if (available >= 0 && length <= quint64(available)) {
            device->seek(device->pos() + qint64(length));
            return;
        }
        device->seek(device->size());
    } else if (device && length <= quint64(std::numeric_limits<int>::max())
        && stream.skipRawData(int(length)) == int(length)) {
        return; // a pipe or socket can only be read through
    }
    stream.setStatus(QDataStream::ReadPastEnd);
}

QList<qsizetype> positionsOf(const QByteArray &data, const QByteArray &needle)
{
    QList<qsizetype> positions;
    if (needle.isEmpty())
        return positions;
    for (qsizetype at = data.indexOf(needle); at >= 0; at = data.indexOf(needle, at + 1))
        positions.append(at);
    return positions;
}

// The first position in the sorted list after `position`, or -1.
qsizetype nextAfter(const QList<qsizetype> &positions, qsizetype position)
{
    const auto it = std::upper_bound(positions.cbegin(), positions.cend(), position);
    return it == positions.cend() ? -1 : *it;
}

} // namespace

void readLegacyUInt16(QDataStream &stream, quint16 &value)
{
    value = quint16(readLittleEndian(stream, 2));
}

void readLegacyUInt32(QDataStream &stream, quint32 &value)
{
    value = quint32(readLittleEndian(stream, 4));
}

void readLegacyRaw8(QDataStream &stream, quint64 &value)
{
    value = 0;
    QIODevice *device = stream.device();
    if (!device)
        return;
    const QByteArray bytes = device->read(8);
    if (bytes.size() < 8) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return;
    }
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(i));
}

void readLegacyBool(QDataStream &stream, bool &value)
{
    value = readLittleEndian(stream, 1) != 0;
}

void readLegacyString(QDataStream &stream, QString &value)
{
    value.clear();
    const quint64 length = readLegacyStringLength(stream);
    if (stream.status() != QDataStream::Ok || length == 0)
        return;
    if (length > kLongestReadString) {
        skipLegacyBytes(stream, length);
        return;
    }
    QByteArray bytes(qsizetype(length), '\0');
    if (stream.readRawData(bytes.data(), int(length)) != int(length)) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return;
    }
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    value = QString::fromUtf8(bytes);
}

bool seekToTagInStream(QDataStream &stream, const QString &tag, bool firstOccurrence)
{
    QIODevice *device = stream.device();
    const QByteArray tagBytes = tag.toLatin1();
    if (!device || tagBytes.isEmpty())
        return false;
    const qint64 start = device->pos();
    const QByteArray data = device->read(kTagSearchBytes);

    const QList<qsizetype> tags = positionsOf(data, tagBytes);
    if (tags.isEmpty())
        return false;
    const QList<qsizetype> endMarkers = positionsOf(data, '/' + tagBytes + '/');

    // Walk on from one occurrence to the next until the next one is the tag inside the end
    // marker that closes the record.
    qsizetype position = tags.first();
    for (;;) {
        const qsizetype next = nextAfter(tags, position);
        const qsizetype endMarker = nextAfter(endMarkers, position);
        const qsizetype tagInEndMarker = endMarker < 0 ? -1 : endMarker + 1;
        if (next == tagInEndMarker || next < 0 || firstOccurrence)
            break;
        position = next;
    }

    const qint64 lengthBytePosition = start + position - 1;
    if (lengthBytePosition < 0 || !device->seek(lengthBytePosition))
        return false;
    stream.resetStatus();
    return true;
}
