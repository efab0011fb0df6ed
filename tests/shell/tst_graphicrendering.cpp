/*
 * Renders a TestGraphic to raster images, SVG text, files and clipboard data, and compares the
 * results with sizes worked out independently in the tests. A rendering call leaves its geometry
 * in the graphic (full and trimmed rectangle, lowering, paint scales), so those values are read
 * after the call whose effect is being checked. The screen is fixed at 96 dpi before each test,
 * which makes dpi / 96 the scale from logical units to pixels throughout. User notices are
 * collected in a list instead of being shown, and written files go to one temporary folder shared
 * by the tests.
 */
#include "TestCollection.h"
#include "TestGraphic.h"

#include "DebugLines.h"
#include "EncodedBlock.h"
#include "ProcessValues.h"
#include "UserNotifier.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// Reads the first attribute in the text whose value is given in millimetres, so height="12.5mm"
// yields 12.5. With no match the captured text is empty and converts to 0, which then fails the
// caller's size comparison.
double svgAttributeMm(const QString &svg, const QString &name)
{
    // The pattern takes digits and dots alone: a negative number, an exponent or another unit does
    // not match.
    const QRegularExpression pattern(QStringLiteral("%1=\"([0-9.]+)mm\"").arg(name));
    return pattern.match(svg).captured(1).toDouble();
}

} // namespace

// QTest runs the private slots as tests, feeding a slot from its _data companion where one exists.
// init and cleanup surround every data row, so rows do not share notices.
class TestGraphicRendering : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void resolutionIsClamped_data();
    void resolutionIsClamped();
    void currentImageResolution_data();
    void currentImageResolution();
    void untrimmedImageSize();
    void trimmedImageKeepsTheContent();
    void nothingDrawnIsNotTrimmed();
    void loweringIsZeroWithoutBaselineSnapping();
    void loweringSnapsToWholePoints();
    void renderingGivesUpAfterNineteenAttempts();
    void svgResolutionFollowsTheBounds_data();
    void svgResolutionFollowsTheBounds();
    void svgReadsBackThroughQtSvg();
    void svgReplacesCharactersBeyondLatin1();
    void svgSizeIsWholePointsBelowTheBaseline();
    void svgFileWriting();
    void exportedImageCarriesTheId();
    void exportImageFailureTellsTheUser();
    void clipboardKeepsEarlierFormats();

private:
    // Deleted with its contents when the test object is destroyed. Files from one test stay
    // visible to later ones, hence the different file names.
    QTemporaryDir m_folder;
    QList<UserNotice> m_notices;
};

void TestGraphicRendering::initTestCase()
{
    // Checked first, because without the folder the file tests would fail for a reason unrelated
    // to rendering.
    QVERIFY(m_folder.isValid());
    // The SVG test below expects the title Molvane, so the product has to be set before anything
    // is exported.
    setRunningProduct(molvaneProductIndex);
}

void TestGraphicRendering::init()
{
    setScreenDpi(96);
    m_notices.clear();
    // The callback stores the notice and answers Ok at once, so a failing export cannot stop the
    // run with a message box. The other callbacks stay empty.
    setUserNotifier(UserNotifier {[this](QWidget *, const UserNotice &notice) {
                                      m_notices.append(notice);
                                      return QMessageBox::Ok;
                                  },
        {}, {}, {}, {}});
}

// Runs even when a failed check has left a test early. The notifier holds a pointer to this
// object, and debug filter rules would otherwise carry over into the next test.
void TestGraphicRendering::cleanup()
{
    resetUserNotifier();
    QLoggingCategory::setFilterRules(QString());
}

// Covers both sides of the range 72 to 1000: values outside move to the nearest limit, and the
// limits themselves are accepted unchanged.
void TestGraphicRendering::resolutionIsClamped_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("used");
    QTest::newRow("below the lowest") << 50 << 72;
    QTest::newRow("lowest") << 72 << 72;
    QTest::newRow("ordinary") << 300 << 300;
    QTest::newRow("highest") << 1000 << 1000;
    QTest::newRow("above the highest") << 5000 << 1000;
}

void TestGraphicRendering::resolutionIsClamped()
{
    QFETCH(int, requested);
    QFETCH(int, used);
    TestGraphic graphic;
    graphic.setCaption(QStringLiteral("dpi"));
    // The resolution is passed as a variable because the call writes back the value it really
    // used.
    int dpi = requested;
    const std::unique_ptr<QImage> image = graphic.renderImageAtDpi(dpi, true, false);
    QVERIFY(image);
    QCOMPARE(dpi, used);
    // The painter's scale must follow the clamped value, not the requested one: a request for 5000
    // paints at 1000 / 96.
    QCOMPARE(graphic.paintScales.last(), used / 96.0);
    // Dots per metre are cut to a whole number: 300 dpi gives 300 / 2.54 * 100 = 11811.02, stored
    // as 11811.
    QCOMPARE(image->dotsPerMeterX(), int(used / 2.54 * 100));
}

// Unlike the clamping above, a value outside 72 to 600 is replaced by 360: both 700 and 50 become
// 360, while the two limits are kept.
void TestGraphicRendering::currentImageResolution_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("used");
    QTest::newRow("above 600") << 700 << 360;
    QTest::newRow("below 72") << 50 << 360;
    QTest::newRow("600") << 600 << 600;
    QTest::newRow("72") << 72 << 72;
}

void TestGraphicRendering::currentImageResolution()
{
    QFETCH(int, requested);
    QFETCH(int, used);
    TestCollection collection;
    int dpi = requested;
    // With no graphic there is no image, yet the resolution is still corrected.
    QVERIFY(!collection.renderCurrentImage(dpi, true, true));
    QCOMPARE(dpi, used);
    collection.addCaption(QStringLiteral("current"));
    // Set again because the first call may have changed it; otherwise the second call would not be
    // tested with the requested value.
    dpi = requested;
    QVERIFY(collection.renderCurrentImage(dpi, true, true));
    QCOMPARE(dpi, used);
    // One caption was added, so index 1 is past the end and must give no image.
    QVERIFY(!collection.renderGraphicImage(1, dpi, true, true));
}

// Without trimming, the canvas is one and a half times the graphic's rectangle in both directions,
// scaled to the resolution.
void TestGraphicRendering::untrimmedImageSize()
{
    TestGraphic graphic;
    graphic.setCaption(QStringLiteral("size"));
    const QRect rect = graphic.computeRect();
    for (int requested : {96, 192, 300}) {
        int dpi = requested;
        const std::unique_ptr<QImage> image = graphic.renderImageAtDpi(dpi, true, false);
        // For 192 dpi the factor is 1.5 * 192 / 96 = 3, so a rectangle 100 wide gives 300 pixels.
        // Pixel sizes are cut to whole numbers, while fullRect keeps the fraction.
        const double factor = 1.5 * requested / 96.0;
        QCOMPARE(image->size(), QSize(int(rect.width() * factor), int(rect.height() * factor)));
        QCOMPARE(graphic.fullRect(), QRectF(0, 0, rect.width() * factor, rect.height() * factor));
        QCOMPARE(graphic.renderRect(), graphic.fullRect());
        // Dividing by the resolution cancels it out of the factor, so the physical width is the
        // same for every dpi: a rectangle 96 wide always measures 38.1 mm.
        QCOMPARE(graphic.widthMm(), rect.width() * factor / requested * 25.4);
        QCOMPARE(image->pixel(0, 0), qRgba(255, 255, 255, 255));
    }
    int dpi = 96;
    // The second argument chooses the background: true gave opaque white above, false leaves the
    // corner fully transparent.
    QCOMPARE(graphic.renderImageAtDpi(dpi, false, false)->pixel(0, 0), qRgba(0, 0, 0, 0));
}

// Trimming must cut away empty canvas without cutting into the text, so the rectangle is checked
// from both sides: smaller than the canvas, but reaching around the expected text.
void TestGraphicRendering::trimmedImageKeepsTheContent()
{
    TestGraphic graphic;
    graphic.setCaption(QStringLiteral("Trim"));
    int dpi = 192;
    const std::unique_ptr<QImage> image = graphic.renderImageAtDpi(dpi, true, true);
    const QRectF content = graphic.renderRect();
    QVERIFY(graphic.fullRect().contains(content));
    QVERIFY(content.width() < graphic.fullRect().width());
    // renderRect may hold fractions; the image has the size of its rounded form, while the
    // millimetres below come from the unrounded one.
    QCOMPARE(image->size(), content.toRect().size());
    QCOMPARE(graphic.widthMm(), content.width() / 192 * 25.4);
    QCOMPARE(graphic.heightMm(), content.height() / 192 * 25.4);
    // The text's ink lies inside, within the margin of the edges.
    const QFontMetricsF metrics(graphic.font());
    // 192 dpi on a 96 dpi screen.
    const double scale = 2.0;
    // The text starts at 10 logical units, which is pixel 20 here; one more pixel is allowed for
    // rounding.
    QVERIFY(content.left() <= 10 * scale + 1);
    // Ink can end before the text's full advance width, so reaching 80 percent of it is enough.
    QVERIFY(
        content.right() >= (10 + metrics.horizontalAdvance(QStringLiteral("Trim")) * 0.8) * scale);
    // On the white background a grey value under 100 can come only from drawn text. Both loops
    // stop at the first such pixel.
    bool inked = false;
    for (int y = 0; y < image->height() && !inked; ++y) {
        for (int x = 0; x < image->width() && !inked; ++x)
            inked = qGray(image->pixel(x, y)) < 100;
    }
    QVERIFY(inked);
    // The bounds stay in logical units.
    QCOMPARE(graphic.bounds().left(), 10.0);
}

// With no ink there is nothing to trim to, so a trimmed render has to fall back to the full canvas
// instead of an empty rectangle.
void TestGraphicRendering::nothingDrawnIsNotTrimmed()
{
    TestGraphic graphic;
    graphic.setCaption(QStringLiteral("hidden"));
    graphic.setDrawsNothing(true);
    int dpi = 96;
    const std::unique_ptr<QImage> image = graphic.renderImageAtDpi(dpi, true, true);
    QCOMPARE(graphic.renderRect(), graphic.fullRect());
    QCOMPARE(
        image->size(), QSize(int(graphic.fullRect().width()), int(graphic.fullRect().height())));
}

void TestGraphicRendering::loweringIsZeroWithoutBaselineSnapping()
{
    TestGraphic graphic;
    // These letters have descenders, so ink does lie below the baseline and a lowering applied by
    // mistake would not be zero.
    graphic.setCaption(QStringLiteral("gyp"));
    for (int dpi : {96, 150, 300}) {
        graphic.renderImageAtDpi(dpi, true, true);
        QCOMPARE(graphic.lowering(), 0.0);
    }
}

// With snapping on, the lowering is a negative whole number of points that matches the part of the
// image below the baseline to within one point.
void TestGraphicRendering::loweringSnapsToWholePoints()
{
    showDebugLines(QStringLiteral("wz.shell"));
    TestGraphic graphic;
    graphic.setCaption(QStringLiteral("gyp"));
    graphic.setSnapsBaseline(true);
    for (int requested : {144, 300}) {
        int dpi = requested;
        // Must be registered before rendering. QTest fails the test if the message never arrives,
        // so this also proves that the snapping branch ran.
        QTest::ignoreMessage(
            QtDebugMsg, QRegularExpression(QStringLiteral("^Lowering image height")));
        const std::unique_ptr<QImage> image = graphic.renderImageAtDpi(dpi, true, true);
        const double scale = dpi / 96.0;
        // Moves the baseline from logical units to pixels and then into the trimmed image, whose
        // row 0 lies at renderRect().top().
        const double baseline = graphic.baselineY() * scale - graphic.renderRect().top();
        const double pixelsPerPoint = dpi / 72.0;
        const double below = image->height() - std::round(baseline);
        QVERIFY(graphic.lowering() < 0.0);
        QCOMPARE(graphic.lowering(), std::round(graphic.lowering()));
        // At 144 dpi a point is 2 pixels, so 9 rows below the baseline are 4.5 points, and a
        // lowering of -4 or -5 passes.
        QVERIFY(std::abs(-graphic.lowering() - below / pixelsPerPoint) <= 1.0);
    }
}

// Each failed allocation lowers the resolution and tries again. This rectangle stays too large at
// every step, so the render runs out of attempts and returns no image.
void TestGraphicRendering::renderingGivesUpAfterNineteenAttempts()
{
    showDebugLines(QStringLiteral("wz.shell"));
    TestGraphic graphic;
    // A picture above 256 MiB counts as one that cannot be allocated.
    graphic.setGraphicRect(QRect(0, 0, 100000, 100000));
    // Repeats the reduction the renderer is expected to make, cutting to a whole number at each
    // step: 1000, 909, 826, 750 and so on down to 159 after the nineteenth.
    int expected = 1000;
    for (int attempt = 1; attempt < 20; ++attempt) {
        expected = int(expected / 1.1);
        QTest::ignoreMessage(QtDebugMsg,
            qPrintable(QStringLiteral("Image overflow - degrading dpi to  %1").arg(expected)));
    }
    int dpi = 1000;
    QVERIFY(!graphic.renderImageAtDpi(dpi, true, true));
    // The caller sees the last resolution tried, not the one it asked for.
    QCOMPARE(dpi, expected);
    // A failed render leaves a one by one rectangle, so sizes derived from it are not zero. The
    // empty scale list shows that painting never began.
    QCOMPARE(graphic.renderRect(), QRectF(0, 0, 1, 1));
    QVERIFY(graphic.paintScales.isEmpty());
}

// Taller bounds are drawn at a smaller scale: a height of 100 uses factor 6, which is 576 dpi on
// this screen, and 250 uses factor 2.
void TestGraphicRendering::svgResolutionFollowsTheBounds_data()
{
    QTest::addColumn<double>("boundsHeight");
    QTest::addColumn<double>("factor");
    QTest::newRow("100 high") << 100.0 << 6.0;
    QTest::newRow("150 high") << 150.0 << 4.0;
    QTest::newRow("250 high") << 250.0 << 2.0;
}

void TestGraphicRendering::svgResolutionFollowsTheBounds()
{
    QFETCH(double, boundsHeight);
    TestGraphic graphic;
    graphic.setCaption(QStringLiteral("factor"));
    graphic.setReportedBoundsHeight(boundsHeight);
    int dpi = 96;
    graphic.renderImageAtDpi(dpi, true, true);
    // The preliminary render has already logged its own scale of 1. Clearing the list makes
    // first() the scale chosen by toSvg.
    graphic.paintScales.clear();
    graphic.toSvg(false, graphic.id(), WzGraphicMetadata(), 0, QString(), 1.0, 1.0, QVariant());
    QTEST(graphic.paintScales.first(), "factor");
}

// Takes the SVG apart in two ways: Qt's renderer must be able to draw it, and the data block
// hidden in its paths must rebuild the graphic.
void TestGraphicRendering::svgReadsBackThroughQtSvg()
{
    TestGraphic graphic;
    graphic.createNewID();
    graphic.setCaption(QStringLiteral("SVG round trip"));
    graphic.setPoints(18);
    WzGraphicMetadata metadata;
    metadata.text12[1] = QStringLiteral("handed to paint");
    const QString svg
        = graphic.toSvg(false, graphic.id(), metadata, 3, QString(), 1.0, 1.0, QVariant());
    QCOMPARE(graphic.exportKind(), 0);
    // The metadata given to toSvg must be found in the graphic afterwards.
    QCOMPARE(graphic.metadata().text12.value(1), QStringLiteral("handed to paint"));

    QSvgRenderer renderer(svg.toUtf8());
    QVERIFY(renderer.isValid());
    QVERIFY(renderer.viewBoxF().width() > 0);
    QVERIFY(svg.contains(QStringLiteral("<title>Molvane</title>")));
    QVERIFY(svg.contains(QStringLiteral("<desc>WzEncoded</desc>")));
    QVERIFY(svg.contains(QString::fromLatin1(encodedPathStroke)));
    QVERIFY(svg.contains(QStringLiteral("SVG round trip")));

    // The steps depend on each other: find the encoded paths in the SVG, then take the id and the
    // data string out of that block.
    const QString block = findEncodedPaths(svg);
    QVERIFY(!block.isEmpty());
    QCOMPARE(encodedBlockId(block), graphic.id());
    // A fresh graphic, so the caption and size compared below can come only from the block. 18
    // differs from the default of 12 and would reveal a size that was not loaded.
    TestGraphic read;
    QVERIFY(read.loadDataString(encodedBlockDataString(block)));
    QCOMPARE(read.caption(), graphic.caption());
    QCOMPARE(read.points(), 18);

    // The picture draws: some pixel of a rendering of the SVG is dark.
    QImage image(renderer.defaultSize(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels; without the fill the search for dark pixels could succeed
    // on garbage.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    bool inked = false;
    for (int y = 0; y < image.height() && !inked; ++y) {
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = qGray(image.pixel(x, y)) < 128;
    }
    QVERIFY(inked);
}

// Characters up to U+00FF stay as they are; anything above becomes a decimal character reference.
void TestGraphicRendering::svgReplacesCharactersBeyondLatin1()
{
    TestGraphic graphic;
    graphic.setCaption(QStringLiteral("caf\u00e9 \u2192 \U0001F9EA"));
    const QString svg = graphic.toSvg(
        false, graphic.id(), WzGraphicMetadata(), 0, QString(), 1.0, 1.0, QVariant());
    for (const QChar c : svg)
        QVERIFY(c.unicode() <= 0xFF);
    // The arrow U+2192 is 8594. The last character, U+1F9EA, takes two UTF-16 units but must come
    // out as the single reference 129514.
    QVERIFY(svg.contains(QStringLiteral("caf\u00e9 &#8594; &#129514;")));
    // 55358 is the first half of that surrogate pair (0xD83E). A reference to half a pair is not
    // valid XML.
    QVERIFY(!svg.contains(QStringLiteral("&#55358;")));
    QVERIFY(QSvgRenderer(svg.toUtf8()).isValid());
}

// The exported height is adjusted so that the part below the baseline is a whole number of points,
// which lets the lowering place the picture exactly.
void TestGraphicRendering::svgSizeIsWholePointsBelowTheBaseline()
{
    TestGraphic graphic;
    graphic.setCaption(QStringLiteral("gjpqy"));
    graphic.setPoints(30);
    const QString svg = graphic.toSvg(
        false, graphic.id(), WzGraphicMetadata(), 0, QString(), 1.0, 1.0, QVariant());
    // The factor 6 used for low bounds, as in the resolution test, so s is 6 and a point is 8
    // pixels.
    const int dpi = 6 * 96;
    const double s = dpi / 96.0;
    const QRectF trimmed(graphic.renderRect());
    // The baseline lies the text's depth above the bottom of the bounds; scaled to pixels, it is
    // subtracted from the trimmed bottom edge.
    const double below
        = trimmed.bottom() - (graphic.bounds().bottom() - graphic.extent().depth) * s;
    const double pixelsPerPoint = dpi / 72.0;
    const int wholePoints = int(std::lround(below / pixelsPerPoint));
    QCOMPARE(graphic.lowering(), double(-wholePoints));
    QVERIFY(wholePoints > 0);
    // The part below the baseline is swapped for its rounded size. With 50 pixels below, 6.25
    // points round to 6, or 48 pixels, so the height shrinks by 2 pixels before conversion to
    // millimetres.
    QVERIFY(std::abs(svgAttributeMm(svg, QStringLiteral("height"))
                - (trimmed.height() + wholePoints * pixelsPerPoint - below) / dpi * 25.4)
        < 1e-6);
    QVERIFY(std::abs(svgAttributeMm(svg, QStringLiteral("width")) - trimmed.width() / dpi * 25.4)
        < 1e-6);
}

// An empty path is refused, and a collection without graphics reports success but creates no file.
void TestGraphicRendering::svgFileWriting()
{
    TestCollection collection;
    QVERIFY(!collection.writeSvgFile(QString(), false, QVariant()));
    const QString path = m_folder.filePath(QStringLiteral("graphic.svg"));
    QVERIFY(collection.writeSvgFile(path, false, QVariant()));
    QVERIFY(!QFile::exists(path));
    collection.addCaption(QStringLiteral("to a file"));
    // Set on the collection; the check below shows that writing passes it on to the graphic.
    collection.metadata().text13[0] = QStringLiteral("document metadata");
    QVERIFY(collection.writeSvgFile(path, false, QVariant()));
    QCOMPARE(collection.currentGraphic()->exportKind(), 0);
    QCOMPARE(collection.currentGraphic()->metadata().text13.value(0),
        QStringLiteral("document metadata"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The file must start with the SVG text itself, not with a UTF-8 byte order mark.
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(QSvgRenderer(bytes).isValid());
    QVERIFY(!findEncodedPaths(QString::fromUtf8(bytes)).isEmpty());
    // The folder does not exist and is not created, so opening the file fails.
    QVERIFY(!collection.writeSvgFile(
        m_folder.filePath(QStringLiteral("missing/graphic.svg")), false, QVariant()));

    QVERIFY(!collection.writeTikzFile(QString(), false));
    const QString tikz = m_folder.filePath(QStringLiteral("graphic.tikz"));
    QVERIFY(collection.writeTikzFile(tikz, false));
    QCOMPARE(QFileInfo(tikz).size(), 0);
}

// The graphic's id travels in the image's Description text, and useHighResolution switches the
// export from 288 to 576 dpi.
void TestGraphicRendering::exportedImageCarriesTheId()
{
    TestCollection collection;
    const QString path = m_folder.filePath(QStringLiteral("graphic.png"));
    QVERIFY(!collection.exportImage(QString(), QString(), true, true, false));
    QVERIFY(!collection.exportImage(path, QString(), true, true, false));
    TestGraphic *graphic = collection.addCaption(QStringLiteral("exported"));
    graphic->createNewID();
    collection.useHighResolution = false;
    QVERIFY(collection.exportImage(path, QString(), false, true, false));
    QImageReader reader(path);
    QCOMPARE(reader.text(QStringLiteral("Description")), graphic->id());
    const QImage image = reader.read();
    // Resolution is stored in whole dots per metre, so 288 dpi comes back as about 287.99 and
    // needs rounding.
    QCOMPARE(qRound(image.dotsPerMeterX() * 0.0254), 288);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    // Also covers the two refused exports above: an empty path or an empty collection returns
    // false without a notice.
    QVERIFY(m_notices.isEmpty());

    collection.useHighResolution = true;
    const QString jpeg = m_folder.filePath(QStringLiteral("graphic.jpg"));
    // JPEG has no alpha channel, so this export asks for the opaque background.
    QVERIFY(collection.exportImage(jpeg, QString(), true, true, false));
    QCOMPARE(QImageReader(jpeg).format(), QByteArray("jpeg"));
    QCOMPARE(qRound(QImage(jpeg).dotsPerMeterX() * 0.0254), 576);
}

void TestGraphicRendering::exportImageFailureTellsTheUser()
{
    TestCollection collection;
    collection.addCaption(QStringLiteral("nowhere"));
    collection.useHighResolution = false;
    const QString unknown = m_folder.filePath(QStringLiteral("graphic.unknownformat"));
    QVERIFY(!collection.exportImage(unknown, QString(), true, true, false));
    // The failed attempt must not leave an empty file behind.
    QVERIFY(!QFile::exists(unknown));
    QCOMPARE(m_notices.size(), 1);
    QCOMPARE(m_notices[0].title, QStringLiteral("Image Write Failed"));
    QVERIFY(m_notices[0].text.startsWith(
        QStringLiteral("Unable to write file ") + unknown + QStringLiteral("\nError Message: ")));
    // The text ends with the numeric QImageWriter error, which tells an unknown suffix from the
    // unwritable folder tested next.
    QVERIFY(m_notices[0].text.endsWith(
        QStringLiteral("\nError Code: %1").arg(int(QImageWriter::UnsupportedFormatError))));
    QCOMPARE(m_notices[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

    const QString folderMissing = m_folder.filePath(QStringLiteral("missing/graphic.png"));
    QVERIFY(!collection.exportImage(folderMissing, QString(), true, true, false));
    QCOMPARE(m_notices.size(), 2);
    QVERIFY(m_notices[1].text.endsWith(
        QStringLiteral("\nError Code: %1").arg(int(QImageWriter::DeviceError))));
}

void TestGraphicRendering::clipboardKeepsEarlierFormats()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Starts empty, so the checks cannot pass on content left by something else.
    clipboard->clear();
    WzGraphicBase::addSvgToClipboard(QStringLiteral("<svg/>"));
    QCOMPARE(clipboard->text(), QStringLiteral("<svg/>"));
    QCOMPARE(clipboard->mimeData()->data(QStringLiteral("image/svg+xml")), QByteArray("<svg/>"));

    // Setting text replaces everything on the clipboard, including the SVG. The HTML added next
    // must then join this text, not displace it.
    clipboard->setText(QStringLiteral("link text"));
    WzGraphicBase::addMimeToClipboard(
        QStringLiteral("text/html"), QStringLiteral("<b>\u2192</b>"), true);
    QCOMPARE(clipboard->text(), QStringLiteral("link text"));
    QCOMPARE(clipboard->mimeData()->data(QStringLiteral("text/html")),
        QStringLiteral("<b>\u2192</b>").toUtf8());
}

// The class is declared in a source file, so the moc output has to be included after it.
QTEST_MAIN(TestGraphicRendering)
#include "tst_graphicrendering.moc"
