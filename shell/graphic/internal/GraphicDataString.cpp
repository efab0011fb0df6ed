#include "GraphicDataString.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {

constexpr qsizetype sizeHeaderBytes = 4;
// Deflate shrinks text: a compressed stream far longer than its limit cannot be a keyed text.
constexpr qsizetype maximumDataStringLength = 2 * maximumKeyedTextBytes;

qsizetype claimedSize(const QByteArray &compressed)
{
    const auto byte = [&](int i) { return quint32(quint8(compressed[i])); };
    return qsizetype((byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3));
}

} // namespace

QString encodeDataString(const QString &keyedText)
{
    return QString::fromLatin1(qCompress(keyedText.toUtf8(), -1).toBase64());
}

bool uncompressBounded(const QByteArray &compressed, qsizetype limit, QByteArray &result)
{
    result.clear();
    // qCompress writes the empty text as a size header of 0 and nothing after it.
    if (compressed.size() == sizeHeaderBytes && claimedSize(compressed) == 0)
        return true;
    if (compressed.size() <= sizeHeaderBytes)
        return false;
    const qsizetype expected = claimedSize(compressed);
    if (expected > limit)
        return false;

    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return false;
    stream.next_in
        = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData())) + sizeHeaderBytes;
    const qsizetype inputBytes = compressed.size() - sizeHeaderBytes;
    stream.avail_in = uInt(std::min<qsizetype>(inputBytes, std::numeric_limits<uInt>::max()));

    // The buffer grows with what the stream really holds, never past one byte more than the
    // claimed size: that byte shows a stream longer than it claims.
    QByteArray buffer;
    qsizetype capacity = std::min<qsizetype>(expected + 1, 64 * 1024);
    int status = Z_OK;
    while (status == Z_OK) {
        buffer.resize(capacity);
        const qsizetype written = qsizetype(stream.total_out);
        stream.next_out = reinterpret_cast<Bytef *>(buffer.data()) + written;
        stream.avail_out = uInt(capacity - written);
        status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_OK && stream.avail_out == 0) {
            if (capacity > expected)
                break;
            capacity = std::min(capacity * 2, expected + 1);
        } else if (status == Z_OK) {
            // Progress stopped short of the end of the stream: the input is cut off.
            status = Z_BUF_ERROR;
        }
    }
    const qsizetype produced = qsizetype(stream.total_out);
    inflateEnd(&stream);
    if (status != Z_STREAM_END || produced > expected)
        return false;
    buffer.truncate(produced);
    result = buffer;
    return true;
}

bool decodeDataString(const QString &dataString, QString &keyedText)
{
    keyedText.clear();
    if (dataString.size() > maximumDataStringLength)
        return false;
    QByteArray text;
    if (!uncompressBounded(
            QByteArray::fromBase64(dataString.toLatin1()), maximumKeyedTextBytes, text))
        return false;
    keyedText = QString::fromUtf8(text);
    return true;
}
