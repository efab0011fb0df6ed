#pragma once

#include "WzFontColor.h"
#include "WzMOptions.h"
#include "WzQExtent.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class QPainter;
class WzAEBase;
class WzAELine;
class WzAEParagraph;
class WzGlobalParameters;

// The rich text of Molvane's entry box as the typeset graphic: the entry HTML read into
// paragraphs of lines of runs, laid out against a width, painted with each paragraph's
// alignment, and written as LaTeX, Moodle, LibreOffice Math, MathML and Word's equation markup.
// Each paragraph with text becomes one chemistry run; an empty one an empty plain-text run.
class WzAEDocument
{
public:
    // Anchor flags of paint: which point of the document lies at the given position.
    enum Anchor
    {
        AnchorLeft = 1,
        AnchorRight = 2,
        AnchorBaseline = 16,
        AnchorTop = 32,
        AnchorBottom = 64,
    };

    static constexpr int defaultWidthLimit = 2000000;

    WzAEDocument();
    ~WzAEDocument();

    WzAEDocument(const WzAEDocument &) = delete;
    WzAEDocument &operator=(const WzAEDocument &) = delete;

    // Stores the HTML and options and reads the paragraphs again, unless HTML and options are
    // unchanged and neither flag is set. fromEditor undoes the entry box's zoom in the point
    // sizes; otherwise the run font is zoomed instead. Global-parameter values are substituted
    // unless the program is in examination mode. Without alwaysParse, paragraphs read from the
    // same HTML, options, zoom, screen resolution and substituted values are kept (a graphic
    // hands its HTML over at every paint). Always true.
    bool setHtml(const QString &html, const WzMOptions &options, bool alwaysParse, bool fromEditor);
    // Lays out and measures every paragraph: the widest paragraph (at least minWidth when that
    // is above -1), the sum of their heights, and the depth below the first line's baseline.
    WzQExtent measure(QPainter *painter, int minWidth);
    // Paints at (x, y) by the anchor flags, rotated by degrees about that point; a markMode
    // other than 0 draws the faint baseline mark. highlightParagraph is filled pale yellow;
    // onlyParagraph (-1: every one) limits what is drawn. Returns the baseline of the first line
    // relative to (x, y), truncated.
    int paint(QPainter *painter, int x, int y, int anchorFlags, double rotation, int markMode,
        int highlightParagraph, int onlyParagraph);

    QString toLatex() const;
    QString toUnwrappedLatex() const;
    QString toMoodle() const;
    QString toLibreOffice() const;
    QString toMathML() const;
    // The MathML as a document of its own, as the clipboard carries it: the XML declaration
    // and one math element around toMathML.
    QString toMathMLDocument() const;
    // The bytes of a MathML document in the encoding that its declaration names.
    static QByteArray mathMLBytes(const QString &document);
    QString toWordMath() const;
    // The text of every run, a line for each paragraph.
    QString plainText() const;

    // Deletes every paragraph with its lines and runs.
    void clear();

    // Not owned; set before each setHtml. Null: nothing is substituted.
    void setGlobalParameters(WzGlobalParameters *parameters) { m_globalParameters = parameters; }

    // Reading (the entry HTML reader). A paragraph gets one line holding the paragraph's runs;
    // alignment from its "align" attribute. Always true.
    bool parseParagraph(WzAEParagraph *paragraph, const QString &item, const WzFontColor &baseFont,
        const WzMOptions &options);
    // Every point size after "font-size:" that ends in "pt;" divided by the document's zoom;
    // sizes that cannot be read stay as they are.
    QString unscaleFontSizes(const QString &html) const;

    // Layout against a width. A line that does not fit wraps plain text at a space or moves
    // whole runs to a new line; a line already laid out against the same width is kept.
    static void layoutParagraph(WzAEParagraph *paragraph, QPainter *painter, int widthLimit);
    // A new line with the runs that did not fit, for the caller to own; null when all fit.
    static WzAELine *layoutLine(WzAELine *line, QPainter *painter, int widthLimit);
    // A new line with the runs from index on, moved out of the given line.
    static WzAELine *newLine(WzAELine *line, qsizetype index);
    // With a null painter, the stored sizes.
    static WzQExtent measureLine(WzAELine *line, QPainter *painter);
    static WzQExtent measureParagraph(WzAEParagraph *paragraph, QPainter *painter);
    // Draws line by line from top, each line shifted by the paragraph's alignment within
    // alignWidth; x ends where it started.
    static void paintParagraph(
        WzAEParagraph *paragraph, QPainter *painter, double &x, double top, double alignWidth);
    static QString lineText(const WzAELine *line);
    static QString paragraphText(const WzAEParagraph *paragraph);

    const QList<WzAEParagraph *> &paragraphs() const { return m_paragraphs; }
    // 0, then the bottom of each paragraph painted last, relative to the anchor point.
    const QList<int> &paragraphBottoms() const { return m_paragraphBottoms; }
    const QString &html() const { return m_html; }
    const WzFontColor &baseFont() const { return m_baseFont; }
    double zoom() const { return m_zoom; }
    const WzMOptions &options() const { return m_options; }
    const WzMOptions &runOptions() const { return m_runOptions; }
    int widthLimit() const { return m_widthLimit; }
    // How many times the HTML was read into paragraphs.
    int readCount() const { return m_readCount; }

private:
    // The LaTeX of the paragraphs as lines of one formula.
    QString linesOfLatex() const;
    // The paragraphs' texts for one markup, each paragraph's runs joined without separators.
    template<typename RunText>
    QStringList paragraphExports(RunText runText) const;

    int m_widthLimit = defaultWidthLimit;
    QList<int> m_paragraphBottoms;
    QString m_html;
    WzFontColor m_baseFont;
    double m_zoom = 1.0;
    QList<WzAEParagraph *> m_paragraphs;
    WzMOptions m_options;
    WzMOptions m_runOptions;
    double m_minWidth = -1.0;
    WzGlobalParameters *m_globalParameters = nullptr;

    // Everything the paragraphs were last read from besides the substituted values.
    struct ReadSource
    {
        QString html;
        WzMOptions options;
        double zoom = 0.0;
        int screenDpi = 0;
        bool fromEditor = false;
        bool substituted = false;
        // A record with workers can give other values for the same text.
        bool valuesVary = false;
        bool operator==(const ReadSource &) const = default;
    };
    // Only while the paragraphs are the ones read from it.
    std::optional<ReadSource> m_readSource;
    int m_readCount = 0;
};
