// WzQToken's operators with limits: summation and product signs, the "lim" word and the
// evaluated-at bar, and the integral sign with its limits beside or over and under it. The
// operator part (sign and limits) is measured into the layout record's operatorExtent; the operand
// follows it.
#include "WzQToken.h"

#include "IntegralGlyph.h"
#include "LayoutMetrics.h"
#include "WzQOptions.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>

namespace {

using LayoutMetrics::FontMeasure;

// The integral sign is two lines high and reaches this share of them below the baseline.
constexpr double integralLines = 2.0;
// Taken of both lines together: a line height of 30 gives a sign 60 high with about 20 below the
// baseline.
constexpr double integralDepthShare = 0.3333;

// The layouts that _extentCodeDraw2 and _drawCodeDraw2 share. Both choose through codeDrawForm, so
// a token is drawn in the form it was measured in.
enum class CodeDrawForm
{
    // Uses three lists: lower limit, upper limit and operand. The other two forms use only the
    // first list.
    Sign,
    Limit,
    EvaluatedAt,
    // Text that matches no form; measuring then leaves out as it was and drawing does nothing.
    None,
};

CodeDrawForm codeDrawForm(const QString &text)
{
    if (text == QLatin1String("sigma") || text == QLatin1String("sum")
        || text == QLatin1String("product"))
        return CodeDrawForm::Sign;
    if (text == QLatin1String("lim"))
        return CodeDrawForm::Limit;
    if (text == QLatin1String("@"))
        return CodeDrawForm::EvaluatedAt;
    return CodeDrawForm::None;
}

QString signOf(const QString &text)
{
    // The Greek capital pi for a product and the capital sigma for both spellings of a sum.
    return QString(QChar(text == QLatin1String("product") ? 0x03A0 : 0x03A3));
}

// The larger of two widths; the second when they are equal.
double larger(double p, double q)
{
    return p > q ? p : q;
}

// What the sign of an integral is sized from: two line heights, a third of them below the
// baseline (and half the lower limit's height when measuring).
WzQExtent integralInput(double lineHeight, double lowerHeight)
{
    WzQExtent input;
    input.height = integralLines * lineHeight;
    // With a line height of 30 and a lower limit 10 high, the depth is 5 plus about 20, so about
    // 25 of the 60 lie below the baseline.
    input.depth = 0.5 * lowerHeight + integralDepthShare * integralLines * lineHeight;
    return input;
}

} // namespace

void WzQToken::_extentCodeDraw2(QPainter *painter, WzQOptions *options, WzQExtent &out,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats)
{
    const CodeDrawForm form = codeDrawForm(text);
    if (form == CodeDrawForm::None)
        return;
    // Taken before the lists are measured, since they can leave their own font on the painter.
    const FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const double descent = metrics.descent();
    const WzQExtent lower = m_tokenlist[0].GetExtent(painter, options, factory, formats);
    const double h0 = lower.height;

    if (form == CodeDrawForm::Sign) {
        const WzQExtent upper = m_tokenlist[1].GetExtent(painter, options, factory, formats);
        const WzQExtent operand = m_tokenlist[2].GetExtent(painter, options, factory, formats);
        const QSizeF sign = LayoutMetrics::textSize(metrics, signOf(text));
        out.width = larger(larger(sign.width(), upper.width), lower.width);
        // The sign is drawn one descent below the baseline and the lower limit hangs from there,
        // so the limit's bottom lies at descent + h0.
        out.depth = descent + h0;
        // With a descent of 4, a sign 20 high and two limits of 10, the height is 10 + 20 + 10 - 6
        // = 34. The depth is 14, which leaves 20 above the baseline.
        out.height = h0 + sign.height() + upper.height - 1.5 * descent;
        // Stored before the operand is added, because drawing uses this width to find where the
        // operand starts.
        layout().operatorExtent = out;
        out.width += operand.width;
        out.height = larger(operand.height, out.height);
    } else if (form == CodeDrawForm::Limit) {
        const QSizeF word = LayoutMetrics::textSize(metrics, text);
        out.width = word.width() > lower.width ? word.width() : lower.width;
        out.depth = descent + h0 - lower.depth;
        // The subscript begins at the word's baseline and so overlaps its descent: a word 20 high
        // with descent 4 and a subscript of 10 gives 26. Without a subscript the word's full
        // height counts.
        out.height = h0 > 0 ? h0 + word.height() - descent : word.height();
    } else {
        const QSizeF two = LayoutMetrics::textSize(metrics, QStringLiteral("2"));
        out.width = 0.25 * two.width() + lower.width;
        // The digit 2 sets the least size, so the bar keeps its height beside small or empty
        // limits. Of the 1.6 m, 0.6 lies below the baseline and 1.0 above.
        const double m = h0 > two.height() ? h0 : two.height();
        out.depth = 0.6 * m;
        out.height = 1.6 * m;
    }
}

// Works from the extents kept in the lists and in the layout record, so the token must have been
// measured first. Positions mirror the sums in _extentCodeDraw2; a change to one needs the same
// change in the other.
void WzQToken::_drawCodeDraw2(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    const CodeDrawForm form = codeDrawForm(text);
    if (form == CodeDrawForm::None)
        return;
    const FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const double descent = metrics.descent();
    WzQTokenList &lowerList = m_tokenlist[0];
    const WzQExtent lower = lowerList.extent;
    const double h0 = lower.height;

    if (form == CodeDrawForm::Sign) {
        WzQTokenList &upperList = m_tokenlist[1];
        const WzQExtent upper = upperList.extent;
        // A limit without height adds no depth either, which keeps its baseline from rising above
        // that of the sign.
        const double d0 = h0 == 0 ? 0.0 : lower.depth;
        const QString sign = signOf(text);
        const QSizeF size = LayoutMetrics::textSize(metrics, sign);
        // The operator's own width without the operand, so sign and limits are centred on each
        // other.
        const double width = larger(larger(size.width(), upper.width), lower.width);
        _drawText(painter, x + (width - size.width()) * 0.5, y + descent, sign);
        // Puts the limit's top on the sign's baseline. With descent 4, height 10 and depth 3 its
        // baseline is y + 11 and its top y + 4.
        lowerList.Draw(painter, x + (width - lower.width) * 0.5, y + descent + h0 - d0, options,
            factory, formats, strike, true);
        upperList.Draw(painter, x + (width - upper.width) * 0.5, y - size.height() + 2.5 * descent,
            options, factory, formats, strike, true);
        m_tokenlist[2].Draw(
            painter, x + layout().operatorExtent.width, y, options, factory, formats, strike, true);
    } else if (form == CodeDrawForm::Limit) {
        const QSizeF word = LayoutMetrics::textSize(metrics, text);
        const double width = larger(word.width(), lower.width);
        _drawText(painter, x + (width - word.width()) * 0.5, y, text);
        // With height 10 and depth 3 the baseline is y + 7, so the subscript's top meets the
        // word's baseline at y.
        lowerList.Draw(painter, x + (width - lower.width) * 0.5, y + h0 - lower.depth, options,
            factory, formats, strike, true);
    } else {
        const QSizeF two = LayoutMetrics::textSize(metrics, QStringLiteral("2"));
        // For a digit height of 20 and a limit of 10, the reach is 32 and the measured depth 12,
        // so the bar runs from 12 below the baseline to 20 above.
        const double reach = std::max(1.6 * two.height(), h0);
        const double bottom = y + extent.depth;
        painter->drawLine(QLineF(x, bottom, x, bottom - reach));
        // The limit's lower edge rests on the bar's lower end, a quarter of a digit to its right,
        // the gap that measuring included.
        lowerList.Draw(painter, x + 0.25 * two.width(), bottom - lower.depth, options, factory,
            formats, strike, true);
    }
}

void WzQToken::_extentIntegral(QPainter *painter, WzQOptions *options, WzQExtent &out,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats)
{
    const FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    // The sign's font is the painter's current one, so it must be read before the lists are
    // measured.
    const QFont signFont = LayoutMetrics::painterFont(painter);
    const double lineHeight = metrics.height();
    const WzQExtent lower = m_tokenlist[0].GetExtent(painter, options, factory, formats);
    const WzQExtent upper = m_tokenlist[1].GetExtent(painter, options, factory, formats);
    const WzQExtent integrand = m_tokenlist[2].GetExtent(painter, options, factory, formats);

    // For a style other than 0 or 1 this remains the operator's box, and _drawIntegral then draws
    // only the integrand.
    out = integralInput(lineHeight, lower.height);
    const double limitsWidth = upper.width > lower.width ? upper.width : lower.width;
    const int wholeLimitsWidth = LayoutMetrics::wholePart(limitsWidth);
    if (options->IntegralStyle == 1 || options->IntegralStyle == 0) {
        WzQIntegralGlyph glyph;
        WzQExtent sign;
        integralGlyphExtent(glyph, sign, painter, out, signFont);
        out = sign;
        if (options->IntegralStyle == 1) {
            // Limits over and under the sign: the widest part sets the width and the heights add
            // up. Half the lower limit is added to the depth here; integralInput already counted
            // the other half.
            out.width = limitsWidth > sign.width ? limitsWidth : sign.width;
            out.height = sign.height + lower.height + upper.height;
            out.depth = sign.depth + 0.5 * lower.height;
        } else {
            // Limits beside the sign: a sign 10 wide with limits of 8 takes 9.9 + 8 = 17.9. Limits
            // of less than one unit count as absent and the sign takes 9.
            out.width
                = wholeLimitsWidth >= 1 ? 0.99 * sign.width + wholeLimitsWidth : 0.9 * sign.width;
            out.height = sign.height + 0.5 * upper.height + 0.5 * lower.height;
        }
    }
    // Kept without the integrand, because _drawIntegral places the limits and the start of the
    // integrand by it.
    layout().operatorExtent = out;
    out.width += integrand.width;
    // The integrand stands on the sign's baseline: the box holds it where it reaches higher or
    // lower than the sign.
    const double above = std::max(out.height - out.depth, integrand.height - integrand.depth);
    // The part above the baseline is worked out first, since the depth changes here. An operator
    // of height 60 and depth 20 with an integrand of 50 and 25 gives 40 above, depth 25 and height
    // 65.
    out.depth = std::max(out.depth, integrand.depth);
    out.height = above + out.depth;
}

void WzQToken::_drawIntegral(QPainter *painter, WzQOptions *options, double x, double y,
    WzQTokenFactory *factory, const QList<WzQFormat> &formats, WzQStrikeRecord &strike)
{
    const FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const QFont signFont = LayoutMetrics::painterFont(painter);
    const double lineHeight = metrics.height();
    WzQTokenList &lowerList = m_tokenlist[0];
    WzQTokenList &upperList = m_tokenlist[1];
    const WzQExtent lower = lowerList.extent;
    const WzQExtent upper = upperList.extent;
    // The limits are placed in the operator's own box, which the integrand may outgrow.
    const double depth = layout().operatorExtent.depth;
    const double height = layout().operatorExtent.height;
    const int style = options->IntegralStyle;

    if (style == 1 || style == 0) {
        // The sign is placed from its own two lines, without the lower limit's share; where
        // that would take it out of the room measuring gave it (a "Symbol" face whose line is
        // lower than the text's deepens the measured sign), it is moved into that room.
        const WzQExtent input = integralInput(lineHeight, 0.0);
        WzQIntegralGlyph glyph;
        WzQExtent sign;
        // Measured with the same input as in _extentIntegral, lower limit included, so that sign
        // describes the room reserved for it.
        integralGlyphExtent(
            glyph, sign, painter, integralInput(lineHeight, lower.height), signFont);
        const double roomBottom = y + sign.depth - (style == 1 ? 0.5 * lower.height : 0.0);
        const double placedTop = y - input.height + input.depth;
        // std::clamp needs its lower bound not to exceed the upper, which holds while
        // integralGlyphHeightShare is at most 1 and the sign's height is not negative.
        const double top = std::clamp(placedTop, roomBottom - sign.height,
            roomBottom - integralGlyphHeightShare * sign.height);
        // Moves the baseline by as much as the top was moved: a top shifted from y - 40 to y - 35
        // gives y + 5, and an unshifted one gives y.
        const double signY = y + top - placedTop;
        if (style == 1) {
            const double width = larger(larger(sign.width, upper.width), lower.width);
            drawIntegralGlyph(
                glyph, painter, x + (width - sign.width) * 0.5, signY, input, signFont);
            lowerList.Draw(painter, x + (width - lower.width) * 0.5, y + depth - lower.depth,
                options, factory, formats, strike, true);
            // Sets the limit's top on the top of the operator's box. With depth 25 and height 80
            // the top is y - 55, and a limit of height 10 and depth 3 has its baseline at y - 48.
            upperList.Draw(painter, x + (width - upper.width) * 0.5,
                y + depth - height + upper.height - upper.depth, options, factory, formats, strike,
                true);
        } else {
            drawIntegralGlyph(glyph, painter, x, signY, input, signFont);
            // The height is reckoned from the sign and the line, not from the box: a sign 60 high
            // and a line height of 30 give y + 21.
            lowerList.Draw(painter, x + 0.6 * sign.width, y + sign.height - 1.3 * lineHeight,
                options, factory, formats, strike, true);
            upperList.Draw(painter, x + 0.95 * sign.width,
                y - height + depth + upper.height - upper.depth, options, factory, formats, strike,
                true);
        }
    }
    // Outside the style test, so the integrand is drawn whichever style is set.
    m_tokenlist[2].Draw(
        painter, x + layout().operatorExtent.width, y, options, factory, formats, strike, true);
}
