/*
 * Holds the state of one structure graphic and moves it to and from a keyed archive, a named
 * stream record, or an older stream layout without name or marker. Both stream readers fill a copy
 * that replaces the object only after the last check, so a failed read changes nothing. The keyed
 * exchange works on the members directly. The click count decides how many entries of the fixed
 * click array are live.
 */
#include "WzChemicalStructureData.h"

#include "BoundedStreamReads.h"
#include "LegacyStream.h"
#include "NumberText.h"
#include "RecordHeader.h"
#include "StreamRecordMarkers.h"
#include "StructureLogging.h"
#include "WzKeyedArchive.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#include <algorithm>

namespace {

const QString recordName = QStringLiteral("WzChemicalStructureData");
constexpr qint8 streamVersion = 1;
constexpr int kCurrentDocumentVersion = 2;
constexpr int kLegacyDocumentVersion = 1;
// The smallest click record a stream can hold: its name and a version byte of 0.
constexpr qint64 kSmallestStreamedClick = 4 + 2 * 13 + 1;
// A legacy click is three 32-bit numbers.
constexpr qint64 kLegacyClickBytes = 12;
constexpr int kLookAheadBytes = 32;
constexpr int kLongestLookAhead = 96;

QString endMarker()
{
    return recordEndMarker(recordName);
}

QString clickKey(int index)
{
    return QLatin1Char('~') + QString::number(index);
}

// The cast turns the unsigned word back into a signed number: 4294967295 becomes -1.
int legacyInt(QDataStream &stream)
{
    quint32 value = 0;
    readLegacyUInt32(stream, value);
    return qint32(value);
}

QString byteValues(const QByteArray &bytes, int from, int to)
{
    QString text;
    // The range is cut to the bytes at hand: after a peek of 10 bytes, 0 to 32 prints ten numbers
    // and 32 to 64 none.
    for (int i = from; i < std::min<int>(to, int(bytes.size())); ++i)
        text += QString::number(quint8(bytes.at(i))) + QLatin1Char(' ');
    return text;
}

} // namespace

WzChemicalStructureData::WzChemicalStructureData()
{
    setName(recordName);
}

bool WzChemicalStructureData::operator==(const WzChemicalStructureData &other) const
{
    if (m_typed != other.m_typed || m_numClicks != other.m_numClicks || m_rotate != other.m_rotate
        || m_reverse != other.m_reverse || m_reverseH != other.m_reverseH) {
        return false;
    }
    // Entries past m_numClicks may be leftovers, so only live clicks are compared; the counts are
    // already known to be equal. The selection takes no part.
    return std::equal(m_clicks.cbegin(), m_clicks.cbegin() + m_numClicks, other.m_clicks.cbegin());
}

void WzChemicalStructureData::clear()
{
    m_rotate.fill(0);
    m_reverse.fill(0);
    m_reverseH.fill(0);
    m_typed.clear();
    // The array keeps its old entries; the zero count makes them dead.
    m_numClicks = 0;
    m_selectedItem = -1;
    m_selectedStructure = -1;
}

void WzChemicalStructureData::exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode)
{
    archive.exchangeString(QStringLiteral("Typed"), m_typed, mode);
    for (int i = 0; i < kStructures; ++i) {
        const QString number = numberToText(i, -1);
        archive.exchangeInt(QStringLiteral("SRotate") + number, m_rotate[i], mode);
        archive.exchangeInt(QStringLiteral("SReverse") + number, m_reverse[i], mode);
        archive.exchangeInt(QStringLiteral("SReverseH") + number, m_reverseH[i], mode);
    }

    const QString countKey = QStringLiteral("NumClicks");
    if (!WzKeyedArchive::isReading(mode)) {
        archive.exchangeInt(countKey, m_numClicks, mode);
        for (int i = 0; i < m_numClicks; ++i) {
            // A copy is renamed to its key before it is turned into text, so the stored click
            // keeps its own name.
            WzClickRecord named(m_clicks[i]);
            named.setName(clickKey(i));
            QString text = named.toKeyedText(mode);
            archive.exchangeString(clickKey(i), text, mode);
        }
        return;
    }

    // Without a count the clicks stay as they were, though the text and rotations have already
    // been exchanged.
    if (!archive.contains(countKey))
        return;
    int count = m_numClicks;
    archive.exchangeInt(countKey, count, mode);
    // Only the clicks the text really holds count, and never more than the record keeps.
    count = std::clamp(count, 0, int(kMaxClicks));
    for (int i = 0; i < count; ++i) {
        // The first gap ends the list, as live clicks must run from index 0: with NumClicks 5 and
        // keys ~0, ~1 and ~3, the count becomes 2.
        if (!archive.contains(clickKey(i))) {
            count = i;
            break;
        }
        WzClickRecord scratch;
        scratch.setName(clickKey(i));
        scratch.fromKeyedText(archive.valueText(clickKey(i)));
        m_clicks[i] = scratch;
    }
    m_numClicks = count;
}

void WzChemicalStructureData::writeStream(QDataStream &stream) const
{
    // readCurrentStream takes these fields back in the same order and widths, so a change here
    // needs the same change there.
    stream << recordName << streamVersion;
    stream << m_typed << qint32(m_numClicks);
    for (int i = 0; i < kStructures; ++i)
        stream << qint32(m_rotate[i]) << qint32(m_reverse[i]) << qint32(m_reverseH[i]);
    for (int i = 0; i < m_numClicks; ++i)
        m_clicks[i].writeStream(stream);
    stream << endMarker();
}

bool WzChemicalStructureData::readStream(QDataStream &stream, int documentVersion)
{
    if (documentVersion == kCurrentDocumentVersion)
        return readCurrentStream(stream);
    if (documentVersion == kLegacyDocumentVersion)
        return readLegacyStream(stream);
    return false;
}

bool WzChemicalStructureData::readCurrentStream(QDataStream &stream)
{
    qint8 version = 0;
    if (!readRecordHeader(stream, recordName, version))
        return false;
    // Version 0 is a record without a body: nothing more is read, the object stays as it is, and
    // the read succeeds.
    if (version == 0)
        return true;

    // Starting from a copy also carries over the selection, which the stream does not hold.
    WzChemicalStructureData read(*this);
    qint32 count = 0;
    stream >> read.m_typed >> count;
    for (int i = 0; i < kStructures; ++i) {
        qint32 rotate = 0;
        qint32 reverse = 0;
        qint32 reverseH = 0;
        stream >> rotate >> reverse >> reverseH;
        read.m_rotate[i] = rotate;
        read.m_reverse[i] = reverse;
        read.m_reverseH[i] = reverseH;
    }
    if (stream.status() != QDataStream::Ok)
        return false;
    // A damaged count could ask for millions of clicks. At 31 bytes for the smallest one, a count
    // of 10 needs at least 310 bytes.
    if (count < 0 || !streamCanHold(stream, count, kSmallestStreamedClick)) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    // Clicks past the hundredth are read, so the stream stays in step, but not kept.
    for (qint32 i = 0; i < count; ++i) {
        WzClickRecord click;
        if (!click.readStream(stream)) {
            stream.setStatus(QDataStream::ReadCorruptData);
            return false;
        }
        if (i < kMaxClicks)
            read.m_clicks[i] = click;
    }
    read.m_numClicks = std::min<qint32>(count, kMaxClicks);

    // The look-ahead only peeks, so the marker is still there for the next read.
    dumpDataStream(stream, kLookAheadBytes);
    QString marker;
    stream >> marker;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (marker != endMarker()) {
        qCDebug(wzStructure) << "WzChemicalStructureData: wrong end marker";
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    *this = read;
    return true;
}

bool WzChemicalStructureData::readLegacyStream(QDataStream &stream)
{
    WzChemicalStructureData read(*this);
    readLegacyString(stream, read.m_typed);
    quint32 count = 0;
    readLegacyUInt32(stream, count);
    for (int i = 0; i < kStructures; ++i) {
        read.m_rotate[i] = legacyInt(stream);
        read.m_reverse[i] = legacyInt(stream);
        read.m_reverseH[i] = legacyInt(stream);
    }
    if (stream.status() != QDataStream::Ok)
        return false;
    // This form has no name or end marker to check, so the size test and the stream status must
    // catch a wrong count. Ten clicks need 120 bytes.
    if (!streamCanHold(stream, count, kLegacyClickBytes)) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    // Clicks past the limit are read and dropped, and the status test ends the loop at the first
    // failed read.
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        WzClickRecord click;
        click.m_ItemID = legacyInt(stream);
        click.shift = legacyInt(stream);
        click.m_StructNum = legacyInt(stream);
        if (i < quint32(kMaxClicks))
            read.m_clicks[i] = click;
    }
    if (stream.status() != QDataStream::Ok)
        return false;
    read.m_numClicks = int(std::min<quint32>(count, kMaxClicks));
    *this = read;
    return true;
}

void WzChemicalStructureData::dumpDataStream(QDataStream &stream, int count)
{
    QIODevice *device = stream.device();
    if (!device || count <= 0)
        return;
    // Peeking reads the bytes and gives the position back, on any device.
    const QByteArray bytes = device->peek(std::min(count, kLongestLookAhead));
    QString characters;
    for (const char byte : bytes)
        characters += byte == '\0' ? QLatin1Char(' ') : QLatin1Char(byte);
    qCDebug(wzStructure) << "Look ahead:" << characters;
    qCDebug(wzStructure) << "Bytes:" << byteValues(bytes, 0, 32);
    // Rows of 32 bytes follow the requested count: 40 gives a second row, holding at most bytes 32
    // to 39.
    if (count > 32)
        qCDebug(wzStructure) << "Bytes:" << byteValues(bytes, 32, 64);
    if (count > 64)
        qCDebug(wzStructure) << "Bytes:" << byteValues(bytes, 64, 96);
    qCDebug(wzStructure) << "Position:" << device->pos();
}
