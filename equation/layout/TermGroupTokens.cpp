// WzQToken's structural kinds: term groups and table cells as plain containers, columns and small
// fractions as two stacked lists, text over or under contents, long division, tabs and rules.
#include "WzQToken.h"

#include "Decorations.h"
#include "LayoutMetrics.h"
#include "WzQOptions.h"
#include "WzQTokenKind.h"

#include <QFontMetrics>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QRectF>

#include <algorithm>

namespace {

using LayoutMetrics::FontMeasure;

// An empty list counts as one average character of the token's font.
WzQExtent countedAsCharacter(WzQExtent list, const FontMeasure &metrics)
{
    list.width = metrics.averageCharWidth();
    list.height = metrics.height();
    return list;
}

// The lower list of a stack: an empty one counts as one character, as it was measured.
WzQExtent lowerOfStack(const WzQExtent &lower, const FontMeasure &metrics)
{
    return lower.height == 0 ? countedAsCharacter(lower, metrics) : lower;
}

// The contents of text over or under: one character when they have no width.
WzQExtent contentsOfText(const WzQExtent &contents, const FontMeasure &metrics)
{
    return contents.width == 0 ? countedAsCharacter(contents, metrics) : contents;
}

// The gap between the lists of a small fraction, as its measure reserves it.
double smallFractionGap(const QPainter *painter)
{
    return 3 * LayoutMetrics::eighteenthLineHeight(painter);
}

// The height that the bracket of a long division spans: the dividend's, or a line's when the
// dividend has no height.
int divisionHeight(const WzQExtent &dividend, const FontMeasure &metrics)
{
    const int height = LayoutMetrics::wholePart(dividend.height);
    return height != 0 ? height : LayoutMetrics::wholePart(metrics.height());
}

} // namespace

void WzQToken::_extentTermGroup(QPainter *painter, WzQOptions *options, WzQExtent &out,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats)
{
    WzQTokenList &contents = m_tokenlist[0];
    if (kind == TK_TERMGROUP) {
        // Measured on from a sliver of width, so that an operator at the start of the group is
        // not taken for the first of a line and keeps its space on both sides.
        contents.extent = WzQExtent();
        contents.extent.width = LayoutMetrics::preparedListWidth;
        contents.dirty = true;
    }
    out = contents.GetExtent(painter, options, factory, formats);
}

void WzQToken::_drawTermGroup(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    WzQTokenList &contents = m_tokenlist[0];
    // Rules inside the group reach as far as the group's own rule length.
    contents.ruleRemaining = ruleLength;
    contents.Draw(painter, x, y, options, factory, formats, strike, false);
}

void WzQToken::_extentStacked(QPainter *painter, WzQOptions *options, WzQExtent &out,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats)
{
    const WzQExtent c = m_tokenlist[0].GetExtent(painter, options, factory, formats);
    const WzQExtent measuredLower = m_tokenlist[1].GetExtent(painter, options, factory, formats);
    _setupPainter(painter, *options, formats);
    const FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const WzQExtent b = lowerOfStack(measuredLower, metrics);
    out.width = std::max(c.width, b.width);
    if (kind == TK_SMALLFRACTION) {
        out.height = b.height + c.height + smallFractionGap(painter);
        out.depth = b.height - metrics.descent();
        return;
    }
    const int gap = options->FractionGap;
    out.height = c.height + b.height + 2.0 * gap;
    out.depth = metrics.descent() + 0.5 * b.height;
    number = LayoutMetrics::wholePart(gap + b.height);
}

void WzQToken::_drawColumn(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    const FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    WzQTokenList &upper = m_tokenlist[0];
    WzQTokenList &lower = m_tokenlist[1];
    const WzQExtent c = upper.GetExtent(painter, options, factory, formats);
    const WzQExtent b = lowerOfStack(lower.GetExtent(painter, options, factory, formats), metrics);
    // The gap the measure reserved; the options stay as they were given, so later equations are
    // laid out with the gap their owner chose.
    const double gap = 2.0 * options->FractionGap;
    const double t = extent.width;
    upper.Draw(painter, x + (t - c.width) / 2, y - b.height - gap + extent.depth - c.depth, options,
        factory, formats, strike, true);
    lower.Draw(painter, x + (t - b.width) / 2, y + extent.depth - b.depth, options, factory,
        formats, strike, true);
}

void WzQToken::_drawSmallFraction(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    const FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const double gap = smallFractionGap(painter);
    WzQTokenList &upper = m_tokenlist[0];
    WzQTokenList &lower = m_tokenlist[1];
    const WzQExtent c = upper.GetExtent(painter, options, factory, formats);
    const WzQExtent b = lowerOfStack(lower.GetExtent(painter, options, factory, formats), metrics);
    const double t = extent.width;
    upper.Draw(painter, x + (t - c.width) / 2, y - b.height - gap + extent.depth - c.depth, options,
        factory, formats, strike, true);
    lower.Draw(painter, x + (t - b.width) / 2, y + extent.depth - b.depth, options, factory,
        formats, strike, true);
    _setupPainter(painter, *options, formats);
    const double bar = y - c.depth - gap;
    painter->drawLine(QLineF(x, bar, x + t, bar));
}

void WzQToken::_extentTextOverUnder(QPainter *painter, WzQOptions *options, WzQExtent &out,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats)
{
    const WzQExtent measured = m_tokenlist[0].GetExtent(painter, options, factory, formats);
    // The text is set one size smaller than the contents.
    WzQTokenList &text = m_tokenlist[1];
    text.addLevel(1);
    const WzQExtent u = text.GetExtent(painter, options, factory, formats);
    text.addLevel(-1);
    _setupPainter(painter, *options, formats);
    const WzQExtent c = contentsOfText(measured, LayoutMetrics::tokenMetrics(*this, painter));
    out = c;
    out.width = u.width > c.width ? u.width : c.width;
    out.height = c.height + u.height;
    if (kind == TK_TEXTUNDER)
        out.depth = c.depth + (c.height + u.height - LayoutMetrics::wholePart(c.height));
}

void WzQToken::_drawTextOver(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    WzQTokenList &contents = m_tokenlist[0];
    const WzQExtent c = contentsOfText(contents.GetExtent(painter, options, factory, formats),
        LayoutMetrics::tokenMetrics(*this, painter));
    Decorations::drawDecoration(painter, x, y, QStringLiteral("bracketover"), c, *options, false);
    contents.Draw(painter, x, y, options, factory, formats, strike, true);
}

void WzQToken::_drawTextUnder(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    WzQTokenList &contents = m_tokenlist[0];
    const WzQExtent c = contentsOfText(contents.GetExtent(painter, options, factory, formats),
        LayoutMetrics::tokenMetrics(*this, painter));
    contents.Draw(painter, x, y, options, factory, formats, strike, true);
    WzQTokenList &text = m_tokenlist[1];
    text.addLevel(1);
    text.Draw(painter, x, y + c.height, options, factory, formats, strike, true);
    text.addLevel(-1);
}

void WzQToken::_extentLongDivision(QPainter *painter, WzQOptions *options, WzQExtent &out,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats)
{
    const WzQExtent c = m_tokenlist[0].GetExtent(painter, options, factory, formats);
    const WzQExtent b = m_tokenlist[1].GetExtent(painter, options, factory, formats);
    _setupPainter(painter, *options, formats);
    const int h = divisionHeight(c, LayoutMetrics::tokenMetrics(*this, painter));
    const QFont font = LayoutMetrics::painterFont(painter);
    const bool onDevice = painter && painter->isActive() && painter->device();
    const QFontMetrics whole
        = onDevice ? QFontMetrics(font, painter->device()) : QFontMetrics(font);
    out = c;
    out.width = LayoutMetrics::wholePart(0.5 * h + c.width) + b.width;
    out.height = LayoutMetrics::wholePart(whole.descent() + double(h));
}

void WzQToken::_drawLongDivision(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    WzQTokenList &dividend = m_tokenlist[0];
    WzQTokenList &divisor = m_tokenlist[1];
    const WzQExtent c = dividend.GetExtent(painter, options, factory, formats);
    const WzQExtent b = divisor.GetExtent(painter, options, factory, formats);
    const int h = divisionHeight(c, LayoutMetrics::tokenMetrics(*this, painter));
    divisor.Draw(painter, x, y, options, factory, formats, strike, true);
    _setupPainter(painter, *options, formats);
    const double left = x + b.width;
    const double top = y - h + c.depth;
    // The right half of an ellipse: the bracket that opens towards the dividend.
    constexpr int quarterTurn = 90 * 16;
    painter->drawArc(QRectF(left - 0.25 * h, top, 0.5 * h, h), -quarterTurn, 2 * quarterTurn);
    painter->drawLine(QLineF(left, top, left + c.width + 0.33 * h, top));
    dividend.Draw(painter, left + LayoutMetrics::wholePart(0.33 * h), y, options, factory, formats,
        strike, true);
}

void WzQToken::_extentTab(QPainter *painter, const WzQOptions &options, WzQExtent &out, double x)
{
    const int spacing = LayoutMetrics::wholePart(
        LayoutMetrics::tabSpacing(LayoutMetrics::tokenMetrics(*this, painter), options.TabWidth));
    out.ruleAdvance = spacing;
    if (spacing <= 0)
        return;
    // A tab at a stop reaches the next one, a whole spacing away.
    const int past = LayoutMetrics::wholePart(x) % spacing;
    out.width = spacing - (past < 0 ? past + spacing : past);
}

void WzQToken::_extentRule(QPainter *painter, WzQExtent &out)
{
    const double xHeight = LayoutMetrics::tokenMetrics(*this, painter).xHeight();
    const bool doubled = kind == TK_DOUBLEHORIZONTALLINE || kind == TK_DOUBLEDOTTEDHORIZONTAL;
    out.width = -1.0;
    out.height = doubled ? 1.5 * xHeight : xHeight;
}

void WzQToken::_drawRule(QPainter *painter, double x, double y, double tn)
{
    if (ruleLength <= 0)
        return;
    if (kind == TK_DOTTEDHORIZONTAL || kind == TK_DOUBLEDOTTEDHORIZONTAL) {
        QPen dotted = painter->pen();
        dotted.setStyle(Qt::DotLine);
        painter->setPen(dotted);
    }
    const double right = x + ruleLength;
    painter->drawLine(QLineF(x, y, right, y));
    if (kind == TK_DOUBLEHORIZONTALLINE || kind == TK_DOUBLEDOTTEDHORIZONTAL)
        painter->drawLine(QLineF(x, y - tn, right, y - tn));
}
