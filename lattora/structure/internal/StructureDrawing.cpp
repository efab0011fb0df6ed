/*
 * Measures texts, changes painter state sparingly and works out the directions, boxes and electron
 * marks of structure drawings. measure() looks a text up in a table kept per thread and shapes it
 * only on a miss. measureOnly() raises a per-thread counter that paints() reads, so code that asks
 * paints() can run once to lay out and again to draw. The helpers that set state or draw use their
 * painter unchecked and need a real one.
 */
#include "StructureDrawing.h"

#include "StructureDirections.h"
#include "WzChemicalBond.h"
#include "WzChemicalStructureData.h"
#include "WzLOptions.h"

#include <QHash>
#include <QLineF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

struct MeasureKey
{
    QString text;
    QFont font;
    int dpiX;
    int dpiY;

    bool operator==(const MeasureKey &other) const
    {
        return dpiX == other.dpiX && dpiY == other.dpiY && text == other.text && font == other.font;
    }
};

// Hashes the same fields that operator== compares; a field hashed here but not compared there
// would let equal keys miss each other.
size_t qHash(const MeasureKey &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.text, key.font, key.dpiX, key.dpiY);
}

// Enough for the labels, counts and charges of many documents; past it the texts of earlier
// documents are forgotten rather than kept for the whole session.
constexpr qsizetype kRememberedTexts = 4096;

// How many measureOnly calls are running on this thread.
thread_local int measuringDepth = 0;

} // namespace

namespace StructureDrawing {

QColor inkColor(const WzLOptions &options)
{
    return options.fontColor.color.isValid() ? options.fontColor.color : QColor(Qt::black);
}

QFont labelFont(const WzLOptions &options)
{
    return options.fontColor.font;
}

QFont smallFont(const WzLOptions &options)
{
    // A QFont holds either a point size or a pixel size and reports the other as -1, so the one in
    // use is scaled. At a factor of 0.7, 15 pixels become 10, cut from 10.5. The floor of 1 keeps
    // tiny fonts at a size Qt accepts.
    QFont font = options.fontColor.font;
    const double factor = options.wzmOptions.TextSub;
    if (font.pointSizeF() > 0)
        font.setPointSizeF(std::max(1.0, font.pointSizeF() * factor));
    else if (font.pixelSize() > 0)
        font.setPixelSize(std::max(1, int(font.pixelSize() * factor)));
    return font;
}

QFontMetrics metrics(QPainter *painter, const QFont &font)
{
    return painter && painter->device() ? QFontMetrics(font, painter->device())
                                        : QFontMetrics(font);
}

TextMeasure measure(QPainter *painter, const QFont &font, const QString &text)
{
    const auto measured = [&] {
        const QFontMetrics fm = metrics(painter, font);
        return TextMeasure {
            fm.size(Qt::TextSingleLine, text), fm.horizontalAdvance(text), fm.descent()};
    };
    const QPaintDevice *device = painter ? painter->device() : nullptr;
    // Without a device the screen decides the resolution, and it may change under us.
    if (!device)
        return measured();
    // Each thread that draws keeps its own, so no lock is taken on the way.
    thread_local QHash<MeasureKey, TextMeasure> remembered;
    MeasureKey key {text, font, device->logicalDpiX(), device->logicalDpiY()};
    if (const auto found = remembered.constFind(key); found != remembered.cend())
        return *found;
    // Checked before the insertion, so a thread's table never grows past the limit.
    if (remembered.size() >= kRememberedTexts)
        remembered.clear();
    const TextMeasure result = measured();
    remembered.insert(std::move(key), result);
    return result;
}

bool paints(const QPainter *painter)
{
    return measuringDepth == 0 && painter && painter->isActive();
}

void measureOnly(const std::function<void()> &work)
{
    // A depth and not a flag: after a nested call returns, painting stays off until the outermost
    // one is done.
    ++measuringDepth;
    work();
    --measuringDepth;
}

void usePen(QPainter *painter, const QPen &pen)
{
    if (painter->pen() != pen)
        painter->setPen(pen);
}

void useBrush(QPainter *painter, const QBrush &brush)
{
    if (painter->brush() != brush)
        painter->setBrush(brush);
}

void useFont(QPainter *painter, const QFont &font)
{
    if (painter->font() != font)
        painter->setFont(font);
}

QString chargeText(int charge)
{
    const QChar minus(0x2013);
    if (charge == 0)
        return {};
    if (charge == 1)
        return QStringLiteral("+");
    if (charge == -1)
        return minus;
    if (charge > 1)
        return QString::number(charge) + QLatin1Char('+');
    // Widened before the sign is turned, because the negative of the lowest int does not fit an
    // int.
    return QString::number(-qint64(charge)) + minus;
}

QPointF drawnDirection(
    const WzChemicalBond &bond, int structureNumber, const WzChemicalStructureData *data)
{
    WzDirection direction {bond.m_directionX, bond.m_directionY, bond.m_directionZ, true};
    const bool known
        = data && structureNumber >= 0 && structureNumber < WzChemicalStructureData::kStructures;
    if (known)
        direction = rotateDirection(direction, data->m_rotate[structureNumber]);
    // This turn applies even without structure data, unlike the rotation and the reflections.
    if (bond.m_benzeneDouble)
        direction = rotateDirection(direction, 330);
    double dx = direction.x;
    double dy = direction.y;
    // Mirroring comes after both turns; done earlier, it would make them appear to run the other
    // way round.
    if (known && data->m_reverse[structureNumber])
        dx = -dx;
    if (known && data->m_reverseH[structureNumber])
        dy = -dy;
    return {dx, dy};
}

void extend(QRect &drawn, QPointF a, QPointF b)
{
    // Outward to whole pixels, so that what is drawn at fractional positions stays inside.
    const QPoint topLeft(
        int(std::floor(std::min(a.x(), b.x()))), int(std::floor(std::min(a.y(), b.y()))));
    // Corners (2.3, 7.8) and (5.1, 4.2) give a box from (2, 4) to (6, 8).
    const QPoint bottomRight(
        int(std::ceil(std::max(a.x(), b.x()))), int(std::ceil(std::max(a.y(), b.y()))));
    if (!drawn.isValid()) {
        drawn = QRect(topLeft, bottomRight);
        return;
    }
    // Each setter moves one edge and leaves the opposite one in place, so the rectangle can only
    // grow.
    drawn.setLeft(std::min(drawn.left(), topLeft.x()));
    drawn.setTop(std::min(drawn.top(), topLeft.y()));
    drawn.setRight(std::max(drawn.right(), bottomRight.x()));
    drawn.setBottom(std::max(drawn.bottom(), bottomRight.y()));
}

void drawDot(QPainter *painter, QPointF centre, double radius)
{
    // The ellipse is filled by the brush, which therefore takes the pen's colour and keeps it
    // afterwards.
    useBrush(painter, painter->pen().color());
    painter->drawEllipse(centre, radius, radius);
}

void drawCross(QPainter *painter, QPointF centre, double halfSize)
{
    const QPointF a(halfSize, halfSize);
    const QPointF b(halfSize, -halfSize);
    painter->drawLine(QLineF(centre - a, centre + a));
    painter->drawLine(QLineF(centre - b, centre + b));
}

} // namespace StructureDrawing
