#pragma once

#include <QByteArray>
#include <QString>

class QColor;
class QDataStream;
class QFont;

// Byte arrays of records read from outside: QDataStream's form (a 32-bit big-endian length,
// 0xFFFFFFFF for a null array, then the bytes), refused with ReadCorruptData when the length
// exceeds the limit and with ReadPastEnd when the stream ends early. The bytes are taken in
// steps, so a false length never allocates more than the stream really holds.
bool readBoundedByteArray(QDataStream &stream, QByteArray &bytes, qsizetype limit);

// Writes UTF-8 text in that form; the empty text as length 0.
void writeUtf8Bytes(QDataStream &stream, const QString &text);

// The bytes that the stream's device still holds, or -1 where it cannot tell (a pipe, a socket).
qint64 streamBytesLeft(const QDataStream &stream);

// Whether `count` items of at least `itemBytes` bytes each can still follow in the stream,
// asked before anything is reserved for them. A negative count never can; on a device that
// cannot tell any other count can, and a false one ends in a short read.
bool streamCanHold(const QDataStream &stream, qint64 count, qint64 itemBytes);

// A QFont in Qt's stream form at the stream's version. Where that form carries a list of
// families, its count is checked against the bytes left before Qt reserves room for it. A font
// without a family, or whose size is neither a finite positive point size nor a positive pixel
// size, is refused with ReadCorruptData (nothing could write it again); `font` then stays as it
// was.
bool readStreamedFont(QDataStream &stream, QFont &font);

// Whether a font read from outside names a family and has a usable size.
bool isWritableFont(const QFont &font);

// A QColor in Qt's stream form. Qt keeps whatever colour model byte it reads, and a colour whose
// model is none of Qt's is undefined to use; such a colour is refused with ReadCorruptData (its
// bytes skipped) and `color` stays as it was.
bool readStreamedColor(QDataStream &stream, QColor &color);
