// WzQToken's tables, grids and new-style matrices: rows of cells in columns as wide as their
// widest cell, ruled around every cell (tables), where the options say (grids) or closed by two
// square brackets (matrices).
#include "WzQToken.h"

#include "LayoutMetrics.h"
#include "TableLayout.h"
#include "WzQOptions.h"
#include "WzQTableFormat.h"
#include "WzQTokenKind.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>

namespace {

// Alignment letters the measuring applies before it knows how many columns the table has; a
// column past them, and every column while drawing, takes the family's alignment.
constexpr int alignmentsBeforeMeasuring = 100;
constexpr int alignOnMark = 3;
constexpr int valignCentre = 0x80;
// Rows below their minimum height never grow by more than this.
constexpr double largestExtraHeight = 1e11;

int alignmentAt(const QList<int> &alignments, qsizetype column, int fallback)
{
    return column < alignments.size() ? alignments[column] : fallback;
}

// The first token of a cell, or null.
const WzQToken *cellToken(const WzQToken *cell, int index)
{
    return cell && cell->kind == TK_TABLECELL ? cell->m_tokenlist[0].GetAt(index) : nullptr;
}

// Measuring and drawing both skip what fails this test, so the stored row heights, ascents and
// gaps keep the same index in both.
bool isRow(const WzQToken *token)
{
    return token && token->kind == TK_TABLEROW;
}

// A row that is only a horizontal rule takes no height.
bool isRuleRowWhenMeasuring(const WzQToken &row)
{
    const WzQTokenList &cells = row.m_tokenlist[0];
    if (cells.count() != 1)
        return false;
    const WzQToken *cell = cells.GetAt(0);
    return cell && cell->kind == TK_TABLECELL && cell->m_tokenlist[0].count() == 1
        && cellToken(cell, 0) && cellToken(cell, 0)->kind == TK_HORIZONTALLINE;
}

// Looser than the measuring test: further cells or tokens may follow, and an options token may
// stand before the rule. Such a row keeps its measured height and still counts as a rule row for
// _drawGrid.
bool isRuleRowWhenDrawing(const WzQToken &row)
{
    const WzQToken *cell = row.m_tokenlist[0].GetAt(0);
    const WzQToken *first = cellToken(cell, 0);
    if (!first)
        return false;
    if (first->kind == TK_HORIZONTALLINE)
        return true;
    const WzQToken *second = cellToken(cell, 1);
    return first->kind == TK_OPTIONS && second && second->kind == TK_HORIZONTALLINE;
}

void padTo(QList<WzQTableColumn> &columns, qsizetype count)
{
    if (columns.size() < count)
        columns.resize(count);
}

} // namespace

// Measures the rows one at a time and folds their cells into shared columns, so the column widths
// are final only after the last row. Row heights, ascents, gaps and columns are stored in layout()
// for the drawing methods, which need this to have run.
void WzQToken::_extentTable(QPainter *painter, WzQOptions *options, WzQExtent &out, int alignment,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats)
{
    const WzQTableFormat format = TableLayout::tokenFormat(*this, *options);
    const double margin = isMatrixKind(kind) ? LayoutMetrics::sixthLineHeight(painter) : 0.0;
    // Read before any cell is measured, because cells may leave their own font on the painter.
    const LayoutMetrics::FontMeasure metrics = LayoutMetrics::painterMetrics(painter);
    const double lineHeight = metrics.height();
    const double descent = metrics.descent();
    QList<int> alignments(alignmentsBeforeMeasuring, alignment);
    tableAlignment(alignments, format);

    layout().rowHeights.clear();
    layout().rowAscents.clear();
    layout().rowGaps.clear();
    QList<WzQTableColumn> columns;
    QList<WzQToken *> rows;
    double width = 0;
    double height = 0;
    for (WzQToken *row : std::as_const(m_tokenlist[0].tokens)) {
        if (!isRow(row))
            continue;
        WzQExtent rowExtent;
        QList<WzQTableColumn> cells
            = row->_extentTableCells(painter, options, format, rowExtent, factory, formats);
        // Rows may differ in their number of cells; both lists are padded to the longer one, so a
        // short row still counts the columns it lacks.
        const qsizetype n = std::max(cells.size(), columns.size());
        padTo(cells, n);
        padTo(columns, n);
        // The sum starts again with each row, and the last one counts: it covers every column
        // seen, at its widest.
        width = 0;
        for (qsizetype j = 0; j < n; ++j) {
            WzQTableColumn &column = columns[j];
            const WzQTableColumn &cell = cells[j];
            column.markOffset = std::max(column.markOffset, cell.markOffset);
            column.afterMark = std::max(column.afterMark, cell.afterMark);
            // A marked column needs the widest part before the mark plus the widest part after it,
            // which may come from different cells. Parts of 12 and 6 in one cell, 6 and 12 in
            // another, with margins of 2 + 2, need 12 + 12 + 4 = 28, though each cell alone needs
            // 22.
            if (alignmentAt(alignments, j, alignment) == alignOnMark) {
                column.cellWidth = std::max(column.cellWidth,
                    column.markOffset + column.afterMark + cell.marginLeft + cell.marginRight);
            }
            column.cellWidth = std::max(column.cellWidth, cell.cellWidth);
            width += column.cellWidth;
        }
        // The zeros keep one entry for each row, so later indexes still match.
        if (isRuleRowWhenMeasuring(*row)) {
            layout().rowHeights.append(0);
            layout().rowAscents.append(0);
        } else {
            height += rowExtent.height;
            layout().rowHeights.append(rowExtent.height);
            layout().rowAscents.append(rowExtent.ascent());
        }
        rows.append(row);
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i]->extent.width = width;
        // A gap runs from one baseline to the next: the depth of the row above plus the ascent of
        // this one. With height 20 and ascent 14 above and ascent 16 here it is 6 + 16 = 22. Three
        // rows have two gaps.
        if (i >= 1)
            layout().rowGaps.append(
                layout().rowHeights[i - 1] - layout().rowAscents[i - 1] + layout().rowAscents[i]);
    }

    out.width = width + 2 * margin;
    // For a height of 60, a line height of 20 and a descent of 5 the depth becomes 30 - (10 - 5) =
    // 25, so the table's middle is 5 above the baseline, as is the middle of the line.
    out.height = height + 2 * margin;
    // Centred on the middle of the font's line.
    out.depth = out.height * 0.5 - (lineHeight * 0.5 - descent);
    layout().tableColumns = columns;
}

// Called on a row. It returns an entry for each cell and sets the row's own extent; _extentTable
// later replaces that extent's width by the full table width.
QList<WzQTableColumn> WzQToken::_extentTableCells(QPainter *painter, WzQOptions *options,
    const WzQTableFormat &format, WzQExtent &out, WzQTokenFactory *factory,
    const QList<WzQFormat> &formats)
{
    const double unit = TableLayout::lengthUnit();
    const double left = format.left / unit;
    const double right = format.right / unit;
    const double minWidth = format.minWidth / unit;
    const double minHeight = format.minHeight / unit;

    QList<WzQTableColumn> cells;
    double rowWidth = 0;
    double maxAscent = 0;
    double maxDepth = 0;
    double previousHeight = 0;
    WzQExtent previous;
    for (WzQToken *cell : std::as_const(m_tokenlist[0].tokens)) {
        if (!cell || cell->kind != TK_TABLECELL)
            continue;
        WzQExtent e = cell->GetExtent(painter, 0.0, previous, options, factory, formats);
        previous = e;
        // An empty cell is as tall as the one before it.
        if (e.height == 0)
            e.height = previousHeight;
        // Keeping the borrowed height lets a run of empty cells pass it on; an empty cell at the
        // start of the row has none to borrow and stays at 0.
        previousHeight = e.height;
        maxAscent = std::max(maxAscent, e.ascent());
        maxDepth = std::max(maxDepth, e.depth);
        WzQTableColumn column;
        column.contentWidth = e.width;
        column.markOffset = e.alignPoint;
        column.afterMark = e.width - e.alignPoint;
        column.marginLeft = left;
        column.marginRight = right;
        column.cellWidth = std::max(left + e.width + right, minWidth);
        rowWidth += column.cellWidth;
        cells.append(column);
    }

    double height = format.top / unit + maxAscent + maxDepth + format.bottom / unit;
    double extra = 0;
    // The missing height is added to the depth, so the contents stay at the top: a row of 18 with
    // a minimum of 30 gains 12 below its baseline and its ascent does not change.
    if (height < minHeight) {
        extra = std::min(minHeight - height, largestExtraHeight);
        height = minHeight;
    }
    out = WzQExtent();
    out.width = rowWidth;
    out.height = height;
    out.depth = format.bottom / unit + maxDepth + extra;
    // The table measures its rows; the row's own measuring has nothing to add.
    extent = out;
    needsMeasure = false;
    return cells;
}

QList<bool> WzQToken::_drawTableRows(QPainter *painter, WzQOptions *options, double x, double y,
    int alignment, WzQTokenFactory *factory, const QList<WzQFormat> &formats,
    WzQStrikeRecord &strike)
{
    const WzQTableFormat format = TableLayout::tokenFormat(*this, *options);
    QList<int> alignments(layout().tableColumns.size(), alignment);
    tableAlignment(alignments, format);
    const double margin = isMatrixKind(kind) ? LayoutMetrics::sixthLineHeight(painter) : 0.0;

    // The first baseline lies below the measured top by the margin and the first row's ascent.
    double baseline = y - extent.height + extent.depth + margin;
    if (!layout().rowAscents.isEmpty())
        baseline += layout().rowAscents.first();
    QList<bool> ruleRows;
    for (WzQToken *row : std::as_const(m_tokenlist[0].tokens)) {
        if (!isRow(row))
            continue;
        ruleRows.append(row->_drawTableCells(painter, options, format, x, baseline,
            layout().tableColumns, alignments, factory, formats, strike));
        if (ruleRows.size() <= layout().rowGaps.size())
            baseline += layout().rowGaps[ruleRows.size() - 1];
    }
    return ruleRows;
}

bool WzQToken::_drawTableCells(QPainter *painter, WzQOptions *options, const WzQTableFormat &format,
    double x, double y, const QList<WzQTableColumn> &columns, const QList<int> &alignments,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    _setupPainter(painter, *options, formats);
    // The left margin is added once; each cellWidth already holds both margins, so adding it leads
    // to the next cell's contents.
    double cellLeft = x + format.left / TableLayout::lengthUnit();
    qsizetype i = 0;
    for (WzQToken *cell : std::as_const(m_tokenlist[0].tokens)) {
        if (!cell || cell->kind != TK_TABLECELL)
            continue;
        const WzQTableColumn column = i < columns.size() ? columns[i] : WzQTableColumn();
        cell->_drawTableCell(painter, options, format, cellLeft, y, column, extent,
            alignmentAt(alignments, i, 0), factory, formats, strike);
        cellLeft += column.cellWidth;
        ++i;
    }
    return isRuleRowWhenDrawing(*this);
}

void WzQToken::_drawTableCell(QPainter *painter, WzQOptions *options, const WzQTableFormat &format,
    double x, double y, const WzQTableColumn &column, const WzQExtent &row, int alignment,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    _setupPainter(painter, *options, formats);
    const double unit = TableLayout::lengthUnit();
    // With a column of 40, contents of 20 and margins of 3 + 3 the room is 14: centring shifts by
    // 7, right alignment by 14.
    const double room = column.cellWidth - extent.width - format.left / unit - format.right / unit;
    double dx = 0;
    switch (alignment) {
    case 1:
        dx = room * 0.5;
        break;
    case 2:
        dx = room;
        break;
    case alignOnMark:
        // A cell whose mark lies at 6 in a column with its mark at 12 moves right by 6.
        dx = column.markOffset - extent.alignPoint;
        break;
    default:
        break;
    }
    double dy = 0;
    // Other values leave the cell on the row's common baseline. A cell of height 10 and depth 3
    // has its middle 2 above the baseline, a row of height 30 and depth 10 has it 5 above, so dy
    // is -3 and the cell moves up.
    if (format.valign == valignCentre) {
        // The cell's middle on the row's middle.
        dy = (extent.height * 0.5 - extent.depth) - (row.height * 0.5 - row.depth);
    }
    m_tokenlist[0].Draw(painter, x + dx, y + dy, options, factory, formats, strike, true);
}

void WzQToken::_drawTable(QPainter *painter, WzQOptions *options, double x, double y, int alignment,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    // The returned rule-row flags are not needed, as every row gets a line here anyway. The cells
    // go first, so the painter must be set up again for the lines.
    _drawTableRows(painter, options, x, y, alignment, factory, formats, strike);
    _setupPainter(painter, *options, formats);
    const double top = y - extent.ascent();
    const double bottom = y + extent.depth;
    double lineX = x;
    painter->drawLine(QLineF(lineX, bottom, lineX, top));
    for (const WzQTableColumn &column : std::as_const(layout().tableColumns)) {
        lineX += column.cellWidth;
        painter->drawLine(QLineF(lineX, bottom, lineX, top));
    }
    double lineY = top;
    painter->drawLine(QLineF(x, lineY, x + extent.width, lineY));
    for (const double rowHeight : std::as_const(layout().rowHeights)) {
        lineY += rowHeight;
        painter->drawLine(QLineF(x, lineY, x + extent.width, lineY));
    }
}

void WzQToken::_drawGrid(QPainter *painter, WzQOptions *options, double x, double y, int alignment,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    const QList<bool> ruleRows
        = _drawTableRows(painter, options, x, y, alignment, factory, formats, strike);
    const WzQTableFormat format = TableLayout::tokenFormat(*this, *options);
    // There is one more line than columns or rows: entry 0 is the left or top edge, the last the
    // opposite edge. A 1 draws a single line, a 2 a double one, anything else none.
    QList<int> columnLines(layout().tableColumns.size() + 1, 0);
    tableColumnLines(columnLines, format);
    QList<int> rowLines(layout().rowHeights.size() + 1, 0);
    tableRowLines(rowLines, format);
    // A rule row switches on the line along its own top edge and makes a double line there single.
    for (qsizetype i = 0; i < ruleRows.size() && i < rowLines.size(); ++i) {
        if (ruleRows[i])
            rowLines[i] = 1;
    }

    // Double lines lie apart by the width of the pen the last cell was drawn with.
    const double apart = 0.8 * painter->pen().widthF();
    // Must stay after the pen width is read, since it may change the pen. With a pen of 1 the two
    // lines of a double line lie 0.8 to either side.
    _setupPainter(painter, *options, formats);
    const double top = y - extent.ascent();
    const double bottom = y + extent.depth;
    double lineX = x;
    for (qsizetype c = 0; c < columnLines.size(); ++c) {
        if (c > 0)
            lineX += layout().tableColumns[c - 1].cellWidth;
        if (columnLines[c] == 1) {
            painter->drawLine(QLineF(lineX, bottom, lineX, top));
        } else if (columnLines[c] == 2) {
            painter->drawLine(QLineF(lineX - apart, bottom, lineX - apart, top));
            painter->drawLine(QLineF(lineX + apart, bottom, lineX + apart, top));
        }
    }
    double lineY = top;
    for (qsizetype r = 0; r < rowLines.size(); ++r) {
        if (r > 0)
            lineY += layout().rowHeights[r - 1];
        if (rowLines[r] == 1) {
            painter->drawLine(QLineF(x, lineY, x + extent.width, lineY));
        } else if (rowLines[r] == 2) {
            painter->drawLine(QLineF(x, lineY - apart, x + extent.width, lineY - apart));
            painter->drawLine(QLineF(x, lineY + apart, x + extent.width, lineY + apart));
        }
    }
}

void WzQToken::_drawMatrix(QPainter *painter, WzQOptions *options, double x, double y,
    int alignment, int labelMode, WzQTokenFactory *factory, const QList<WzQFormat> &formats,
    WzQStrikeRecord &strike)
{
    // The same sixth of a line that _extentTable left as margin; it must be read before the cells
    // change the painter's font. The rows are shifted by it sideways here, while _drawTableRows
    // adds the margin from the top itself.
    const double serif = LayoutMetrics::sixthLineHeight(painter);
    _drawTableRows(painter, options, x + serif, y, alignment, factory, formats, strike);
    _setupPainter(painter, *options, formats);

    // Labels stand outside the brackets: the first row, and the first or the last column.
    double top = y - extent.ascent() + serif;
    // Any labelMode but 0 leaves out the first row; 1 also leaves out the first column and 2 the
    // last. At x = 0 with a width of 100, a serif of 3 and a first column of 20, mode 1 puts the
    // brackets at 23 and 97.
    if (labelMode != 0 && !layout().rowHeights.isEmpty())
        top += layout().rowHeights.first();
    const double bottom = y + extent.depth - serif;
    double left = x + serif;
    if (labelMode == 1 && !layout().tableColumns.isEmpty())
        left += layout().tableColumns.first().cellWidth;
    double right = x + extent.width - serif;
    if (labelMode == 2 && !layout().tableColumns.isEmpty())
        right -= layout().tableColumns.last().cellWidth;

    painter->drawLine(QLineF(left, bottom, left, top));
    painter->drawLine(QLineF(left, top, left + serif, top));
    painter->drawLine(QLineF(left, bottom, left + serif, bottom));
    painter->drawLine(QLineF(right, bottom, right, top));
    painter->drawLine(QLineF(right, top, right - serif, top));
    painter->drawLine(QLineF(right, bottom, right - serif, bottom));
}
