#include "WzMToken.h"

#include "ChemTextLog.h"
#include "IntegerMaths.h"
#include "NumberText.h"
#include "ProcessValues.h"
#include "WzMOptions.h"
#include "WzMTokenList.h"
#include "WzQOptions.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString symbolFamily = QStringLiteral("Symbol");
const QString placeholder = QStringLiteral("%!%");
const QChar quote = QLatin1Char('"');

// The classic Symbol font carries Greek letters at the Latin positions, and Qt draws them from
// there when the font that the family resolves to is symbol-encoded. Where it resolves to a
// Unicode font instead, the Greek letters are drawn by their own code points, so the reader sees
// the same symbol.
bool symbolFontIsLatinEncoded()
{
    static const bool latinEncoded
        = QFontDatabase::writingSystems(QFontInfo(QFont(symbolFamily)).family())
              .contains(QFontDatabase::Symbol);
    return latinEncoded;
}

QString greekForSymbolLetters(const QString &text)
{
    QString result = text;
    for (QChar &c : result) {
        switch (c.unicode()) {
        case 'a':
            c = QChar(0x03B1);
            break;
        case 'b':
            c = QChar(0x03B2);
            break;
        case 'g':
            c = QChar(0x03B3);
            break;
        case 'D':
            c = QChar(0x0394);
            break;
        case 'n':
            c = QChar(0x03BD);
            break;
        default:
            break;
        }
    }
    return result;
}

// Read once, like the process-wide equation options it comes from.
bool raisedDecimalPoint()
{
    static const bool raised = globalEquationOptions().RaiseDecimal;
    return raised;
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

size_t qHash(const MetricsKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.dpiX, key.dpiY, key.text);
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

QFont scaledFont(const QFont &font, double factor)
{
    QFont result = font;
    if (font.pointSizeF() > 0) {
        const double size = font.pointSizeF() * factor;
        if (std::isfinite(size) && size > 0.0 && size < 1.0e5)
            result.setPointSizeF(size);
    } else if (font.pixelSize() > 0) {
        const double size = font.pixelSize() * factor;
        if (std::isfinite(size) && size >= 1.0 && size < 1.0e5)
            result.setPixelSize(int(size));
    }
    return result;
}

double pointSizeOf(const QFont &font)
{
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    return font.pixelSize() > 0 ? font.pixelSize() * 0.75 : 0.0;
}

// Half of a character outside the basic plane, which no encoding can carry on its own.
bool isLoneSurrogate(const QString &text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text.at(i - 1).isHighSurrogate();
    return false;
}

// LaTeX refuses its special characters as text; they are written as the commands that print
// them. The first form is for text mode, the second for math mode.
QString latexEscaped(const QString &text, bool mathMode)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '\\':
            result
                += mathMode ? QStringLiteral("\\backslash ") : QStringLiteral("\\textbackslash{}");
            break;
        case '{':
        case '}':
        case '#':
        case '$':
        case '%':
        case '&':
        case '_':
            result += QLatin1Char('\\');
            result += c;
            break;
        case '^':
            result += mathMode ? QStringLiteral("\\text{\\textasciicircum}")
                               : QStringLiteral("\\textasciicircum{}");
            break;
        case '~':
            result += mathMode ? QStringLiteral("\\text{\\textasciitilde}")
                               : QStringLiteral("\\textasciitilde{}");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x7F || isLoneSurrogate(text, i))
                result += QLatin1Char(' ');
            else
                result += c;
            break;
        }
    }
    return result;
}

// Markup text: characters that would end or break an element are written as references, and
// characters that XML cannot carry at all become blanks.
QString xmlEscaped(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '&':
            result += QStringLiteral("&amp;");
            break;
        case '<':
            result += QStringLiteral("&lt;");
            break;
        case '>':
            result += QStringLiteral("&gt;");
            break;
        case '\'':
            result += QStringLiteral("&apos;");
            break;
        case '"':
            result += QStringLiteral("&quot;");
            break;
        default: {
            const ushort u = c.unicode();
            const bool allowed = u == 0x09 || u == 0x0A || u == 0x0D
                || (u >= 0x20 && u < 0xFFFE && !isLoneSurrogate(text, i));
            result += allowed ? c : QLatin1Char(' ');
            break;
        }
        }
    }
    return result;
}

// Whether LaTeX would take a "]" of the text as the end of an optional argument: one outside
// every brace group and not escaped.
bool hasUngroupedBracket(const QString &latex)
{
    int depth = 0;
    for (qsizetype i = 0; i < latex.size(); ++i) {
        const QChar c = latex.at(i);
        if (c == QLatin1Char('\\'))
            ++i;
        else if (c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char('}'))
            --depth;
        else if (c == QLatin1Char(']') && depth == 0)
            return true;
    }
    return false;
}

// A chunk that puts the previous chunk between two texts.
WzMToken::Chunk wrapping(const QString &before, const QString &previous, const QString &after)
{
    return {before + previous + after, WzMToken::Chunk::ContainsPrevious, int(before.size())};
}

QString replaceGreekCodes(QString text, const QString &delta, const QString &nu)
{
    text.replace(QLatin1Char('D'), delta);
    text.replace(QLatin1Char('n'), nu);
    return text;
}

} // namespace

namespace {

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

// Tokens share one default font record instead of building a font each.
const WzFontColor &defaultFormat()
{
    static const WzFontColor format;
    return format;
}

} // namespace

int WzMToken::saturatedInt(double value)
{
    constexpr int largest = std::numeric_limits<int>::max();
    return truncatedToInt(value, value > 0 ? largest : value < 0 ? -largest : 0);
}

WzMToken::WzMToken()
    : format(defaultFormat())
{
}

WzMToken::WzMToken(const QString &tokenText)
    : text(tokenText)
    , format(defaultFormat())
{
}

WzMToken::WzMToken(const WzMToken &other)
    : type(other.type)
    , role(other.role)
    , text(other.text)
    , format(other.format)
    , drawFont(other.drawFont)
    , pen(other.pen)
    , upper(other.upper ? std::make_unique<WzMTokenList>(*other.upper) : nullptr)
    , lower(other.lower ? std::make_unique<WzMTokenList>(*other.lower) : nullptr)
{
}

WzMToken::WzMToken(WzMToken &&other) noexcept = default;

WzMToken &WzMToken::operator=(const WzMToken &other)
{
    if (this != &other) {
        WzMToken copy(other);
        *this = std::move(copy);
    }
    return *this;
}

WzMToken &WzMToken::operator=(WzMToken &&other) noexcept = default;

WzMToken::~WzMToken() = default;

QFont WzMToken::stateFont(const WzMOptions &options) const
{
    QFont font = scaledFont(format.font, 8.0 / 5.0 * options.TextPhase);
    if (options.ItalicPhase)
        font.setItalic(true);
    return font;
}

QFont WzMToken::roleFont(const WzMOptions &options) const
{
    switch (role) {
    case WzMTokenRole::SymbolGlyph:
    case WzMTokenRole::BarredGlyph: {
        QFont font = format.font;
        font.setFamily(symbolFamily);
        return font;
    }
    case WzMTokenRole::Superscript:
    case WzMTokenRole::NucleonPrefix:
    case WzMTokenRole::MassNumber:
        return scaledFont(format.font, 6.0 / 5.0 * options.TextSuper);
    case WzMTokenRole::Subscript:
    case WzMTokenRole::AtomicNumber:
        return scaledFont(format.font, 6.0 / 5.0 * options.TextSub);
    case WzMTokenRole::State:
        return stateFont(options);
    default:
        return format.font;
    }
}

void WzMToken::applyFont(QPainter *painter, const WzMOptions &options)
{
    qCDebug(wzChemText) << "Font size" << format.font.pointSizeF();
    pen = onePointPen();
    const QColor color = format.color.isValid() ? format.color : QColor(Qt::black);
    if (pen.color() != color)
        pen.setColor(color);
    switch (role) {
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
        drawFont = roleFont(options);
        if (painter)
            painter->setFont(drawFont);
        break;
    default:
        break;
    }
    if (painter)
        painter->setPen(pen);
}

QString WzMToken::displayText() const
{
    QString shown = text;
    shown.replace(QLatin1Char('-'), QChar(0x2013));
    if (role == WzMTokenRole::UpperCase)
        shown = shown.toUpper();
    if ((role == WzMTokenRole::SymbolGlyph || role == WzMTokenRole::BarredGlyph)
        && !symbolFontIsLatinEncoded())
        shown = greekForSymbolLetters(shown);
    if (role == WzMTokenRole::Normal && shown == QLatin1String(".") && raisedDecimalPoint())
        shown = QString(QChar(0x00B7));
    return shown;
}

WzQExtent WzMToken::measure(QPainter *painter, const WzMOptions &options, const WzMOffsets &offsets)
{
    WzQExtent extent;
    if (!painter)
        return extent;
    applyFont(painter, options);
    auto metrics = [&] { return textMetrics(painter->font(), painter->device(), displayText()); };
    switch (role) {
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
        const auto [u, l] = nestedExtents(painter, options);
        const double a = std::max(0.0, offsets[2] + 2 * offsets[3] + u.height - u.depth);
        const double d = std::max(0.0, l.height + l.depth + 2 * offsets[3] - offsets[2]);
        extent.width
            = std::max(2 * offsets[4] + std::max(u.width, l.width), options.ArrowWidth * 20);
        extent.height = a + d;
        extent.depth = d;
        break;
    }
    case WzMTokenRole::NucleonPrefix: {
        const auto [u, l] = nestedExtents(painter, options);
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

WzQExtent WzMToken::draw(
    QPainter *painter, int x, int y, const WzMOptions &options, const WzMOffsets &offsets)
{
    if (!painter)
        return WzQExtent();
    applyFont(painter, options);
    const WzQExtent extent = measure(painter, options, offsets);
    const QString shown = displayText();
    switch (role) {
    case WzMTokenRole::Normal:
    case WzMTokenRole::SymbolGlyph:
    case WzMTokenRole::UpperCase:
    case WzMTokenRole::Quoted:
        painter->drawText(x, y, shown);
        break;
    case WzMTokenRole::Superscript:
    case WzMTokenRole::MassNumber:
        painter->drawText(x, saturatedInt(y - offsets[0]), shown);
        break;
    case WzMTokenRole::Subscript:
    case WzMTokenRole::AtomicNumber:
        painter->drawText(x, saturatedInt(y - offsets[1]), shown);
        break;
    case WzMTokenRole::State:
        painter->drawText(x, saturatedInt(y - offsets[5]), shown);
        break;
    case WzMTokenRole::BarredGlyph: {
        painter->drawText(x, y, shown);
        const int barY = saturatedInt(y - extent.height / 2);
        painter->drawLine(x, barY, saturatedInt(x + extent.width), barY);
        break;
    }
    case WzMTokenRole::NucleonPrefix: {
        const auto [u, l] = nestedExtents(painter, options);
        const double w = std::trunc(std::max(u.width, l.width));
        if (upper)
            upper->draw(painter, saturatedInt(x + w - u.width), y, options);
        if (lower)
            lower->draw(painter, saturatedInt(x + w - l.width), y, options);
        break;
    }
    case WzMTokenRole::ReactionArrow:
    case WzMTokenRole::EquilibriumArrow:
        drawArrow(painter, x, y, options, offsets);
        break;
    default:
        break;
    }
    return extent;
}

std::pair<WzQExtent, WzQExtent> WzMToken::nestedExtents(
    QPainter *painter, const WzMOptions &options)
{
    return {upper ? upper->measure(painter, options) : WzQExtent(),
        lower ? lower->measure(painter, options) : WzQExtent()};
}

void WzMToken::drawArrow(
    QPainter *painter, int x, int y, const WzMOptions &options, const WzMOffsets &offsets)
{
    const auto [u, l] = nestedExtents(painter, options);
    const double width = saturatedInt(std::max(options.ArrowWidth * 20,
        std::trunc(std::trunc(std::max(u.width, l.width)) + 2 * offsets[4])));
    if (upper)
        upper->draw(painter, saturatedInt((width - u.width) * 0.5 + x),
            saturatedInt(y - offsets[2] - 2 * offsets[3]), options);
    if (lower)
        lower->draw(painter, saturatedInt((width - l.width) * 0.5 + x),
            saturatedInt(y - offsets[2] + 2 * offsets[3] + l.height - 2 * l.depth), options);
    applyFont(painter, options);

    const double yl = y - offsets[2];
    const double x0 = x + offsets[4] / 2;
    const double x1 = std::trunc(x + width) - offsets[4] / 2;
    const double k = offsets[3];
    auto line = [&](double ax, double ay, double bx, double by) {
        painter->drawLine(saturatedInt(ax), saturatedInt(ay), saturatedInt(bx), saturatedInt(by));
    };
    if (role == WzMTokenRole::ReactionArrow) {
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

QString WzMToken::exportText() const
{
    return role == WzMTokenRole::UpperCase ? text.toUpper() : text;
}

WzMToken::Chunk WzMToken::toLatex(const WzMOptions &options, const QString &previous) const
{
    const QString t = exportText();
    switch (role) {
    case WzMTokenRole::Normal:
    case WzMTokenRole::UpperCase:
    case WzMTokenRole::MassNumber:
    case WzMTokenRole::AtomicNumber:
    case WzMTokenRole::Quoted:
        return {
            QStringLiteral("\\text{") + latexEscaped(t, false) + QLatin1Char('}'), Chunk::Plain};
    case WzMTokenRole::SymbolGlyph:
        // A Greek letter is a math command, which text mode refuses.
        if (t == QLatin1String("D"))
            return {QStringLiteral("{\\Delta}"), Chunk::Plain};
        if (t == QLatin1String("n"))
            return {QStringLiteral("{\\nu}"), Chunk::Plain};
        return {
            QStringLiteral("\\text{") + latexEscaped(t, false) + QLatin1Char('}'), Chunk::Plain};
    case WzMTokenRole::Superscript:
        return wrapping(QStringLiteral("{"), previous,
            QStringLiteral("}^{") + latexEscaped(t, true) + QLatin1Char('}'));
    case WzMTokenRole::Subscript:
        return wrapping(QStringLiteral("{"), previous,
            QStringLiteral("}_{") + latexEscaped(t, true) + QLatin1Char('}'));
    case WzMTokenRole::State:
        return {latexEscaped(t, true), Chunk::Plain};
    case WzMTokenRole::ReactionArrow:
    case WzMTokenRole::EquilibriumArrow: {
        const QString above = upper ? upper->toLatex(options) : QStringLiteral("\\space");
        QString below = lower ? lower->toLatex(options) : QString();
        // An arrow in the text below would end the optional argument at its own "]", and a
        // leading group would be taken for the whole argument.
        if (below.startsWith(QLatin1Char('{')) || hasUngroupedBracket(below))
            below = QLatin1Char('{') + below + QLatin1Char('}');
        return {QStringLiteral("\\xrightarrow[") + below + QStringLiteral("]{") + above
                + QLatin1Char('}'),
            Chunk::Plain};
    }
    case WzMTokenRole::NucleonPrefix: {
        const QString above = upper ? upper->toLatex(options) : QStringLiteral("\\space");
        const QString below = lower ? lower->toLatex(options) : QString();
        return {QStringLiteral("{^{") + above + QStringLiteral("}_{") + below + QStringLiteral("}}")
                + placeholder,
            Chunk::Template};
    }
    case WzMTokenRole::BarredGlyph:
        return {t == QLatin1String("n") ? QStringLiteral("\\bar{\\nu}") : latexEscaped(t, true),
            Chunk::Plain};
    default:
        return {QString(), Chunk::Plain};
    }
}

WzMToken::Chunk WzMToken::toLibreOffice(const WzMOptions &options, const QString &previous) const
{
    const QString t = exportText();
    switch (role) {
    case WzMTokenRole::Normal:
    case WzMTokenRole::UpperCase:
    case WzMTokenRole::MassNumber:
    case WzMTokenRole::AtomicNumber:
    case WzMTokenRole::Quoted:
        return {quote + t + quote, Chunk::Plain};
    case WzMTokenRole::SymbolGlyph:
        return {
            replaceGreekCodes(t, QStringLiteral("%DELTA "), QStringLiteral("%nu ")), Chunk::Plain};
    case WzMTokenRole::Superscript:
        return wrapping(QStringLiteral("{"), previous,
            QStringLiteral("}^{") + quote + t + quote + QLatin1Char('}'));
    case WzMTokenRole::Subscript:
        return wrapping(QStringLiteral("{"), previous,
            QStringLiteral("}_{") + quote + t + quote + QLatin1Char('}'));
    case WzMTokenRole::State:
        return {t, Chunk::Plain};
    case WzMTokenRole::ReactionArrow:
    case WzMTokenRole::EquilibriumArrow: {
        QString chunk = QStringLiteral("rightarrow ");
        if (role == WzMTokenRole::EquilibriumArrow)
            chunk += quote + QStringLiteral("No double arrow in LibreOffice. ") + quote;
        const QString above = upper ? upper->toLibreOffice(options) : QString();
        const QString below = lower ? lower->toLibreOffice(options) : QString();
        if (!above.isEmpty() || !below.isEmpty())
            chunk += quote + QStringLiteral("No text above/below arrows in LibreOffice. ") + quote;
        return {chunk, Chunk::Plain};
    }
    case WzMTokenRole::NucleonPrefix:
        if (upper && lower)
            return {QStringLiteral("{%!%} lsub{") + lower->toLibreOffice(options)
                    + QStringLiteral("} lsup{") + upper->toLibreOffice(options)
                    + QStringLiteral("} "),
                Chunk::Template};
        return {QString(), Chunk::Plain};
    case WzMTokenRole::BarredGlyph:
        return {t == QLatin1String("n") ? QStringLiteral("bar %nu ") : t, Chunk::Plain};
    default:
        return {QString(), Chunk::Plain};
    }
}

WzMToken::Chunk WzMToken::toMathML(const WzMOptions &options, const QString &previous) const
{
    const QString t = xmlEscaped(exportText());
    switch (role) {
    case WzMTokenRole::Normal:
    case WzMTokenRole::UpperCase:
    case WzMTokenRole::MassNumber:
    case WzMTokenRole::AtomicNumber:
    case WzMTokenRole::Quoted:
        return {QStringLiteral("<mml:mtext>") + t + QStringLiteral("</mml:mtext>"), Chunk::Plain};
    case WzMTokenRole::SymbolGlyph:
        return {QStringLiteral("<mml:mi>")
                + replaceGreekCodes(t, QString(QChar(0x0394)), QString(QChar(0x03BD)))
                + QStringLiteral("</mml:mi>"),
            Chunk::Plain};
    case WzMTokenRole::Superscript:
        return wrapping(QStringLiteral("<mml:msup><mml:mrow>"), previous,
            QStringLiteral("</mml:mrow><mml:mrow><mml:mtext>") + t
                + QStringLiteral("</mml:mtext></mml:mrow></mml:msup>"));
    case WzMTokenRole::Subscript:
        return wrapping(QStringLiteral("<mml:msub><mml:mrow>"), previous,
            QStringLiteral("</mml:mrow><mml:mrow><mml:mtext>") + t
                + QStringLiteral("</mml:mtext></mml:mrow></mml:msub>"));
    case WzMTokenRole::State:
        return {QStringLiteral("<mml:mi mathvariant = \"italic\" mathsize = \"small\">") + t
                + QStringLiteral("</mml:mi>"),
            Chunk::Plain};
    case WzMTokenRole::ReactionArrow:
    case WzMTokenRole::EquilibriumArrow: {
        const QString arrow = arrowCharacter(options);
        const QString above = upper ? upper->toMathML(options) : QString();
        const QString below = lower ? lower->toMathML(options) : QString();
        // The scripts of munderover are rows; MathML has no "me" element.
        return {QStringLiteral("<mml:munderover accent=\"true\"><mml:mo stretchy=\"true\">") + arrow
                + QStringLiteral("</mml:mo><mml:mrow>") + below
                + QStringLiteral("</mml:mrow><mml:mrow>") + above
                + QStringLiteral("</mml:mrow></mml:munderover>"),
            Chunk::Plain};
    }
    case WzMTokenRole::NucleonPrefix: {
        // The prescripts are rows of converted tokens (text elements cannot nest), and a
        // missing one is written as none so that they stay a subscript/superscript pair.
        QString chunk = QStringLiteral("<mml:mmultiscripts>%!%<mml:mprescripts/>");
        if (upper || lower) {
            chunk += lower ? QStringLiteral("<mml:mrow>") + lower->toMathML(options)
                    + QStringLiteral("</mml:mrow>")
                           : QStringLiteral("<mml:none/>");
            chunk += upper ? QStringLiteral("<mml:mrow>") + upper->toMathML(options)
                    + QStringLiteral("</mml:mrow>")
                           : QStringLiteral("<mml:none/>");
        }
        chunk += QStringLiteral("</mml:mmultiscripts>");
        return {chunk, Chunk::Template};
    }
    case WzMTokenRole::BarredGlyph: {
        QString glyph = t;
        glyph.replace(QLatin1Char('n'), QChar(0x03BD));
        return {QStringLiteral("<mml:mover accent=\"true\"><mml:mrow><mml:mi>") + glyph
                + QStringLiteral("</mml:mi></mml:mrow><mml:mo>-</mml:mo></mml:mover>"),
            Chunk::Plain};
    }
    default:
        return {QString(), Chunk::Plain};
    }
}

void WzMToken::scaleFont(double factor)
{
    format.font = scaledFont(format.font, factor);
}

QFont WzMToken::wordFont(const WzMOptions &options) const
{
    if (role != WzMTokenRole::State)
        return format.font;
    QFont font = stateFont(options);
    font.setItalic(options.ItalicPhase);
    return font;
}

QString WzMToken::arrowCharacter(const WzMOptions &options) const
{
    if (role == WzMTokenRole::ReactionArrow)
        return QString(QChar(0x2192));
    if (options.EquilibriumArrow >= 0 && options.EquilibriumArrow <= 3)
        return QString(QChar(0x2194));
    return QString();
}

QString WzMToken::htmlSpanStart(const WzMOptions &options, double scale) const
{
    drawFont = wordFont(options);
    const double divisor = (std::isfinite(scale) && scale > 0.0) ? scale : 1.0;
    QString span;
    if (drawFont.bold())
        span += QStringLiteral("<b>");
    if (drawFont.italic())
        span += QStringLiteral("<i>");
    // CSS reads only "." as the decimal point, whatever the locale.
    span += QStringLiteral("<span style='font-size:")
        + numberToDotText(pointSizeOf(drawFont) / divisor, -1) + QStringLiteral("pt;")
        + QStringLiteral("font-family:") + quote + xmlEscaped(drawFont.family()) + quote
        + QLatin1Char(';');
    const QColor color = format.color;
    if (color.isValid() && color.rgba() != QColor(Qt::black).rgba())
        span += QStringLiteral("color:") + color.name() + QLatin1Char(';');
    span += QStringLiteral("'>");
    return span;
}

QString WzMToken::htmlSpanEnd(const WzMOptions &options) const
{
    const QFont font = wordFont(options);
    QString end = QStringLiteral("</span>");
    if (font.italic())
        end += QStringLiteral("</i>");
    if (font.bold())
        end += QStringLiteral("</b>");
    return end;
}

WzMToken::Chunk WzMToken::toWord(
    const WzMOptions &options, const QString &previous, double scale) const
{
    const QString t = xmlEscaped(exportText());
    const QString spaces8 = QStringLiteral("&nbsp;").repeated(8);
    const QString spaces4 = QStringLiteral("&nbsp;").repeated(4);
    auto run = [&](const QString &runText) {
        return htmlSpanStart(options, scale) + QStringLiteral("<m:r>") + runText
            + QStringLiteral("</m:r>") + htmlSpanEnd(options);
    };
    switch (role) {
    case WzMTokenRole::Normal:
    case WzMTokenRole::State:
    case WzMTokenRole::UpperCase:
    case WzMTokenRole::MassNumber:
    case WzMTokenRole::AtomicNumber:
    case WzMTokenRole::Quoted:
        return {run(t), Chunk::Plain};
    case WzMTokenRole::SymbolGlyph:
        return {run(replaceGreekCodes(t, QString(QChar(0x0394)), QString(QChar(0x03BD)))),
            Chunk::Plain};
    case WzMTokenRole::Superscript:
        return wrapping(QStringLiteral("<m:sSup><m:e>"), previous,
            QStringLiteral("</m:e><m:sup>") + run(t) + QStringLiteral("</m:sup></m:sSup>"));
    case WzMTokenRole::Subscript:
        return wrapping(QStringLiteral("<m:sSub><m:e>"), previous,
            QStringLiteral("</m:e><m:sub>") + run(t) + QStringLiteral("</m:sub></m:sSub>"));
    case WzMTokenRole::ReactionArrow:
    case WzMTokenRole::EquilibriumArrow: {
        const QString arrow = arrowCharacter(options);
        const double arrowScale = scale * options.TextArrow;
        QString above = upper ? upper->toWord(options, arrowScale) : QString();
        // Word shows one text, above the arrow. Text typeset for the screen keeps the text
        // below apart; it follows here after its comma, as typesetting for Word would put it,
        // instead of being lost.
        if (lower) {
            WzMToken comma(QStringLiteral(","));
            if (!lower->tokens.isEmpty())
                comma.format = lower->tokens.first().format;
            above += comma.toWord(options, QString(), arrowScale).text
                + lower->toWord(options, arrowScale);
        }
        if (above.isEmpty())
            above = spaces8;
        return {QStringLiteral("<m:groupChr><m:groupChrPr><m:chr m:val=") + quote + arrow + quote
                + QStringLiteral("/><m:vertJc m:val=") + quote + QStringLiteral("bot") + quote
                + QStringLiteral("/><m:ctrlPr></m:ctrlPr></m:groupChrPr><m:e>") + spaces4 + above
                + spaces4 + QStringLiteral("</m:e></m:groupChr>"),
            Chunk::Plain};
    }
    case WzMTokenRole::NucleonPrefix: {
        QString chunk = QStringLiteral("<m:sPre><m:sPrePr>") + htmlSpanStart(options, scale)
            + QStringLiteral("<m:ctrlPr></m:ctrlPr>") + htmlSpanEnd(options)
            + QStringLiteral("</m:sPrePr>");
        if (upper)
            chunk += QStringLiteral("<m:sup>") + upper->toWord(options, scale)
                + QStringLiteral("</m:sup>");
        if (lower)
            chunk += QStringLiteral("<m:sub>") + lower->toWord(options, scale)
                + QStringLiteral(" </m:sub>");
        chunk += QStringLiteral("<m:e>%!%</m:e></m:sPre>");
        return {chunk, Chunk::Template};
    }
    case WzMTokenRole::BarredGlyph: {
        QString glyph = t;
        glyph.replace(QLatin1Char('n'), QChar(0x03BD));
        return {QStringLiteral("<m:acc><m:accPr><m:chr m:val=") + quote + QChar(0x0305) + quote
                + QStringLiteral("/><m:ctrlPr></m:ctrlPr></m:accPr><m:e>") + run(glyph)
                + QStringLiteral("</m:e></m:acc>"),
            Chunk::Plain};
    }
    default:
        return {QString(), Chunk::Plain};
    }
}
