// WzQTokenList's measuring and drawing: tokens laid out from left to right on one baseline.
#include "WzQTokenList.h"

#include "LayoutMetrics.h"
#include "WzQOptions.h"
#include "WzQStrikeRecord.h"
#include "WzQToken.h"
#include "WzQTokenKind.h"

#include <QLineF>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>

namespace {

// Spacers and rules widen a line and may raise it, but never deepen it.
bool addsNoDepth(int kind)
{
    switch (kind) {
    case TK_DELTA:
    case TK_HORIZONTALLINE:
    case TK_DOTTEDHORIZONTAL:
    case TK_DOUBLEHORIZONTALLINE:
    case TK_DOUBLEDOTTEDHORIZONTAL:
        return true;
    default:
        return false;
    }
}

bool isStruck(const WzQToken &token, const QList<WzQFormat> &formats)
{
    // Reads the format record itself, since _font clears the strike-out flag from the font a token
    // is drawn with.
    return token.m_formatIndex >= 0 && token.m_formatIndex < formats.size()
        && formats[token.m_formatIndex].font.strikeOut();
}

// Whether an unstruck token ends the struck run before it.
bool endsStrikeRun(const WzQToken &token, const QList<WzQFormat> &formats, bool last)
{
    // Draw asks this only about unstruck tokens. No format or a valid format ends the run; an
    // index outside the list lets it go on, unless the token is the last in its list.
    if (token.m_formatIndex == -1)
        return true;
    if (token.m_formatIndex >= 0 && token.m_formatIndex < formats.size())
        return true;
    return last;
}

} // namespace

WzQExtent WzQTokenList::GetExtent(QPainter *painter, WzQOptions *options, WzQTokenFactory *factory,
    const QList<WzQFormat> &formats)
{
    if (!dirty || !options)
        return extent;
    const LayoutMetrics::NestingGuard guard;
    // Returns before dirty is cleared, so the list is measured again on the next call.
    if (guard.tooDeep())
        return WzQExtent();

    QFont font = LayoutMetrics::painterFont(painter);
    LayoutMetrics::useMeasuringFamily(font);
    font.setLetterSpacing(QFont::PercentageSpacing, 107);
    const LayoutMetrics::FontMeasure metrics = LayoutMetrics::FontMeasure(font, painter);

    maxDepth = 0;
    if (extent.width != LayoutMetrics::preparedListWidth)
        extent = WzQExtent();
    extent.depth = metrics.descent();
    extent.lineHeight = metrics.height();
    extent.xHeight = metrics.xHeight();

    WzQExtent previous;
    for (WzQToken *token : std::as_const(tokens)) {
        if (!token)
            continue;
        const WzQExtent e
            = token->GetExtent(painter, extent.width, previous, options, factory, formats);
        previous = e;
        // The align point is turned from the token's own position into the list's: 4 in a token
        // that starts at 30 gives 34. The last token with a positive one wins.
        if (e.alignPoint > 0)
            extent.alignPoint = e.alignPoint + extent.width;
        extent.width += e.width;
        if (addsNoDepth(token->kind)) {
            extent.height = std::max(e.height, extent.height);
            continue;
        }
        // Ascent and depth grow separately. After a first token with ascent 8 and depth 2 the
        // height is 10; a second with ascent 6 and depth 5 keeps the 8, deepens to 5 and makes the
        // height 13.
        const double ascent = std::max(e.ascent(), extent.height - extent.depth);
        const double depth = std::max(e.depth, maxDepth);
        maxDepth = depth;
        extent.height = depth + ascent;
        extent.depth = depth;
    }
    dirty = false;
    return extent;
}

WzQExtent WzQTokenList::childExtent(QPainter *painter, WzQOptions *options,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats)
{
    if (!dirty || !options)
        return extent;
    extent = WzQExtent();
    // An empty list gets an empty extent here, whereas GetExtent would give it the font's descent
    // and line height.
    if (tokens.isEmpty()) {
        dirty = false;
        return extent;
    }
    WzQToken *only = tokens.size() == 1 ? tokens.first() : nullptr;
    if (!only || only->kind != TK_VARIABLE)
        return GetExtent(painter, options, factory, formats);

    // A lone variable keeps its own extent, without the list's font metrics. The first letter
    // alone decides the reduction, and only the height shrinks: 20 becomes 15 with the depth
    // unchanged.
    extent = only->GetExtent(painter, 0.0, WzQExtent(), options, factory, formats);
    // Marks over a letter without an ascender sit lower.
    if (!only->text.isEmpty() && QStringLiteral("acegijmnoqrsuvwxyz").contains(only->text.at(0)))
        extent.height *= 0.75;
    dirty = false;
    return extent;
}

void WzQTokenList::Draw(QPainter *painter, double x, double y, WzQOptions *options,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike,
    bool lineStart)
{
    if (!painter || !painter->paintEngine() || !painter->paintEngine()->isActive() || !options)
        return;
    const LayoutMetrics::NestingGuard guard;
    if (guard.tooDeep())
        return;

    double running = 0;
    WzQExtent previous;
    const int last = int(tokens.size()) - 1;
    for (int i = 0; i <= last; ++i) {
        WzQToken *token = tokens.at(i);
        if (!token)
            continue;
        const bool firstOfLine = i == 0 && lineStart;
        token->ruleLength = LayoutMetrics::wholePart(ruleRemaining);
        // Read before the token's GetExtent below, so the shift is the one left by the last
        // measuring; the list has to be measured before it is drawn.
        const double shift = token->extent.baselineShift;
        token->Draw(
            painter, x + running, y + shift, firstOfLine, options, factory, formats, strike);
        const WzQExtent e
            = token->GetExtent(painter, x + running, previous, options, factory, formats);
        previous = e;
        ruleRemaining -= e.ruleAdvance;

        // y grows downwards: with a baseline at 100, a height of 20 and a depth of 5 the box runs
        // from 85 to 105.
        const double boxTop = y + shift - e.height + e.depth;
        const bool struck = isStruck(*token, formats);
        // A brackets token cannot start a run but widens one that is already active. A run still
        // open after the last token stays in strike for whichever list is drawn next.
        if (!strike.active) {
            if (struck && token->kind != TK_BRACKETS) {
                strike.active = true;
                strike.rect = QRectF(x + running, boxTop, e.width, e.height);
            }
        } else if (struck) {
            strike.rect.setRight(std::max(strike.rect.right(), x + running + e.width));
            strike.rect.setTop(std::min(strike.rect.top(), boxTop));
            strike.rect.setBottom(std::max(strike.rect.bottom(), y + shift + e.depth));
        } else if (endsStrikeRun(*token, formats, i == last)) {
            // Reached after the unstruck token has been drawn, so the stroke uses the pen the
            // painter holds by then, while the box covers the struck tokens only.
            painter->drawLine(QLineF(strike.rect.bottomRight(), strike.rect.topLeft()));
            strike.active = false;
            strike.rect.setCoords(-1, -1, -1, -1);
        }
        running += e.width;
    }
}
