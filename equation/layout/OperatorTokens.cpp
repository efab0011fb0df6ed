// WzQToken's operators, spaces, powers, subscripts and modifiers: tokens whose layout depends on
// their neighbours or on spacing rules.
#include "WzQToken.h"

#include "Decorations.h"
#include "EngineMarkers.h"
#include "EquationLogging.h"
#include "LayoutMetrics.h"
#include "WzQOptions.h"
#include "WzQTokenFactory.h"
#include "WzQTokenKind.h"

#include <QDebug>
#include <QPainter>
#include <QPointF>

namespace {

using LayoutMetrics::operatorSpacing;
using LayoutMetrics::operatorSpacingDivisor;
using LayoutMetrics::pointSizeOf;
using LayoutMetrics::textSize;

const QChar enDash(0x2013);
// The raise of an exponent below the top of what it follows, in line heights of the exponent.
constexpr double exponentOverlap = 0.6;

QString subtractSign(const QString &text, const WzQOptions &options)
{
    return options.ExpandSubtract ? QString(enDash) : text;
}

// One to three apostrophes are set as text after the contents; any other mark, four apostrophes
// included, goes through Decorations.
bool isPrimes(const QString &text)
{
    return text == QLatin1String("'") || text == QLatin1String("''")
        || text == QLatin1String("'''");
}

// Empty contents count as one average character of the token's font.
WzQExtent withEmptyAsCharacter(WzQExtent contents, const LayoutMetrics::FontMeasure &metrics)
{
    // Only the width decides, and the depth passes through as it came. Measuring and drawing a
    // modifier both apply this, so they work with the same box.
    if (contents.width == 0) {
        contents.width = metrics.averageCharWidth();
        contents.height = metrics.height();
    }
    return contents;
}

// Space and the LaTeX spacing marks, in thousandths of an "M".
double spacingMarkWidth(QChar mark)
{
    switch (mark.unicode()) {
    case EngineMarker::ThinSpace:
        return 100;
    case EngineMarker::MediumSpace:
        return 200;
    case EngineMarker::ThickSpace:
        return 300;
    case EngineMarker::EnSpace:
        return 500;
    case EngineMarker::QuadSpace:
        return 1000;
    default:
        return 0;
    }
}

} // namespace

void WzQToken::_extentOperator(QPainter *painter, const WzQOptions &options, WzQExtent &out,
    double x, const QList<WzQFormat> &formats)
{
    Q_UNUSED(formats)
    const LayoutMetrics::FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const LayoutMetrics::FontMeasure plain = LayoutMetrics::plainMetrics(setupFont(), painter);
    out.width = metrics.horizontalAdvance(text);
    out.height = plain.height();
    out.depth = plain.descent();
    if (options.SpaceOperators) {
        // An operator at the very start of a list has no term on its left to keep apart.
        const double space = operatorSpacing(plain, pointSizeOf(setupFont()), options);
        // With a sign 8 wide and a space of 3, the token is 11 wide at x = 0 and 14 elsewhere.
        // _drawOperator decides about the left space by firstOfLine instead, so the two must agree
        // on which token comes first.
        out.width += x == 0 ? space : 2 * space;
    }
}

// The sign is written into text before anything is measured, because the width is taken from it. A
// change of MultiplyStyle therefore reaches the token's text only when it is measured again.
void WzQToken::_extentMultiply(
    QPainter *painter, const WzQOptions &options, WzQExtent &out, const QList<WzQFormat> &formats)
{
    Q_UNUSED(formats)
    switch (options.MultiplyStyle) {
    case 0:
        text = QString(QChar(0x00D7));
        break;
    case 1:
        text = QString(QChar(0x00B7));
        break;
    default:
        text = QStringLiteral("*");
        break;
    }
    const LayoutMetrics::FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const LayoutMetrics::FontMeasure plain = LayoutMetrics::plainMetrics(setupFont(), painter);
    out.width = metrics.horizontalAdvance(text);
    out.height = plain.height();
    out.depth = plain.descent();
    // No position is passed in, so unlike _extentOperator this reserves the space on both sides
    // even at the start of a list.
    if (options.SpaceOperators)
        out.width += 2 * operatorSpacing(plain, pointSizeOf(setupFont()), options);
}

void WzQToken::_drawOperator(const WzQOptions &options, bool firstOfLine, QPainter *painter,
    double x, double y, const QList<WzQFormat> &formats)
{
    Q_UNUSED(formats)
    const LayoutMetrics::FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    // Relations whose glyphs carry a wide left bearing are drawn flush with their box.
    static const QString relations = QStringLiteral("\u2265\u2264\u2260<>\u2248");
    double left = x;
    // The search is for a substring, so a lone less-than or greater-than sign is shifted too. It
    // also succeeds for an empty string, which is why the empty check comes first: at(0) needs a
    // character.
    if (!text.isEmpty() && relations.contains(text))
        left -= metrics.leftBearing(text.at(0));
    if (options.SpaceOperators && !firstOfLine)
        left += operatorSpacing(metrics, pointSizeOf(setupFont()), options);
    _drawText(painter, left, y, text);
}

void WzQToken::_extentSubtract(QPainter *painter, const WzQOptions &options, WzQExtent &out)
{
    const LayoutMetrics::FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    // Half of the added width goes on each side: with an average character of 6 and a divisor of
    // 3, a sign 5 wide gets a box of 9 and _drawSubtract starts it at x + 2.
    const QSizeF size = textSize(metrics, subtractSign(text, options));
    out.width = size.width() + 2 * metrics.averageCharWidth() / operatorSpacingDivisor(options);
    out.height = size.height();
    out.depth = metrics.descent();
}

void WzQToken::_drawSubtract(QPainter *painter, const WzQOptions &options, double x, double y)
{
    const LayoutMetrics::FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const QString sign = subtractSign(text.left(1), options);
    _drawText(painter, x + metrics.averageCharWidth() / operatorSpacingDivisor(options), y, sign);
}

void WzQToken::_extentSpace(
    QPainter *painter, const WzQOptions &options, WzQExtent &out, const QList<WzQFormat> &formats)
{
    Q_UNUSED(options)
    Q_UNUSED(formats)
    const LayoutMetrics::FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const LayoutMetrics::FontMeasure plain = LayoutMetrics::plainMetrics(setupFont(), painter);
    // A blank is as wide as the font makes it; any other single character is looked up as a
    // spacing mark, so 300 thousandths of an M 10 wide take 3. Empty or longer text leaves
    // out.width as it came in.
    if (text == QLatin1String(" ")) {
        out.width = metrics.horizontalAdvance(text);
    } else if (text.size() == 1) {
        const double em = metrics.horizontalAdvance(QStringLiteral("M")) / 1000;
        out.width = spacingMarkWidth(text.at(0)) * em;
    }
    out.height = plain.height();
    out.depth = plain.descent();
}

void WzQToken::_extentPower(QPainter *painter, WzQOptions *options, WzQExtent &out,
    WzQTokenFactory *factory, const WzQExtent &previous, const QList<WzQFormat> &formats)
{
    const WzQExtent c = m_tokenlist[0].GetExtent(painter, options, factory, formats);
    out = c;
    // Take a previous token of height 20 and depth 5, and an exponent of height 10, depth 2 and
    // line height 10. The raise is 15 + 2 - 6 = 11, so the exponent's bottom lies at 9, which is 6
    // below the previous top. The height is 10 + 20 - 6 = 24, which with depth 5 ends at 19, the
    // exponent's top. The overlap goes by line height, so a tall exponent grows upwards and does
    // not sink into its base.
    out.childRaise = previous.ascent() + c.depth - exponentOverlap * c.lineHeight;
    out.height = c.height + previous.height - exponentOverlap * c.lineHeight;
    out.depth = previous.depth;
    qCDebug(wzEquation) << "Set Poweruplift for" << toLinearText(false) << out.childRaise
                        << "From contentsize" << previous.height << previous.depth << "and size"
                        << c.lineHeight << c.depth;
}

void WzQToken::_extentSubscript(QPainter *painter, WzQOptions *options, WzQExtent &out,
    WzQTokenFactory *factory, const WzQExtent &previous, const QList<WzQFormat> &formats)
{
    const WzQExtent c = m_tokenlist[0].GetExtent(painter, options, factory, formats);
    out.width = c.width;
    out.baselineShift = c.baselineShift;
    out.ruleAdvance = c.ruleAdvance;
    out.alignPoint = c.alignPoint;
    // The subscript's baseline goes to the bottom of the token before; a negative raise means
    // downwards. With a previous depth of 5 and contents of height 10 and depth 2, the raise is
    // -5, the depth 7 and the height 17, which leaves 10 above the baseline.
    out.childRaise = -previous.depth;
    out.depth = previous.depth + c.depth;
    out.height = out.depth + c.height;
}

void WzQToken::_drawPowerOrSubscript(QPainter *painter, WzQOptions *options,
    WzQTokenFactory *factory, double x, double y, const QList<WzQFormat> &formats,
    WzQStrikeRecord &strike)
{
    qCDebug(wzEquation) << "_drawPowerOrSubscript" << y << extent.childRaise;
    _setupPainter(painter, *options, formats);
    // Painter y grows downwards, so subtracting lifts a power and lowers a subscript: from y = 100
    // a raise of 11 gives 89 and one of -5 gives 105. The raise comes from the last measuring,
    // which must have run first.
    m_tokenlist[0].Draw(painter, x, y - extent.childRaise, options, factory, formats, strike, true);
}

void WzQToken::_extentModifier(QPainter *painter, WzQOptions *options, WzQExtent &out,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats)
{
    const WzQExtent c = m_tokenlist[0].childExtent(painter, options, factory, formats);
    // The contents leave their own font on the painter; the mark is sized in the token's.
    _setupPainter(painter, *options, formats);
    const LayoutMetrics::FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const WzQExtent contents = withEmptyAsCharacter(c, metrics);
    if (isPrimes(text)) {
        out.width = contents.width + metrics.horizontalAdvance(text);
        out.height = contents.height;
    } else {
        const QSize size
            = Decorations::decorationExtent(painter, text, contents, *options, hasDescender(text));
        out.width = size.width();
        out.height = size.height();
    }
    out.depth = c.depth;
    out.baselineShift = c.baselineShift;
    out.childRaise = c.childRaise;
    out.ruleAdvance = c.ruleAdvance;
    out.alignPoint = c.alignPoint;
}

void WzQToken::_drawModifier(QPainter *painter, WzQOptions *options, WzQTokenFactory *factory,
    double x, double y, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    const LayoutMetrics::FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    // The contents are measured by themselves here because extent already includes the mark, and
    // the mark has to be placed by the contents alone.
    const WzQExtent contents = withEmptyAsCharacter(
        m_tokenlist[0].childExtent(painter, options, factory, formats), metrics);
    WzQTokenList &list = m_tokenlist[0];
    if (isPrimes(text)) {
        list.Draw(painter, x, y, options, factory, formats, strike, true);
        // Drawing the contents may leave another font on the painter, so the token's own is set
        // again before the primes.
        _setupPainter(painter, *options, formats);
        _drawText(painter, x + contents.width, y, text);
        return;
    }
    // The decoration goes down first so that the contents are painted over it.
    Decorations::drawDecoration(painter, x, y, text, contents, *options, hasDescender(text));
    list.Draw(painter, x, y, options, factory, formats, strike, true);
}

void WzQToken::_extentArcSinCosTan(QPainter *painter, WzQOptions *options, WzQExtent &out,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats)
{
    const LayoutMetrics::FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const QSizeF size = textSize(metrics, text.left(3));
    out.width = size.width();
    out.height = size.height();

    // The raised minus one is rebuilt on every measure; its token is kept and rewritten, so
    // measuring again never grows the factory.
    WzQTokenList &raised = m_tokenlist[0];
    WzQToken *minusOne = raised.count() == 1 ? raised.GetAt(0) : nullptr;
    // A list holding anything but one number token is emptied and refilled. Without a factory
    // nothing can be made, so the list stays empty and adds only what an empty list measures.
    if (!minusOne || minusOne->kind != TK_NUMBER) {
        minusOne = nullptr;
        raised.clear();
        if (factory) {
            minusOne = factory->createToken(TK_NUMBER);
            raised.append(minusOne);
        }
    }
    if (minusOne) {
        minusOne->text = QStringLiteral("-1");
        // The reused token may hold a measure from an earlier font or format, so it and its list
        // are marked stale and the format index is copied again.
        minusOne->needsMeasure = true;
        minusOne->m_formatIndex = m_formatIndex;
    }
    raised.setLevel(powerLevel + 1);
    raised.dirty = true;
    out.width += raised.GetExtent(painter, options, factory, formats).width;

    const int raise = LayoutMetrics::wholePart(out.height * 0.3);
    out.height += raise;
    out.depth = metrics.descent() - raise;
}

void WzQToken::_drawArcSinCosTan(QPainter *painter, WzQOptions *options, WzQTokenFactory *factory,
    double x, double y, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    const LayoutMetrics::FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const QString name = text.left(3);
    _drawText(painter, x, y, name);
    // The raise is worked out here from the font and PowerRaise, not read from childRaise: an
    // ascent of 20 and a PowerRaise of 0.5 give 11.
    const double raise = metrics.ascent() * options->PowerRaise * 1.1;
    m_tokenlist[0].Draw(painter, x + metrics.horizontalAdvance(name), y - raise, options, factory,
        formats, strike, true);
}
