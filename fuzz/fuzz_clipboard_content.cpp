// What another program may put on the clipboard, read as this program reads it: the bytes as SVG
// with an encoded block, as HTML with an image source (an embedded PNG decoded within the
// allocation limit), as image bytes, and as cloud record texts. A source offered for download
// must be a web address, and an id read from a block must be a whole braced id.
#include "ClipboardReading.h"
#include "CloudRecordText.h"
#include "FuzzSetup.h"
#include "WzGraphicDatabaseCloud.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startFuzzApplication<QGuiApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString latin = QString::fromLatin1(bytes);
    const QString text = QString::fromUtf8(bytes);

    const ClipboardSvgBlock block = readClipboardSvgBlock(latin);
    if (!block.id.isEmpty()
        && (block.id.size() != 38
            || QUuid::fromString(block.id).toString().compare(block.id, Qt::CaseInsensitive) != 0))
        __builtin_trap();

    const ClipboardHtmlImage image = findClipboardHtmlImage(text);
    if (image.localFile && !image.source.isEmpty())
        __builtin_trap();
    if (isDownloadableImageSource(image.source)) {
        const QString scheme = QUrl(image.source).scheme().toLower();
        if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
            __builtin_trap();
    }
    if (image.embeddedPng)
        decodePngDataUrl(image.source);
    readClipboardImageBytes(bytes);

    WzGraphicsDatabaseRecord record;
    readCloudRecordText(text, record);
    WzGraphicDatabaseCloud::parseRecord(text);
    return 0;
}
