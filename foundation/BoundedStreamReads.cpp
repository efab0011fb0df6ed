#include "BoundedStreamReads.h"

#include "StreamVersionScope.h"

#include <QColor>
#include <QDataStream>
#include <QFont>
#include <QIODevice>

#include <algorithm>
#include <cmath>

namespace {

constexpr quint32 nullLength = 0xFFFFFFFF;
constexpr qsizetype readStep = 1024 * 1024;

// Qt's font form has carried a list of families since 5.13, after the fields of its 5.12 form.
// The look-ahead that finds its count sees at most this much; a family name longer than that
// is no font.
constexpr qint64 fontLookAheadBytes = 64 * 1024;
// A QString in the stream takes its 32-bit length at least.
constexpr qint64 smallestStringBytes = 4;
// Where the device cannot tell what is left, a list of families longer than this is refused.
constexpr quint32 mostFamiliesUnbounded = 1024;

enum class FamilyCount
{
    Fits,
    TooLarge,
    NotThere
};

// Looks ahead at the families count without consuming anything: QDataStream reads straight
// from its device, so a peek at the device sees what the stream reads next.
FamilyCount peekFamilyCount(const QDataStream &stream)
{
    QIODevice *device = stream.device();
    if (!device)
        return FamilyCount::NotThere;
    const QByteArray ahead = device->peek(fontLookAheadBytes);
    QDataStream prefix(ahead);
    prefix.setByteOrder(stream.byteOrder());
    prefix.setFloatingPointPrecision(stream.floatingPointPrecision());
    {
        StreamVersionScope version(prefix, QDataStream::Qt_5_12);
        QFont ignored;
        prefix >> ignored;
    }
    quint32 count = 0;
    prefix >> count;
    if (prefix.status() != QDataStream::Ok)
        return FamilyCount::NotThere;
    const qint64 left = streamBytesLeft(stream);
    if (left < 0)
        return count <= mostFamiliesUnbounded ? FamilyCount::Fits : FamilyCount::TooLarge;
    const qint64 leftAfterCount = left - prefix.device()->pos();
    return qint64(count) * smallestStringBytes <= leftAfterCount ? FamilyCount::Fits
                                                                 : FamilyCount::TooLarge;
}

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

qint64 streamBytesLeft(const QDataStream &stream)
{
    const QIODevice *device = stream.device();
    if (!device || device->isSequential())
        return -1;
    return std::max<qint64>(device->bytesAvailable(), 0);
}

bool streamCanHold(const QDataStream &stream, qint64 count, qint64 itemBytes)
{
    if (count < 0)
        return false;
    const qint64 left = streamBytesLeft(stream);
    if (left < 0)
        return true;
    return itemBytes <= 0 || count <= left / itemBytes;
}

bool isWritableFont(const QFont &font)
{
    if (font.families().isEmpty() || font.family().isEmpty())
        return false;
    const double points = font.pointSizeF();
    if (std::isfinite(points) && points > 0.0)
        return true;
    return points == -1.0 && font.pixelSize() > 0;
}

bool readStreamedFont(QDataStream &stream, QFont &font)
{
    if (stream.status() != QDataStream::Ok)
        return false;
    if (stream.version() >= QDataStream::Qt_5_13) {
        switch (peekFamilyCount(stream)) {
        case FamilyCount::Fits:
            break;
        case FamilyCount::TooLarge:
            stream.setStatus(QDataStream::ReadCorruptData);
            return false;
        case FamilyCount::NotThere:
            stream.setStatus(QDataStream::ReadPastEnd);
            return false;
        }
    }
    QFont read;
    stream >> read;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (!isWritableFont(read)) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    font = read;
    return true;
}

bool readStreamedColor(QDataStream &stream, QColor &color)
{
    if (stream.status() != QDataStream::Ok)
        return false;
    // From Qt 4 on a colour is its colour model byte and five 16-bit fields.
    constexpr int colorBytes = 1 + 5 * 2;
    QIODevice *device = stream.device();
    if (stream.version() >= QDataStream::Qt_4_0 && device) {
        const QByteArray model = device->peek(1);
        if (model.size() == 1 && quint8(model[0]) > quint8(QColor::ExtendedRgb)) {
            stream.skipRawData(colorBytes);
            stream.setStatus(QDataStream::ReadCorruptData);
            return false;
        }
    }
    QColor read;
    stream >> read;
    if (stream.status() != QDataStream::Ok)
        return false;
    color = read;
    return true;
}
