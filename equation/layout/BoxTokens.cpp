// WzQToken's wrapping kinds: boxes, cancel and cross strokes, strike-outs, underlines, the
// triangle over its contents and the "lim" word over its subscript. Margins are sixths and
// eighteenths of the line height of the token's font; contents never count as smaller than the
// digit 2, so an empty box still shows. Strokes and underlines start at the token's left edge:
// the measure reserves no room before it, and ink there would run into the token before.
#include "WzQToken.h"

#include "LayoutMetrics.h"
#include "WzQOptions.h"
#include "WzQTokenKind.h"

#include <QLineF>
#include <QPainter>
#include <QPointF>
#include <QSizeF>

#include <algorithm>
#include <cmath>

namespace {

using LayoutMetrics::FontMeasure;

const QString triangleSign = QString(QChar(0x2206));
const QString limitWord = QStringLiteral("lim");

// The two margins of the wrapping kinds, in the painter's current font.
struct Margins
{
    explicit Margins(const QPainter *painter)
        : s6(LayoutMetrics::sixthLineHeight(painter))
        , s18(LayoutMetrics::eighteenthLineHeight(painter))
    {
    }
    double s6;
    double s18;
};

// The contents' size as the wrapping kinds see it: at least the size of "2". The boxes round
// the contents up to whole units first.
QSizeF wrappedSize(const WzQExtent &contents, const FontMeasure &metrics, bool wholeUnits)
{
    const QSizeF two = LayoutMetrics::textSize(metrics, QStringLiteral("2"));
    const double width = wholeUnits ? std::ceil(contents.width) : contents.width;
    const double height = wholeUnits ? std::ceil(contents.height) : contents.height;
    return QSizeF(std::max(width, two.width()), std::max(height, two.height()));
}

bool isBox(int kind)
{
    return kind == TK_BOX || kind == TK_DBOX;
}

void drawLine(QPainter *painter, double x1, double y1, double x2, double y2)
{
    painter->drawLine(QLineF(x1, y1, x2, y2));
}

// A rectangle as four lines: bottom, right side, top, left side.
void drawFrame(QPainter *painter, double left, double top, double right, double bottom)
{
    drawLine(painter, left, bottom, right, bottom);
    drawLine(painter, right, bottom, right, top);
    drawLine(painter, right, top, left, top);
    drawLine(painter, left, top, left, bottom);
}

// What the line-drawing kinds know when their contents are drawn: the contents' extent, their
// size as wrapped, and the margins of the token's font.
struct Wrapped
{
    WzQExtent contents;
    QSizeF size;
    Margins margins;
};

} // namespace

void WzQToken::_extentBoxed(QPainter *painter, WzQOptions *options, WzQExtent &out,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats)
{
    const WzQExtent c = m_tokenlist[0].GetExtent(painter, options, factory, formats);
    // The contents leave their own font on the painter; the margins are the token's.
    _setupPainter(painter, *options, formats);
    const FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const Margins m(painter);
    const QSizeF size = wrappedSize(c, metrics, isBox(kind));
    out = c;
    out.width = size.width();
    out.height = size.height();
    switch (kind) {
    case TK_BOX:
        out.width += 2 * m.s6 + 2 * m.s18;
        out.height += 2 * m.s6 + 2 * m.s18;
        out.depth = c.depth + m.s6 + m.s18;
        break;
    case TK_DBOX:
        out.width += 5 * m.s6 + 2 * m.s18;
        out.height += 5 * m.s6 + 2 * m.s18;
        out.depth = c.depth + 3 * m.s6 + m.s18;
        break;
    case TK_UNDERLINE:
    case TK_DOUBLEUNDERLINE:
        out.height += m.s6;
        out.depth = c.depth + 0.5 * m.s6;
        break;
    default:
        break;
    }
}

namespace {

// Draws the contents at (x, y), then sets the token's pen again for the lines. The margins are
// taken before the contents change the painter's font.
Wrapped drawWrappedContents(WzQToken &token, QPainter *painter, WzQOptions *options, double x,
    double y, WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike,
    double contentsOffset(const Margins &))
{
    const Margins margins(painter);
    const FontMeasure metrics = LayoutMetrics::tokenMetrics(token, painter);
    WzQTokenList &list = token.m_tokenlist[0];
    const WzQExtent c = list.GetExtent(painter, options, factory, formats);
    const bool box = isBox(token.kind);
    list.Draw(painter, x + contentsOffset(margins), y, options, factory, formats, strike, true);
    token._setupPainter(painter, *options, formats);
    return Wrapped {c, wrappedSize(c, metrics, box), margins};
}

double noOffset(const Margins &)
{
    return 0.0;
}

double boxOffset(const Margins &m)
{
    return m.s6 + 2 * m.s18;
}

double doubleBoxOffset(const Margins &m)
{
    return m.s6 + 3.5 * m.s18;
}

} // namespace

void WzQToken::_drawBox(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    const Wrapped w
        = drawWrappedContents(*this, painter, options, x, y, factory, formats, strike, boxOffset);
    const double s6 = w.margins.s6;
    const double s18 = w.margins.s18;
    const double d = w.contents.depth;
    const double width = w.size.width();
    const double height = w.size.height();
    drawFrame(painter, x + 0.5 * s18, y + d - height - s6 + 0.5 * s18,
        x + width + 2 * s6 + 1.5 * s18, y + d + s6 - 0.5 * s18);
}

void WzQToken::_drawDBox(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    const Wrapped w = drawWrappedContents(
        *this, painter, options, x, y, factory, formats, strike, doubleBoxOffset);
    const double s6 = w.margins.s6;
    const double s18 = w.margins.s18;
    const double d = w.contents.depth;
    const double width = w.size.width();
    const double height = w.size.height();
    drawFrame(painter, x + 2.5 * s18, y + d - height - s6 - 0.5 * s18,
        x + width + 2 * s6 + 2.5 * s18, y + d + s6 + 0.5 * s18);
    drawFrame(painter, x + 0.5 * s18, y + d - height - s6 - 2.5 * s18,
        x + width + 2 * s6 + 4.5 * s18, y + d + s6 + 2.5 * s18);
}

void WzQToken::_drawCancel(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    const Wrapped w
        = drawWrappedContents(*this, painter, options, x, y, factory, formats, strike, noOffset);
    const double s6 = w.margins.s6;
    const double d = w.contents.depth;
    drawLine(painter, x, y + d - w.size.height() + s6, x + w.size.width(), y + d);
}

void WzQToken::_drawCross(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    const Wrapped w
        = drawWrappedContents(*this, painter, options, x, y, factory, formats, strike, noOffset);
    const double s6 = w.margins.s6;
    const double bottom = y + w.contents.depth;
    const double top = bottom - w.size.height() + s6;
    const double right = x + w.size.width();
    drawLine(painter, x, bottom, right, top);
    drawLine(painter, x, top, right, bottom);
}

void WzQToken::_drawStrike(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    const Wrapped w
        = drawWrappedContents(*this, painter, options, x, y, factory, formats, strike, noOffset);
    const double height = y - LayoutMetrics::wholePart(0.5 * w.size.height()) + w.margins.s6;
    drawLine(painter, x, height, x + w.size.width(), height);
}

void WzQToken::_drawUnderline(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    const Wrapped w
        = drawWrappedContents(*this, painter, options, x, y, factory, formats, strike, noOffset);
    const double height = y + w.contents.depth;
    drawLine(painter, x, height, x + w.size.width(), height);
}

void WzQToken::_drawDoubleUnderline(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    const Wrapped w
        = drawWrappedContents(*this, painter, options, x, y, factory, formats, strike, noOffset);
    const double left = x;
    const double right = x + w.size.width();
    const double first = y + w.contents.depth;
    // The measure reserves half a sixth of the line height under the contents; the second line
    // keeps to it, so that it stays inside the measured box.
    const double second = first + 0.5 * w.margins.s6;
    drawLine(painter, left, first, right, first);
    drawLine(painter, left, second, right, second);
}

void WzQToken::_extentTriangle(QPainter *painter, WzQOptions *options, WzQExtent &out,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats)
{
    WzQTokenList &contents = m_tokenlist[0];
    const WzQExtent c = contents.GetExtent(painter, options, factory, formats);
    _setupPainter(painter, *options, formats);
    const FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const QSizeF sign = LayoutMetrics::textSize(metrics, triangleSign);
    if (contents.isEmpty()) {
        out.width = sign.width();
        out.height = sign.height();
        out.depth = metrics.descent();
        return;
    }
    out = c;
    out.width = std::max(c.width, sign.width());
    out.height = metrics.ascent() - metrics.descent() + c.height
        + LayoutMetrics::eighteenthLineHeight(painter);
}

void WzQToken::_drawTriangle(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    WzQTokenList &contents = m_tokenlist[0];
    if (contents.isEmpty()) {
        _drawText(painter, x, y, triangleSign);
        return;
    }
    const FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const WzQExtent c = contents.GetExtent(painter, options, factory, formats);
    const bool empty = c.width == 0;
    const double width = empty ? metrics.averageCharWidth() : c.width;
    const double height = empty ? metrics.height() : c.height;
    const double signWidth = metrics.horizontalAdvance(triangleSign);
    // Centred over the contents, but kept inside the measured width where the sign is the
    // wider of the two.
    const double room = std::max(0.0, extent.width - signWidth);
    const double offset = std::clamp(0.5 * width - 0.5 * signWidth, 0.0, room);
    _drawText(painter, x + offset, y - height + metrics.descent(), triangleSign);
    contents.Draw(painter, x, y, options, factory, formats, strike, true);
}

void WzQToken::_extentLimit(QPainter *painter, WzQOptions *options, WzQExtent &out,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats)
{
    const WzQExtent c = m_tokenlist[0].GetExtent(painter, options, factory, formats);
    // Measured so that they are cached, though the limit does not show them.
    m_tokenlist[1].GetExtent(painter, options, factory, formats);
    m_tokenlist[2].GetExtent(painter, options, factory, formats);
    _setupPainter(painter, *options, formats);
    const FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const QSizeF word = LayoutMetrics::textSize(metrics, limitWord);
    out = c;
    out.width = std::max(word.width(), c.width);
    out.height = word.height();
    if (c.height > 0)
        out.height += c.height - metrics.descent();
    out.depth = c.height;
}

void WzQToken::_drawLimit(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    const FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    WzQTokenList &contents = m_tokenlist[0];
    const WzQExtent c = contents.GetExtent(painter, options, factory, formats);
    const double wordWidth = metrics.horizontalAdvance(limitWord);
    const double widest = std::max(wordWidth, c.width);
    _drawText(painter, x + (widest - wordWidth) / 2, y, limitWord);
    // The subscript's top meets the word's baseline.
    contents.Draw(painter, x + (widest - c.width) / 2, y + c.height - c.depth, options, factory,
        formats, strike, true);
}
