/*
 * Drives single formula graphics through their public calls and checks recorded clicks, painted
 * pixels, the thumbnail, the SVG and both saved forms. Each test builds its own widgets on the
 * stack, sets a formula or data, runs one operation and compares fields or pixels. The tests share
 * the user settings, a beep counter and the process-wide product index and notifier, which are
 * installed once before the first test; settings and counter are reset after each one. Tests whose
 * pixel sizes depend on the resolution set the screen DPI themselves.
 */
#include "LattoraWidget.h"

#include "LattoraCollection.h"
#include "ProcessValues.h"
#include "TemporaryUserFolders.h"
#include "UserNotifier.h"
#include "WzChemicalAtom.h"
#include "WzChemicalCompound.h"
#include "WzKeyedArchive.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>

namespace {

// One atom whose hit area is the single point (150, 75): only a click that arrives there is
// recorded.
void placeAtomAt150x75(LattoraWidget &graphic)
{
    auto *compound = new WzChemicalCompound;
    // The 7 is the item number that a recorded click must carry back, which
    // clickIsScaledByTheViewZoom() compares.
    auto *atom = new WzChemicalAtom(QStringLiteral("C"), 7);
    atom->m_bondCount = 3;
    // A rectangle of 1 by 1 contains just its top left point, so (151, 75) is already a miss and
    // an error of one pixel in the scaling shows.
    atom->m_labelRect = QRect(150, 75, 1, 1);
    compound->m_atoms.append(atom);
    compound->m_root = atom;
    // Appended to the empty set of a new graphic, this is structure 0, the number expected in the
    // recorded click.
    graphic.structureSet().m_compounds.append(compound);
}

void release(QWidget *widget, QPointF position, Qt::MouseButton button,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The position serves as both the local and the global one. No button is listed as held,
    // because on a release the button has already gone up. sendEvent() delivers before it returns
    // and takes no ownership, so the event can live on the stack and callers can check the effect
    // at once.
    QMouseEvent event(
        QEvent::MouseButtonRelease, position, position, button, Qt::NoButton, modifiers);
    QCoreApplication::sendEvent(widget, &event);
}

QImage paintInto(LattoraWidget &graphic)
{
    QImage image(600, 300, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; white gives inkPixels() a known background to count
    // against.
    image.fill(Qt::white);
    QPainter painter(&image);
    QRect rect = image.rect();
    graphic.paint(&painter, &rect);
    return image;
}

// Counts the pixels that differ at all from opaque white, so the pale greys of smoothed edges
// count too. An untouched image from paintInto() gives 0.
int inkPixels(const QImage &image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
    return ink;
}

} // namespace

class TestLattoraWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // QTest calls this after every row of a data-driven test as well, so each row starts with no
    // beeps and no stored settings.
    void cleanup();

    void newGraphic();
    void clickIsScaledByTheViewZoom_data();
    void clickIsScaledByTheViewZoom();
    void hundredAndFirstClickBeeps();
    void paintRendersTheFormulaWithTheGraphicsOptions();
    void thumbnailShowsTheStructure();
    void svgShowsWhatTheImageShows_data();
    void svgShowsWhatTheImageShows();
    void keyedTextHoldsThreeKeys();
    void keyedTextRoundTrips_data();
    void keyedTextRoundTrips();
    void streamRecordRoundTripsAndRefusesDamage();

private:
    // A member, so that it lives as long as the test object and is not destroyed before the last
    // test has run.
    TemporaryUserFolders m_folders;
    int m_beeps = 0;
};

void TestLattoraWidget::initTestCase()
{
    // On failure QVERIFY returns and QTest runs none of the test functions, so no test touches the
    // settings without the folders installed.
    QVERIFY(m_folders.install(QStringLiteral("Lattora")));
    setRunningProduct(lattoraProductIndex);
    UserNotifier notifier;
    // Counts instead of sounding, through a pointer to the test object, which lives until all
    // tests have run.
    notifier.beep = [this] { ++m_beeps; };
    setUserNotifier(notifier);
}

void TestLattoraWidget::cleanup()
{
    // Removes what a test stored, such as the BenzeneSize of newGraphic(), so that the next
    // graphic starts from the defaults.
    QSettings().clear();
    m_beeps = 0;
}

void TestLattoraWidget::newGraphic()
{
    QSettings settings;
    // Stored before the widget is built: nothing between the construction and the comparison below
    // loads options, so the constructor has to pick the value up.
    settings.setValue(QStringLiteral("Default/BenzeneSize"), 64);
    // Declared before the graphic, so it is destroyed after the graphic that holds its address.
    LattoraCollection collection;
    LattoraWidget graphic(&collection);
    QCOMPARE(graphic.viewZoom(), 1.0);
    QCOMPARE(graphic.recordName(), QStringLiteral("LattoraWidget"));
    QCOMPARE(graphic.objectName(), QStringLiteral("LattoraWidget"));
    QCOMPARE(graphic.collection(), &collection);
    QVERIFY(graphic.undoStore());
    QCOMPARE(graphic.options().BenzeneSize, 64);
    QVERIFY(graphic.raw().isEmpty());
}

void TestLattoraWidget::clickIsScaledByTheViewZoom_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("position");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("recorded");
    // 301 / 2 = 150.5 and 151 / 2 = 75.5, which truncate to (150, 75). Rounding to the nearest
    // pixel would give (151, 76) and lose the click.
    QTest::newRow("zoom 2, truncated onto the atom")
        << 2.0 << QPointF(301, 151) << Qt::LeftButton << true;
    // 302 / 2 is exactly 151, one past the atom, while 150 / 2 = 75 still fits; the miss comes
    // from x alone.
    QTest::newRow("zoom 2, a pixel further") << 2.0 << QPointF(302, 150) << Qt::LeftButton << false;
    // 225.9 / 1.5 = 150.6 and 112.6 / 1.5 = 75.07, which truncate to the atom. The division has to
    // come before the truncation: 112 / 1.5 = 74.67 would end at 74 and miss.
    QTest::newRow("zoom 1.5") << 1.5 << QPointF(225.9, 112.6) << Qt::LeftButton << true;
    QTest::newRow("zoom 1") << 1.0 << QPointF(150, 75) << Qt::LeftButton << true;
    // These are the atom's own coordinates, which zoom 2 turns into (75, 37). A handler that did
    // not divide would record a click here.
    QTest::newRow("zoom 2, unscaled point misses")
        << 2.0 << QPointF(150, 75) << Qt::LeftButton << false;
    // The same point and zoom as the first row, so the button is the only difference.
    QTest::newRow("right button records nothing")
        << 2.0 << QPointF(301, 151) << Qt::RightButton << false;
}

void TestLattoraWidget::clickIsScaledByTheViewZoom()
{
    QFETCH(double, zoom);
    QFETCH(QPointF, position);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, recorded);
    LattoraWidget graphic;
    graphic.setViewZoom(zoom);
    placeAtomAt150x75(graphic);
    // Created after the zoom and the atom are set, so that a repaint requested by the setup is not
    // counted.
    QSignalSpy refreshed(&graphic, &WzGraphicBase::refreshScreen);
    // Shift is held in every row, so that a recorded click has to show the modifier as 1.
    release(&graphic, position, button, Qt::ShiftModifier);
    const WzChemicalStructureData &data = graphic.structureData();
    QCOMPARE(data.m_numClicks, recorded ? 1 : 0);
    if (recorded) {
        QCOMPARE(data.m_clicks[0].m_ItemID, 7);
        QCOMPARE(data.m_clicks[0].shift, 1);
        QCOMPARE(data.m_clicks[0].m_StructNum, 0);
    }
    // Every left release repaints, whatever it hit.
    QCOMPARE(refreshed.count(), button == Qt::LeftButton ? 1 : 0);
    // A click that hits nothing is not an error: it stays silent as well.
    QCOMPARE(m_beeps, 0);
}

void TestLattoraWidget::hundredAndFirstClickBeeps()
{
    LattoraWidget graphic;
    placeAtomAt150x75(graphic);
    // The count is set directly to one below the limit, which leaves a single free slot without
    // sending all the earlier clicks.
    graphic.structureData().m_numClicks = WzChemicalStructureData::kMaxClicks - 1;
    release(&graphic, QPointF(150, 75), Qt::LeftButton);
    QCOMPARE(graphic.structureData().m_numClicks, WzChemicalStructureData::kMaxClicks);
    QCOMPARE(m_beeps, 0);
    // The same point hit the atom a moment ago, so this click is refused for the full array and
    // not for a miss. The count has to stop at kMaxClicks, since it tells how many entries of
    // m_clicks are in use.
    release(&graphic, QPointF(150, 75), Qt::LeftButton);
    QCOMPARE(graphic.structureData().m_numClicks, WzChemicalStructureData::kMaxClicks);
    QCOMPARE(m_beeps, 1);
}

void TestLattoraWidget::paintRendersTheFormulaWithTheGraphicsOptions()
{
    LattoraWidget graphic;
    // A null painter and a null rectangle are accepted and count as success.
    QVERIFY(graphic.paint(nullptr, nullptr));
    QCOMPARE(inkPixels(paintInto(graphic)), 0);

    graphic.setRaw(QStringLiteral("CH4"));
    const QImage small = paintInto(graphic);
    QVERIFY(inkPixels(small) > 0);
    QCOMPARE(graphic.structureSet().m_data.m_typed, QStringLiteral("CH4"));
    // Kept to compare with the width after the options change; extent() has to report the same
    // width as the measurement made by the paint.
    const double width = graphic.measuredExtent().width;
    QVERIFY(width > 0);
    QCOMPARE(graphic.extent().width, width);

    // The graphic's options reach the set on every paint.
    graphic.options().fontColor.font.setPointSize(40);
    graphic.options().StructuralBondLen = 60;
    // The options were changed in place, through the reference that options() returns, and no
    // setter was called. The wider measurement below shows that this paint used the new values.
    paintInto(graphic);
    QVERIFY(graphic.measuredExtent().width > width);
    QCOMPARE(graphic.structureSet().m_options.StructuralBondLen, 60);
}

void TestLattoraWidget::thumbnailShowsTheStructure()
{
    // Fixes the resolution, so that the size of the thumbnail does not depend on the machine's
    // screen.
    setScreenDpi(96);
    LattoraWidget graphic;
    graphic.setRaw(QStringLiteral("H2O"));
    QImage strip(200, 100, QImage::Format_ARGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    QColor background(Qt::white);
    graphic.drawThumbnailInRect(&painter, &background, 40, 30, 120, 80);
    painter.end();
    const QImage &thumbnail = graphic.thumbnail();
    QVERIFY(!thumbnail.isNull());
    // The thumbnail has to leave a little room inside the 120 by 80 rectangle.
    QVERIFY(thumbnail.width() <= 112 && thumbnail.height() <= 75);
    // Centred across the rectangle's width; its height alone places it, not its top.
    const int left = 40 + (120 - thumbnail.width()) / 2;
    // A thumbnail of 100 by 60 would lie at left 40 + 10 = 50 and top 10, although the rectangle
    // passed in starts at 30.
    const int top = (80 - thumbnail.height()) / 2;
    // Equal counts for the expected place and for the whole strip mean that nothing was drawn
    // elsewhere. Two empty images would pass as well, which the next check rules out.
    QCOMPARE(
        inkPixels(strip.copy(left, top, thumbnail.width(), thumbnail.height())), inkPixels(strip));
    QVERIFY(inkPixels(strip) > 0);
    QCOMPARE(graphic.lowering(), 0.0);
}

void TestLattoraWidget::svgShowsWhatTheImageShows_data()
{
    QTest::addColumn<QString>("formula");
    // Brackets, charges and lone pairs lie off the centre of the drawing's measured size.
    QTest::newRow("ammonium") << "NH4+";
    QTest::newRow("sulfate") << "SO42-";
    QTest::newRow("acetic acid") << "CH3COOH";
    QTest::newRow("water") << "H2O";
    QTest::newRow("an equation") << "CH4 + 2O2";
}

// The exported SVG's view box is where the trimmed image found the drawing; the drawing must
// be painted there as it was for the image, or its edges fall outside the view box.
void TestLattoraWidget::svgShowsWhatTheImageShows()
{
    QFETCH(QString, formula);
    setScreenDpi(96);
    LattoraWidget graphic;
    // The program gives a graphic the window's rectangle, which seldom starts at the origin.
    graphic.setGraphicRect(QRect(30, 40, 500, 300));
    graphic.setRaw(formula);
    paintInto(graphic);
    // The resolution the SVG export measures at.
    int dpi = 6 * 96;
    // The last argument asks for trimming, so the size of this image is that of the drawing
    // itself, which the view box of the SVG has to match.
    const std::unique_ptr<QImage> image = graphic.renderImage(dpi, true, true);
    QVERIFY(image && !image->isNull());

    const QString svg
        = graphic.toSvg(false, QString(), WzGraphicMetadata(), 0, QString(), 1.0, 1.0, QVariant());
    QSvgRenderer renderer(svg.toUtf8());
    QVERIFY(renderer.isValid());
    // Given the size of the trimmed image, the two can be compared pixel by pixel. The renderer
    // stretches the view box over the whole rectangle, so a wrong view box shifts or scales the
    // ink.
    QImage drawn(image->size(), QImage::Format_ARGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    renderer.render(&painter, QRectF(drawn.rect()));
    painter.end();
    // Compared a quarter the size, so that the half pixels the view box rounds away do not
    // count, while a part of the drawing left outside it does.
    const QSize small = image->size() / 4;
    const QImage expected = image->scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage actual = drawn.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Smooth scaling turns thin lines and edges into greys. Those darker than 160 of 255 count as
    // ink, so that a faint fringe makes no difference.
    const auto isInk = [](QRgb pixel) { return qGray(pixel) < 160; };
    int ink = 0;
    int differing = 0;
    for (int y = 0; y < small.height(); ++y) {
        for (int x = 0; x < small.width(); ++x) {
            const bool inImage = isInk(expected.pixel(x, y));
            ink += inImage ? 1 : 0;
            // Counts both directions: ink missing from the SVG and ink that only the SVG has.
            differing += inImage != isInk(actual.pixel(x, y)) ? 1 : 0;
        }
    }
    QVERIFY(ink > 0);
    // The division is integral: with 203 inked pixels the limit is 40, so 39 differences pass and
    // 40 fail.
    QVERIFY2(differing < ink / 5,
        qPrintable(QStringLiteral("%1 of %2 inked pixels differ").arg(differing).arg(ink)));
}

void TestLattoraWidget::keyedTextHoldsThreeKeys()
{
    LattoraWidget graphic;
    graphic.setRaw(QStringLiteral("CH3OH"));
    for (const WzKeyedArchive::Mode mode :
        {WzKeyedArchive::WriteVerbose, WzKeyedArchive::WriteCompact}) {
        const QString text = graphic.keyedText(mode);
        const auto outer = WzKeyedArchive::parseEntries(text);
        QCOMPARE(outer.size(), 1);
        // The text is one entry whose value is itself a list of entries, so the same parser is run
        // again on that value. The size check above guarantees that there is a first entry.
        const QString body = outer.first();
        QStringList keys = WzKeyedArchive::parseEntries(body).keys();
        if (mode == WzKeyedArchive::WriteVerbose) {
            QCOMPARE(outer.firstKey(), QStringLiteral("LattoraWidget"));
            // The entries come back in a map, which sorts its keys, so this list is alphabetical
            // and says nothing about the order of writing.
            QCOMPARE(keys, (QStringList {"cs.data", "m_raw", "opt"}));
        } else {
            QCOMPARE(keys.size(), 3);
        }
    }
}

void TestLattoraWidget::keyedTextRoundTrips_data()
{
    QTest::addColumn<int>("mode");
    // The mode is kept as an int, which a QTest column takes without registration, and cast back
    // in the test.
    QTest::newRow("verbose") << int(WzKeyedArchive::WriteVerbose);
    QTest::newRow("compact") << int(WzKeyedArchive::WriteCompact);
}

void TestLattoraWidget::keyedTextRoundTrips()
{
    QFETCH(int, mode);
    LattoraWidget written;
    // Signs, spaces and an arrow have to survive the text form, not just letters and digits.
    written.setRaw(QStringLiteral("NH4+ + OH- => NH3 + H2O"));
    written.options().ShowChargeOption = 2;
    written.options().fontColor.color = QColor(200, 10, 10);
    written.options().wzmOptions.EquilibriumArrow = 3;
    WzChemicalStructureData &data = written.structureData();
    data.m_typed = written.raw();
    // Elements other than the first are set too, so that an array cut short or read back at a
    // shifted position shows in the comparison.
    data.m_rotate[2] = 90;
    data.m_reverse[0] = 1;
    data.m_reverseH[19] = 1;
    data.m_numClicks = 2;
    data.m_clicks[0].m_ItemID = 3;
    data.m_clicks[1].m_ItemID = 4;
    data.m_clicks[1].shift = 1;
    data.m_clicks[1].m_StructNum = 2;

    LattoraWidget read;
    // The result 0 means success. The reader is a new graphic, so whatever equals the values set
    // above came out of the text.
    QCOMPARE(read.fromText(written.keyedText(WzKeyedArchive::Mode(mode))), 0);
    QCOMPARE(read.raw(), written.raw());
    QVERIFY(read.options() == written.options());
    QVERIFY(read.structureData() == written.structureData());
}

void TestLattoraWidget::streamRecordRoundTripsAndRefusesDamage()
{
    LattoraWidget written;
    written.setRaw(QStringLiteral("C6H5OH"));
    written.options().BenzeneBondStyle = 2;
    written.structureData().m_rotate[0] = 45;
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Qt encodes its own types differently from one stream version to another, so writer and
        // reader have to set the same one.
        out.setVersion(QDataStream::Qt_4_6);
        written.writeStream(out);
    }
    LattoraWidget read;
    {
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_6);
        QVERIFY(read.readStream(in));
        // The record has to be read to its exact end; bytes left over would be taken for the start
        // of whatever follows it in a longer stream.
        QVERIFY(in.atEnd());
    }
    QCOMPARE(read.raw(), written.raw());
    QVERIFY(read.options() == written.options());
    QVERIFY(read.structureData() == written.structureData());

    LattoraWidget untouched;
    untouched.setRaw(QStringLiteral("kept"));
    // Only the last three bytes are missing, so most of the record reads well before the failure.
    // The graphic has to stay as it was even then: its rotation remains 0, not the 45 in the
    // bytes.
    QDataStream cut(bytes.left(bytes.size() - 3));
    cut.setVersion(QDataStream::Qt_4_6);
    QVERIFY(!untouched.readStream(cut));
    QCOMPARE(untouched.raw(), QStringLiteral("kept"));
    QCOMPARE(untouched.structureData().m_rotate[0], 0);
}

// Creates the QApplication that widgets need and then runs the slots. The moc output is included
// below because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestLattoraWidget)
#include "tst_lattorawidget.moc"
