#include "TableLayout.h"

#include "ProcessValues.h"
#include "WzQOptions.h"
#include "WzQToken.h"
#include "WzQTokenKind.h"

#include <QList>

namespace TableLayout {

namespace {

// The options token sits a few first positions deep; trees with shared children could make the
// search long, so it looks no deeper and at no more tokens than these.
constexpr int deepestSearch = 64;
constexpr int mostTokensSearched = 4096;

bool inRange(int kind, int first, int last)
{
    return kind >= first && kind <= last;
}

} // namespace

bool isGridKind(int kind)
{
    return kind == TK_GRID || inRange(kind, TK_GRIDC, TK_GRIDN);
}

bool isMatrixKind(int kind)
{
    return inRange(kind, TK_MATRIXC, TK_RLABELMATRIX);
}

bool isTableFamily(int kind)
{
    return kind == TK_TABLE || inRange(kind, TK_TABLEC, TK_TABLEN) || isGridKind(kind)
        || isMatrixKind(kind);
}

int familyAlignment(int kind, const WzQOptions &options)
{
    switch (kind) {
    case TK_TABLE:
        return options.table.align;
    case TK_GRID:
        return options.grid.align;
    case TK_MATRIXNEW:
    case TK_LABELMATRIX:
    case TK_RLABELMATRIX:
        return options.matrix.align;
    case TK_TABLEL:
    case TK_GRIDL:
    case TK_MATRIXL:
        return 0;
    case TK_TABLER:
    case TK_GRIDR:
    case TK_MATRIXR:
        return 2;
    case TK_TABLEN:
    case TK_GRIDN:
    case TK_MATRIXN:
        return 3;
    default:
        return 1;
    }
}

int labelMode(int kind)
{
    if (kind == TK_LABELMATRIX)
        return 1;
    return kind == TK_RLABELMATRIX ? 2 : 0;
}

QString tableOptions(const WzQToken *token)
{
    struct Visit
    {
        const WzQToken *token;
        int depth;
    };
    // Depth first, the first child list before the second: a stack visited in that order.
    QList<Visit> stack {{token, 0}};
    int searched = 0;
    while (!stack.isEmpty() && searched++ < mostTokensSearched) {
        const Visit visit = stack.takeLast();
        if (!visit.token)
            continue;
        if (visit.token->kind == TK_OPTIONS) {
            if (!visit.token->text.isEmpty())
                return visit.token->text;
            continue;
        }
        if (visit.depth >= deepestSearch)
            continue;
        for (int i = WzQToken::childListCount - 1; i >= 0; --i) {
            const WzQToken *first = visit.token->m_tokenlist[i].GetAt(0);
            if (first && !isTableFamily(first->kind))
                stack.append({first, visit.depth + 1});
        }
    }
    return QString();
}

WzQTableFormat tokenFormat(const WzQToken &token, const WzQOptions &options)
{
    WzQTableFormat format = options.table;
    if (isGridKind(token.kind))
        format = options.grid;
    else if (isMatrixKind(token.kind))
        format = options.matrix;
    tableOptionsFromText(format, tableOptions(&token));
    return format;
}

double lengthUnit()
{
    const int dpi = screenDpi() > 0 ? screenDpi() : referenceDpi;
    return 2540.0 / dpi;
}

} // namespace TableLayout
