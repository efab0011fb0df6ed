/*
 * Lays out a typed line of chemical species from left to right, draws it, and turns clicks on the
 * drawing into stored records. getExtent splits the text into segments and measures them; render
 * calls it, centres the line and builds a compound for each species. recordClick tests points
 * against those compounds, so it needs an earlier render to hit anything. The set owns its
 * segments and compounds through raw pointers and rebuilds them from m_data and m_options.
 */
#include "WzChemicalStructureSet.h"

#include "MolvaneText.h"
#include "SpeciesLine.h"
#include "StructureDrawing.h"
#include "StructureLogging.h"
#include "WzChemicalAtom.h"
#include "WzChemicalCompound.h"
#include "WzChemicalSegment.h"
#include "WzQExtent.h"

#include <QLineF>
#include <QPainter>
#include <QTextOption>

#include <limits>
#include <memory>

namespace {

using SpeciesLine::arrowWord;
using SpeciesLine::plusWord;
using SpeciesLine::quotedWord;
using SpeciesLine::spaceWord;
using SpeciesLine::unhandledWord;
// A plus sign and a space each take this many times the options' spacing.
constexpr double kSignSpacing = 2.67;
constexpr int kTrialX = -20000;
constexpr int kTrialY = 20000;
constexpr int kTerminalAtom = -99;

// Quoted words and leftovers are drawn as plain text in the structure font.
bool isPlainText(const WzChemicalSegment &segment)
{
    return segment.m_text == quotedWord || segment.m_text == unhandledWord;
}

} // namespace

WzChemicalStructureSet::WzChemicalStructureSet() = default;

WzChemicalStructureSet::~WzChemicalStructureSet()
{
    deleteChemicalSegments(m_segments);
    deleteChemicalCompounds(m_compounds);
}

// Segments and compounds are left out, because two sets holding the same pointers would delete
// them twice. The copy must be rendered before clicks can hit.
WzChemicalStructureSet::WzChemicalStructureSet(const WzChemicalStructureSet &other)
    : m_data(other.m_data)
    , m_extent(other.m_extent)
    , m_options(other.m_options)
    , m_formulaBeforeEmpty(other.m_formulaBeforeEmpty)
{
}

WzChemicalStructureSet &WzChemicalStructureSet::operator=(const WzChemicalStructureSet &other)
{
    if (this == &other)
        return *this;
    deleteChemicalSegments(m_segments);
    deleteChemicalCompounds(m_compounds);
    m_data = other.m_data;
    m_extent = other.m_extent;
    m_options = other.m_options;
    m_formulaBeforeEmpty = other.m_formulaBeforeEmpty;
    return *this;
}

// Typing H2O, then nothing, then H2O again keeps the rotations and clicks, while CO2 after the gap
// clears them. Going straight from one non-empty text to another clears nothing.
void WzChemicalStructureSet::setTypedText(const QString &text)
{
    if (text.isEmpty() && !m_data.m_typed.isEmpty())
        m_formulaBeforeEmpty = m_data.m_typed;
    if (!text.isEmpty() && m_data.m_typed.isEmpty() && !m_formulaBeforeEmpty.isEmpty()) {
        // The kept rotations and clicks belong to the formula typed before the line was
        // emptied: bringing it back keeps them, a new formula starts afresh.
        if (text != m_formulaBeforeEmpty)
            m_data.clear();
        m_formulaBeforeEmpty.clear();
    }
    // Assigned last, because the tests above need the old text and clear() would wipe the new one.
    m_data.m_typed = text;
}

void WzChemicalStructureSet::splitTypedText()
{
    splitSpeciesLine(m_data.m_typed, m_options, m_segments);
}

// Adds up widths and keeps the greatest height. The widths must match the steps render takes in x,
// or the line is drawn off centre. Without a painter nothing is split or stored.
WzQExtent WzChemicalStructureSet::getExtent(QPainter *painter)
{
    WzQExtent extent;
    if (!painter)
        return extent;
    splitTypedText();

    double w = 0;
    double h = 0;
    int n = 0;
    auto scratch = std::make_unique<WzChemicalCompound>();
    for (WzChemicalSegment *segment : std::as_const(m_segments)) {
        qCDebug(wzStructure) << "getExtent on " << segment->m_text;
        if (segment->m_text == plusWord || segment->m_text == spaceWord) {
            // Signs add width but no height: with a Spacing of 10, each takes 26.7, as in render.
            w += m_options.Spacing * kSignSpacing;
        } else if (segment->m_text == arrowWord) {
            MolvaneText arrow;
            arrow.setText(segment->m_extra, m_options.wzmOptions);
            const WzQExtent e = arrow.measureAsDrawn(painter, m_options.wzmOptions);
            w += e.width;
            h = std::max(h, e.height);
            segment->m_rect = QRect(0, 0, int(e.width), int(e.height));
        } else if (isPlainText(*segment)) {
            // Measured as it is drawn, so the extent fits the drawing.
            const QSize s
                = StructureDrawing::measure(painter, m_options.fontColor.font, segment->m_extra)
                      .size;
            w += s.width();
            h = std::max(h, double(s.height()));
            segment->m_rect = QRect(QPoint(0, 0), s);
        } else {
            // Only species are numbered: in a line of A, a plus sign and B, A gets 0 and B gets 1.
            segment->m_structureNumber = n++;
            // A species whose coordinate bonds hide its lone pairs hides only its own.
            WzLOptions speciesOptions = m_options;
            scratch->setFromSegment(*segment, &m_data, speciesOptions);
            const QRect r = scratch->getExtent(painter, speciesOptions);
            segment->m_rect = QRect(0, 0, r.width(), r.height());
            // Drawing leaves the spacing after every species, so the measure counts it too.
            w += r.width() + m_options.Spacing;
            h = std::max(h, double(r.height()));
        }
    }
    m_extent = QRect(0, 0, int(w), int(h));
    extent.width = w;
    extent.height = h;
    return extent;
}

// A negative advance lets the text's own width set the box and the step. x is moved on for the
// next segment.
void WzChemicalStructureSet::drawPlainText(
    QPainter *painter, double &x, double y, const QString &text, double advance) const
{
    StructureDrawing::useFont(painter, m_options.fontColor.font);
    StructureDrawing::usePen(painter, StructureDrawing::inkColor(m_options));
    const QSize s = StructureDrawing::measure(painter, m_options.fontColor.font, text).size;
    const double width = advance < 0 ? s.width() : advance;
    // Centres the box on the line: y 100 and height 20 put the top at 90. The box is cut to whole
    // units, but a given advance moves x by its full value.
    const QRect box(int(x), int(y - s.height() * 0.5), int(width), s.height());
    painter->drawText(box, text, QTextOption());
    x += advance < 0 ? box.width() : advance;
}

void WzChemicalStructureSet::render(QPainter *painter, QRect rect, bool showSelection)
{
    // Old compounds go even when nothing is drawn afterwards, so recordClick reports Missed
    // instead of hitting shapes of an earlier text.
    deleteChemicalCompounds(m_compounds);
    if (m_data.m_typed.isEmpty()) {
        // The picture is cleared; the rotations and clicks stay until a new formula is typed.
        deleteChemicalSegments(m_segments);
        m_extent = QRect();
        return;
    }
    if (!painter)
        return;

    // Arrow texts are set in the structure font and colour.
    m_options.wzmOptions.Font = m_options.fontColor.font;
    // The font must be set before getExtent runs, as it measures arrows with wzmOptions.
    m_options.wzmOptions.FontColor = m_options.fontColor.color;
    qCDebug(wzStructure) << "Lattora Font" << m_options.fontColor.font.family();
    qCDebug(wzStructure) << "Drawing" << m_data.m_typed;

    // The compounds are handed m_data itself, so the selection is hidden by blanking it there
    // while drawing. The saved values go back at the end; a return in between would lose them.
    const int selectedItem = m_data.m_selectedItem;
    const int selectedStructure = m_data.m_selectedStructure;
    if (!showSelection) {
        m_data.m_selectedItem = -1;
        m_data.m_selectedStructure = -1;
    }

    const WzQExtent line = getExtent(painter);
    // A centre of 200 and a width of 120 start the line at 140.
    double x = rect.center().x() - line.width * 0.5;
    const double y = rect.center().y();
    int n = 0;
    const double signAdvance = m_options.Spacing * kSignSpacing;
    qCDebug(wzStructure) << "List size" << m_segments.size();
    for (qsizetype i = 0; i < m_segments.size(); ++i) {
        WzChemicalSegment *segment = m_segments.at(i);
        qCDebug(wzStructure) << "Rendering" << i << segment->m_text << "at" << x
                             << "width = " << segment->m_rect.width();
        if (segment->m_text == plusWord) {
            drawPlainText(painter, x, y, plusWord, signAdvance);
        } else if (segment->m_text == spaceWord) {
            drawPlainText(painter, x, y, QStringLiteral(" "), signAdvance);
        } else if (segment->m_text == arrowWord) {
            MolvaneText arrow;
            arrow.setText(segment->m_extra, m_options.wzmOptions);
            // A height of 20 and a depth of 6 put the drawing position 7 below the line's middle.
            const WzQExtent e = arrow.boundingRect(painter, m_options.wzmOptions);
            const WzQExtent drawn = arrow.draw(
                painter, int(x), int(y + (e.height - e.depth) * 0.5), m_options.wzmOptions);
            segment->m_rect = QRect(0, 0, int(drawn.width), int(drawn.height));
            x += drawn.width;
        } else if (isPlainText(*segment)) {
            drawPlainText(painter, x, y, segment->m_extra, -1);
        } else {
            auto *compound = new WzChemicalCompound;
            // Counts in step with the append below, so the number is also the index in m_compounds
            // that recordClick stores as m_StructNum.
            segment->m_structureNumber = n++;
            m_compounds.append(compound);
            WzLOptions speciesOptions = m_options;
            compound->setFromSegment(*segment, &m_data, speciesOptions);
            segment->m_rect = compound->getExtent(painter, speciesOptions);
            // A species without a root draws nothing, yet keeps its number and its width in the
            // line.
            if (compound->m_root) {
                QRect drawn;
                compound->layoutAndDraw(painter, int(x) + compound->m_offsetX,
                    int(y) - compound->m_offsetY, compound->m_root, drawn, speciesOptions);
                // The extras are placed by the rectangle handed to layoutAndDraw, so they must
                // follow it.
                compound->drawChargeAndCount(painter, drawn, speciesOptions);
                compound->drawExtraText(painter, drawn, speciesOptions);
                compound->drawUnattached(painter, drawn, speciesOptions);
            }
            x += segment->m_rect.width() + m_options.Spacing;
        }
    }

    m_data.m_selectedItem = selectedItem;
    m_data.m_selectedStructure = selectedStructure;
}

WzChemicalStructureSet::ClickResult WzChemicalStructureSet::recordClick(QPoint point, bool shift)
{
    // Compounds may overlap: the click goes to the nearest atom hit, in whichever compound.
    int bestStructure = -1;
    int bestCode = -1;
    double bestDistance = std::numeric_limits<double>::max();
    for (qsizetype i = 0; i < m_compounds.size(); ++i) {
        WzChemicalCompound *compound = m_compounds.at(i);
        if (!compound->m_root)
            continue;
        WzChemicalAtom *atom = nullptr;
        const int code = compound->hitTest(compound->m_root, point, &atom);
        if (code == -1 || !atom)
            continue;
        const double distance = QLineF(QPointF(point), atom->m_labelRect.center()).length();
        // Distance runs to the centre of the atom's label, and the strict comparison leaves a tie
        // with the earlier compound.
        if (distance < bestDistance) {
            bestDistance = distance;
            bestStructure = int(i);
            bestCode = code;
        }
    }

    if (bestStructure < 0)
        return ClickResult::Missed;
    // Selects the structure without an item and uses up no click, so it works even when the click
    // list is full.
    if (bestCode == kTerminalAtom) {
        m_data.m_selectedItem = -1;
        m_data.m_selectedStructure = bestStructure;
        return ClickResult::StructureSelected;
    }
    // With 100 clicks stored, index 100 would lie past the array's end. The selection stays
    // unchanged too.
    if (m_data.m_numClicks >= WzChemicalStructureData::kMaxClicks)
        return ClickResult::Refused;
    // With 3 clicks stored, the new one goes to index 3 and the count becomes 4, so clicks keep
    // their order.
    WzClickRecord &click = m_data.m_clicks[m_data.m_numClicks++];
    click.m_ItemID = bestCode;
    click.shift = shift ? 1 : 0;
    click.m_StructNum = bestStructure;
    m_data.m_selectedItem = bestCode;
    m_data.m_selectedStructure = bestStructure;
    return ClickResult::Recorded;
}
