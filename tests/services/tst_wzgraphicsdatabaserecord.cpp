/*
 * Checks the record that stands for one graphic: its starting values, its equality after copy,
 * assignment and move, the id it gives itself, and the reading of its thumbnail text as an image.
 * Each case builds its own record, so they share no state and can run in any order.
 */
#include "WzGraphicsDatabaseRecord.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

namespace {

// A small PNG whose Base64 text holds at least one "+".
QByteArray pngWithPlusInBase64(QImage &image)
{
    // Whether a "+" turns up depends on the compressed bytes, so one colour after another is
    // tried. On success image holds the very picture that was encoded; an empty result means no
    // shade gave one, and the caller has to check for it.
    for (int shade = 0; shade < 256; ++shade) {
        image = QImage(7, 5, QImage::Format_ARGB32);
        image.fill(QColor(shade, 255 - shade, 40, 200));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        if (bytes.toBase64().contains('+'))
            return bytes.toBase64();
    }
    return QByteArray();
}

} // namespace

class TestWzGraphicsDatabaseRecord : public QObject
{
    Q_OBJECT

private slots:
    void newRecord();
    void copiesCompareEqual();
    void newGraphicIdIsABracedUuid();
    void thumbImageReadsParenthesesAsPlus();
    void thumbImageOfNoPicture_data();
    void thumbImageOfNoPicture();
};

void TestWzGraphicsDatabaseRecord::newRecord()
{
    const WzGraphicsDatabaseRecord record;
    for (const QString &text : {record.id, record.owner, record.tags, record.permissions,
             record.meta, record.data, record.thumb, record.username})
        QVERIFY(text.isEmpty());
    QCOMPARE(record.product, -1);
    QCOMPARE(record.created, -1);
    QVERIFY(!record.flag);
}

void TestWzGraphicsDatabaseRecord::copiesCompareEqual()
{
    WzGraphicsDatabaseRecord record;
    record.id = QStringLiteral("{id}");
    record.owner = QStringLiteral("owner");
    record.data = QStringLiteral("data");
    record.product = 6;
    record.created = 1700000000000;
    record.flag = true;
    WzGraphicsDatabaseRecord copy(record);
    QCOMPARE(copy, record);
    WzGraphicsDatabaseRecord assigned;
    assigned = record;
    QCOMPARE(assigned, record);
    // The moved-from copy is not read again; the comparison is with the untouched record.
    WzGraphicsDatabaseRecord moved(std::move(copy));
    QCOMPARE(moved, record);
    assigned.flag = false;
    QVERIFY(!(assigned == record));
}

void TestWzGraphicsDatabaseRecord::newGraphicIdIsABracedUuid()
{
    WzGraphicsDatabaseRecord record;
    record.newGraphicId();
    // Anchored at both ends, so the braces are required and upper-case digits are refused: 38
    // characters in all.
    const QRegularExpression form(
        QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"));
    QVERIFY2(form.match(record.id).hasMatch(), qPrintable(record.id));
    const QString first = record.id;
    record.newGraphicId();
    QVERIFY(record.id != first);
}

void TestWzGraphicsDatabaseRecord::thumbImageReadsParenthesesAsPlus()
{
    QImage image;
    const QByteArray base64 = pngWithPlusInBase64(image);
    QVERIFY(!base64.isEmpty());
    WzGraphicsDatabaseRecord record;
    // With its "+" signs gone the text is no longer plain Base64, so it decodes to the same
    // picture only if thumbImage() turns "(" back into "+".
    record.thumb = QString::fromLatin1(base64).replace(QLatin1Char('+'), QLatin1Char('('));
    const QImage read = record.thumbImage();
    QVERIFY(!read.isNull());
    // A PNG may load in another pixel format, hence the conversion. PNG is lossless, so the pixels
    // must then match exactly, alpha included.
    QCOMPARE(read.convertToFormat(QImage::Format_ARGB32), image);
}

void TestWzGraphicsDatabaseRecord::thumbImageOfNoPicture_data()
{
    QTest::addColumn<QString>("thumb");
    QTest::newRow("empty") << QString();
    QTest::newRow("not base64 of a png") << QStringLiteral("aGVsbG8gd29ybGQ=");
    QTest::newRow("broken text") << QStringLiteral("((((****");
}

void TestWzGraphicsDatabaseRecord::thumbImageOfNoPicture()
{
    WzGraphicsDatabaseRecord record;
    QFETCH(QString, thumb);
    record.thumb = thumb;
    QVERIFY(record.thumbImage().isNull());
}

QTEST_GUILESS_MAIN(TestWzGraphicsDatabaseRecord)
#include "tst_wzgraphicsdatabaserecord.moc"
