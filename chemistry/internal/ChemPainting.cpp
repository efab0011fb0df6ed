#include "ChemPainting.h"

#include "ChemCharacters.h"
#include "ChemFonts.h"
#include "ChemTextCaches.h"
#include "ChemistryLogging.h"
#include "ProcessValues.h"
#include "WzMOptions.h"
#include "WzMTokenList.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Far beyond any drawing, and within what the paint engines take as a coordinate.
constexpr double coordinateLimit = 1.0e9;

// Where the Symbol family resolves to a Unicode font, the Greek letters are drawn by their own
// code points, so the reader sees the same symbol.
QString greekForSymbolLetters(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        const QChar greek = ChemFonts::symbolFontGreek(c);
        if (!greek.isNull())
            c = greek;
    }
    return result;
}

// What measuring needs of one text in one font on one kind of device. Shaping dominates the
// cost of typesetting, and a text repeats the same few characters in the same few fonts.
struct TextMetrics
{
    double advance = 0.0;
    double height = 0.0;
    double ascent = 0.0;
    double descent = 0.0;
};

struct MetricsKey
{
    QFont font;
    int dpiX = 0;
    int dpiY = 0;
    QString text;
    bool operator==(const MetricsKey &other) const
    {
        return dpiX == other.dpiX && dpiY == other.dpiY && text == other.text && font == other.font;
    }
};

// Hashing a whole font hashes its family list and every attribute; the size, weight and slant
// with the text tell the cached entries apart as well, and equality still compares the font.
size_t qHash(const MetricsKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.font.pointSizeF(), key.font.pixelSize(),
        key.font.weight(), key.font.italic(), key.dpiX, key.dpiY);
}

TextMetrics textMetrics(const QFont &font, const QPaintDevice *device, const QString &text)
{
    constexpr qsizetype cacheLimit = 20000;
    thread_local QHash<MetricsKey, TextMetrics> cache;
    MetricsKey key {
        font, device ? device->logicalDpiX() : 0, device ? device->logicalDpiY() : 0, text};
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return found.value();
    const QFontMetricsF metrics(font, device);
    const TextMetrics measured {metrics.horizontalAdvance(text), metrics.size(0, text).height(),
        metrics.ascent(), metrics.descent()};
    if (cache.size() >= cacheLimit)
        cache.clear();
    cache.insert(std::move(key), measured);
    return measured;
}

// Every token draws with a one-point pen; building its width text each time would cost more
// than the rest of measuring.
const WzPen &onePointPen()
{
    thread_local int dpi = 0;
    thread_local WzPen pen;
    if (dpi != screenDpi()) {
        dpi = screenDpi();
        pen = WzPen();
        pen.setWidthPoints(1.0);
    }
    return pen;
}

int saturated(double value)
{
    return WzMToken::saturatedInt(value);
}

// The extents of the texts above and below, all zero where there is none.
std::pair<WzQExtent, WzQExtent> nestedExtents(
    WzMToken &token, QPainter *painter, const WzMOptions &options)
{
    return {token.upper ? ChemPainting::measure(*token.upper, painter, options) : WzQExtent(),
        token.lower ? ChemPainting::measure(*token.lower, painter, options) : WzQExtent()};
}

void drawArrow(WzMToken &token, QPainter *painter, int x, int y, const WzMOptions &options,
    const WzMOffsets &offsets)
{
    const auto [u, l] = nestedExtents(token, painter, options);
    const double width = saturated(std::max(options.ArrowWidth * 20,
        std::trunc(std::trunc(std::max(u.width, l.width)) + 2 * offsets[4])));
    if (token.upper)
        ChemPainting::draw(*token.upper, painter, saturated((width - u.width) * 0.5 + x),
            saturated(y - offsets[2] - 2 * offsets[3]), options);
    if (token.lower)
        ChemPainting::draw(*token.lower, painter, saturated((width - l.width) * 0.5 + x),
            saturated(y - offsets[2] + 2 * offsets[3] + l.height - 2 * l.depth), options);
    ChemPainting::applyFont(token, painter, options);

    const double yl = y - offsets[2];
    const double x0 = x + offsets[4] / 2;
    const double x1 = std::trunc(x + width) - offsets[4] / 2;
    const double k = offsets[3];
    auto line = [&](double ax, double ay, double bx, double by) {
        painter->drawLine(saturated(ax), saturated(ay), saturated(bx), saturated(by));
    };
    if (token.role == WzMTokenRole::ReactionArrow) {
        line(x0, yl, x1, yl);
        line(x1, yl, x1 - 2 * k, yl + k);
        line(x1, yl, x1 - 2 * k, yl - k);
        return;
    }
    switch (options.EquilibriumArrow) {
    case 0:
        line(x0, yl, x1, yl);
        line(x1, yl, x1 - 2 * k, yl - k);
        line(x0, yl, x0 + 2 * k, yl + k);
        break;
    case 1:
        line(x0, yl, x1, yl);
        line(x1, yl, x1 - 2 * k, yl - k);
        line(x0, yl, x0 + 2 * k, yl + k);
        line(x1, yl, x1 - 2 * k, yl + k);
        line(x0, yl, x0 + 2 * k, yl - k);
        break;
    case 2:
        line(x0, yl + k / 2, x1, yl + k / 2);
        line(x0, yl - k / 2, x1, yl - k / 2);
        line(x1, yl - k / 2, x1 - 2 * k, yl - 3 * k / 2);
        line(x0, yl + k / 2, x0 + 2 * k, yl + 3 * k / 2);
        break;
    case 3:
        line(x0, yl + k / 2, x1, yl + k / 2);
        line(x0, yl - k / 2, x1, yl - k / 2);
        line(x1, yl - k / 2, x1 - 2 * k, yl - k);
        line(x0, yl + k / 2, x0 + 2 * k, yl + k);
        line(x1, yl - k / 2, x1 - 2 * k, yl);
        line(x0, yl + k / 2, x0 + 2 * k, yl);
        break;
    default:
        break;
    }
}

// The font last set on a painter here and what the painter made of it. Setting a font resolves
// and copies it for the device, which costs more than measuring a cached text, and neighbouring
// tokens mostly share one font: an equal font (also in what it leaves to the device font) on an
// unchanged painter is not set again.
void setPainterFont(QPainter *painter, const QFont &font)
{
    struct Applied
    {
        const QPainter *painter = nullptr;
        const QPaintDevice *device = nullptr;
        QFont requested;
        QFont resolved;
    };
    thread_local Applied last;
    if (last.painter == painter && last.device == painter->device() && last.requested == font
        && last.requested.resolveMask() == font.resolveMask() && painter->font() == last.resolved
        && painter->font().resolveMask() == last.resolved.resolveMask())
        return;
    painter->setFont(font);
    last = Applied {painter, painter->device(), font, painter->font()};
}

} // namespace

void ChemPainting::applyFont(WzMToken &token, QPainter *painter, const WzMOptions &options)
{
    qCDebug(wzChemistry) << "Font size" << token.format.font.pointSizeF();
    token.pen = onePointPen();
    const QColor color = token.format.color.isValid() ? token.format.color : QColor(Qt::black);
    if (token.pen.color() != color)
        token.pen.setColor(color);
    switch (token.role) {
    case WzMTokenRole::Normal:
    case WzMTokenRole::UpperCase:
    case WzMTokenRole::Quoted:
    case WzMTokenRole::SymbolGlyph:
    case WzMTokenRole::BarredGlyph:
    case WzMTokenRole::Superscript:
    case WzMTokenRole::NucleonPrefix:
    case WzMTokenRole::MassNumber:
    case WzMTokenRole::Subscript:
    case WzMTokenRole::AtomicNumber:
    case WzMTokenRole::State:
        token.drawFont = ChemFonts::roleFont(token, options);
        if (painter)
            setPainterFont(painter, token.drawFont);
        break;
    default:
        break;
    }
    if (painter)
        painter->setPen(token.pen);
}

QString ChemPainting::displayText(const WzMToken &token)
{
    QString shown = token.text;
    // A control character has no glyph, and no XML document (an SVG export) may hold it: it
    // takes the place of a space.
    for (QChar &c : shown) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || u == 0xFFFE || u == 0xFFFF)
            c = QLatin1Char(' ');
    }
    shown.replace(QLatin1Char('-'), QChar(ChemCharacter::EnDash));
    if (token.role == WzMTokenRole::UpperCase)
        shown = shown.toUpper();
    if ((token.role == WzMTokenRole::SymbolGlyph || token.role == WzMTokenRole::BarredGlyph)
        && !ChemTextCaches::symbolFontIsLatinEncoded().value())
        shown = greekForSymbolLetters(shown);
    if (token.role == WzMTokenRole::Normal && shown == QLatin1String(".")
        && ChemTextCaches::raisedDecimalPoint().value())
        shown = QString(QChar(ChemCharacter::MiddleDot));
    return shown;
}

WzQExtent ChemPainting::measure(
    WzMToken &token, QPainter *painter, const WzMOptions &options, const WzMOffsets &offsets)
{
    WzQExtent extent;
    if (!painter)
        return extent;
    applyFont(token, painter, options);
    auto metrics
        = [&] { return textMetrics(painter->font(), painter->device(), displayText(token)); };
    switch (token.role) {
    case WzMTokenRole::Normal:
    case WzMTokenRole::SymbolGlyph:
    case WzMTokenRole::BarredGlyph:
    case WzMTokenRole::Quoted:
    case WzMTokenRole::UpperCase: {
        const TextMetrics m = metrics();
        extent.width = m.advance;
        extent.height = m.height;
        extent.depth = m.descent;
        break;
    }
    case WzMTokenRole::Superscript:
    case WzMTokenRole::MassNumber: {
        const TextMetrics m = metrics();
        extent.width = m.advance;
        extent.height = m.ascent + offsets[0];
        extent.depth = 0.0;
        break;
    }
    case WzMTokenRole::Subscript:
    case WzMTokenRole::AtomicNumber: {
        const TextMetrics m = metrics();
        extent.width = m.advance;
        extent.depth = m.descent - offsets[1];
        extent.height = m.ascent + extent.depth;
        break;
    }
    case WzMTokenRole::State: {
        const TextMetrics m = metrics();
        extent.width = m.advance;
        extent.depth = m.descent - offsets[5];
        extent.height = m.ascent + extent.depth;
        break;
    }
    case WzMTokenRole::ReactionArrow:
    case WzMTokenRole::EquilibriumArrow: {
        const auto [u, l] = nestedExtents(token, painter, options);
        const double a = std::max(0.0, offsets[2] + 2 * offsets[3] + u.height - u.depth);
        const double d = std::max(0.0, l.height + l.depth + 2 * offsets[3] - offsets[2]);
        extent.width
            = std::max(2 * offsets[4] + std::max(u.width, l.width), options.ArrowWidth * 20);
        extent.height = a + d;
        extent.depth = d;
        break;
    }
    case WzMTokenRole::NucleonPrefix: {
        const auto [u, l] = nestedExtents(token, painter, options);
        extent.width = std::max(u.width, l.width);
        extent.height = u.height - u.depth - offsets[1];
        extent.depth = -offsets[1];
        break;
    }
    default:
        break;
    }
    return extent;
}

WzQExtent ChemPainting::draw(WzMToken &token, QPainter *painter, double x, int y,
    const WzMOptions &options, const WzMOffsets &offsets)
{
    if (!painter)
        return WzQExtent();
    applyFont(token, painter, options);
    const WzQExtent extent = measure(token, painter, options, offsets);
    const QString shown = displayText(token);
    x = std::isfinite(x) ? std::clamp(x, -coordinateLimit, coordinateLimit) : 0.0;
    switch (token.role) {
    case WzMTokenRole::Normal:
    case WzMTokenRole::SymbolGlyph:
    case WzMTokenRole::UpperCase:
    case WzMTokenRole::Quoted:
        painter->drawText(QPointF(x, y), shown);
        break;
    case WzMTokenRole::Superscript:
    case WzMTokenRole::MassNumber:
        painter->drawText(QPointF(x, saturated(y - offsets[0])), shown);
        break;
    case WzMTokenRole::Subscript:
    case WzMTokenRole::AtomicNumber:
        painter->drawText(QPointF(x, saturated(y - offsets[1])), shown);
        break;
    case WzMTokenRole::State:
        painter->drawText(QPointF(x, saturated(y - offsets[5])), shown);
        break;
    case WzMTokenRole::BarredGlyph: {
        painter->drawText(QPointF(x, y), shown);
        const int barY = saturated(y - extent.height / 2);
        painter->drawLine(QPointF(x, barY), QPointF(x + extent.width, barY));
        break;
    }
    case WzMTokenRole::NucleonPrefix: {
        const auto [u, l] = nestedExtents(token, painter, options);
        const double w = std::trunc(std::max(u.width, l.width));
        if (token.upper)
            draw(*token.upper, painter, x + w - u.width, y, options);
        if (token.lower)
            draw(*token.lower, painter, x + w - l.width, y, options);
        break;
    }
    case WzMTokenRole::ReactionArrow:
    case WzMTokenRole::EquilibriumArrow:
        drawArrow(token, painter, saturated(x), y, options, offsets);
        break;
    default:
        break;
    }
    return extent;
}

WzQExtent ChemPainting::measure(WzMTokenList &list, QPainter *painter, const WzMOptions &options)
{
    WzMToken probe(QStringLiteral("A"));
    probe.type = WzMTokenType::Letter;
    probe.role = WzMTokenRole::Normal;
    if (!list.tokens.isEmpty())
        probe.format = list.tokens.first().format;
    const WzQExtent probeExtent = measure(probe, painter, options, list.offsets);
    const double h = std::trunc(probeExtent.height - probeExtent.depth);
    WzMOffsets &offsets = list.offsets;
    offsets[0] = (1.2 - options.LevelSuper) * h;
    offsets[1] = -(0.8 - options.LevelSub) * h;
    offsets[2] = (1.0 - options.LevelArrow) * h;
    offsets[3] = 0.2 * h;
    offsets[4] = 0.5 * h;
    offsets[5] = (0.5 - options.LevelPhase) * h;

    double width = 0.0;
    double depth = probeExtent.depth;
    double ascent = probeExtent.height - probeExtent.depth;
    for (WzMToken &token : list.tokens) {
        const WzQExtent e = measure(token, painter, options, offsets);
        width += e.width;
        depth = std::max(depth, e.depth);
        ascent = std::max(ascent, e.height - e.depth);
    }
    WzQExtent extent;
    extent.width = width;
    extent.depth = depth;
    extent.height = ascent + depth;
    return extent;
}

WzQExtent ChemPainting::draw(
    WzMTokenList &list, QPainter *painter, double x, int y, const WzMOptions &options)
{
    if (list.tokens.isEmpty())
        return measure(list, painter, options);
    // Each token starts where the measured widths before it end. Cutting every advance to a
    // whole unit lost up to one unit per token: at a small size, as in arrow text, a space
    // lost all of its width and the words ran together.
    double advance = 0.0;
    const WzMOffsets drawOffsets = list.offsets;
    for (WzMToken &token : list.tokens)
        advance += draw(token, painter, x + advance, y, options, drawOffsets).width;
    return measure(list, painter, options);
}
