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

} // namespace

int familyAlignment(int kind, const WzQOptions &options)
{
    const int own = kindColumnAlignment(kind);
    if (own >= 0 || !isTableFamily(kind))
        return own >= 0 ? own : 1;
    if (isGridKind(kind))
        return options.grid.align;
    if (isMatrixKind(kind))
        return options.matrix.align;
    return options.table.align;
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
