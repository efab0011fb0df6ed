// WzQToken's counting kinds: tally marks in groups of five, and the permutation and combination
// letters with their two indices.
#include "WzQToken.h"

#include "LayoutMetrics.h"
#include "WzQOptions.h"
#include "WzQTokenKind.h"

#include <QLineF>
#include <QPainter>
#include <QPointF>

#include <algorithm>

namespace {

using LayoutMetrics::FontMeasure;

// Measures and draws two sorts of token: a number shown as tally marks in groups of five, and the
// letter P or C with two index lists. The measuring methods fill in an extent and the drawing
// methods repeat their arithmetic, so a change to one side needs the same change to the other.
// Both tally methods rebuild the same TallyCount from the first list, while the letter's drawing
// places its indices from the token's extent and so needs it measured beforehand.
constexpr int marksPerGroup = 5;
// More marks than anyone counts by hand; a typed count beyond it draws this many, so that a
// huge number cannot keep the drawing busy.
constexpr int mostTallyMarks = 10000;

// The marks, the groups per row (0 for one row) and the groups of a tally.
struct TallyCount
{
    // Rounds up to whole groups: 12 marks give (12 + 4) / 5 = 3 groups, and 0 marks give none. A
    // negative number counts as zero, for the marks and for the row length alike.
    explicit TallyCount(const WzQTokenList &contents)
        : marks(
            std::clamp(LayoutMetrics::wholePart(contents.singleNumberValue()), 0, mostTallyMarks))
        , perRow(std::max(0, LayoutMetrics::wholePart(contents.columnNumberValue())))
        , groups((marks + marksPerGroup - 1) / marksPerGroup)
    {
    }

    // Groups that just fill one row do not wrap: at 3 per row, three groups stay on a single row
    // and a fourth starts another.
    bool wraps() const { return perRow != 0 && groups > perRow; }

    // Members are initialised in this declared order and groups is computed from marks, so marks
    // must stay ahead of it.
    int marks;
    int perRow;
    int groups;
};

// Groups of permutations and combinations: the letter and where the two indices go.
enum PermCombStyle : int
{
    IndicesAfter = 0, // the letter, then the second index raised over the first lowered
    IndicesLow = 1, // the second index low before the letter, the first low after it
    IndexBeforeRaised = 2, // the second index raised before the letter, the first low after it
};

QString permCombLetter(int kind)
{
    return kind == TK_PERMUTATION ? QStringLiteral("P") : QStringLiteral("C");
}

} // namespace

void WzQToken::_extentTally(QPainter *painter, WzQExtent &out)
{
    const FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const TallyCount count(m_tokenlist[0]);
    const double average = metrics.averageCharWidth();
    const double line = metrics.height();
    out.height = line;
    out.depth = metrics.descent();
    if (count.wraps()) {
        // A full row sets the width, even when the last row is shorter. With half a character
        // between neighbours, 3 groups per row take 3 * 2 + 2 * 0.5 = 7 average characters.
        out.width = count.perRow * 2 * average + (count.perRow - 1) * average / 2;
        const int rows = (count.groups + count.perRow - 1) / count.perRow;
        // The baseline stays with the first row, so later rows count as depth: 7 groups at 3 per
        // row make 3 rows and add two line heights.
        out.depth += line * (rows - 1);
        out.height = line * rows;
        return;
    }
    out.width = count.groups * 2 * average;
    // An empty tally has no gaps; without this check its width would be half a character below
    // zero.
    if (count.groups > 1)
        out.width += (count.groups - 1) * average / 2;
}

void WzQToken::_drawTally(QPainter *painter, double x, double y)
{
    const FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const TallyCount count(m_tokenlist[0]);
    const double average = metrics.averageCharWidth();
    const double step = 2 * average + average / 2;
    // For an empty tally this is 0, but the loop then does not run, so nothing is divided by it.
    const int perRow = count.wraps() ? count.perRow : count.groups;
    for (int group = 0; group < count.groups; ++group) {
        const int row = group / perRow;
        const int column = group % perRow;
        const bool last = group == count.groups - 1;
        const int rest = count.marks % marksPerGroup;
        // 12 marks leave a rest of 2 for the last group; 10 leave 0, which means a full last
        // group, not an empty one.
        const int marks = last && rest != 0 ? rest : marksPerGroup;
        _drawTallyGroup(painter, x + column * step, y + row * metrics.height(), marks);
    }
}

void WzQToken::_drawTallyGroup(QPainter *painter, double x, double y, int count)
{
    if (count < 1 || count > marksPerGroup)
        return;
    const FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const double average = metrics.averageCharWidth();
    const double descent = metrics.descent();
    const double top = y - (metrics.ascent() - descent);
    // At most four uprights, at 0.25, 0.75, 1.25 and 1.75 average characters, which centres them
    // in the group's width of two. The fifth mark is the stroke across them.
    for (int i = 1; i <= std::min(count, marksPerGroup - 1); ++i) {
        const double left = x + (i - 0.5) * average / 2;
        painter->drawLine(QLineF(left, top, left, y));
    }
    if (count == marksPerGroup)
        painter->drawLine(QLineF(x, y - 0.5 * descent, x + 2 * average, top + 0.5 * descent));
}

void WzQToken::_extentPermComb(QPainter *painter, WzQOptions *options, WzQExtent &out,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats)
{
    const double first = m_tokenlist[0].GetExtent(painter, options, factory, formats).width;
    const double second = m_tokenlist[1].GetExtent(painter, options, factory, formats).width;
    _setupPainter(painter, *options, formats);
    const FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const QSizeF letter = LayoutMetrics::textSize(metrics, permCombLetter(kind));
    out.width = letter.width();
    out.height = letter.height();
    switch (options->PermCombStyle) {
    case IndicesAfter:
        // These indices stand one above the other, so the wider one counts; in the other two
        // styles they flank the letter and their widths add up.
        out.width += std::max(first, second);
        out.height += metrics.descent();
        break;
    case IndicesLow:
    case IndexBeforeRaised:
        out.width += first + second;
        break;
    default:
        break;
    }
    out.depth = 2 * metrics.descent();
    out.height += metrics.descent();
}

void WzQToken::_drawPermComb(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    WzQTokenList &first = m_tokenlist[0];
    WzQTokenList &second = m_tokenlist[1];
    const WzQExtent a0 = first.GetExtent(painter, options, factory, formats);
    const double secondWidth = second.GetExtent(painter, options, factory, formats).width;
    const QString letter = permCombLetter(kind);
    // Puts the top of an index as tall as the first at the top of the token's box. With a token
    // height of 30 and depth of 8, and an index height of 12 and depth of 3, the baseline is y -
    // 13; lowered, which meets the box's bottom instead, is y + 5.
    const double raised = y - extent.height + extent.depth + a0.height - a0.depth;
    const double lowered = y + extent.depth - a0.depth;
    // Sets up the painter again because an index list may have been drawn with it just before. The
    // returned advance tells where the next part starts.
    auto drawLetter = [&](double left) {
        _setupPainter(painter, *options, formats);
        _drawText(painter, left, y, letter);
        return LayoutMetrics::tokenMetrics(*this, painter).horizontalAdvance(letter);
    };
    double running = 0;
    switch (options->PermCombStyle) {
    case IndicesAfter:
        running = drawLetter(x);
        second.Draw(painter, x + running, raised, options, factory, formats, strike, true);
        first.Draw(painter, x + running, lowered, options, factory, formats, strike, true);
        break;
    case IndicesLow:
    case IndexBeforeRaised: {
        const double secondBaseline = options->PermCombStyle == IndicesLow ? lowered : raised;
        second.Draw(painter, x, secondBaseline, options, factory, formats, strike, true);
        running = secondWidth;
        running += drawLetter(x + running);
        first.Draw(painter, x + running, lowered, options, factory, formats, strike, true);
        break;
    }
    default:
        first.Draw(painter, x, lowered, options, factory, formats, strike, true);
        break;
    }
}
