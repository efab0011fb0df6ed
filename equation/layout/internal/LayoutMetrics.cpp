/*
 * Supplies the font measurements and small spacing rules that equation layout is built on.
 * painterMetrics, tokenMetrics and plainMetrics each choose a font, swap the math family for its
 * text family and build a FontMeasure. That object points to an entry shared by equal fonts at the
 * same resolution, so figures are read from Qt once and text widths are remembered. The line
 * height fractions and spacing helpers work from these figures, and NestingGuard counts how deep
 * the layout has recursed.
 */
#include "LayoutMetrics.h"

#include "EngineMarkers.h"
#include "NumberText.h"
#include "TextFunctions.h"
#include "WzProcessCache.h"
#include "WzQOptions.h"
#include "WzQToken.h"
#include "WzQTokenList.h"

#include <QGuiApplication>
#include <QHash>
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

// Cambria Math reports far taller lines than Cambria, which would blow up every height derived
// from them.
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

// The fixed figures are read when the entry is made, while advances fills up as texts are
// measured.
struct FontMeasure::Entry
{
    explicit Entry(const QFontMetricsF &fontMetrics)
        : metrics(fontMetrics)
        , height(fontMetrics.height())
        , ascent(fontMetrics.ascent())
        , descent(fontMetrics.descent())
        , xHeight(fontMetrics.xHeight())
        , averageCharWidth(fontMetrics.averageCharWidth())
    {
    }

    QFontMetricsF metrics;
    double height;
    double ascent;
    double descent;
    double xHeight;
    double averageCharWidth;
    QHash<QString, double> advances;
};

namespace {

// A font at a device resolution; 0 stands for the screen.
struct FontKey
{
    QFont font;
    int dpi = 0;

    bool operator==(const FontKey &) const = default;
};

// Hashes the same two members that the comparison uses, so equal keys land on the same entry.
size_t qHash(const FontKey &key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.font, key.dpi);
}

// Bounds of the kept answers: far more fonts and texts than a page of equations uses.
constexpr qsizetype keptFonts = 256;
// This bound holds for each font separately. A table that reaches its bound is emptied as a whole,
// without picking out old entries.
constexpr qsizetype keptAdvances = 4096;

QHash<FontKey, std::shared_ptr<FontMeasure::Entry>> &keptEntries()
{
    static QHash<FontKey, std::shared_ptr<FontMeasure::Entry>> entries;
    // The lambda runs once, on the first use of the table, so the clearing callback is registered
    // a single time.
    static const bool registered = [] {
        ProcessCacheDetail::registerReload([] { FontMeasure::clearAll(); });
        return true;
    }();
    Q_UNUSED(registered)
    return entries;
}

} // namespace

FontMeasure::FontMeasure(const QFont &font, const QPainter *painter)
{
    const bool onDevice = painter && painter->isActive() && painter->device();
    // The same font has different figures on a printer and on the screen, so the vertical
    // resolution is part of the key.
    const FontKey key {font, onDevice ? painter->device()->logicalDpiY() : 0};
    auto &entries = keptEntries();
    const auto found = entries.constFind(key);
    if (found != entries.constEnd()) {
        m_entry = found.value();
        return;
    }
    // Measures still in use share ownership of their entries and stay valid when the table is
    // emptied.
    if (entries.size() >= keptFonts)
        entries.clear();
    m_entry = std::make_shared<Entry>(
        onDevice ? QFontMetricsF(font, painter->device()) : QFontMetricsF(font));
    entries.insert(key, m_entry);
}

double FontMeasure::height() const
{
    return m_entry->height;
}

double FontMeasure::ascent() const
{
    return m_entry->ascent;
}

double FontMeasure::descent() const
{
    return m_entry->descent;
}

double FontMeasure::xHeight() const
{
    return m_entry->xHeight;
}

double FontMeasure::averageCharWidth() const
{
    return m_entry->averageCharWidth;
}

double FontMeasure::horizontalAdvance(const QString &text) const
{
    if (text.isEmpty())
        return 0.0;
    // The entry is shared, so a width found through one measure is known to all measures of that
    // font, and this const method does write to it.
    QHash<QString, double> &advances = m_entry->advances;
    const auto found = advances.constFind(text);
    if (found != advances.constEnd())
        return found.value();
    if (advances.size() >= keptAdvances)
        advances.clear();
    const double advance = m_entry->metrics.horizontalAdvance(text);
    advances.insert(text, advance);
    return advance;
}

double FontMeasure::leftBearing(QChar character) const
{
    return m_entry->metrics.leftBearing(character);
}

void FontMeasure::clearAll()
{
    keptEntries().clear();
}

FontMeasure painterMetrics(const QPainter *painter)
{
    QFont font = painterFont(painter);
    useMeasuringFamily(font);
    return FontMeasure(font, painter);
}

// An active painter's font takes precedence; the token's own font is used only without one, at
// screen resolution.
FontMeasure tokenMetrics(const WzQToken &token, const QPainter *painter)
{
    if (painter && painter->isActive())
        return painterMetrics(painter);
    QFont font = token.setupFont();
    useMeasuringFamily(font);
    return FontMeasure(font, nullptr);
}

FontMeasure plainMetrics(const QFont &font, const QPainter *painter)
{
    // Built anew from family and size, so bold and italic are dropped. The size is cut to whole
    // points, 10.8 to 10, and kept at 1 or more because QFont replaces a size of 0 with a default.
    QFont plain(font.family(), std::max(1, wholePart(pointSizeOf(font))));
    useMeasuringFamily(plain);
    return FontMeasure(plain, painter);
}

// The height is that of a full line whatever the text holds, so empty text measures 0 wide but one
// line high.
QSizeF textSize(const FontMeasure &metrics, const QString &text)
{
    return QSizeF(metrics.horizontalAdvance(text), metrics.height());
}

// Works on a copy. After the removal each remaining marker is swapped for exactly one character,
// and both separator markers become the system's list separator.
QString shownText(const QString &text)
{
    QString shown = text;
    removeEngineMarkers(shown);
    const QChar listSeparator = systemListSeparator();
    shown.replace(QChar(EngineMarker::KeptSpace), QLatin1Char(' '));
    shown.replace(QChar(EngineMarker::ListSeparator), listSeparator);
    shown.replace(QChar(EngineMarker::FrequencySeparator), QLatin1Char(':'));
    shown.replace(QChar(EngineMarker::SecondListSeparator), listSeparator);
    shown.replace(QChar(EngineMarker::ExponentMark), QLatin1Char('E'));
    return shown;
}

// For a line height of 18 this and the four fractions below give 18, 9, 3, 1 and 4.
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

// Cuts towards zero, so 2.7 gives 2 and -2.7 gives -2. Infinities and NaN give 0, and the clamp
// comes before the cast because converting a double outside the int range is undefined.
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
    // Qt reports -1 here for a font sized in pixels; 16 pixels then count as 12 points.
    if (font.pointSizeF() > 0)
        return font.pointSizeF();
    // A pixel-sized font: points at the reference 72 points per 96 pixels of the screen.
    return font.pixelSize() > 0 ? font.pixelSize() * 72.0 / 96.0 : 0.0;
}

double operatorSpacingDivisor(const WzQOptions &options)
{
    return options.OperatorSpaceDivisor > 0 ? options.OperatorSpaceDivisor : defaultSpacingDivisor;
}

double operatorSpacing(const FontMeasure &metrics, double pointSize, const WzQOptions &options)
{
    const double divisor = operatorSpacingDivisor(options);
    const double spacing = metrics.averageCharWidth() / divisor;
    // The test uses a fixed quarter of the point size, the result the divisor. At 12 points with
    // divisor 3, an average width of 6 gives 2, less than 3, so the spacing is 4; an average width
    // of 10 keeps 3.33.
    return pointSize / 4.0 > spacing ? pointSize / divisor : spacing;
}

double tabSpacing(const FontMeasure &metrics, int tabWidth)
{
    const double average = metrics.averageCharWidth();
    // Written as a negation so that NaN is caught along with zero before the division.
    if (!(average > 0))
        return tabWidth;
    return wholePart(average * (tabWidth / average));
}

int NestingGuard::s_depth = 0;

// Each live guard counts as one level, and the destructor takes it back on every way out of a
// scope, early returns included.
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
    // The asking guard is counted too, so exactly maxNestingDepth levels are allowed and the next
    // one is too deep.
    return s_depth > WzQTokenList::maxNestingDepth;
}

} // namespace LayoutMetrics
