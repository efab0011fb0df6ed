/*
 * Picks graphic ids, encoded data strings and images out of clipboard text and bytes, and answers
 * unusable input with an empty or null value. For HTML, findClipboardHtmlImage finds the source,
 * decodePngDataUrl decodes its Base64 part and readClipboardImageBytes turns the bytes into an
 * image. The functions keep no state between calls.
 */
#include "ClipboardReading.h"

#include "EncodedBlock.h"

#include <QBuffer>
#include <QImageReader>
#include <QUrl>

namespace {

const QString pngDataUrlStart = QStringLiteral("data:image/png;base64");
const QString pngDataUrlPrefix = QStringLiteral("data:image/png;base64,");

// The source that starts at start and ends before the next double quote; empty when either
// position lies outside the text.
QString sourceFrom(const QString &html, qsizetype start)
{
    if (start < 0 || start >= html.size())
        return QString();
    const qsizetype end = html.indexOf(QLatin1Char('"'), start);
    if (end < 0)
        return QString();
    return html.mid(start, end - start);
}

// Whether the text is a braced UUID and nothing else; the nil id counts, as a graphic that has
// none yet writes it into its block.
bool isBracedUuid(const QString &text)
{
    // 38 is the 36 characters of a UUID plus two braces. Text that does not parse gives the nil
    // id, so printing the result and comparing it with the input tells a written nil id from a
    // damaged one.
    return text.size() == 38
        && QUuid::fromString(text).toString(QUuid::WithBraces).compare(text, Qt::CaseInsensitive)
        == 0;
}

} // namespace

ClipboardSvgBlock readClipboardSvgBlock(const QString &svg)
{
    if (svg.size() > maximumClipboardTextBytes)
        return {};
    const QString block = findEncodedPaths(svg);
    const QString id = encodedBlockId(block);
    // A block whose id is damaged cannot be trusted to carry the graphic it names either.
    if (!isBracedUuid(id))
        return {};
    return {id, encodedBlockDataString(block)};
}

ClipboardHtmlImage findClipboardHtmlImage(const QString &html)
{
    ClipboardHtmlImage image;
    if (html.size() > maximumClipboardTextBytes)
        return image;
    const QString embedded = QStringLiteral("src=\"") + pngDataUrlStart;
    image.googleDocs = html.contains(QLatin1String("id=\"docs-internal-guid"));
    image.embeddedPng = html.contains(embedded);

    const QString afterImg = QStringLiteral("<img ") + embedded;
    qsizetype start = -1;
    // Adding the whole match and taking off the data URL start lands on the "d" of "data:", ten
    // characters after "<img". In the other two cases the 5 steps over src= and its opening quote.
    if (const qsizetype at = html.indexOf(afterImg); at >= 0)
        start = at + afterImg.size() - pngDataUrlStart.size();
    else if (const qsizetype anywhere = html.indexOf(embedded); anywhere >= 0)
        start = anywhere + 5;
    else if (const qsizetype first = html.indexOf(QLatin1String("src=")); first >= 0)
        start = first + 5;
    // When nothing matched, start is still -1 and the source comes out empty.
    image.source = sourceFrom(html, start);
    if (image.source.contains(QLatin1String("file:///"))) {
        image.localFile = true;
        image.source.clear();
    }
    return image;
}

QImage decodePngDataUrl(const QString &source)
{
    if (!source.startsWith(pngDataUrlPrefix) || source.size() > maximumClipboardTextBytes)
        return QImage();
    const QByteArray::FromBase64Result decoded
        = QByteArray::fromBase64Encoding(source.mid(pngDataUrlPrefix.size()).toLatin1());
    if (!decoded)
        return QImage();
    return readClipboardImageBytes(*decoded);
}

QImage readClipboardImageBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return QImage();
    // QBuffer needs a non-const array that outlives it, hence the local copy.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return QImage();
    QImageReader reader(&buffer);
    // A small compressed file can declare huge dimensions; past this limit the read fails and a
    // null image is returned.
    reader.setAllocationLimit(clipboardImageAllocationMegabytes);
    QImage image;
    if (!reader.read(&image))
        return QImage();
    return image;
}

bool isDownloadableImageSource(const QString &source)
{
    const QUrl url(source, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

QUuid exactGraphicId(const QString &text)
{
    // 36 characters is the bare form and 38 the braced one. The comparison below rejects a text of
    // the right length in another shape, such as a bare id followed by two extra characters.
    if (text.size() != 36 && text.size() != 38)
        return QUuid();
    const QUuid id(text);
    if (id.isNull())
        return id;
    const QUuid::StringFormat form = text.size() == 38 ? QUuid::WithBraces : QUuid::WithoutBraces;
    return id.toString(form).compare(text, Qt::CaseInsensitive) == 0 ? id : QUuid();
}
