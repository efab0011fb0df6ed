/*
 * Implements a graphic that is a single line of text, with every measure taken from the font's
 * metrics so that a test can work out the expected positions itself. Both setters follow one path:
 * capture the state, change the member, lay out, record the edit and update. Reading from an
 * archive ends in the same limits and layout. Painting and the input handlers leave traces in
 * public lists and counters.
 */
#include "TestGraphic.h"

#include "WzKeyedArchive.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double margin = 10.0;
constexpr int smallestPoints = 4;
constexpr int largestPoints = 200;

} // namespace

TestGraphic::TestGraphic(QWidget *parent)
    : WzGraphicBase(parent)
{
    setRecordName(QStringLiteral("TestGraphic"));
    createUndo();
    layOut();
}

QFont TestGraphic::font() const
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(m_points);
    return font;
}

double TestGraphic::baselineY() const
{
    return margin + QFontMetricsF(font()).ascent();
}

// Rounded up so that the text is not cut off. An empty caption counts as 1 wide, which gives a
// rectangle of 1 + 2 * 10 = 21.
void TestGraphic::layOut()
{
    const QFontMetricsF metrics(font());
    const double width = std::max(metrics.horizontalAdvance(m_caption), 1.0);
    setGraphicRect(QRect(
        0, 0, int(std::ceil(width + 2 * margin)), int(std::ceil(metrics.height() + 2 * margin))));
}

void TestGraphic::setCaption(const QString &caption)
{
    // Captured before the change, as recordEdit() needs the old state to go back to; it is called
    // after layOut(), when caption and rectangle agree again.
    const WzGraphicState before = captureState();
    m_caption = caption;
    layOut();
    recordEdit(before, QStringLiteral("caption"));
    updateAll();
}

void TestGraphic::setPoints(int points)
{
    const WzGraphicState before = captureState();
    // Out-of-range sizes are moved to the nearest limit: 0 becomes 4 and 500 becomes 200.
    m_points = std::clamp(points, smallestPoints, largestPoints);
    layOut();
    recordEdit(before, QStringLiteral("points"));
    updateAll();
}

void TestGraphic::exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode)
{
    archive.exchangeString(QStringLiteral("caption"), m_caption, mode);
    archive.exchangeInt(QStringLiteral("points"), m_points, mode);
    // A value from an archive does not pass through setPoints(), so the limits are applied here,
    // and the rectangle must follow the new caption.
    if (WzKeyedArchive::isReading(mode)) {
        m_points = std::clamp(m_points, smallestPoints, largestPoints);
        layOut();
    }
}

bool TestGraphic::paint(QPainter *painter, QRect *)
{
    // Noted before anything else, so paints that draw nothing are listed as well.
    paintScales.append(painter->worldTransform().m11());
    const QFontMetricsF metrics(font());
    const double width = metrics.horizontalAdvance(m_caption);
    double height = metrics.ascent() + metrics.descent();
    if (m_reportedBoundsHeight > 0.0)
        height = m_reportedBoundsHeight;
    // The lower edge stays at the baseline plus the descent, and a reported height moves only the
    // upper one: with a descent of 3 and a height of 40, the bounds start 37 above the baseline.
    setBounds(QRectF(margin, baselineY() + metrics.descent() - height, width, height));
    WzQExtent measured;
    measured.width = width;
    // The extent keeps the font's true height even when the bounds report another one.
    measured.height = metrics.ascent() + metrics.descent();
    measured.depth = metrics.descent();
    setExtent(measured);
    if (m_drawsNothing || m_caption.isEmpty())
        return false;
    painter->setFont(font());
    painter->setPen(Qt::black);
    painter->drawText(QPointF(margin, baselineY()), m_caption);
    return true;
}

void TestGraphic::drawThumbnailInRect(
    QPainter *painter, QColor *background, int x, int y, int width, int height)
{
    thumbnailLefts.append(x);
    // The rectangle is meant in the device's own coordinates, so a scale or offset left on the
    // painter must not apply.
    painter->resetTransform();
    painter->fillRect(x, y, width, height, *background);
    painter->setPen(Qt::black);
    painter->drawText(QRect(x, y, width, height), Qt::AlignCenter, m_caption);
}

void TestGraphic::selectAll()
{
    ++selectAllCount;
}

void TestGraphic::prepareForUse()
{
    ++prepareCount;
}

void TestGraphic::mousePressEvent(QMouseEvent *)
{
    ++mousePressCount;
}

void TestGraphic::keyPressEvent(QKeyEvent *)
{
    ++keyPressCount;
}
