// SVG from outside: path data read into a painter path at several scales, single points, and
// the text corrections that exported SVG goes through (width and height set, then tidied).
#include "SvgPathParser.h"
#include "SvgUtilities.h"

#include <QPainterPath>
#include <QPointF>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const double scale : {1.0, 0.01, 1000.0}) {
        const QPainterPath path = parseSvgPathData(text, scale, scale);
        path.boundingRect();
        parseSvgPoint(text, scale, -scale);
    }
    QString svg = setSvgWidthAttribute(setSvgHeightAttribute(text, 12.5), 1e9);
    tidySvgText(svg);
    return 0;
}
