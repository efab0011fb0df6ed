/*
 * Tests MolvaneText, which turns typed chemistry into tokens that it measures, paints and exports
 * to LaTeX, MathML, LibreOffice and Word. Most tests call setText first and then look at the
 * tokens, the pixels on a Canvas, the calls caught by a RecordingDevice or the exported markup.
 * Expected positions are worked out from font metrics of the same device instead of being fixed
 * numbers. initTestCase moves the settings into a temporary home before they are read, and cleanup
 * reloads the process-wide caches after each test, so a test may change them freely.
 */
#include "MolvaneText.h"
#include "TestData.h"

#include "ChemTextCaches.h"
#include "EngineMarkers.h"
#include "KatexCheck.h"
#include "Folders.h"
#include "WzChemicalSegment.h"
#include "WzFontColor.h"
#include "WzMOptions.h"
#include "WzProcessCache.h"
#include "WzQOptions.h"
#include "CpuTimer.h"

#include <QBuffer>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// Input text and expected markup, one tab-separated pair per line.
QList<QPair<QString, QString>> goldenPairs(const QString &format)
{
    QList<QPair<QString, QString>> pairs;
    QFile file(
        testDataPath(QStringLiteral("chemistry/exports/") + format + QStringLiteral(".txt")));
    // A missing file gives an empty list, not a failure; exportsMatchGoldens_data turns that into
    // one by asking for at least ten pairs.
    if (!file.open(QIODevice::ReadOnly))
        return pairs;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // The first tab divides the line, so later tabs stay in the expected markup. Lines without
        // a tab, such as the empty one after the last line break, and lines with no input text are
        // passed over.
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab > 0)
            pairs.append({line.left(tab), line.mid(tab + 1)});
    }
    return pairs;
}

// The input column of the LaTeX table alone, used where the texts matter and not the expected
// markup.
QStringList goldenInputs()
{
    QStringList inputs;
    for (const auto &pair : goldenPairs(QStringLiteral("latex")))
        inputs.append(pair.first);
    return inputs;
}

// Texts that no rule expects, on top of the golden inputs, for the consumer checks.
QStringList awkwardInputs()
{
    // Closers without openers, openers without closers, empty prefix parts, control characters and
    // halves of surrogate pairs, with two ordinary equations at the end. Exporters must still give
    // markup that a consumer can read.
    return {QStringLiteral("}}}>>>)))]]]"), QStringLiteral("{{{<<<(((\"[[["),
        QStringLiteral("=<=<,,,>>,<"), QStringLiteral("{,,,}{,}{}"), QStringLiteral("+-+-++--"),
        QStringLiteral("{1,2"), QStringLiteral("=unclosed arrow"),
        QStringLiteral("\"unclosed quote"), QStringLiteral("(a%q^)"),
        QStringLiteral("nu nu_ $al $be $ga deh =deh,nu_>"), QStringLiteral("a\\b/c`d"),
        QString::fromUtf16(u"H\u2082O \u2192 \U0001F600 \u4E2D \u00BD"),
        QString::fromUtf16(u"a\u0001b\u0000c"),
        QString::fromUtf16(u"a\xD800 b\xDC00 (\xD83D) =\xDE00>"),
        QStringLiteral("cuso4.5h2o(s) =heat> cuso4(s) + 5h2o(g)/"),
        QStringLiteral("2fe3+(aq) + 3so42-(aq) <=h2o,25`c> fe2(so4)3")};
}

// Typesets the text afresh and writes it in one format. A name other than the three tested for
// gives Word's markup, and only there does the scale count.
QString exportAs(const QString &format, const QString &text, double scale = 1.0)
{
    WzMOptions options;
    // Word's target is set before typesetting, as 1 is the value toWord itself leaves in the
    // options. wordKeepsTextBelowArrows checks the other way, where the text is typeset for the
    // screen first.
    if (format == QLatin1String("word"))
        options.connectTarget = 1;
    MolvaneText typesetter;
    typesetter.setText(text, options);
    if (format == QLatin1String("latex"))
        return typesetter.toLatex(options);
    if (format == QLatin1String("libreoffice"))
        return typesetter.toLibreOffice(options);
    if (format == QLatin1String("mathml"))
        return typesetter.toMathML(options);
    return typesetter.toWord(options, scale);
}

// An XML reading of a fragment: the fragment wrapped in a root that declares its prefix
// and, for Word's HTML, the non-breaking space entity.
QString xmlError(const QString &fragment, bool word)
{
    const QString document = word
        ? QStringLiteral("<!DOCTYPE root [<!ENTITY nbsp \"&#160;\">]>"
                         "<root xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/"
                         "2006/math\">")
            + fragment + QStringLiteral("</root>")
        : QStringLiteral("<mml:math xmlns:mml=\"http://www.w3.org/1998/Math/MathML\">") + fragment
            + QStringLiteral("</mml:math>");
    // The reader stops at the end or at the first error, so the loop ends for broken markup too.
    // An empty result means well formed.
    QXmlStreamReader reader(document);
    while (!reader.atEnd())
        reader.readNext();
    return reader.hasError() ? reader.errorString() : QString();
}

// A white image to paint on, with the means to find out where the paint went.
struct Canvas
{
    Canvas()
        : image(700, 220, QImage::Format_ARGB32_Premultiplied)
    {
        // A new QImage holds undefined pixels; without the fill, ink would find marks nobody drew.
        image.fill(Qt::white);
    }
    QImage image;

    // The smallest rectangle holding every pixel that is not white, in the rows from top to
    // bottom; null when none is.
    QRect ink(int top = 0, int bottom = -1) const
    {
        QRect box;
        // A negative bottom means the last row, and larger values are cut to it. Callers split the
        // picture with ink(0, split) and ink(split + 1).
        const int last = bottom < 0 ? image.height() - 1 : std::min(bottom, image.height() - 1);
        for (int y = std::max(top, 0); y <= last; ++y) {
            const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                // Any shade but pure white counts, so the faint edge pixels of smoothed glyphs
                // widen the box. Tests that compare with measured sizes allow a few pixels for
                // this.
                if (line[x] != qRgb(255, 255, 255))
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    }

    // Typesets the text and draws it with its baseline starting at (x, y).
    WzQExtent draw(
        MolvaneText &typesetter, const QString &text, const WzMOptions &options, int x, int y)
    {
        // The painter lives only for this call, so the image is finished and can be read once draw
        // returns.
        QPainter painter(&image);
        typesetter.setText(text, options);
        return typesetter.draw(&painter, x, y, options);
    }
};

// A paint engine that keeps what is painted instead of pixels: every text with the position of
// its baseline and its font, and every line.
class RecordingEngine : public QPaintEngine
{
public:
    struct Text
    {
        // The start of the baseline, in the coordinates that the painter passes to the engine.
        QPointF position;
        QString text;
        QFont font;
    };

    // Claiming every feature makes QPainter hand its calls over as they are, without first working
    // around something the engine cannot do.
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    // State changes are ignored because each text item brings its own font, which is the only
    // state the tests ask about.
    void updateState(const QPaintEngineState &) override { }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
    void drawTextItem(const QPointF &position, const QTextItem &item) override
    {
        texts.append({position, item.text(), item.font()});
    }
    // Qt's base class turns lines with integer ends into QLineF and passes them on here, so both
    // kinds are recorded.
    void drawLines(const QLineF *drawn, int count) override
    {
        for (int i = 0; i < count; ++i)
            lines.append(drawn[i]);
    }
    Type type() const override { return QPaintEngine::User; }

    // The texts painted in one piece: a long text may reach the engine in several items.
    QString joinedTexts() const
    {
        QString joined;
        for (const Text &text : texts)
            joined += text.text;
        return joined;
    }

    QList<Text> texts;
    QList<QLineF> lines;
};

// A 96-dpi device that records what is painted on it.
class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine *paintEngine() const override { return &m_engine; }
    RecordingEngine &recorded() { return m_engine; }

protected:
    // The sizes agree with one another: 2000 pixels at 96 dpi are 529 mm, and 400 pixels are 106
    // mm. Font metrics asked for on this device follow the 96 dpi, so a test must build its
    // QFontMetricsF with the same device.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 2000;
        case PdmHeight:
            return 400;
        case PdmWidthMM:
            return 529;
        case PdmHeightMM:
            return 106;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        // A ratio of 1 keeps device pixels and painter units the same.
        case PdmDevicePixelRatio:
            return 1;
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    // QPaintDevice asks for its engine through a const method that returns a pointer open to
    // change, so the member has to be mutable.
    mutable RecordingEngine m_engine;
};

WzMOptions sansOptions(double pointSize = 20)
{
    WzMOptions options;
    // The size 1 is only a filler for the constructor, which takes whole points; the next line
    // sets the real size and accepts fractions.
    options.Font = QFont(QStringLiteral("Liberation Sans"), 1);
    options.Font.setPointSizeF(pointSize);
    return options;
}

// The font of a script or arrow text: 20 points with a factor of 0.6 give 12.
QFont scaled(const QFont &font, double factor)
{
    QFont result = font;
    result.setPointSizeF(font.pointSizeF() * factor);
    return result;
}

// The integer raise unit that measuring derives from the letter A of the text's font.
double raiseUnit(const QFont &font, const QPaintDevice *device)
{
    const QFontMetricsF metrics(font, device);
    // Cut to a whole number, not rounded: a height of 23.2 with a descent of 4.3 leaves 18.9 and
    // gives 18. The expected raises and margins below are multiples of this value.
    return std::trunc(metrics.size(0, QStringLiteral("A")).height() - metrics.descent());
}

// Braces that LaTeX groups by: every one not written as \\{ or \\}.
bool latexBracesBalance(const QString &latex)
{
    int depth = 0;
    for (qsizetype i = 0; i < latex.size(); ++i) {
        if (latex.at(i) == QLatin1Char('\\')) {
            // The character after a backslash is skipped whatever it is. In a double backslash
            // followed by a brace, the second backslash is skipped and the brace counts as a
            // grouping one.
            ++i;
            continue;
        }
        depth += latex.at(i) == QLatin1Char('{');
        depth -= latex.at(i) == QLatin1Char('}');
        // A closer before its opener fails at once; a bare count at the end would accept a closing
        // brace followed by an opening one.
        if (depth < 0)
            return false;
    }
    return depth == 0;
}

// Texts made of the characters that the rules give meaning to, in every order; the same ones
// on every run.
QStringList randomTexts(int count)
{
    // The three characters added by code are the half sign, the first half of a surrogate pair
    // standing alone, and a right arrow. They reach the paths for pasted characters and for text
    // that is not valid Unicode.
    const QString alphabet = QStringLiteral("aAcCoOnNuhHe0123456789+-=<>,{}()[]\"`\\/ .$_%&^~#")
        + QChar(0x00BD) + QChar(0xD83D) + QChar(0x2192);
    // The fixed seed repeats the texts on each run, so a failure can be reproduced. The first 200
    // texts are the same whether 200 or 400 are asked for.
    QRandomGenerator random(20240926);
    QStringList texts;
    for (int round = 0; round < count; ++round) {
        QString text;
        // The upper bound is exclusive: lengths run from 1 to 39, so no text is empty and setText
        // can be expected to return true.
        const int length = random.bounded(1, 40);
        for (int i = 0; i < length; ++i)
            text += alphabet.at(random.bounded(int(alphabet.size())));
        texts.append(text);
    }
    return texts;
}

} // namespace

class TestMolvaneText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void equilibriumStyleReachesEveryExport_data();
    void equilibriumStyleReachesEveryExport();
    void latexSetsEveryTypedCharacter_data();
    void latexSetsEveryTypedCharacter();
    void libreOfficeQuotesItsSyntax_data();
    void libreOfficeQuotesItsSyntax();
    void teacherLinesDrawAsTyped_data();
    void teacherLinesDrawAsTyped();
    void cleanup();
    void raisedDecimalPointIsMiddleDot();
    void raisedDecimalPointStates_data();
    void raisedDecimalPointStates();
    void symbolFontModeDecidesTheGlyph_data();
    void symbolFontModeDecidesTheGlyph();
    void processCachesReloadFromTheirSources();
    void textBeyondTheBoundIsOnePlainRun_data();
    void textBeyondTheBoundIsOnePlainRun();
    void textAtTheBoundIsTypeset();
    void setTextSkipsUnchangedText();
    void emptyTextKeepsEarlierTokens();
    void formattedTextAppliesRuns();
    void queries_data();
    void queries();
    void emptyListMeasuresAsLetterA();
    void arrowWidth_data();
    void arrowWidth();
    void quotedArrowTextKeepsItsSpaces_data();
    void quotedArrowTextKeepsItsSpaces();
    void scriptOffsetsFollowLevels_data();
    void scriptOffsetsFollowLevels();
    void minusChargeIsEnDash();
    void paintingPutsInkWhereMeasured_data();
    void paintingPutsInkWhereMeasured();
    void equilibriumArrowStyles_data();
    void equilibriumArrowStyles();
    void arrowTextsSitAboveAndBelowTheLine_data();
    void arrowTextsSitAboveAndBelowTheLine();
    void nucleonPrefixNumbersAreRightAligned_data();
    void nucleonPrefixNumbersAreRightAligned();
    void alignmentShiftsInk_data();
    void alignmentShiftsInk();
    void greekLettersAreDrawnAsGreek();
    void drawsIntoSvg();
    void svgOfControlCharactersIsWellFormed_data();
    void svgOfControlCharactersIsWellFormed();
    void boundingRectCachesUntilRetypeset();
    void damagedOptionsDrawWithoutHarm_data();
    void damagedOptionsDrawWithoutHarm();
    void exportsMatchGoldens_data();
    void exportsMatchGoldens();
    void exportSetsTarget();
    void wordSpansCarryFormat();
    void wordKeepsTextBelowArrows_data();
    void wordKeepsTextBelowArrows();
    void latexParsesWithKatex();
    void markupIsWellFormedXml_data();
    void markupIsWellFormedXml();
    void randomTextsSurvive();
    void splitSegments_data();
    void splitSegments();
    void symbolText_data();
    void symbolText();
    void symbolModeTakesEffectOnUnchangedText();
    void textWithNestedListsWalksArrowTexts_data();
    void textWithNestedListsWalksArrowTexts();

private:
    // The home directory for the whole run; it is removed with its settings files when the test
    // object goes.
    QTemporaryDir m_home;
};

// The process-wide equation options, read once, ask for raised decimal points.

void TestMolvaneText::equilibriumStyleReachesEveryExport_data()
{
    // A style of -1 leaves the option as a new record has it. The expected LaTeX is only the
    // command's beginning, because the arrow's texts follow inside its brackets.
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("latex");
    QTest::addColumn<QString>("character");
    // The characters draw what the screen draws for the style: one line with a barb at each
    // end, one line with two heads, two harpoons, two arrows, no arrow.
    QTest::newRow("new record") << -1 << "\\xrightleftharpoons[" << QStringLiteral("\u21CC");
    QTest::newRow("single harpoons") << 0 << "\\xrightharpoonup[" << QStringLiteral("\u294B");
    QTest::newRow("single arrows") << 1 << "\\xleftrightarrow[" << QStringLiteral("\u2194");
    QTest::newRow("double harpoons") << 2 << "\\xrightleftharpoons[" << QStringLiteral("\u21CC");
    QTest::newRow("double arrows") << 3 << "\\xleftarrow[" << QStringLiteral("\u21C4");
    QTest::newRow("no arrow") << 5 << "\\underset{" << QString();
}

// One equation with a text above and one below the arrow goes through all four exporters, so that
// a style handled in one and forgotten in another is found.
void TestMolvaneText::equilibriumStyleReachesEveryExport()
{
    QFETCH(int, style);
    QFETCH(QString, latex);
    QFETCH(QString, character);
    WzMOptions options;
    if (style >= 0)
        options.EquilibriumArrow = style;
    MolvaneText typesetter;
    typesetter.setText(QStringLiteral("n2 + 3h2 <heat,cat> 2nh3"), options);
    // The exporters write their target into the options they are given, so they get a copy of the
    // ones used for typesetting.
    WzMOptions exportOptions = options;
    const QString tex = typesetter.toLatex(exportOptions);
    QVERIFY2(tex.contains(latex), qPrintable(tex));
    // Both texts reach LaTeX once each, whatever the arrow is built from.
    QVERIFY2(tex.contains(QStringLiteral("\\text{H}\\text{e}\\text{A}")), qPrintable(tex));
    QVERIFY2(tex.contains(QStringLiteral("\\text{C}\\text{a}\\text{t}")), qPrintable(tex));
    QVERIFY(latexBracesBalance(tex));
    const QString mathML = typesetter.toMathML(exportOptions);
    // For the style without an arrow the character is empty, and the element must still be there,
    // empty, to carry the texts.
    QVERIFY2(mathML.contains(QStringLiteral("<mml:mo stretchy=\"true\">") + character
                 + QStringLiteral("</mml:mo>")),
        qPrintable(mathML));
    const QString libreOffice = typesetter.toLibreOffice(exportOptions);
    // The style without an arrow is written here as two quoted spaces.
    QVERIFY2(libreOffice.contains(QLatin1Char('"')
                 + (character.isEmpty() ? QStringLiteral("  ") : character) + QLatin1Char('"')),
        qPrintable(libreOffice));
    QVERIFY2(libreOffice.contains(QStringLiteral("csup {"))
            && libreOffice.contains(QStringLiteral("csub {")),
        qPrintable(libreOffice));
    const QString word = typesetter.toWord(exportOptions, 1.0);
    // Word gets a non-breaking space where no arrow is wanted, so the character element still has
    // a value.
    QVERIFY2(word.contains(QStringLiteral("<m:chr m:val=\"")
                 + (character.isEmpty() ? QString(QChar(QChar::Nbsp)) : character)
                 + QStringLiteral("\"/>")),
        qPrintable(word));
}

void TestMolvaneText::latexSetsEveryTypedCharacter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // A backtick is typed for the degree sign, and LaTeX gets it as a raised circle.
    QTest::newRow("degree in arrow text") << "=25`c>"
                                          << "\\text{${}^{\\circ}$}";
    QTest::newRow("pasted half") << QStringLiteral("\u00BDo2") << "\\text{$\\tfrac{1}{2}$}";
    QTest::newRow("pasted middle dot") << QStringLiteral("cuso4\u00B75h2o") << "\\text{$\\cdot $}";
    QTest::newRow("greek letter") << QStringLiteral("\u03B1") << "\\text{$\\alpha $}";
    // Letters and signs that LaTeX has commands for, which were once written as question marks.
    QTest::newRow("small upsilon") << QStringLiteral("\"\u03C5\"") << "\\text{$\\upsilon $}";
    QTest::newRow("capital xi") << QStringLiteral("\"\u039E\"") << "\\text{$\\Xi $}";
    QTest::newRow("capital upsilon") << QStringLiteral("\"\u03A5\"") << "\\text{$\\Upsilon $}";
    QTest::newRow("final sigma") << QStringLiteral("\"\u03C2\"") << "\\text{$\\varsigma $}";
    QTest::newRow("theta symbol") << QStringLiteral("\"\u03D1\"") << "\\text{$\\vartheta $}";
    QTest::newRow("identical to") << QStringLiteral("\"\u2261\"") << "\\text{$\\equiv $}";
    QTest::newRow("increment") << QStringLiteral("\"\u2206\"") << "\\text{$\\Delta $}";
    // LaTeX has no command for a capital alpha, since it looks like a Latin A; an upright A takes
    // its place, while capital xi and upsilon above have commands of their own.
    QTest::newRow("capital alpha, upright A")
        << QStringLiteral("\"\u0391\"") << "\\text{$\\mathrm{A}$}";
    QTest::newRow("accented letter kept")
        << QStringLiteral("\"caf\u00E9\"") << QStringLiteral("\\text{\u00E9}");
    // The accented e lies in the range of letters that the test lets through unchanged; the emoji
    // and the letter two rows below have no such way and become question marks.
    QTest::newRow("emoji shown as a question mark")
        << QStringLiteral("\"\U0001F600\"") << "\\text{?}";
    QTest::newRow("letter without a glyph") << QStringLiteral("\"\u00F0\"") << "\\text{?}";
    QTest::newRow("script in a state") << QStringLiteral("x(\u00B0)") << "{}^{\\circ}";
}

void TestMolvaneText::latexSetsEveryTypedCharacter()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString latex = exportAs(QStringLiteral("latex"), text);
    // First the expected piece must be somewhere in the output, then each character is checked. A
    // pasted half sign (U+00BD) left as it is would pass neither range, while an accented e
    // (U+00E9) is in the second.
    QVERIFY2(latex.contains(expected), qPrintable(latex));
    // Nothing beyond ASCII reaches LaTeX but the letters its standard fonts hold.
    for (const QChar c : latex)
        QVERIFY2(
            c.unicode() < 0x80 || (c.unicode() >= 0xC0 && c.unicode() <= 0xFF), qPrintable(latex));
}

void TestMolvaneText::libreOfficeQuotesItsSyntax_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Each bracket or sign with a meaning in the formula language is expected in quotation marks
    // of its own, which makes it plain text.
    QTest::newRow("state brackets") << "agcl(s)\\"
                                    << "\"(\"s\")\"\"\u2193\"";
    // The typed text holds two quoted words side by side; the row checks that the first comes out
    // properly closed.
    QTest::newRow("quotation mark in quoted text") << "\"a\"\"b\""
                                                   << "\"a\"";
    QTest::newRow("syntax characters as text") << "x)]#&_^"
                                               << "\")\"\"]\"\"#\"\"&\"\"_\"\"^\"";
    QTest::newRow("texts above and below")
        << "=\"Fe catalyst\",\"450 `C\">"
        << QStringLiteral("rightarrow csup {\"F\"\"e\"\" \"\"c\"");
}

void TestMolvaneText::libreOfficeQuotesItsSyntax()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const QString libreOffice = exportAs(QStringLiteral("libreoffice"), text);
    // After the search for the expected piece, the test walks the whole output, since one
    // character left unquoted anywhere would break the formula.
    QVERIFY2(libreOffice.contains(expected), qPrintable(libreOffice));
    QVERIFY(!libreOffice.contains(QStringLiteral("LibreOffice")));
    // Outside quotation marks only letters, digits, spaces, braces and the formula language's
    // words remain.
    QString outside;
    bool inQuote = false;
    for (qsizetype i = 0; i < libreOffice.size(); ++i) {
        const QChar c = libreOffice.at(i);
        // Inside quotation marks a backslash protects the next character, so an escaped quotation
        // mark must not end the string.
        if (inQuote && c == QLatin1Char('\\')) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('"'))
            inQuote = !inQuote;
        else if (!inQuote)
            outside += c;
    }
    // An odd number of quotation marks would leave the walk inside a string.
    QVERIFY(!inQuote);
    // Closing brackets, the hash and the ampersand must not be found outside quotation marks.
    static const QRegularExpression syntax(QStringLiteral("[)\\]#&]"));
    QVERIFY2(!outside.contains(syntax), qPrintable(outside));
}

void TestMolvaneText::teacherLinesDrawAsTyped_data()
{
    QTest::addColumn<QString>("text");
    // Three kinds of expectation: pieces that must occur in the joined texts, the exact sequence
    // of italic letters, and characters that must have the size of the first one.
    QTest::addColumn<QStringList>("drawnPieces");
    QTest::addColumn<QString>("italic");
    QTest::addColumn<QString>("fullSize");
    QTest::newRow("state before a precipitate arrow")
        << "AgCl(s)\\" << QStringList {QString::fromUtf16(u"AgCl(s)\u2193")} << "(s)"
        << "AgCl";
    // The slash typed after (g) is drawn as an arrow up, as the backslash in the row above is
    // drawn as an arrow down. The three states are the only italic text.
    QTest::newRow("state before a gas arrow")
        << "2h2o2(aq) =mno2> 2h2o(l) + o2(g)/" << QStringList {QString::fromUtf16(u"O2(g)\u2191")}
        << "(aq)(l)(g)"
        << "+";
    QTest::newRow("quoted arrow texts keep their spaces and commas")
        << "n2 + 3h2 <\"Fe catalyst\",\"450 `C, 200 atm\"> 2nh3"
        << QStringList {QStringLiteral("Fe catalyst"), QString::fromUtf16(u"450 \u00B0C, 200 atm")}
        << QString() << "N+";
    // In the full-size column the 5 is listed and the 4 is not: the 5 after the dot is a
    // coefficient at full size, while the 4 is a subscript.
    QTest::newRow("pasted hydrate dot keeps a full-size coefficient")
        << QString::fromUtf16(u"CuSO4\u00B75H2O")
        << QStringList {QString::fromUtf16(u"CuSO4\u00B75H2O")} << QString() << "CuSO5";
}

void TestMolvaneText::teacherLinesDrawAsTyped()
{
    QFETCH(QString, text);
    QFETCH(QStringList, drawnPieces);
    QFETCH(QString, italic);
    QFETCH(QString, fullSize);
    const WzMOptions options = sansOptions();
    RecordingDevice device;
    MolvaneText typesetter;
    typesetter.setText(text, options);
    {
        // The inner block ends the painter before the recorded texts are read.
        QPainter painter(&device);
        typesetter.draw(&painter, 10, 100, options);
    }
    const QList<RecordingEngine::Text> &texts = device.recorded().texts;
    const QString joined = device.recorded().joinedTexts();
    for (const QString &piece : drawnPieces)
        QVERIFY2(joined.contains(piece), qPrintable(joined));
    QString drawnItalic;
    for (const RecordingEngine::Text &drawn : texts) {
        if (drawn.font.italic())
            drawnItalic += drawn.text;
        // The column works as a set of characters: AgCl makes the check apply to a drawn A, g, C
        // or l, and other pieces are left alone.
        if (fullSize.contains(drawn.text))
            QCOMPARE(drawn.font.pointSizeF(), texts.first().font.pointSizeF());
    }
    // Compared as a whole, so a letter that turns italic by mistake fails as well as a state that
    // does not.
    QCOMPARE(drawnItalic, italic);
}

void TestMolvaneText::initTestCase()
{
    // Without a valid temporary directory the home set below would not keep the test away from the
    // user's own files.
    QVERIFY(m_home.isValid());
    // The environment has to change before the settings paths are worked out. The two XDG
    // variables are removed because they take precedence over HOME.
    qputenv("HOME", m_home.path().toUtf8());
    qunsetenv("XDG_DATA_HOME");
    qunsetenv("XDG_CONFIG_HOME");
    QCoreApplication::setOrganizationName(QStringLiteral("Volqen"));
    QCoreApplication::setApplicationName(QStringLiteral("Molvane"));
    setUpSettingsFiles();
    // A guard for the user's files: nothing is written unless the common settings lie in the
    // temporary home.
    QVERIFY(commonSettingsPath().startsWith(m_home.path()));
    QSettings common(commonSettingsPath(), QSettings::IniFormat);
    // Written before any test reads the process-wide equation options;
    // processCachesReloadFromTheirSources relies on this value.
    common.setValue(QStringLiteral("Global Equation Options/RaiseDecimal"), true);
    // Brings the value to the file now, so that another settings object reading the same file
    // finds it.
    common.sync();
    QCOMPARE(common.status(), QSettings::NoError);
}

void TestMolvaneText::raisedDecimalPointIsMiddleDot()
{
    const WzMOptions options = sansOptions(30);
    Canvas canvas;
    QPainter painter(&canvas.image);
    MolvaneText typesetter;
    typesetter.setText(QStringLiteral("cuso4.5h2o"), options);
    // The list is measured first, because the token's own measure below takes the offsets that
    // belong to the list.
    typesetter.tokens.measure(&painter, options);
    // There is one token for each typed character here: c, u, s, o and 4 come before the point, so
    // it is number 5.
    WzMToken &point = typesetter.tokens.tokens[5];
    QCOMPARE(point.text, QStringLiteral("."));
    QCOMPARE(point.displayText(), QString(QChar(0x00B7)));
    const QFontMetricsF metrics(options.Font, &canvas.image);
    // The width must be that of the character shown, not of the one typed; otherwise the 5 after
    // it would stand at the wrong place.
    QCOMPARE(point.measure(&painter, options, typesetter.tokens.offsets).width,
        metrics.horizontalAdvance(QChar(0x00B7)));
    // Exports keep the typed point.
    WzMOptions exportOptions;
    QVERIFY(typesetter.toLatex(exportOptions).contains(QStringLiteral("\\text{.}")));
}

// Each test starts from the process-wide values as the machine and the settings give them.
void TestMolvaneText::cleanup()
{
    reloadProcessCaches();
}

void TestMolvaneText::raisedDecimalPointStates_data()
{
    // Both states are set by hand in the test, so the result does not depend on what the settings
    // say.
    QTest::addColumn<bool>("raised");
    QTest::addColumn<QString>("drawn");
    QTest::newRow("raised") << true << QString(QChar(0x00B7));
    QTest::newRow("as typed") << false << QStringLiteral(".");
}

void TestMolvaneText::raisedDecimalPointStates()
{
    QFETCH(bool, raised);
    QFETCH(QString, drawn);
    // Overrides the cached value for this test only; cleanup brings back the one from the
    // settings.
    ChemTextCaches::raisedDecimalPoint().set(raised);
    const WzMOptions options = sansOptions(30);
    RecordingDevice device;
    MolvaneText typesetter;
    typesetter.setText(QStringLiteral("cuso4.5h2o"), options);
    {
        QPainter painter(&device);
        typesetter.draw(&painter, 10, 100, options);
    }
    // The point is painted on the baseline as the state says, and the 5 after it starts one
    // advance of that character later.
    const QList<RecordingEngine::Text> &texts = device.recorded().texts;
    // The point is looked for by the character drawn for it, which works because each token
    // reaches the engine as a text of its own.
    const auto point = std::find_if(texts.cbegin(), texts.cend(),
        [&](const RecordingEngine::Text &text) { return text.text == drawn; });
    // The neighbour after the point is read below, so both must exist.
    QVERIFY(point != texts.cend() && point + 1 != texts.cend());
    QCOMPARE(point->position.y(), 100.0);
    const QFontMetricsF metrics(options.Font, &device);
    const double advance = metrics.horizontalAdvance(drawn);
    QCOMPARE((point + 1)->text, QStringLiteral("5"));
    QCOMPARE((point + 1)->position.x(), point->position.x() + advance);

    // Painting and measuring must agree: the token is now measured on the same device and has to
    // give the same character and advance.
    QPainter painter(&device);
    typesetter.tokens.measure(&painter, options);
    WzMToken &token = typesetter.tokens.tokens[5];
    QCOMPARE(token.displayText(), drawn);
    QCOMPARE(token.measure(&painter, options, typesetter.tokens.offsets).width, advance);
    // Exports keep the typed point either way.
    WzMOptions exportOptions;
    QVERIFY(typesetter.toLatex(exportOptions).contains(QStringLiteral("\\text{.}")));
}

void TestMolvaneText::symbolFontModeDecidesTheGlyph_data()
{
    // The Symbol font may hold its Greek letters where Latin ones usually are, alpha at a, nu at n
    // and Delta at D, or at the Greek code points. Each sign is tested both ways, because the text
    // sent to the font differs.
    QTest::addColumn<bool>("latinEncoded");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("drawn");
    QTest::newRow("alpha at the Latin position") << true << "$al"
                                                 << "a";
    QTest::newRow("alpha by its code point") << false << "$al" << QString(QChar(0x03B1));
    QTest::newRow("beta by its code point") << false << "$be" << QString(QChar(0x03B2));
    QTest::newRow("gamma by its code point") << false << "$ga" << QString(QChar(0x03B3));
    QTest::newRow("nu at the Latin position") << true << "nu"
                                              << "n";
    QTest::newRow("nu by its code point") << false << "nu" << QString(QChar(0x03BD));
    QTest::newRow("Delta H at the Latin position") << true << "deh"
                                                   << "D";
    QTest::newRow("Delta H by its code point") << false << "deh" << QString(QChar(0x0394));
    QTest::newRow("anti-nu at the Latin position") << true << "nu_"
                                                   << "n";
    QTest::newRow("anti-nu by its code point") << false << "nu_" << QString(QChar(0x03BD));
}

void TestMolvaneText::symbolFontModeDecidesTheGlyph()
{
    QFETCH(bool, latinEncoded);
    QFETCH(QString, text);
    QFETCH(QString, drawn);
    // Sets the mode directly, so that both are tested whatever font this machine has.
    ChemTextCaches::symbolFontIsLatinEncoded().set(latinEncoded);
    const WzMOptions options = sansOptions(30);
    RecordingDevice device;
    MolvaneText typesetter;
    typesetter.setText(text, options);
    {
        QPainter painter(&device);
        typesetter.draw(&painter, 10, 100, options);
    }
    // The expected advance comes from the Symbol family at the text's own size, measured on the
    // recording device.
    QFont symbol = options.Font;
    symbol.setFamily(QStringLiteral("Symbol"));
    const double advance = QFontMetricsF(symbol, &device).horizontalAdvance(drawn);

    // The glyph is painted first, in the Symbol family, on the baseline.
    const RecordingEngine &recorded = device.recorded();
    QVERIFY(!recorded.texts.isEmpty());
    const RecordingEngine::Text &glyph = recorded.texts.first();
    QCOMPARE(glyph.text, drawn);
    QCOMPARE(glyph.position, QPointF(10, 100));
    QCOMPARE(glyph.font.family(), QStringLiteral("Symbol"));
    // Delta H is typed as one word but drawn in two fonts, so the H is a second text.
    if (text == QLatin1String("deh")) {
        // The H of Delta H follows one glyph advance later.
        QVERIFY(recorded.texts.size() >= 2);
        QCOMPARE(recorded.texts.at(1).text, QStringLiteral("H"));
        QCOMPARE(recorded.texts.at(1).position.x(), 10 + advance);
    }
    if (text == QLatin1String("nu_")) {
        // Anti-nu carries a bar as wide as the glyph.
        QCOMPARE(recorded.lines.size(), 1);
        const QLineF bar = recorded.lines.first();
        QCOMPARE(bar.y1(), bar.y2());
        QVERIFY(bar.y1() < 100);
        QCOMPARE(bar.x1(), 10.0);
        // The bar starts at the glyph and ends one advance later; the checks before it make it
        // level and put it above the baseline, since y grows downwards.
        QCOMPARE(bar.x2(), 10 + advance);
    } else {
        // The other signs must not be given a bar.
        QVERIFY(recorded.lines.isEmpty());
    }

    QPainter painter(&device);
    typesetter.tokens.measure(&painter, options);
    WzMToken &token = typesetter.tokens.tokens[0];
    QCOMPARE(token.displayText(), drawn);
    QCOMPARE(token.measure(&painter, options, typesetter.tokens.offsets).width, advance);
}

void TestMolvaneText::processCachesReloadFromTheirSources()
{
    // Set to the other state, each value comes back from its source at the next reload: the
    // raised decimal point from the process-wide equation options, the symbol-font mode from
    // the font probe.
    WzProcessCache<bool> &raised = ChemTextCaches::raisedDecimalPoint();
    WzProcessCache<bool> &latinEncoded = ChemTextCaches::symbolFontIsLatinEncoded();
    // The test settings ask for raised points, so false, set below, really is the other state.
    QVERIFY(globalEquationOptions().RaiseDecimal);
    QVERIFY(raised.value());
    // The font probe depends on the machine, so its answer is remembered instead of expected.
    const bool probed = latinEncoded.value();
    raised.set(false);
    latinEncoded.set(!probed);
    // Checks that the overrides took hold; without this, the comparison after the reload could
    // pass with set doing nothing.
    QVERIFY(!raised.value());
    QCOMPARE(latinEncoded.value(), !probed);
    reloadProcessCaches();
    QCOMPARE(raised.value(), globalEquationOptions().RaiseDecimal);
    QCOMPARE(latinEncoded.value(), probed);
}

void TestMolvaneText::textBeyondTheBoundIsOnePlainRun_data()
{
    QTest::addColumn<int>("length");
    // The shortest text beyond the bound finds an error of one in the comparison; the second row,
    // 1048576 characters, shows that the work does not grow with each character.
    QTest::newRow("one past the bound") << int(MolvaneText::longestTypesetText + 1);
    QTest::newRow("a megabyte") << (1 << 20);
}

void TestMolvaneText::textBeyondTheBoundIsOnePlainRun()
{
    QFETCH(int, length);
    // The repeated piece has four characters, so one repetition more than length / 4 is at least
    // long enough, and left cuts it to the exact length.
    const QString text = QStringLiteral("h2o ").repeated(length / 4 + 1).left(length);
    CpuTimer timer;
    timer.start();
    MolvaneText typesetter;
    const WzMOptions options = sansOptions();
    QVERIFY(typesetter.setText(text, options));
    // One token for the whole text, not one per character: nothing is classified, and it is
    // written as it stands.
    QCOMPARE(typesetter.tokens.tokens.size(), 1);
    const WzMToken &run = typesetter.tokens.tokens.first();
    QCOMPARE(run.type, int(WzMTokenType::Unclassified));
    QCOMPARE(run.role, int(WzMTokenRole::Normal));
    QCOMPARE(run.text, text);
    QVERIFY(!run.upper && !run.lower);
    QCOMPARE(run.format.font, options.Font);
    WzMOptions exportOptions;
    // LaTeX gets the text with its spaces as they stand, while MathML, which drops plain spaces at
    // the edges and joins them inside, gets non-breaking ones.
    QCOMPARE(
        typesetter.toLatex(exportOptions), QStringLiteral("\\text{") + text + QLatin1Char('}'));
    QCOMPARE(typesetter.toMathML(exportOptions),
        QStringLiteral("<mml:mtext>") + QString(text).replace(QLatin1Char(' '), QChar(QChar::Nbsp))
            + QStringLiteral("</mml:mtext>"));

    // From the entry box too, in the format of its first run.
    WzFontColor bold;
    bold.font.setBold(true);
    MolvaneText formatted;
    QVERIFY(formatted.setFormattedText(text, {text}, {bold}, WzMOptions()));
    QCOMPARE(formatted.tokens.tokens.size(), 1);
    QCOMPARE(formatted.tokens.tokens.first().text, text);
    QVERIFY(formatted.tokens.tokens.first().format.font.bold());
    // The single token is what bounds the work; the clock only catches a hang, with room for a
    // loaded machine running the sanitizers.
    QVERIFY2(timer.elapsed() < 30000, qPrintable(QString::number(timer.elapsed())));

    // Painting is checked for the shorter text only; the megabyte row has shown by now what it is
    // there for.
    if (length > MolvaneText::longestTypesetText + 1)
        return;
    // Painted as typed on the baseline, as wide as the text.
    RecordingDevice device;
    WzQExtent extent;
    {
        QPainter painter(&device);
        extent = typesetter.draw(&painter, 10, 100, options);
    }
    QCOMPARE(device.recorded().joinedTexts(), text);
    QCOMPARE(device.recorded().texts.first().position, QPointF(10, 100));
    // One run means one width: the extent equals the advance of the whole text, with no rounding
    // for each token.
    QCOMPARE(extent.width, QFontMetricsF(options.Font, &device).horizontalAdvance(text));
}

void TestMolvaneText::textAtTheBoundIsTypeset()
{
    const QString text = QStringLiteral("h2o ").repeated(MolvaneText::longestTypesetText / 4);
    // Holds only if the bound is a multiple of four. If it is changed to another number, this line
    // fails first and the text must be built differently.
    QCOMPARE(text.size(), MolvaneText::longestTypesetText);
    MolvaneText typesetter;
    QVERIFY(typesetter.setText(text, WzMOptions()));
    const QList<WzMToken> &tokens = typesetter.tokens.tokens;
    // One token for each character and one for the space that typesetting appends.
    QCOMPARE(tokens.size(), text.size() + 1);
    // Looks at the first h2o and at the last, which starts four characters before the end, to show
    // that the text was classified up to its end.
    for (qsizetype i : {qsizetype(0), text.size() - 4}) {
        QCOMPARE(tokens.at(i).text, QStringLiteral("H"));
        QCOMPARE(tokens.at(i).type, int(WzMTokenType::Element));
        QCOMPARE(tokens.at(i + 1).role, int(WzMTokenRole::Subscript));
        QCOMPARE(tokens.at(i + 2).text, QStringLiteral("O"));
    }
}

void TestMolvaneText::setTextSkipsUnchangedText()
{
    MolvaneText typesetter;
    WzMOptions options;
    QVERIFY(typesetter.setText(QStringLiteral("h2o"), options));
    // H, 2, O and the appended space.
    QCOMPARE(typesetter.tokens.tokens.size(), 4);

    // Unchanged text and options: no work at all, so a mark on a token survives.
    typesetter.tokens.tokens[0].text = QStringLiteral("marked");
    QVERIFY(typesetter.setText(QStringLiteral("h2o"), options));
    QCOMPARE(typesetter.tokens.tokenText(0), QStringLiteral("marked"));
    // The export target is not among the options that cause new typesetting, so the mark on the
    // token must survive this change too.
    options.connectTarget = 1;
    QVERIFY(typesetter.setText(QStringLiteral("h2o"), options));
    QCOMPARE(typesetter.tokens.tokenText(0), QStringLiteral("marked"));

    // A change of options typesets again, with the options' font and colour on every token.
    options.FontColor = Qt::darkGreen;
    // The mark is gone afterwards, which proves that the tokens were built anew and not merely
    // recoloured.
    QVERIFY(typesetter.setText(QStringLiteral("h2o"), options));
    QCOMPARE(typesetter.tokens.tokenText(0), QStringLiteral("H"));
    for (const WzMToken &token : typesetter.tokens.tokens) {
        QCOMPARE(token.format.color, QColor(Qt::darkGreen));
        QCOMPARE(token.format.font, options.Font);
    }
    QCOMPARE(typesetter.options.FontColor, QColor(Qt::darkGreen));
}

void TestMolvaneText::emptyTextKeepsEarlierTokens()
{
    MolvaneText typesetter;
    QVERIFY(typesetter.setText(QStringLiteral("nacl"), WzMOptions()));
    // An empty text returns false and leaves the four letters and the appended space from before,
    // while the stored text does become empty. Callers therefore cannot take the tokens as a
    // picture of the text without looking at the result.
    QVERIFY(!typesetter.setText(QString(), WzMOptions()));
    QCOMPARE(typesetter.tokens.tokens.size(), 5);
    QVERIFY(typesetter.text.isEmpty());
    MolvaneText fresh;
    // The kept-space marker is taken out of the text, so a text made of it alone counts as empty.
    // A new object has no earlier tokens to keep.
    QVERIFY(!fresh.setFormattedText(QString(QChar(EngineMarker::KeptSpace)), {}, {}, WzMOptions()));
    QVERIFY(fresh.tokens.tokens.isEmpty());
}

void TestMolvaneText::formattedTextAppliesRuns()
{
    WzFontColor bold;
    bold.font.setBold(true);
    bold.color = Qt::red;
    WzFontColor italic;
    italic.font.setItalic(true);

    MolvaneText typesetter;
    // The marker stands between the two runs and belongs to neither; the runs list only visible
    // text, and the stored text must come out without it.
    const QString typed
        = QStringLiteral("Na") + QChar(EngineMarker::KeptSpace) + QStringLiteral("Cl 1/2");
    QVERIFY(typesetter.setFormattedText(
        typed, {QStringLiteral("Na"), QStringLiteral("Cl 1/2")}, {bold, italic}, WzMOptions()));
    QCOMPARE(typesetter.text, QStringLiteral("NaCl 1/2"));
    const QList<WzMToken> &tokens = typesetter.tokens.tokens;
    // The three characters 1/2 are one token; the appended space keeps the default font.
    QCOMPARE(tokens.size(), 7);
    QCOMPARE(tokens.at(5).text, QString(QChar(0x00BD)));
    QVERIFY(tokens.at(0).format.font.bold() && tokens.at(1).format.font.bold());
    QCOMPARE(tokens.at(1).format.color, QColor(Qt::red));
    QVERIFY(tokens.at(2).format.font.italic() && tokens.at(3).format.font.italic());
    // The italic run has no colour of its own, and it must stay unset instead of taking the red of
    // the run before it.
    QVERIFY(!tokens.at(2).format.color.isValid());
    QCOMPARE(tokens.at(6).format, WzFontColor());
    QCOMPARE(tokens.at(6).format.font.family(), QStringLiteral("Arial"));
}

void TestMolvaneText::queries_data()
{
    QTest::addColumn<QString>("text");
    // A text without a coefficient counts as 1 and one without a sign has charge 0, so these are
    // the values for nothing typed.
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("charge");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("ion");
    QTest::newRow("water with coefficient") << "2h2o" << 2 << "" << 0 << "H2O"
                                            << "H2O";
    // Of the two digits before the sign only the last belongs to the charge: 4 is a subscript and
    // the charge is -2.
    QTest::newRow("sulfate") << "so42-" << 1 << "" << -2 << "SO4"
                             << "SO42-";
    QTest::newRow("state symbol") << "nacl(aq)" << 1 << "(aq)" << 0 << "NaCl"
                                  << "NaCl";
    // The 5 is a coefficient inside the formula and is left out of it, while the leading count
    // stays 1.
    QTest::newRow("hydrate") << "cuso4.5h2o" << 1 << "" << 0 << "CuSO4.H2O"
                             << "CuSO4.H2O";
    QTest::newRow("sign only") << "na+" << 1 << "" << 1 << "Na"
                               << "Na+";
    QTest::newRow("known ion") << "fe3+" << 1 << "" << 3 << "Fe"
                               << "Fe3+";
    // Compare with the row above: in fe3+ the digit is taken as the charge, while in ab2+ it is a
    // count of the last element and the charge is the sign alone.
    QTest::newRow("count stays a count") << "ab2+" << 1 << "" << 1 << "aB2"
                                         << "aB2+";
    QTest::newRow("complex ion") << "[fe(cn)6]3-" << 1 << "" << -3 << "[Fe(CN)6"
                                 << "[Fe(CN)63-";
    QTest::newRow("two-digit coefficient") << "10h2o(l)" << 10 << "(l)" << 0 << "H2O"
                                           << "H2O";
    // Too large for an int, the count stops at the largest value, 2147483647, and does not wrap
    // round.
    QTest::newRow("huge coefficient") << "99999999999999h" << 2147483647 << "" << 0 << "H"
                                      << "H";
}

void TestMolvaneText::queries()
{
    QFETCH(QString, text);
    MolvaneText typesetter;
    typesetter.setText(text, WzMOptions());
    // QTEST takes the expected value from the column named, so these names must match those in
    // queries_data.
    QTEST(typesetter.leadingCount(), "count");
    QTEST(typesetter.stateText(), "state");
    QTEST(typesetter.charge(), "charge");
    QTEST(typesetter.formula(), "formula");
    QTEST(typesetter.getIonString(), "ion");
}

void TestMolvaneText::emptyListMeasuresAsLetterA()
{
    Canvas canvas;
    QPainter painter(&canvas.image);
    WzMTokenList list;
    // A list without tokens still needs a height, or a line holding only it would collapse. It
    // takes the height and descent of an A in the default font and has no width.
    const WzQExtent extent = list.measure(&painter, WzMOptions());
    const QFontMetricsF metrics(WzFontColor().font, &canvas.image);
    QCOMPARE(extent.width, 0.0);
    QCOMPARE(extent.height, metrics.size(0, QStringLiteral("A")).height());
    QCOMPARE(extent.depth, metrics.descent());
}

void TestMolvaneText::arrowWidth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("arrowWidth");
    // The number is a width in units where it is positive, and a code for the two cases that
    // depend on the font.
    QTest::addColumn<int>("expected"); // -1: the margin alone; -2: margin plus the text
    // 3.0 x 20 = 60, and 1.5 x 20 = 30 for the equilibrium arrow in the next row.
    QTest::newRow("bare arrow is ArrowWidth x 20") << "=>" << 3.0 << 60;
    QTest::newRow("bare equilibrium arrow") << "<>" << 1.5 << 30;
    QTest::newRow("zero ArrowWidth leaves the margin") << "=>" << 0.0 << -1;
    QTest::newRow("long text widens the arrow") << "=mmmmmmmmmmmmmmmmmmmmmmmm>" << 3.0 << -2;
}

void TestMolvaneText::arrowWidth()
{
    QFETCH(QString, text);
    QFETCH(double, arrowWidth);
    QFETCH(int, expected);
    WzMOptions options = sansOptions();
    options.ArrowWidth = arrowWidth;
    Canvas canvas;
    QPainter painter(&canvas.image);
    MolvaneText typesetter;
    typesetter.setText(text, options);
    // Measuring the list comes first, since the arrow is then measured with the list's offsets.
    typesetter.tokens.measure(&painter, options);
    WzMToken &arrow = typesetter.tokens.tokens[0];
    const WzQExtent extent = arrow.measure(&painter, options, typesetter.tokens.offsets);
    // The margin around arrow text is one raise unit of the text's font.
    const double margin = raiseUnit(options.Font, &canvas.image);
    if (expected == -1) {
        QCOMPARE(extent.width, margin);
    } else if (expected == -2) {
        const WzQExtent textExtent = arrow.upper->measure(&painter, options);
        // Makes sure that the text really is wider than the plain arrow of 60; with a narrower one
        // the row would not test the widening.
        QVERIFY(textExtent.width > 60);
        QCOMPARE(extent.width, margin + textExtent.width);
    } else {
        QCOMPARE(extent.width, double(expected));
    }
}

void TestMolvaneText::quotedArrowTextKeepsItsSpaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("pointSize");
    QTest::newRow("above, at the size of a worksheet") << "N2 + 3H2 =\"Fe catalyst\"> 2NH3"
                                                       << "Fe catalyst" << 12.0;
    // The two arrow texts are joined without a gap, in the order they are drawn: the one above
    // ends in C and the one below starts with 2.
    QTest::newRow("above and below") << "2SO2 + O2 <\"V2O5, 450 \u00B0C\",\"2 atm\"> 2SO3"
                                     << "V2O5, 450 \u00B0C2 atm" << 12.0;
    QTest::newRow("large") << "=\"Fe catalyst\">"
                           << "Fe catalyst" << 40.0;
}

void TestMolvaneText::quotedArrowTextKeepsItsSpaces()
{
    // Quoted arrow text is drawn as typed: every character, each space included, starts where
    // the advances before it end, on the screen as in the image and the SVG, which all paint
    // through the same drawing. Cut to whole units, a space at arrow-text size lost its width.
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(double, pointSize);
    WzMOptions options;
    options.Font.setPointSizeF(pointSize);
    RecordingDevice device;
    {
        QPainter painter(&device);
        MolvaneText typesetter;
        typesetter.setText(text, options);
        typesetter.draw(&painter, 10, 200, options);
    }
    QFont arrowFont = options.Font;
    // Arrow text is set at TextArrow times the text size, and this size is also how the test tells
    // it from the rest of the equation.
    arrowFont.setPointSizeF(pointSize * options.TextArrow);
    const QFontMetricsF metrics(arrowFont, &device);
    // The arrow's texts in the order drawn, each with where it starts.
    QList<RecordingEngine::Text> arrowTexts;
    for (const RecordingEngine::Text &drawn : device.recorded().texts) {
        // Sizes are fractions, so they are compared with a small tolerance.
        if (qAbs(drawn.font.pointSizeF() - arrowFont.pointSizeF()) < 0.01)
            arrowTexts.append(drawn);
    }
    // Where each drawn piece stands in the shown text; a space may reach the engine or not.
    QList<qsizetype> at;
    qsizetype from = 0;
    for (const RecordingEngine::Text &piece : std::as_const(arrowTexts)) {
        if (piece.text.trimmed().isEmpty())
            continue;
        // The search goes on from the end of the last match, so a letter that occurs twice, like
        // the a in catalyst, is matched in the order drawn and not to its first place again.
        const qsizetype found = shown.indexOf(piece.text, from);
        QVERIFY2(found >= 0, qPrintable(piece.text + QStringLiteral(" is not in ") + shown));
        at.append(found);
        from = found + piece.text.size();
    }
    QList<RecordingEngine::Text> pieces;
    for (const RecordingEngine::Text &piece : std::as_const(arrowTexts)) {
        if (!piece.text.trimmed().isEmpty())
            pieces.append(piece);
    }
    // Adds up single characters instead of measuring the whole piece, because the expected place
    // is the sum of the advances before it; measuring the piece at once could include kerning.
    auto advance = [&](qsizetype first, qsizetype end) {
        double width = 0;
        for (qsizetype i = first; i < end; ++i)
            width += metrics.horizontalAdvance(shown.at(i));
        return width;
    };
    int spacesCrossed = 0;
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i) {
        // A change of baseline means that the next piece starts the text below the arrow, so the
        // two are not neighbours.
        if (pieces.at(i + 1).position.y() != pieces.at(i).position.y())
            continue;
        // In Fe catalyst the e stands at 1 and the c at 3: the piece between them holds one space,
        // and the expected gap is the advance of e plus that of the space.
        spacesCrossed += int(shown.mid(at.at(i), at.at(i + 1) - at.at(i)).count(QLatin1Char(' ')));
        const double expected = advance(at.at(i), at.at(i + 1));
        const double gap = pieces.at(i + 1).position.x() - pieces.at(i).position.x();
        QVERIFY2(qAbs(gap - expected) < 0.01,
            qPrintable(QStringLiteral("'%1' at %2, then '%3' at %4, %5 after it")
                           .arg(pieces.at(i).text)
                           .arg(pieces.at(i).position.x())
                           .arg(pieces.at(i + 1).text)
                           .arg(pieces.at(i + 1).position.x())
                           .arg(expected)));
    }
    // Without a space crossed the loop would prove nothing about spaces, so at least one is
    // demanded.
    QVERIFY(spacesCrossed >= 1);
    QVERIFY(arrowTexts.size() > 1);
}

void TestMolvaneText::scriptOffsetsFollowLevels_data()
{
    QTest::addColumn<double>("levelSuper");
    QTest::addColumn<double>("levelSub");
    // With h as the raise unit, the default levels lift a superscript by 0.7 h and lower a
    // subscript by 0.3 h. The second row gives 1.0 h and 0.7 h: smaller levels move both further
    // from the line.
    QTest::newRow("default levels") << 0.5 << 0.5;
    QTest::newRow("raised and lowered further") << 0.2 << 0.1;
}

void TestMolvaneText::scriptOffsetsFollowLevels()
{
    QFETCH(double, levelSuper);
    QFETCH(double, levelSub);
    WzMOptions options = sansOptions();
    options.LevelSuper = levelSuper;
    options.LevelSub = levelSub;
    Canvas canvas;
    QPainter painter(&canvas.image);
    MolvaneText typesetter;
    typesetter.setText(QStringLiteral("o2-"), options);
    typesetter.tokens.measure(&painter, options);
    const double h = raiseUnit(options.Font, &canvas.image);
    // If the font were missing or tiny, h would be near zero and wrong factors would go unnoticed.
    QVERIFY(h > 10);

    const QFontMetricsF superMetrics(scaled(options.Font, 0.6), &canvas.image);
    const WzQExtent charge
        = typesetter.tokens.tokens[1].measure(&painter, options, typesetter.tokens.offsets);
    QCOMPARE(charge.depth, 0.0);
    // The raise is 1.2 h less the level times h, added to the ascent of the small font: 1.2 - 0.5
    // = 0.7 by default. A raised token reaches nothing below the baseline, so its depth is 0.
    QCOMPARE(charge.height, superMetrics.ascent() + (1.2 - levelSuper) * h);

    MolvaneText water;
    water.setText(QStringLiteral("h2o"), options);
    water.tokens.measure(&painter, options);
    const QFontMetricsF subMetrics(scaled(options.Font, 0.6), &canvas.image);
    const WzQExtent count = water.tokens.tokens[1].measure(&painter, options, water.tokens.offsets);
    // The drop is 0.8 h less the level times h: 0.8 - 0.1 = 0.7 in the second row. The height on
    // the next line is the full one, from top to bottom, so it contains this depth.
    QCOMPARE(count.depth, subMetrics.descent() + (0.8 - levelSub) * h);
    QCOMPARE(count.height, subMetrics.ascent() + count.depth);
    QCOMPARE(count.width, subMetrics.horizontalAdvance(QStringLiteral("2")));
}

void TestMolvaneText::minusChargeIsEnDash()
{
    const WzMOptions options = sansOptions();
    Canvas canvas;
    QPainter painter(&canvas.image);
    MolvaneText typesetter;
    typesetter.setText(QStringLiteral("cl-"), options);
    typesetter.tokens.measure(&painter, options);
    const WzQExtent minus
        = typesetter.tokens.tokens[2].measure(&painter, options, typesetter.tokens.offsets);
    // Token 2 is the sign after c and l. As a charge it is set at 0.6 of the text size, so the
    // expected width is taken at that size.
    const QFontMetricsF metrics(scaled(options.Font, 0.6), &canvas.image);
    QCOMPARE(minus.width, metrics.horizontalAdvance(QString(QChar(0x2013))));
    // Makes sure that the font gives the two signs different widths; with equal ones the check
    // above could not tell them apart.
    QVERIFY(minus.width != metrics.horizontalAdvance(QStringLiteral("-")));
}

void TestMolvaneText::paintingPutsInkWhereMeasured_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("equation with states") << "2h2(g) + o2(g) => 2h2o(l)";
    QTest::newRow("ion with charge") << "co32-(aq)";
    QTest::newRow("arrow texts and prefix") << "{238,92}u =heat,cat> deh nu_";
    QTest::newRow("options dialog sample") << "co32-(aq)<>{238,92}U=\"ABOVE\",\"BELOW\">";
}

// Draws a text and compares the box that draw returns with the pixels really inked, so that
// measuring and painting cannot drift apart.
void TestMolvaneText::paintingPutsInkWhereMeasured()
{
    QFETCH(QString, text);
    const WzMOptions options = sansOptions(16);
    Canvas canvas;
    const int x = 20;
    const int y = 120;
    MolvaneText typesetter;
    const WzQExtent extent = canvas.draw(typesetter, text, options, x, y);
    const QRect ink = canvas.ink();
    QVERIFY(!ink.isNull());
    // The extent's height runs from top to bottom, so height less depth is the part above the
    // baseline, and the box starts that far above y.
    const QRectF measured(x, y - (extent.height - extent.depth), extent.width, extent.height);
    // Glyph side bearings may reach a pixel or two past the advance box.
    QVERIFY2(measured.adjusted(-3, -3, 3, 3).contains(QRectF(ink)),
        qPrintable(QStringLiteral("ink %1,%2 %3x%4 outside %5,%6 %7x%8")
                       .arg(ink.x())
                       .arg(ink.y())
                       .arg(ink.width())
                       .arg(ink.height())
                       .arg(measured.x())
                       .arg(measured.y())
                       .arg(measured.width())
                       .arg(measured.height())));
    // The ink spans most of the measured width and reaches below the baseline.
    QVERIFY(ink.width() > extent.width * 0.8);
    // Each text in the table has a subscript, a bracket or some other part that goes below the
    // line.
    QVERIFY(ink.bottom() > y);
}

void TestMolvaneText::equilibriumArrowStyles_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("inked");
    // A record that stores no style draws the sign of an equilibrium, not the resonance arrow.
    QTest::newRow("new record: two half-headed lines") << -1 << "<>" << true;
    QTest::newRow("half heads") << 0 << "<>" << true;
    QTest::newRow("full heads") << 1 << "<>" << true;
    QTest::newRow("two half-headed lines") << 2 << "<>" << true;
    QTest::newRow("two full-headed lines") << 3 << "<>" << true;
    QTest::newRow("no arrow") << 5 << "<>" << false;
    // The style hides the lines and heads but must not hide the text typed for the arrow.
    QTest::newRow("no arrow but its text") << 5 << "<mmm>" << true;
}

void TestMolvaneText::equilibriumArrowStyles()
{
    QFETCH(int, style);
    QFETCH(QString, text);
    QFETCH(bool, inked);
    WzMOptions options = sansOptions(40);
    // The row for a new record leaves the option alone and so tests its default value.
    if (style >= 0)
        options.EquilibriumArrow = style;
    Canvas canvas;
    MolvaneText typesetter;
    canvas.draw(typesetter, text, options, 20, 100);
    const QRect ink = canvas.ink();
    QCOMPARE(!ink.isNull(), inked);
    // Without lines there is nothing to count; what remains for style 5 is at most text.
    if (style == 5 || !inked)
        return;
    // Lines run from half the margin after the start to half the margin before the end.
    const double h = raiseUnit(options.Font, &canvas.image);
    QVERIFY(qAbs(ink.left() - (20 + h / 4)) <= 2);
    // The 60 is the length of a bare arrow at the default ArrowWidth, 3 x 20. It does not grow
    // with the 40-point font, while the gap at its ends does.
    QVERIFY(qAbs(ink.right() - (20 + 60 - h / 4)) <= 2);
    const int lines = style >= 2 || style < 0 ? 2 : 1;
    // Count the bands of rows that a long line inks (a pen may ink two rows).
    int bands = 0;
    bool inBand = false;
    for (int row = ink.top(); row <= ink.bottom(); ++row) {
        int count = 0;
        for (int column = ink.left(); column <= ink.right(); ++column)
            count += canvas.image.pixel(column, row) != qRgb(255, 255, 255);
        // A row counts as part of a line when more than four fifths of the ink's width is filled,
        // which leaves out the rows that only the heads touch.
        const bool longInk = count > ink.width() * 0.8;
        // Counts the change from a bare row to a filled one, so a line that is two pixels thick
        // counts once.
        bands += longInk && !inBand;
        inBand = longInk;
    }
    QCOMPARE(bands, lines);
}

void TestMolvaneText::arrowTextsSitAboveAndBelowTheLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("arrowWidth");
    QTest::addColumn<bool>("above");
    // ArrowWidth 10 gives an arrow of 200 units, far longer than mm, so the text has to be
    // centred. With 3.0 the eight letters are meant to be longer than the arrow and set its width
    // themselves.
    QTest::newRow("short text above a long arrow") << "<mm>" << 10.0 << true;
    QTest::newRow("short text below a long arrow") << "<,mm>" << 10.0 << false;
    QTest::newRow("text that sets the arrow's width, above") << "<mmmmmmmm>" << 3.0 << true;
    QTest::newRow("text that sets the arrow's width, below") << "<,mmmmmmmm>" << 3.0 << false;
}

void TestMolvaneText::arrowTextsSitAboveAndBelowTheLine()
{
    // Style 5 draws no arrow lines, so all the ink is the arrow's text.
    QFETCH(QString, text);
    QFETCH(double, arrowWidth);
    QFETCH(bool, above);
    WzMOptions options = sansOptions(40);
    options.EquilibriumArrow = 5;
    options.ArrowWidth = arrowWidth;
    Canvas canvas;
    const int x = 30;
    const int y = 120;
    MolvaneText typesetter;
    canvas.draw(typesetter, text, options, x, y);
    // The typesetter's own offsets, filled while drawing; entry 2 is the height above the baseline
    // that parts the text above from the text below.
    const WzMOffsets &offsets = typesetter.tokens.offsets;
    const QRect ink = canvas.ink();
    QVERIFY(!ink.isNull());
    // Screen rows grow downwards, so text above the line has its lowest ink at a smaller y than
    // the line, and text below has its highest ink at a larger one.
    if (above)
        QVERIFY(ink.bottom() < y - offsets[2]);
    else
        QVERIFY(ink.top() > y - offsets[2]);
    // Centred on the arrow: as much room before the text as after it.
    QPainter painter(&canvas.image);
    WzMToken &arrow = typesetter.tokens.tokens[0];
    const double width = arrow.measure(&painter, options, offsets).width;
    WzMTokenList &arrowText = above ? *arrow.upper : *arrow.lower;
    const double textWidth = arrowText.measure(&painter, options).width;
    // Half of the room left over stands before the text, cut to whole units: a width of 200 and a
    // text of 75 give 62.5 and so 62. The letter m may begin up to three pixels later because of
    // its side bearing.
    const double textStart = x + std::trunc((width - textWidth) / 2);
    QVERIFY2(ink.left() >= textStart && ink.left() <= textStart + 3,
        qPrintable(QStringLiteral("ink from %1, text from %2").arg(ink.left()).arg(textStart)));
}

void TestMolvaneText::nucleonPrefixNumbersAreRightAligned_data()
{
    QTest::addColumn<QString>("text");
    // The first row has the longer number above, the second below, so both must be able to set the
    // width to which the shorter one is pushed.
    QTest::newRow("wider mass number") << "{238,9}";
    QTest::newRow("wider atomic number") << "{1,92}";
}

void TestMolvaneText::nucleonPrefixNumbersAreRightAligned()
{
    QFETCH(QString, text);
    const WzMOptions options = sansOptions(40);
    Canvas canvas;
    const int x = 30;
    const int y = 120;
    MolvaneText typesetter;
    canvas.draw(typesetter, text, options, x, y);
    // The mass number stands clear above the baseline, the atomic number reaches below it.
    const double h = raiseUnit(options.Font, &canvas.image);
    // A row a third of the way up the letters parts the two numbers, so each can be looked at on
    // its own.
    const int split = int(y - 0.35 * h);
    const QRect mass = canvas.ink(0, split);
    const QRect atomic = canvas.ink(split + 1);
    QVERIFY(!mass.isNull() && !atomic.isNull());
    QVERIFY(mass.bottom() < y - 0.5 * h);
    QVERIFY(atomic.bottom() > y);
    // The right edges agree within two pixels, as different last digits have different side
    // bearings.
    QVERIFY2(qAbs(mass.right() - atomic.right()) <= 2,
        qPrintable(QStringLiteral("right edges %1 and %2").arg(mass.right()).arg(atomic.right())));
    // The longer number starts at x: the prefix is no wider than it needs to be.
    QVERIFY(std::min(mass.left(), atomic.left()) <= x + 3);
}

void TestMolvaneText::alignmentShiftsInk_data()
{
    QTest::addColumn<int>("horizontal");
    QTest::addColumn<int>("vertical");
    // A vertical value of -1 leaves the text on its baseline, as the rows for horizontal placement
    // need it.
    QTest::newRow("left on the baseline") << 1 << -1;
    QTest::newRow("right") << 2 << -1;
    QTest::newRow("centre") << 4 << -1;
    QTest::newRow("top") << 1 << 32;
    QTest::newRow("bottom") << 1 << 64;
    QTest::newRow("vertical centre") << 1 << 128;
}

void TestMolvaneText::alignmentShiftsInk()
{
    QFETCH(int, horizontal);
    QFETCH(int, vertical);
    const WzMOptions options = sansOptions();
    Canvas canvas;
    WzQExtent extent;
    const int x = 350;
    const int y = 110;
    {
        QPainter painter(&canvas.image);
        MolvaneText typesetter;
        // Both alignments are set on the typesetter before it draws; they shift the whole text
        // around the point given to draw.
        typesetter.horizontalAlignment = horizontal;
        typesetter.verticalAlignment = vertical;
        typesetter.setText(QStringLiteral("HHHH"), options);
        extent = typesetter.draw(&painter, x, y, options);
    }
    const QRect ink = canvas.ink();
    const double ascent = extent.height - extent.depth;
    // The point is the right edge for 2, the middle for 4 and the left edge otherwise.
    const double left = horizontal == 2 ? x - extent.width
        : horizontal == 4               ? x - extent.width / 2
                                        : x;
    // With a height of 24 and a depth of 5 the ascent is 19: at y = 110 the baseline comes to 129
    // for top, 105 for bottom and 117 for the centre.
    const double baseline = vertical == 32 ? y + ascent
        : vertical == 64                   ? y - extent.depth
        : vertical == 128                  ? y + extent.height / 2 - extent.depth
                                           : y;
    // The text is four times H, whose stems start close to the edge and which has nothing below
    // the baseline, so the ink shows the alignment directly. Three pixels allow for the side
    // bearing.
    QVERIFY(qAbs(ink.left() - left) <= 3);
    // The letters H stand on the baseline.
    QVERIFY(qAbs(ink.bottom() + 1 - baseline) <= 2);
}

void TestMolvaneText::greekLettersAreDrawnAsGreek()
{
    // Whether this platform's Symbol family draws Greek at the Latin positions or by the Greek
    // code points, the alpha typed as $al shows as an alpha, never as a Latin a.
    WzMOptions options;
    options.Font = QFont(QStringLiteral("Liberation Sans"), 30);
    // Paints one text in one family at the same place and size as the typesetter will, so that
    // whole images can be compared pixel by pixel.
    auto render = [&](const QString &family, const QString &text) {
        Canvas canvas;
        QPainter painter(&canvas.image);
        QFont font = options.Font;
        font.setFamily(family);
        painter.setFont(font);
        painter.drawText(20, 100, text);
        return canvas.image;
    };
    Canvas typeset;
    {
        QPainter painter(&typeset.image);
        MolvaneText typesetter;
        typesetter.setText(QStringLiteral("$al"), options);
        typesetter.draw(&painter, 20, 100, options);
    }
    QVERIFY(!typeset.ink().isNull());
    const QImage symbolLatin = render(QStringLiteral("Symbol"), QStringLiteral("a"));
    const QImage symbolGreek = render(QStringLiteral("Symbol"), QString(QChar(0x03B1)));
    // Either encoding is accepted, because which of the two images shows an alpha depends on the
    // Symbol font found on the machine.
    QVERIFY(typeset.image == symbolLatin || typeset.image == symbolGreek);
    // Rules out the one wrong result that might look right to the test above, a plain a in the
    // text's own font.
    QVERIFY(typeset.image != render(options.Font.family(), QStringLiteral("a")));
}

void TestMolvaneText::drawsIntoSvg()
{
    QBuffer svg;
    QSvgGenerator generator;
    generator.setOutputDevice(&svg);
    generator.setSize(QSize(400, 100));
    generator.setResolution(96);
    WzQExtent extent;
    {
        // The generator writes its closing part when the painter ends, so the block must close
        // before the buffer is read.
        QPainter painter(&generator);
        MolvaneText typesetter;
        const WzMOptions options = sansOptions();
        typesetter.setText(QStringLiteral("h2o =heat> ca2+"), options);
        extent = typesetter.draw(&painter, 10, 60, options);
    }
    const QString text = QString::fromUtf8(svg.data());
    QVERIFY(extent.width > 100);
    // Every drawn token is a text element and the reaction arrow is three lines: the shaft
    // and the two strokes of its head.
    QCOMPARE(text.count(QStringLiteral("<polyline")), 3);
    QCOMPARE(text.count(QStringLiteral("<text")), 15);
    // Counts and charges are set at 0.6 of the 20-point text (26.67 px at 96 dpi).
    QVERIFY(text.contains(QStringLiteral("font-size=\"16\"")));
}

void TestMolvaneText::svgOfControlCharactersIsWellFormed_data()
{
    // XML 1.0 forbids most control characters and U+FFFF, even as references, so they must not get
    // into the SVG. Tab and delete are allowed but are tested along with them.
    QTest::addColumn<QString>("text");
    QTest::newRow("in a formula") << QString::fromUtf16(u"h2\u0001o");
    QTest::newRow("in quoted text") << QString::fromUtf16(u"\"a\u0007b\"");
    QTest::newRow("in arrow text") << QString::fromUtf16(u"=a\u001Bb,c\u0000>");
    QTest::newRow("tab, delete and a non-character") << QString::fromUtf16(u"na\tcl \u007F \uFFFF");
}

void TestMolvaneText::svgOfControlCharactersIsWellFormed()
{
    QFETCH(QString, text);
    QBuffer svg;
    QSvgGenerator generator;
    generator.setOutputDevice(&svg);
    generator.setSize(QSize(400, 100));
    {
        QPainter painter(&generator);
        MolvaneText typesetter;
        const WzMOptions options = sansOptions();
        typesetter.setText(text, options);
        typesetter.draw(&painter, 10, 60, options);
    }
    // Reads the file to its end, counting the text elements on the way; one forbidden character
    // makes the reader stop with an error.
    QXmlStreamReader reader(svg.data());
    int texts = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement
            && reader.name() == QLatin1String("text"))
            ++texts;
    }
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    // The letters around the control character must still be drawn; leaving the whole text out
    // would also be well formed.
    QVERIFY(texts > 2);
}

void TestMolvaneText::boundingRectCachesUntilRetypeset()
{
    Canvas canvas;
    QPainter painter(&canvas.image);
    MolvaneText typesetter;
    WzMOptions options = sansOptions();
    typesetter.setText(QStringLiteral("h2so4"), options);
    const WzQExtent first = typesetter.boundingRect(&painter, options);
    QVERIFY(first.width > 0);
    WzMOptions bigger = sansOptions(40);
    // The second call passes larger options and still gets the first result: the box is kept until
    // the text is typeset again, so a caller who changes options must call setText before asking.
    QCOMPARE(typesetter.boundingRect(&painter, bigger), first);
    typesetter.setText(QStringLiteral("h2so4"), bigger);
    // The text is the same but the options differ, so setText does typeset again. Twice the font
    // size should give about twice the width; 1.5 leaves room for rounding.
    QVERIFY(typesetter.boundingRect(&painter, bigger).width > first.width * 1.5);
}

void TestMolvaneText::damagedOptionsDrawWithoutHarm_data()
{
    QTest::addColumn<double>("value");
    // Each value is put into all nine width, level and size options at once. The not-a-number row
    // matters most, since comparisons with it are false and simple range checks let it through.
    QTest::newRow("not a number") << std::nan("");
    QTest::newRow("undefined-number marker") << 1000000000001.2;
    QTest::newRow("negative") << -3.0;
    QTest::newRow("zero") << 0.0;
}

void TestMolvaneText::damagedOptionsDrawWithoutHarm()
{
    // Options read from a damaged document can hold any double.
    QFETCH(double, value);
    WzMOptions options = sansOptions();
    // Pointers to the fields let one loop spoil them all; a new numeric option has to be added to
    // this list to be covered.
    for (double *field : {&options.ArrowWidth, &options.LevelArrow, &options.LevelSuper,
             &options.LevelSub, &options.LevelPhase, &options.TextArrow, &options.TextSuper,
             &options.TextSub, &options.TextPhase})
        *field = value;
    // A style outside the known ones, to go with the damaged numbers.
    options.EquilibriumArrow = -7;
    // The text uses each part that the options control: a prefix, a charge, a state, both kinds of
    // arrow with texts, and the barred nu.
    const QString text = QStringLiteral("{238,92}u + co32-(aq) =heat,cat> nu_ <ab,cd>");
    Canvas canvas;
    {
        QPainter painter(&canvas.image);
        MolvaneText typesetter;
        QVERIFY(typesetter.setText(text, options));
        typesetter.draw(&painter, 10, 100, options);
        typesetter.boundingRect(&painter, options);
        WzMOptions exportOptions = options;
        // The damaged value is used as the scale too, as Word's sizes are worked out from it.
        QVERIFY(xmlError(typesetter.toWord(exportOptions, value), true).isEmpty());
        // Levels and sizes do not reach the LaTeX text; the arrow style does.
        WzMOptions plain;
        // The arrow style is copied because it does change the LaTeX; after that the two outputs
        // must be equal.
        plain.EquilibriumArrow = options.EquilibriumArrow;
        MolvaneText plainTypesetter;
        plainTypesetter.setText(text, plain);
        QCOMPARE(typesetter.toLatex(exportOptions), plainTypesetter.toLatex(plain));
    }
    // Drawing must not only end but also leave something visible.
    QVERIFY(!canvas.ink().isNull());
}

void TestMolvaneText::exportsMatchGoldens_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    for (const QString &format : {QStringLiteral("latex"), QStringLiteral("libreoffice"),
             QStringLiteral("mathml"), QStringLiteral("word")}) {
        const auto pairs = goldenPairs(format);
        // Missing or cut-off tables would otherwise give few rows or none, and the test would pass
        // without checking anything.
        QVERIFY2(pairs.size() >= 10, qPrintable(format));
        for (const auto &pair : pairs)
            QTest::addRow("%s %s", qPrintable(format), qPrintable(pair.first))
                << format << pair.first << pair.second;
    }
}

void TestMolvaneText::exportsMatchGoldens()
{
    QFETCH(QString, format);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    // Compared as a whole, character by character, so any change in the markup needs a new line in
    // the table.
    QCOMPARE(exportAs(format, text), expected);
}

void TestMolvaneText::exportSetsTarget()
{
    MolvaneText typesetter;
    typesetter.setText(QStringLiteral("h2o"), WzMOptions());
    // Each exporter with the number it must leave in the options; wrapping them in one function
    // type lets the loop treat them alike.
    const std::pair<std::function<QString(WzMOptions &)>, int> exporters[] = {
        {[&](WzMOptions &o) { return typesetter.toLatex(o); }, 9},
        {[&](WzMOptions &o) { return typesetter.toLibreOffice(o); }, 7},
        {[&](WzMOptions &o) { return typesetter.toMathML(o); }, 8},
        {[&](WzMOptions &o) { return typesetter.toWord(o, 1.0); }, 1},
    };
    for (const auto &[exporter, target] : exporters) {
        WzMOptions options;
        QVERIFY(!exporter(options).isEmpty());
        // The number is written into the caller's options, while the options kept by the
        // typesetter stay at 0. That is why one typeset text can be exported in several formats in
        // a row.
        QCOMPARE(options.connectTarget, target);
        QCOMPARE(typesetter.options.connectTarget, 0);
    }
}

void TestMolvaneText::wordSpansCarryFormat()
{
    WzFontColor bold;
    // The sizes are chosen so that the scaled ones are easy to tell apart: with the scale 2.0
    // below, 15 becomes 7.5 and 9 becomes 4.5.
    bold.font = QFont(QStringLiteral("Arial"), 15);
    bold.font.setBold(true);
    bold.color = QColor(255, 0, 0);
    WzFontColor black;
    black.font = QFont(QStringLiteral("Arial"), 9);
    black.color = Qt::black;
    MolvaneText typesetter;
    WzMOptions options;
    options.connectTarget = 1;
    // The border between the runs falls inside the symbol Na, so the two letters of one element
    // must carry different formats.
    typesetter.setFormattedText(QStringLiteral("Na(aq)"),
        {QStringLiteral("N"), QStringLiteral("a(aq)")}, {bold, black}, options);
    const QString word = typesetter.toWord(options, 2.0);
    // Sizes are divided by the scale, and the state is smaller again: 4.5 x 0.8 = 3.6. The red is
    // written out, while black, as the default, is left out of its span.
    QVERIFY2(word.startsWith(QStringLiteral("<b><span style='font-size:7.5pt;"
                                            "font-family:\"Arial\";color:#ff0000;'><m:r>N</m:r>"
                                            "</span></b><span style='font-size:4.5pt;"
                                            "font-family:\"Arial\";'><m:r>a</m:r></span>"
                                            "<i><span style='font-size:3.6pt;")),
        qPrintable(word));
    QVERIFY(xmlError(word, true).isEmpty());
}

void TestMolvaneText::wordKeepsTextBelowArrows_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("texts above and below") << "2h2o =heat,cat> x";
    QTest::newRow("text below only") << "<,h2o>";
    QTest::newRow("texts of two arrows") << "=a,b> c <d,e>";
}

void TestMolvaneText::wordKeepsTextBelowArrows()
{
    // A text typeset for the screen and then written for Word shows the same letters, in the
    // same order, as one typeset for Word from the start.
    QFETCH(QString, text);
    // Takes out tags, non-breaking spaces and plain spaces, so only the letters and their order
    // are compared; the markup around them may differ.
    auto letters = [](QString word) {
        static const QRegularExpression tags(QStringLiteral("<[^>]*>|&nbsp;| "));
        return word.remove(tags);
    };
    MolvaneText forScreen;
    // Typeset with the default target first: this is the path of a text shown on the screen and
    // exported later.
    forScreen.setText(text, WzMOptions());
    WzMOptions options;
    const QString word = forScreen.toWord(options, 1.0);
    QCOMPARE(letters(word), letters(exportAs(QStringLiteral("word"), text)));
    QVERIFY(xmlError(word, true).isEmpty());
}

void TestMolvaneText::latexParsesWithKatex()
{
    const KatexCheck katex;
    // Without node there is nothing to run, so the test is skipped; node without KaTeX is an
    // incomplete setup and fails.
    if (katex.node.isEmpty())
        QSKIP("node is not installed");
    QVERIFY2(katex.katexInstalled(), "KaTeX is missing: run scripts/install-deps.sh");
    // KaTeX checks strictly, as LaTeX would, except where the typed text holds characters
    // outside its fonts (LaTeX reads them through its UTF-8 input, KaTeX does not know them).
    // Every export of the golden table is checked strictly.
    auto typedAscii = [](const QString &text) {
        return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    };
    QStringList strictLines;
    QStringList lenientLines;
    const QStringList golden = goldenInputs();
    for (const QString &text : golden + awkwardInputs() + randomTexts(200)) {
        const QString latex = exportAs(QStringLiteral("latex"), text);
        // Each export is handed over as one line and counted as one, so a line break inside would
        // upset the count below.
        QVERIFY(!latex.contains(QLatin1Char('\n')));
        // Going to UTF-8 and back changes a lone surrogate into the replacement character, so
        // equality shows that none is left.
        QCOMPARE(QString::fromUtf8(latex.toUtf8()), latex);
        (golden.contains(text) || typedAscii(text) ? strictLines : lenientLines).append(latex);
    }
    // The ASCII texts among the others must have joined the golden ones; if not, the sorting above
    // has gone wrong.
    QVERIFY(strictLines.size() > golden.size());
    for (const bool strict : {true, false}) {
        const QStringList &lines = strict ? strictLines : lenientLines;
        QString report;
        QVERIFY2(katex.run(strict ? QStringList() : QStringList {QStringLiteral("--lenient")},
                     lines, report),
            qPrintable(report));
        // The report must name the full number of lines and the mode, so a run that stopped early
        // or ignored its switch does not pass.
        QVERIFY2(
            report.contains(QStringLiteral("%1 parsed, 0 failed (strict: %2)")
                                .arg(lines.size())
                                .arg(strict ? QStringLiteral("error") : QStringLiteral("ignore"))),
            qPrintable(report));
    }
}

void TestMolvaneText::markupIsWellFormedXml_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("text");
    for (const QString &format : {QStringLiteral("mathml"), QStringLiteral("word")}) {
        // The golden texts are checked here as well as against their tables, because an expected
        // text can itself be broken XML.
        for (const QString &text : goldenInputs() + awkwardInputs())
            QTest::addRow("%s %s", qPrintable(format), qPrintable(text)) << format << text;
    }
}

void TestMolvaneText::markupIsWellFormedXml()
{
    QFETCH(QString, format);
    QFETCH(QString, text);
    const QString markup = exportAs(format, text);
    // This character sequence must not be left over in finished markup.
    QVERIFY(!markup.contains(QStringLiteral("%!%")));
    // The base of mmultiscripts is required, also where no symbol follows a prefix.
    QVERIFY(!markup.contains(QStringLiteral("<mml:mmultiscripts><mml:mprescripts/>")));
    // Consumers read it as UTF-8, which cannot carry a lone surrogate.
    QCOMPARE(QString::fromUtf8(markup.toUtf8()), markup);
    const QString error = xmlError(markup, format == QLatin1String("word"));
    QVERIFY2(error.isEmpty(), qPrintable(error + QStringLiteral(": ") + markup));
}

void TestMolvaneText::randomTextsSurvive()
{
    const WzMOptions options = sansOptions(12);
    Canvas canvas;
    QPainter painter(&canvas.image);
    for (const QString &text : randomTexts(400)) {
        // A new typesetter for each text, so nothing is carried over from the one before; the
        // painter and canvas are shared, as the picture itself is not looked at.
        MolvaneText typesetter;
        QVERIFY(typesetter.setText(text, options));
        typesetter.draw(&painter, 10, 100, options);
        WzMOptions exportOptions;
        const QString latex = typesetter.toLatex(exportOptions);
        // The typed text goes into the message, since the data of a random test has no row name to
        // find it by.
        QVERIFY2(latexBracesBalance(latex), qPrintable(text + QStringLiteral(" -> ") + latex));
        const QString mathml = typesetter.toMathML(exportOptions);
        QVERIFY2(
            xmlError(mathml, false).isEmpty(), qPrintable(text + QStringLiteral(" -> ") + mathml));
        const QString word = typesetter.toWord(exportOptions, 1.0);
        QVERIFY2(xmlError(word, true).isEmpty(), qPrintable(text + QStringLiteral(" -> ") + word));
        QVERIFY(!(latex + mathml + word).contains(QStringLiteral("%!%")));
    }
}

namespace {

// The segments as "text|count|charge|extra", joined by " ; ".
QString segmentDump(const QList<WzChemicalSegment *> &segments)
{
    QStringList parts;
    for (const WzChemicalSegment *segment : segments) {
        // A species such as 2H2O(l) gives H2O|2||(l): the charge is empty but its place stays, so
        // the four fields can be told apart.
        parts.append(
            QStringList {segment->m_text, segment->m_count, segment->m_charge, segment->m_extra}
                .join(QLatin1Char('|')));
    }
    return parts.join(QStringLiteral(" ; "));
}

MolvaneText structureText(const QString &text, int mode)
{
    MolvaneText typesetter;
    // The mode must be set before the text, because typesetting is what applies it.
    typesetter.setSymbolMode(mode);
    typesetter.setText(text, WzMOptions());
    return typesetter;
}

} // namespace

void TestMolvaneText::splitSegments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("segments");
    // Both the spaces and the plus between species are segments of their own; count and state stay
    // with the species they belong to.
    QTest::newRow("species with count and state, plus and spaces")
        << "2H2O(l) + NaCl"
        << "H2O|2||(l) ; WzMMODE_SPACE||| ; +||| ; WzMMODE_SPACE||| ; NaCl|||";
    QTest::newRow("five segments for a sum of two species")
        << "A + B"
        << "A||| ; WzMMODE_SPACE||| ; +||| ; WzMMODE_SPACE||| ; B|||";
    QTest::newRow("symbols typed in lower case are capitalised") << "nacl"
                                                                 << "NaCl|||";
    QTest::newRow("charges stay with their species")
        << "Na+ + Cl-"
        << "Na||+| ; WzMMODE_SPACE||| ; +||| ; WzMMODE_SPACE||| ; Cl||-|";
    QTest::newRow("charge digits and minus") << "SO42-"
                                             << "SO4||2-|";
    // The arrow is one segment whose last field holds its ends and its texts. Each text ends in
    // the space that typesetting appends, hence the gap before the closing sign.
    QTest::newRow("arrow with text above") << "A=heat>B"
                                           << "A||| ; WzMMODE_OPENSINGLE|||=HeAt > ; B|||";
    QTest::newRow("arrow with texts above and below") << "=ab,cd>"
                                                      << "WzMMODE_OPENSINGLE|||=aB ,Cd >";
    QTest::newRow("bare equilibrium arrow") << "<>"
                                            << "WzMMODE_OPENSINGLE|||<>";
    QTest::newRow("quoted words") << "\"ab\" c"
                                  << "WzMMODE_QUOTED|||ab ; WzMMODE_SPACE||| ; C|||";
    QTest::newRow("unclosed quote") << "\"ab"
                                    << "WzMMODE_QUOTED|||ab";
    QTest::newRow("count alone before a quote is a species without formula")
        << "2\"ab\""
        << "|2|| ; WzMMODE_QUOTED|||ab";
    // After a count the classifier reads a space as a letter, so it joins the species' text.
    QTest::newRow("space after a count stays with the count")
        << "2 + A"
        << " |2|| ; +||| ; WzMMODE_SPACE||| ; A|||";
    // A number with nothing after it counts no species, so it is kept in a segment marked as
    // unhandled and not dropped.
    QTest::newRow("trailing count is unhandled")
        << "NaCl 2"
        << "NaCl||| ; WzMMODE_SPACE||| ; WzMMODE_UNHANDLED|2||";
    // Typesetting appends a space of its own to each text; that one must not become a segment,
    // while the typed one must.
    QTest::newRow("a typed trailing space is kept") << "C "
                                                    << "C||| ; WzMMODE_SPACE|||";
    QTest::newRow("empty text") << ""
                                << "";
}

void TestMolvaneText::splitSegments()
{
    QFETCH(QString, text);
    QFETCH(QString, segments);
    const MolvaneText typesetter = structureText(text, 1);
    QList<WzChemicalSegment *> split;
    typesetter.splitSegments(split);
    const QString dump = segmentDump(split);
    // The segments are owned by the caller. They are turned into text first and deleted before the
    // comparison, because a failing QCOMPARE leaves the function at once and would leak them.
    deleteChemicalSegments(split);
    QCOMPARE(dump, segments);
    // Deleting also empties the list, so no dangling pointers stay behind in it.
    QVERIFY(split.isEmpty());
}

void TestMolvaneText::symbolText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("symbols");
    QTest::newRow("subscripts as typed") << "H2O" << 1 << "H2O";
    QTest::newRow("symbols capitalised") << "ch4" << 1 << "CH4";
    QTest::newRow("brackets and counts") << "Ca(OH)2" << 1 << "Ca(OH)2";
    QTest::newRow("abbreviations keep their letters") << "EtOH" << 1 << "EtOH";
    QTest::newRow("charge left out") << "SO42-" << 1 << "SO4";
    QTest::newRow("state left out") << "NaCl(aq)" << 1 << "NaCl";
    // The same text in two modes: braces are ordinary formula characters in mode 2, but in mode 0
    // they open a nucleon prefix, which is no symbol, so nothing is left.
    QTest::newRow("braces are formula text in the structure modes") << "{CC}" << 2 << "{CC}";
    QTest::newRow("braces are a nucleon prefix in mode 0") << "{CC}" << 0 << "";
    QTest::newRow("blanks removed") << "C C" << 1 << "CC";
}

void TestMolvaneText::symbolText()
{
    QFETCH(QString, text);
    QFETCH(int, mode);
    QFETCH(QString, symbols);
    // The text is read back without charges, states and blanks, from the tokens and not from the
    // typed string, so the capitals are already corrected.
    QCOMPARE(structureText(text, mode).symbolText(), symbols);
}

void TestMolvaneText::symbolModeTakesEffectOnUnchangedText()
{
    MolvaneText typesetter;
    const QString text = QStringLiteral("{CC}");
    typesetter.setText(text, WzMOptions());
    const QString chemistryMode = typesetter.symbolText();
    typesetter.setSymbolMode(1);
    // Text and options are the same as before, which would normally skip the work; the changed
    // mode has to force new typesetting, or the braces would still be read as a prefix.
    typesetter.setText(text, WzMOptions());
    QCOMPARE(typesetter.tokens.symbolSet, 1);
    QVERIFY(!typesetter.tokens.chemistrySet);
    QCOMPARE(typesetter.symbolText(), QStringLiteral("{CC}"));
    // Makes sure that the two modes really differ for this text, so the check above means
    // something.
    QVERIFY(typesetter.symbolText() != chemistryMode);
}

void TestMolvaneText::textWithNestedListsWalksArrowTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("walked");
    QTest::newRow("plain tokens") << "Na"
                                  << "Na ";
    // The walk gives the arrow sign, then the text above with its appended space, then the
    // appended space of the outer list: two spaces at the end.
    QTest::newRow("text above only") << "=ab>"
                                     << "=aB  ";
    // The text below follows a comma and has an appended space of its own.
    QTest::newRow("texts above and below") << "=ab,cd>"
                                           << "=aB ,Cd  ";
}

void TestMolvaneText::textWithNestedListsWalksArrowTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, walked);
    const MolvaneText typesetter = structureText(text, 1);
    QCOMPARE(MolvaneText::textWithNestedLists(typesetter.tokens), walked);
    // The list's own one-token text is not the walk.
    QVERIFY(typesetter.tokens.tokenText(0) != walked);
}

// Fonts, images and painters need the application object that this main function creates.
QTEST_MAIN(TestMolvaneText)
#include "tst_molvanetext.moc"
