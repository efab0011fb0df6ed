/*
 * Checks three helpers on small images built in memory: finding the rectangle that holds content,
 * adding rows below an image while reporting its depth under a baseline, and writing an image into
 * an HTML tag. The expected rectangles follow from the shapes painted into each picture, so they
 * can be worked out by hand. The two tests with data functions run once for each row, and the
 * other two build their single case themselves.
 */
#include "ImageUtilities.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

QImage whiteImageWith(const QSize &size, const QList<QRect> &blackRects)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (const QRect &rect : blackRects)
        painter.fillRect(rect, Qt::black);
    return image;
}

} // namespace

class TestImageUtilities : public QObject
{
    Q_OBJECT
private slots:
    void contentRect_data();
    void contentRect();
    void contentRectWithHugeSearchLimits();
    void extendRows_data();
    void extendRows();
    void htmlTagCarriesThePng();
};

void TestImageUtilities::contentRect_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("margin");
    // A default QRect as search area sets no limit: the whole image is searched.
    QTest::addColumn<QRect>("searchRect");
    QTest::addColumn<QRectF>("expected");

    // A block 40 wide and 20 high at (50, 30) ends at x = 50 + 40 - 1 = 89 and y = 49. The
    // expected rectangle is spanned between the first and last content pixel, so its width() is
    // 39, not 40.
    QTest::newRow("block in the middle") << whiteImageWith({200, 100}, {QRect(50, 30, 40, 20)}) << 0
                                         << QRect() << QRectF(QPointF(50, 30), QPointF(89, 49));
    QTest::newRow("margin widens") << whiteImageWith({200, 100}, {QRect(50, 30, 40, 20)}) << 5
                                   << QRect() << QRectF(QPointF(45, 25), QPointF(94, 54));
    // The content runs from (2, 1) to (197, 97). A margin of 8 would reach from (-6, -7) to (205,
    // 105), so all four sides are held at the image border.
    QTest::newRow("margin stops at the image") << whiteImageWith({200, 100},
        {QRect(2, 1, 196, 97)}) << 8 << QRect() << QRectF(QPointF(0, 0), QPointF(199, 99));
    QTest::newRow("two blocks") << whiteImageWith(
        {300, 120}, {QRect(13, 70, 5, 5), QRect(250, 11, 3, 90)})
                                << 0 << QRect() << QRectF(QPointF(13, 11), QPointF(252, 100));
    QTest::newRow("single pixel") << whiteImageWith({100, 100}, {QRect(40, 40, 1, 1)}) << 0
                                  << QRect() << QRectF(QPointF(40, 40), QPointF(40, 40));
    QTest::newRow("search starts below the content")
        << whiteImageWith({100, 100}, {QRect(10, 10, 5, 5), QRect(60, 60, 5, 5)}) << 0
        << QRect(QPoint(50, 50), QPoint(99, 99)) << QRectF(QPointF(60, 60), QPointF(64, 64));
    QTest::newRow("thin rule above the body")
        << whiteImageWith({100, 100}, {QRect(20, 12, 60, 2), QRect(30, 25, 40, 60)}) << 0 << QRect()
        << QRectF(QPointF(20, 12), QPointF(79, 84));
    QImage transparent(120, 80, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    QPainter(&transparent).fillRect(QRect(30, 20, 10, 10), QColor(255, 255, 255, 128));
    QTest::newRow("half-transparent white is content")
        << transparent << 0 << QRect() << QRectF(QPointF(30, 20), QPointF(39, 29));
    QTest::newRow("empty image") << QImage() << 3 << QRect() << QRectF();
}

void TestImageUtilities::contentRect()
{
    QFETCH(QImage, image);
    QFETCH(int, margin);
    QFETCH(QRect, searchRect);
    QFETCH(QRectF, expected);
    QCOMPARE(
        findImageContentRect(image, margin, qRgb(255, 255, 255), qRgba(0, 0, 0, 0), searchRect),
        expected);
}

void TestImageUtilities::contentRectWithHugeSearchLimits()
{
    const QImage image = whiteImageWith({100, 100}, {QRect(40, 40, 10, 10)});
    // The width of this rectangle would be 4000000001, more than an int holds, so the limits have
    // to be cut to the image by their corners before any size is taken.
    const QRect huge(QPoint(-2000000000, -2000000000), QPoint(2000000000, 2000000000));
    QCOMPARE(findImageContentRect(image, 0, qRgb(255, 255, 255), qRgb(255, 255, 255), huge),
        QRectF(QPointF(40, 40), QPointF(49, 49)));
}

void TestImageUtilities::extendRows_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("height");
    QTest::addColumn<double>("baselineY");
    QTest::addColumn<int>("expectedHeight");
    QTest::addColumn<int>("expectedDepth");

    // The depth is negative and counts points below the baseline: after padding, 111 - 100 = 11
    // rows at 288 dpi are 11 * 72 / 288 = 2.75 points, given as -3.
    QTest::newRow("288 dpi pads one row") << 288 << 110 << 100.0 << 111 << -3;
    QTest::newRow("whole points stay") << 288 << 112 << 100.0 << 112 << -3;
    QTest::newRow("72 dpi never pads") << 72 << 50 << 40.4 << 50 << -10;
    QTest::newRow("baseline -1: all below") << 144 << 40 << -1.0 << 40 << -20;
    QTest::newRow("baseline below the image") << 144 << 40 << 60.0 << 40 << 0;
    QTest::newRow("120 dpi keeps every row") << 120 << 101 << 50.0 << 101 << -31;
    // Zero dpi offers no scale from rows to points, so nothing is added and the depth is 0.
    QTest::newRow("no resolution leaves the image") << 0 << 30 << 10.0 << 30 << 0;
    QTest::newRow("huge baseline") << 288 << 30 << 1e300 << 30 << 0;
}

void TestImageUtilities::extendRows()
{
    QFETCH(int, dpi);
    QFETCH(int, height);
    QFETCH(double, baselineY);
    QFETCH(int, expectedHeight);
    QFETCH(int, expectedDepth);

    for (bool transparentFill : {false, true}) {
        QImage image(20, height, QImage::Format_ARGB32);
        image.fill(QColor(10, 20, 30));
        QCOMPARE(extendImageRows(image, transparentFill, dpi, baselineY), expectedDepth);
        QCOMPARE(image.height(), expectedHeight);
        QCOMPARE(image.width(), 20);
        // The old last row must keep its colour: new rows go below it, and the picture is not
        // stretched.
        QCOMPARE(image.pixel(7, height - 1), qRgb(10, 20, 30));
        if (expectedHeight > height) {
            const QRgb fill = transparentFill ? qRgba(0, 0, 0, 0) : qRgb(255, 255, 255);
            QCOMPARE(image.pixel(0, expectedHeight - 1), fill);
            QCOMPARE(image.pixel(19, height), fill);
        }
    }
}

void TestImageUtilities::htmlTagCarriesThePng()
{
    QImage image(7, 5, QImage::Format_ARGB32);
    image.fill(QColor(200, 100, 50));
    const QString tag = htmlImageTag(image, QStringLiteral("abc123"));
    const QString prefix
        = QStringLiteral("<img alt=\"Volqen Image\" id=\"abc123\" src=\"data:image/png;base64,");
    QVERIFY(tag.startsWith(prefix));
    QVERIFY(tag.endsWith(QStringLiteral("\">")));
    // The 2 is the length of the closing quote and bracket, which the checks above have confirmed.
    const QByteArray base64 = tag.mid(prefix.size(), tag.size() - prefix.size() - 2).toLatin1();
    QImage decoded;
    QVERIFY(decoded.loadFromData(QByteArray::fromBase64(base64), "PNG"));
    // PNG keeps pixels exactly, but the loaded format may differ, and images of different formats
    // do not compare equal.
    QCOMPARE(decoded.convertToFormat(QImage::Format_ARGB32), image);
}

QTEST_GUILESS_MAIN(TestImageUtilities)
#include "tst_imageutilities.moc"
