// WzQToken's bracket groups: the contents between an opening and a closing bracket that grow
// with tall contents, with room for an upper and a lower value after the closing bracket and
// for a hat, a bar or primes over or after the group.
#include "WzQToken.h"

#include "BracketShapes.h"
#include "EquationLogging.h"
#include "LayoutMetrics.h"
#include "WzQOptions.h"

#include <QDebug>
#include <QLineF>
#include <QPainter>

#include <algorithm>

namespace {

using BracketShapes::bracketShapeExtent;
using BracketShapes::drawBracketShape;
using BracketShapes::WzBracketGeometry;
using LayoutMetrics::FontMeasure;

struct BracketHalves
{
    QString open;
    QString close;
};

// A half that names no bracket.
void clearIfNoBracket(QString &half)
{
    if (half == QLatin1String("#") || half == QChar(0x251C) || half == QChar(0x2524))
        half.clear();
}

// The opening and closing bracket of a group's text ("(,)", "|[,]|", "{,#"); texts shorter
// than the given length, and groups marked "L" or "R", show no brackets.
BracketHalves splitBracketText(const QString &text, int shortest)
{
    BracketHalves halves;
    if (text.size() < shortest)
        return halves;
    const bool unmarked = text.contains(QLatin1Char('L')) || text.contains(QLatin1Char('R'));
    const QString split = unmarked ? QStringLiteral(",") : text;
    const qsizetype comma = split.indexOf(QLatin1Char(','));
    if (comma < 0) {
        halves.open = split;
    } else {
        halves.open = split.left(comma);
        halves.close = split.mid(comma + 1);
    }
    clearIfNoBracket(halves.open);
    clearIfNoBracket(halves.close);
    return halves;
}

// Unstretched, the barred square halves are set as the bar alone: that is what their extent
// measured, and the grown shape draws only the bar too.
QString unstretchedText(const QString &half)
{
    if (half == QLatin1String("|[") || half == QLatin1String("]|"))
        return QStringLiteral("|");
    return half;
}

// Brackets grow with contents that hold a tall token or stand over 1.2 lines high.
bool bracketsStretch(
    const WzQTokenList &contents, const WzQExtent &size, const FontMeasure &metrics)
{
    return contents.containsTallToken() || size.height > 1.2 * metrics.height();
}

bool hasOverMark(int modifier)
{
    return modifier == WzQToken::HatModifier || modifier == WzQToken::BarModifier;
}

bool hasPrimes(int modifier)
{
    return modifier >= WzQToken::PrimeModifier && modifier <= WzQToken::TriplePrimeModifier;
}

bool hasLimits(const WzQTokenList &limits)
{
    return limits.count() == 2 && limits.GetAt(0) && limits.GetAt(1);
}

// Keeps the options' matrix alignment through a drawing that may change it.
class MatrixAlignKeeper
{
public:
    explicit MatrixAlignKeeper(WzQOptions &options)
        : m_options(options)
        , m_kept(options.MatrixAlign)
    {
    }
    ~MatrixAlignKeeper() { m_options.MatrixAlign = m_kept; }
    MatrixAlignKeeper(const MatrixAlignKeeper &) = delete;
    MatrixAlignKeeper &operator=(const MatrixAlignKeeper &) = delete;

private:
    WzQOptions &m_options;
    int m_kept;
};

} // namespace

void WzQToken::bracketsPrePostExtent(QPainter *painter, WzQOptions *options,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQExtent &contents)
{
    qCDebug(wzEquation) << "Extent Brackets Pre" << contents.width;
    WzQTokenList &limits = m_tokenlist[1];
    if (!hasLimits(limits))
        return;
    const WzQExtent upper
        = limits.GetAt(0)->GetExtent(painter, 0.0, WzQExtent(), options, factory, formats);
    const WzQExtent lower
        = limits.GetAt(1)->GetExtent(painter, 0.0, WzQExtent(), options, factory, formats);
    contents.width += 1.2 * std::max(upper.width, lower.width);
    const int extra = LayoutMetrics::wholePart(upper.height + lower.height - contents.height);
    if (extra > 0) {
        contents.height += extra;
        contents.depth += extra / 2.0;
    }
    qCDebug(wzEquation) << "Extent Brackets Post" << contents.width;
}

void WzQToken::_extentBrackets(QPainter *painter, WzQOptions *options, WzQExtent &out,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats)
{
    const FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const QFont kept = LayoutMetrics::painterFont(painter);
    WzQTokenList &contents = m_tokenlist[0];
    out = contents.GetExtent(painter, options, factory, formats);
    _setupPainter(painter, *options, formats);

    const bool stretched = bracketsStretch(contents, out, metrics);
    if (hasOverMark(modifier))
        out.height += metrics.descent();
    bracketsPrePostExtent(painter, options, factory, formats, out);

    // The painter is set up for the token again after each shape, so that every unit below is
    // the token's, as the drawing takes it, and not the bold "Symbol" font's a shape leaves.
    const BracketHalves halves = splitBracketText(text, 1);
    WzBracketGeometry geometry;
    WzQExtent open;
    WzQExtent close;
    bracketShapeExtent(geometry, open, painter, halves.open, out, kept, stretched);
    _setupPainter(painter, *options, formats);
    out.width += open.width;
    bracketShapeExtent(geometry, close, painter, halves.close, out, kept, stretched);
    _setupPainter(painter, *options, formats);
    out.width += close.width;
    const double e = LayoutMetrics::eighteenthLineHeight(painter);
    out.width += close.width;
    if (open.width > 0) {
        out.height = std::max(open.height, close.height);
        out.depth = open.depth + 2 * e;
    }
    if (hasPrimes(modifier))
        out.width += metrics.horizontalAdvance(modifierText(modifier));
}

void WzQToken::_drawBrackets(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    _setupPainter(painter, *options, formats);
    const FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const QFont kept = LayoutMetrics::painterFont(painter);
    double e = LayoutMetrics::eighteenthLineHeight(painter);
    WzQTokenList &contents = m_tokenlist[0];
    WzQExtent c = contents.GetExtent(painter, options, factory, formats);
    const bool stretched = bracketsStretch(contents, c, metrics);
    if (hasOverMark(modifier))
        c.height += metrics.descent();
    bracketsPrePostExtent(painter, options, factory, formats, c);
    const MatrixAlignKeeper keeper(*options);

    const BracketHalves halves = splitBracketText(text, 2);
    if (text == QLatin1String("{,#"))
        options->MatrixAlign = 0;
    if (text == QLatin1String(","))
        e = 0;

    // Shapes are drawn with the line height the contents were measured with: the widths
    // reserved for their curved ends were.
    WzBracketGeometry geometry;
    WzQExtent p;
    _setupPainter(painter, *options, formats);
    bracketShapeExtent(geometry, p, painter, halves.open, c, kept, stretched);
    const double openWidth = p.width;
    WzQExtent shapeBox = p;
    shapeBox.lineHeight = c.lineHeight;
    const double y2 = y + 2 * e;
    const bool limits = hasLimits(m_tokenlist[1]);

    double a = 0;
    if (drawBracketShape(geometry, painter, x, y2, halves.open, shapeBox, kept, stretched, e)) {
        a = openWidth;
    } else {
        _setupPainter(painter, *options, formats);
        if (limits) {
            WzQExtent taller = c;
            taller.height *= 1.2;
            bracketShapeExtent(geometry, p, painter, halves.open, taller, kept, stretched);
            _setupPainter(painter, *options, formats);
            a = p.width;
        } else {
            a = metrics.horizontalAdvance(unstretchedText(halves.open));
        }
        _drawText(painter, x, y, unstretchedText(halves.open));
    }

    contents.Draw(painter, x + a, limits ? y - extent.childRaise : y, options, factory, formats,
        strike, true);
    double w = a + contents.extent.width;

    _setupPainter(painter, *options, formats);
    shapeBox = p;
    shapeBox.lineHeight = c.lineHeight;
    if (!drawBracketShape(
            geometry, painter, x + w - e, y2, halves.close, shapeBox, kept, stretched, e)) {
        _setupPainter(painter, *options, formats);
        _drawText(painter, x + w, y, unstretchedText(halves.close));
    }
    _setupPainter(painter, *options, formats);
    WzQExtent closing;
    bracketShapeExtent(geometry, closing, painter, halves.close, c, kept, stretched);
    _setupPainter(painter, *options, formats);
    w += e + closing.width;

    if (limits) {
        WzQToken *upper = m_tokenlist[1].GetAt(0);
        WzQToken *lower = m_tokenlist[1].GetAt(1);
        const WzQExtent eu = upper->GetExtent(painter, 0.0, WzQExtent(), options, factory, formats);
        const WzQExtent el = lower->GetExtent(painter, 0.0, WzQExtent(), options, factory, formats);
        upper->Draw(painter, x + w, y - p.height + p.depth + eu.height - eu.depth, false, options,
            factory, formats, strike);
        lower->Draw(painter, x + w, y + p.depth - el.depth + el.xHeight, false, options, factory,
            formats, strike);
    }

    const double top = y - extent.height + extent.depth;
    const double descent = metrics.descent();
    if (modifier == BarModifier) {
        _setupPainter(painter, *options, formats);
        painter->drawLine(QLineF(x, top + descent, x + w - e, top + descent));
    } else if (modifier == HatModifier) {
        _setupPainter(painter, *options, formats);
        const QLineF hat[] = {
            QLineF(x, top + descent + 2 * e, x + (w - e) / 2, top + 2 * e),
            QLineF(x + (w - e) / 2, top + 2 * e, x + w - e, top + descent + 2 * e),
        };
        painter->drawLines(hat, 2);
    } else if (hasPrimes(modifier)) {
        _setupPainter(painter, *options, formats);
        const double raise = stretched ? descent : 0.0;
        _drawText(painter, x + w, top + metrics.ascent() - raise, modifierText(modifier));
    }
}
