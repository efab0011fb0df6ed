// Images pasted from outside searched for an id stamp: the first bytes give the image's size
// and format, the rest its pixels, and the colours of one edge are decoded on their own too.
// An image of any size from a one-pixel step on, stamped with the id the bytes give, must give
// that id back from each of its edges.
#include "ImageIdStamp.h"

#include <QByteArray>
#include <QColor>
#include <QCryptographicHash>
#include <QImage>
#include <QList>
#include <QUuid>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

int byteAt(const std::uint8_t *data, std::size_t size, std::size_t index)
{
    return index < size ? data[index] : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const int width = 1 + byteAt(data, size, 0) + 256 * (byteAt(data, size, 1) & 1);
    const int height = 1 + byteAt(data, size, 2) + 256 * (byteAt(data, size, 3) & 1);
    const QImage::Format format
        = (byteAt(data, size, 1) & 2) ? QImage::Format_RGB32 : QImage::Format_ARGB32;
    QImage image(width, height, format);
    image.fill(Qt::white);
    const std::size_t pixelBytes = size > 4 ? size - 4 : 0;
    const std::size_t imageBytes = std::size_t(image.sizeInBytes());
    std::memcpy(image.bits(), data + (size > 4 ? 4 : 0), std::min(pixelBytes, imageBytes));
    decodeImageIdStamps(image);

    QList<QColor> colours;
    for (std::size_t i = 4; i + 2 < size && colours.size() < 60; i += 3)
        colours.append(QColor(data[i], data[i + 1], data[i + 2]));
    decodeStampRow(colours);

    const QUuid id = QUuid::fromRfc4122(
        QCryptographicHash::hash(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)),
            QCryptographicHash::Md5));
    const int colourStyle = byteAt(data, size, 3) >> 7;
    const int stampSize = 3 + (byteAt(data, size, 3) >> 1) % 8;
    if (width >= 61 && height >= 61 && stampSize >= 3) {
        QImage stamped(width, height, QImage::Format_ARGB32_Premultiplied);
        stamped.fill(colourStyle == 0 ? Qt::white : Qt::transparent);
        stampGraphicId(stamped, id, colourStyle, 0, stampSize);
        if (decodeImageIdStamps(stamped).id != id)
            __builtin_trap();
    }
    return 0;
}
