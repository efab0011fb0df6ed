#include "LayoutMetrics.h"

#include "WzQOptions.h"
#include "WzQTokenList.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace LayoutMetrics {

namespace {
const QString mathFamily = QStringLiteral("Cambria Math");
const QString textFamily = QStringLiteral("Cambria");
constexpr double defaultSpacingDivisor = 3.0;
} // namespace

void useMeasuringFamily(QFont &font)
{
    if (font.family() == mathFamily)
        font.setFamily(textFamily);
}

QFont painterFont(const QPainter *painter)
{
    if (painter && painter->isActive())
        return painter->font();
    return QGuiApplication::font();
}

QFontMetricsF metricsOn(const QFont &font, const QPainter *painter)
{
    if (painter && painter->isActive() && painter->device())
        return QFontMetricsF(font, painter->device());
    return QFontMetricsF(font);
}

QFontMetricsF painterMetrics(const QPainter *painter)
{
    QFont font = painterFont(painter);
    useMeasuringFamily(font);
    return metricsOn(font, painter);
}

QFontMetricsF plainMetrics(const QFont &font, const QPainter *painter)
{
    QFont plain(font.family(), std::max(1, wholePart(pointSizeOf(font))));
    useMeasuringFamily(plain);
    return metricsOn(plain, painter);
}

QSizeF textSize(const QFontMetricsF &metrics, const QString &text)
{
    return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

double lineHeight(const QPainter *painter)
{
    return painterMetrics(painter).height();
}

double halfLineHeight(const QPainter *painter)
{
    return lineHeight(painter) * 0.5;
}

double sixthLineHeight(const QPainter *painter)
{
    return lineHeight(painter) / 6.0;
}

double eighteenthLineHeight(const QPainter *painter)
{
    return lineHeight(painter) / 18.0;
}

double twoNinthsLineHeight(const QPainter *painter)
{
    return lineHeight(painter) / 4.5;
}

int wholePart(double value)
{
    if (!std::isfinite(value))
        return 0;
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::trunc(value), lowest, highest));
}

double pointSizeOf(const QFont &font)
{
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    // A pixel-sized font: points at the reference 72 points per 96 pixels of the screen.
    return font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96.0 : 0.0;
}

double operatorSpacingDivisor(const WzQOptions &options)
{
    return options.OperatorSpaceDivisor > 0 ? options.OperatorSpaceDivisor : defaultSpacingDivisor;
}

double operatorSpacing(const QFontMetricsF &metrics, double pointSize, const WzQOptions &options)
{
    const double divisor = operatorSpacingDivisor(options);
    const double spacing = metrics.averageCharWidth() / divisor;
    return pointSize / 4.0 > spacing ? pointSize / divisor : spacing;
}

double tabSpacing(const QFontMetricsF &metrics, int tabWidth)
{
    const double average = metrics.averageCharWidth();
    if (!(average > 0))
        return tabWidth;
    return wholePart(average * (tabWidth / average));
}

int NestingGuard::s_depth = 0;

NestingGuard::NestingGuard()
{
    ++s_depth;
}

NestingGuard::~NestingGuard()
{
    --s_depth;
}

bool NestingGuard::tooDeep() const
{
    return s_depth > WzQTokenList::maxNestingDepth;
}

} // namespace LayoutMetrics
