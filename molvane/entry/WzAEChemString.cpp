/*
 * Collects a paragraph's span items as parallel lists of texts and fonts plus the joined text, and
 * hands them to the typesetter before each measurement, drawing or export. resetFromSpan begins a
 * run and appendSpan adds each further item. draw advances by the extent that measure stored, so
 * measuring has to come first. The run reports that it cannot be split, and the document's line
 * layout therefore keeps it whole.
 */
#include "WzAEChemString.h"

#include "EngineMarkers.h"
#include "EntryHtml.h"
#include "EntryPixels.h"

#include <QPainter>

WzAEChemString::WzAEChemString() = default;

WzAEChemString::~WzAEChemString() = default;

void WzAEChemString::resetFromSpan(
    QString &span, const WzFontColor &baseFont, const WzMOptions &options)
{
    // The options and the base font need no reset, because appendSpan overwrites both.
    m_spanTexts.clear();
    m_spanFonts.clear();
    m_text.clear();
    span.replace(QLatin1Char('\t'), QChar(EngineMarker::TabMark));
    appendSpan(span, baseFont, options);
}

void WzAEChemString::appendSpan(
    const QString &span, const WzFontColor &baseFont, const WzMOptions &options)
{
    // Starts again from the paragraph's options and font, so that a family or size taken from an
    // earlier span does not carry over.
    m_options = options;
    m_baseFont = baseFont;
    if (options.useStandardFont)
        m_baseFont.font.setFamily(options.Font.family());
    if (options.useStandardFontSize && options.Font.pointSizeF() > 0.0)
        m_baseFont.font.setPointSizeF(options.Font.pointSizeF());

    // The element is found in the HTML as written and only its text is decoded, so that tags
    // typed as text stay text.
    const QStringList element = extractHtmlElement(span, QStringLiteral("span"), 0);
    // Bare text adds an entry to both lists too, so texts and fonts stay paired by index.
    if (element.at(0).isEmpty()) {
        const QString text = decodeHtmlEntities(span);
        m_spanFonts.append(m_baseFont);
        m_spanTexts.append(text);
        m_text += text;
        return;
    }
    WzFontColor font = spanStyleFont(decodeHtmlEntities(element.at(2)), m_baseFont,
        options.useStandardFont, options.useStandardFontSize);
    // Clears the underline that spanStyleFont may have set.
    font.font.setUnderline(false);
    m_spanFonts.append(font);
    if (!options.useStandardFont)
        m_options.Font.setFamily(font.font.family());
    // The size follows the span unless both options are set, the same condition under which
    // spanStyleFont keeps the base size. A font sized in pixels reports -1 points and is passed
    // over.
    if ((!options.useStandardFontSize || !options.useStandardFont) && font.font.pointSizeF() > 0.0)
        m_options.Font.setPointSizeF(font.font.pointSizeF());
    const QString text = decodeHtmlEntities(element.at(1));
    m_spanTexts.append(text);
    m_text += text;
}

void WzAEChemString::prepareTypesetter() const
{
    m_typesetter.setFormattedText(m_text, m_spanTexts, m_spanFonts, m_options);
}

WzQExtent WzAEChemString::measure(QPainter *painter)
{
    prepareTypesetter();
    m_extent = m_typesetter.boundingRect(painter, m_options);
    return m_extent;
}

WzQExtent WzAEChemString::draw(QPainter *painter, double &x, double baselineY)
{
    prepareTypesetter();
    // Without a painter nothing is drawn, yet x still moves on.
    if (painter)
        m_typesetter.draw(painter, truncatedPixels(x), truncatedPixels(baselineY), m_options);
    x += m_extent.width;
    return m_extent;
}

bool WzAEChemString::isUnderlined() const
{
    // Together with the -1 from firstBreak, this makes layoutLine give a line the width -1 when
    // the run is too wide for it.
    return true;
}

bool WzAEChemString::reservedQuery() const
{
    return false;
}

bool WzAEChemString::isText() const
{
    return false;
}

QString WzAEChemString::text() const
{
    return m_text;
}

QString WzAEChemString::displayText() const
{
    return m_text;
}

QString WzAEChemString::editText() const
{
    return m_text;
}

QString WzAEChemString::toLatex() const
{
    prepareTypesetter();
    // The export works on a copy, so the run's own options stay as they are.
    WzMOptions options = m_options;
    return m_typesetter.toLatex(options);
}

QString WzAEChemString::toInlineLatex() const
{
    return QLatin1Char('$') + toLatex() + QLatin1Char('$');
}

QString WzAEChemString::toLibreOffice() const
{
    prepareTypesetter();
    WzMOptions options = m_options;
    return m_typesetter.toLibreOffice(options);
}

QString WzAEChemString::toMathML() const
{
    prepareTypesetter();
    WzMOptions options = m_options;
    return m_typesetter.toMathML(options);
}

QString WzAEChemString::toWordMath(double zoom) const
{
    prepareTypesetter();
    WzMOptions options = m_options;
    return m_typesetter.toWord(options, zoom);
}

bool WzAEChemString::isSolutionLine() const
{
    return false;
}

bool WzAEChemString::endsWithLineBreak() const
{
    return false;
}

bool WzAEChemString::endsWithAlignMark() const
{
    return false;
}

bool WzAEChemString::splitToWidth(QPainter *painter, int width)
{
    Q_UNUSED(painter);
    Q_UNUSED(width);
    return false;
}

int WzAEChemString::firstBreak(QPainter *painter)
{
    Q_UNUSED(painter);
    return -1;
}
