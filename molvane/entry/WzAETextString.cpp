/*
 * Measures, draws, wraps and exports a run of plain text. Measuring and drawing pass the stored
 * text through shownText, while break positions and exports work on the stored text itself. A run
 * has to be measured before it is drawn, because draw advances x by the stored width. Wrapping
 * takes two steps: splitToWidth or firstBreak records a break index, then takeRemainder cuts the
 * run there.
 */
#include "WzAETextString.h"

#include "EngineMarkers.h"
#include "EntryHtml.h"
#include "EntryPixels.h"
#include "NumberText.h"
#include "TextFunctions.h"

#include <QFontMetricsF>
#include <QList>
#include <QPainter>
#include <QTextOption>

#include <algorithm>

namespace {

// A text of nothing but tabs, and the empty text, is this high, so that an empty paragraph
// still takes a little room.
constexpr double tabsOnlyHeight = 3.0;
// Drawing rectangle; the layout decides the lines, so the rectangle only has to be large.
constexpr double drawingWidth = 10000.0;
constexpr double drawingHeight = 1000.0;

} // namespace

WzAETextString::WzAETextString() = default;

WzAETextString::WzAETextString(const QString &text, const WzFontColor &font)
    : m_text(text)
    , m_font(font)
{
}

// The extent and break index start at their defaults, so measuring a trial leaves the other run's
// stored size alone.
WzAETextString::WzAETextString(const WzAETextString &other, qsizetype length)
    : m_text(other.m_text.left(length))
    , m_font(other.m_font)
    , m_equationOptions(other.m_equationOptions)
{
}

WzAETextString::~WzAETextString() = default;

QString WzAETextString::shownText() const
{
    // Decoding comes first, so characters written as entities also take part in the replacements
    // below.
    QString shown = decodeHtmlEntities(m_text);
    shown.replace(QStringLiteral("\":\""), QStringLiteral(":"));
    for (const char16_t marker : EngineMarker::Removed)
        shown.remove(QChar(marker));
    shown.replace(QChar(EngineMarker::ExponentMark), QLatin1Char('E'));
    shown.replace(QChar(EngineMarker::SecondListSeparator), systemListSeparator());
    shown.replace(QChar(EngineMarker::FrequencySeparator), QLatin1Char(':'));
    shown.replace(QLatin1Char('`'), QChar(0x00B0));
    return shown;
}

int WzAETextString::tabDistance()
{
    // The raised value is written back, so a tab width of 0 is stored as 2 and passes to trials
    // and remainders.
    m_equationOptions.TabWidth = std::max(2, m_equationOptions.TabWidth);
    return m_equationOptions.TabWidth;
}

void WzAETextString::applyFont(QPainter *painter) const
{
    // Kerning is set on a copy, which leaves m_font as it was; the painter keeps the changed font
    // afterwards.
    QFont font = m_font.font;
    font.setKerning(true);
    painter->setFont(font);
}

WzQExtent WzAETextString::measure(QPainter *painter)
{
    if (!painter)
        return m_extent;
    const int tabs = tabDistance();
    applyFont(painter);
    const QString shown = shownText();
    // Metrics are taken for the painter's device, so the size follows the resolution that is drawn
    // on.
    const QFontMetricsF metrics(painter->font(), painter->device());
    const QSizeF size = metrics.size(Qt::TextExpandTabs, shown, tabs);
    m_extent = WzQExtent();
    m_extent.width = size.width();
    m_extent.height = consistsOfChar(shown, QLatin1Char('\t')) ? tabsOnlyHeight : size.height();
    m_extent.depth = metrics.descent();
    return m_extent;
}

WzQExtent WzAETextString::draw(QPainter *painter, double &x, double baselineY)
{
    if (!painter)
        return m_extent;
    const int tabs = tabDistance();
    applyFont(painter);
    // An unset colour is the default text colour.
    painter->setPen(m_font.color.isValid() ? m_font.color : QColor(Qt::black));
    QTextOption option;
    option.setTabStopDistance(tabs);
    option.setWrapMode(QTextOption::NoWrap);
    const QFontMetricsF metrics(painter->font(), painter->device());
    // The rectangle starts one ascent above the baseline: with baselineY 100 and an ascent of 12,
    // its top is 88 and the text sits on 100.
    painter->drawText(
        QRectF(x, baselineY - metrics.ascent(), drawingWidth, drawingHeight), shownText(), option);
    x += m_extent.width;
    return m_extent;
}

bool WzAETextString::isUnderlined() const
{
    return m_font.font.underline();
}

bool WzAETextString::reservedQuery() const
{
    return false;
}

bool WzAETextString::isText() const
{
    return true;
}

QString WzAETextString::text() const
{
    return m_text;
}

QString WzAETextString::displayText() const
{
    return m_text;
}

QString WzAETextString::editText() const
{
    return m_text;
}

QString WzAETextString::toLatex() const
{
    return QStringLiteral("\\text{") + m_text + QLatin1Char('}');
}

QString WzAETextString::toInlineLatex() const
{
    return toLatex();
}

QString WzAETextString::toLibreOffice() const
{
    return QString();
}

QString WzAETextString::toMathML() const
{
    QString text = m_text;
    // MathML trims white space at the end of a token element, so a trailing space would vanish
    // before the next run. An empty text fails the test and never reaches back().
    if (text.endsWith(QLatin1Char(' ')))
        text.back() = QChar(QChar::Nbsp);
    return QStringLiteral("<mml:mtext>") + text + QStringLiteral("</mml:mtext>");
}

QString WzAETextString::toWordMath(double zoom) const
{
    QString text = m_text;
    // HTML collapses successive spaces; making the second of each pair non-breaking keeps the gap.
    text.replace(QStringLiteral("  "), QStringLiteral(" &nbsp;"));
    const QFont &font = m_font.font;
    // Divides the view zoom out of the size: 20 pt at zoom 2 is written as 10 pt. A zoom of zero
    // or below counts as 1.
    const double scale = zoom > 0.0 ? zoom : 1.0;
    QString word;
    if (font.bold())
        word += QStringLiteral("<b>");
    if (font.italic())
        word += QStringLiteral("<i>");
    word += QStringLiteral("<span style='font-size:")
        + numberToDotText(font.pointSizeF() / scale, -1)
        + QStringLiteral("pt;line-height:107%;font-family:\"") + font.family()
        + QStringLiteral("\";");
    // The size is CSS, whose decimal point is "." in every locale. An unset colour is the
    // default black and is not written.
    if (m_font.color.isValid() && m_font.color != QColor(Qt::black))
        word += QStringLiteral("color:") + m_font.color.name(QColor::HexRgb) + QLatin1Char(';');
    word += QStringLiteral("'><m:r><m:t>") + text + QStringLiteral("</m:t></m:r></span>");
    if (font.italic())
        word += QStringLiteral("</i>");
    if (font.bold())
        word += QStringLiteral("</b>");
    return word;
}

bool WzAETextString::isSolutionLine() const
{
    // The length limit keeps longer sentences out: "Solution:" has 9 characters and matches,
    // "Solutions:" has 10 and does not.
    const QString lower = m_text.toLower();
    return lower.size() < 10
        && (lower.startsWith(QLatin1String("solution")) || lower.startsWith(QLatin1String("answer"))
            || lower.startsWith(QLatin1String("soln")));
}

bool WzAETextString::endsWithLineBreak() const
{
    return m_text.trimmed().endsWith(QLatin1String("\\\\"));
}

bool WzAETextString::endsWithAlignMark() const
{
    return m_text.trimmed().endsWith(QLatin1Char('&'));
}

bool WzAETextString::splitToWidth(QPainter *painter, int width)
{
    // The break is the last space (after the first character) up to which the text is narrower
    // than the width. Widths grow with the text, so halving the spaces finds the break that
    // trying them from the last one would find, without measuring a long text once per space.
    m_breakIndex = -1;
    // The search starts at index 1, since breaking at a leading space would leave only that space
    // on the line.
    QList<qsizetype> spaces;
    for (qsizetype i = m_text.indexOf(QLatin1Char(' '), 1); i > 0;
         i = m_text.indexOf(QLatin1Char(' '), i + 1))
        spaces.append(i);
    if (spaces.isEmpty())
        return false;
    auto fits = [&](qsizetype space) {
        // The trial includes the space because takeRemainder leaves it on the first part.
        WzAETextString trial(*this, space + 1);
        return double(width) > trial.measure(painter).width;
    };
    // low counts the leading spaces known to fit. With spaces at 3, 7 and 12 and room up to 7, low
    // ends at 2 and the break is spaces.at(1), 7.
    qsizetype low = 0;
    qsizetype high = spaces.size();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        if (fits(spaces.at(middle)))
            low = middle + 1;
        else
            high = middle;
    }
    if (low == 0) {
        // Nothing fits, yet the first space is recorded, so a caller can still break there despite
        // the false result.
        m_breakIndex = int(spaces.first());
        return false;
    }
    m_breakIndex = int(spaces.at(low - 1));
    return true;
}

// Returns the width up to and including the first space, here counting a leading one; without a
// space, the whole run's width, with the break index left at -1.
int WzAETextString::firstBreak(QPainter *painter)
{
    m_breakIndex = -1;
    const qsizetype space = m_text.indexOf(QLatin1Char(' '));
    if (space >= 0) {
        m_breakIndex = int(space);
        WzAETextString trial(*this, space + 1);
        return truncatedPixels(trial.measure(painter).width);
    }
    return truncatedPixels(measure(painter).width);
}

WzAEBase *WzAETextString::takeRemainder(int index)
{
    // An index of -1 selects the break recorded by the last search; if that is -1 too, the run
    // stays whole and null is returned.
    const int breakAt = index == -1 ? m_breakIndex : index;
    if (breakAt < 0 || breakAt >= m_text.size())
        return nullptr;
    // With "ab cd" and break 2, this run keeps "ab " and the new one gets "cd". The stored extent
    // still describes the uncut text until the next measure.
    auto *rest = new WzAETextString(m_text.mid(breakAt + 1), m_font);
    rest->m_equationOptions = m_equationOptions;
    m_text.truncate(breakAt + 1);
    return rest;
}
