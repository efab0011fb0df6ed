/*
 * Checks that an id survives being written into an image as a faint stamp along its edges. The
 * tests climb from the payload bits, through the colours that carry them, to stamped pictures that
 * have lost some of their edges. Qt Test fills a table from each _data function and then runs the
 * slot of the same name once for each row. The clock is shared state: the year goes into the
 * stamp, so tests that paint one for decoding replace the time source, and cleanup() puts it back.
 */
#include "ImageIdStamp.h"
#include "TimeSource.h"

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

const QUuid kSampleId(QStringLiteral("{3f2504e0-4f89-11d3-9a0c-0305e82c3301}"));

// Builds the expected bits from hexadecimal digits, most significant bit first: '9' becomes 1, 0,
// 0, 1. One further bit stays false at the end; with 38 digits it brings the length to 153, which
// is 51 colours of three bits.
QBitArray bitsOfDigits(const QByteArray &digits)
{
    QBitArray bits(digits.size() * 4 + 1, false);
    for (int i = 0; i < digits.size(); ++i) {
        const int value = QByteArray(1, digits.at(i)).toInt(nullptr, 16);
        for (int b = 0; b < 4; ++b)
            bits.setBit(4 * i + b, (value >> (3 - b)) & 1);
    }
    return bits;
}

QImage filledImage(int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// Paints over the stamp's stripe along one edge (0 top, 1 right, 2 bottom, 3 left).
void coverEdge(QImage &image, int edge, int thickness, const QColor &colour)
{
    QPainter painter(&image);
    // Source mode replaces the pixels. With the default blending, a transparent colour would leave
    // the stamp in place and the style 1 cases would prove nothing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    const int w = image.width();
    const int h = image.height();
    const QRect stripes[] = {QRect(0, 0, w, thickness), QRect(w - thickness, 0, thickness, h),
        QRect(0, h - thickness, w, thickness), QRect(0, 0, thickness, h)};
    // The edge number is an index here, so it must be 0 to 3. Stripes share corners: covering the
    // top also removes the upper ends of the left and right stamps.
    painter.fillRect(stripes[edge], colour);
}

} // namespace

class TestImageIdStamp : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and data row, also when a failed comparison left
    // the test early.
    void cleanup() { resetTimeSource(); }
    void payloadBits_data();
    void payloadBits();
    void firstColourOfEachStyle();
    void stampAndDecode_data();
    void stampAndDecode();
    void everyEdgeDecodesAtEverySize_data();
    void everyEdgeDecodesAtEverySize();
    void yearCodeFollowsTheClock();
    void modesOneAndTwoPaintNothing();
    void imagesWithoutAStamp_data();
    void imagesWithoutAStamp();
    void shortColourListsDoNotDecode();
    void uuidTexts_data();
    void uuidTexts();
};

void TestImageIdStamp::payloadBits_data()
{
    QTest::addColumn<QUuid>("id");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("yearCode");
    QTest::addColumn<QByteArray>("digits");

    const QUuid one(QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    // The 38 digits start with the year code and hold the mode as their sixth; the last 32 are the
    // id. 2025 % 16 is 9, hence the leading 9.
    QTest::newRow("id one, 2025, mode 0")
        << one << 0 << 2025 % 16 << QByteArray("9F04C0" + QByteArray(31, '0') + "1");
    QTest::newRow("2026 is year digit A")
        << one << 0 << 2026 % 16 << QByteArray("AF04C0" + QByteArray(31, '0') + "1");
    // The mode has a single digit, so 19 is stored as 19 % 16 = 3 and cannot be told from a real
    // 3.
    QTest::newRow("mode taken modulo 16")
        << one << 19 << 9 << QByteArray("9F04C3" + QByteArray(31, '0') + "1");
}

void TestImageIdStamp::payloadBits()
{
    QFETCH(QUuid, id);
    QFETCH(int, mode);
    QFETCH(int, yearCode);
    QFETCH(QByteArray, digits);

    QCOMPARE(digits.size(), 38);
    const QBitArray bits = graphicIdBits(id, mode, yearCode);
    QCOMPARE(bits.size(), 153);
    QCOMPARE(bits, bitsOfDigits(digits));
}

void TestImageIdStamp::firstColourOfEachStyle()
{
    const QUuid one(QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    // Year digit 9 gives the first three bits 1, 0, 0.
    const QList<QColor> faint = graphicIdStampRows(one, 0, 0, 9);
    QCOMPARE(faint.size(), 51);
    // Style 0 writes a 1 as 255 and a 0 as 254 in red, green and blue, so the bits 1, 0, 0 barely
    // differ from white.
    QCOMPARE(faint.first(), QColor(255, 254, 254, 255));
    const QList<QColor> transparent = graphicIdStampRows(one, 1, 0, 9);
    QCOMPARE(transparent.size(), 51);
    // Style 1 uses 255 and 0 for the same bits and keeps the alpha at 1, which leaves the colour
    // almost invisible.
    QCOMPARE(transparent.first(), QColor(255, 0, 0, 1));
    QVERIFY(graphicIdStampRows(one, 2, 0, 9).isEmpty());
    QVERIFY(graphicIdStampRows(one, -1, 0, 9).isEmpty());
}

// Modes 1 and 2 do not occur in these rows because stamping paints nothing for them.
void TestImageIdStamp::stampAndDecode_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("colourStyle");
    QTest::addColumn<int>("keptEdge"); // -1: all edges intact; otherwise only this edge
    QTest::addColumn<int>("mode");

    QTest::newRow("small square, style 0") << QSize(122, 122) << 0 << -1 << 0;
    QTest::newRow("wide, style 0") << QSize(900, 140) << 0 << -1 << 5;
    QTest::newRow("tall, style 0") << QSize(130, 700) << 0 << -1 << 3;
    QTest::newRow("top cut off, right edge read") << QSize(400, 300) << 0 << 1 << 0;
    QTest::newRow("only bottom edge left") << QSize(400, 300) << 0 << 2 << 0;
    QTest::newRow("only left edge left") << QSize(401, 299) << 0 << 3 << 7;
    QTest::newRow("style 1 on transparent") << QSize(500, 200) << 1 << -1 << 0;
    QTest::newRow("style 1, only left edge left") << QSize(300, 500) << 1 << 3 << 4;
    // No edge has the number 4, so the loop in the test covers all four and nothing may be
    // decoded.
    QTest::newRow("every edge recoloured") << QSize(400, 300) << 0 << 4 << 0;
}

void TestImageIdStamp::stampAndDecode()
{
    QFETCH(QSize, size);
    QFETCH(int, colourStyle);
    QFETCH(int, keptEdge);
    QFETCH(int, mode);

    // A fixed clock makes the year code predictable: 2027 % 16 is 11.
    setTimeSource({[] { return QDateTime(QDate(2027, 6, 1), QTime(12, 0)); }, {}});
    // Each style is laid on the background it blends into; covering an edge with that same colour
    // then looks as if no stamp had been there.
    const QColor background = colourStyle == 0 ? QColor(Qt::white) : QColor(Qt::transparent);
    QImage image = filledImage(size.width(), size.height(), background);
    const int stampSize = 5;
    stampGraphicId(image, kSampleId, colourStyle, mode, stampSize);
    QCOMPARE(image.text(QStringLiteral("Description")), kSampleId.toString(QUuid::WithBraces));

    if (keptEdge >= 0) {
        for (int edge = 0; edge < 4; ++edge) {
            if (edge != keptEdge)
                coverEdge(image, edge, int(0.8 * stampSize), background);
        }
    }

    const StampedGraphicId found = decodeImageIdStamps(image);
    if (keptEdge == 4) {
        QVERIFY(found.id.isNull());
        // Mode 0 is a real mode, so -1 marks that nothing was found.
        QCOMPARE(found.mode, -1);
        return;
    }
    QCOMPARE(found.id, kSampleId);
    QCOMPARE(found.mode, mode);
    QCOMPARE(int(found.yearCode), 2027 % 16);
}

void TestImageIdStamp::everyEdgeDecodesAtEverySize_data()
{
    QTest::addColumn<int>("stampSize");
    QTest::addColumn<int>("colourStyle");
    // Thickness 2 is the least that reaches the row the decoder samples.
    QTest::newRow("thinnest stamp, style 0") << 3 << 0;
    QTest::newRow("usual stamp, style 0") << 5 << 0;
    QTest::newRow("usual stamp, style 1") << 5 << 1;
}

void TestImageIdStamp::everyEdgeDecodesAtEverySize()
{
    // From the smallest image whose step is a whole pixel on. Between 2 and 3 pixels a step
    // (sides of 122 to 182 pixels) the decoder sampled beside the blocks the stamp painted.
    QFETCH(int, stampSize);
    QFETCH(int, colourStyle);
    setTimeSource({[] { return QDateTime(QDate(2027, 6, 1), QTime(12, 0)); }, {}});
    const QColor background = colourStyle == 0 ? QColor(Qt::white) : QColor(Qt::transparent);
    const int thickness = int(0.8 * stampSize);
    // Failures are collected instead of compared at once, so one run names each size and edge that
    // went wrong.
    QStringList failures;
    // Every side up to 200 pixels, then a sample of larger ones.
    for (int side = 61; side <= 400; side += side < 200 ? 1 : 37) {
        QList<QSize> sizes {QSize(side, side)};
        // A side of 65 also gives a 65 by 137 image, so the step differs between the horizontal
        // and vertical edges.
        if (side % 5 == 0)
            sizes.append(QSize(side, 2 * side + 7));
        for (const QSize &size : std::as_const(sizes)) {
            QImage stamped = filledImage(size.width(), size.height(), background);
            stampGraphicId(stamped, kSampleId, colourStyle, 0, stampSize);
            for (int kept = 0; kept < 4; ++kept) {
                QImage image = stamped;
                for (int edge = 0; edge < 4; ++edge) {
                    if (edge != kept)
                        coverEdge(image, edge, thickness, background);
                }
                if (decodeImageIdStamps(image).id != kSampleId)
                    failures.append(QStringLiteral("%1x%2 edge %3")
                                        .arg(size.width())
                                        .arg(size.height())
                                        .arg(kept));
            }
        }
    }
    QCOMPARE(failures, QStringList());
}

void TestImageIdStamp::yearCodeFollowsTheClock()
{
    // One second into 2026, whose code is 2026 % 16 = 10. Reading it back from the pixels shows
    // that stamping asks the time source.
    setTimeSource({[] { return QDateTime(QDate(2026, 1, 1), QTime(0, 0, 1)); }, {}});
    QImage image = filledImage(300, 300, Qt::white);
    stampGraphicId(image, kSampleId, 0, 0, 4);
    QCOMPARE(int(decodeImageIdStamps(image).yearCode), 0xA);
}

void TestImageIdStamp::modesOneAndTwoPaintNothing()
{
    for (int mode : {1, 2}) {
        QImage image = filledImage(300, 300, Qt::white);
        const QImage before = image;
        stampGraphicId(image, kSampleId, 0, mode, 5);
        QCOMPARE(image, before);
        // Comparing images looks at their pixels and not at their text, so the missing description
        // needs its own check.
        QVERIFY(image.text(QStringLiteral("Description")).isEmpty());
        QCOMPARE(decodeImageIdStamps(image).mode, -1);
    }
}

void TestImageIdStamp::imagesWithoutAStamp_data()
{
    QTest::addColumn<QImage>("image");

    QTest::newRow("null image") << QImage();
    QTest::newRow("one pixel") << filledImage(1, 1, Qt::white);
    QTest::newRow("narrower than the blocks") << filledImage(3, 400, Qt::white);
    QTest::newRow("white") << filledImage(400, 300, Qt::white);
    QTest::newRow("black") << filledImage(400, 300, Qt::black);
    QTest::newRow("transparent") << filledImage(400, 300, Qt::transparent);
    // In this format a pixel is an index into the colour table, so fill(0) means white here and
    // not black.
    QImage indexed(200, 200, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(255, 255, 255)});
    indexed.fill(0);
    QTest::newRow("indexed") << indexed;
}

void TestImageIdStamp::imagesWithoutAStamp()
{
    QFETCH(QImage, image);
    const StampedGraphicId found = decodeImageIdStamps(image);
    QVERIFY(found.id.isNull());
    QCOMPARE(found.mode, -1);
}

void TestImageIdStamp::shortColourListsDoNotDecode()
{
    const QList<QColor> colours = graphicIdStampRows(kSampleId, 0, 0, 3);
    QCOMPARE(decodeStampRow(colours).id, kSampleId);
    // Forty colours carry 120 bits, fewer than the 153 of a full payload, so the list is rejected
    // although its start is valid.
    QCOMPARE(decodeStampRow(colours.mid(0, 40)).mode, -1);
    QCOMPARE(decodeStampRow({}).mode, -1);
}

void TestImageIdStamp::uuidTexts_data()
{
    QTest::addColumn<QString>("braced");
    QTest::addColumn<QString>("compact");
    QTest::addColumn<QString>("expanded");

    QTest::newRow("upper-case braced id") << "{ABCDEF01-2345-6789-ABCD-EF0123456789}"
                                          << "abcdef0123456789abcdef0123456789"
                                          << "{abcdef01-2345-6789-abcd-ef0123456789}";
    // One digit short of an id: both functions hand such text back as it came.
    QTest::newRow("31 characters stay") << "abcdef0123456789abcdef012345678"
                                        << "abcdef0123456789abcdef012345678"
                                        << "abcdef0123456789abcdef012345678";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestImageIdStamp::uuidTexts()
{
    QFETCH(QString, braced);
    QFETCH(QString, compact);
    QFETCH(QString, expanded);
    QCOMPARE(compactUuidText(braced), compact);
    QCOMPARE(expandUuidText(compact), expanded);
}

// Filling rectangles on a QImage needs no window system, so a core application is enough.
QTEST_GUILESS_MAIN(TestImageIdStamp)
#include "tst_imageidstamp.moc"
