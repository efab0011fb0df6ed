// WzQToken's decorated kinds: vector letters, arcs, braces and brackets over or under their
// contents, and interval marks. The marks themselves are drawn and sized by Decorations.
#include "WzQToken.h"

#include "Decorations.h"
#include "LayoutMetrics.h"
#include "WzQOptions.h"
#include "WzQTokenKind.h"

#include <QPainter>
#include <QPointF>

#include <algorithm>

namespace {

using Decorations::decorationExtent;
using Decorations::drawDecoration;

// Interval marks reach at least this many average characters, with a fifth of one beside them.
constexpr double shortestInterval = 1.4;
constexpr double intervalMargin = 0.2;

// Empty contents count as one average character of the token's font.
WzQExtent withEmptyAsCharacter(WzQExtent contents, const LayoutMetrics::FontMeasure &metrics)
{
    // The test is for a width of exactly zero, and height is replaced along with width. Depth,
    // line height and x-height pass through as they came, so callers that need them set them
    // themselves.
    if (contents.width == 0) {
        contents.width = metrics.averageCharWidth();
        contents.height = metrics.height();
    }
    return contents;
}

// The box of a token's own text, one average character when the text has no width.
WzQExtent textBox(const QString &text, const LayoutMetrics::FontMeasure &metrics)
{
    WzQExtent box;
    box.width = metrics.horizontalAdvance(text);
    box.height = metrics.height();
    return withEmptyAsCharacter(box, metrics);
}

// Only width and height are written, and since a QSize holds integers they are always whole units.
// Depth and the other measures in out keep their earlier values.
void setSize(WzQExtent &out, QSize size)
{
    out.width = size.width();
    out.height = size.height();
}

bool tildeUnder(const WzQOptions &options)
{
    return options.DisplayVect == 2 || options.DisplayVect == 4;
}

} // namespace

// There are two ways through. The two vector kinds measure the token's own text and return without
// touching the token lists; the other kinds measure the first list, put a mark of that size around
// it and adjust the depth.
void WzQToken::_extentDecorated(QPainter *painter, WzQOptions *options, WzQExtent &out,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats)
{
    if (kind == TK_ABVECTOR || kind == TK_LCVECTOR) {
        const LayoutMetrics::FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
        WzQExtent box = textBox(text, metrics);
        box.lineHeight = metrics.height();
        box.xHeight = metrics.xHeight();
        if (kind == TK_ABVECTOR) {
            box.depth = metrics.descent();
            setSize(out, decorationExtent(painter, QStringLiteral("AB"), box, *options, false));
        } else {
            const bool descender = hasDescender(text);
            // The mark can need room below the letter, so depth is 1.5 descents, or 3 when the
            // letter has a descender and the options put the tilde under it. With a descent of 4
            // that gives 6 or 12.
            box.depth = metrics.descent() * (descender && tildeUnder(*options) ? 3 : 1.5);
            setSize(out, decorationExtent(painter, QStringLiteral("LC"), box, *options, descender));
        }
        // setSize leaves depth alone, so the enlarged depth has to be handed on separately.
        out.depth = box.depth;
        return;
    }

    const WzQExtent c = m_tokenlist[0].GetExtent(painter, options, factory, formats);
    // The contents leave their own font on the painter; the mark is sized in the token's.
    _setupPainter(painter, *options, formats);
    WzQExtent box = withEmptyAsCharacter(c, LayoutMetrics::tokenMetrics(*this, painter));
    // This height is kept before the brace's gap is added, so that the gap is later counted as
    // part of the depth below the contents.
    const double boxHeight = box.height;
    QString keyword;
    switch (kind) {
    case TK_ARC:
        keyword = QStringLiteral("arc");
        break;
    case TK_ARCUNDER:
        keyword = QStringLiteral("arcunder");
        break;
    case TK_BRACEUNDER:
        keyword = QStringLiteral("braceunder");
        box.height += LayoutMetrics::twoNinthsLineHeight(painter);
        break;
    // Any kind not named above is measured as a bracket under the contents, so a new kind with
    // another shape needs its own case.
    default:
        keyword = QStringLiteral("bracketunder");
        break;
    }
    const QSize size = decorationExtent(painter, keyword, box, *options, false);
    // Starting from the contents' extent, not the padded box, carries over their line height and
    // the other measures that setSize does not write.
    out = c;
    setSize(out, size);
    // An arc over the contents leaves the depth as it is. The other marks hang below, so all the
    // added height goes into depth: contents 20 high with depth 5 and a marked size of 30 give 5 +
    // 30 - 20 = 15. Only the whole part of the contents' height is subtracted.
    if (kind != TK_ARC)
        out.depth = c.depth + size.height() - LayoutMetrics::wholePart(boxHeight);
}

// The depth stays that of the contents, because the brace adds height only above them.
void WzQToken::_extentBraceOver(QPainter *painter, WzQOptions *options, WzQExtent &out,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats)
{
    const WzQExtent c = m_tokenlist[0].GetExtent(painter, options, factory, formats);
    _setupPainter(painter, *options, formats);
    WzQExtent box = withEmptyAsCharacter(c, LayoutMetrics::tokenMetrics(*this, painter));
    // The gap between contents and brace is part of the box being measured; _drawDecorated raises
    // the brace by the same two ninths of a line. At a line height of 18 the gap is 4.
    box.height += LayoutMetrics::twoNinthsLineHeight(painter);
    out = c;
    setSize(out, decorationExtent(painter, QStringLiteral("braceover"), box, *options, false));
}

// The vector kinds draw the token's own text, the others the first token list. In both cases the
// mark is painted first, so the contents lie on top of it.
void WzQToken::_drawDecorated(QPainter *painter, WzQOptions *options, WzQTokenFactory *factory,
    double x, double y, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    const LayoutMetrics::FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    switch (kind) {
    case TK_ABVECTOR:
        drawDecoration(
            painter, x, y, QStringLiteral("AB"), textBox(text, metrics), *options, false);
        _drawText(painter, x, y, text);
        return;
    case TK_LCVECTOR: {
        const double average = metrics.averageCharWidth();
        WzQExtent box = textBox(text, metrics);
        const double width = box.width;
        // The mark spans at least one average character. With an average of 10, a letter 6 wide
        // gets a mark 10 wide and starts 2 to the right; a letter 14 wide gets a mark of 14 and no
        // shift.
        box.width = std::max(width, average);
        drawDecoration(painter, x, y, QStringLiteral("LC"), box, *options, hasDescender(text));
        // A narrow letter is centred on an average character; a wide one starts at the box.
        _drawText(painter, x + std::max(0.0, (average - width) / 2), y, text);
        return;
    }
    default:
        break;
    }

    // Empty contents get the same one-character box as in measuring, so the mark still has
    // something to span.
    WzQTokenList &contents = m_tokenlist[0];
    const WzQExtent box
        = withEmptyAsCharacter(contents.GetExtent(painter, options, factory, formats), metrics);
    // An arc is placed at the contents' own baseline, while a brace or bracket is raised to leave
    // a gap.
    if (kind == TK_ARC) {
        drawDecoration(painter, x, y, QStringLiteral("arc"), box, *options, false);
    } else {
        const QString keyword
            = kind == TK_BRACEOVER ? QStringLiteral("braceover") : QStringLiteral("bracketover");
        drawDecoration(painter, x, y - LayoutMetrics::twoNinthsLineHeight(painter), keyword, box,
            *options, false);
    }
    contents.Draw(painter, x, y, options, factory, formats, strike, true);
}

// Shared by the three marks below the contents. The keyword selects the shape, and for a brace it
// also adds the gap that _extentDecorated reserved, so the spelling has to match in both places.
void WzQToken::_drawUnderDecoration(const QString &keyword, QPainter *painter, WzQOptions *options,
    double x, double y, WzQTokenFactory *factory, const QList<WzQFormat> &formats,
    WzQStrikeRecord &strike)
{
    WzQTokenList &contents = m_tokenlist[0];
    const WzQExtent box
        = withEmptyAsCharacter(contents.GetExtent(painter, options, factory, formats),
            LayoutMetrics::tokenMetrics(*this, painter));
    const double line = LayoutMetrics::lineHeight(painter);
    // Painter coordinates grow downwards, so adding the full box height moves the mark below the
    // contents. Dividing the line height by 4.5 is the same two ninths used in measuring: 18 gives
    // 4.
    double baseline = y + box.height;
    if (keyword == QLatin1String("braceunder"))
        baseline += line / 4.5;
    // The mark starts a twelfth of a line left of the contents, 1.5 units at a line height of 18;
    // the contents themselves are not shifted.
    drawDecoration(painter, x - line / 12, baseline, keyword, box, *options, false);
    contents.Draw(painter, x, y, options, factory, formats, strike, true);
}

void WzQToken::_drawArcUnder(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    _drawUnderDecoration(
        QStringLiteral("arcunder"), painter, options, x, y, factory, formats, strike);
}

void WzQToken::_drawBraceUnder(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    _drawUnderDecoration(
        QStringLiteral("braceunder"), painter, options, x, y, factory, formats, strike);
}

void WzQToken::_drawBracketUnder(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    _drawUnderDecoration(
        QStringLiteral("bracketunder"), painter, options, x, y, factory, formats, strike);
}

// Narrow contents are widened to the shortest interval before the mark is sized. With an average
// character of 10, contents 8 wide count as 14, and the margins then add 2 on either side. Depth
// remains that of the contents.
void WzQToken::_extentInterval(QPainter *painter, WzQOptions *options, WzQExtent &out,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats)
{
    out = m_tokenlist[0].GetExtent(painter, options, factory, formats);
    _setupPainter(painter, *options, formats);
    const LayoutMetrics::FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const double average = metrics.averageCharWidth();
    if (shortestInterval * average > out.width) {
        out.width = shortestInterval * average;
        out.height = metrics.height();
    }
    // The three marks take the same room.
    setSize(out, decorationExtent(painter, QStringLiteral("IVLEFT"), out, *options, false));
    // The margins are added after the mark is sized, so they stay empty beside it and do not
    // stretch it.
    out.width += 2 * intervalMargin * average;
}

// Repeats the minimum width and height of _extentInterval, so both must change together for the
// mark to fit the room reserved for it.
void WzQToken::_drawInterval(const QString &keyword, QPainter *painter, WzQOptions *options,
    double x, double y, WzQTokenFactory *factory, const QList<WzQFormat> &formats,
    WzQStrikeRecord &strike)
{
    const LayoutMetrics::FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const double average = metrics.averageCharWidth();
    WzQTokenList &contents = m_tokenlist[0];
    WzQExtent box = contents.GetExtent(painter, options, factory, formats);
    double shift = 0;
    if (shortestInterval * average > box.width) {
        // Half the missing width plus the left margin centres narrow contents in the mark. With an
        // average of 10 and contents 8 wide, the shift is 3 + 2 = 5: the mark's box runs from 2 to
        // 16 and the contents from 5 to 13.
        shift = (shortestInterval * average - box.width) * 0.5 + intervalMargin * average;
        box.width = shortestInterval * average;
        box.height = metrics.height();
    }
    drawDecoration(painter, x + intervalMargin * average, y, keyword, box, *options, false);
    contents.Draw(painter, x + shift, y, options, factory, formats, strike, true);
}

void WzQToken::_drawIvRight(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    _drawInterval(QStringLiteral("IVRIGHT"), painter, options, x, y, factory, formats, strike);
}

void WzQToken::_drawIvLeft(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    _drawInterval(QStringLiteral("IVLEFT"), painter, options, x, y, factory, formats, strike);
}

void WzQToken::_drawIvBoth(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    _drawInterval(QStringLiteral("IVBOTH"), painter, options, x, y, factory, formats, strike);
}
