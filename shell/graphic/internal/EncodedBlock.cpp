/*
 * Turns a graphic's block text into polygon points and reads it back from SVG path data. Reading
 * starts in findEncodedPaths, which picks a path; decodeEncodedPath then undoes the SVG writer's
 * scaling. The last two functions cut the id and the data out of the decoded block by fixed
 * positions, so they rely on the layout that encodedBlockText writes.
 */
#include "EncodedBlock.h"

#include "ImageIdStamp.h"

#include <QStringList>

#include <cmath>

namespace {

const QString blockStart = QStringLiteral("WzEncoded");
const QString blockEnd = QStringLiteral("/WzEncoded");
constexpr QChar padding = QLatin1Char('_');
constexpr double codeOffset = 150.0;

// "WzEncoded:" takes 10 characters, so tag and date must have 13 together: 10 + 13 + 2 colons =
// 25. The id ends at 56, a colon stands at 57 and the data starts at 58.
constexpr qsizetype idStart = 25;
constexpr qsizetype idLength = 32;
constexpr qsizetype dataStart = 58;
constexpr qsizetype shortestBlockWithData = 61;

// Only characters of a block can be carried: letters, digits and + / = : . _
bool isBlockCode(double code)
{
    return std::isfinite(code) && code >= 32.0 && code < 127.0;
}

// The distance of a character's coordinate from 0, before the writer's scale and offset.
double depth(QChar c)
{
    return codeOffset - c.unicode();
}

QString pathDataAt(const QString &svg, qsizetype quote)
{
    const qsizetype end = svg.indexOf(QLatin1Char('"'), quote + 1);
    return end < 0 ? QString() : svg.mid(quote + 1, end - quote - 1);
}

} // namespace

QString encodedBlockText(
    const QString &tag, const QString &date, const QString &compactId, const QString &dataString)
{
    return QStringLiteral("WzEncoded:") + tag + QLatin1Char(':') + date + QLatin1Char(':')
        + compactId + QLatin1Char(':') + dataString + blockEnd;
}

QPolygonF encodedBlockPolygon(const QString &block)
{
    QString text = block;
    if (text.size() % 2 == 1)
        text += padding;
    QPolygonF polygon;
    polygon.reserve(text.size() / 2);
    for (qsizetype k = 0; k + 1 < text.size(); k += 2)
        polygon.append(QPointF(text[k].unicode() - codeOffset, text[k + 1].unicode() - codeOffset));
    return polygon;
}

QString decodeEncodedPath(const QString &pathData)
{
    QString numbers = pathData;
    numbers.remove(QLatin1Char('L'));
    numbers.remove(QLatin1Char('M'));
    numbers.remove(QLatin1Char(' '));
    numbers.remove(QLatin1Char(','));
    // A block's coordinates are all negative, so the minus signs alone part the numbers:
    // "M-63,-28" (W and z) has become "-63-28" and gives 63 and 28, without their signs.
    const QStringList parts = numbers.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    if (parts.size() < 5)
        return QString();
    QList<double> values;
    values.reserve(parts.size());
    for (const QString &part : parts) {
        bool ok = false;
        const double value = part.toDouble(&ok);
        if (!ok || !std::isfinite(value))
            return QString();
        values.append(value);
    }

    // The first four characters W, z, E, n have the known depths 63, 28, 81 and 40. If the x
    // values read 126 and 162, sx is 36 / 18 = 2 and ox is 63 - 126 / 2 = 0.
    const double sx = (values[2] - values[0]) / (depth(blockStart[2]) - depth(blockStart[0]));
    const double ox = depth(blockStart[0]) - values[0] / sx;
    const double sy = (values[3] - values[1]) / (depth(blockStart[3]) - depth(blockStart[1]));
    const double oy = depth(blockStart[1]) - values[1] / sy;
    // Two equal values make a scale 0 and the division by it infinite or NaN; such a path is no
    // block.
    if (!std::isfinite(ox) || !std::isfinite(oy) || sx == 0.0 || sy == 0.0)
        return QString();

    QString block;
    block.reserve(values.size());
    for (qsizetype i = 0; i + 1 < values.size(); i += 2) {
        const double x = codeOffset - std::round(values[i] / sx + ox);
        const double y = codeOffset - std::round(values[i + 1] / sy + oy);
        // Has to come before the casts below, since converting a double outside ushort's range is
        // undefined.
        if (!isBlockCode(x) || !isBlockCode(y))
            return QString();
        block += QChar(ushort(x));
        block += QChar(ushort(y));
    }
    // A whole block ends in "d", so a final "_" can only be the padding.
    if (block.endsWith(padding))
        block.chop(1);
    if (!block.startsWith(blockStart) || !block.endsWith(blockEnd))
        return QString();
    return block;
}

QString findEncodedPaths(const QString &svg)
{
    const QString stroke = QString::fromLatin1(encodedPathStroke);
    const QString dataAttribute = QStringLiteral("d=\"");
    const qsizetype s = svg.indexOf(stroke);
    const qsizetype before
        = s < 0 ? svg.lastIndexOf(dataAttribute) : svg.lastIndexOf(dataAttribute, s);
    QString block;
    if (before >= 0)
        block = decodeEncodedPath(pathDataAt(svg, before + dataAttribute.size() - 1));
    if (block.isEmpty() && s >= 0) {
        const qsizetype after = svg.indexOf(dataAttribute, s);
        if (after >= 0)
            block = decodeEncodedPath(pathDataAt(svg, after + dataAttribute.size() - 1));
    }
    return block;
}

QString encodedBlockId(const QString &block)
{
    if (block.size() < idStart + idLength)
        return QString();
    return expandUuidText(block.mid(idStart, idLength));
}

QString encodedBlockDataString(const QString &block)
{
    return block.size() < shortestBlockWithData ? QString() : block.mid(dataStart);
}
