// Constants and constant sets from stream bytes: the first byte picks the record and the version
// of the constant forms, the rest is the stream. A record read in the newest forms must write
// again and read back to the same bytes; a stream that ends early must leave the record as it was.
#include "ConstantStream.h"
#include "WzConstant.h"
#include "WzConstantSet.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#include <cstddef>
#include <cstdint>
#include <iterator>

namespace {

constexpr int versions[] = {ConstantFormVersion::current, 24, ConstantFormVersion::legacy4,
    ConstantFormVersion::legacy3, 2};

QByteArray written(const WzConstantSet &set)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    writeConstantSet(set, stream);
    return bytes;
}

QByteArray written(const WzConstant &constant)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    writeConstant(constant, stream);
    return bytes;
}

template<typename Record, typename Load>
void readAndWriteAgain(
    Record &record, Record &again, const QByteArray &bytes, int version, Load load)
{
    const QByteArray before = written(record);
    QDataStream stream(bytes);
    load(record, stream, version);
    if (stream.status() != QDataStream::Ok) {
        if (written(record) != before)
            __builtin_trap();
        return;
    }
    const QByteArray first = written(record);
    QDataStream back(first);
    if (!load(again, back, ConstantFormVersion::current) || back.status() != QDataStream::Ok
        || written(again) != first)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const int selector = data[0];
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    const int version = versions[(selector >> 1) % std::size(versions)];
    if (selector & 1) {
        WzConstantSet set;
        WzConstantSet again;
        readAndWriteAgain(set, again, bytes, version, loadConstantSet);
    } else {
        WzConstant constant(QStringLiteral("a"), QStringLiteral("1"), nullptr);
        WzConstant again(QStringLiteral("a"), QStringLiteral("1"), nullptr);
        readAndWriteAgain(constant, again, bytes, version, loadConstant);
    }
    return 0;
}
