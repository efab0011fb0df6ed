/*
 * Copies, compares and stores one click as three whole numbers, either through a keyed archive or
 * as a binary stream record. The stream form is the name, a version byte, the three numbers and
 * the name again between slashes; reading and writing must keep the same order and widths.
 */
#include "WzClickRecord.h"

#include "RecordHeader.h"
#include "WzKeyedArchive.h"

#include <QDataStream>
#include <QString>

namespace {

const QString recordName = QStringLiteral("WzClickRecord");
constexpr qint8 streamVersion = 1;

} // namespace

WzClickRecord::WzClickRecord()
{
    setName(recordName);
}

WzClickRecord::WzClickRecord(const WzClickRecord &other)
    : WzFileBase(other)
{
    // Set explicitly, since the assignment below doesn't touch the name.
    setName(recordName);
    *this = other;
}

WzClickRecord &WzClickRecord::operator=(const WzClickRecord &other)
{
    m_ItemID = other.m_ItemID;
    shift = other.shift;
    m_StructNum = other.m_StructNum;
    return *this;
}

bool WzClickRecord::operator==(const WzClickRecord &other) const
{
    return m_ItemID == other.m_ItemID && shift == other.shift && m_StructNum == other.m_StructNum;
}

void WzClickRecord::exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode)
{
    archive.exchangeInt(QStringLiteral("m_ItemID"), m_ItemID, mode);
    archive.exchangeInt(QStringLiteral("shift"), shift, mode);
    archive.exchangeInt(QStringLiteral("m_StructNum"), m_StructNum, mode);
}

void WzClickRecord::writeStream(QDataStream &stream) const
{
    stream << recordName << streamVersion;
    // Cast to qint32 so that each number takes four bytes whatever the size of int.
    stream << qint32(m_ItemID) << qint32(shift) << qint32(m_StructNum);
    stream << QString(QLatin1Char('/') + recordName + QLatin1Char('/'));
}

bool WzClickRecord::readStream(QDataStream &stream)
{
    qint8 version = 0;
    if (!readRecordHeader(stream, recordName, version))
        return false;
    if (version == 0)
        return true;
    qint32 item = 0;
    qint32 shiftHeld = 0;
    qint32 structure = 0;
    QString marker;
    // Read into locals first: the members change only after the status and the end marker have
    // both passed.
    stream >> item >> shiftHeld >> structure >> marker;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (marker != QLatin1Char('/') + recordName + QLatin1Char('/')) {
        // Marks the stream itself, so that a caller reading further records can see the damage
        // too.
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    m_ItemID = item;
    shift = shiftHeld;
    m_StructNum = structure;
    return true;
}
