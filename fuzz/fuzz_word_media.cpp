// Word documents from outside: arbitrary bytes read as a ".docx" ZIP archive for its media
// SVGs, whose encoded blocks are then looked for. The reader must stay inside the bytes, keep to
// its caps, and only ever give plain file names of the media folder.
#include "EncodedBlock.h"
#include "FuzzSetup.h"
#include "WordMediaArchive.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startFuzzApplication<QGuiApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    WordMediaLimits limits;
    limits.maxEntryBytes = 1 << 20;
    limits.maxTotalBytes = 4 << 20;
    qint64 total = 0;
    for (const WordMediaPicture &picture : readWordMediaPictures(bytes, limits)) {
        const QString &name = picture.fileName;
        if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('/'))
            || name.contains(QLatin1Char('\\'))
            || wordMediaFileName("word/media/" + name.toUtf8()) != name)
            __builtin_trap();
        if (picture.bytes.size() > limits.maxEntryBytes)
            __builtin_trap();
        total += picture.bytes.size();
        const QString block = findEncodedPaths(QString::fromUtf8(picture.bytes));
        encodedBlockId(block);
        encodedBlockDataString(block);
    }
    if (total > limits.maxTotalBytes)
        __builtin_trap();
    return 0;
}
