// WzQToken's stand-in layout for the kinds whose own layout is not built yet (see LayoutKinds.h):
// the child lists side by side on the token's baseline, so nothing typed disappears.
#include "WzQToken.h"

#include "WzQTokenKind.h"

#include <algorithm>

void WzQToken::_extentNotYetLaidOut(QPainter *painter, WzQOptions *options, WzQExtent &out,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats)
{
    double ascent = 0;
    for (WzQTokenList &list : m_tokenlist) {
        if (list.isEmpty())
            continue;
        const WzQExtent e = list.GetExtent(painter, options, factory, formats);
        // A table cell keeps its contents' alignment point, which aligns decimal columns.
        if (kind == TK_TABLECELL && e.alignPoint > 0)
            out.alignPoint = out.width + e.alignPoint;
        out.width += e.width;
        ascent = std::max(ascent, e.ascent());
        out.depth = std::max(out.depth, e.depth);
    }
    out.height = ascent + out.depth;
}

void WzQToken::_drawNotYetLaidOut(QPainter *painter, WzQOptions *options, WzQTokenFactory *factory,
    double x, double y, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    double running = 0;
    for (WzQTokenList &list : m_tokenlist) {
        if (list.isEmpty())
            continue;
        list.Draw(painter, x + running, y, options, factory, formats, strike, true);
        running += list.extent.width;
    }
}
