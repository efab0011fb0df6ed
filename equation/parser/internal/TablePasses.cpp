/*
 * Cuts the flat body of a table, grid or matrix into a tree of rows and cells, and adds matrix
 * gaps and bracket limits in the same token tree. Separators have to be marked before tables are
 * built: the marking looks for a keyword followed by an open bracket token, while the cutting
 * splits only at cell and line break tokens in the keyword's list 0. A column is read as a chain,
 * with the upper entry in list 0 and the rest in list 1.
 */
#include "TablePasses.h"
#include "EquationLogging.h"

#include "OperandBracketing.h"
#include "TokenDump.h"
#include "TokenSpans.h"
#include "WzQToken.h"
#include "WzQTokenFactory.h"
#include "WzQTokenKind.h"
#include "WzQTokenList.h"

#include <QDebug>

using namespace TokenSpans;

namespace {

// Recursion and column walks stop at this depth, so anything nested deeper is left unchanged.
constexpr int maxDepth = WzQTokenList::maxNestingDepth;

bool isTableKind(const WzQToken *token)
{
    return token && isTableFamily(token->kind);
}

void markTableCellSeparatorsInList(WzQTokenList &list)
{
    // Starts at the last token but one because the test reads the right neighbour.
    for (int i = list.count() - 2; i >= 0; --i) {
        if (!isTableKind(list.GetAt(i)) || !hasKind(list.GetAt(i + 1), TK_OPEN))
            continue;
        // The end index is included in the scan. Separators inside inner brackets of the same flat
        // list are converted too, since the scan does not skip them.
        const int end = argumentEnd(list, i + 1);
        for (int j = i + 2; j <= end; ++j) {
            WzQToken *token = list.GetAt(j);
            if (token->kind == TK_UNAMBIGUOUSSEPARATOR)
                token->setKindAndText(
                    TK_NEWCELL, QStringLiteral("&&"), QString(), WzQToken::NoModifier);
        }
    }
}

void debugTable(const char *stage, const WzQToken *table)
{
    QString text;
    dumpToken(table, text, QString());
    qCDebug(wzEquation).noquote() << stage << text;
}

void buildTablesInList(WzQTokenList &list, WzQTokenFactory &factory)
{
    for (int i = list.count() - 1; i >= 0; --i) {
        WzQToken *table = list.GetAt(i);
        if (!isTableKind(table))
            continue;
        debugTable("Table Entry", table);
        WzQTokenList &body = table->m_tokenlist[0];
        // Without this step a bracketed body would land in a single cell as one group. A body of
        // any other shape is cut as it stands.
        if (body.count() == 1 && hasKind(body.GetAt(0), TK_BRACKETS))
            body.tokens = QList<WzQToken *>(body.GetAt(0)->m_tokenlist[0].tokens);
        debugTable("Table Post Pop", table);
        buildTableRowsAndCells(table, factory);
        debugTable("Table Exit", table);
    }
}

void insertMatrixGapsAt(WzQTokenList &list, WzQTokenFactory &factory, int depth)
{
    if (depth >= maxDepth)
        return;
    for (WzQToken *token : std::as_const(list.tokens)) {
        insertMatrixGapsAt(token->m_tokenlist[0], factory, depth + 1);
        insertMatrixGapsAt(token->m_tokenlist[1], factory, depth + 1);
        if (token->kind != TK_MATRIX)
            continue;
        WzQTokenList &cells = token->m_tokenlist[0];
        // Runs backwards so that an insertion does not move the groups still to be tested. Three
        // adjacent groups get two gaps; the first entry gets none.
        for (int j = cells.count() - 1; j >= 1; --j) {
            if (hasKind(cells.GetAt(j), TK_BRACKETS) && !hasKind(cells.GetAt(j - 1), TK_SPACE))
                cells.insertNewToken(j, TK_MATRIXGAP, &factory);
        }
    }
}

// The upper entry of bracket limits: a power that opens it is replaced by its exponent.
void unwrapLeadingPower(WzQToken *upper)
{
    WzQTokenList &inside = upper->m_tokenlist[0];
    const WzQToken *power = inside.GetAt(0);
    if (!hasKind(power, {TK_POWER, TK_BRACKETPOWER}))
        return;
    WzQToken *exponent = power->m_tokenlist[0].GetAt(0);
    if (hasKind(exponent, TK_BRACKETS))
        exponent = exponent->m_tokenlist[0].GetAt(0);
    // Only entry 0 is exchanged. Tokens after it stay, and a power without an exponent is left in
    // place.
    if (exponent)
        inside.SetAt(0, exponent);
}

void attachBracketLimitsAt(WzQTokenList &list, WzQTokenFactory &factory, int depth)
{
    if (depth >= maxDepth)
        return;
    for (WzQToken *token : std::as_const(list.tokens))
        attachBracketLimitsAt(token->m_tokenlist[0], factory, depth + 1);
    for (int i = 0; i < list.count() - 1; ++i) {
        WzQToken *group = list.GetAt(i);
        const WzQToken *column = list.GetAt(i + 1);
        if (!hasKind(group, TK_BRACKETS) || !hasKind(column, TK_COLUMN))
            continue;
        WzQToken *lower = column->m_tokenlist[1].GetAt(0);
        // A column as second part means three or more rows, which are not treated as limits.
        if (!lower || lower->kind == TK_COLUMN)
            continue;
        WzQToken *upper = column->m_tokenlist[0].GetAt(0);
        // With an upper entry of any other kind, the group gets the lower limit alone.
        const bool upperUsed = hasKind(upper, {TK_BRACKETS, TK_FRACTION});
        if (upperUsed)
            unwrapLeadingPower(upper);
        // The lower limit goes in before the upper one, so code that reads list 1 has to expect
        // that order.
        group->m_tokenlist[1].append(lower);
        if (upperUsed)
            group->m_tokenlist[1].append(upper);
        list.removeAt(i + 1);
        group->m_tokenlist[0].append(factory.createToken(TK_FORCELARGEBRACKET));
    }
}

} // namespace

void markTableCellSeparators(WzQTokenList &list, WzQTokenFactory &)
{
    for (WzQTokenList *inner : listsBottomUp(list))
        markTableCellSeparatorsInList(*inner);
}

void buildTables(WzQTokenList &list, WzQTokenFactory &factory)
{
    for (WzQTokenList *inner : listsBottomUp(list))
        buildTablesInList(*inner, factory);
}

void buildTableRowsAndCells(WzQToken *table, WzQTokenFactory &factory)
{
    if (!table)
        return;
    QList<WzQToken *> rows;
    WzQToken *row = factory.createToken(TK_TABLEROW);
    WzQToken *cell = factory.createToken(TK_TABLECELL);
    for (WzQToken *token : std::as_const(table->m_tokenlist[0].tokens)) {
        if (token->kind == TK_NEWLINE) {
            row->m_tokenlist[0].append(cell);
            rows.append(row);
            row = factory.createToken(TK_TABLEROW);
            cell = factory.createToken(TK_TABLECELL);
        } else if (token->kind == TK_NEWCELL) {
            row->m_tokenlist[0].append(cell);
            cell = factory.createToken(TK_TABLECELL);
        } else {
            cell->m_tokenlist[0].append(token);
        }
    }
    // No separator follows the last cell, so it is closed here with its row. An empty body thus
    // gives one row with one empty cell.
    row->m_tokenlist[0].append(cell);
    rows.append(row);
    // The rows go in only after the loop, which still reads the old list. A second call on the
    // same table would wrap them in a new cell.
    table->m_tokenlist[0].tokens = rows;
}

void insertMatrixGaps(WzQTokenList &list, WzQTokenFactory &factory)
{
    insertMatrixGapsAt(list, factory, 0);
}

void attachBracketLimits(WzQTokenList &list, WzQTokenFactory &factory)
{
    attachBracketLimitsAt(list, factory, 0);
}

int columnRowCount(const WzQToken *token)
{
    if (!hasKind(token, TK_COLUMN) || token->m_tokenlist[1].isEmpty())
        return 0;
    int rows = 2;
    const WzQToken *next = token->m_tokenlist[1].GetAt(0);
    for (int depth = 0; hasKind(next, TK_COLUMN) && depth < maxDepth; ++depth) {
        ++rows;
        next = next->m_tokenlist[1].GetAt(0);
    }
    return rows;
}

WzQToken *columnChild(const WzQToken *token, int row)
{
    if (row < 0 || !hasKind(token, TK_COLUMN))
        return nullptr;
    // In the stack a, b, c, row 1 steps into the nested column and finds b at its top. Row 2 meets
    // c, which is not a column, and returns it.
    for (int depth = 0; depth < maxDepth; ++depth) {
        if (row == 0)
            return token->m_tokenlist[0].GetAt(0);
        WzQToken *next = token->m_tokenlist[1].GetAt(0);
        if (!next)
            return token->m_tokenlist[0].GetAt(0);
        if (next->kind != TK_COLUMN)
            return next;
        token = next;
        --row;
    }
    return nullptr;
}
