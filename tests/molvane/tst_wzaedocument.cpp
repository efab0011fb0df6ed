/*
 * Checks how a WzAEDocument turns rich-text HTML into paragraphs of lines and runs, measures and
 * paints them, and exports them as LaTeX, Moodle, LibreOffice, MathML and Word markup. Most inputs
 * come either from a real QTextEdit, whose point sizes carry the view zoom, or from short
 * hand-written HTML. The reading tests look at paragraphs and fonts, the painting tests search an
 * image for non-white pixels, and the export tests compare strings or hand the markup to XML
 * readers, KaTeX, pdflatex and xmllint. Zoom, examination mode and screen resolution are shared
 * state outside the documents, so they are set before setHtml and put back for later tests.
 */
#include "WzAEDocument.h"

#include "AdminFlags.h"
#include "EngineMarkers.h"
#include "KatexCheck.h"
#include "NumberText.h"
#include "ProcessValues.h"
#include "TemporaryUserFolders.h"
#include "TestData.h"
#include "WzAEChemString.h"
#include "WzAELine.h"
#include "WzAEParagraph.h"
#include "WzAETextString.h"
#include "WzGlobalParameters.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QSettings>
#include <QTest>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QXmlStreamReader>

#include <functional>

namespace {

// The entry box at a view zoom of 1.5: its text is 15 pt, which the document reads as 10 pt.
class EntryBox
{
public:
    // The default font has to be in place before toHtml() is called, because the editor writes it
    // into the body's style, where the document finds its base font. The cursor is created on the
    // same QTextDocument, which m_editor owns.
    EntryBox()
    {
        m_editor.document()->setDefaultFont(QFont(QStringLiteral("Arial"), 15));
        m_cursor = QTextCursor(m_editor.document());
    }
    // Inserts at the cursor, which then stands behind the new text, so chained calls append. Each
    // call brings its own format: without one the text falls back to the default font, even after
    // a bold call. Returning the box is what allows the chaining.
    EntryBox &text(const QString &text, const QTextCharFormat &format = QTextCharFormat())
    {
        m_cursor.insertText(text, format);
        return *this;
    }
    // Ends the current block and opens a new one. A fresh editor already has one block, so the
    // first text needs no call, and two calls in a row leave an empty paragraph between them.
    EntryBox &paragraph(Qt::Alignment alignment = Qt::AlignLeft)
    {
        QTextBlockFormat block;
        block.setAlignment(alignment);
        m_cursor.insertBlock(block);
        return *this;
    }
    EntryBox &align(Qt::Alignment alignment)
    {
        QTextBlockFormat block;
        block.setAlignment(alignment);
        m_cursor.setBlockFormat(block);
        return *this;
    }
    QString html() const { return m_editor.toHtml(); }

private:
    // Declared before m_cursor, so the cursor is destroyed first and never outlives the document
    // it points into.
    QTextEdit m_editor;
    QTextCursor m_cursor;
};

QTextCharFormat bold()
{
    QTextCharFormat format;
    format.setFontWeight(QFont::Bold);
    return format;
}

QTextCharFormat coloured(const QColor &color)
{
    QTextCharFormat format;
    format.setForeground(color);
    return format;
}

// The size is in the editor's zoomed points: 18 here is read as 18 / 1.5 = 12 pt at a view zoom of
// 1.5.
QTextCharFormat family(const QString &name, double size)
{
    QTextCharFormat format;
    format.setFontFamilies({name});
    format.setFontPointSize(size);
    return format;
}

// Chemistry, plain words, bold, colour, an empty paragraph and three alignments.
QString sampleHtml()
{
    EntryBox box;
    box.text(QStringLiteral("2C8H18(l) + 25O2(g) -> 16CO2(g) + 18H2O(l) + heat"));
    box.paragraph(Qt::AlignHCenter)
        .text(QStringLiteral("Water "))
        .text(QStringLiteral("forms"), bold())
        .text(QStringLiteral(" when "))
        .text(QStringLiteral("hydrogen"), coloured(QColor(0xff, 0, 0)))
        .text(QStringLiteral(" burns"));
    // No text follows before the next paragraph() call, and that makes this the empty third
    // paragraph. Tests address the four paragraphs by index, so their order here matters.
    box.paragraph(Qt::AlignLeft);
    box.paragraph(Qt::AlignRight)
        .text(QStringLiteral("Fe3+ + 3OH- -> Fe(OH)3(s)"),
            family(QStringLiteral("Times New Roman"), 18));
    return box.html();
}

// Gives null when the paragraph does not hold exactly one line with exactly one run, or when that
// run is of another type. Callers therefore check the result before using it, and that check also
// covers the paragraph's structure.
WzAEChemString *chemistryRun(const WzAEParagraph *paragraph)
{
    if (paragraph->m_lines.size() != 1 || paragraph->m_lines.first()->m_runs.size() != 1)
        return nullptr;
    return dynamic_cast<WzAEChemString *>(paragraph->m_lines.first()->m_runs.first());
}

// The same reading for plain text runs; an empty paragraph is expected to hold one of these rather
// than a chemistry run.
WzAETextString *textRun(const WzAEParagraph *paragraph)
{
    if (paragraph->m_lines.size() != 1 || paragraph->m_lines.first()->m_runs.size() != 1)
        return nullptr;
    return dynamic_cast<WzAETextString *>(paragraph->m_lines.first()->m_runs.first());
}

// What each paragraph's run writes for one markup.
QStringList runExports(
    const WzAEDocument &document, const std::function<QString(WzAEBase *)> &write)
{
    // Takes just the first run of the first line, so each paragraph must have one, and the result
    // stands for the whole paragraph only when there is a single run. The list keeps paragraph
    // order, which lets tests build the expected document text from its pieces.
    QStringList texts;
    for (const WzAEParagraph *paragraph : document.paragraphs())
        texts.append(write(paragraph->m_lines.first()->m_runs.first()));
    return texts;
}

// A white image to paint on. It is filled in the constructor because a new QImage has undefined
// pixels, which ink() would otherwise count as painted.
struct Canvas
{
    explicit Canvas(QSize size = QSize(900, 400))
        : image(size, QImage::Format_ARGB32_Premultiplied)
    {
        image.fill(Qt::white);
    }
    // The smallest rectangle holding every pixel that is not white, in rows top to bottom - 1.
    QRect ink(int top = 0, int bottom = -1) const
    {
        // Starts as a null rectangle, and uniting it with the first pixel gives that pixel alone.
        // An area that stays white therefore returns an empty rectangle, which tests use to show
        // that nothing was drawn.
        QRect box;
        // A negative bottom stands for the image's height, and both ends are clamped to the image
        // so that pixel() is not asked for a row outside it. The range is half-open, so
        // neighbouring bands share no row.
        const int last = bottom < 0 ? image.height() : std::min(bottom, image.height());
        for (int y = std::max(0, top); y < last; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    }
    QImage image;
};

// An XML reading of markup: MathML inside the math element of the MathML clipboard document,
// Word's markup inside a root that declares its prefix and the non-breaking space.
QString xmlError(const QString &document)
{
    // atEnd() also becomes true after an error, so the loop stops at the first malformed token. An
    // empty result means that the text is well-formed; nothing is validated against a schema here.
    QXmlStreamReader reader(document);
    while (!reader.atEnd())
        reader.readNext();
    return reader.hasError() ? reader.errorString() : QString();
}

QString mathMLError(const QString &mathml)
{
    // The export is a fragment that may have several elements side by side and uses prefixes it
    // does not declare. The wrapper supplies the single root and the namespace bindings that an
    // XML reader insists on.
    return xmlError(QStringLiteral("<mml:math xmlns:mml=\"http://www.w3.org/1998/Math/MathML\" "
                                   "xmlns:m=\"http://schemas.openxmlformats.org/officeDocument/"
                                   "2006/math\">")
        + mathml + QStringLiteral("</mml:math>"));
}

// Lines a teacher types on a first worksheet, with the characters each export must carry.
QStringList worksheetLines()
{
    // Positions matter: exportsPassRealConsumers picks entries 2 and 10 as its two equilibrium
    // lines, so new lines belong at the end. The other entries mix reactions with control
    // characters, doubled quotes, brackets and a character outside the 16-bit range.
    return {QStringLiteral("AgNO3(aq) + NaCl(aq) => AgCl(s)\\ + NaNO3(aq)"),
        QStringLiteral("2H2O2(aq) =MnO2> 2H2O(l) + O2(g)/"),
        QStringLiteral("N2(g) + 3H2(g) <\"Fe catalyst\",\"450 `C, 200 atm\"> 2NH3(g)"),
        QString::fromUtf16(u"CuSO4\u00B75H2O(s) =heat> CuSO4(s) + 5H2O(g)"),
        QStringLiteral("CuSO4.5H2O"), QStringLiteral("{238,92}U => {234,90}Th + {4,2}He"),
        QStringLiteral("Fe3+ + 3OH- => Fe(OH)3(s)"),
        QString::fromUtf16(u"\u00BDO2 + H2 => H2O  \u0394H = -286 kJ \U0001F600"),
        QStringLiteral("x)]#&_^ \"a\"\"b\" %$~"), QString::fromUtf16(u"a\u0001b\u0007c"),
        QStringLiteral("CH3COOH(aq) + H2O(l) <> CH3COO-(aq) + H3O+(aq)"),
        QStringLiteral("<,\"dark\"> =\"a]b\",\"[c\"> \"\\textbf{x}\"")};
}

// A consumer run on files of a folder: true when it ended with exit code 0 within a minute.
bool runConsumer(
    const QString &program, const QStringList &arguments, const QString &folder, QString &output)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    // Merges standard error into standard output, so that one readAll() delivers everything the
    // program said for the failure message.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted()) {
        output = program + QStringLiteral(" did not start");
        return false;
    }
    // After a minute without an end the result is false, and output holds what had arrived until
    // then. The QProcess destructor then kills a program that is still running.
    const bool finished = process.waitForFinished(60000);
    output = QString::fromUtf8(process.readAll());
    // An exit code means something only after a normal exit, so a crash is ruled out before the
    // code is compared with 0.
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A short write counts as a failure. The file is closed when the function returns, so a
    // program started afterwards finds the buffered bytes on disk.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Runs pdflatex on the body in a document with the packages a LaTeX export needs (amsmath and
// mathtools), with every character that a font lacks reported in the log. On success the log
// is the log file's text, otherwise what pdflatex said.
bool compileLatexBody(
    const QString &pdflatex, const QString &folder, const QByteArray &body, QString &log)
{
    // The body is placed between fixed lines and needs no preamble of its own. It may contain
    // several formulas, since they all share this one document.
    const QByteArray tex = "\\documentclass{article}\\usepackage{amsmath}\\usepackage{mathtools}"
                           "\\tracinglostchars=2\\begin{document}\n"
        + body + "\\end{document}\n";
    if (!writeFile(folder + QStringLiteral("/exports.tex"), tex)) {
        log = QStringLiteral("exports.tex cannot be written");
        return false;
    }
    // Nonstop mode keeps pdflatex from waiting for input that nobody would type, and halt-on-error
    // turns the first error into a failing exit code. On that path log already holds the program's
    // output.
    if (!runConsumer(pdflatex,
            {QStringLiteral("-interaction=nonstopmode"), QStringLiteral("-halt-on-error"),
                QStringLiteral("-no-shell-escape"), QStringLiteral("exports.tex")},
            folder, log))
        return false;
    // pdflatex names its log after the input file, hence exports.log in the same folder. The text
    // replaces the terminal output collected above; if the file cannot be opened, that output
    // stays in log.
    QFile file(folder + QStringLiteral("/exports.log"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    log = QString::fromUtf8(file.readAll());
    return true;
}

// Word reads the markup as HTML: the framing's line break stays unclosed and its end marker
// follows the math; both are HTML's, not XML's, and are closed or dropped before the reading.
QString wordError(QString word)
{
    word.replace(QStringLiteral("<m:r><br></m:r>"), QStringLiteral("<m:r><br/></m:r>"));
    // Removes the marker by length without looking at it, so the markup must end with exactly
    // these eight characters, as toWordMath() writes it. With another ending, real markup would be
    // cut off and reported as an XML error.
    word.chop(QStringLiteral("<volqen>").size());
    // XML itself knows only five named entities, and nbsp is not among them. Without the
    // declaration in the document type, each non-breaking space would be an error.
    return xmlError(QStringLiteral("<!DOCTYPE root [<!ENTITY nbsp \"&#160;\">]>"
                                   "<root xmlns:m=\"http://schemas.openxmlformats.org/"
                                   "officeDocument/2006/math\">")
        + word + QStringLiteral("</root>"));
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot whose name ends in
// _data fills the rows for the slot without that ending, which is then called once for each row.
class TestWzAEDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void entryBoxHtmlBecomesParagraphsOfRuns();
    void textOutsideAnyParagraphIsKept();
    void htmlWithoutBodyHasNoParagraphs();
    void unchangedHtmlIsNotReadAgain();
    void htmlFromElsewhereZoomsTheRunFont();
    void fontSizesOfTheEditorAreUnzoomed_data();
    void fontSizesOfTheEditorAreUnzoomed();
    void parameterValuesAreSubstituted();
    void examinationModeLeavesExpressionsAsTyped();
    void theSameSourceIsNotReadAgain_data();
    void theSameSourceIsNotReadAgain();

    void measureStacksParagraphs();
    void minimumWidth();
    void paintPutsInkInsideEachParagraph();
    void paintAnchors_data();
    void paintAnchors();
    void rotatedPaintTurnsTheBox();
    void baselineMarkHighlightAndSingleParagraph();

    void exportFramings();
    void exportsOfAnEmptyDocument();
    void moodleWritesOperatorNamesAsRoman();
    void wordMarkupOfParagraphs();
    void exportsParseInTheirConsumers();
    void latexParsesWithKatex();
    void exportsPassRealConsumers();
    void latexSetsEveryCharacterTheFontsHave();

private:
    // A member rather than a local of initTestCase(), so that it lives as long as the test object
    // and covers every test.
    TemporaryUserFolders m_folders;
};

void TestWzAEDocument::initTestCase()
{
    // A failed check in initTestCase() makes Qt Test skip all the tests, so none of them runs when
    // the folders could not be installed.
    QVERIFY(m_folders.install(QStringLiteral("tst_wzaedocument")));
    setScreenDpi(96);
}

void TestWzAEDocument::init()
{
    // Runs before each test and before each data row. It undoes the zooms of 2.0, 3.0 and "wide"
    // that some tests store, and the examination mode that one row leaves on. The screen
    // resolution is not reset here, so a test that changes it must restore it itself.
    QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), 1.5);
    setExamModeOn(false);
}

void TestWzAEDocument::entryBoxHtmlBecomesParagraphsOfRuns()
{
    WzAEDocument document;
    // The last argument says that the HTML comes from the entry box, so its point sizes are
    // divided by the view zoom: the editor's 15 pt become 15 / 1.5 = 10 pt. The third argument
    // would force a new read.
    QVERIFY(document.setHtml(sampleHtml(), WzMOptions(), false, true));
    QCOMPARE(document.zoom(), 1.5);
    QCOMPARE(document.baseFont().font.family(), QStringLiteral("Arial"));
    QCOMPARE(document.baseFont().font.pointSizeF(), 10.0);
    QCOMPARE(document.baseFont().color, QColor(Qt::black));

    const QList<WzAEParagraph *> &paragraphs = document.paragraphs();
    QCOMPARE(paragraphs.size(), 4);
    QCOMPARE(paragraphs.at(0)->m_alignment, EntryAlignment::Left);
    QCOMPARE(paragraphs.at(1)->m_alignment, EntryAlignment::Centre);
    QCOMPARE(paragraphs.at(2)->m_alignment, EntryAlignment::Left);
    QCOMPARE(paragraphs.at(3)->m_alignment, EntryAlignment::Right);
    // One line and one run per paragraph is what chemistryRun(), textRun() and runExports() rely
    // on.
    for (const WzAEParagraph *paragraph : paragraphs) {
        QCOMPARE(paragraph->m_lines.size(), 1);
        QCOMPARE(paragraph->m_lines.first()->m_runs.size(), 1);
        QCOMPARE(paragraph->m_widthLimit, 2000000);
    }

    const WzAEChemString *equation = chemistryRun(paragraphs.at(0));
    QVERIFY(equation);
    QCOMPARE(equation->text(), QStringLiteral("2C8H18(l) + 25O2(g) -> 16CO2(g) + 18H2O(l) + heat"));
    QCOMPARE(equation->spanFonts().size(), 1);
    QCOMPARE(equation->spanFonts().first(), document.baseFont());

    const WzAEChemString *words = chemistryRun(paragraphs.at(1));
    QVERIFY(words);
    // Differences in format split the paragraph into spans, not into runs: the five pieces keep
    // their own fonts within one chemistry run, and the spaces at their edges survive.
    QCOMPARE(words->spanTexts(), (QStringList {"Water ", "forms", " when ", "hydrogen", " burns"}));
    QCOMPARE(words->text(), QStringLiteral("Water forms when hydrogen burns"));
    const QList<WzFontColor> &fonts = words->spanFonts();
    QCOMPARE(fonts.size(), 5);
    QVERIFY(!fonts.at(0).font.bold());
    QVERIFY(fonts.at(1).font.bold());
    QCOMPARE(fonts.at(1).font.pointSizeF(), 10.0);
    QCOMPARE(fonts.at(1).color, QColor(Qt::black));
    QCOMPARE(fonts.at(3).color, QColor(0xff, 0, 0));
    QVERIFY(!fonts.at(3).font.bold());
    // The text after the red word is back to the base font, so neither the colour nor the bold of
    // earlier spans carries over.
    QCOMPARE(fonts.at(4), document.baseFont());

    // An empty paragraph still gets a run, a text run with no text, so code that takes the first
    // run finds one here too.
    const WzAETextString *empty = textRun(paragraphs.at(2));
    QVERIFY(empty);
    QCOMPARE(empty->text(), QString());

    const WzAEChemString *styled = chemistryRun(paragraphs.at(3));
    QVERIFY(styled);
    QCOMPARE(styled->spanFonts().first().font.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(styled->spanFonts().first().font.pointSizeF(), 12.0);
    // The run's options take over the font of its text, 18 / 1.5 = 12 pt Times New Roman, although
    // the options passed to setHtml() were the defaults.
    QCOMPARE(styled->options().Font.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(styled->options().Font.pointSizeF(), 12.0);

    // A line for each paragraph, the empty one included.
    QCOMPARE(document.plainText(),
        QStringLiteral("2C8H18(l) + 25O2(g) -> 16CO2(g) + 18H2O(l) + heat\nWater forms when "
                       "hydrogen burns\n\nFe3+ + 3OH- -> Fe(OH)3(s)"));
    // The stored HTML is the editor's, unzoomed.
    QVERIFY(document.html().contains(QStringLiteral("font-size:12pt;")));
    // Only the unzoomed size may be left, which shows that the size was replaced and not added
    // beside the old one.
    QVERIFY(!document.html().contains(QStringLiteral("font-size:18pt;")));
}

void TestWzAEDocument::textOutsideAnyParagraphIsKept()
{
    WzAEDocument document;
    document.setHtml(QStringLiteral("<body style=\" font-size:12pt;\">\n<p a>one</p>stray "
                                    "&amp;lt;<span style=\" font-weight:700;\">words</span>\n<p "
                                    "b>two</p></body>"),
        WzMOptions(), false, false);
    // The loose text between the two p elements becomes a paragraph of its own, in its place
    // between them. The line breaks around it in the source make neither paragraphs nor spans.
    QCOMPARE(document.paragraphs().size(), 3);
    const WzAEChemString *stray = chemistryRun(document.paragraphs().at(1));
    QVERIFY(stray);
    // Entities are decoded once: the source's &amp;lt; becomes the literal text &lt;. Decoding a
    // second time would turn it into a < sign that was not in the text.
    QCOMPARE(stray->spanTexts(), (QStringList {"stray &lt;", "words"}));
    QVERIFY(stray->spanFonts().at(1).font.bold());
    QCOMPARE(document.paragraphs().at(1)->m_alignment, EntryAlignment::Left);
    QCOMPARE(document.plainText(), QStringLiteral("one\nstray &lt;words\ntwo"));
}

void TestWzAEDocument::htmlWithoutBodyHasNoParagraphs()
{
    // Without a body element there is nothing to read, and the later calls have to cope with an
    // empty list: the extent is the default one, paint() returns 0 and draws nothing, and the list
    // of bottoms holds just its leading 0.
    WzAEDocument document;
    document.setHtml(QStringLiteral("<p a>no body</p>"), WzMOptions(), false, true);
    QVERIFY(document.paragraphs().isEmpty());
    Canvas canvas;
    QPainter painter(&canvas.image);
    QCOMPARE(document.measure(&painter, -1), WzQExtent());
    QCOMPARE(document.paint(&painter, 10, 10, 33, 0.0, 0, -1, -1), 0);
    painter.end();
    QVERIFY(canvas.ink().isEmpty());
    QCOMPARE(document.paragraphBottoms(), QList<int> {0});
}

void TestWzAEDocument::unchangedHtmlIsNotReadAgain()
{
    const QString html = sampleHtml();
    WzMOptions options;
    options.Font.setPointSizeF(12.0);
    WzAEDocument document;
    document.setHtml(html, options, false, false);
    // HTML that is not the editor's keeps its sizes, and the options' font is enlarged instead: 12
    // × 1.5 = 18 pt for the runs.
    QCOMPARE(document.runOptions().Font.pointSizeF(), 18.0);
    // A change that a reading would undo shows whether the paragraphs were read again.
    document.paragraphs().first()->m_alignment = 99;
    // The same HTML, options and flags again: the altered value survives, so the paragraphs are
    // still the old objects.
    document.setHtml(html, options, false, false);
    QCOMPARE(document.paragraphs().first()->m_alignment, 99);
    QCOMPARE(document.runOptions().Font.pointSizeF(), 18.0);
    // The third argument forces the read even though nothing has changed, and the real alignment
    // replaces the 99.
    document.setHtml(html, options, true, false);
    QCOMPARE(document.paragraphs().first()->m_alignment, EntryAlignment::Left);

    document.paragraphs().first()->m_alignment = 99;
    // Only the origin flag differs from the call before, and that is enough for a new read. The
    // run font is 12 pt now, since for the editor's HTML the options' font is not enlarged.
    document.setHtml(html, options, false, true);
    QCOMPARE(document.paragraphs().first()->m_alignment, EntryAlignment::Left);
    QCOMPARE(document.runOptions().Font.pointSizeF(), 12.0);

    document.paragraphs().first()->m_alignment = 99;
    // Changing one option is enough for the options to compare as different, and options() then
    // returns the new set.
    WzMOptions other = options;
    other.ArrowWidth = 5.0;
    document.setHtml(document.html(), other, false, false);
    QCOMPARE(document.paragraphs().first()->m_alignment, EntryAlignment::Left);
    QCOMPARE(document.options(), other);
}

void TestWzAEDocument::htmlFromElsewhereZoomsTheRunFont()
{
    QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), 2.0);
    WzMOptions options;
    options.Font = QFont(QStringLiteral("Arial"), 11);
    WzAEDocument document;
    document.setHtml(QStringLiteral("<body>\n<p a>x</p></body>"), options, false, false);
    QCOMPARE(document.zoom(), 2.0);
    // options() returns what the caller passed, 11 pt, while runOptions() returns the enlarged
    // copy, 11 × 2 = 22 pt, and that copy is what the runs receive.
    QCOMPARE(document.options().Font.pointSizeF(), 11.0);
    QCOMPARE(document.runOptions().Font.pointSizeF(), 22.0);
    QCOMPARE(chemistryRun(document.paragraphs().first())->options().Font.pointSizeF(), 22.0);
    // An unreadable stored zoom is the default.
    QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), QStringLiteral("wide"));
    // A read is forced, so the check below sees the zoom taken from the changed setting and not
    // one left from the first call.
    document.setHtml(QStringLiteral("<body>\n<p a>x</p></body>"), options, true, false);
    QCOMPARE(document.zoom(), 1.5);
}

void TestWzAEDocument::fontSizesOfTheEditorAreUnzoomed_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("expected");
    QTest::newRow("point sizes")
        << "<b style=\" font-size:15pt;\"><s style=\" font-size:30pt; x\">"
        << "<b style=\" font-size:10pt;\"><s style=\" font-size:20pt; x\">";
    // 10 / 1.5 has no finite decimal form, so the expected text is built with the same number
    // formatting instead of a typed constant. The leading x matters, because a size at the very
    // start of the text is left alone, as the next row shows.
    QTest::newRow("fraction") << "x font-size:10pt;"
                              << QStringLiteral("x font-size:") + numberToText(10.0 / 1.5, -1)
            + QStringLiteral("pt;");
    QTest::newRow("key at the start is left alone") << "font-size:15pt;"
                                                    << "font-size:15pt;";
    QTest::newRow("no point unit") << "x font-size:24px;"
                                   << "x font-size:24px;";
    // A size without the pt unit must not end the search or borrow the unit of a later one: 24px
    // stays, and the 3pt behind it still becomes 2pt.
    QTest::newRow("pixels before a later point size") << "x font-size:24px; y font-size:3pt;"
                                                      << "x font-size:24px; y font-size:2pt;";
    QTest::newRow("unreadable size stays") << "x font-size:big pt; font-size:6pt;"
                                           << "x font-size:big pt; font-size:4pt;";
    QTest::newRow("no key") << "<p>plain</p>"
                            << "<p>plain</p>";
}

void TestWzAEDocument::fontSizesOfTheEditorAreUnzoomed()
{
    QFETCH(QString, html);
    QFETCH(QString, expected);
    WzAEDocument document;
    // This call comes before unscaleFontSizes() because the document takes its zoom in setHtml().
    // The row is then checked twice, by the direct call and as the stored result of reading editor
    // HTML.
    document.setHtml(QString(), WzMOptions(), false, false);
    QCOMPARE(document.unscaleFontSizes(html), expected);
    document.setHtml(html, WzMOptions(), false, true);
    QCOMPARE(document.html(), expected);
}

void TestWzAEDocument::parameterValuesAreSubstituted()
{
    const QString html = QStringLiteral("<body>\n<p a>x = !{1+2}! ")
        + QChar(EngineMarker::ValueOpen) + QStringLiteral("7") + QChar(EngineMarker::ValueClose)
        + QStringLiteral(" !!</p></body>");
    // The document is given a pointer to this record. The record is declared first so that it is
    // destroyed last and the pointer stays valid for the document's whole life.
    WzGlobalParameters parameters;
    WzAEDocument document;
    document.setGlobalParameters(&parameters);
    document.setHtml(html, WzMOptions(), false, true);
    // The expression loses its exclamation marks but is not worked out to 3, the two marker
    // characters around the 7 disappear, and the !! without braces stays as typed.
    QCOMPARE(document.plainText(), QStringLiteral("x = {1+2} 7 !!"));
    // Without a record nothing is substituted.
    document.setGlobalParameters(nullptr);
    // With a null record the HTML is stored unchanged, marker characters included.
    document.setHtml(html, WzMOptions(), false, true);
    QCOMPARE(document.html(), html);
}

void TestWzAEDocument::examinationModeLeavesExpressionsAsTyped()
{
    const QString html = QStringLiteral("<body>\n<p a>x = !{1+2}! $a</p></body>");
    WzGlobalParameters parameters;
    WzAEDocument document;
    document.setGlobalParameters(&parameters);
    setExamModeOn(true);
    document.setHtml(html, WzMOptions(), false, true);
    // Switched off straight after the read and before the checks, because a failing QCOMPARE
    // returns from the function at once.
    setExamModeOn(false);
    QCOMPARE(document.html(), html);
    QCOMPARE(document.plainText(), QStringLiteral("x = !{1+2}! $a"));
}

void TestWzAEDocument::theSameSourceIsNotReadAgain_data()
{
    // The first column names the one thing that the test changes between two setHtml() calls, and
    // the second says whether the paragraphs must be read again. The names are matched as strings
    // in the test, and one that matches no branch changes nothing, as "nothing" does.
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("readAgain");
    QTest::newRow("nothing") << QStringLiteral("nothing") << false;
    // The definition is loaded a second time with equal values, so the decision has to rest on the
    // values and not on the fact that something was loaded.
    QTest::newRow("same definition, same values") << QStringLiteral("same values") << false;
    QTest::newRow("HTML") << QStringLiteral("html") << true;
    QTest::newRow("options") << QStringLiteral("options") << true;
    QTest::newRow("view zoom") << QStringLiteral("zoom") << true;
    QTest::newRow("screen resolution") << QStringLiteral("dpi") << true;
    QTest::newRow("parameter values") << QStringLiteral("values") << true;
    QTest::newRow("record taken away") << QStringLiteral("no record") << true;
    QTest::newRow("examination mode") << QStringLiteral("exam") << true;
    QTest::newRow("a read asked for") << QStringLiteral("always") << true;
}

// A graphic hands its HTML over at every paint: only a change of something the paragraphs are
// read from may read them again, and every such change must.
void TestWzAEDocument::theSameSourceIsNotReadAgain()
{
    QFETCH(QString, change);
    QFETCH(bool, readAgain);
    // The span's size is in pixels so that the screen resolution matters: 12 pixels are 9 pt at 96
    // dpi but 4.5 pt at 192 dpi. The $a and the braces make the text depend on the record and on
    // examination mode.
    const QString html = QStringLiteral(
        "<body style=\" font-size:15pt;\">\n<p a><span style=\" font-size:12px;\">x = $a "
        "!{1+2}!</span></p></body>");
    WzGlobalParameters parameters;
    parameters.loadDefinition(QStringLiteral("$a=5"), QString(), false);
    WzAEDocument document;
    document.setGlobalParameters(&parameters);
    WzMOptions options;
    document.setHtml(html, options, false, true);
    // readCount() counts actual reads and not calls of setHtml(), so it shows below whether the
    // second call did any work.
    QCOMPARE(document.readCount(), 1);
    QCOMPARE(document.plainText(), QStringLiteral("x = 5 {1+2}"));
    const QString read = document.html();

    // Both variables start with the values of the first call, so each branch below makes exactly
    // one difference.
    QString next = html;
    bool alwaysParse = false;
    if (change == QLatin1String("same values"))
        parameters.loadDefinition(QStringLiteral("$a=5"), QString(), false);
    else if (change == QLatin1String("html"))
        next.replace(QStringLiteral("x ="), QStringLiteral("y ="));
    else if (change == QLatin1String("options"))
        options.ArrowWidth = 5.0;
    else if (change == QLatin1String("zoom"))
        QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), 3.0);
    else if (change == QLatin1String("dpi"))
        setScreenDpi(192);
    else if (change == QLatin1String("values"))
        parameters.loadDefinition(QStringLiteral("$a=6"), QString(), false);
    else if (change == QLatin1String("no record"))
        document.setGlobalParameters(nullptr);
    else if (change == QLatin1String("exam"))
        setExamModeOn(true);
    else if (change == QLatin1String("always"))
        alwaysParse = true;
    document.setHtml(next, options, alwaysParse, true);
    // Restored before the first check after the change, because a failing check would leave 192
    // dpi to the following tests, and init() does not reset it.
    setScreenDpi(96);
    QCOMPARE(document.readCount(), readAgain ? 2 : 1);
    if (!readAgain)
        QCOMPARE(document.html(), read);
    // What was kept is what a fresh read gives.
    WzAEDocument fresh;
    // The fresh document must see the same surroundings as the changed one: the same record or
    // none, and the changed resolution, which is set again just for its read. Zoom and examination
    // mode are still as the branch left them.
    fresh.setGlobalParameters(change == QLatin1String("no record") ? nullptr : &parameters);
    if (change == QLatin1String("dpi"))
        setScreenDpi(192);
    fresh.setHtml(next, options, false, true);
    setScreenDpi(96);
    QCOMPARE(document.html(), fresh.html());
    QCOMPARE(document.plainText(), fresh.plainText());
    QCOMPARE(document.paragraphs().first()->m_lines.first()->m_runs.size(), 1);
    const auto *run = chemistryRun(document.paragraphs().first());
    const auto *freshRun = chemistryRun(fresh.paragraphs().first());
    // Both pointers are null if the paragraph is not a single chemistry run, so this check has to
    // come before they are used.
    QVERIFY(run && freshRun);
    QCOMPARE(run->spanFonts().first().font, freshRun->spanFonts().first().font);
}

void TestWzAEDocument::measureStacksParagraphs()
{
    WzAEDocument document;
    document.setHtml(sampleHtml(), WzMOptions(), false, true);
    Canvas canvas;
    QPainter painter(&canvas.image);
    // A minimum width of -1 means that there is none. Measuring also fills each paragraph's
    // m_extent, which the loop below reads, so it has to come first.
    const WzQExtent size = document.measure(&painter, -1);
    double widest = 0.0;
    double heights = 0.0;
    for (const WzAEParagraph *paragraph : document.paragraphs()) {
        widest = std::max(widest, paragraph->m_extent.width);
        heights += paragraph->m_extent.height;
    }
    const WzAEParagraph *first = document.paragraphs().first();
    QCOMPARE(size.width, widest);
    QCOMPARE(size.height, heights);
    // The document's baseline is that of its first paragraph, and everything below it counts as
    // depth. With a first paragraph 20 high and 5 deep in a total of 80, the depth is 5 + 80 - 20
    // = 65, which leaves 80 - 65 = 15 above the baseline, the same as 20 - 5.
    QCOMPARE(size.depth, first->m_extent.depth + heights - first->m_extent.height);
    // The empty paragraph is three pixels high and no wider than nothing.
    QCOMPARE(document.paragraphs().at(2)->m_extent.height, 3.0);
    QCOMPARE(document.paragraphs().at(2)->m_extent.width, 0.0);
}

void TestWzAEDocument::minimumWidth()
{
    WzAEDocument document;
    document.setHtml(
        QStringLiteral("<body>\n<p align=\"center\" a>NaCl</p></body>"), WzMOptions(), false, true);
    Canvas canvas;
    QPainter painter(&canvas.image);
    const double natural = document.measure(&painter, -1).width;
    // Makes sure that the two minimum widths tried next lie on either side of the natural width:
    // 500 widens the document, and 5 has no effect.
    QVERIFY(natural > 10.0 && natural < 200.0);
    QCOMPARE(document.measure(&painter, 500).width, 500.0);
    QCOMPARE(document.measure(&painter, 5).width, natural);
    // Paint keeps the last minimum width and centres within it.
    document.measure(&painter, 500);
    document.paint(&painter, 100, 50, 33, 0.0, 0, -1, -1);
    painter.end();
    const QRect ink = canvas.ink();
    QVERIFY(!ink.isEmpty());
    // The box starts at x = 100 and is 500 wide, so its centre is at 100 + 500 / 2 = 350. The few
    // pixels of tolerance allow for the blank edges of the first and last glyphs.
    QVERIFY2(std::abs(ink.center().x() - 350) <= 3, qPrintable(QString::number(ink.center().x())));
}

void TestWzAEDocument::paintPutsInkInsideEachParagraph()
{
    WzAEDocument document;
    document.setHtml(sampleHtml(), WzMOptions(), false, true);
    Canvas canvas;
    QPainter painter(&canvas.image);
    // paint() relies on the extents found here, so the document is measured with the same painter
    // first.
    const WzQExtent size = document.measure(&painter, -1);
    const int margin = 20;
    const int baseline = document.paint(&painter, margin, margin, 33, 0.0, 0, -1, -1);
    painter.end();
    const WzAEParagraph *first = document.paragraphs().first();
    // The returned baseline is counted from the y passed to paint(), not from the top of the
    // image, and its fraction is cut off.
    QCOMPARE(baseline, int(first->m_extent.height - first->m_extent.depth));

    const QList<int> &bottoms = document.paragraphBottoms();
    // The list begins with 0 and then holds one bottom for each paragraph, so four paragraphs give
    // five entries, and paragraph i lies between entries i and i + 1.
    QCOMPARE(bottoms.size(), 5);
    QCOMPARE(bottoms.first(), 0);
    double top = 0.0;
    for (int i = 0; i < 4; ++i) {
        // The heights are summed as doubles, and only the sum is cut to a whole number. Adding
        // heights already cut would drift: two of 10.6 end at 21, not at 20.
        top += document.paragraphs().at(i)->m_extent.height;
        QCOMPARE(bottoms.at(i + 1), int(top));
    }
    // Nothing outside the document's box; a pixel of antialiasing either way.
    const QRect all = canvas.ink();
    const QRectF box(margin, margin, size.width, size.height);
    QVERIFY2(box.adjusted(-1, -1, 1, 1).contains(QRectF(all)),
        qPrintable(QStringLiteral("%1,%2 %3x%4")
                       .arg(all.x())
                       .arg(all.y())
                       .arg(all.width())
                       .arg(all.height())));

    // Each paragraph's ink lies in its own band and sits by its alignment.
    QList<QRect> inks;
    for (int i = 0; i < 4; ++i)
        inks.append(canvas.ink(margin + bottoms.at(i), margin + bottoms.at(i + 1)));
    QVERIFY(inks.at(2).isEmpty());
    // A line starts at its alignment's place; its ink starts there (after the first glyph's side
    // bearing) and ends within its measured width.
    const double shares[] = {0.0, 0.5, 0.0, 1.0};
    // The empty paragraph 2 has no ink to place and is left out.
    for (int i : {0, 1, 3}) {
        const double width = document.paragraphs().at(i)->m_extent.width;
        QVERIFY(!inks.at(i).isEmpty());
        // The other two must be clearly narrower than the document, or left, centred and
        // right-aligned text would start at nearly the same place and the check would show
        // nothing.
        QVERIFY(i == 0 || width < size.width - 20.0);
        const double start = margin + shares[i] * (size.width - width);
        QVERIFY2(inks.at(i).left() >= start - 1 && inks.at(i).left() <= start + 4
                && inks.at(i).right() <= start + width + 1,
            qPrintable(QStringLiteral("%1: %2 from %3, %4 wide")
                           .arg(i)
                           .arg(inks.at(i).left())
                           .arg(start)
                           .arg(width)));
    }
    // Words in red where the span is red.
    bool red = false;
    // Antialiasing blends the edges of the glyphs with white, so a clearly red pixel is looked for
    // rather than the exact colour. The search ends at the first one.
    for (int y = inks.at(1).top(); y <= inks.at(1).bottom() && !red; ++y) {
        for (int x = inks.at(1).left(); x <= inks.at(1).right() && !red; ++x) {
            const QColor pixel = canvas.image.pixelColor(x, y);
            red = pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80;
        }
    }
    QVERIFY(red);
}

void TestWzAEDocument::paintAnchors_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    // In units of the width w, height h and depth d of the document, from the anchor point.
    QTest::newRow("top left") << 33 << 0.0 << 0.0;
    QTest::newRow("bottom right") << 66 << -1.0 << -1.0;
    QTest::newRow("centre") << 0 << -0.5 << -0.5;
    // The 2.0 is a marker and not a share of the height: the test recognises it and works out the
    // top from the baseline instead.
    QTest::newRow("baseline, left") << 17 << 0.0 << 2.0;
}

void TestWzAEDocument::paintAnchors()
{
    QFETCH(int, flags);
    QFETCH(double, left);
    QFETCH(double, top);
    WzAEDocument document;
    document.setHtml(
        QStringLiteral("<body>\n<p a>H2SO4</p>\n<p b>NaOH</p></body>"), WzMOptions(), false, true);
    Canvas canvas;
    QPainter painter(&canvas.image);
    // With two paragraphs the depth includes the whole second one, so the baseline anchor and the
    // bottom anchor lie clearly apart.
    const WzQExtent size = document.measure(&painter, -1);
    const QPoint anchor(400, 200);
    const int baseline = document.paint(&painter, anchor.x(), anchor.y(), flags, 0.0, 0, -1, -1);
    painter.end();
    const double boxLeft = anchor.x() + left * size.width;
    // The baseline anchor puts the first line's baseline on the anchor point.
    const double boxTop
        = top == 2.0 ? anchor.y() - (size.height - size.depth) : anchor.y() + top * size.height;
    // The returned baseline is relative to the anchor point: height minus depth for the top
    // anchor, minus the depth for the bottom anchor, and 0 when the anchor is the baseline itself.
    QCOMPARE(baseline, int(boxTop + size.height - size.depth - anchor.y()));
    const QRect ink = canvas.ink();
    QVERIFY(QRectF(boxLeft - 1, boxTop - 1, size.width + 2, size.height + 2).contains(QRectF(ink)));
    // The containment check above could also pass with almost nothing drawn, so a minimum of ink
    // is required as well.
    QVERIFY(ink.width() > size.width / 2);
}

void TestWzAEDocument::rotatedPaintTurnsTheBox()
{
    WzAEDocument document;
    document.setHtml(QStringLiteral("<body>\n<p a>CH3COOH + NaOH -&gt; CH3COONa</p></body>"),
        WzMOptions(), false, true);
    Canvas canvas(QSize(500, 500));
    QPainter painter(&canvas.image);
    const WzQExtent size = document.measure(&painter, -1);
    // Flags of 0 put the anchor at the document's centre, so a quarter turn swaps width and height
    // around the point (250, 250). The expected box is the same for either direction of turning.
    document.paint(&painter, 250, 250, 0, 90.0, 0, -1, -1);
    painter.end();
    const QRect ink = canvas.ink();
    QVERIFY(ink.height() > size.width / 2 && ink.height() <= size.width + 2);
    QVERIFY(ink.width() <= size.height + 2);
    QVERIFY(
        QRectF(250 - size.height / 2 - 1, 250 - size.width / 2 - 1, size.height + 2, size.width + 2)
            .contains(QRectF(ink)));
}

void TestWzAEDocument::baselineMarkHighlightAndSingleParagraph()
{
    WzAEDocument document;
    document.setHtml(QStringLiteral("<body>\n<p a>KCl</p>\n<p b>MgO</p>\n<p c>CaCO3</p></body>"),
        WzMOptions(), false, true);
    Canvas canvas;
    QPainter painter(&canvas.image);
    document.measure(&painter, 300);
    // The last three arguments switch on the baseline mark, highlight the paragraph with index 1
    // and draw only the one with index 2. The other tests pass 0, -1 and -1, which means no mark,
    // no highlight and all paragraphs.
    const int baseline = document.paint(&painter, 10, 10, 33, 0.0, 1, 1, 2);
    painter.end();
    const QList<int> bottoms = document.paragraphBottoms();
    // Only the third paragraph is drawn.
    QVERIFY(canvas.ink(10 + bottoms.at(2), 10 + bottoms.at(3)).width() > 10);
    // The box runs from x = 10 to 310, the minimum width of 300 used in measure(). So x = 250 lies
    // inside it, to the right of the short texts, and x = 315 just outside, where both the
    // highlight and the mark must have ended.
    const QColor highlight = QColor(Qt::yellow).lighter(160);
    QCOMPARE(canvas.image.pixelColor(250, 10 + (bottoms.at(1) + bottoms.at(2)) / 2), highlight);
    QCOMPARE(
        canvas.image.pixelColor(315, 10 + (bottoms.at(1) + bottoms.at(2)) / 2), QColor(Qt::white));
    // The faint mark runs the document's width on the first baseline, where no text is drawn.
    const QColor mark = canvas.image.pixelColor(250, 10 + baseline);
    QVERIFY(mark != QColor(Qt::white));
    QVERIFY(mark.red() < mark.green());
    QCOMPARE(canvas.image.pixelColor(250, 10 + baseline - 2), QColor(Qt::white));
    QCOMPARE(canvas.image.pixelColor(315, 10 + baseline), QColor(Qt::white));
}

void TestWzAEDocument::exportFramings()
{
    WzAEDocument document;
    document.setHtml(sampleHtml(), WzMOptions(), false, true);
    // The expected texts are put together from what each run writes by itself, so this test fixes
    // the framing and the separators and does not depend on the chemistry markup.
    const QStringList latex = runExports(document, [](WzAEBase *run) { return run->toLatex(); });
    QCOMPARE(latex.at(2), QStringLiteral("\\text{}"));
    // Several paragraphs are rows of an environment that breaks lines.
    QCOMPARE(document.toLatex(),
        QStringLiteral("\\begin{equation}\\begin{gathered}") + latex.at(0)
            + QStringLiteral(" \\\\ ") + latex.at(1) + QStringLiteral(" \\\\ \\text{} \\\\ ")
            + latex.at(3) + QStringLiteral("\\end{gathered}\\end{equation}"));
    // The unwrapped form has the same rows and separators but neither the equation nor the
    // gathered environment.
    QCOMPARE(document.toUnwrappedLatex(), latex.join(QStringLiteral(" \\\\ ")));
    QCOMPARE(document.toMoodle(),
        QStringLiteral("$$ \\begin{gathered}") + latex.join(QStringLiteral(" \\\\ "))
            + QStringLiteral("\\end{gathered} $$"));
    const QStringList office
        = runExports(document, [](WzAEBase *run) { return run->toLibreOffice(); });
    QCOMPARE(office.at(2), QString());
    // The empty paragraph writes nothing, but its separators remain, which is why two spaces stand
    // between the second and the third newline.
    QCOMPARE(document.toLibreOffice(),
        office.at(0) + QStringLiteral(" newline ") + office.at(1)
            + QStringLiteral(" newline  newline ") + office.at(3));
    const QStringList mathml = runExports(document, [](WzAEBase *run) { return run->toMathML(); });
    QCOMPARE(
        document.toMathML(), mathml.join(QStringLiteral("<mml:mspace linebreak=\"newline\"/>")));
    QCOMPARE(mathml.at(2), QStringLiteral("<mml:mtext></mml:mtext>"));
    for (int i : {0, 1, 3})
        QVERIFY(!latex.at(i).isEmpty() && !office.at(i).isEmpty() && !mathml.at(i).isEmpty());

    // One chemistry paragraph: no separator at all.
    WzAEDocument single;
    single.setHtml(QStringLiteral("<body>\n<p a>NH4+</p></body>"), WzMOptions(), false, true);
    // With a single paragraph the gathered environment is left out as well as the row separator.
    const QString run = single.paragraphs().first()->m_lines.first()->m_runs.first()->toLatex();
    QVERIFY(!run.isEmpty());
    QCOMPARE(single.toLatex(),
        QStringLiteral("\\begin{equation}") + run + QStringLiteral("\\end{equation}"));
    QCOMPARE(single.toUnwrappedLatex(), run);
}

void TestWzAEDocument::exportsOfAnEmptyDocument()
{
    WzAEDocument document;
    // HTML without a body gives no paragraphs, so each format shows its bare frame. Moodle keeps
    // the two spaces inside its dollar pairs, and Word has the outer element without any formula
    // in it.
    document.setHtml(QStringLiteral("<html></html>"), WzMOptions(), false, true);
    QCOMPARE(document.toLatex(), QStringLiteral("\\begin{equation}\\end{equation}"));
    QCOMPARE(document.toUnwrappedLatex(), QString());
    QCOMPARE(document.toMoodle(), QStringLiteral("$$  $$"));
    QCOMPARE(document.toLibreOffice(), QString());
    QCOMPARE(document.toMathML(), QString());
    QCOMPARE(document.toWordMath(), QStringLiteral("<m:oMathPara></m:oMathPara><volqen>"));
    QCOMPARE(document.plainText(), QString());
}

void TestWzAEDocument::moodleWritesOperatorNamesAsRoman()
{
    WzAEDocument document;
    document.setHtml(QStringLiteral("<body>\n<p a><br /></p></body>"), WzMOptions(), false, true);
    WzAELine *line = document.paragraphs().first()->m_lines.first();
    // The line holds its runs as raw pointers, so the old ones are deleted before the list is
    // replaced; afterwards nothing would refer to them. The new run is left to the line and is not
    // deleted here.
    qDeleteAll(line->m_runs);
    line->m_runs = {new WzAETextString(QStringLiteral("\\operatorname{pH} \\operatorname{pK}"))};
    // A text run passes these commands through unescaped, and the LaTeX export keeps operatorname.
    // Only the Moodle export writes mathrm instead, at both places.
    QCOMPARE(document.toLatex(),
        QStringLiteral(
            "\\begin{equation}\\text{\\operatorname{pH} \\operatorname{pK}}\\end{equation}"));
    QCOMPARE(document.toMoodle(), QStringLiteral("$$ \\text{\\mathrm{pH} \\mathrm{pK}} $$"));
}

void TestWzAEDocument::wordMarkupOfParagraphs()
{
    WzAEDocument document;
    document.setHtml(sampleHtml(), WzMOptions(), false, true);
    // The runs are given the zoom, and toWordMath() without an argument has to match them at 1.5.
    // The size of the last paragraph is divided twice on its way: 18 / 1.5 = 12 pt on reading,
    // then 12 / 1.5 = 8 pt in the Word markup.
    const QStringList word
        = runExports(document, [](WzAEBase *run) { return run->toWordMath(1.5); });
    QCOMPARE(document.toWordMath(),
        QStringLiteral("<m:oMathPara><m:oMath>") + word.at(0)
            + QStringLiteral("<m:r><br></m:r></m:oMath><m:oMath>") + word.at(1)
            + QStringLiteral("<m:r><br></m:r></m:oMath><m:oMath>") + word.at(2)
            + QStringLiteral("<m:r><br></m:r></m:oMath><m:oMath>") + word.at(3)
            + QStringLiteral("</m:oMath></m:oMathPara><volqen>"));
    // The empty paragraph's run in its own default font (Arial 10 pt), unzoomed.
    QCOMPARE(word.at(2),
        QStringLiteral("<span style='font-size:") + numberToDotText(10.0 / 1.5, -1)
            + QStringLiteral(
                "pt;line-height:107%;font-family:\"Arial\";'><m:r><m:t></m:t></m:r></span>"));
    // The editor's 18 pt are 12 pt unzoomed, and Word gets the size the user set.
    QVERIFY2(word.at(3).contains(QStringLiteral("font-size:8pt;")), qPrintable(word.at(3)));
}

void TestWzAEDocument::exportsParseInTheirConsumers()
{
    const QStringList awkward = {QStringLiteral("a&b<c > \"d\""), QStringLiteral("}}}>>>)))]]]"),
        QStringLiteral("{{{<<<(((\"[[["), QStringLiteral("x}y%z#_^~$&"),
        QStringLiteral("\\operatorname{x} \\\\ &amp;lt;"), QStringLiteral("a\tb\tc"),
        QStringLiteral("=heat,cat> 2fe3+(aq) <=h2o,25`c> fe2(so4)3"),
        QString::fromUtf16(u"H\u2082O \u2192 \U0001F600 \u4E2D \u00BD"),
        QStringLiteral("<span style=\"x\">typed tags</span>")};
    EntryBox box;
    for (const QString &text : awkward) {
        // Cutting each text after four characters puts a format change in the middle of awkward
        // input: the command name, for example, is split into \ope and ratorname. A converter that
        // handles spans one at a time would fail on such pieces.
        box.text(text.left(4), bold()).text(text.mid(4), coloured(Qt::blue));
        box.paragraph(Qt::AlignHCenter);
    }
    WzAEDocument document;
    document.setHtml(box.html(), WzMOptions(), false, true);
    // paragraph() follows each text, the last one included, so the document ends with one empty
    // paragraph more than there are texts.
    QCOMPARE(document.paragraphs().size(), awkward.size() + 1);
    const QString mathml = document.toMathML();
    QVERIFY2(
        mathMLError(mathml).isEmpty(), qPrintable(mathMLError(mathml) + QLatin1Char(' ') + mathml));
    const QString word = document.toWordMath();
    QVERIFY2(wordError(word).isEmpty(), qPrintable(wordError(word) + QLatin1Char(' ') + word));
    // A lone half of a surrogate pair does not survive the trip through UTF-8 and comes back as a
    // replacement character, so equality shows that no character was cut in two.
    for (const QString &text : {mathml, word, document.toLatex(), document.toLibreOffice()})
        QCOMPARE(QString::fromUtf8(text.toUtf8()), text);
}

void TestWzAEDocument::latexParsesWithKatex()
{
    const KatexCheck katex;
    if (katex.node.isEmpty())
        QSKIP("node is not installed");
    if (!katex.katexInstalled())
        QSKIP("KaTeX is missing: run scripts/install-deps.sh");

    const QStringList paragraphs = {QStringLiteral("2H2(g) + O2(g) -> 2H2O(l)"),
        QStringLiteral("Fe3+ + 3OH- -> Fe(OH)3(s)"), QStringLiteral("a&b<c > \"d\""),
        QStringLiteral("}}}>>>)))]]]"), QStringLiteral("{{{<<<(((\"[[["),
        QStringLiteral("x}y%z#_^~$&"), QStringLiteral("\\operatorname{x} \\\\ &amp;lt;"),
        QStringLiteral("=heat,cat> 2fe3+(aq) <=h2o,25`c> fe2(so4)3"),
        QStringLiteral("cuso4.5h2o(s) =heat> cuso4(s) + 5h2o(g)"), QStringLiteral("a\tb")};
    QStringList lines;
    // Each round takes one paragraph more than the last, so the first formula that fails points to
    // the paragraph that was added.
    for (int count = 1; count <= paragraphs.size(); ++count) {
        EntryBox box;
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                box.paragraph(i % 3 == 0 ? Qt::AlignRight : Qt::AlignLeft);
            box.text(paragraphs.at(i), i % 2 ? bold() : coloured(Qt::red));
        }
        // The trailing empty paragraph gives even the first round two paragraphs, so each of these
        // formulas contains the gathered environment and an empty text row.
        box.paragraph();
        WzAEDocument document;
        document.setHtml(box.html(), WzMOptions(), false, true);
        const QString latex = document.toLatex();
        // Each formula is one entry in a list with one line per formula, so a line break must not
        // occur inside it.
        QVERIFY(!latex.contains(QLatin1Char('\n')));
        lines.append(latex);
        // Moodle's filter takes the formula between the dollar pairs in display mode.
        QString moodle = document.toMoodle();
        QVERIFY(moodle.startsWith(QStringLiteral("$$ ")) && moodle.endsWith(QStringLiteral(" $$")));
        // Takes off the three characters "$$ " at the start and " $$" at the end, six in all, and
        // leaves the formula by itself.
        lines.append(moodle.mid(3, moodle.size() - 6));
    }
    // Every equilibrium arrow style, with texts above and below and without.
    for (int style : {0, 1, 2, 3, 5}) {
        EntryBox box;
        box.text(QStringLiteral("N2 + 3H2 <\"Fe\",\"450 `C\"> 2NH3 <> x <,b> y"));
        WzMOptions options;
        options.EquilibriumArrow = style;
        WzAEDocument document;
        document.setHtml(box.html(), options, false, true);
        lines.append(document.toLatex());
    }
    QString report;
    QVERIFY2(katex.run({QStringLiteral("--display")}, lines, report),
        qPrintable(report + lines.join(QLatin1Char('\n'))));
    // Ten rounds with two formulas each and five arrow styles make 25 entries, so the report must
    // say "25 parsed, 0 failed". Comparing the number also catches formulas that never reached the
    // parser.
    QVERIFY2(report.contains(QStringLiteral("%1 parsed, 0 failed").arg(lines.size())),
        qPrintable(report));
}

void TestWzAEDocument::exportsPassRealConsumers()
{
    // The LaTeX goes through pdflatex with the packages a document needs for it (amsmath,
    // mathtools); the MathML clipboard document, as bytes, through a reader that validates it
    // against the MathML 3 DTD (with the prefix it uses). Both come from scripts/install-deps.sh.
    const QString pdflatex = QStandardPaths::findExecutable(QStringLiteral("pdflatex"));
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (pdflatex.isEmpty() || xmllint.isEmpty())
        QSKIP("pdflatex or xmllint is not installed: run scripts/install-deps.sh");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    QStringList typed = worksheetLines();
    QFile golden(testDataPath(QStringLiteral("chemistry/exports/latex.txt")));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    // The typed text stands before the first tab of each line. Lines without a tab, such as the
    // empty piece after a final line break, are skipped.
    for (const QString &line : QString::fromUtf8(golden.readAll()).split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1Char('\t')))
            typed.append(line.left(line.indexOf(QLatin1Char('\t'))));
    }
    QList<WzAEDocument *> documents;
    // Builds one document from several typed lines and appends it to the list, which holds raw
    // pointers that the scope guard below deletes. The documents are kept because both the LaTeX
    // and the MathML loops use them.
    auto addDocument = [&](const QStringList &paragraphs, int arrowStyle) {
        EntryBox box;
        for (qsizetype i = 0; i < paragraphs.size(); ++i) {
            if (i > 0)
                box.paragraph();
            box.text(paragraphs.at(i), i % 2 ? bold() : coloured(Qt::blue));
        }
        WzMOptions options;
        options.EquilibriumArrow = arrowStyle;
        auto *document = new WzAEDocument;
        document->setHtml(box.html(), options, false, true);
        documents.append(document);
    };
    for (const QString &line : typed)
        addDocument({line}, 1);
    // Entries 2 and 10 are the worksheet's equilibrium reactions, one with texts on the arrow and
    // one without, so each arrow style is tried both ways.
    for (int style : {0, 1, 2, 3, 5})
        addDocument({worksheetLines().at(2), worksheetLines().at(10)}, style);
    // Read before the next document is added, so it is the index that the worksheet is about to
    // get. Both the LaTeX loop and the checks at the end find the worksheet by it.
    const int worksheet = int(documents.size());
    addDocument(worksheetLines(), 2);
    // A failing QVERIFY returns from the function at once, and the guard deletes the documents
    // then too. No check stands between their creation and this line.
    auto cleanup = qScopeGuard([&] { qDeleteAll(documents); });

    // Every formula on its own; the worksheet in a page narrower than its lines together, so
    // that it fits only as several lines.
    QByteArray tex;
    for (qsizetype i = 0; i < documents.size(); ++i) {
        // The typed-out word marks in the log where the worksheet begins. The raised hbadness
        // keeps messages about loosely filled lines out of the log, while overfull boxes are still
        // reported.
        tex += (i == worksheet ? QByteArray("\\clearpage\\hbadness=10000\\typeout{worksheet}\n")
                               : QByteArray())
            + documents.at(i)->toLatex().toUtf8() + "\n";
    }
    tex += "\\typeout{end of worksheet}";
    QString logText;
    QVERIFY2(compileLatexBody(pdflatex, folder.path(), tex, logText), qPrintable(logText));
    QString output;
    QVERIFY2(!logText.contains(QStringLiteral("Missing character")), qPrintable(logText));
    // The search includes the line break, so it finds the marker at the start of a line and not
    // the word inside "end of worksheet".
    const qsizetype sheetStart = logText.indexOf(QStringLiteral("\nworksheet"));
    QVERIFY(sheetStart > 0);
    const QString sheetLog
        = logText.mid(sheetStart, logText.indexOf(QStringLiteral("end of worksheet")) - sheetStart);
    // Only the worksheet's part of the log is searched, because the documents before it may hold
    // single lines that are wider than the page.
    QVERIFY2(!sheetLog.contains(QStringLiteral("Overfull \\hbox")), qPrintable(sheetLog));

    // The clipboard's bytes with a document type that names the DTD and the prefix.
    const QByteArray doctype
        = "<!DOCTYPE mml:math PUBLIC \"-//W3C//DTD MathML 3.0//EN\" "
          "\"http://www.w3.org/Math/DTD/mathml3/mathml3.dtd\" [\n"
          "<!ENTITY % MATHML.prefixed \"INCLUDE\"><!ENTITY % MATHML.prefix \"mml\">]>\r\n";
    // Validation needs the DTD, and --nonet forbids fetching it from the network, so it must come
    // from the local XML catalog. All the files are named in one call and share its one-minute
    // limit.
    QStringList files
        = {QStringLiteral("--noout"), QStringLiteral("--valid"), QStringLiteral("--nonet")};
    for (qsizetype i = 0; i < documents.size(); ++i) {
        QByteArray bytes = WzAEDocument::mathMLBytes(documents.at(i)->toMathMLDocument());
        QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
        // The XML declaration must stay the very first thing in the file and the document type
        // must come before the root element, so it is inserted right behind the first line break.
        bytes.insert(bytes.indexOf('\n') + 1, doctype);
        const QString name = QStringLiteral("m%1.xml").arg(i);
        QVERIFY(writeFile(folder.filePath(name), bytes));
        files.append(name);
    }
    QVERIFY2(runConsumer(xmllint, files, folder.path(), output), qPrintable(output));
    // Nothing typed turned into a question mark on the way.
    const QString sheet = documents.at(worksheet)->toMathMLDocument();
    // Converting to bytes and back must give the same text, which fails if a character could not
    // be encoded.
    QCOMPARE(QString::fromUtf8(WzAEDocument::mathMLBytes(sheet)), sheet);
    // None of the typed lines contains this arrow, so it can only come from the reading of a typed
    // mark. The character checked next was typed and has to arrive unchanged.
    QVERIFY(sheet.contains(QString::fromUtf16(u"\u2193")));
    QVERIFY(sheet.contains(QString::fromUtf16(u"\U0001F600")));
}

void TestWzAEDocument::latexSetsEveryCharacterTheFontsHave()
{
    // Every Greek letter in both cases and its variant forms, and the relation, operator and
    // arrow signs that the keyboards and chemistry offer, typed in each place a chemical text
    // holds them (quoted words, a bare letter, both arrow texts, a state), reach pdflatex with a
    // command each: no question mark stands in, and no font lacks a glyph.
    const QString pdflatex = QStandardPaths::findExecutable(QStringLiteral("pdflatex"));
    if (pdflatex.isEmpty())
        QSKIP("pdflatex is not installed: run scripts/install-deps.sh");
    QList<char16_t> characters;
    for (char16_t c = u'\u0391'; c <= u'\u03A9'; ++c) {
        // U+03A2 is an unassigned code point in the middle of the Greek capitals, so no command
        // could exist for it.
        if (c != u'\u03A2')
            characters << c;
    }
    // This range has no gap: U+03C2, at the place of the missing capital, is the final sigma, a
    // letter in its own right.
    for (char16_t c = u'\u03B1'; c <= u'\u03C9'; ++c)
        characters << c;
    characters << u'\u03D0' << u'\u03D1' << u'\u03D2' << u'\u03D5' << u'\u03D6' << u'\u03F0'
               << u'\u03F1' << u'\u03F4' << u'\u03F5' << u'\u00B5';
    const QString signs = QString::fromUtf16(u"\u2261\u2206\u2248\u2260\u2264\u2265\u221D"
                                             u"\u223C\u2243\u2245\u226A\u226B\u00B1\u2213"
                                             u"\u00D7\u00F7\u00B7\u22C5\u00B0\u2103\u2032"
                                             u"\u2033\u2190\u2191\u2192\u2193\u2194\u2195"
                                             u"\u21CC\u21CB\u21C4\u21C6\u294B\u21C0\u21C1"
                                             u"\u21BC\u21BD\u21D0\u21D2\u21D4\u27F5\u27F6"
                                             u"\u27F7\u21A6\u221E\u2202\u2207\u221A\u222B"
                                             u"\u2211\u220F\u2013\u2212\u2022\u2026");
    // All these signs lie in the 16-bit range, so each QChar is a whole character and no surrogate
    // pair is taken apart.
    for (QChar c : signs)
        characters << c.unicode();

    QByteArray body;
    for (char16_t c : characters) {
        const QString character(QChar {c});
        EntryBox box;
        // arg() replaces each occurrence of %1, so the character lands in all five places at once;
        // for α the text is "α" α ="α","α"> x(α).
        box.text(QStringLiteral("\"%1\" %1 =\"%1\",\"%1\"> x(%1)").arg(character));
        WzAEDocument document;
        document.setHtml(box.html(), WzMOptions(), false, true);
        const QString latex = document.toLatex();
        // The typed text contains no question mark, so one in the export can only stand for a
        // character that was not converted. The message names the code point, since the sign
        // itself may not be readable on a terminal.
        QVERIFY2(!latex.contains(QLatin1Char('?')),
            qPrintable(QStringLiteral("U+%1: ").arg(int(c), 4, 16, QLatin1Char('0')) + latex));
        // The blank line ends the paragraph, so each formula is set by itself. All of them are
        // then compiled in a single pdflatex run.
        body += latex.toUtf8() + "\n\n";
    }
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QString log;
    QVERIFY2(compileLatexBody(pdflatex, folder.path(), body, log), qPrintable(log));
    // A glyph missing from a font does not make this run fail, so a successful exit is not enough
    // and the log has to be searched too.
    QVERIFY2(!log.contains(QStringLiteral("Missing character")), qPrintable(log));
}

// Creates the application object that the widgets in EntryBox need, then runs the tests. The class
// with Q_OBJECT is declared in this source file, so the generated moc code has to be included
// below it; without that its meta-object would be missing at link time.
QTEST_MAIN(TestWzAEDocument)
#include "tst_wzaedocument.moc"
