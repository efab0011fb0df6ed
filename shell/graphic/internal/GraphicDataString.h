#pragma once

#include <QByteArray>
#include <QString>

// The data string of a graphic: Base64 (standard alphabet, "=" padding) of Qt's qCompress
// (level -1) of the UTF-8 compact keyed text. Data strings arrive from the clipboard, SVG files
// and Office documents, so decoding is bounded: the size the data claims is checked before
// anything is inflated, and inflating never writes beyond it.

// A graphic's keyed text, and so a decoded data string, never exceeds this many UTF-8 bytes.
inline constexpr qsizetype maximumKeyedTextBytes = 64 * 1024 * 1024;

QString encodeDataString(const QString &keyedText);

// The keyed text of a data string; false when the text is not a data string: not Base64, a
// claimed size above the limit, damaged or cut-off compressed data. Characters outside the
// Base64 alphabet are skipped and data after the end of the compressed stream is ignored, so a
// data string still carrying the end tag of its encoded block decodes.
bool decodeDataString(const QString &dataString, QString &keyedText);

// qUncompress's format (a 4-byte big-endian size, then a zlib stream) inflated within the
// claimed size, which must not exceed `limit`.
bool uncompressBounded(const QByteArray &compressed, qsizetype limit, QByteArray &result);
