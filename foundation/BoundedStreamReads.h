#pragma once

#include <QByteArray>
#include <QString>

class QDataStream;

// Byte arrays of records read from outside: QDataStream's form (a 32-bit big-endian length,
// 0xFFFFFFFF for a null array, then the bytes), refused with ReadCorruptData when the length
// exceeds the limit and with ReadPastEnd when the stream ends early. The bytes are taken in
// steps, so a false length never allocates more than the stream really holds.
bool readBoundedByteArray(QDataStream &stream, QByteArray &bytes, qsizetype limit);

// Writes UTF-8 text in that form; the empty text as length 0.
void writeUtf8Bytes(QDataStream &stream, const QString &text);
