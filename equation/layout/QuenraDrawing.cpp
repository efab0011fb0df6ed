// Quenra's drawing entry point: the whole equation placed by its alignment.
#include "Quenra.h"

#include "WzPen.h"
#include "WzQStrikeRecord.h"

#include <QBrush>
#include <QLineF>
#include <QPainter>
#include <QRectF>

namespace {

// Qt alignment flag values of the equation's alignment members.
constexpr int alignRight = 2;
constexpr int alignHorizontalCentre = 4;
constexpr int alignTop = 32;
constexpr int alignBottom = 64;
constexpr int alignVerticalCentre = 128;

// The offset turns the caller's y into the baseline. For height 20 and depth 5, top gives 15,
// bottom -5 and centre 5; any other value leaves y as the baseline.
double verticalOffset(int verticalAlign, const WzQExtent &extent)
{
    switch (verticalAlign) {
    case alignTop:
        return extent.height - extent.depth;
    case alignBottom:
        return -extent.depth;
    case alignVerticalCentre:
        return extent.height * 0.5 - extent.depth;
    default:
        return 0.0;
    }
}

double horizontalOffset(int horizontalAlign, const WzQExtent &extent)
{
    switch (horizontalAlign) {
    case alignRight:
        return -extent.width;
    case alignHorizontalCentre:
        return -extent.width * 0.5;
    default:
        return 0.0;
    }
}

} // namespace

void Quenra::Draw(QPainter *painter, double x, double y, WzQOptions *drawOptions)
{
    if (!painter || !painter->isActive() || !drawOptions)
        return;
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBackgroundMode(drawOptions->WipeBackground ? Qt::OpaqueMode : Qt::TransparentMode);
    // Measuring comes before placing, since both offsets need the whole size, and drawing goes by
    // the extents it stores.
    const WzQExtent e = rootList.GetExtent(painter, drawOptions, &factory, formats);
    const double left = x + horizontalOffset(horizontalAlign, e);
    const double baseline = y + verticalOffset(verticalAlign, e);

    const bool opaque = painter->backgroundMode() == Qt::OpaqueMode;
    // The mode is remembered and switched off, so the background is wiped once as a single box and
    // not again behind each piece of text.
    painter->setBackgroundMode(Qt::TransparentMode);
    const QColor background = painter->background().color();
    WzPen backgroundPen(background);
    backgroundPen.setStyle(Qt::SolidLine);
    backgroundPen.setWidthPoints(0.25);
    if (opaque) {
        painter->setBrush(QBrush(background));
        painter->setPen(backgroundPen);
        painter->drawRect(QRectF(left, baseline - e.height + e.depth, e.width, e.height));
    }

    WzQStrikeRecord strike;
    rootList.ruleRemaining = ruleWidth;
    rootList.Draw(painter, left, baseline, drawOptions, &factory, formats, strike, true);
    // One strike record travels through the whole tree; if it is still active at the end, its
    // diagonal is drawn last, over the contents.
    if (strike.active)
        painter->drawLine(QLineF(strike.rect.topLeft(), strike.rect.bottomRight()));
}
