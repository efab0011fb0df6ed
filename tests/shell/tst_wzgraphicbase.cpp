/*
 * Checks the behaviour that graphics inherit from their common base, using a small test graphic
 * with a caption and a number of points. It covers identity and links, change signals, the
 * rectangle, zoom, the cached image, keyed text in both forms, and the metadata kept for four
 * profiles. The running product and the time source are global, so tests that change them rely on
 * cleanup to put them back before the next one starts. Tests that listen to several signals append
 * a word to a list, which checks their order as well as their number.
 */
#include "TestGraphic.h"

#include "ProcessValues.h"
#include "TimeSource.h"
#include "WzGraphicMetadata.h"
#include "WzKeyedArchive.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

class TestWzGraphicBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void newGraphic();
    void linkOfANewGraphic();
    void trackingSignals();
    void createNewIdStampsTheTime();
    void computeRectOfAnEmptyRectangle();
    void objectNamesFollowTheRunningProgram_data();
    void objectNamesFollowTheRunningProgram();
    void zoomSetters();
    void refreshDropsTheCachedImage();
    void keyedTexts();
    void keyedTextRoundTrip_data();
    void keyedTextRoundTrip();
    void metadataReset();
    void metadataCopies();
};

// Sets the product for the first test, as cleanup has not run by then. The screen resolution is
// set only here, because no test changes it.
void TestWzGraphicBase::initTestCase()
{
    setRunningProduct(molvaneProductIndex);
    setScreenDpi(96);
}

// Runs after every test function and every data row, also when one has failed and returned early.
// That is why the tests switch product or time source without restoring anything themselves.
void TestWzGraphicBase::cleanup()
{
    setRunningProduct(molvaneProductIndex);
    resetTimeSource();
}

void TestWzGraphicBase::newGraphic()
{
    // The clock must be replaced before the graphic is built, because the constructor takes the
    // creation time from it.
    setTimeSource({[] { return QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC); }, {}});
    const TestGraphic graphic;
    QCOMPARE(graphic.owner(), QStringLiteral("None"));
    QCOMPARE(graphic.permissions(), QStringLiteral("public"));
    QCOMPARE(graphic.viewZoom(), 1.5);
    QCOMPARE(graphic.scale(), 1.0);
    // A new graphic carries the null id until createNewID or the first setTracking(true) gives it
    // a real one.
    QCOMPARE(graphic.id(), QUuid().toString());
    QCOMPARE(graphic.created().toMSecsSinceEpoch(), 1700000000000);
    QCOMPARE(graphic.created().timeSpec(), Qt::UTC);
    QVERIFY(graphic.tags().isEmpty());
    QVERIFY(graphic.username().isEmpty());
    QVERIFY(graphic.meta().isEmpty());
    QVERIFY(!graphic.isTracking());
    QVERIFY(graphic.isValid());
    QCOMPARE(graphic.lowering(), 0.0);
    QCOMPARE(graphic.exportKind(), 0);
    QCOMPARE(graphic.collection(), nullptr);
    QCOMPARE(graphic.metadata(), WzGraphicMetadata());
}

void TestWzGraphicBase::linkOfANewGraphic()
{
    TestGraphic graphic;
    QCOMPARE(
        graphic.link(), QStringLiteral("volqen://wzm/00000000000000000000000000000000/xxxxxxxxxx"));
    graphic.createNewID();
    // The link uses the id without braces and dashes: a 38 character id loses two braces and four
    // dashes, which leaves the 32 hex digits matched here.
    QVERIFY(QRegularExpression(QStringLiteral("^volqen://wzm/[0-9a-f]{32}/xxxxxxxxxx$"))
                .match(graphic.link())
                .hasMatch());
    // A parameter record without variations does not appear in the link.
    QVERIFY(graphic.link().endsWith(QStringLiteral("/xxxxxxxxxx")));
    // The graphic was made under the other product, so the changed prefix shows that link() looks
    // up the running product at each call and does not store it.
    setRunningProduct(lattoraProductIndex);
    QVERIFY(graphic.link().startsWith(QStringLiteral("volqen://wzl/")));
}

void TestWzGraphicBase::trackingSignals()
{
    TestGraphic graphic;
    // Both lambdas run directly inside the emitting call, so the list holds the true order of the
    // signals. They also check that the graphic passes itself as the argument; any other pointer
    // would add the word other.
    QStringList order;
    connect(&graphic, &WzGraphicBase::newIDCreated, this,
        [&](WzGraphicBase *g) { order << (g == &graphic ? "newID" : "other"); });
    connect(&graphic, &WzGraphicBase::graphicModified, this,
        [&](WzGraphicBase *g) { order << (g == &graphic ? "modified" : "other"); });

    // Cleared first, so that the dirty flag checked below must have been set by setTracking.
    graphic.setThumbnailDirty(false);
    graphic.setTracking(true);
    QCOMPARE(order, QStringList({"newID", "modified"}));
    QVERIFY(graphic.isTracking());
    QVERIFY(graphic.thumbnailDirty());
    const QString id = graphic.id();
    QVERIFY(id != QUuid().toString());
    QVERIFY(!QUuid::fromString(id).isNull());

    order.clear();
    // Turning tracking on again still reports a change but keeps the id. A second id here would
    // break links already made from the first.
    graphic.setTracking(true);
    QCOMPARE(order, QStringList({"modified"}));
    QCOMPARE(graphic.id(), id);

    order.clear();
    // Turning tracking off sends nothing at all.
    graphic.setTracking(false);
    QVERIFY(order.isEmpty());
    QVERIFY(!graphic.isTracking());
}

void TestWzGraphicBase::createNewIdStampsTheTime()
{
    TestGraphic graphic;
    // Set after the graphic was built, so this time can only reach created() through createNewID.
    setTimeSource({[] { return QDateTime::fromMSecsSinceEpoch(1800000000000, Qt::UTC); }, {}});
    QSignalSpy spy(&graphic, &WzGraphicBase::newIDCreated);
    graphic.createNewID();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(graphic.created().toMSecsSinceEpoch(), 1800000000000);
    const QString first = graphic.id();
    QVERIFY(first.startsWith(QLatin1Char('{')) && first.endsWith(QLatin1Char('}')));
    // Each call replaces the id, even when the graphic already has a real one; only setTracking
    // keeps an existing id.
    graphic.createNewID();
    QVERIFY(graphic.id() != first);
}

void TestWzGraphicBase::computeRectOfAnEmptyRectangle()
{
    TestGraphic graphic;
    graphic.setGraphicRect(QRect());
    QCOMPARE(graphic.computeRect(), QRect(0, 0, 1000, 1000));
    QCOMPARE(graphic.graphicRectangle(), QRect(0, 0, 1000, 1000));
    // A rectangle counts as empty when either side is zero. The whole of it is then replaced,
    // origin included, so neither the position 5, 6 nor the height 40 survives.
    graphic.setGraphicRect(QRect(5, 6, 0, 40));
    QCOMPARE(graphic.graphicRect(), QRect(0, 0, 1000, 1000));
    graphic.setGraphicRect(QRect(5, 6, 30, 40));
    QCOMPARE(graphic.computeRect(), QRect(5, 6, 30, 40));
    // Resetting returns to the same 1000 by 1000 default that stands in for an empty rectangle.
    graphic.resetRect();
    QCOMPARE(graphic.graphicRectangle(), QRect(0, 0, 1000, 1000));
}

void TestWzGraphicBase::objectNamesFollowTheRunningProgram_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<QString>("name");
    QTest::newRow("Molvane") << molvaneProductIndex << QStringLiteral("Molvane object");
    QTest::newRow("Lattora") << lattoraProductIndex << QStringLiteral("Lattora object");
}

void TestWzGraphicBase::objectNamesFollowTheRunningProgram()
{
    QFETCH(int, product);
    // The product is chosen before the graphic is built, so this holds whether the name is looked
    // up in the constructor or at the call.
    setRunningProduct(product);
    const TestGraphic graphic;
    QTEST(graphic.objectTypeName(), "name");
    QCOMPARE(graphic.objectDescription(), graphic.objectTypeName());
}

void TestWzGraphicBase::zoomSetters()
{
    TestGraphic graphic;
    graphic.setViewZoom(2.0);
    QCOMPARE(graphic.viewZoom(), 2.0);
    // setViewZoom and setZoom both have to change the stored zoom and pass the value on to the
    // subclass, which appliedZoom shows.
    QCOMPARE(graphic.appliedZoom(), 2.0);
    graphic.setZoom(1.25);
    QCOMPARE(graphic.viewZoom(), 1.25);
    QCOMPARE(graphic.appliedZoom(), 1.25);
    graphic.setScale(26.5);
    QCOMPARE(graphic.scale(), 26.5);
}

void TestWzGraphicBase::refreshDropsTheCachedImage()
{
    TestGraphic graphic;
    // The graphic takes ownership of the image. Its pixels are never set, because only its
    // presence matters here.
    graphic.setCachedImage(std::make_unique<QImage>(3, 3, QImage::Format_ARGB32));
    QStringList order;
    connect(&graphic, &WzGraphicBase::refreshScreen, this, [&] { order << "screen"; });
    connect(&graphic, &WzGraphicBase::refreshThumbs, this, [&] { order << "thumbs"; });
    graphic.setThumbnailDirty(false);
    graphic.updateAll();
    // The screen is told before the thumbnails. By the time updateAll returns, the cached image is
    // gone and the thumbnail is marked dirty, so later drawing cannot reuse the old picture.
    QCOMPARE(order, QStringList({"screen", "thumbs"}));
    QCOMPARE(graphic.cachedImage(), nullptr);
    QVERIFY(graphic.thumbnailDirty());

    // A new image is needed because updateAll has already dropped the first; this part checks that
    // clearCachedImage works alone.
    graphic.setCachedImage(std::make_unique<QImage>(3, 3, QImage::Format_ARGB32));
    graphic.clearCachedImage();
    QCOMPARE(graphic.cachedImage(), nullptr);

    QSignalSpy focus(&graphic, &WzGraphicBase::uiMovingFocus);
    graphic.movingFocus();
    QCOMPARE(focus.size(), 1);
}

void TestWzGraphicBase::keyedTexts()
{
    TestGraphic graphic;
    graphic.setCaption(QStringLiteral("H2O"));
    graphic.setPoints(14);
    // The exact text is fixed here, so a change in names, order or line breaks of the stored form
    // fails this test, while the round trip below would still pass. The verbose form spells out
    // the names and ends each entry with a line break; the compact one uses short keys and no
    // breaks.
    QCOMPARE(graphic.keyedText(WzKeyedArchive::WriteVerbose),
        QStringLiteral("<|TestGraphic=<|caption=H2O|>\n<|points=14|>\n|>"));
    QCOMPARE(graphic.compactKeyedText(), QStringLiteral("<|Rec=<|A=H2O|><|B=14|>|>"));
}

void TestWzGraphicBase::keyedTextRoundTrip_data()
{
    // The mode travels as an int and is cast back on use, which avoids registering the enum as a
    // metatype for the data table.
    QTest::addColumn<int>("mode");
    QTest::newRow("verbose") << int(WzKeyedArchive::WriteVerbose);
    QTest::newRow("compact") << int(WzKeyedArchive::WriteCompact);
}

void TestWzGraphicBase::keyedTextRoundTrip()
{
    QFETCH(int, mode);
    TestGraphic source;
    // The caption mixes superscripts, subscripts and an arrow with a character above U+FFFF, which
    // a QString stores as two code units. Narrowing to an 8-bit set or splitting that pair would
    // change the text.
    source.setCaption(QStringLiteral("Fe\u00b3\u207a + 3 OH\u207b \u2192 Fe(OH)\u2083 \U0001F9EA"));
    source.setPoints(31);
    TestGraphic read;
    // The reader gets only the text and not the mode, so it has to recognise both forms by itself.
    // A result of 0 means success.
    QCOMPARE(read.fromText(source.keyedText(WzKeyedArchive::Mode(mode))), 0);
    QCOMPARE(read.caption(), source.caption());
    QCOMPARE(read.points(), 31);
    TestGraphic loaded;
    // loadText is a second way in and must accept the same text, so it gets a graphic of its own
    // that nothing has filled yet.
    QCOMPARE(loaded.loadText(source.keyedText(WzKeyedArchive::Mode(mode))), 0);
    QCOMPARE(loaded.caption(), source.caption());
}

void TestWzGraphicBase::metadataReset()
{
    WzGraphicMetadata metadata;
    for (int profile = 0; profile < 4; ++profile) {
        // The fallback would come back for a missing key, so this checks that an entry exists for
        // every profile and not merely that it reads as empty.
        QCOMPARE(metadata.text1.value(profile, QStringLiteral("?")), QString());
        QCOMPARE(metadata.publishedPath.value(profile, QStringLiteral("?")), QString());
        // A missing key would read as 0, so the 1 shows that the entry was really set.
        QCOMPARE(metadata.linkKind.value(profile), 1);
    }
    // Indexed by profile: flags 4 and 5 start on for profiles 0 and 3 only.
    const QList<bool> fourAndFive = {true, false, false, true};
    // Flags 6 to 11 start on for every profile except 1.
    const QList<bool> sixToEleven = {true, false, true, true};
    for (int profile = 0; profile < 4; ++profile) {
        QCOMPARE(metadata.flag4.value(profile), fourAndFive[profile]);
        QCOMPARE(metadata.flag5.value(profile), fourAndFive[profile]);
        for (const auto *map : {&metadata.flag6, &metadata.flag7, &metadata.flag8, &metadata.flag9,
                 &metadata.flag10, &metadata.flag11})
            QCOMPARE(map->value(profile), sixToEleven[profile]);
    }
    QVERIFY(metadata.text12.isEmpty());
    QVERIFY(metadata.text13.isEmpty());

    // Each of these values differs from its default; flag9 for profile 1, for example, goes from
    // false to true. What reads as the default after reset() was therefore put back by it.
    metadata.publishedPath[2] = QStringLiteral("docs/page");
    metadata.linkKind[0] = 2;
    metadata.flag9[1] = true;
    metadata.text12[3] = QStringLiteral("kept");
    metadata.text13[0] = QStringLiteral("kept too");
    metadata.reset();
    QCOMPARE(metadata.publishedPath.value(2), QString());
    QCOMPARE(metadata.linkKind.value(0), 1);
    QCOMPARE(metadata.flag9.value(1), false);
    // reset() leaves text12 and text13 alone, so a caller who wants them empty has to clear them
    // separately.
    QCOMPARE(metadata.text12.value(3), QStringLiteral("kept"));
    QCOMPARE(metadata.text13.value(0), QStringLiteral("kept too"));
}

void TestWzGraphicBase::metadataCopies()
{
    WzGraphicMetadata source;
    source.text1[1] = QStringLiteral("one");
    // The default for profile 2 is true, so a copy that skipped this flag would differ from the
    // source.
    source.flag11[2] = false;
    source.text13[3] = QStringLiteral("thirteen");
    WzGraphicMetadata target;
    target = source;
    QCOMPARE(target, source);
    TestGraphic graphic;
    graphic.setMetadata(source);
    // text13 is not touched by reset() but does belong to a copy, so it must arrive in the graphic
    // with the rest.
    QCOMPARE(graphic.metadata().text13.value(3), QStringLiteral("thirteen"));
}

QTEST_MAIN(TestWzGraphicBase)
#include "tst_wzgraphicbase.moc"
