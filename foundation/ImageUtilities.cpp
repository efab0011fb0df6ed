#include "ImageUtilities.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

// Scans whole rows or columns of one ARGB32 copy of the image for content pixels. The size and
// the pixels are taken once: a column scan visits every row, and QImage's accessors are calls.
class ContentScanner
{
public:
    ContentScanner(const QImage &image, QRgb background1, QRgb background2)
        : m_image(image.convertToFormat(QImage::Format_ARGB32))
        , m_width(m_image.width())
        , m_height(m_image.height())
        , m_pixels(reinterpret_cast<const QRgb *>(m_image.constBits()))
        , m_stride(m_image.bytesPerLine() / qsizetype(sizeof(QRgb)))
        , m_background1(background1)
        , m_background2(background2)
    {
    }

    bool rowHasContent(int y) const
    {
        if (y < 0 || y >= m_height)
            return false;
        const QRgb *line = m_pixels + y * m_stride;
        return std::any_of(line, line + m_width, [this](QRgb value) { return isContent(value); });
    }

    bool columnHasContent(int x) const
    {
        if (x < 0 || x >= m_width)
            return false;
        const QRgb *pixel = m_pixels + x;
        for (int y = 0; y < m_height; ++y, pixel += m_stride) {
            if (isContent(*pixel))
                return true;
        }
        return false;
    }

private:
    bool isContent(QRgb value) const { return value != m_background1 && value != m_background2; }

    QImage m_image;
    int m_width;
    int m_height;
    const QRgb *m_pixels;
    qsizetype m_stride;
    QRgb m_background1;
    QRgb m_background2;
};

// Steps line by line from `start` towards `direction` until a line with content, or until a
// line past the limit has been tested. Every line is tested: a scan in steps of several lines
// would miss thin content (a rule, a dot) between its samples and crop it away.
template<typename HasContent, typename PastLimit>
int findFirstContentLine(int start, int direction, HasContent hasContent, PastLimit pastLimit)
{
    int line = start;
    while (!hasContent(line) && !pastLimit(line))
        line += direction;
    return line;
}

} // namespace

QRectF findImageContentRect(
    const QImage &image, int margin, QRgb background1, QRgb background2, const QRect &searchRect)
{
    const int w = image.width();
    const int h = image.height();
    QRectF result(0, 0, w, h);
    if (w < 1 || h < 1)
        return result;

    // Lines outside the image hold no content; limiting the search to it only shortens scans.
    const int left = std::clamp(searchRect.left(), 0, w);
    const int top = std::clamp(searchRect.top(), 0, h);
    const int right = searchRect.right() < 1 ? w : std::min(searchRect.right(), w);
    const int bottom = searchRect.bottom() < 1 ? h : std::min(searchRect.bottom(), h);

    const ContentScanner scanner(image, background1, background2);
    auto row = [&](int y) { return scanner.rowHasContent(y); };
    auto column = [&](int x) { return scanner.columnHasContent(x); };

    const int topRow = findFirstContentLine(top, 1, row, [&](int y) { return y >= bottom; });
    const int bottomRow = findFirstContentLine(bottom - 1, -1, row, [&](int y) { return y < top; });
    const int leftColumn = findFirstContentLine(left, 1, column, [&](int x) { return x >= right; });
    const int rightColumn
        = findFirstContentLine(right - 1, -1, column, [&](int x) { return x < left; });

    result.setCoords(std::max(leftColumn - margin, 0), std::max(topRow - margin, 0),
        std::min(rightColumn + margin, w - 1), std::min(bottomRow + margin, h - 1));
    return result;
}

int extendImageRows(QImage &image, bool transparentFill, int dpi, double baselineY)
{
    const double pxPerPt = dpi / 72.0;
    const int step = int(std::lround(pxPerPt));
    if (step == 0 || !std::isfinite(baselineY))
        return 0;
    const int baseline = int(std::lround(std::clamp(baselineY, -1.0e9, 1.0e9)));
    const int originalHeight = image.height();

    int remainder = 0;
    int depth = originalHeight;
    if (baseline != -1) {
        depth = originalHeight - baseline;
        remainder = depth % step;
    }
    // At resolutions whose points are not whole pixels the padded height can come out one row
    // short of the original; padding never cuts rows off.
    const int newHeight = std::max(int(originalHeight + pxPerPt - remainder - 1), originalHeight);
    if (remainder > 0) {
        image = image.copy(0, 0, image.width(), newHeight);
        const QColor fill = transparentFill ? QColor(0, 0, 0, 0) : QColor(Qt::white);
        for (int y = originalHeight; y < newHeight; ++y) {
            for (int x = 0; x < image.width(); ++x)
                image.setPixelColor(x, y, fill);
        }
        depth = int(pxPerPt - remainder + depth);
    }
    return std::min(int(-std::lround(depth / pxPerPt)), 0);
}

QString htmlImageTag(const QImage &image, const QString &id)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("<img alt=\"Volqen Image\" id=\"%1\" src=\"data:image/png;base64,%2\">")
        .arg(id, QString::fromLatin1(png.toBase64()));
}
