/*
 * Holds the entry as paragraphs of lines of runs and takes it from HTML to the screen and to
 * several markups. setHtml decides whether a new read is needed, rebuilds the paragraphs and
 * records what they were read from. measure wraps the lines and adds sizes up from run to line to
 * paragraph; paint measures again before it draws, because positions rest on the stored extents.
 * The markup exports walk the same runs through paragraphExports and need no painter. The document
 * owns its paragraphs and deletes them in clear.
 */
#include "WzAEDocument.h"

#include "AdminFlags.h"
#include "EntryHtml.h"
#include "EntryLogging.h"
#include "EntryPixels.h"
#include "NumberText.h"
#include "ProcessValues.h"
#include "TextFunctions.h"
#include "ViewZoom.h"
#include "WzAEChemString.h"
#include "WzAELine.h"
#include "WzAEParagraph.h"
#include "WzAETextString.h"
#include "WzGlobalParameters.h"

#include <QPainter>
#include <QPen>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// What substitution hands on to the parameters' text expansion: the largest number of values a
// "..." selector shows.
constexpr int substitutionPassOn = 20;
// A percentage for QColor::lighter; above 100 it brightens, so 160 turns yellow into a paler band
// behind the text.
constexpr int highlightLightness = 160;

const QString nullPointerText = QStringLiteral("NULL Pointer ERROR");

void addRun(WzQExtent &line, const WzQExtent &run)
{
    line.width += run.width;
    line.height = std::max(line.height, run.height);
    line.depth = std::max(line.depth, run.depth);
}

// The line shifted within the alignment width, once for the paragraph's alignment and once for
// the line's own.
double alignmentShift(int alignment, double alignWidth, double lineWidth)
{
    // For an alignment width of 200 and a line of 120 the shift is 80 to the right or 40 when
    // centred.
    if (alignment == EntryAlignment::Right)
        return alignWidth - lineWidth;
    if (alignment == EntryAlignment::Centre)
        return (alignWidth - lineWidth) / 2.0;
    return 0.0;
}

} // namespace

WzAEDocument::WzAEDocument() = default;

WzAEDocument::~WzAEDocument()
{
    clear();
}

void WzAEDocument::clear()
{
    qDeleteAll(m_paragraphs);
    m_paragraphs.clear();
    // The record of the last read goes together with the paragraphs it describes.
    m_readSource.reset();
}

bool WzAEDocument::setHtml(
    const QString &html, const WzMOptions &options, bool alwaysParse, bool fromEditor)
{
    // Comes first because unscaleFontSizes, the size of the run options and the read record below
    // all depend on it.
    m_zoom = storedViewZoom();
    // m_html holds the text after unscaling and substitution, so this shortcut applies when the
    // caller passes exactly the text that the last read ended with.
    if (html == m_html && options == m_options && !alwaysParse && !fromEditor)
        return true;
    const bool substituted = m_globalParameters && !examModeOn();
    // Records the inputs as passed in, before any conversion, so that an unchanged source is
    // recognised without converting it. Zoom and resolution belong to it because they change font
    // sizes though the HTML stays the same: pointSizeOf turns pixels into points by the
    // resolution.
    ReadSource source {html, options, m_zoom, screenDpi(), fromEditor, substituted,
        substituted && !m_globalParameters->workers.isEmpty()};
    const bool sameSource = !alwaysParse && m_readSource == source;
    // Without workers a record substitutes nothing that could change between two reads.
    if (sameSource && !source.valuesVary)
        return true;
    QString text = fromEditor ? unscaleFontSizes(html) : html;
    if (substituted) {
        // Substitution and the removal of markers both run before parsing, so the tab marks that
        // resetFromSpan writes later are not affected.
        text = m_globalParameters->substituteValues(text, false, substitutionPassOn);
        removeEngineMarkers(text);
    }
    // The values could have changed but gave the same text, so the paragraphs and their layout are
    // kept.
    if (sameSource && text == m_html)
        return true;
    m_html = text;
    m_options = options;
    m_runOptions = options;
    // Scales only the runs' copy; m_options stays as passed in, for the comparison in the next
    // call. With 10 points and a zoom of 1.5 the runs use 15. A font sized in pixels reports -1
    // points and is left alone.
    if (!fromEditor && m_runOptions.Font.pointSizeF() > 0.0)
        m_runOptions.Font.setPointSizeF(m_runOptions.Font.pointSizeF() * m_zoom);
    clear();

    const QStringList body = extractHtmlElement(m_html, QStringLiteral("body"), 0);
    m_baseFont = bodyStyleFont(body.at(2));
    const QStringList items = splitHtmlElements(body.at(1), QStringLiteral("p"));
    for (QString item : items) {
        // An empty paragraph from the editor holds just this tag. With it gone, parseParagraph
        // finds no items and puts in an empty text run.
        item.remove(QStringLiteral("<br />"));
        auto *paragraph = new WzAEParagraph;
        // The document owns the paragraph from here on, before parsing fills it.
        m_paragraphs.append(paragraph);
        parseParagraph(paragraph, item, m_baseFont, m_runOptions);
    }
    // Stored only now, because clear() above resets the record.
    m_readSource = std::move(source);
    ++m_readCount;
    return true;
}

bool WzAEDocument::parseParagraph(WzAEParagraph *paragraph, const QString &item,
    const WzFontColor &baseFont, const WzMOptions &options)
{
    auto *line = new WzAELine;
    paragraph->m_lines.append(line);
    const QStringList element = extractHtmlElement(item, QStringLiteral("p"), 0);
    paragraph->m_alignment = EntryAlignment::Left;
    // Only this double-quoted spelling is recognised; other alignments, justified among them, stay
    // left.
    if (element.at(2).contains(QLatin1String("align=\"right\"")))
        paragraph->m_alignment = EntryAlignment::Right;
    if (element.at(2).contains(QLatin1String("align=\"center\"")))
        paragraph->m_alignment = EntryAlignment::Centre;
    // Text between paragraphs, outside any "p" element, is a paragraph of its own.
    const QString content = element.at(0).isEmpty() ? item : element.at(1);
    QStringList spans = splitHtmlElements(content, QStringLiteral("span"));
    // A paragraph without content still gets one run, so no paragraph starts with a line that has
    // none.
    if (spans.isEmpty()) {
        line->m_runs.append(new WzAETextString);
        return true;
    }
    auto *run = new WzAEChemString;
    // resetFromSpan writes its tab marks back into the item, which is why the list is not const.
    run->resetFromSpan(spans.first(), baseFont, options);
    for (qsizetype i = 1; i < spans.size(); ++i)
        run->appendSpan(spans.at(i), baseFont, options);
    line->m_runs.append(run);
    return true;
}

QString WzAEDocument::unscaleFontSizes(const QString &html) const
{
    // Takes the zoom out of sizes that the editor shows enlarged: 18pt at a zoom of 1.5 is stored
    // as 12pt.
    return rescaleFontSizes(html, 1.0, m_zoom);
}

WzQExtent WzAEDocument::measure(QPainter *painter, int minWidth)
{
    WzQExtent result;
    m_minWidth = minWidth;
    if (painter)
        painter->save();
    for (qsizetype i = 0; i < m_paragraphs.size(); ++i) {
        WzAEParagraph *paragraph = m_paragraphs.at(i);
        // Without a painter nothing is wrapped or measured again, and the extents stored by the
        // last pass are added up.
        if (painter)
            layoutParagraph(paragraph, painter, m_widthLimit);
        const WzQExtent size = measureParagraph(paragraph, painter);
        result.width = std::max(result.width, size.width);
        // The first paragraph's baseline serves the whole document, so all later paragraphs count
        // as depth. A paragraph of height 20 and depth 5 followed by one of height 30 gives height
        // 50 and depth 35.
        if (i == 0) {
            result.height = size.height;
            result.depth = size.depth;
        } else {
            result.height += size.height;
            result.depth += size.height;
        }
    }
    if (painter)
        painter->restore();
    // A minimum of -1 or less means that there is none.
    if (m_minWidth > -1.0)
        result.width = std::max(result.width, m_minWidth);
    // Runs last because the width that replaces the marker is known only after all paragraphs and
    // the minimum have been taken into account.
    for (WzAEParagraph *paragraph : std::as_const(m_paragraphs)) {
        for (WzAELine *line : std::as_const(paragraph->m_lines)) {
            if (line->m_extent.width == WzAELine::overlongMarker)
                line->m_extent.width = truncatedPixels(result.width);
        }
    }
    return result;
}

int WzAEDocument::paint(QPainter *painter, int x, int y, int anchorFlags, double rotation,
    int markMode, int highlightParagraph, int onlyParagraph)
{
    if (!painter)
        return 0;
    // Passes the stored minimum width back in, since measure overwrites m_minWidth with its
    // argument.
    const WzQExtent size = measure(painter, truncatedPixels(m_minWidth));
    const double w = size.width;
    const double h = size.height;
    const double d = size.depth;
    // The offsets decide which point of the frame lies on (x, y); without flags it is the centre.
    // AnchorTop with a height of 40 gives dy = -20 and a frame from 0 to 40, below the point. For
    // one axis a later test replaces an earlier one, so the baseline flag wins over top and
    // bottom.
    double dx = 0.0;
    double dy = 0.0;
    if (anchorFlags & AnchorTop)
        dy = -h / 2.0;
    if (anchorFlags & AnchorBottom)
        dy = h / 2.0;
    if (anchorFlags & AnchorLeft)
        dx = -w / 2.0;
    if (anchorFlags & AnchorRight)
        dx = w / 2.0;
    if (anchorFlags & AnchorBaseline)
        dy = h / 2.0 - d;

    painter->save();
    // Moving before rotating turns the text about the anchor point and not about the painter's
    // origin. From here on coordinates are relative to that point.
    painter->translate(x, y);
    painter->rotate(rotation);
    const QRectF frame(-w / 2.0 - dx, -h / 2.0 - dy, w, h);
    const double baseline = frame.bottom() - d;
    if (markMode != 0) {
        QPen mark(faintMarkerColor());
        // A cosmetic pen of width 0 draws a line one pixel wide at any scale of the painter.
        mark.setWidth(0);
        mark.setCosmetic(true);
        painter->setPen(mark);
        painter->drawLine(truncatedPixels(frame.left()), truncatedPixels(baseline),
            truncatedPixels(frame.right()), truncatedPixels(baseline));
    }
    // Begins with 0, so the bottom of paragraph i stands at index i + 1, measured from the anchor
    // point. Paragraphs that onlyParagraph leaves undrawn are listed as well, which keeps the
    // indices in step.
    m_paragraphBottoms.clear();
    m_paragraphBottoms.append(0);
    double top = frame.top();
    for (qsizetype i = 0; i < m_paragraphs.size(); ++i) {
        WzAEParagraph *paragraph = m_paragraphs.at(i);
        layoutParagraph(paragraph, painter, m_widthLimit);
        const QRectF band(frame.left(), top, w, paragraph->m_extent.height);
        m_paragraphBottoms.append(truncatedPixels(band.bottom()));
        // The band has to be filled before the text is drawn, or it would cover the text.
        if (i == highlightParagraph)
            painter->fillRect(band, QColor(Qt::yellow).lighter(highlightLightness));
        if (onlyParagraph == -1 || onlyParagraph == i) {
            // A fresh copy for each paragraph, because paintParagraph changes x through its
            // reference.
            double left = frame.left();
            paintParagraph(paragraph, painter, left, band.top(), w);
        }
        top = band.bottom();
    }
    painter->restore();
    // The result is measured from the anchor point in unrotated coordinates, so it does not
    // include y.
    return truncatedPixels(baseline);
}

void WzAEDocument::layoutParagraph(WzAEParagraph *paragraph, QPainter *painter, int widthLimit)
{
    paragraph->m_widthLimit = widthLimit;
    // A negative limit turns wrapping off, and the lines stay as they are.
    if (widthLimit < 0 || paragraph->m_lines.isEmpty())
        return;
    // Each new line holds fewer runs, or the same runs with less text, than the line it came
    // from, so the loop ends.
    for (qsizetype i = 0; i < paragraph->m_lines.size(); ++i) {
        WzAELine *line = paragraph->m_lines.at(i);
        if (!line) {
            qCDebug(wzEntry) << nullPointerText;
            continue;
        }
        WzAELine *rest = layoutLine(line, painter, paragraph->m_widthLimit);
        // A paragraph is parsed into a single line, so lines behind this one come from an earlier
        // pass. Once a line needs no cut, the pass therefore ends.
        if (!rest)
            return;
        // A remainder of a single character is text like any other and gets its line.
        if (rest->m_runs.isEmpty()) {
            delete rest;
            return;
        }
        // The remainder becomes the next line the loop visits, because size() is read again on
        // each pass; a long text is cut down line by line this way.
        paragraph->m_lines.insert(i + 1, rest);
    }
}

WzAELine *WzAEDocument::layoutLine(WzAELine *line, QPainter *painter, int widthLimit)
{
    WzQExtent &extent = line->m_extent;
    // A line already measured that fits is left alone, with one pixel of tolerance: at a limit of
    // 100 a stored width of 101 still passes. A width of zero or below always leads to a new
    // measurement.
    if (extent.width > 0.0 && double(widthLimit) + 1.0 >= extent.width)
        return nullptr;
    extent.width = 0.0;
    extent.height = 0.0;
    extent.depth = 0.0;
    WzQExtent runSize;
    for (qsizetype i = 0; i < line->m_runs.size(); ++i) {
        WzAEBase *run = line->m_runs.at(i);
        if (run)
            runSize = run->measure(painter);
        else
            qCDebug(wzEntry) << nullPointerText;
        if (extent.width + runSize.width <= double(widthLimit)) {
            addRun(extent, runSize);
            continue;
        }
        if (!run)
            return i == 0 ? nullptr : newLine(line, i);
        // Offers the run the room still free: with a limit of 300 and 220 used, that is 80.
        // takeRemainder(-1) then cuts at the break found here, so the two calls belong together in
        // this order.
        if (run->splitToWidth(painter, truncatedPixels(double(widthLimit) - extent.width))) {
            if (WzAEBase *remainder = run->takeRemainder(-1))
                line->m_runs.insert(i + 1, remainder);
            // Measured again because runSize still describes the run before the cut.
            addRun(extent, run->measure(painter));
            // The remainder stands at i + 1, so it opens the next line, followed by the runs that
            // came after it.
            return newLine(line, i + 1);
        }
        // A first run that does not fit stays whole on its line (a run that is not a number of
        // pixels wide too, which could never fit anywhere else).
        if (i == 0) {
            // No width has been added yet at the first run, so the line's width becomes exactly
            // the break width. A chemistry run returns -1, which leaves the line with a width of
            // -1 instead of a measured one.
            const int breakWidth = run->firstBreak(painter);
            if (run->isText() || run->isUnderlined()) {
                extent.width += breakWidth;
                extent.height = std::max(extent.height, runSize.height);
                extent.depth = std::max(extent.depth, runSize.depth);
            }
            return nullptr;
        }
        // Here earlier runs already fill part of the line, so the run moves to the next line
        // whole.
        return newLine(line, i);
    }
    return nullptr;
}

WzAELine *WzAEDocument::newLine(WzAELine *line, qsizetype index)
{
    auto *moved = new WzAELine;
    // Moves the runs from the index on without deleting them, so each run passes from the old line
    // to the new one and has a single owner. An index equal to the number of runs gives an empty
    // line, which layoutParagraph deletes.
    const qsizetype from = std::clamp<qsizetype>(index, 0, line->m_runs.size());
    moved->m_runs = line->m_runs.mid(from);
    line->m_runs.remove(from, line->m_runs.size() - from);
    return moved;
}

WzQExtent WzAEDocument::measureLine(WzAELine *line, QPainter *painter)
{
    if (!painter)
        return line->m_extent;
    WzQExtent result;
    double ascent = 0.0;
    for (qsizetype i = 0; i < line->m_runs.size(); ++i) {
        WzAEBase *run = line->m_runs.at(i);
        if (!run)
            continue;
        const WzQExtent size = run->measure(painter);
        result.width += size.width;
        // Unlike addRun, this keeps ascent and depth apart, because the runs share a baseline.
        // Heights 20 and 18 with depths 4 and 8 give ascents 16 and 10, so the line has height 16
        // + 8 = 24. The first run sets both values instead of being compared with 0, so that a
        // negative one is kept.
        ascent = i == 0 ? size.height - size.depth : std::max(ascent, size.height - size.depth);
        result.depth = i == 0 ? size.depth : std::max(result.depth, size.depth);
    }
    result.height = ascent + result.depth;
    line->m_extent = result;
    return result;
}

WzQExtent WzAEDocument::measureParagraph(WzAEParagraph *paragraph, QPainter *painter)
{
    if (!painter)
        return paragraph->m_extent;
    WzQExtent result;
    for (WzAELine *line : std::as_const(paragraph->m_lines)) {
        if (!line)
            continue;
        const WzQExtent size = measureLine(line, painter);
        result.width = std::max(result.width, size.width);
        result.height += size.height;
        // Takes the largest depth of the lines, while measure() counts whole later paragraphs as
        // depth.
        result.depth = std::max(result.depth, size.depth);
    }
    paragraph->m_extent = result;
    return result;
}

void WzAEDocument::paintParagraph(
    WzAEParagraph *paragraph, QPainter *painter, double &x, double top, double alignWidth)
{
    // Kept because each run's draw advances x, and the next line has to begin at the left edge
    // again.
    const double start = truncatedPixels(x);
    for (WzAELine *line : std::as_const(paragraph->m_lines)) {
        if (!line)
            continue;
        // A line holding one overlong chemistry run is as wide as the document.
        const double lineWidth
            = line->m_extent.width == WzAELine::overlongMarker ? alignWidth : line->m_extent.width;
        x += alignmentShift(paragraph->m_alignment, alignWidth, lineWidth);
        x += alignmentShift(line->m_alignment, alignWidth, lineWidth);
        // The depth is the part of the height below the baseline: a line at top 100 with height 24
        // and depth 8 puts all its runs on 116.
        const double baseline = top + line->m_extent.height - line->m_extent.depth;
        for (WzAEBase *run : std::as_const(line->m_runs)) {
            if (run)
                run->draw(painter, x, baseline);
        }
        top += line->m_extent.height;
        x = start;
    }
}

QString WzAEDocument::lineText(const WzAELine *line)
{
    QString text;
    for (const WzAEBase *run : line->m_runs) {
        if (run)
            text += run->text();
    }
    return text;
}

QString WzAEDocument::paragraphText(const WzAEParagraph *paragraph)
{
    QString text;
    for (const WzAELine *line : paragraph->m_lines) {
        if (line)
            text += lineText(line);
    }
    return text;
}

template<typename RunText>
QStringList WzAEDocument::paragraphExports(RunText runText) const
{
    // Gives one text per paragraph, an empty one included, so the callers' separators mark
    // paragraphs. The lines of a paragraph are joined with nothing between them, so wrapping adds
    // no line break to an export.
    QStringList texts;
    for (const WzAEParagraph *paragraph : m_paragraphs) {
        QString text;
        for (const WzAELine *line : paragraph->m_lines) {
            for (const WzAEBase *run : line->m_runs) {
                if (run)
                    text += runText(run);
            }
        }
        texts.append(text);
    }
    return texts;
}

QString WzAEDocument::toLatex() const
{
    return QStringLiteral("\\begin{equation}") + linesOfLatex() + QStringLiteral("\\end{equation}");
}

QString WzAEDocument::linesOfLatex() const
{
    // The row mark breaks lines only inside an environment that has rows: in an equation
    // itself LaTeX ignores it and KaTeX refuses it, and every paragraph would share one line.
    const QString lines = toUnwrappedLatex();
    // A single paragraph contains no row mark from the join, so it needs no environment with rows.
    if (m_paragraphs.size() < 2)
        return lines;
    return QStringLiteral("\\begin{gathered}") + lines + QStringLiteral("\\end{gathered}");
}

QString WzAEDocument::toUnwrappedLatex() const
{
    // join() writes the row mark only between paragraphs, so the last row has none after it.
    return paragraphExports([](const WzAEBase *run) {
        return run->toLatex();
    }).join(QStringLiteral(" \\\\ "));
}

QString WzAEDocument::toMoodle() const
{
    QString moodle = QStringLiteral("$$ ") + linesOfLatex() + QStringLiteral(" $$");
    // Replaced in the finished text, so it covers all paragraphs; toLatex keeps the original
    // command.
    moodle.replace(QStringLiteral("\\operatorname"), QStringLiteral("\\mathrm"));
    return moodle;
}

QString WzAEDocument::toLibreOffice() const
{
    // "newline" is the line break command of LibreOffice Math, and the spaces keep it apart from
    // the words next to it.
    return paragraphExports([](const WzAEBase *run) {
        return run->toLibreOffice();
    }).join(QStringLiteral(" newline "));
}

QString WzAEDocument::toMathML() const
{
    // The separator uses the mml prefix that toMathMLDocument declares on its root element, so
    // this text alone is no complete document.
    return paragraphExports([](const WzAEBase *run) {
        return run->toMathML();
    }).join(QStringLiteral("<mml:mspace linebreak=\"newline\"/>"));
}

QString WzAEDocument::toMathMLDocument() const
{
    // Declares the encoding that its bytes on the clipboard are in (mathMLBytes). The MathML
    // namespace is the only one it uses, so that a validating reader accepts the root.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                          "<mml:math xmlns:mml=\"http://www.w3.org/1998/Math/MathML\">")
        + toMathML() + QStringLiteral("</mml:math>\r\n");
}

QByteArray WzAEDocument::mathMLBytes(const QString &document)
{
    return document.toUtf8();
}

QString WzAEDocument::toWordMath() const
{
    // The runs hold zoomed font sizes; each run gets the zoom to divide them by.
    const double zoom = m_zoom;
    const QStringList paragraphs
        = paragraphExports([zoom](const WzAEBase *run) { return run->toWordMath(zoom); });
    QString word = QStringLiteral("<m:oMathPara>");
    // Each paragraph gets an m:oMath of its own inside the one m:oMathPara, and all but the last
    // end with a break run.
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        word += QStringLiteral("<m:oMath>") + paragraphs.at(i);
        word += i + 1 < paragraphs.size() ? QStringLiteral("<m:r><br></m:r></m:oMath>")
                                          : QStringLiteral("</m:oMath>");
    }
    word += QStringLiteral("</m:oMathPara><volqen>");
    return word;
}

QString WzAEDocument::plainText() const
{
    QStringList texts;
    for (const WzAEParagraph *paragraph : m_paragraphs)
        texts.append(paragraphText(paragraph));
    // A line feed stands only between paragraphs, so the wrapping of lines does not show in the
    // text.
    return texts.join(QLatin1Char('\n'));
}
