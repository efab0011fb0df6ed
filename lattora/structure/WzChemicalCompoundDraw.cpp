// Drawing of a built and laid-out compound: the walk over its tree and the decorations around
// it (charge in brackets, leading count, state text and the text that could not be joined).
#include "MolvaneText.h"
#include "StructureDrawing.h"
#include "WzChemicalAtom.h"
#include "WzChemicalBond.h"
#include "WzChemicalCompound.h"
#include "WzLOptions.h"
#include "WzMOptions.h"
#include "WzQExtent.h"

#include <QLine>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <utility>

using namespace StructureDrawing;

namespace {

// Atoms carrying this symbol are treated as one ring-sized unit: their radius comes from
// BenzeneSize instead of the label, and hitTest accepts them whatever their bond count.
const QString benzene = QStringLiteral("Bz");
const QString hydrogen = QStringLiteral("H");
// In a regular hexagon the centre lies this fraction of the corner radius away from the middle of
// an edge, so a radius of 20 becomes about 17.3 when two rings are joined.
constexpr double kSin60 = 0.866025403;
// How many bond lengths apart the ions of a salt stand when either has atoms bonded to it.
constexpr double kPolyatomicIonSpacing = 3.0;

// An ion with atoms bonded round it (not only electron groups and the links between ions).
bool isPolyatomic(const WzChemicalAtom *atom)
{
    // The bound holds the index inside the bond slots even if m_bondCount is larger than
    // kMaxBonds.
    for (int i = 0; i < std::min(atom->m_bondCount, WzChemicalAtom::kMaxBonds); ++i) {
        const WzChemicalBond *bond = atom->m_bonds[i];
        // Links between ions have order 0, so an ion that holds nothing but such links and
        // electron groups falls through to false, while a single real bond is enough for true.
        if (bond->m_kind != WzChemicalBond::ElectronGroup && bond->m_order > 0)
            return true;
    }
    return false;
}
// Far outside any visible area: where a text is drawn to be measured.
constexpr int kTrialX = -20000;
constexpr int kTrialY = 20000;
// Deeper trees than this are not drawn further; a built compound never comes near it.
constexpr int kMaxDepth = 500;

int radiusOf(WzChemicalAtom *atom, QPainter *painter, const WzLOptions &options)
{
    return atom->m_symbol == benzene ? options.BenzeneSize : atom->labelRadius(painter, options);
}

bool hiddenHydrogenBond(const WzChemicalAtom *other, const WzLOptions &options)
{
    return options.HideHydrogenBond && other->m_symbol == hydrogen;
}

void setInk(QPainter *painter, const WzLOptions &options)
{
    usePen(painter, QPen(inkColor(options), options.LineWidth));
}

} // namespace

// Returns the item number of the atom hit if it has more than two bonds or is a benzene, -99 if it
// has exactly one bond, and -1 if nothing answers. Other atoms under the point, such as those with
// two bonds, do not answer, but the search goes on through them. The hit pointer may be null, and
// its target stays untouched on a miss. The test relies on m_labelRect, so the rectangles must be
// up to date.
int WzChemicalCompound::hitTest(WzChemicalAtom *atom, QPoint point, WzChemicalAtom **hit) const
{
    // Depth first in bond order, over an explicit stack: the first atom that answers wins.
    QList<std::pair<WzChemicalAtom *, int>> pending {{atom, 0}};
    while (!pending.isEmpty()) {
        const auto [a, depth] = pending.takeLast();
        if (!a || depth > kMaxDepth)
            continue;
        const bool inside = a->m_labelRect.contains(point);
        int found = -1;
        if (inside && (a->m_bondCount > 2 || a->m_symbol == benzene))
            found = a->m_itemNumber;
        else if (inside && a->m_bondCount == 1)
            found = -99;
        if (found != -1) {
            if (hit)
                *hit = a;
            return found;
        }
        QList<std::pair<WzChemicalAtom *, int>> children;
        for (int i = 0; i < std::min(a->m_bondCount, WzChemicalAtom::kMaxBonds); ++i) {
            const WzChemicalBond *bond = a->m_bonds[i];
            WzChemicalAtom *other = bond ? bond->otherAtom(a) : nullptr;
            // Following m_next or a ring-closing bond could lead back to atoms already visited;
            // with these skipped the walk keeps to the tree, and kMaxDepth remains as the last
            // bound.
            if (!other || other == a->m_next || bond->m_kind == WzChemicalBond::ElectronGroup
                || bond->m_outsideTree) {
                continue;
            }
            children.append({other, depth + 1});
        }
        // The stack gives back its last entry first, so children A, B, C are pushed as C, B, A; A
        // and its whole subtree are then finished before B starts.
        for (auto child = children.crbegin(); child != children.crend(); ++child)
            pending.append(*child);
    }
    return -1;
}

// Runs the same steps as a real drawing, with painting suppressed, from a root placed at the trial
// point. The order matters because each step attaches its text to the rectangle left by the one
// before it.
QRect WzChemicalCompound::getExtent(QPainter *painter, const WzLOptions &options)
{
    QRect drawn;
    if (options.HideHydrogenBond && m_root)
        countHydrogens(m_root);
    if (m_root) {
        measureOnly([&] {
            layoutAndDraw(painter, kTrialX, kTrialY, m_root, drawn, options);
            drawChargeAndCount(painter, drawn, options);
            drawExtraText(painter, drawn, options);
            drawUnattached(painter, drawn, options);
        });
    }
    // Subtracting the trial point makes the offsets independent of it. With a left edge at -20030,
    // m_offsetX is 30, the distance from the left edge to the root; with a centre at y 20005,
    // m_offsetY is 5, the distance from the root down to the centre.
    m_offsetX = -drawn.left() + kTrialX;
    m_offsetY = drawn.center().y() - kTrialY;
    return drawn;
}

// The result is the growth of the drawn rectangle; the returned size is always zero. An atom's
// position is known only after the bond leading to it has been drawn, so parents come before their
// children.
QSize WzChemicalCompound::layoutAndDraw(
    QPainter *painter, int x, int y, WzChemicalAtom *atom, QRect &drawn, const WzLOptions &options)
{
    // The walk is iterative over an explicit stack so that a long chain cannot exhaust the
    // call stack; children are visited in slot order, as a recursive walk would.
    struct Visit
    {
        WzChemicalAtom *atom;
        int x;
        int y;
        int depth;
    };
    QList<Visit> pending {{atom, x, y, 0}};
    while (!pending.isEmpty()) {
        const Visit visit = pending.takeLast();
        WzChemicalAtom *a = visit.atom;
        if (!a || visit.depth > kMaxDepth)
            continue;
        a->draw(painter, visit.x, visit.y, drawn, m_structureNumber, m_data, options);
        const int own = radiusOf(a, painter, options);
        // Only the first m_ringCount entries of m_rings are searched.
        const bool ringFar = std::any_of(m_rings.cbegin(), m_rings.cbegin() + m_ringCount,
            [a](const RingRecord &ring) { return ring.farAtom == a; });

        QList<Visit> children;
        for (int i = 0; i < std::min(a->m_bondCount, WzChemicalAtom::kMaxBonds); ++i) {
            WzChemicalBond *bond = a->m_bonds[i];
            WzChemicalAtom *other = bond ? bond->otherAtom(a) : nullptr;
            if (!bond || !bond->m_second || !other)
                continue;
            const bool structural = a->m_framework > 0 && other->m_framework > 0;
            double length = structural ? options.StructuralBondLen : options.NonStructBondLen;
            // Ions of a salt with atoms around them (NH4+ beside SO4 2-) stand far enough
            // apart for those atoms to clear each other.
            if (bond->m_order == 0 && bond->m_kind == WzChemicalBond::Ordinary
                && (isPolyatomic(a) || isPolyatomic(other))) {
                // With a bond length of 20, such ions are placed using 60, while two single-atom
                // ions keep 20.
                length *= kPolyatomicIonSpacing;
            }
            if (bond->m_outsideTree) {
                // A ring-closing bond is kept by both its atoms; the near one draws it.
                if (ringFar && bond->m_kind != WzChemicalBond::ElectronGroup)
                    continue;
                // The returned offset is ignored and no child is queued, since the atom at the
                // other end gets its position through its own tree bond.
                bond->draw(painter, visit.x, visit.y, drawn, m_structureNumber, own,
                    radiusOf(other, painter, options), length, m_data, options);
                continue;
            }
            // A hidden hydrogen is neither drawn nor queued, so it adds nothing to the rectangle
            // either.
            if (other == a->m_next || hiddenHydrogenBond(other, options))
                continue;
            double ownRadius = own;
            double otherRadius = radiusOf(other, painter, options);
            // Two joined rings meet at the middle of their edges rather than at corners, so both
            // radii are shortened.
            if (a->m_symbol == benzene && other->m_symbol == benzene) {
                ownRadius *= kSin60;
                otherRadius *= kSin60;
            }
            // The offset runs from this atom to the next: from (100, 50), an offset of (40, 0)
            // puts the child at (140, 50).
            const QSize offset = bond->draw(painter, visit.x, visit.y, drawn, m_structureNumber,
                ownRadius, otherRadius, length, m_data, options);
            children.append({bond->m_second, visit.x + offset.width(), visit.y + offset.height(),
                visit.depth + 1});
        }
        for (auto child = children.crbegin(); child != children.crend(); ++child)
            pending.append(*child);
    }
    return QSize(0, 0);
}

void WzChemicalCompound::drawChargeAndCount(
    QPainter *painter, QRect &drawn, const WzLOptions &options)
{
    const bool several = m_atoms.size() > 1;
    if (options.ShowChargeOption == 2 || !m_chargeText.isEmpty()) {
        // An explicit charge text takes precedence over the one made from the total, and is shown
        // even when the total is zero.
        const QString charge = m_chargeText.isEmpty() ? chargeText(m_totalCharge) : m_chargeText;
        if (m_totalCharge != 0 || !m_chargeText.isEmpty()) {
            if (several) {
                // The widening happens whether or not anything is painted, so that measuring and
                // painting arrive at the same rectangle.
                drawn.adjust(-10, 0, 10, 0);
                if (paints(painter)) {
                    setInk(painter, options);
                    const int l = drawn.left();
                    const int r = drawn.right();
                    const int t = drawn.top();
                    const int b = drawn.bottom();
                    painter->drawLine(l + 5, t, l, t);
                    painter->drawLine(l, t, l, b);
                    painter->drawLine(l, b, l + 5, b);
                    painter->drawLine(r - 5, t, r, t);
                    painter->drawLine(r, t, r, b);
                    painter->drawLine(r, b, r - 5, b);
                }
            }
            const QFont font = smallFont(options);
            // With a right edge of 100 before the brackets and an advance of 12, the brackets move
            // it to 110, the charge starts at 120 and the edge ends at 137. A single atom has no
            // brackets: the charge starts at 100 and the edge ends at 117.
            const int left = drawn.right() + (several ? 10 : 0);
            if (paints(painter)) {
                setInk(painter, options);
                useFont(painter, font);
                painter->drawText(QPoint(left, drawn.top()), charge);
            }
            drawn.setRight(left + measure(painter, font, charge).advance + 5);
        }
    }

    if (!m_countText.isEmpty()) {
        QFont font = labelFont(options);
        if (several) {
            // A QFont holds either a point size or a pixel size and reports -1 for the other, so
            // the one in use is scaled.
            if (font.pointSizeF() > 0)
                font.setPointSizeF(font.pointSizeF() * options.TextFrontNum);
            else if (font.pixelSize() > 0)
                font.setPixelSize(int(font.pixelSize() * options.TextFrontNum));
        }
        const QSize s = measure(painter, font, m_countText).size;
        // A count taller than the compound grows the rectangle evenly both ways: top 100 and
        // height 20 with a count 30 high become top 95 and height 30.
        if (drawn.height() < s.height())
            drawn.moveTop(drawn.top() - (s.height() - drawn.height()) / 2);
        drawn.setHeight(std::max(drawn.height(), s.height()));
        if (paints(painter)) {
            setInk(painter, options);
            useFont(painter, font);
            painter->drawText(
                QRect(drawn.left() - s.width(), drawn.top(), s.width(), drawn.height()),
                Qt::AlignCenter, m_countText);
        }
        // The left edge moves only after painting, because the text rectangle above is computed
        // from the old edge.
        drawn.setLeft(drawn.left() - s.width());
    }
}

void WzChemicalCompound::drawExtraText(QPainter *painter, QRect &drawn, const WzLOptions &options)
{
    if (m_extraText.isEmpty())
        return;
    const QFont font = smallFont(options);
    if (paints(painter)) {
        setInk(painter, options);
        useFont(painter, font);
        painter->drawText(QPoint(drawn.right(), drawn.bottom()), m_extraText);
    }
    // Moving the right edge past this text lets drawUnattached start beyond it.
    drawn.setRight(drawn.right() + measure(painter, font, m_extraText).advance);
}

void WzChemicalCompound::drawUnattached(QPainter *painter, QRect &drawn, const WzLOptions &options)
{
    if (m_unattached.isEmpty() || !painter)
        return;
    // Default options are used for this text, so the caller's drawing options affect only the
    // descent taken from the label font below.
    const WzMOptions chemistryOptions;
    MolvaneText text;
    text.setText(m_unattached, chemistryOptions);
    const WzQExtent measured = text.measureAsDrawn(painter, chemistryOptions);
    const int descent = measure(painter, labelFont(options), hydrogen).descent;
    // With a centre at 100, a measured height of 20 and a descent of 4, the baseline is 112.
    const int baseline = int(drawn.center().y() + measured.height * 0.5 + descent / 2);
    if (paints(painter))
        text.draw(painter, drawn.right(), baseline, chemistryOptions);
    drawn.setRight(drawn.right() + int(measured.width) + 50);
}
