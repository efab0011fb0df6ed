/*
 * Draws a mark chosen by keyword at a box, and measures the room that box and mark take together.
 * drawDecoration reads the painter's font once into a MarkUnits, works out the top edge of the
 * box, and hands arrows, dots, tildes, arcs, braces and brackets to small helpers that share those
 * units. decorationExtent derives the same k from the same font, so the room it reserves grows
 * with what is drawn. A change to the size or position of a mark has to be weighed in both
 * functions, and both calls need the same font on the painter.
 */
#include "Decorations.h"

#include "LayoutMetrics.h"
#include "WzQExtent.h"
#include "WzQOptions.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <algorithm>

namespace Decorations {

namespace {

using LayoutMetrics::wholePart;

// What every keyword measures from the painter's font.
struct MarkUnits
{
    // The order of the members matters: descent reads metrics, k reads descent and h reads k.
    // Fractions are dropped at both steps: a descent of 5.5 gives 7.315, so k is 7 and h is 3.
    explicit MarkUnits(const QPainter *painter)
        : metrics(LayoutMetrics::painterMetrics(painter))
        , descent(metrics.descent())
        , k(wholePart(descent * 1.33))
        , h(k / 2)
    {
    }

    LayoutMetrics::FontMeasure metrics;
    double descent;
    int k; // arrow head length, arc and brace height
    int h; // arrow head half-width
};

enum class HeadStyle
{
    Filled,
    Open,
    None,
};

HeadStyle headStyle(int arrowHeadStyle)
{
    switch (arrowHeadStyle) {
    case 0:
        return HeadStyle::Filled;
    case 1:
        return HeadStyle::Open;
    // Numbers other than 0 and 1 leave the shaft without heads.
    default:
        return HeadStyle::None;
    }
}

// An arrow head whose tip ends the line; direction +1 points right, -1 left.
void drawHead(
    QPainter *painter, QPointF tip, int direction, double length, double halfWidth, HeadStyle style)
{
    // Both corners lie behind the tip, against the direction: with the tip at x = 50 and length 7
    // they are at 43 for direction 1 and at 57 for -1.
    const QPointF below(tip.x() - direction * length, tip.y() + halfWidth);
    const QPointF above(tip.x() - direction * length, tip.y() - halfWidth);
    if (style == HeadStyle::Filled) {
        const QPolygonF triangle({tip, below, above});
        // The inside takes the painter's current brush, so without a brush only the outline shows.
        painter->drawPolygon(triangle, Qt::OddEvenFill);
    } else if (style == HeadStyle::Open) {
        // The two strokes meet at the tip, and the base of the head stays open.
        const QLineF strokes[] = {QLineF(below, tip), QLineF(tip, above)};
        painter->drawLines(strokes, 2);
    }
}

// A shaft from x to x + width at the height, with heads at the chosen ends.
void drawArrow(QPainter *painter, double x, double width, double height, bool headRight,
    bool headLeft, const MarkUnits &units, HeadStyle style)
{
    // The shaft spans the full width and each tip is one of its ends, so heads lie within the
    // width and add nothing to it.
    const QLineF shaft(x, height, x + width, height);
    painter->drawLines(&shaft, 1);
    if (headRight)
        drawHead(painter, QPointF(x + width, height), 1, units.k, units.h, style);
    if (headLeft)
        drawHead(painter, QPointF(x, height), -1, units.k, units.h, style);
}

void drawCentredText(QPainter *painter, double centre, double baseline, const QString &text,
    const LayoutMetrics::FontMeasure &metrics)
{
    painter->drawText(QPointF(centre - metrics.horizontalAdvance(text) / 2, baseline), text);
}

void drawTwoCapitalsMark(QPainter *painter, double x, double top, double width,
    const WzQOptions &options, const MarkUnits &units)
{
    const HeadStyle style = headStyle(options.ArrowHeadStyle);
    // Lowered by h, the half-width of a head, so that the upper corners of the heads just reach
    // the top edge.
    const double height = top + units.h;
    switch (options.DoubleCaps) {
    case 1:
        drawArrow(painter, x, width, height, true, false, units, style);
        break;
    // Without heads this is a plain bar, whatever the head style.
    case 2:
        drawArrow(painter, x, width, height, false, false, units, style);
        break;
    case 3:
        drawArrow(painter, x, width, height, true, true, units, style);
        break;
    default:
        break;
    }
}

void drawLowerCaseMark(QPainter *painter, double x, double y, double top, double width,
    const WzQOptions &options, bool descender, const MarkUnits &units)
{
    const LayoutMetrics::FontMeasure &metrics = units.metrics;
    switch (options.DisplayVect) {
    case 1: {
        // The bar lies below the baseline and is one average character long, regardless of the
        // box's width. With a descent of 6 it is 4 below the baseline, or 8 when a descender has
        // to be cleared.
        const double height = y + (descender ? 4 : 2) * units.descent / 3;
        const QLineF bar(x, height, x + metrics.averageCharWidth(), height);
        painter->drawLines(&bar, 1);
        break;
    }
    // Both values draw the same tilde, but decorationExtent reserves a half or one and a half
    // descents for 2 and a whole descent for 4.
    case 2:
    case 4:
        drawCentredText(painter, x + width / 2, y + (descender ? 3.5 : 2.5) * units.descent,
            QStringLiteral("~"), metrics);
        break;
    // This arrow has a filled head whatever ArrowHeadStyle says.
    case 3: {
        const double height = top + units.k;
        const QLineF shaft(x, height, x + width, height);
        painter->drawLines(&shaft, 1);
        drawHead(painter, QPointF(x + width, height), 1, units.k, units.h, HeadStyle::Filled);
        break;
    }
    default:
        break;
    }
}

} // namespace

void drawDecoration(QPainter *painter, double x, double y, const QString &keyword,
    const WzQExtent &box, const WzQOptions &options, bool descender)
{
    if (!painter)
        return;
    const MarkUnits units(painter);
    const double width = box.width;
    // The bottom of the box is y + depth and y grows downwards, so the top is the height above
    // that: y = 100, depth 5 and height 20 give 85.
    const double top = y + box.depth - box.height;
    const LayoutMetrics::FontMeasure &metrics = units.metrics;

    if (keyword == QLatin1String("_")) {
        const double height = descender ? top + units.descent : top;
        const QLineF bar(x, height, x + width, height);
        painter->drawLines(&bar, 1);
    } else if (keyword == QLatin1String("AB")) {
        drawTwoCapitalsMark(painter, x, top, width, options, units);
    } else if (keyword == QLatin1String("IVRIGHT") || keyword == QLatin1String("IVLEFT")
        || keyword == QLatin1String("IVBOTH")) {
        // IVBOTH passes both tests, so it gets a head at each end.
        const bool right = keyword != QLatin1String("IVLEFT");
        const bool left = keyword != QLatin1String("IVRIGHT");
        // Raised by h, so the lower corners of the heads touch the top edge and the upper ones
        // stand 2h above it, which never exceeds the k that decorationExtent reserves.
        drawArrow(painter, x, width, top - units.h, right, left, units,
            headStyle(options.ArrowHeadStyle));
    } else if (keyword == QLatin1String("arc") || keyword == QLatin1String("arcunder")
        || keyword == QLatin1String("braceunder") || keyword == QLatin1String("braceover")
        || keyword == QLatin1String("bracketunder") || keyword == QLatin1String("bracketover")) {
        // Centred one unit below the top edge and 2k high, so half an ellipse drawn in it is k
        // high. The arcs count in sixteenths of a degree: 2880 is 180 degrees, and starting at 0
        // gives the upper half, at 2880 the lower.
        const QRectF rect(x + 1, top - units.k + 1, width, 2.0 * units.k);
        if (keyword == QLatin1String("arc"))
            painter->drawArc(rect, 0, 2880);
        else if (keyword == QLatin1String("arcunder"))
            painter->drawArc(rect, 2880, 2880);
        else if (keyword.startsWith(QLatin1String("brace")))
            drawHorizontalBrace(painter, rect, keyword == QLatin1String("braceunder"));
        else
            drawHorizontalBracket(painter, rect, keyword == QLatin1String("bracketunder"));
    } else if (keyword == QLatin1String(":")) {
        drawCentredText(painter, x + width / 2, top, QStringLiteral("."), metrics);
    } else if (keyword == QLatin1String("::")) {
        // The dots stand a third of an average character either side of the middle: an average
        // width of 9 puts them 6 apart.
        const double third = metrics.averageCharWidth() / 3;
        drawCentredText(painter, x + width / 2 - third, top, QStringLiteral("."), metrics);
        drawCentredText(painter, x + width / 2 + third, top, QStringLiteral("."), metrics);
    } else if (keyword == QLatin1String("^^")) {
        // A caret sits high above its own baseline, so the baseline is moved down into the box to
        // bring the sign near the top edge.
        drawCentredText(
            painter, x + width / 2, top + 0.7 * metrics.xHeight(), QStringLiteral("^"), metrics);
    } else if (keyword == QLatin1String("LC")) {
        drawLowerCaseMark(painter, x, y, top, width, options, descender, units);
    }
}

// Measures without drawing, and works without a painter because painterMetrics then falls back to
// the application font. The room starts as one whole descent, which keywords without a branch
// below keep.
QSize decorationExtent(const QPainter *painter, const QString &keyword, const WzQExtent &box,
    const WzQOptions &options, bool descender)
{
    const LayoutMetrics::FontMeasure metrics = LayoutMetrics::painterMetrics(painter);
    const double descent = metrics.descent();
    const int k = wholePart(1.33 * descent);
    const int width = wholePart(std::max(metrics.averageCharWidth(), box.width));
    int height = wholePart(box.height);
    int room = wholePart(descent);

    if (keyword == QLatin1String("^^")) {
        // The caret needs half an ascent more: a room of 5 and an ascent of 17 give 13.
        room = wholePart(room + metrics.ascent() / 2);
    } else if (keyword == QLatin1String("AB")) {
        // With DoubleCaps at 0 no mark is drawn, so the box keeps its own height.
        room = options.DoubleCaps != 0 ? std::max(room, k) : 0;
    } else if (keyword == QLatin1String("IVRIGHT") || keyword == QLatin1String("IVLEFT")
        || keyword == QLatin1String("IVBOTH")) {
        room = std::max(room, k);
    } else if (keyword == QLatin1String("LC")) {
        switch (options.DisplayVect) {
        case 0:
        case 1:
            room = 0;
            break;
        case 2:
            room = wholePart(descent * (descender ? 1.5 : 0.5));
            break;
        case 3:
            room = std::max(room, k);
            break;
        default:
            break;
        }
    } else if (keyword == QLatin1String("arc") || keyword == QLatin1String("hat")
        || keyword == QLatin1String("braceover")) {
        room = std::max(room, k);
    } else if (keyword == QLatin1String("arcunder") || keyword == QLatin1String("braceunder")
        || keyword == QLatin1String("bracketunder")) {
        // Two descents normally win here: a descent of 5.5 gives 10 against a k of 7. The k counts
        // only for a descent below 1, whose whole part is 0.
        room = std::max(2 * room, k);
    }
    // Sums of whole parts of huge boxes stay inside the int range.
    const qint64 total = qint64(height) + room;
    height = int(std::clamp<qint64>(
        total, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return QSize(width, height);
}

// Draws one open path of four quarter circles of radius r joined by two straight runs, from the
// left end through the point in the middle to the right end. It covers two thirds of the
// rectangle's height: with a height of 12, r is 4, the point touches one edge and the ends stop 8
// away from it.
void drawHorizontalBrace(QPainter *painter, const QRectF &rect, bool under)
{
    const double pointSize = LayoutMetrics::pointSizeOf(LayoutMetrics::painterFont(painter));
    const double r = rect.height() / 3;
    const double d = 2 * r;
    // The path is not closed, and a brush would fill the area between the curve and the line
    // joining its ends.
    painter->setBrush(Qt::NoBrush);
    QPainterPath path;
    if (under) {
        // One end is drawn in by a twelfth of the point size: the left one here, the right one for
        // a brace above.
        const double left = rect.left() + pointSize / 12;
        const double right = rect.right();
        const double middle = (left + right) / 2;
        const double y1 = rect.bottom() - r;
        path.moveTo(left, y1 - r);
        path.arcTo(QRectF(left, y1 - d, d, d), 180, 90);
        path.lineTo(middle - r, y1);
        // These two arcs meet at (middle, y1 + r), the point of the brace. The opposite signs of
        // the sweeps turn the curve down into the point and back up out of it.
        path.arcTo(QRectF(middle - d, y1, d, d), 90, -90);
        path.arcTo(QRectF(middle, y1, d, d), 180, -90);
        path.lineTo(right - r, y1);
        path.arcTo(QRectF(right - d, y1 - d, d, d), 270, 90);
    } else {
        // The same path mirrored top to bottom, so y1 is measured from the top and each sweep
        // changes its sign.
        const double left = rect.left();
        const double right = rect.right() - pointSize / 12;
        const double middle = (left + right) / 2;
        const double y1 = rect.top() + r;
        path.moveTo(left, y1 + r);
        path.arcTo(QRectF(left, y1, d, d), 180, -90);
        path.lineTo(middle - r, y1);
        path.arcTo(QRectF(middle - d, y1 - d, d, d), 270, 90);
        path.arcTo(QRectF(middle, y1 - d, d, d), 180, 90);
        path.lineTo(right - r, y1);
        path.arcTo(QRectF(right - d, y1, d, d), 90, -90);
    }
    painter->drawPath(path);
}

void drawHorizontalBracket(QPainter *painter, const QRectF &rect, bool under)
{
    // The hooks are as long as a horizontal brace in the same rectangle is high: 8 for a height of
    // 12.
    const double hook = rect.height() * 2 / 3;
    const double edge = under ? rect.bottom() : rect.top();
    const double end = under ? edge - hook : edge + hook;
    const QLineF lines[] = {
        QLineF(rect.left(), edge, rect.right(), edge),
        QLineF(rect.left(), edge, rect.left(), end),
        QLineF(rect.right(), edge, rect.right(), end),
    };
    painter->drawLines(lines, 3);
}

} // namespace Decorations
