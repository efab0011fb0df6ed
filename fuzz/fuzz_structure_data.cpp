// Lattora's per-graphic records as documents, the clipboard and the graphic library hand them
// over: the structure data from stream bytes (the current form and the legacy form) and from
// keyed text, the structure options from stream bytes (current and legacy records). A refused
// record must be left as it was; an accepted one must hold at most a hundred clicks and read
// back from what it writes.
#include "StreamVersionScope.h"
#include "WzChemicalStructureData.h"
#include "WzKeyedArchive.h"
#include "WzLOptions.h"

#include "FuzzSetup.h"

#include <QByteArray>
#include <QDataStream>
#include <QGuiApplication>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

WzChemicalStructureData sentinel()
{
    WzChemicalStructureData data;
    data.m_typed = QStringLiteral("sentinel");
    data.m_numClicks = 1;
    data.m_clicks[0].m_ItemID = 7;
    return data;
}

void checkAccepted(const WzChemicalStructureData &data)
{
    if (data.m_numClicks < 0 || data.m_numClicks > WzChemicalStructureData::kMaxClicks)
        __builtin_trap();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(storedStreamVersion);
    data.writeStream(out);
    QDataStream in(bytes);
    in.setVersion(storedStreamVersion);
    WzChemicalStructureData again;
    if (!again.readStream(in, 2) || !(again == data))
        __builtin_trap();
}

void readStructureStream(const QByteArray &bytes, int documentVersion)
{
    QDataStream in(bytes);
    in.setVersion(storedStreamVersion);
    WzChemicalStructureData data = sentinel();
    if (data.readStream(in, documentVersion))
        checkAccepted(data);
    else if (!(data == sentinel()))
        __builtin_trap();
}

void readStructureText(const QString &text, WzKeyedArchive::Mode mode)
{
    WzChemicalStructureData data;
    data.fromKeyedText(text);
    if (data.m_numClicks < 0 || data.m_numClicks > WzChemicalStructureData::kMaxClicks)
        __builtin_trap();
    const QString written = data.toKeyedText(mode);
    WzChemicalStructureData again;
    again.fromKeyedText(written);
    if (again.toKeyedText(mode) != written)
        __builtin_trap();
}

void readOptions(const QByteArray &bytes, int version)
{
    QDataStream in(bytes);
    in.setVersion(version);
    WzLOptions options;
    options.TextFrontNum = 9.5;
    const WzLOptions before = options;
    in >> options;
    if (in.status() != QDataStream::Ok && !(options == before))
        __builtin_trap();
    QByteArray written;
    QDataStream out(&written, QIODevice::WriteOnly);
    out.setVersion(version);
    out << options;

    QDataStream legacy(bytes);
    WzLOptions fromLegacy = before;
    if (!fromLegacy.readLegacyStream(legacy) && !(fromLegacy == before))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startFuzzApplication<QGuiApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    readStructureStream(bytes, 2);
    readStructureStream(bytes, 1);
    const WzKeyedArchive::Mode mode
        = size % 2 ? WzKeyedArchive::WriteCompact : WzKeyedArchive::WriteVerbose;
    readStructureText(QString::fromUtf8(bytes), mode);
    readOptions(bytes, storedStreamVersion);
    return 0;
}
