/*
 * Checks the two kinds of run an entry line is made of: plain text, which can be split at spaces,
 * and chemistry, which is built from styled spans and stays whole. Text runs are measured, drawn,
 * split and exported, with expected widths coming from the same canvas that the run uses.
 * Chemistry runs are filled by one resetFromSpan and further appendSpan calls, then compared with
 * a typesetter given the same text, fonts and options. Markup is therefore spelled out for text
 * runs, while for chemistry mostly the agreement between run and typesetter is tested.
 */
#include "WzAEChemString.h"
#include "WzAETextString.h"

#include "EngineMarkers.h"
#include "EntryCanvas.h"
#include "MolvaneText.h"
#include "NumberText.h"
#include "ProcessValues.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>

namespace {

// The QFont constructor takes a whole number of points, so the real size is set afterwards and may
// be fractional. Leaving out the colour gives an invalid QColor, which stands for an unset one.
WzFontColor fontColor(const QString &family, double size, QColor color = QColor())
{
    WzFontColor result;
    result.font = QFont(family, 10);
    result.font.setPointSizeF(size);
    result.color = color;
    return result;
}

// The first span as the entry box writes it, and the paragraph's base font.
const QString styledSpan = QStringLiteral(
    "<span style=\" font-family:'Times New Roman'; font-size:14pt; font-weight:700; "
    "font-style:italic; text-decoration: underline; color:#ff0000;\">NaCl</span>");

} // namespace

// Lets WzFontColor be a column type for addColumn and QFETCH. The macro must stand at global
// scope, outside the unnamed namespace, and before the first use of the type as a column.
Q_DECLARE_METATYPE(WzFontColor)

class TestEntryRuns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void emptyAndTabRunsAreThreePixelsHigh_data();
    void emptyAndTabRunsAreThreePixelsHigh();
    void shownText_data();
    void shownText();
    void measuresWhatItDraws();
    void drawAdvancesByTheMeasuredWidth();
    void solutionLinesAndEndings_data();
    void solutionLinesAndEndings();
    void splitsAtTheLastSpaceThatFits();
    void textWithoutBreaks();
    void splitTooNarrowForTheFirstWord();
    void remainderAtAGivenIndex();
    void textMarkup();
    void wordMarkup_data();
    void wordMarkup();

    void spanStyleBecomesTheSpanFont();
    void standardFontOverridesTheSpans();
    void tabsOfTheFirstSpanOnly();
    void textIsDecodedOnce_data();
    void textIsDecodedOnce();
    void chemistryMeasuresAndDrawsAsTheTypesetter();
    void chemistryExportsAsTheTypesetter();
    void chemistryNeverBreaks();
};

// Qt Test calls this once before all other slots, so the pixel numbers expected below hold for a
// fixed 96 dpi.
void TestEntryRuns::initTestCase()
{
    setScreenDpi(96);
}

void TestEntryRuns::emptyAndTabRunsAreThreePixelsHigh_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::newRow("empty") << "" << 0.0;
    // Tabs add up at 80 pixels each, so two give 160. The height stays at 3 whatever the font,
    // unlike a run with visible text, whose height comes from the font metrics.
    QTest::newRow("one tab") << "\t" << 80.0;
    QTest::newRow("two tabs") << "\t\t" << 160.0;
}

void TestEntryRuns::emptyAndTabRunsAreThreePixelsHigh()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    EntryCanvas canvas;
    WzAETextString run(text);
    const WzQExtent size = run.measure(&canvas.painter);
    QCOMPARE(size.width, width);
    QCOMPARE(size.height, 3.0);
    // The run keeps the result of its last measure, and extent() returns it without needing a
    // painter.
    QCOMPARE(run.extent(), size);
}

void TestEntryRuns::shownText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("backquote is a degree sign") << "a`b" << QString::fromUtf8("a°b");
    QTest::newRow("entities") << "&lt;x&gt; &amp; &quot;q&quot;"
                              << "<x> & \"q\"";
    // Decoding makes a single pass: the &amp; becomes &, and the "&lt;" formed that way isn't
    // decoded a second time.
    QTest::newRow("escaped entity stays an entity") << "&amp;lt;"
                                                    << "&lt;";
    QTest::newRow("quoted colon") << "12\":\"30"
                                  << "12:30";
    // The paired markers and the final U+2024 vanish and only the text between them is left,
    // spaces included.
    QTest::newRow("engine markers") << QString::fromUtf16(
        u"\u251C3\u2524 \u2514t\u2518 \u250Cq\u2510 \u250Dp\u2511 "
        u"\u2552d\u2555\u2024") << "3 t q p d";
    QTest::newRow("value marks") << QString::fromUtf16(u"1.5\u20223 1\u201B2 7\u201C3")
                                 << QStringLiteral("1.5E3 1") + systemListSeparator()
            + QStringLiteral("2 7:3");
}

void TestEntryRuns::shownText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(WzAETextString(text).shownText(), shown);
}

void TestEntryRuns::measuresWhatItDraws()
{
    EntryCanvas canvas;
    const WzFontColor font = fontColor(QStringLiteral("Arial"), 12);
    WzAETextString run(QStringLiteral("a`b"), font);
    const WzQExtent size = run.measure(&canvas.painter);
    // The width is that of the shown text with the degree sign, not of the stored text with the
    // backquote. Measuring the stored text would misplace whatever follows the run.
    QCOMPARE(size.width, canvas.width(QString::fromUtf8("a°b"), font));
    QFont kerned = font.font;
    kerned.setKerning(true);
    // The metrics are built for the canvas image because font metrics depend on the resolution of
    // the device they are made for.
    const QFontMetricsF metrics(kerned, &canvas.image);
    QCOMPARE(size.height, metrics.height());
    QCOMPARE(size.depth, metrics.descent());
    // A mark drawn as a wider letter is measured as that letter.
    WzAETextString exponent(QString::fromUtf16(u"1\u20223"), font);
    QCOMPARE(exponent.measure(&canvas.painter).width, canvas.width(QStringLiteral("1E3"), font));
}

void TestEntryRuns::drawAdvancesByTheMeasuredWidth()
{
    EntryCanvas canvas;
    WzAETextString run(QStringLiteral("Sodium chloride"), fontColor("Arial", 20, Qt::blue));
    const WzQExtent size = run.measure(&canvas.painter);
    double x = 50.0;
    const double baseline = 100.0;
    run.draw(&canvas.painter, x, baseline);
    // Painting has to be finished before the pixels are read.
    canvas.painter.end();
    QCOMPARE(x, 50.0 + size.width);
    // Ink lies between the start and the advance, above the baseline by at most the ascent and
    // below it by at most the depth (a pixel of antialiasing either way).
    QRect ink;
    bool blue = false;
    for (int py = 0; py < canvas.image.height(); ++py) {
        for (int px = 0; px < canvas.image.width(); ++px) {
            const QRgb pixel = canvas.image.pixel(px, py);
            if (pixel != qRgb(255, 255, 255)) {
                // Uniting one-pixel rectangles grows a bounding box of all that isn't white. It
                // starts as a null rectangle, which leaves no trace in the union.
                ink |= QRect(px, py, 1, 1);
                // Blue must beat red by over 100, so white, black and grey pixels, where the two
                // are equal, don't count. One such pixel is enough to show that the run's colour
                // reached the painter.
                blue = blue || (qBlue(pixel) > qRed(pixel) + 100);
            }
        }
    }
    QVERIFY(!ink.isEmpty());
    QVERIFY(blue);
    QVERIFY2(ink.left() >= 49 && ink.right() <= 50 + size.width + 1,
        qPrintable(QStringLiteral("%1 %2").arg(ink.left()).arg(ink.right())));
    QVERIFY(ink.top() >= baseline - (size.height - size.depth) - 1);
    QVERIFY(ink.bottom() <= baseline + size.depth + 1);
}

void TestEntryRuns::solutionLinesAndEndings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("solution");
    QTest::addColumn<bool>("lineBreak");
    QTest::addColumn<bool>("alignMark");
    QTest::newRow("answer") << "Answer:" << true << false << false;
    // Length matters as well as the first word: this text has 11 characters and is refused, while
    // the eight of "Solution" pass. The "SOLN 1" row shows that capitals make no difference.
    QTest::newRow("solution of 11 characters") << "solution: 5" << false << false << false;
    QTest::newRow("short solution") << "Solution" << true << false << false;
    QTest::newRow("soln") << "SOLN 1" << true << false << false;
    // In the literal four backslashes make two in the text. Both endings are recognised with
    // spaces after them, here two, and one after the ampersand in the next row.
    QTest::newRow("line break") << "x = 1 \\\\  " << false << true << false;
    QTest::newRow("align mark") << " a & " << false << false << true;
    QTest::newRow("plain") << "water" << false << false << false;
}

void TestEntryRuns::solutionLinesAndEndings()
{
    QFETCH(QString, text);
    QFETCH(bool, solution);
    QFETCH(bool, lineBreak);
    QFETCH(bool, alignMark);
    const WzAETextString run(text);
    QCOMPARE(run.isSolutionLine(), solution);
    QCOMPARE(run.endsWithLineBreak(), lineBreak);
    QCOMPARE(run.endsWithAlignMark(), alignMark);
}

// The break index is that of the space itself, and the space stays with the left part. In "one two
// three" the spaces are at 3 and 7: the wider limit breaks at 7, the narrower one falls back to 3.
void TestEntryRuns::splitsAtTheLastSpaceThatFits()
{
    EntryCanvas canvas;
    const WzFontColor font = fontColor(QStringLiteral("Arial"), 12, Qt::red);
    WzAETextString run(QStringLiteral("one two three"), font);
    // Wide enough for "one two " but not for the whole text.
    const int width = int(canvas.width(QStringLiteral("one two "), font)) + 2;
    QVERIFY(width < canvas.width(QStringLiteral("one two three"), font));
    QVERIFY(run.splitToWidth(&canvas.painter, width));
    QCOMPARE(run.breakIndex(), 7);
    // With -1 the run is cut at the index found by the last split, so splitToWidth has to come
    // first. The remainder is a new run that belongs to the caller.
    std::unique_ptr<WzAEBase> rest(run.takeRemainder(-1));
    QVERIFY(rest);
    QCOMPARE(run.text(), QStringLiteral("one two "));
    QCOMPARE(rest->text(), QStringLiteral("three"));
    auto *restText = dynamic_cast<WzAETextString *>(rest.get());
    QVERIFY(restText);
    // The remainder takes over font and colour but not the extent, which is empty until it is
    // measured itself.
    QCOMPARE(restText->font(), font);
    QCOMPARE(restText->extent(), WzQExtent());
    // Just wide enough for "one " only.
    WzAETextString again(QStringLiteral("one two three"), font);
    QVERIFY(
        again.splitToWidth(&canvas.painter, int(canvas.width(QStringLiteral("one "), font)) + 1));
    QCOMPARE(again.breakIndex(), 3);
}

void TestEntryRuns::textWithoutBreaks()
{
    EntryCanvas canvas;
    const WzFontColor font = fontColor(QStringLiteral("Arial"), 12);
    // A space at index 0 is no place to break, so " leading" behaves like a word without spaces.
    // No index is stored, and takeRemainder(-1) returns null and leaves the text alone.
    for (const QString &text : {QStringLiteral("unbreakable"), QStringLiteral(" leading")}) {
        WzAETextString run(text, font);
        QVERIFY(!run.splitToWidth(&canvas.painter, 5));
        QCOMPARE(run.breakIndex(), -1);
        QCOMPARE(run.takeRemainder(-1), nullptr);
        QCOMPARE(run.text(), text);
    }
    WzAETextString run(QStringLiteral("unbreakable"), font);
    // Without a break the width of the whole text comes back, cut to whole pixels, while the index
    // stays -1. With a space it is the width up to and including that space, and the index is set,
    // here to 5.
    QCOMPARE(
        run.firstBreak(&canvas.painter), int(canvas.width(QStringLiteral("unbreakable"), font)));
    QCOMPARE(run.breakIndex(), -1);
    WzAETextString spaced(QStringLiteral("first second"), font);
    QCOMPARE(spaced.firstBreak(&canvas.painter), int(canvas.width(QStringLiteral("first "), font)));
    QCOMPARE(spaced.breakIndex(), 5);
}

void TestEntryRuns::splitTooNarrowForTheFirstWord()
{
    EntryCanvas canvas;
    WzAETextString run(QStringLiteral("aaa bbb ccc"), fontColor("Arial", 12));
    QVERIFY(!run.splitToWidth(&canvas.painter, 3));
    // The last space tried is the first one.
    QCOMPARE(run.breakIndex(), 3);
    QCOMPARE(run.text(), QStringLiteral("aaa bbb ccc"));
}

// The character at the given index stays in the run: cutting "ab cd" at 1 leaves "ab" and returns
// " cd". Index 5 is the text's length, so nothing follows it and the run isn't changed.
void TestEntryRuns::remainderAtAGivenIndex()
{
    WzAETextString run(QStringLiteral("ab cd"));
    QCOMPARE(run.takeRemainder(5), nullptr);
    std::unique_ptr<WzAEBase> rest(run.takeRemainder(1));
    QCOMPARE(run.text(), QStringLiteral("ab"));
    QCOMPARE(rest->text(), QStringLiteral(" cd"));
}

void TestEntryRuns::textMarkup()
{
    const WzAETextString run(QStringLiteral("mass "));
    // A single space at the end is written as a no-break space, since MathML trims ordinary space
    // at the ends of a text element. Spaces inside the text are left as they are, as the next
    // check shows.
    QCOMPARE(run.toMathML(), QString::fromUtf16(u"<mml:mtext>mass\u00A0</mml:mtext>"));
    QCOMPARE(WzAETextString(QStringLiteral("a  b")).toMathML(),
        QStringLiteral("<mml:mtext>a  b</mml:mtext>"));
    QCOMPARE(run.toLatex(), QStringLiteral("\\text{mass }"));
    QCOMPARE(run.toInlineLatex(), QStringLiteral("\\text{mass }"));
    QCOMPARE(run.toLibreOffice(), QString());
    QCOMPARE(WzAETextString().toLatex(), QStringLiteral("\\text{}"));
    QVERIFY(run.isText());
    QVERIFY(!run.isUnderlined());
    QCOMPARE(run.displayText(), QStringLiteral("mass "));
    QCOMPARE(run.editText(), QStringLiteral("mass "));
}

void TestEntryRuns::wordMarkup_data()
{
    QTest::addColumn<WzFontColor>("font");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("word");
    // The size is divided by the zoom, 12 / 1.5 = 8 points. Black is the default colour and is
    // therefore left out of the style.
    QTest::newRow("italic black 12 pt at zoom 1.5")
        << fontColor("Arial", 12, Qt::black) << false << true << "mass" << 1.5
        << "<i><span style='font-size:8pt;line-height:107%;font-family:\"Arial\";'>"
           "<m:r><m:t>mass</m:t></m:r></span></i>";
    // Each pair of spaces becomes a space and a &nbsp;, so the four between b and c give two such
    // pairs. Plain HTML would collapse them into one.
    QTest::newRow("bold red with double spaces")
        << fontColor("Times New Roman", 10, Qt::red) << true << false << "a  b    c" << 1.0
        << "<b><span style='font-size:10pt;line-height:107%;font-family:\"Times New Roman\";"
           "color:#ff0000;'><m:r><m:t>a &nbsp;b &nbsp; &nbsp;c</m:t></m:r></span></b>";
    // An unset colour is the default black; the size keeps its decimal point in every locale.
    QTest::newRow("unset colour, fractional size")
        << fontColor("Arial", 10) << true << true << "" << 4.0
        << "<b><i><span style='font-size:2.5pt;line-height:107%;font-family:\"Arial\";'>"
           "<m:r><m:t></m:t></m:r></span></i></b>";
}

void TestEntryRuns::wordMarkup()
{
    QFETCH(WzFontColor, font);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(QString, text);
    QFETCH(double, zoom);
    QFETCH(QString, word);
    // The font helper has no arguments for weight and slant, so they are set here on the fetched
    // copy. When both are on, the bold tag encloses the italic one.
    font.font.setBold(bold);
    font.font.setItalic(italic);
    QCOMPARE(WzAETextString(text, font).toWordMath(zoom), word);
}

void TestEntryRuns::spanStyleBecomesTheSpanFont()
{
    WzAEChemString run;
    // resetFromSpan takes the string by reference and may change it, so the shared constant is
    // copied before each use.
    QString span = styledSpan;
    const WzFontColor base = fontColor(QStringLiteral("Arial"), 10, Qt::black);
    run.resetFromSpan(span, base, WzMOptions());
    run.appendSpan(QStringLiteral(" + H2O"), base, WzMOptions());
    QCOMPARE(run.text(), QStringLiteral("NaCl + H2O"));
    // Texts and fonts are parallel lists, with one entry for each span in the order added, while
    // text() joins the texts.
    QCOMPARE(run.spanTexts(), (QStringList {"NaCl", " + H2O"}));
    QCOMPARE(run.spanFonts().size(), 2);
    const WzFontColor &first = run.spanFonts().first();
    QCOMPARE(first.font.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(first.font.pointSizeF(), 14.0);
    QVERIFY(first.font.bold());
    QVERIFY(first.font.italic());
    // The chemistry run never underlines.
    QVERIFY(!first.font.underline());
    QCOMPARE(first.color, QColor(Qt::red));
    // Bare text takes the paragraph's font.
    QCOMPARE(run.spanFonts().at(1), base);
    // The options follow the last span element; bare text after it resets them.
    WzAEChemString styled;
    span = styledSpan;
    styled.resetFromSpan(span, base, WzMOptions());
    QCOMPARE(styled.options().Font.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(styled.options().Font.pointSizeF(), 14.0);
    QCOMPARE(run.options().Font, WzMOptions().Font);
}

void TestEntryRuns::standardFontOverridesTheSpans()
{
    WzMOptions options;
    options.Font = QFont(QStringLiteral("Courier New"), 16);
    // The two flags make the font in the options win over the family and size of the span, and
    // over those of the base font too. Courier New at 16 points therefore replaces both Times New
    // Roman at 14 and Arial at 10.
    options.useStandardFont = true;
    options.useStandardFontSize = true;
    WzAEChemString run;
    QString span = styledSpan;
    run.resetFromSpan(span, fontColor(QStringLiteral("Arial"), 10, Qt::black), options);
    QCOMPARE(run.options().Font.family(), QStringLiteral("Courier New"));
    QCOMPARE(run.options().Font.pointSizeF(), 16.0);
    QCOMPARE(run.baseFont().font.family(), QStringLiteral("Courier New"));
    QCOMPARE(run.spanFonts().first().font.family(), QStringLiteral("Courier New"));
    QCOMPARE(run.spanFonts().first().font.pointSizeF(), 16.0);
    // Weight and colour still come from the span.
    QVERIFY(run.spanFonts().first().font.bold());
    QCOMPARE(run.spanFonts().first().color, QColor(Qt::red));
}

void TestEntryRuns::tabsOfTheFirstSpanOnly()
{
    WzAEChemString run;
    QString first = QStringLiteral("a\tb");
    run.resetFromSpan(first, WzFontColor(), WzMOptions());
    run.appendSpan(
        QStringLiteral("<span style=\" color:#0000ff;\">c\td</span>"), WzFontColor(), WzMOptions());
    const QString mark(QChar(EngineMarker::TabMark));
    // The caller's own string is changed along with the run: its tab is now the tab mark. The
    // appended span below keeps its raw tab, so a run can hold both forms.
    QCOMPARE(first, QStringLiteral("a") + mark + QStringLiteral("b"));
    QCOMPARE(run.text(), QStringLiteral("a") + mark + QStringLiteral("bc\td"));
    // A new first span starts the run afresh.
    QString again = QStringLiteral("x");
    run.resetFromSpan(again, WzFontColor(), WzMOptions());
    QCOMPARE(run.text(), QStringLiteral("x"));
    QCOMPARE(run.spanTexts().size(), 1);
}

void TestEntryRuns::textIsDecodedOnce_data()
{
    QTest::addColumn<QString>("span");
    QTest::addColumn<QString>("text");
    QTest::newRow("arrow in a span") << "<span style=\" color:#0000ff;\">2A -&gt; B</span>"
                                     << "2A -> B";
    // What the user typed as "&gt;" arrives with its ampersand escaped. One decoding gives back
    // the typed text, while a second would turn it into ">".
    QTest::newRow("typed entity in a span") << "<span style=\" color:#0000ff;\">a &amp;gt; b</span>"
                                            << "a &gt; b";
    QTest::newRow("typed entity in bare text") << "&amp;lt;x"
                                               << "&lt;x";
    // Tags are looked for before entities are decoded, so an escaped tag that only appears through
    // decoding stays text and styles nothing.
    QTest::newRow("typed tags stay text") << "&lt;span style=&quot;x&quot;&gt;ab&lt;/span&gt;"
                                          << "<span style=\"x\">ab</span>";
    QTest::newRow("quotes and ampersands") << "&quot;a&quot; &amp; b"
                                           << "\"a\" & b";
}

void TestEntryRuns::textIsDecodedOnce()
{
    QFETCH(QString, span);
    QFETCH(QString, text);
    WzAEChemString run;
    run.resetFromSpan(span, WzFontColor(), WzMOptions());
    QCOMPARE(run.text(), text);
    QCOMPARE(run.spanTexts(), QStringList {text});
}

void TestEntryRuns::chemistryMeasuresAndDrawsAsTheTypesetter()
{
    EntryCanvas canvas;
    WzAEChemString run;
    QString span = QStringLiteral("2H2 + O2 -&gt; 2H2O");
    const WzFontColor base = fontColor(QStringLiteral("Arial"), 12, Qt::black);
    run.resetFromSpan(span, base, WzMOptions());
    const WzQExtent size = run.measure(&canvas.painter);

    MolvaneText typesetter;
    // The options are taken from the run after resetFromSpan, which may have changed them, so that
    // both sides typeset with the same settings.
    WzMOptions options = run.options();
    // The typesetter gets the arrow already decoded, while the run was given "-&gt;". Equal sizes
    // therefore also show that the run decoded its span before typesetting.
    typesetter.setFormattedText(
        QStringLiteral("2H2 + O2 -> 2H2O"), {QStringLiteral("2H2 + O2 -> 2H2O")}, {base}, options);
    QCOMPARE(size, typesetter.boundingRect(&canvas.painter, options));
    QVERIFY(size.width > 50.0);
    QCOMPARE(run.extent(), size);

    double x = 20.0;
    run.draw(&canvas.painter, x, 100.0);
    QCOMPARE(x, 20.0 + size.width);
}

void TestEntryRuns::chemistryExportsAsTheTypesetter()
{
    // The exports need no measure before them.
    WzAEChemString run;
    QString span = QStringLiteral("<span style=\" font-size:12pt;\">Fe3+(aq) + 3OH-</span>");
    run.resetFromSpan(span, fontColor(QStringLiteral("Arial"), 10, Qt::black), WzMOptions());
    MolvaneText typesetter;
    WzMOptions options = run.options();
    typesetter.setFormattedText(run.text(), run.spanTexts(), run.spanFonts(), options);
    QVERIFY(!run.toLatex().isEmpty());
    QCOMPARE(run.toLatex(), typesetter.toLatex(options));
    // The inline form is the same LaTeX between dollar signs, unlike a text run, which returns the
    // same string for both forms.
    QCOMPARE(
        run.toInlineLatex(), QLatin1Char('$') + typesetter.toLatex(options) + QLatin1Char('$'));
    QCOMPARE(run.toLibreOffice(), typesetter.toLibreOffice(options));
    QCOMPARE(run.toMathML(), typesetter.toMathML(options));
    QCOMPARE(run.toWordMath(1.5), typesetter.toWord(options, 1.5));
    // The span's 12 points divided by the zoom of 1.5 give 8. The base font's 10 points play no
    // part, because the span sets a size.
    QVERIFY(run.toWordMath(1.5).contains(QStringLiteral("font-size:8pt;")));
    // Measuring afterwards changes none of them.
    EntryCanvas canvas;
    // Taken before the measure, so that the comparison would show up any state that measuring
    // leaves behind in the export.
    const QString latex = run.toLatex();
    run.measure(&canvas.painter);
    QCOMPARE(run.toLatex(), latex);
}

// The text has plenty of spaces, yet no split is made, firstBreak gives -1 and there is no
// remainder. Line layout relies on these answers to treat chemistry as one piece, however narrow
// the limit.
void TestEntryRuns::chemistryNeverBreaks()
{
    EntryCanvas canvas;
    WzAEChemString run;
    QString span = QStringLiteral("a very long text with spaces");
    run.resetFromSpan(span, WzFontColor(), WzMOptions());
    QVERIFY(!run.splitToWidth(&canvas.painter, 10));
    QCOMPARE(run.firstBreak(&canvas.painter), -1);
    QCOMPARE(run.takeRemainder(-1), nullptr);
    // True for a chemistry run in itself, although its span fonts never carry an underline; a text
    // run answers false.
    QVERIFY(run.isUnderlined());
    QVERIFY(!run.isText());
    QVERIFY(!run.isSolutionLine());
    QVERIFY(!run.endsWithLineBreak());
    QVERIFY(!run.endsWithAlignMark());
}

// Provides main() and the application object that fonts and painting rely on. The moc output is
// included after it because the Q_OBJECT class lives in this source file.
QTEST_MAIN(TestEntryRuns)
#include "tst_entryruns.moc"
