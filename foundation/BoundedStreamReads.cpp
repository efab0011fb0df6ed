#include "BoundedStreamReads.h"

#include <QDataStream>

#include <algorithm>

namespace {

constexpr quint32 nullLength = 0xFFFFFFFF;
constexpr qsizetype readStep = 1024 * 1024;

} // namespace

bool readBoundedByteArray(QDataStream &stream, QByteArray &bytes, qsizetype limit)
{
    bytes.clear();
    quint32 length = 0;
    stream >> length;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (length == nullLength)
        return true;
    if (qsizetype(length) > limit) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    qsizetype done = 0;
    while (done < qsizetype(length)) {
        const qsizetype step = std::min(readStep, qsizetype(length) - done);
        bytes.resize(done + step);
        if (stream.readRawData(bytes.data() + done, int(step)) != int(step)) {
            bytes.clear();
            stream.setStatus(QDataStream::ReadPastEnd);
            return false;
        }
        done += step;
    }
    return true;
}

void writeUtf8Bytes(QDataStream &stream, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    stream.writeBytes(bytes.constData(), uint(bytes.size()));
}
