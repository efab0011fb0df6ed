// WzQToken's numbers, symbols and text: tokens that are pieces of text. Widths come from the
// token's font with its letter spacing, heights and depths from the plain font of its family.
#include "WzQToken.h"

#include "EngineMarkers.h"
#include "LayoutMetrics.h"
#include "NumberText.h"
#include "WzLocaleInfo.h"
#include "WzQOptions.h"

#include <QPainter>
#include <QPointF>

#include <algorithm>

namespace {

const QChar enDash(0x2013);
const QChar degreeSign(0x00B0);
const QChar middleDot(0x00B7);
// A tab inside quoted text becomes at most this many spaces.
constexpr int longestTabRun = 58;

// Styles of negative numbers: a hyphen, an en dash, or a raised hyphen. A style outside these
// draws as a hyphen, since a number that vanished would be lost to the reader.
enum NegativeStyle : int
{
    HyphenMinus = 0,
    EnDashMinus = 1,
    RaisedMinus = 2,
};

int negativeStyle(const WzQOptions &options)
{
    const int style = options.NegativeNumberStyle;
    return style == EnDashMinus || style == RaisedMinus ? style : HyphenMinus;
}

// The text as the plain measure sees it: marks of value lists read as what they stand for.
QString measuredText(const QString &text)
{
    QString measured = text;
    measured.replace(QChar(EngineMarker::FrequencySeparator), QLatin1Char(':'));
    measured.replace(QChar(EngineMarker::SecondListSeparator), systemListSeparator());
    measured.replace(QChar(EngineMarker::ExponentMark), QLatin1Char('E'));
    return measured;
}

// Digit groups of a number; a decimal point already raised to a middle dot still ends the
// whole part, so that the groups do not run on into the decimals.
QString groupedDigits(const QString &text, const WzQOptions &options)
{
    const qsizetype raised = text.indexOf(middleDot);
    if (raised < 0)
        return insertDigitGrouping(text, options.thousandSpacing);
    return insertDigitGrouping(text.left(raised), options.thousandSpacing) + text.mid(raised);
}

} // namespace

void WzQToken::_extentSymbol(
    QPainter *painter, const WzQOptions &options, WzQExtent &out, const QList<WzQFormat> &formats)
{
    Q_UNUSED(options)
    Q_UNUSED(formats)
    const LayoutMetrics::FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const LayoutMetrics::FontMeasure plain = LayoutMetrics::plainMetrics(setupFont(), painter);
    out.width = metrics.horizontalAdvance(measuredText(text));
    out.height = plain.height();
    out.depth = plain.descent();
}

void WzQToken::_extentDoubleDollar(
    QPainter *painter, const WzQOptions &options, WzQExtent &out, const QList<WzQFormat> &formats)
{
    Q_UNUSED(options)
    Q_UNUSED(formats)
    const LayoutMetrics::FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const LayoutMetrics::FontMeasure plain = LayoutMetrics::plainMetrics(setupFont(), painter);
    out.width = metrics.horizontalAdvance(WzLocaleInfo().currencySymbol());
    out.height = plain.height();
    out.depth = plain.descent();
}

void WzQToken::_extentNumber(
    QPainter *painter, const WzQOptions &options, WzQExtent &out, const QList<WzQFormat> &formats)
{
    Q_UNUSED(formats)
    const LayoutMetrics::FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    const QString display = groupedDigits(text, options);
    const bool negative = text.startsWith(QLatin1Char('-'));
    const QString shown
        = negative && negativeStyle(options) == EnDashMinus ? enDash + display.mid(1) : display;
    const QSizeF size = LayoutMetrics::textSize(metrics, shown);
    out.width = size.width();
    out.height = size.height();
    const qsizetype point = display.indexOf(systemDecimalPoint());
    out.alignPoint = point < 0 ? out.width : metrics.horizontalAdvance(display.left(point));
    out.depth = metrics.descent();
}

void WzQToken::_drawNumber(QPainter *painter, const WzQOptions &options, double x, double y,
    const QList<WzQFormat> &formats)
{
    if (options.RaiseDecimal) {
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        if (point >= 0)
            text[point] = middleDot;
    }
    const QString display = groupedDigits(text, options);
    _setupPainter(painter, options, formats);
    const int style = negativeStyle(options);
    if (!text.startsWith(QLatin1Char('-')) || style == HyphenMinus) {
        painter->drawText(QPointF(x, y), display);
    } else if (style == EnDashMinus) {
        painter->drawText(QPointF(x, y), enDash + display.mid(1));
    } else {
        const LayoutMetrics::FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
        const QString minus = QStringLiteral("-");
        const double raise = metrics.height() - metrics.ascent();
        painter->drawText(QPointF(x, y - raise), minus);
        painter->drawText(QPointF(x + metrics.horizontalAdvance(minus), y), display.mid(1));
    }
}

void WzQToken::_extentQuoted(QPainter *painter, const WzQOptions &options, WzQExtent &out)
{
    const LayoutMetrics::FontMeasure metrics = LayoutMetrics::tokenMetrics(*this, painter);
    // A font whose space is narrower than a device unit counts it as one unit.
    const int space
        = std::max(1, LayoutMetrics::wholePart(metrics.horizontalAdvance(QStringLiteral(" "))));
    const int spaces = std::clamp(options.TabWidth / space, 0, longestTabRun);
    text.remove(QLatin1Char('"'));
    text.replace(QChar(EngineMarker::TabMark), QString(spaces, QLatin1Char(' ')));
    // Measured as it is shown, so that the drawn text fills the measured box.
    const QSizeF size = LayoutMetrics::textSize(metrics, LayoutMetrics::shownText(text));
    out.width = size.width();
    out.height = size.height();
    out.depth = metrics.descent();
}

void WzQToken::_extentDegree(QPainter *painter, WzQExtent &out)
{
    text = QString(degreeSign);
    const QSizeF size = LayoutMetrics::textSize(LayoutMetrics::tokenMetrics(*this, painter), text);
    out.width = size.width();
    out.height = size.height();
    out.depth = 0;
}

void WzQToken::_extentDelta(QPainter *painter, WzQExtent &out)
{
    out.width = static_cast<double>(number);
    out.height = 1.0;
    out.depth = LayoutMetrics::tokenMetrics(*this, painter).descent();
}

void WzQToken::_drawText(QPainter *painter, double x, double y, const QString &shown)
{
    if (!shown.isEmpty())
        painter->drawText(QPointF(x, y), shown);
}

void WzQToken::_drawCard(QPainter *painter, double x, double y)
{
    QString card = text;
    card.replace(QLatin1Char('C'), QChar(0x2663));
    card.replace(QLatin1Char('S'), QChar(0x2660));
    card.replace(QLatin1Char('D'), QChar(0x2666));
    card.replace(QLatin1Char('H'), QChar(0x2665));
    _drawText(painter, x, y, card);
}
