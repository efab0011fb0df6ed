#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;
class WzQOptions;
class WzQToken;

// Shared measures of the equation layout: fonts as the layout measures them, the line-height
// fractions that serve as its unit gaps, and the guards that keep sizes and divisions sane.
namespace LayoutMetrics {

// The family that the equation font "Cambria Math" is measured with.
void useMeasuringFamily(QFont &font);
// The painter's current font, or the application's default font without an active painter.
QFont painterFont(const QPainter *painter);

// The metrics of one font at one device resolution, with the answers the layout asks for. The
// answers are kept for the process: building font metrics and shaping text cost more than
// everything else in measuring a token, and an equation asks the same few fonts again and again.
// Reads like QFontMetricsF and gives the same values.
class FontMeasure
{
public:
    // The font on the painter's device, or on the screen without an active painter.
    FontMeasure(const QFont &font, const QPainter *painter);

    double height() const;
    double ascent() const;
    double descent() const;
    double xHeight() const;
    double averageCharWidth() const;
    double horizontalAdvance(const QString &text) const;
    double leftBearing(QChar character) const;

    // Forgets every kept answer, as when fonts are installed while the program runs.
    static void clearAll();

    struct Entry;

private:
    std::shared_ptr<Entry> m_entry;
};

// The metrics of the painter's font measured as the layout measures it ("Cambria Math" as
// "Cambria"), with the letter spacing the painter holds.
FontMeasure painterMetrics(const QPainter *painter);
// The metrics of a token as it is measured: the painter's font, set up for the token; the
// token's own font when the painter is not active.
FontMeasure tokenMetrics(const WzQToken &token, const QPainter *painter);
// The plain font of a token font: its family (Cambria Math measured as Cambria) at its point
// size cut to a whole number, without bold, italic or letter spacing. Heights and depths come
// from it so that styling changes the advance but not the vertical size.
FontMeasure plainMetrics(const QFont &font, const QPainter *painter);
// A single line of text is as high as its font's line; its width is its advance.
QSizeF textSize(const FontMeasure &metrics, const QString &text);

// The text as shown: without engine markers, and with the marks of value lists as what they
// stand for.
QString shownText(const QString &text);

// Fractions of the line height of the painter's current font.
double halfLineHeight(const QPainter *painter);
double sixthLineHeight(const QPainter *painter);
double eighteenthLineHeight(const QPainter *painter);
double twoNinthsLineHeight(const QPainter *painter);
double lineHeight(const QPainter *painter);

// A list whose stored width is this before it is measured keeps its other stored measures and
// sums widths on from it; term groups prepare their list so.
constexpr double preparedListWidth = 0.01;

// The whole-number part of a value, held inside the int range (0 for a value that is no number).
int wholePart(double value);
// The point size of a font; a pixel-sized font counts its pixels at the reference 96 dpi.
double pointSizeOf(const QFont &font);

// The spacing divisor of operators; a divisor that is not above zero counts as 3.
double operatorSpacingDivisor(const WzQOptions &options);
// The space beside an operator: the average character width divided by the divisor, or the
// point size divided by it when a quarter of the point size is larger.
double operatorSpacing(const FontMeasure &metrics, double pointSize, const WzQOptions &options);
// The tab spacing in device units: the tab width held to whole average characters. A font
// without an average width gives the tab width itself rather than a division by zero.
double tabSpacing(const FontMeasure &metrics, int tabWidth);

// Counts nested lists while the layout walks a tree. Trees deeper than the model's walks
// allow (damaged trees, or cycles through shared children) are cut off there instead of
// exhausting the stack.
class NestingGuard
{
public:
    NestingGuard();
    ~NestingGuard();
    NestingGuard(const NestingGuard &) = delete;
    NestingGuard &operator=(const NestingGuard &) = delete;

    bool tooDeep() const;

private:
    static int s_depth;
};

} // namespace LayoutMetrics
