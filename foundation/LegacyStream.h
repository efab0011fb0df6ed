#pragma once

#include <QString>
#include <QtGlobal>

class QDataStream;

// Readers of the field forms of the older Windows archive format: 8-bit length-prefixed
// strings and little-endian binary fields, whatever byte order the stream is set to.
// A stream that ends inside a field sets QDataStream::ReadPastEnd and the value is 0 or empty.

void readLegacyUInt16(QDataStream &stream, quint16 &value);
void readLegacyUInt32(QDataStream &stream, quint32 &value);

// Eight raw bytes taken from the device as a little-endian 64-bit value (callers take it as a
// double with std::bit_cast); 0 when fewer than eight bytes are left.
void readLegacyRaw8(QDataStream &stream, quint64 &value);

void readLegacyBool(QDataStream &stream, bool &value);

// A length-prefixed 8-bit string read as UTF-8 up to its first zero byte. Strings of 10000
// bytes or more are skipped and give the empty text; a length beyond what the stream holds
// ends the read (ReadPastEnd) at the end of the stream.
void readLegacyString(QDataStream &stream, QString &value);

// Positions the stream's device on the length byte of an old record named `tag` within the
// first 500000 bytes from the current position: on the first occurrence of the tag when
// `firstOccurrence` is set, otherwise on the last occurrence before the record's end marker
// "/tag/". Returns false, leaving the position after the bytes read, when the tag is absent.
bool seekToTagInStream(QDataStream &stream, const QString &tag, bool firstOccurrence);
