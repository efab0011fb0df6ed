#include "WzPen.h"
#include "FoundationLogging.h"

#include "NumberText.h"
#include "ProcessValues.h"
#include "WzMeasurement.h"

#include <QDebug>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double maximumWidthPoints = 100.0;

double pointsOfDeviceWidth(double deviceWidth)
{
    return deviceWidth * 72.0 / screenDpi();
}

double roundedToQuarterPoint(double points)
{
    return std::round(points * 4.0) * 0.25;
}

// A whole number in [low, high] from number text, or nothing for unreadable or out-of-range
// text (the undefined-number marker must never reach an int conversion).
std::optional<int> boundedInt(const QString &text, int low, int high)
{
    const double number = std::trunc(textToNumber(text, true));
    if (!(number >= low && number <= high))
        return std::nullopt;
    return int(number);
}

bool isWholeNumberText(QStringView text)
{
    if (text.startsWith(QLatin1Char('-')))
        text = text.mid(1);
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

// "0" and "75pt" of "0,75pt": a whole part, then the fraction's digits with the unit after them.
bool isCommaSplitWidth(const QString &wholePart, const QString &fractionPart)
{
    return isWholeNumberText(wholePart) && !fractionPart.isEmpty()
        && fractionPart.front().isDigit();
}

} // namespace

WzPen::WzPen() = default;

WzPen::WzPen(const QColor &color)
    : QPen(color)
    , m_widthPoints(roundedToQuarterPoint(pointsOfDeviceWidth(widthF())))
{
    updateWidthText();
}

WzPen::WzPen(const QPen &pen)
    : QPen(pen)
    , m_widthPoints(pointsOfDeviceWidth(widthF()))
{
    updateWidthText();
}

WzPen::WzPen(Qt::PenStyle style)
    : QPen(style)
    , m_widthPoints(roundedToQuarterPoint(pointsOfDeviceWidth(widthF())))
{
    updateWidthText();
}

WzPen &WzPen::operator=(const QPen &pen)
{
    QPen::operator=(pen);
    m_widthPoints = roundedToQuarterPoint(pointsOfDeviceWidth(widthF()));
    updateWidthText();
    return *this;
}

void WzPen::updateWidthText()
{
    const double points
        = m_widthPoints > 0.0 && m_widthPoints < maximumWidthPoints ? m_widthPoints : 0.5;
    m_widthText = numberToText(points, -1) + QStringLiteral("pt");
}

void WzPen::setWidthPoints(double points)
{
    m_widthPoints = points;
    if (points < 0.0 || points > 20.0)
        qCDebug(wzFoundation) << "WTF";
    setDeviceWidthFromPoints();
    updateWidthText();
}

void WzPen::setWidthPoints(int points)
{
    setWidthPoints(double(points));
}

void WzPen::setWidthFromText(const QString &text)
{
    WzMeasurement measurement(WzMeasurement::Point, WzMeasurement::Point);
    measurement.parse(text);
    m_widthText = text;
    const double points = measurement.points();
    // textToNumber reads "nan"; an unreadable width is 0 like any other unreadable length.
    m_widthPoints = std::isnan(points) ? 0.0 : std::min(points, maximumWidthPoints);
    setDeviceWidthFromPoints();
}

void WzPen::setDeviceWidthFromPoints()
{
    // QPen refuses negative and misbehaves on non-finite widths; the points keep the value given.
    const double deviceWidth = m_widthPoints / 72.0 * screenDpi();
    setWidthF(std::isfinite(deviceWidth) && deviceWidth > 0.0 ? deviceWidth : 0.0);
}

QString WzPen::toText() const
{
    QStringList parts {writableWidthText(), numberToText(double(style()), -1)};
    const QColor penColor = color();
    if (penColor.isValid()) {
        parts << numberToText(penColor.red(), -1) << numberToText(penColor.green(), -1)
              << numberToText(penColor.blue(), -1) << numberToText(penColor.alpha(), -1);
    } else {
        // An unset colour has components too (opaque black), which would read back as a colour.
        parts << QString() << QString() << QString() << QString();
    }
    return parts.join(QLatin1Char(','));
}

// A typed width with a stray comma ("1,5,pt", ",5pt") would split the pen text into parts the
// reader cannot put together again and the whole pen would be lost; such a width is written as
// the points it was read as. A width whose one comma is the decimal point stays as typed.
QString WzPen::writableWidthText() const
{
    const qsizetype comma = m_widthText.indexOf(QLatin1Char(','));
    if (comma < 0)
        return m_widthText;
    const qsizetype secondComma = m_widthText.indexOf(QLatin1Char(','), comma + 1);
    if (secondComma < 0 && isCommaSplitWidth(m_widthText.left(comma), m_widthText.mid(comma + 1)))
        return m_widthText;
    const double points = std::isfinite(m_widthPoints) ? m_widthPoints : 0.0;
    return numberToText(points, -1) + QStringLiteral("pt");
}

void WzPen::fromText(const QString &text)
{
    QStringList parts = text.split(QLatin1Char(','));
    // Where the decimal point is a comma, a fractional width text ("0,75pt") splits into two
    // parts; joining them back keeps such pens readable on every machine.
    if (parts.size() == 7 && isCommaSplitWidth(parts[0], parts[1])) {
        parts[0] += QLatin1Char(',') + parts[1];
        parts.removeAt(1);
    }
    if (parts.size() != 6)
        return;

    setWidthFromText(parts[0]);
    if (const auto penStyle = boundedInt(parts[1], Qt::NoPen, Qt::CustomDashLine))
        setStyle(Qt::PenStyle(*penStyle));

    if (std::all_of(
            parts.cbegin() + 2, parts.cend(), [](const QString &part) { return part.isEmpty(); })) {
        setColor(QColor());
        return;
    }
    const auto red = boundedInt(parts[2], 0, 255);
    const auto green = boundedInt(parts[3], 0, 255);
    const auto blue = boundedInt(parts[4], 0, 255);
    const auto alpha = boundedInt(parts[5], 0, 255);
    if (red && green && blue && alpha)
        setColor(QColor(*red, *green, *blue, *alpha));
}
