// WzQToken's fonts and painter set-up: the font, colour and pen of a token by its kind, its
// format record and how deeply it sits in fractions and powers.
#include "WzQToken.h"

#include "EquationLogging.h"
#include "LayoutMetrics.h"
#include "ProcessValues.h"
#include "WzQOptions.h"
#include "WzQTokenKind.h"

#include <QBrush>
#include <QDebug>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

// Deep levels would take the size to zero or below (from the fourth fraction level with the
// default ratios); a level never makes text smaller than a tenth of its size, nor any text
// smaller than one point.
constexpr double smallestLevelFactor = 0.1;
constexpr double smallestPointSize = 1.0;

// Takes ratio off for every level, counting at most maxLevel levels. With a ratio of 0.25 and a
// maxLevel of 4, level 2 gives 0.5, while level 4 gives 0 and is raised to 0.1.
double levelFactor(double level, int maxLevel, double ratio)
{
    const double factor = 1.0 - std::min(level, double(maxLevel)) * ratio;
    return std::max(factor, smallestLevelFactor);
}

// A QFont sized in pixels reports a point size of -1, and one sized in points a pixel size of -1,
// so the scaling stays in the unit the font was set in. Pixel sizes are whole numbers, hence the
// rounding and the floor of 1.
void scaleFontSize(QFont &font, double factor)
{
    if (font.pointSizeF() > 0) {
        font.setPointSizeF(std::max(font.pointSizeF() * factor, smallestPointSize));
    } else if (font.pixelSize() > 0) {
        font.setPixelSize(std::max(1, qRound(font.pixelSize() * factor)));
    }
}

// Sizing a pen writes its width as text, which costs more than the rest of setting up a token;
// the tokens of an equation share a few sizes, so the last sized pen is kept.
WzPen sizedPen(const WzPen &general, double points)
{
    struct Kept
    {
        WzPen general;
        double points = -1;
        int dpi = 0;
        WzPen sized;
    };
    static Kept kept;
    const int dpi = screenDpi();
    // The width and its text are compared besides the pen itself, so a change to either makes a
    // new pen. The dpi belongs to the key too, so a change of screen resolution drops the kept
    // pen.
    if (kept.points == points && kept.dpi == dpi && kept.general == general
        && kept.general.widthPoints() == general.widthPoints()
        && kept.general.widthText() == general.widthText())
        return kept.sized;
    WzPen sized = general;
    sized.setWidthPoints(points);
    kept = Kept {general, points, dpi, sized};
    return sized;
}

void setFamilyUnlessEmpty(QFont &font, const QString &family)
{
    if (!family.isEmpty())
        font.setFamily(family);
}

} // namespace

// Builds the font in layers: the option font or the token's format record, then the level scaling,
// then the changes for the kind, and last the highlight options. Later layers override earlier
// ones, so moving a block changes which setting wins.
WzQFormat WzQToken::_font(
    const WzQOptions &options, const QList<WzQFormat> &formats, bool applyLevels) const
{
    QFont base = options.Font;
    QColor color = options.FontColor;
    if (m_formatIndex >= 0 && m_formatIndex < formats.size()) {
        base = formats[m_formatIndex].font;
        base.setUnderline(false);
        color = formats[m_formatIndex].color;
        qCDebug(wzEquation) << "formats[m_formatIndex].font" << base;
    }
    if (applyLevels) {
        scaleFontSize(base,
            levelFactor(fractionLevel, options.FracLevelMax, options.FracLevelRatio)
                * levelFactor(powerLevel, options.PowerLevelMax, options.PowerLevelRatio));
    }
    qCDebug(wzEquation) << "Base Font" << base.family();

    const bool noFormat = m_formatIndex == -1;
    QFont result = base;
    switch (kind) {
    case TK_FUNCTION:
        if (options.FunctionsBold)
            result.setBold(true);
        if (options.FunctionsItalic)
            result.setItalic(true);
        if (!options.UseOneFont && noFormat) {
            setFamilyUnlessEmpty(result, options.FunctionFont);
            color = options.FunctionColor;
        }
        break;
    case TK_CODEDRAW2:
        // Applied on top of the level scaling, so a sign inside a fraction is three times the
        // reduced size, not the full one.
        if (text == QLatin1String("sigma") || text == QLatin1String("sum")
            || text == QLatin1String("product"))
            scaleFontSize(result, 3.0);
        break;
    case TK_UNIT:
        if (options.UnitsBold)
            result.setBold(true);
        if (options.UnitsItalic)
            result.setItalic(true);
        if (!options.UseOneFont && noFormat) {
            setFamilyUnlessEmpty(result, options.UnitsFont);
            color = options.UnitColor;
        }
        break;
    case TK_SYMBOL:
    case TK_SPACEDSYMBOL:
    case TK_GREATER:
    case TK_LESS:
    case TK_UNBOLDSYMBOL:
    case TK_EQUATIONNUMBER:
    case TK_DOUBLESTRUCK:
    case TK_MTEXTRASYMBOL:
        result.setFamily(QStringLiteral("Cambria Math"));
        break;
    case TK_GREEK:
        if (options.GreekBold)
            result.setBold(true);
        if (options.GreekItalic)
            result.setItalic(true);
        if (!options.UseOneFont)
            color = options.GreekColor;
        break;
    case TK_MULTIPLY:
        if (options.MultiplyStyle == 1 && noFormat)
            result.setBold(true);
        break;
    case TK_VARIABLE:
        // The base family is compared by its first seven letters, so Cambria Math is caught as
        // well as Cambria.
        if (options.VariablesItalic && base.family().left(7) == QLatin1String("Cambria"))
            result.setFamily(QStringLiteral("Times New Roman"));
        if (options.VariablesBold)
            result.setBold(true);
        if (options.VariablesItalic)
            result.setItalic(true);
        if (!options.UseOneFont && noFormat)
            color = options.VariableColor;
        break;
    case TK_LCVECTOR:
        if (options.DisplayVect == 4)
            result.setItalic(true);
        else
            result.setBold(true);
        break;
    case TK_PERMUTATION:
    case TK_COMBINATION:
        result.setBold(true);
        break;
    case TK_WHOLENUMBER:
        scaleFontSize(result, 1.45);
        break;
    case TK_WDSYMBOL:
        result.setFamily(QStringLiteral("Cambria Math"));
        if (options.redTicks)
            color = QColor(Qt::red);
        break;
    default:
        break;
    }

    // Runs after the switch so that the highlight colour replaces the kind's colour. Bold and
    // italic are only switched on here; a false option leaves what the kind has set.
    if (noFormat) {
        if (options.highlightBold)
            result.setBold(true);
        if (options.highlightItalic)
            result.setItalic(true);
        if (options.highlightColorOn)
            color = options.highlightColor;
    }
    // A struck format is marked by the list drawing, not by the font.
    result.setStrikeOut(false);
    qCDebug(wzEquation) << "Returned Font" << result.family();
    return WzQFormat {result, color};
}

// Resolves the font and pen and stores them in layout(), so a token can be set up without an
// active painter; an active one is given the same font and pen.
void WzQToken::_setupPainter(
    QPainter *painter, const WzQOptions &options, const QList<WzQFormat> &formats)
{
    WzQFormat format = _font(options, formats, true);
    if (kind == TK_INTEGRAL)
        format.font.setItalic(false);
    // The list measuring and the bracket font use the same 107 percent; a different value here
    // would make their widths disagree.
    format.font.setLetterSpacing(QFont::PercentageSpacing, 107);

    const double points = LayoutMetrics::pointSizeOf(format.font);
    WzPen &pen = layout().pen;
    // A 24 point font gets a pen of 3 points with ThickVinculum and 2 points without. sizedPen
    // hands back a copy, so setting the colour afterwards leaves its kept pen alone.
    pen = sizedPen(options.GeneralPen, options.ThickVinculum ? points * 0.125 : points / 12.0);
    pen.setColor(format.color);
    layout().font = format.font;

    if (painter && painter->isActive()) {
        painter->setFont(format.font);
        // Filled shapes such as the bracket outlines take their inside from the brush, so it has
        // to match the pen's colour.
        painter->setBrush(QBrush(pen.color()));
        painter->setPen(pen);
    }
}

// Measures with an active painter's current font, otherwise with the token's set-up font. Passing
// the device makes the metrics follow its resolution.
QFontMetricsF WzQToken::_fontMetrics(QPainter *painter) const
{
    const bool active = painter && painter->isActive();
    QFont measured = active ? painter->font() : setupFont();
    LayoutMetrics::useMeasuringFamily(measured);
    return active && painter->device() ? QFontMetricsF(measured, painter->device())
                                       : QFontMetricsF(measured);
}

// Looks at single letters only: "g" gives true, while "gy" and an empty text give false.
bool WzQToken::hasDescender(const QString &text)
{
    return text.size() == 1 && QStringLiteral("gjpqy").contains(text.at(0));
}
