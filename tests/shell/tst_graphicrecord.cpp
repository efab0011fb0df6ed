/*
 * Tests the exchange between a graphic and its WzGraphicsDatabaseRecord, and the thumbnail that
 * travels with it. toRecord stamps the running product on the record and fromRecord refuses a
 * record of the other product, so tests switch the running product and cleanup puts it back. The
 * thumbnail is rendered when first asked for and kept, both as an image and as Base64 text of a
 * PNG, until the graphic changes. Counting paint calls shows when a render really happened.
 */
#include "TestCollection.h"
#include "TestGraphic.h"

#include "DataStringDictionary.h"
#include "ProcessValues.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>

class TestGraphicRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void recordOfAGraphic();
    void recordThumbHasNoPlus();
    void recordRoundTrip();
    void recordOfTheOtherProgramIsRefused();
    void thumbnailRendersOnce();
    void thumbnailWhenNoPictureCanBeMade();
    void smallThumbnailFromAnImage();
};

void TestGraphicRecord::initTestCase()
{
    // thumbnailRendersOnce computes its expected scale from these 96 dots per inch.
    setScreenDpi(96);
}

void TestGraphicRecord::cleanup()
{
    // Qt Test calls this after each test function, also a failed one, so a test that switched to
    // the other product does not affect the next.
    setRunningProduct(molvaneProductIndex);
}

void TestGraphicRecord::recordOfAGraphic()
{
    setRunningProduct(molvaneProductIndex);
    TestGraphic graphic;
    graphic.createNewID();
    graphic.setCaption(QStringLiteral("a+b"));
    graphic.setTags(QStringLiteral("tags"));
    graphic.setOwner(QStringLiteral("owner"));
    graphic.setPermissions(QStringLiteral("private"));
    graphic.setMeta(QStringLiteral("meta"));
    graphic.setUsername(QStringLiteral("user"));
    graphic.setCreated(QDateTime::fromMSecsSinceEpoch(1234567890123, Qt::UTC));
    const WzGraphicsDatabaseRecord record = graphic.toRecord();
    QCOMPARE(record.id, graphic.id());
    QCOMPARE(record.tags, QStringLiteral("tags"));
    QCOMPARE(record.owner, QStringLiteral("owner"));
    QCOMPARE(record.permissions, QStringLiteral("private"));
    QCOMPARE(record.meta, QStringLiteral("meta"));
    QCOMPARE(record.username, QStringLiteral("user"));
    QCOMPARE(record.product, 2);
    QCOMPARE(record.created, 1234567890123);
    QVERIFY(!record.flag);
    // The data is the compact keyed text shortened with the dictionary. Its codes expand to
    // "<|Rec=", "+", "|><|" and "|>|>", giving "<|Rec=<|A=a+b|><|B=12|>|>", so the plus of the
    // caption does not appear literally.
    QCOMPARE(
        record.data, QStringLiteral("\u00a4\u00cb<|A=a\u00a4\u00d9b\u00a4\u00c5B=12\u00a4\u00c6"));
    QString expanded = record.data;
    expandDataString(dataStringDictionary(), expanded);
    QCOMPARE(expanded, graphic.compactKeyedText());

    setRunningProduct(lattoraProductIndex);
    // The product is read when the record is made, not when the graphic is: the same object gave 2
    // before the switch.
    QCOMPARE(graphic.toRecord().product, 6);
}

void TestGraphicRecord::recordThumbHasNoPlus()
{
    setRunningProduct(molvaneProductIndex);
    TestGraphic graphic;
    // Find a caption whose thumbnail's Base64 holds a "+".
    for (int i = 0; i < 200 && !graphic.thumbnailText().contains(QLatin1Char('+')); ++i) {
        graphic.setCaption(QStringLiteral("caption %1").arg(i));
        // Setting the caption does not refresh the text by itself; the render has to be asked for
        // before the loop condition looks at it.
        graphic.thumbnail();
    }
    const QString text = graphic.thumbnailText();
    // Without this check, 200 captions with no plus would let the test pass without testing the
    // replacement.
    QVERIFY(text.contains(QLatin1Char('+')));
    const WzGraphicsDatabaseRecord record = graphic.toRecord();
    QVERIFY(!record.thumb.contains(QLatin1Char('+')));
    // The parenthesis is not a Base64 character, so thumbImage can turn it back without ambiguity.
    // The copy is needed because replace works in place.
    QCOMPARE(record.thumb, QString(text).replace(QLatin1Char('+'), QLatin1Char('(')));
    QCOMPARE(record.thumbImage(), graphic.thumbnail());
}

void TestGraphicRecord::recordRoundTrip()
{
    setRunningProduct(molvaneProductIndex);
    TestGraphic source;
    source.createNewID();
    source.setCaption(QStringLiteral("Times New Roman 1pt"));
    source.setPoints(17);
    source.setTags(QStringLiteral("t"));
    source.setMeta(QStringLiteral("m"));
    source.setUsername(QStringLiteral("someone"));
    // Rendered so that the record carries a thumbnail; otherwise finding none in the reader would
    // prove nothing.
    source.thumbnail();
    WzGraphicsDatabaseRecord record = source.toRecord();
    // Set on the record and not on the source, so the reader can have got this owner from the
    // record alone.
    record.owner = QStringLiteral("library owner");
    record.permissions = QStringLiteral("public");

    TestGraphic read;
    read.setUsername(QStringLiteral("me"));
    QSignalSpy modified(&read, &WzGraphicBase::graphicModified);
    QSignalSpy screen(&read, &WzGraphicBase::refreshScreen);
    QVERIFY(read.fromRecord(record));
    QCOMPARE(read.id(), source.id());
    QCOMPARE(read.caption(), source.caption());
    QCOMPARE(read.points(), 17);
    QCOMPARE(read.tags(), QStringLiteral("t"));
    QCOMPARE(read.meta(), QStringLiteral("m"));
    QCOMPARE(read.owner(), QStringLiteral("library owner"));
    QCOMPARE(read.created().toMSecsSinceEpoch(), source.created().toMSecsSinceEpoch());
    QVERIFY(read.isTracking());
    // Several fields are restored, but listeners hear of it once.
    QCOMPARE(modified.size(), 1);
    QCOMPARE(screen.size(), 1);
    // Neither the thumbnail nor the user name is taken.
    QCOMPARE(read.username(), QStringLiteral("me"));
    QVERIFY(read.thumbnailText().isEmpty());
}

// A record made under one product is not read under another. The reader keeps its id and its empty
// caption and does not start tracking.
void TestGraphicRecord::recordOfTheOtherProgramIsRefused()
{
    setRunningProduct(lattoraProductIndex);
    TestGraphic lattora;
    lattora.createNewID();
    lattora.setCaption(QStringLiteral("structure"));
    const WzGraphicsDatabaseRecord record = lattora.toRecord();
    QCOMPARE(record.product, 6);

    setRunningProduct(molvaneProductIndex);
    TestGraphic graphic;
    graphic.createNewID();
    const QString id = graphic.id();
    QSignalSpy screen(&graphic, &WzGraphicBase::refreshScreen);
    QVERIFY(!graphic.fromRecord(record));
    QCOMPARE(graphic.id(), id);
    QCOMPARE(graphic.caption(), QString());
    QVERIFY(!graphic.isTracking());
    // Even a refused record asks for one repaint, unlike a refused data string.
    QCOMPARE(screen.size(), 1);
}

void TestGraphicRecord::thumbnailRendersOnce()
{
    setRunningProduct(molvaneProductIndex);
    TestGraphic graphic;
    graphic.setCaption(QStringLiteral("thumbnail of a long caption"));
    // Drops any scales noted so far, so the count below covers the thumbnail alone.
    graphic.paintScales.clear();
    const QImage first = graphic.thumbnail();
    QCOMPARE(graphic.paintScales.size(), 1);
    // Rendered at half the screen resolution, raised to the lowest render resolution.
    QCOMPARE(graphic.paintScales.first(), 72.0 / 96.0);
    QVERIFY(!first.isNull());
    QCOMPARE(first.format(), QImage::Format_Grayscale8);
    QVERIFY(first.width() <= 112 && first.height() <= 75);
    // The picture fits a box of 112 by 75 with its proportions kept, so at least one side reaches
    // the limit.
    QVERIFY(first.width() == 112 || first.height() == 75);
    QCOMPARE(graphic.thumbnail(), first);
    // The second call returned the kept image without painting again.
    QCOMPARE(graphic.paintScales.size(), 1);

    QImage decoded;
    QVERIFY(
        decoded.loadFromData(QByteArray::fromBase64(graphic.thumbnailText().toLatin1()), "PNG"));
    QCOMPARE(decoded.convertToFormat(QImage::Format_Grayscale8), first);

    graphic.setCaption(QStringLiteral("changed"));
    graphic.thumbnail();
    // Changing the caption made the kept image stale, which costs exactly one more render.
    QCOMPARE(graphic.paintScales.size(), 2);
}

void TestGraphicRecord::thumbnailWhenNoPictureCanBeMade()
{
    setRunningProduct(molvaneProductIndex);
    TestGraphic graphic;
    graphic.setGraphicRect(QRect(0, 0, 100000, 100000));
    // No picture of that size can be made at any resolution the renderer tries.
    QVERIFY(graphic.thumbnail().isNull());
    // A failed render also clears the dirty mark, so the graphic does not stay marked as needing a
    // thumbnail.
    QVERIFY(!graphic.thumbnailDirty());
}

void TestGraphicRecord::smallThumbnailFromAnImage()
{
    setRunningProduct(molvaneProductIndex);
    TestGraphic graphic;
    graphic.setCaption(QStringLiteral("kept"));
    // Rendered before the text is replaced, so the last check compares against an image that was
    // already kept.
    const QImage cached = graphic.thumbnail();
    QImage wide(400, 100, QImage::Format_ARGB32);
    wide.fill(Qt::red);
    graphic.fillThumbFromImage(wide);
    QImage decoded;
    QVERIFY(
        decoded.loadFromData(QByteArray::fromBase64(graphic.thumbnailText().toLatin1()), "PNG"));
    // 400 by 100 shrinks by four to 100 by 25. Fitting the usual width of 112 would have given 112
    // by 28, so this path uses a smaller size.
    QCOMPARE(decoded.size(), QSize(100, 25));
    QVERIFY(decoded.isGrayscale());
    // fillThumbFromImage replaces the text but not the kept image, so from here on the two show
    // different pictures.
    QCOMPARE(graphic.thumbnail(), cached);
}

QTEST_MAIN(TestGraphicRecord)
#include "tst_graphicrecord.moc"
