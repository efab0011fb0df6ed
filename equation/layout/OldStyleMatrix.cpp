// WzQToken's old-style matrix: one list of elements in which spaces separate the columns, laid
// out in rows and columns spaced by the options' matrix spacings. The layout arrays grow with the
// matrix, so every element typed has its place.
#include "WzQToken.h"

#include "TableLayout.h"
#include "WzQOptions.h"
#include "WzQTokenKind.h"

#include <algorithm>
#include <functional>

namespace {

bool isSeparator(const WzQToken *token)
{
    return token->kind == TK_SPACE || token->kind == TK_NOSPACE;
}

void growTo(QList<double> &values, qsizetype count)
{
    if (values.size() < count)
        values.resize(count, 0.0);
}

// Walks the elements in column order: each element with its column and row. The first separator
// after an element starts the next column; each further one widens the gap after the column
// just closed by half a spacing (counted in extra, when given). Separators before the first
// element close nothing.
void forEachElement(const WzQTokenList &elements, QList<double> *extra,
    const std::function<void(WzQToken *, qsizetype, qsizetype)> &visit)
{
    qsizetype column = 0;
    qsizetype row = 0;
    bool afterElement = false;
    bool started = false;
    for (WzQToken *token : std::as_const(elements.tokens)) {
        if (!token)
            continue;
        if (!isSeparator(token)) {
            visit(token, column, row);
            ++row;
            afterElement = true;
            started = true;
            continue;
        }
        if (afterElement) {
            ++column;
            row = 0;
        } else if (started && extra) {
            growTo(*extra, column);
            (*extra)[column - 1] += 1;
        }
        afterElement = false;
    }
}

} // namespace

void WzQToken::_extentMatrix(QPainter *painter, WzQOptions *options, WzQExtent &out,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats)
{
    WzQTokenList &elements = m_tokenlist[0];
    elements.GetExtent(painter, options, factory, formats);
    const double unit = TableLayout::lengthUnit();
    const double hs = options->MatrixHorizontalSpacing / unit;
    const double vs = options->MatrixVerticalSpacing / unit;

    layout().matrixColumnWidth.clear();
    layout().matrixColumnLeft.clear();
    layout().matrixRowBaseline.clear();
    QList<double> rowAscent;
    QList<double> rowDepth;
    QList<double> extra;
    WzQExtent previous;
    forEachElement(elements, &extra, [&](WzQToken *element, qsizetype column, qsizetype row) {
        const WzQExtent e = element->GetExtent(painter, 0.0, previous, options, factory, formats);
        previous = e;
        growTo(rowAscent, row + 1);
        growTo(rowDepth, row + 1);
        growTo(layout().matrixColumnWidth, column + 1);
        rowAscent[row] = std::max(rowAscent[row], e.ascent());
        rowDepth[row] = std::max(rowDepth[row], e.depth);
        layout().matrixColumnWidth[column] = std::max(layout().matrixColumnWidth[column], e.width);
    });
    growTo(extra, layout().matrixColumnWidth.size());

    // Every row is as deep as the deepest; shallower elements are deepened to match.
    double deepest = 0;
    for (const double depth : std::as_const(rowDepth))
        deepest = std::max(deepest, depth);
    forEachElement(elements, nullptr, [&](WzQToken *element, qsizetype, qsizetype row) {
        if (rowDepth[row] != deepest)
            element->extent.depth += deepest - rowDepth[row];
    });

    // Empty columns and rows take no spacing.
    double width = 0;
    for (qsizetype c = 0; c < layout().matrixColumnWidth.size(); ++c) {
        const bool spaced = c > 0 && layout().matrixColumnWidth[c] != 0;
        layout().matrixColumnLeft.append(width + (spaced ? hs : 0.0));
        if (c == 0 || spaced)
            width = layout().matrixColumnLeft[c] + layout().matrixColumnWidth[c]
                + hs * 0.5 * extra[c];
    }
    double height = 0;
    for (qsizetype r = 0; r < rowAscent.size(); ++r) {
        const bool empty = rowAscent[r] + rowDepth[r] == 0;
        if (r == 0 || !empty)
            height += (r > 0 ? vs : 0.0) + rowAscent[r] + deepest;
        layout().matrixRowBaseline.append(height - deepest);
    }

    out.width = width;
    out.height = height;
    out.depth = height * 0.5;
}

void WzQToken::_drawOldStyleMatrix(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    const double top = y - extent.ascent();
    bool first = true;
    forEachElement(
        m_tokenlist[0], nullptr, [&](WzQToken *element, qsizetype column, qsizetype row) {
            if (column >= layout().matrixColumnWidth.size()
                || row >= layout().matrixRowBaseline.size())
                return;
            double dx = 0;
            const double room = layout().matrixColumnWidth[column] - element->extent.width;
            if (options->MatrixAlign == 1)
                dx = room * 0.5;
            else if (options->MatrixAlign == 2)
                dx = room;
            element->Draw(painter, x + layout().matrixColumnLeft[column] + dx,
                top + layout().matrixRowBaseline[row], first, options, factory, formats, strike);
            first = false;
        });
}
