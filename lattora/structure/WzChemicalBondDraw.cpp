// Drawing of the three kinds of bond entry an atom keeps: ordinary bonds, coordinate bonds and
// electron groups. Lengths and label radii are applied here; the layout only gives directions.
#include "StructureDrawing.h"
#include "StructureLogging.h"
#include "WzChemicalAtom.h"
#include "WzChemicalBond.h"
#include "WzCoordinateBond.h"
#include "WzLOptions.h"
#include "WzUnbondedElectrons.h"

#include <QLine>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <cmath>

using namespace StructureDrawing;

namespace {

// A pen of width 0 is Qt's cosmetic pen, one pixel wide at any scale; the electron marks use it.
void setInk(QPainter *painter, const WzLOptions &options, bool hairline)
{
    if (!paints(painter))
        return;
    // Lines take no brush; the arrow head and the dots set their own fill.
    usePen(painter, QPen(inkColor(options), hairline ? 0 : options.LineWidth));
}

QLine roundedLine(QPointF from, QPointF to)
{
    return QLine(from.toPoint(), to.toPoint());
}

// A dot or a cross, as electrons of the two bonded atoms are told apart in dot-and-cross mode.
void drawMark(QPainter *painter, QPointF centre, bool dot, double dotRadius, double crossHalf)
{
    if (dot)
        drawDot(painter, centre, dotRadius);
    else
        drawCross(painter, centre, crossHalf);
}

// Directions have y pointing up while the screen's y grows downwards, hence the minus sign:
// direction (0, 1) and distance 50 give (0, -50). Fractions are cut towards zero.
QSize offsetAlong(QPointF direction, double distance)
{
    return QSize(int(distance * direction.x()), int(-distance * direction.y()));
}

// The reach stops at the far end of the line; the second atom adds its own label box when it is
// drawn.
void growByBond(QRect &drawn, int x, int y, QPointF direction, double reach)
{
    const QPointF start(x, y);
    const QPointF end = start + QPointF(reach * direction.x(), -reach * direction.y());
    extend(drawn, start, end);
    qCDebug(wzStructure) << "BondLen" << QLineF(start, end).length();
}

} // namespace

QSize WzChemicalBond::draw(QPainter *painter, int x, int y, QRect &drawn, int structureNumber,
    double ownRadius, double otherRadius, double length, const WzChemicalStructureData *data,
    const WzLOptions &options)
{
    setInk(painter, options, false);
    // An unpaired-electron entry takes up no length: the zero offset leaves its second atom on the
    // first one's centre.
    if (m_kind == UnpairedElectron) {
        extend(drawn, QPointF(x, y), QPointF(x, y));
        return {};
    }

    const QPointF d = drawnDirection(*this, structureNumber, data);
    const double dx = d.x();
    const double dy = d.y();
    // The line runs from the edge of one label to the edge of the next. With radii 10 and 12 and
    // length 30 it covers 10 to 40 from the centre, and the second atom lands at 52.
    const QPointF start(x + ownRadius * dx, y - ownRadius * dy);
    const QPointF end = start + QPointF(length * dx, -length * dy);
    // On the screen the bond runs along (dx, -dy), and its product with (dy, dx) is zero, so this
    // is at right angles to it.
    const QPointF perpendicular(dy, dx);
    // This is the sideways distance from the bond's axis: in line mode double lines lie 2 either
    // side and the outer lines of a triple bond 3. With electrons shown it is multiplied by the
    // dot radius.
    const double k = m_order == 1 ? 2 : m_order;

    // An order outside 1 to 3, such as the order 0 link of a salt, draws nothing here but still
    // takes its full length below.
    if (paints(painter) && !m_benzeneDouble && !options.ShowNothing) {
        if (!options.ShowAllElectrons) {
            const QPointF shift = k * perpendicular;
            if (m_order == 1) {
                // A label with hidden hydrogens is centred as a whole, so a bond leaving it
                // upwards or downwards moves over to its element symbol.
                const double labelOffset = m_first ? m_first->m_labelOffset : 0;
                // With a label offset of -9, a vertical bond moves 9 to the left and a horizontal
                // one not at all, since dy is then 0.
                const QPointF along(-std::abs(dy * labelOffset * (1 - dx)), 0);
                qCDebug(wzStructure) << "Draw bond from " << start + along << " to " << end + along;
                painter->drawLine(roundedLine(start + along, end + along));
            } else if (m_order == 2) {
                painter->drawLine(roundedLine(start + shift, end + shift));
                painter->drawLine(roundedLine(start - shift, end - shift));
            } else if (m_order == 3) {
                painter->drawLine(roundedLine(start, end));
                painter->drawLine(roundedLine(start + shift, end + shift));
                painter->drawLine(roundedLine(start - shift, end - shift));
            }
        } else {
            setInk(painter, options, true);
            const double e = options.DotSize / 2.0;
            const QPointF middle = (start + end) / 2;
            const QPointF across = k * e * perpendicular;
            // In double and triple bonds the dot and cross of a pair sit along the bond, two radii
            // either side of the pair's centre. While the first atom's m_side is false, the sign
            // is turned so that the dot lies on that atom's half.
            QPointF apart = 2 * e * QPointF(dx, -dy);
            if (m_first && !m_first->m_side)
                apart = -apart;
            auto pair = [&](QPointF centre) {
                drawDot(painter, centre + apart, e);
                drawCross(painter, centre - apart, e);
            };
            // A single bond has just one pair, so its marks sit across the bond and do not use
            // apart.
            if (m_order == 1) {
                drawDot(painter, middle + across, e);
                drawCross(painter, middle - across, e);
            } else if (m_order == 2) {
                pair(middle + across);
                pair(middle - across);
            } else if (m_order == 3) {
                pair(middle);
                pair(middle + across);
                pair(middle - across);
            }
        }
    }

    // No bond length is added for a benzene double bond: the second centre lies at the sum of the
    // two radii, and the drawn extent grows by the starting point alone.
    if (m_benzeneDouble) {
        extend(drawn, QPointF(x, y), QPointF(x, y));
        return offsetAlong(d, ownRadius + otherRadius);
    }
    growByBond(drawn, x, y, d, ownRadius + length);
    return offsetAlong(d, ownRadius + length + otherRadius);
}

QSize WzCoordinateBond::draw(QPainter *painter, int x, int y, QRect &drawn, int structureNumber,
    double ownRadius, double otherRadius, double length, const WzChemicalStructureData *data,
    const WzLOptions &options)
{
    setInk(painter, options, false);
    const QPointF d = drawnDirection(*this, structureNumber, data);
    const double dx = d.x();
    const double dy = d.y();
    const QPointF unit(dx, -dy);
    const QPointF start(x + ownRadius * dx, y - ownRadius * dy);
    const QPointF end = start + length * unit;
    const QPointF perpendicular(dy, dx);

    if (paints(painter) && !options.ShowNothing) {
        if (!options.ShowAllElectrons) {
            painter->drawLine(QLineF(start, end));
            if (options.ShowCoordinateBondArrow) {
                // The head takes the last quarter of the line and is as wide as it is long: at
                // length 40 its base lies at 30 and reaches 5 to either side, with the tip at the
                // second atom's end.
                const QPointF base = start + 0.75 * length * unit;
                const QPointF half = (length / 8) * perpendicular;
                useBrush(painter, inkColor(options));
                painter->drawPolygon(QPolygonF({end, base + half, base - half}));
            }
        } else {
            setInk(painter, options, true);
            const double e = options.DotSize / 2.0;
            const QPointF middle = (start + end) / 2;
            const QPointF across = 4 * e * perpendicular;
            // Both marks are of one kind, because both electrons come from the first atom; its
            // m_side chooses between dots and crosses.
            const bool dots = !(m_first && m_first->m_side);
            drawMark(painter, middle + across, dots, e, e);
            drawMark(painter, middle - across, dots, e, e);
        }
    }

    growByBond(drawn, x, y, d, ownRadius + length);
    return offsetAlong(d, ownRadius + length + otherRadius);
}

QSize WzUnbondedElectrons::draw(QPainter *painter, int x, int y, QRect &drawn, int structureNumber,
    double ownRadius, double otherRadius, double length, const WzChemicalStructureData *data,
    const WzLOptions &options)
{
    // Hidden groups return before the extent is touched, so they reserve no room in the drawing.
    if (!options.ShowUnbondedPairs)
        return {};
    const QPointF d = drawnDirection(*this, structureNumber, data);
    // The centre lies half a label radius beyond the label's edge.
    const QPointF centre = QPointF(x, y) + 1.5 * ownRadius * QPointF(d.x(), -d.y());
    const double e = options.DotSize / 2.0;
    // The marks lie 2 units either side of the centre, or 2 dot radii when all electrons are
    // shown: a DotSize of 6 gives 6.
    QPointF across = 2 * QPointF(d.y(), d.x());
    if (options.ShowAllElectrons)
        across *= e;

    if (paints(painter) && !m_benzeneDouble && (m_order == 1 || m_order == 2)) {
        setInk(painter, options, options.ShowAllElectrons);
        const bool dot = !m_side;
        const double crossHalf = e / 1.414;
        // A single electron is one mark on the group's centre line, a pair two marks across it.
        if (m_order == 1) {
            drawMark(painter, centre, dot, e, crossHalf);
        } else {
            drawMark(painter, centre + across, dot, e, crossHalf);
            drawMark(painter, centre - across, dot, e, crossHalf);
        }
    }

    // The rectangle takes in both marks whole, so that neighbours on the line keep clear.
    const double outline = e + options.LineWidth * 0.5;
    // The absolute values keep the reach positive for directions to the left or downwards, where
    // the rectangle's corners would otherwise change places. A single electron reserves the same
    // room as a pair.
    const QPointF reach(std::abs(across.x()) + outline, std::abs(across.y()) + outline);
    extend(drawn, centre - reach, centre + reach);
    return offsetAlong(d, 1.5 * ownRadius + length + 1.5 * otherRadius);
}
