/*
 * Exercises single graphics without a window around them: how a zoom rescales the HTML, how the
 * keyed text is written and read, what painting measures and draws, and what the copies put on the
 * clipboard. Each test builds its own MolvaneWidget, and init() first clears the settings and
 * stores the view zoom and screen resolution that the expected figures are built on. Painting goes
 * into off-screen images, so results can be compared pixel by pixel. For layout and text copies
 * the expected value comes from a separate WzAEDocument that reads the same HTML with the same
 * options.
 */
#include "MolvaneWidget.h"

#include "ProcessValues.h"
#include "TemporaryUserFolders.h"
#include "WzKeyedArchive.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QSettings>
#include <QTest>

namespace {

// The text holds "=>", which turns into "=&gt;" in HTML. A comparison with HTML therefore needs
// the escaped form, while the plain text and the clipboard text are compared unescaped.
const QString reaction = QStringLiteral("2H2 + O2 => 2H2O");

// Entry HTML as the entry box writes it at a view zoom of 1.5: 18 pt for a 12 pt text.
QString entryHtml(const QString &text, const QString &size = QStringLiteral("18pt"))
{
    // The size goes in as given, so it must carry its unit, for example "12pt". The text is
    // escaped first, because its ">" belongs to the reaction and not to a tag.
    return QStringLiteral("<html><body style=\" font-family:'Arial'; font-size:") + size
        + QStringLiteral(";\"><p>") + text.toHtmlEscaped() + QStringLiteral("</p></body></html>");
}

// Paints the graphic in the rectangle it computes for itself and returns the pixels. The canvas
// has a fixed size of 400 by 200, so two results can be compared with == even when the texts
// differ in width.
QImage paintedImage(MolvaneWidget &graphic, QImage::Format format = QImage::Format_ARGB32)
{
    QImage image(400, 200, format);
    // A new QImage has undefined contents. Without the fill, two paintings of the same graphic
    // could differ in the pixels the text does not touch.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QRect rect = graphic.computeRect();
    graphic.paint(&painter, &rect);
    return image;
}

// The rows of the image holding a pixel other than the background.
QPair<int, int> inkedRows(const QImage &image, QRgb background)
{
    // -1 stands for "no row found yet", so an image that holds only the background gives {-1, -1}.
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The comparison includes the alpha byte. For an RGB32 image pixel() returns opaque
            // values, which match what QColor::rgb() gives for the background.
            if (image.pixel(x, y) != background) {
                if (first < 0)
                    first = y;
                // The last row is overwritten by each row with ink while the first is set once, so
                // both ends are inclusive: ink in rows 150 to 224 gives {150, 224}. One differing
                // pixel settles a row, hence the break.
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, with init() before each test
// and before each of its data rows. A slot ending in _data fills the table for the test of the
// same name.
class TestMolvaneWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void newGraphic();
    void setZoomRescalesPointSizes_data();
    void setZoomRescalesPointSizes();
    void zoomRoundTrip();
    void keyedTextKeys();
    void keyedTextRoundTrip();
    void keyedTextWithoutKeysKeepsFields();
    void keyedTextWithDeeplyNestedHtmlIsRefused();
    void paintSetsTheRectangleFromTheScaledExtent();
    void paintReadsTheHtmlEveryTime();
    void aRepaintReadsTheHtmlOnlyAfterAChange();
    void exportMarkIsDrawnOnce();
    void thumbnailLiesInsideItsRectangle();
    void thumbnailFollowsTheText();
    void aFirstThumbnailIsTheOneOfAPaintedGraphic_data();
    void aFirstThumbnailIsTheOneOfAPaintedGraphic();
    void textCopies_data();
    void textCopies();
    void mathMLCopy();
    void officeCopy();
    void keyPressRefreshes();

private:
    // A member, so that it lasts as long as the test object instead of ending with initTestCase().
    TemporaryUserFolders m_folders;
};

void TestMolvaneWidget::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("tst_molvanewidget")));
    // From here on a plain QSettings() uses INI files instead of the platform's native store. It
    // has to be set before init() makes the first such object.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    setRunningProduct(molvaneProductIndex);
}

void TestMolvaneWidget::init()
{
    QSettings().clear();
    // Stored after clear(), which would otherwise remove it again. As init() runs before each data
    // row, a row that stores another zoom does not affect the next one.
    QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), 1.5);
    setScreenDpi(96);
}

// Pins the state of an untouched graphic. Other tests build on it: mode 2 is what a refused text
// must leave behind, and the zooms of 1.0 are the starting point of the rescaling ratios.
void TestMolvaneWidget::newGraphic()
{
    MolvaneWidget graphic(nullptr);
    QCOMPARE(graphic.recordName(), QStringLiteral("MolvaneWidget"));
    QCOMPARE(graphic.objectName(), QStringLiteral("MolvaneWidget"));
    QCOMPARE(graphic.mode(), 2);
    // The view zoom of 1.5 in the settings is not taken over by the constructor. The graphic
    // reports 1.0 until setZoom() is called.
    QCOMPARE(graphic.viewZoom(), 1.0);
    QCOMPARE(graphic.appliedZoom(), 1.0);
    QCOMPARE(graphic.size(), QSize(619, 554));
    QCOMPARE(graphic.focusPolicy(), Qt::StrongFocus);
    QVERIFY(graphic.isUndoCapable());
    QVERIFY(graphic.html().isEmpty());
    // Compares addresses, not contents: both accessors must lead to the same object, so that a
    // change made through one is seen through the other.
    QCOMPARE(graphic.globalParameters(), &graphic.parameters());
    QVERIFY(graphic.snapsBaselineToPoints());
}

// A new graphic has 1.0 as its applied zoom, so the ratio by which the sizes are multiplied equals
// the zoom of the row: 12 pt at 1.5 gives 12 * 1.5 = 18.
void TestMolvaneWidget::setZoomRescalesPointSizes_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("expected");

    QTest::newRow("12 pt at zoom 1.5 becomes 18 pt")
        << "<p style=\"font-size:12pt;\">a</p>" << 1.5 << "<p style=\"font-size:18pt;\">a</p>";
    QTest::newRow("10.5 pt at ratio 2 becomes 21, without decimals")
        << "<p style=\"font-size:10.5pt;\">a</p>" << 2.0 << "<p style=\"font-size:21pt;\">a</p>";
    QTest::newRow("every size is rescaled")
        << "<b style=\"font-size:10pt;\"><i style=\"font-size:4pt;\">" << 0.5
        << "<b style=\"font-size:5pt;\"><i style=\"font-size:2pt;\">";
    QTest::newRow("the zoom already applied leaves the text")
        << "<p style=\"font-size:12pt;\">a</p>" << 1.0 << "<p style=\"font-size:12pt;\">a</p>";
    QTest::newRow("a size in pixels stays")
        << "<p style=\"font-size:16px;\">a</p>" << 2.0 << "<p style=\"font-size:16px;\">a</p>";
    // A size that is not a number must not end the search. The "#pt;" is passed over and the 12 pt
    // behind it still becomes 18 pt.
    QTest::newRow("a size that cannot be read stays, the next is rescaled")
        << "<p style=\"font-size:#pt;\">a</p><p style=\"font-size:12pt;\">b</p>" << 1.5
        << "<p style=\"font-size:#pt;\">a</p><p style=\"font-size:18pt;\">b</p>";
    QTest::newRow("a size without a later pt; stays")
        << "<p style=\"font-size:12px\">a</p>" << 2.0 << "<p style=\"font-size:12px\">a</p>";
    QTest::newRow("a size at the very start stays")
        << "font-size:12pt;" << 2.0 << "font-size:12pt;";
}

// The HTML is set before the zoom, since setZoom() rescales the text the graphic holds at that
// moment. Afterwards the view zoom and the applied zoom agree, also in rows where no size changed.
void TestMolvaneWidget::setZoomRescalesPointSizes()
{
    QFETCH(QString, html);
    QFETCH(double, zoom);
    QFETCH(QString, expected);
    MolvaneWidget graphic(nullptr);
    graphic.setHtml(html);
    graphic.setZoom(zoom);
    QCOMPARE(graphic.html(), expected);
    QCOMPARE(graphic.viewZoom(), zoom);
    QCOMPARE(graphic.appliedZoom(), zoom);
}

// Each step multiplies by the new zoom over the applied one: 12 * 1.5 / 1.0 = 18, then 18 * 1.0 /
// 1.5 = 12. The text must come back exactly, with no rounding remainder left in the sizes.
void TestMolvaneWidget::zoomRoundTrip()
{
    MolvaneWidget graphic(nullptr);
    graphic.setHtml(entryHtml(reaction, QStringLiteral("12pt")));
    graphic.setZoom(1.5);
    QCOMPARE(graphic.html(), entryHtml(reaction, QStringLiteral("18pt")));
    graphic.setZoom(1.0);
    QCOMPARE(graphic.html(), entryHtml(reaction, QStringLiteral("12pt")));
}

// Pins both spellings of the keys. In the compact form the letters A to E stand for m_html, opt,
// mode, savedZoom and parameters, so a field put in between would shift the letters of those after
// it.
void TestMolvaneWidget::keyedTextKeys()
{
    MolvaneWidget graphic(nullptr);
    // This HTML has no point size, so the zoom change below leaves it alone and shows up only as
    // the saved zoom.
    graphic.setHtml(QStringLiteral("<p>H2O</p>"));
    graphic.setZoom(1.5);
    const QString verbose = graphic.keyedText(WzKeyedArchive::WriteVerbose);
    QVERIFY2(verbose.startsWith(QStringLiteral("<|MolvaneWidget=")), qPrintable(verbose));
    QVERIFY(verbose.contains(QStringLiteral("<|m_html=<p>H2O</p>|>")));
    QVERIFY(verbose.contains(QStringLiteral("<|opt=<|WzMOptions=")));
    QVERIFY(verbose.contains(QStringLiteral("<|mode=2|>")));
    QVERIFY(verbose.contains(QStringLiteral("<|savedZoom=1.5|>")));
    QVERIFY(verbose.contains(QStringLiteral("<|parameters=<|WzGlobalParameters=")));
    // The short keys follow the order of the exchange.
    const QString compact = graphic.compactKeyedText();
    QVERIFY2(compact.contains(QStringLiteral("<|A=<p>H2O</p>|>")), qPrintable(compact));
    QVERIFY(compact.contains(QStringLiteral("<|B=<|Rec=")));
    QVERIFY(compact.contains(QStringLiteral("<|C=2|>")));
    QVERIFY(compact.contains(QStringLiteral("<|D=1.5|>")));
    QVERIFY(compact.contains(QStringLiteral("<|E=<|Rec=")));
}

// The written fields differ from those of a new graphic, for example mode 5 instead of 2, so a
// field that the text loses or the reader skips shows as a difference. Both key spellings must
// give the same result.
void TestMolvaneWidget::keyedTextRoundTrip()
{
    MolvaneWidget written(nullptr);
    written.setHtml(entryHtml(reaction, QStringLiteral("12pt")));
    written.setMode(5);
    written.options().LevelSub = 0.25;
    written.options().FontColor = QColor(10, 20, 30);
    written.parameters().dp = 4;
    written.parameters().displayType = 3;
    written.setZoom(1.5);

    for (const WzKeyedArchive::Mode mode :
        {WzKeyedArchive::WriteCompact, WzKeyedArchive::WriteVerbose}) {
        MolvaneWidget read(nullptr);
        // fromText() returns 0 when the text was read; a refused text gives 1.
        QCOMPARE(read.fromText(written.keyedText(mode)), 0);
        QCOMPARE(read.html(), written.html());
        QCOMPARE(read.mode(), 5);
        QVERIFY(read.options() == written.options());
        QCOMPARE(read.parameters().dp, 4);
        QCOMPARE(read.parameters().displayType, 3);
        QCOMPARE(read.parameters().id, written.parameters().id);
        // The saved zoom is the zoom the HTML's sizes were written at; the reader's own view
        // zoom stays.
        QCOMPARE(read.appliedZoom(), 1.5);
        QCOMPARE(read.viewZoom(), 1.0);
        // The view zoom already is 1.0, yet this call must rescale, because the ratio is taken
        // from the applied zoom: 18 * 1.0 / 1.5 = 12.
        read.setZoom(1.0);
        QCOMPARE(read.html(), entryHtml(reaction, QStringLiteral("12pt")));
    }
}

// The text names nothing but the mode. Keys that are absent must leave their fields as they are
// and not set them back to defaults, which is why the other fields get values of their own first.
void TestMolvaneWidget::keyedTextWithoutKeysKeepsFields()
{
    MolvaneWidget graphic(nullptr);
    graphic.setHtml(QStringLiteral("<p>kept</p>"));
    graphic.options().LevelSub = 0.3;
    graphic.parameters().dp = 5;
    QCOMPARE(graphic.fromText(QStringLiteral("<|MolvaneWidget=<|mode=7|>|>")), 0);
    QCOMPARE(graphic.mode(), 7);
    QCOMPARE(graphic.html(), QStringLiteral("<p>kept</p>"));
    QCOMPARE(graphic.options().LevelSub, 0.3);
    QCOMPARE(graphic.parameters().dp, 5);
    QCOMPARE(graphic.appliedZoom(), 1.0);
}

void TestMolvaneWidget::keyedTextWithDeeplyNestedHtmlIsRefused()
{
    // A graphic from the clipboard or the library whose HTML would hold Qt's reader for minutes.
    MolvaneWidget hostile(nullptr);
    hostile.setHtml(QStringLiteral("<table><tr><td>").repeated(25) + QStringLiteral("x")
        + QStringLiteral("</td></tr></table>").repeated(25));
    // Mode 7 lets the last check see a partial read: if the fields were assigned one by one before
    // the refusal, the reading graphic would no longer have mode 2.
    hostile.setMode(7);
    MolvaneWidget graphic(nullptr);
    graphic.setHtml(QStringLiteral("<p>kept</p>"));
    QCOMPARE(graphic.fromText(hostile.keyedText(WzKeyedArchive::WriteCompact)), 1);
    QCOMPARE(graphic.html(), QStringLiteral("<p>kept</p>"));
    QCOMPARE(graphic.mode(), 2);
}

// Painting is what measures the text and sets the graphic's rectangle, so paint() must run before
// the extents and the baseline are asked for. The rectangle passed in starts out empty.
void TestMolvaneWidget::paintSetsTheRectangleFromTheScaledExtent()
{
    MolvaneWidget graphic(nullptr);
    graphic.setHtml(entryHtml(reaction));
    QImage image(400, 200, QImage::Format_ARGB32);
    QPainter painter(&image);
    QRect rect;
    QVERIFY(graphic.paint(&painter, &rect));

    // The same text measured by a document of its own, unscaled.
    WzAEDocument document;
    document.setHtml(entryHtml(reaction), graphic.options(), true, true);
    const WzQExtent measured = document.measure(&painter, -1);
    painter.end();
    // Guards the comparisons below, which two extents of zero would also satisfy.
    QVERIFY(measured.width > 10.0);
    QCOMPARE(graphic.scaledExtent().width, measured.width * 1.5);
    QCOMPARE(graphic.scaledExtent().height, measured.height * 1.5);
    // The scaled extent gets 6 added and is then cut to whole pixels: a measured width of 100.3
    // gives 150.45 + 6 = 156.45, so 156.
    QCOMPARE(graphic.graphicRectangle(),
        QRect(0, 0, int(measured.width * 1.5 + 6), int(measured.height * 1.5 + 6)));
    // The renderers find the baseline from the painted bounds and the depth.
    QCOMPARE(int(graphic.bounds().bottom() - graphic.extent().depth), 2 + graphic.baseline());
    QVERIFY(graphic.baseline() > 0);
    QCOMPARE(graphic.document().paragraphBottoms().size(), 2);
}

// Paints the same graphic twice with a longer text the second time. The rectangle must grow, so a
// layout kept from the first painting may not be used for changed HTML.
void TestMolvaneWidget::paintReadsTheHtmlEveryTime()
{
    MolvaneWidget graphic(nullptr);
    graphic.setHtml(entryHtml(QStringLiteral("H2")));
    paintedImage(graphic);
    const int narrow = graphic.graphicRectangle().width();
    graphic.setHtml(entryHtml(reaction));
    paintedImage(graphic);
    QVERIFY(graphic.graphicRectangle().width() > narrow);
}

// Follows readCount() through the changes. options() and parameters() hand out references, so no
// setter announces an edit, and the painting has to notice it by itself. The count rises at a
// painting, not at a change: the new definition and the new HTML together cost one read.
void TestMolvaneWidget::aRepaintReadsTheHtmlOnlyAfterAChange()
{
    MolvaneWidget graphic(nullptr);
    graphic.setHtml(entryHtml(reaction));
    const QImage first = paintedImage(graphic);
    QCOMPARE(graphic.document().readCount(), 1);
    QCOMPARE(paintedImage(graphic), first);
    QCOMPARE(graphic.document().readCount(), 1);
    graphic.options().ArrowWidth = 5.0;
    paintedImage(graphic);
    QCOMPARE(graphic.document().readCount(), 2);
    graphic.parameters().loadDefinition(QStringLiteral("$a=5"), QString(), false);
    graphic.setHtml(entryHtml(QStringLiteral("x = $a")));
    paintedImage(graphic);
    QCOMPARE(graphic.document().readCount(), 3);
    paintedImage(graphic);
    QCOMPARE(graphic.document().readCount(), 3);
    // The HTML stays "x = $a" here. The changed value alone must cause a new read, since the
    // document holds the text with the value filled in.
    graphic.parameters().loadDefinition(QStringLiteral("$a=6"), QString(), false);
    paintedImage(graphic);
    QCOMPARE(graphic.document().readCount(), 4);
    QCOMPARE(graphic.document().plainText(), QStringLiteral("x = 6"));
}

// The export mark belongs to one painting, which sets the mode back to 0. Code that wants the mark
// again has to set the mode before each painting.
void TestMolvaneWidget::exportMarkIsDrawnOnce()
{
    MolvaneWidget graphic(nullptr);
    graphic.setHtml(entryHtml(reaction));
    const QImage plain = paintedImage(graphic);
    graphic.setExportMarkMode(2);
    const QImage marked = paintedImage(graphic);
    QCOMPARE(graphic.exportMarkMode(), 0);
    const QImage after = paintedImage(graphic);
    QVERIFY(marked != plain);
    QCOMPARE(after, plain);
}

void TestMolvaneWidget::thumbnailLiesInsideItsRectangle()
{
    MolvaneWidget graphic(nullptr);
    graphic.setHtml(entryHtml(reaction));
    QImage strip(300, 300, QImage::Format_RGB32);
    // Green differs both from the white fill and from dark text, so whatever the thumbnail paints
    // counts as ink in inkedRows().
    const QColor background(0, 200, 0);
    strip.fill(background);
    QPainter painter(&strip);
    QColor fill(Qt::white);
    // The thumbnail's rectangle lies well below the painter's origin.
    graphic.drawThumbnailInRect(&painter, &fill, 20, 150, 112, 75);
    painter.end();
    const QPair<int, int> rows = inkedRows(strip, background.rgb());
    // The first changed row must be exactly the top of the rectangle. At the lower end rows 150 to
    // 224 belong to it, and the next check allows one more, row 225.
    QCOMPARE(rows.first, 150);
    QVERIFY(rows.second < 150 + 75 + 1);
    // Some of the text's ink lies in the rectangle.
    bool dark = false;
    // The scan stays within the rectangle because the green around it would count as dark too:
    // qGray() of (0, 200, 0) is 100, below the limit of 128.
    for (int y = 150; y < 225 && !dark; ++y) {
        for (int x = 20; x < 132 && !dark; ++x)
            dark = qGray(strip.pixel(x, y)) < 128;
    }
    QVERIFY(dark);
}

void TestMolvaneWidget::thumbnailFollowsTheText()
{
    MolvaneWidget graphic(nullptr);
    graphic.setHtml(entryHtml(QStringLiteral("H2")));
    const QImage before = graphic.thumbnail();
    QVERIFY(!before.isNull());
    graphic.setHtml(entryHtml(reaction));
    // The graphic keeps its thumbnail until it is marked as out of date, so the change of text is
    // followed by updateAll() before the picture is asked for again.
    graphic.updateAll();
    QVERIFY(graphic.thumbnail() != before);
}

void TestMolvaneWidget::aFirstThumbnailIsTheOneOfAPaintedGraphic_data()
{
    // Each row brings its own view zoom, since a never painted graphic has to be laid out first
    // and the zoom affects that layout. The texts vary in size, alignment and number of
    // paragraphs.
    QTest::addColumn<QString>("html");
    QTest::addColumn<double>("viewZoom");
    QTest::newRow("a line") << entryHtml(reaction) << 1.5;
    QTest::newRow("large and italic")
        << QStringLiteral("<html><body style=\" font-family:'Arial'; font-size:48pt;\"><p><i>"
                          "Fe3+(aq) + 3OH-(aq) =&gt; Fe(OH)3(s)</i></p></body></html>")
        << 1.5;
    QTest::newRow("centred paragraphs")
        << QStringLiteral("<html><body style=\" font-size:18pt;\"><p align=\"center\">H2O</p>"
                          "<p>CH4 + 2O2 =heat&gt; CO2 + 2H2O</p></body></html>")
        << 1.0;
    QTest::newRow("small view zoom") << entryHtml(reaction) << 0.5;
}

// A graphic never painted has the framework's default rectangle; its thumbnail is laid out
// first and rendered in the text's rectangle. The render trims to the ink, so the picture is the
// one the default rectangle gives.
void TestMolvaneWidget::aFirstThumbnailIsTheOneOfAPaintedGraphic()
{
    QFETCH(QString, html);
    QFETCH(double, viewZoom);
    // Replaces the 1.5 from init() before either graphic exists.
    QSettings().setValue(QStringLiteral("BaseDoc/viewZoom"), viewZoom);
    MolvaneWidget inDefaultRectangle(nullptr);
    inDefaultRectangle.setHtml(html);
    QCOMPARE(inDefaultRectangle.computeRect(), QRect(0, 0, 1000, 1000));
    // The qualified call goes round MolvaneWidget's own thumbnail() and renders in the default
    // rectangle of 1000 by 1000. That picture is the measure for the override, called on a second
    // graphic that has not been painted either.
    const QImage expected = inDefaultRectangle.WzGraphicBase::thumbnail();

    MolvaneWidget graphic(nullptr);
    graphic.setHtml(html);
    QCOMPARE(graphic.thumbnail(), expected);
    QCOMPARE(graphic.thumbnailText(), inDefaultRectangle.thumbnailText());
    // The resolution is a value of the whole process, so a thumbnail may not leave it different
    // from the 96 set in init().
    QCOMPARE(screenDpi(), 96);
}

void TestMolvaneWidget::textCopies_data()
{
    QTest::addColumn<int>("copy");
    // The numbers are the labels of the switch in textCopies(); 3 is handled by its default
    // branch.
    QTest::newRow("LaTeX") << 0;
    QTest::newRow("unwrapped LaTeX") << 1;
    QTest::newRow("Moodle") << 2;
    QTest::newRow("LibreOffice") << 3;
}

void TestMolvaneWidget::textCopies()
{
    QFETCH(int, copy);
    MolvaneWidget graphic(nullptr);
    graphic.setHtml(entryHtml(reaction));
    // The copies read the HTML as it is now, painted or not.
    WzAEDocument document;
    document.setHtml(entryHtml(reaction), graphic.options(), true, true);
    QString expected;
    switch (copy) {
    case 0:
        graphic.copyAsLatex();
        expected = document.toLatex();
        break;
    case 1:
        graphic.copyAsUnwrappedLatex();
        expected = document.toUnwrappedLatex();
        break;
    case 2:
        graphic.copyAsMoodle();
        expected = document.toMoodle();
        break;
    default:
        graphic.copyAsLibreOffice();
        expected = document.toLibreOffice();
        break;
    }
    // Without this check a converter that yields nothing would agree with a copy that yields
    // nothing.
    QVERIFY(!expected.isEmpty());
    // Fetched after the copy, because the clipboard owns the object and replaces it when its
    // contents change.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QCOMPARE(data->text(), expected);
    QVERIFY(!data->hasFormat(QStringLiteral("MathML")));
}

// The same markup is offered as plain text and under two MathML format names. The fixed beginning
// and end are compared with their CR LF line ends, then the bytes of both formats are decoded as
// UTF-8 and must equal the text.
void TestMolvaneWidget::mathMLCopy()
{
    MolvaneWidget graphic(nullptr);
    graphic.setHtml(entryHtml(reaction));
    graphic.copyAsMathML();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    const QString text = data->text();
    QVERIFY2(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                            "<mml:math "
                                            "xmlns:mml=\"http://www.w3.org/1998/Math/MathML\">")),
        qPrintable(text));
    QVERIFY(text.endsWith(QStringLiteral("</mml:math>\r\n")));
    QVERIFY(text.contains(QStringLiteral("<mml:")));
    // The bytes are in the encoding the declaration names and lose no character.
    for (const QString &format : {QStringLiteral("MathML"), QStringLiteral("MathML Presentation")})
        QCOMPARE(QString::fromUtf8(data->data(format)), text);
}

// One copy carries several forms at once, so that the receiving program can choose: HTML wrapped
// for Word, the plain text, and the MathML document under two names. Each is compared with what
// the graphic itself returns for that form.
void TestMolvaneWidget::officeCopy()
{
    MolvaneWidget graphic(nullptr);
    graphic.setHtml(entryHtml(reaction));
    graphic.copyAsOOML();
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    const QString html = QString::fromUtf8(data->data(QStringLiteral("text/html")));
    QVERIFY2(html.startsWith(
                 QStringLiteral("<html xmlns:v=\"urn:schemas-microsoft-com:vml\" "
                                "xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
                                "xmlns:w=\"urn:schemas-microsoft-com:office:word\" "
                                "xmlns:m=\"http://schemas.microsoft.com/office/2004/12/omml\" "
                                "xmlns=\"http://www.w3.org/TR/REC-html40\"><head></head><body>")),
        qPrintable(html));
    QVERIFY(html.endsWith(QStringLiteral("</body></html>\r\n")));
    QCOMPARE(html, graphic.wordHtml());
    QCOMPARE(data->text(), graphic.document().plainText());
    QVERIFY(data->text().contains(QStringLiteral("O2")));
    const QByteArray mathML = graphic.mathMLDocument().toUtf8();
    QCOMPARE(data->data(QStringLiteral("MathML")), mathML);
    QCOMPARE(data->data(QStringLiteral("MathML Presentation")), mathML);
}

void TestMolvaneWidget::keyPressRefreshes()
{
    // The picture itself is not needed: asking for it clears the dirty mark, so that the mark seen
    // after the key press must come from that key.
    MolvaneWidget graphic(nullptr);
    (void)graphic.thumbnail();
    QVERIFY(!graphic.thumbnailDirty());
    QTest::keyClick(&graphic, Qt::Key_A);
    QVERIFY(graphic.thumbnailDirty());
}

// Supplies main() with the application object that widgets and the clipboard need. The moc output
// is included below it because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestMolvaneWidget)
#include "tst_molvanewidget.moc"
