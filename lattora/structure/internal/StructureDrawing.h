#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

class QBrush;
class QPainter;
class QPen;
class WzChemicalBond;
class WzChemicalStructureData;
class WzLOptions;

// Helpers shared by the drawing of atoms, bonds and compound decorations.
namespace StructureDrawing {

// The options colour; black while the colour is not set.
QColor inkColor(const WzLOptions &options);
// The label font and the small font (the label font scaled by the chemistry options' TextSub).
QFont labelFont(const WzLOptions &options);
QFont smallFont(const WzLOptions &options);
// Metrics of the font on the painter's device, so measuring and drawing agree.
QFontMetrics metrics(QPainter *painter, const QFont &font);

// What the layout and the drawing ask of a text in a font: its single-line size, its advance and
// the font's descent, all on the painter's device.
struct TextMeasure
{
    QSize size;
    int advance = 0;
    int descent = 0;
};
// The text measured as metrics() would measure it. Labels repeat across atoms, species and
// paints, and the layout measures what the drawing measures again, so a text is shaped once per
// font and device resolution and remembered.
TextMeasure measure(QPainter *painter, const QFont &font, const QString &text);

// A painter that really paints; drawing without one, or inside measureOnly, only places and
// measures.
bool paints(const QPainter *painter);
// Runs `work` with painting switched off on this thread. The layout measures by walking the
// drawing code at a far-off place; on an image that ink is merely clipped, but an SVG export
// would write every label and bond of it into the document.
void measureOnly(const std::function<void()> &work);

// The painter's pen, brush and font, changed only when they differ. Every change makes the next
// call start a new group with the whole style in an SVG export (and QPainter::setFont always
// counts as a change), so repeated settings must not reach the painter.
void usePen(QPainter *painter, const QPen &pen);
void useBrush(QPainter *painter, const QBrush &brush);
void useFont(QPainter *painter, const QFont &font);

// A charge as atoms and compounds show it: "–" for -1, "+" for +1, "2+", "3–"; nothing for 0.
QString chargeText(int charge);

// The bond's stored direction turned by the structure's rotation, the benzene turn and the
// reflections of the structure data.
QPointF drawnDirection(
    const WzChemicalBond &bond, int structureNumber, const WzChemicalStructureData *data);

// Grows the drawn rectangle to take in the box spanned by two corners in any order; a rectangle
// that is not valid yet becomes that box.
void extend(QRect &drawn, QPointF a, QPointF b);

void drawDot(QPainter *painter, QPointF centre, double radius);
void drawCross(QPainter *painter, QPointF centre, double halfSize);

} // namespace StructureDrawing
