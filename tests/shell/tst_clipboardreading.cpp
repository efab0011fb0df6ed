/*
 * Checks how clipboard content is read: blocks drawn as SVG paths, image sources in HTML, PNG
 * data, graphic ids and cloud record text. Qt Test calls a slot ending in _data first to fill a
 * table, then runs the slot of the same name once per row, which fetches its columns by name and
 * compares the reader's result with them. The cases share no state, so each can run alone. Inputs
 * are literals or are built in memory, without a real clipboard, network or file.
 */
#include "ClipboardReading.h"
#include "CloudRecordText.h"
#include "EncodedBlock.h"
#include "ImageIdStamp.h"

#include <QBuffer>
#include <QTest>
#include <QUuid>

namespace {

// Writes the polygon of a block as one SVG path, M for the first point and L for the others, so
// the reader has to recover the text from coordinates alone.
QString svgWithBlock(const QString &block)
{
    const QPolygonF polygon = encodedBlockPolygon(block);
    QStringList parts;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        // The points are scaled and shifted so that a reader expecting the encoder's own
        // coordinates fails: (2, 4) is written as -2,3.
        const QPointF p = polygon[i] * 2.5 + QPointF(-7.0, -7.0);
        parts << QStringLiteral("%1%2,%3")
                     .arg(i == 0 ? QStringLiteral("M") : QStringLiteral("L"))
                     .arg(p.x(), 0, 'g', 10)
                     .arg(p.y(), 0, 'g', 10);
    }
    return QStringLiteral("<svg><path d=\"") + parts.join(QLatin1Char(' '))
        + QStringLiteral("\" stroke=\"#040609\"/></svg>");
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    // The buffer writes straight into bytes, which therefore has to be declared first and outlive
    // it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TestClipboardReading : public QObject
{
    Q_OBJECT

private slots:
    void svgBlockId_data();
    void svgBlockId();
    void htmlImageSource_data();
    void htmlImageSource();
    void pngDataUrls();
    void imageBytesWithinTheLimit();
    void downloadableSources_data();
    void downloadableSources();
    void graphicIds_data();
    void graphicIds();
    void cloudRecordText_data();
    void cloudRecordText();
};

void TestClipboardReading::svgBlockId_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("dataString");
    const QString head = QStringLiteral("WzEncoded:wzl:2024.09.26:");
    const QString uuid = QStringLiteral("{01234567-89ab-cdef-0123-456789abcdef}");
    // The compact form is the 32 digits without braces or hyphens. The head takes 25 characters,
    // so a whole id ends at character 57.
    const QString compact = compactUuidText(uuid);
    // The id comes back braced and hyphenated although the block holds it compact, and the data
    // string keeps its closing /WzEncoded.
    QTest::newRow("whole block") << head + compact + QStringLiteral(":eJzLSM3JyQcA/WzEncoded")
                                 << uuid << "eJzLSM3JyQcA/WzEncoded";
    // 56 characters hold all but the last digit of an id.
    QTest::newRow("block of 56 characters")
        << head + compact.left(21) + QStringLiteral("/WzEncoded") << ""
        << "";
    // 25 characters of head, 15 digits and the 10 of /WzEncoded make 50. A block too short for an
    // id yields no data string either.
    QTest::newRow("block of 50 characters")
        << head + compact.left(15) + QStringLiteral("/WzEncoded") << ""
        << "";
    QTest::newRow("no block") << QStringLiteral("plain words") << ""
                              << "";
    // A graphic that has no id yet writes the nil one.
    QTest::newRow("nil id") << head + QString(32, u'0') + QStringLiteral(":eJzLSM3JyQcA/WzEncoded")
                            << QUuid().toString() << "eJzLSM3JyQcA/WzEncoded";
    // Another program's block of the right length but with no id where the id belongs.
    QTest::newRow("id of letters that are no digits")
        << head + QStringLiteral("0123456789abcdef0123456789abcxyz:eJzLSM3JyQcA/WzEncoded") << ""
        << "";
    // Again 32 characters before the colon, but four are hyphens and only 28 are digits, so
    // checking the length alone would let it through.
    QTest::newRow("id with separators inside")
        << head + QStringLiteral("01234567-89ab-cdef-0123-456789ab:eJzLSM3JyQcA/WzEncoded") << ""
        << "";
}

void TestClipboardReading::svgBlockId()
{
    QFETCH(QString, block);
    QFETCH(QString, id);
    QFETCH(QString, dataString);
    const ClipboardSvgBlock read = readClipboardSvgBlock(svgWithBlock(block));
    QCOMPARE(read.id, id);
    QCOMPARE(read.dataString, dataString);
}

void TestClipboardReading::htmlImageSource_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("googleDocs");
    QTest::addColumn<bool>("embeddedPng");
    QTest::addColumn<bool>("localFile");
    // An embedded PNG wins over an ordinary source even when it comes later in the text.
    QTest::newRow("data URL after <img ")
        << "<img src=\"http://a/b.png\"><img src=\"data:image/png;base64,AAAA\">"
        << "data:image/png;base64,AAAA" << false << true << false;
    // The alt attribute stands between the tag name and src, so the search can't rely on the two
    // being adjacent.
    QTest::newRow("data URL anywhere") << "<img alt=\"x\" src=\"data:image/png;base64,BBBB\">"
                                       << "data:image/png;base64,BBBB" << false << true << false;
    // Without an embedded PNG the first src counts, also when another attribute precedes it.
    QTest::newRow("first source") << "<img width=2 src=\"https://a.example/c.png\" src=\"d\">"
                                  << "https://a.example/c.png" << false << false << false;
    QTest::newRow("Google Docs fragment")
        << "<b id=\"docs-internal-guid-77\"><img src=\"https://docs/x\"></b>"
        << "https://docs/x" << true << false << false;
    // A local path is only flagged and source stays empty. localFile is what tells this case from
    // text without an image.
    QTest::newRow("local file") << "<img src=\"file:///home/u/a.png\">"
                                << "" << false << false << true;
    // The text ends where the opening quote would be, so stepping over that quote unchecked would
    // run past the end.
    QTest::newRow("source at the very end") << "<img src="
                                            << "" << false << false << false;
    QTest::newRow("unclosed source") << "<img src=\"http://a"
                                     << "" << false << false << false;
    QTest::newRow("no image") << "<p>text</p>"
                              << "" << false << false << false;
}

void TestClipboardReading::htmlImageSource()
{
    QFETCH(QString, html);
    QFETCH(QString, source);
    QFETCH(bool, googleDocs);
    QFETCH(bool, embeddedPng);
    QFETCH(bool, localFile);
    const ClipboardHtmlImage image = findClipboardHtmlImage(html);
    QCOMPARE(image.source, source);
    QCOMPARE(image.googleDocs, googleDocs);
    QCOMPARE(image.embeddedPng, embeddedPng);
    QCOMPARE(image.localFile, localFile);
}

void TestClipboardReading::pngDataUrls()
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString url = QStringLiteral("data:image/png;base64,")
        + QString::fromLatin1(pngBytes(image).toBase64());
    const QImage decoded = decodePngDataUrl(url);
    QCOMPARE(decoded.size(), QSize(20, 10));
    // PNG is lossless, so a pixel can be compared exactly.
    QCOMPARE(decoded.pixelColor(3, 3), QColor(Qt::red));

    // A null image is the failure signal in all four cases: an empty payload, characters outside
    // the Base64 alphabet, another image type and a source that is no data URL.
    QVERIFY(decodePngDataUrl(QStringLiteral("data:image/png;base64,")).isNull());
    QVERIFY(decodePngDataUrl(QStringLiteral("data:image/png;base64,!!!!")).isNull());
    QVERIFY(decodePngDataUrl(QStringLiteral("data:image/gif;base64,R0lGOD")).isNull());
    QVERIFY(decodePngDataUrl(QStringLiteral("http://a/b.png")).isNull());
}

void TestClipboardReading::imageBytesWithinTheLimit()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes = pngBytes(image);
    QCOMPARE(readClipboardImageBytes(bytes).size(), QSize(4, 4));

    // The same picture claiming 60000 x 60000 pixels in its header (with a matching CRC).
    bytes.replace(16, 8, QByteArray::fromHex("0000ea600000ea60"));
    // A PNG has 8 signature bytes, the header chunk's length at 8, its type at 12, width and
    // height at 16 and 20, five more bytes up to 28 and the CRC at 29. The CRC covers type and
    // data, hence bytes 12 to 28. With a stale CRC the decoder could refuse the file as damaged,
    // and the size limit would go untested.
    quint32 crc = 0xffffffffu;
    for (int i = 12; i < 29; ++i) {
        crc ^= quint8(bytes.at(i));
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is mixed in only for a set bit.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    crc ^= 0xffffffffu;
    // PNG stores numbers with the highest byte first, so i = 0 takes bits 24 to 31.
    for (int i = 0; i < 4; ++i)
        bytes[29 + i] = char((crc >> (24 - 8 * i)) & 0xff);
    QVERIFY(readClipboardImageBytes(bytes).isNull());
    QVERIFY(readClipboardImageBytes(QByteArray()).isNull());
    QVERIFY(readClipboardImageBytes(QByteArray(4096, 'x')).isNull());
}

void TestClipboardReading::downloadableSources_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("downloadable");
    QTest::newRow("http") << "http://example.org/a.png" << true;
    // The scheme has to be matched without regard to case.
    QTest::newRow("https in capitals") << "HTTPS://example.org/a.png" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("ftp") << "ftp://example.org/a.png" << false;
    QTest::newRow("data URL") << "data:image/png;base64,AAAA" << false;
    QTest::newRow("relative") << "images/a.png" << false;
    // The right scheme is not enough: the third slash starts the path and leaves the host empty.
    QTest::newRow("no host") << "http:///a.png" << false;
    QTest::newRow("empty") << "" << false;
}

void TestClipboardReading::downloadableSources()
{
    QFETCH(QString, source);
    QFETCH(bool, downloadable);
    QCOMPARE(isDownloadableImageSource(source), downloadable);
}

void TestClipboardReading::graphicIds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("id");
    QTest::newRow("braced") << "{01234567-89ab-cdef-0123-456789abcdef}" << true;
    QTest::newRow("bare, capitals") << "01234567-89AB-CDEF-0123-456789ABCDEF" << true;
    // Nothing around the id is trimmed; a single line break or blank makes the text something
    // other than an id.
    QTest::newRow("trailing line") << "{01234567-89ab-cdef-0123-456789abcdef}\n" << false;
    QTest::newRow("leading blank") << " {01234567-89ab-cdef-0123-456789abcdef}" << false;
    // 38 characters, as many as a braced id has, but with a digit in place of the closing brace.
    QTest::newRow("one brace") << "{01234567-89ab-cdef-0123-456789abcdef0" << false;
    QTest::newRow("digit beyond f") << "{01234567-89ab-cdef-0123-456789abcdeg}" << false;
    QTest::newRow("one digit short") << "{01234567-89ab-cdef-0123-456789abcde}" << false;
    // Well formed, yet a null id is also how a refusal is reported, so it can't count as an id.
    QTest::newRow("null id") << "{00000000-0000-0000-0000-000000000000}" << false;
    QTest::newRow("compact") << "0123456789abcdef0123456789abcdef" << false;
}

void TestClipboardReading::graphicIds()
{
    QFETCH(QString, text);
    QFETCH(bool, id);
    QCOMPARE(!exactGraphicId(text).isNull(), id);
}

void TestClipboardReading::cloudRecordText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("data");
    QTest::addColumn<int>("product");
    // A row value must have exactly its column's type, hence the qint64 casts below; a plain 12
    // would be an int and trip Qt Test's type check.
    QTest::addColumn<qint64>("created");
    // ***!*** divides parts and ***,*** divides the items of a part. The part with the owner is
    // the record, so the leading ok is passed over. The created value 12.9 loses its fraction and
    // reads as 12.
    QTest::newRow("record after a status part")
        << "ok***!***owner:ann***,***id:{a}***,***data:D***,***product:6***,***created:12.9" << true
        << "ann"
        << "{a}"
        << "D" << 6 << qint64(12);
    QTest::newRow("later item wins") << "owner:ann***,***owner:bob***,***product:x" << true << "bob"
                                     << ""
                                     << "" << -1 << qint64(-1);
    // Only the first colon parts name from value, so the data keeps its own colons.
    QTest::newRow("unknown items ignored")
        << "owner:ann***,***colour:red***,***data:a:b:c" << true << "ann"
        << ""
        << "a:b:c" << -1 << qint64(-1);
    // 99999999999 doesn't fit an int. A number that can't be read gives -1 but doesn't spoil the
    // record: it still counts as found and keeps its owner.
    QTest::newRow("product out of range") << "owner:ann***,***product:99999999999" << true << "ann"
                                          << ""
                                          << "" << -1 << qint64(-1);
    QTest::newRow("created not a number") << "owner:ann***,***created:soon" << true << "ann"
                                          << ""
                                          << "" << -1 << qint64(-1);
    // Without an owner the text is no record, and the id stays empty although one is given.
    QTest::newRow("no owner part") << "status:none***!***id:{a}" << false << ""
                                   << ""
                                   << "" << -1 << qint64(-1);
    QTest::newRow("empty") << "" << false << ""
                           << ""
                           << "" << -1 << qint64(-1);
}

void TestClipboardReading::cloudRecordText()
{
    QFETCH(QString, text);
    QFETCH(bool, found);
    QFETCH(QString, owner);
    QFETCH(QString, id);
    QFETCH(QString, data);
    QFETCH(int, product);
    QFETCH(qint64, created);
    WzGraphicsDatabaseRecord record;
    QCOMPARE(readCloudRecordText(text, record), found);
    QCOMPARE(record.owner, owner);
    QCOMPARE(record.id, id);
    QCOMPARE(record.data, data);
    QCOMPARE(record.product, product);
    QCOMPARE(record.created, created);
}

// QImage works without a GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(TestClipboardReading)

#include "tst_clipboardreading.moc"
