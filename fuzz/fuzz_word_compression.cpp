// Any bytes as a Word document to compress: the document is copied with its TIFF pictures as PNG
// only when it reads whole, and a copy made must be an archive that reads again, with no more
// files than the document had.
#include "WordFileCompression.h"

#include "FuzzSetup.h"

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QString>
#include <QTemporaryDir>
#include <private/qzipreader_p.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startFuzzApplication<QGuiApplication>(argc, argv);
    // A picture in the archive is decoded: one that claims a huge canvas stops at this limit.
    QImageReader::setAllocationLimit(64);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir folder;
    const QString source = folder.filePath(QStringLiteral("document.docx"));
    const QString target = folder.filePath(QStringLiteral("document (compressed).docx"));
    {
        QFile file(source);
        if (!file.open(QIODevice::WriteOnly))
            __builtin_trap();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    QFile::remove(target);
    if (!compressWordFile(source, target))
        return 0;
    QZipReader original(source);
    QZipReader copy(target);
    if (!copy.isReadable() || copy.status() != QZipReader::NoError
        || copy.count() > original.count())
        __builtin_trap();
    return 0;
}
