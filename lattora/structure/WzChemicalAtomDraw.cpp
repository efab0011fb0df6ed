// Drawing of one atom: its label with the small hydrogen count and charge, or its benzene ring.
#include "StructureDrawing.h"
#include "StructureLogging.h"
#include "WzChemicalAtom.h"
#include "WzChemicalStructureData.h"
#include "WzLOptions.h"

#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QSize>
#include <QTransform>

#include <algorithm>
#include <array>

using namespace StructureDrawing;

namespace {

const QString benzene = QStringLiteral("Bz");
const QString hydrogen = QStringLiteral("H");
// An atom with this symbol keeps its place in the structure but gets no label and an empty hit
// area.
const QString placeholder = QStringLiteral("*");
constexpr double kSin60 = 0.866025403;

// A single hydrogen needs no number, so the text is empty for counts of 0 and 1.
QString countText(const WzChemicalAtom &atom)
{
    return atom.m_hydrogenCount > 1 ? QString::number(atom.m_hydrogenCount) : QString();
}

// The charge shown beside the label; hydrogen with +2 is how a proton pair counts, not a charge.
QString shownCharge(const WzChemicalAtom &atom, const WzLOptions &options)
{
    if (options.ShowChargeOption != 1)
        return {};
    const int q = atom.charge(options);
    if (q == 0 || (atom.m_symbol == hydrogen && q == 2))
        return {};
    return chargeText(q);
}

// The number is left out because it is drawn in the small font: with three hydrogens, N gives "NH"
// here and "3" from countText.
QString labelText(const WzChemicalAtom &atom)
{
    return atom.m_hydrogenCount >= 1 ? atom.m_symbol + hydrogen : atom.m_symbol;
}

int rotationOf(int structureNumber, const WzChemicalStructureData *data)
{
    // Without data, or for a structure number outside the rotation table, the ring is drawn
    // unrotated.
    if (!data || structureNumber < 0 || structureNumber >= WzChemicalStructureData::kStructures)
        return 0;
    return data->m_rotate[structureNumber];
}

// Corner 0 is the upper right one and the numbers run clockwise on the screen, with corners 1 and
// 4 on the horizontal axis before rotation. innerLineTable relies on this order.
std::array<QPointF, 6> hexagon(int x, int y, double radius, int rotation)
{
    std::array<QPointF, 6> corners {QPointF(radius / 2, -kSin60 * radius), QPointF(radius, 0),
        QPointF(radius / 2, kSin60 * radius), QPointF(-radius / 2, kSin60 * radius),
        QPointF(-radius, 0), QPointF(-radius / 2, -kSin60 * radius)};
    QTransform turn;
    turn.rotate(rotation);
    // The corners are turned about the origin first and moved to the centre afterwards; the other
    // order would swing the whole ring round the painter's origin.
    for (QPointF &corner : corners)
        corner = turn.map(corner) + QPointF(x, y);
    return corners;
}

// Inner lines of a ring with drawn double bonds, by the ring's orientation: pairs of corners.
struct InnerLines
{
    int orientation;
    std::array<std::array<int, 2>, 3> lines;
    // Rows with two lines pad the array with {0, 0}, so loops must stop at this count.
    int count;
};

// Row -1, the default orientation of an atom, marks three alternate sides; the other rows leave
// out one side of such a set. An orientation without a row draws no inner lines.
constexpr std::array<InnerLines, 7> innerLineTable {{
    {-1, {{{4, 5}, {0, 1}, {2, 3}}}, 3},
    {0, {{{2, 1}, {0, 5}, {0, 0}}}, 2},
    {60, {{{0, 1}, {2, 3}, {0, 0}}}, 2},
    {120, {{{2, 1}, {4, 3}, {0, 0}}}, 2},
    {180, {{{4, 5}, {2, 3}, {0, 0}}}, 2},
    {240, {{{4, 3}, {0, 5}, {0, 0}}}, 2},
    {300, {{{4, 5}, {0, 1}, {0, 0}}}, 2},
}};

QRect drawBenzene(
    QPainter *painter, int x, int y, int orientation, int rotation, const WzLOptions &options)
{
    const double size = options.BenzeneSize;
    const double ratio = options.BenzeneRatio;
    const auto outer = hexagon(x, y, size, rotation);
    const auto inner = hexagon(x, y, size * ratio, rotation);
    qCDebug(wzStructure) << "Benzene Points" << outer[0] << outer[1] << outer[2] << outer[3]
                         << outer[4] << outer[5];
    if (paints(painter)) {
        // The brush is cleared so that the ring and its circle stay outlines even after something
        // filled was drawn.
        useBrush(painter, Qt::NoBrush);
        painter->drawPolygon(QPolygonF(QList<QPointF>(outer.cbegin(), outer.cend())));
        if (options.BenzeneBondStyle == 0) {
            // The circle has the inner hexagon's radius: size 20 and ratio 0.75 give a box 31 wide
            // that starts 15 left of the centre.
            const int side = int(2 * size * ratio + 1);
            painter->drawEllipse(QRect(int(x - ratio * size), int(y - ratio * size), side, side));
        } else if (options.BenzeneBondStyle == 1) {
            for (const InnerLines &row : innerLineTable) {
                if (row.orientation != orientation)
                    continue;
                for (int i = 0; i < row.count; ++i)
                    painter->drawLine(QLineF(inner[row.lines[i][0]], inner[row.lines[i][1]]));
            }
        }
    }
    // Every corner lies at distance size from the centre, so this square encloses the ring at any
    // rotation. It is returned even when nothing is painted, which lets a measuring pass use it.
    const int whole = int(size);
    return QRect(x - whole, y - whole, 2 * whole, 2 * whole);
}

} // namespace

int WzChemicalAtom::labelMetrics(
    QPainter *painter, QSize &labelSize, QSize &smallSize, QSize &half, const WzLOptions &options)
{
    const QString label = labelText(*this);
    QString small = countText(*this);
    // A shown charge takes the place of the hydrogen count in the measurement, though draw can
    // show both.
    if (const QString charged = shownCharge(*this, options); !charged.isEmpty())
        small = charged;

    const QFont font = labelFont(options);
    labelSize = measure(painter, font, label).size;
    smallSize = small.isEmpty() ? QSize(0, 0) : measure(painter, smallFont(options), small).size;
    half = QSize(labelSize.width() / 2 + smallSize.width() / 2, labelSize.height() / 2);
    // This is where the element symbol's middle lies relative to the atom's centre: a symbol 10
    // wide in a label of half width 14 gives 5 - 14 = -9. WzChemicalBond::draw reads it, so the
    // label must be measured before its bond is drawn. Without hydrogens the field keeps its
    // earlier value.
    if (m_hydrogenCount >= 1)
        m_labelOffset = measure(painter, font, m_symbol).advance * 0.5 - half.width();
    // Half sizes of 14 and 8 give int(16.8) + 1 = 17. The larger one counts, since bonds may leave
    // in any direction.
    return int(std::max(half.width(), half.height()) * 1.2) + 1;
}

int WzChemicalAtom::labelRadius(QPainter *painter, const WzLOptions &options)
{
    if (m_symbol == benzene)
        return options.BenzeneSize;
    // The sizes are discarded, but the call still refreshes m_labelOffset.
    QSize labelSize, smallSize, half;
    return labelMetrics(painter, labelSize, smallSize, half, options);
}

void WzChemicalAtom::draw(QPainter *painter, int x, int y, QRect &drawn, int structureNumber,
    const WzChemicalStructureData *data, const WzLOptions &options)
{
    // Both numbers must match, as the same item number may occur in more than one structure.
    const bool selected = data && m_itemNumber == data->m_selectedItem
        && structureNumber == data->m_selectedStructure;
    if (paints(painter))
        usePen(painter, QPen(selected ? QColor(Qt::green) : inkColor(options), options.LineWidth));

    if (m_symbol == placeholder) {
        m_labelRect = QRect();
        return;
    }
    if (m_symbol == benzene) {
        m_labelRect
            = drawBenzene(painter, x, y, m_orientation, rotationOf(structureNumber, data), options);
        extend(drawn, m_labelRect.topLeft(), m_labelRect.bottomRight());
        return;
    }

    QSize labelSize, smallSize, half;
    const int r = labelMetrics(painter, labelSize, smallSize, half, options);
    // The hit area and the drawn extent are set before the paint test, so a pass that only
    // measures leaves them valid too.
    m_labelRect = QRect(x - r, y - r, 2 * r, 2 * r);
    extend(drawn, m_labelRect.topLeft(), m_labelRect.bottomRight());
    if (!paints(painter))
        return;

    // The label and its hydrogen count read as one word centred on the atom; the descent is
    // that of the font drawn with, so every font size sits on its own baseline.
    const QFont font = labelFont(options);
    const QString count = countText(*this);
    const int countWidth
        = count.isEmpty() ? 0 : measure(painter, smallFont(options), count).advance;
    const int left = x - (labelSize.width() + countWidth) / 2;
    const int baseline = y + half.height() - measure(painter, font, hydrogen).descent;
    // The count's baseline is the bottom of the label box, lower than the label's by the descent,
    // so the number reads as a subscript.
    const int countBaseline = y + half.height();

    useFont(painter, font);
    if (m_symbol == QStringLiteral("O") && m_hydrogenCount == 2) {
        // Water reads H2O: the hydrogens and their count go before the oxygen.
        const int hydrogenWidth = measure(painter, font, hydrogen).advance;
        painter->drawText(QPoint(left, baseline), hydrogen);
        useFont(painter, smallFont(options));
        painter->drawText(QPoint(left + hydrogenWidth, countBaseline), count);
        useFont(painter, font);
        // The three pieces take the same total room as symbol, hydrogen and count in the usual
        // order, so left needs no change.
        painter->drawText(QPoint(left + hydrogenWidth + countWidth, baseline), m_symbol);
    } else {
        painter->drawText(QPoint(left, baseline), labelText(*this));
        if (!count.isEmpty()) {
            useFont(painter, smallFont(options));
            painter->drawText(QPoint(left + labelSize.width(), countBaseline), count);
        }
    }
    if (const QString charged = shownCharge(*this, options); !charged.isEmpty()) {
        useFont(painter, smallFont(options));
        // The box is as wide as the label and starts half that width inside the right edge, so the
        // charge is centred on that edge, level with the top of the hit area.
        const QRect chargeBox(m_labelRect.right() - labelSize.width() / 2, m_labelRect.top(),
            labelSize.width(), labelSize.height());
        painter->drawText(chargeBox, Qt::AlignCenter, charged);
    }
}
