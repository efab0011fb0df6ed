/*
 * Tests the data string of a graphic, which is Base64 over qCompress output over UTF-8 keyed text,
 * in both directions. One TestGraphic writes the string and another reads it back, while
 * withClaimedSize and base64 build strings whose size header disagrees with the stream behind it.
 * Refused input has to leave the caption, the undo depth and the screen signals as they were.
 * Product and screen resolution are set in initTestCase, which Qt Test runs before the other
 * slots.
 */
#include "TestGraphic.h"

#include "GraphicDataString.h"
#include "ProcessValues.h"
#include "WzUndo.h"

#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

namespace {

// qCompress's form with a chosen size header in front of real zlib data.
QByteArray withClaimedSize(const QByteArray &text, quint32 claimed)
{
    QByteArray compressed = qCompress(text, -1);
    // qCompress stores the uncompressed length in its first four bytes, big-endian. Overwriting
    // just those leaves the zlib stream intact, so the claim and the real content vary
    // independently.
    qToBigEndian(claimed, compressed.data());
    return compressed;
}

QString base64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace

class TestGraphicDataString : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dataStringIsCompressedCompactText();
    void dataStringRoundTrip_data();
    void dataStringRoundTrip();
    void emptyKeyedTextDecodes();
    void trailingEndTagIsIgnored();
    void refusedDataStrings_data();
    void refusedDataStrings();
    void uncompressStaysWithinTheClaimedSize();
    void loadCompressedTakesShortenedText();
};

void TestGraphicDataString::initTestCase()
{
    setRunningProduct(molvaneProductIndex);
    setScreenDpi(96);
}

void TestGraphicDataString::dataStringIsCompressedCompactText()
{
    TestGraphic graphic;
    graphic.setCaption(QStringLiteral("Na\u207a + Cl\u207b"));
    const QString dataString = graphic.toDataString();
    // Base64 of qCompress (level -1) of the UTF-8 compact text, without the dictionary.
    QCOMPARE(dataString,
        QString::fromLatin1(qCompress(graphic.compactKeyedText().toUtf8(), -1).toBase64()));
    QCOMPARE(dataString.size() % 4, 0);
    QString text;
    QVERIFY(decodeDataString(dataString, text));
    // A carries the caption and B the points, 12 being what a fresh TestGraphic has.
    QCOMPARE(text, QStringLiteral("<|Rec=<|A=Na\u207a + Cl\u207b|><|B=12|>|>"));
}

void TestGraphicDataString::dataStringRoundTrip_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("points");
    QTest::newRow("plain") << QStringLiteral("H2O") << 12;
    QTest::newRow("dictionary substrings")
        << QStringLiteral("Times New Roman, Arial 1pt + 2pt") << 40;
    // The first and last characters take surrogate pairs in UTF-16 and four bytes in UTF-8, so a
    // conversion that worked per code unit would fail here.
    QTest::newRow("beyond the basic plane") << QStringLiteral("\U0001D49C \u2192 \U0001F9EA") << 8;
    QTest::newRow("empty") << QString() << 12;
}

void TestGraphicDataString::dataStringRoundTrip()
{
    QFETCH(QString, caption);
    QFETCH(int, points);
    TestGraphic source;
    source.setCaption(caption);
    source.setPoints(points);
    TestGraphic read;
    // A caption that differs from every row makes the "empty" row meaningful: loading has to
    // overwrite it with nothing. It is set before the spy exists, so the one signal counted comes
    // from the load.
    read.setCaption(QStringLiteral("before"));
    QSignalSpy screen(&read, &WzGraphicBase::refreshScreen);
    QVERIFY(read.loadDataString(source.toDataString()));
    QCOMPARE(read.caption(), caption);
    QCOMPARE(read.points(), points);
    QCOMPARE(screen.size(), 1);
}

void TestGraphicDataString::emptyKeyedTextDecodes()
{
    // The old content shows that decoding really writes its output, even when the result is empty.
    QString text = QStringLiteral("not cleared");
    QVERIFY(decodeDataString(encodeDataString(QString()), text));
    QVERIFY(text.isEmpty());
    TestGraphic graphic;
    graphic.setCaption(QStringLiteral("kept"));
    // Encoded empty text is valid and changes no field, unlike an empty data string, which
    // refusedDataStrings expects to fail.
    QVERIFY(graphic.loadDataString(encodeDataString(QString())));
    QCOMPARE(graphic.caption(), QStringLiteral("kept"));
}

// The slash and letters of the tag are themselves Base64 characters, so the decoder cannot rely on
// the alphabet to find where the data ends.
void TestGraphicDataString::trailingEndTagIsIgnored()
{
    TestGraphic source;
    source.setCaption(QStringLiteral("from an encoded block"));
    // The reader of an encoded block hands the data string over with the block's end tag.
    for (const QString &tail : {QStringLiteral("/WzEncoded"), QStringLiteral("/WzEncoded_")}) {
        TestGraphic read;
        QVERIFY(read.loadDataString(source.toDataString() + tail));
        QCOMPARE(read.caption(), source.caption());
    }
}

void TestGraphicDataString::refusedDataStrings_data()
{
    QTest::addColumn<QString>("dataString");
    const QByteArray text = QByteArrayLiteral("<|Rec=<|A=refused|>|>");
    QTest::newRow("empty") << QString();
    QTest::newRow("not base64 of compressed data") << QStringLiteral("SGVsbG8gd29ybGQh");
    // The header claims 16 bytes and no stream follows.
    QTest::newRow("only a size header") << base64(QByteArray::fromHex("00000010"));
    QTest::newRow("less than a size header") << base64(QByteArray::fromHex("000000"));
    // This claim is 16 short of 2^32 and would turn negative in a signed 32-bit integer.
    QTest::newRow("claims four gigabytes") << base64(withClaimedSize(text, 0xFFFFFFF0));
    QTest::newRow("claims one byte more than the limit")
        << base64(withClaimedSize(text, quint32(maximumKeyedTextBytes + 1)));
    // The text is 21 bytes long, so inflating it overruns the claimed 5.
    QTest::newRow("claims less than it holds") << base64(withClaimedSize(text, 5));
    // Twelve bytes are the size header and the first eight of the stream, which therefore stops
    // before its end.
    QTest::newRow("cut off") << base64(qCompress(text, -1).left(12));
    QByteArray damaged = qCompress(text, -1);
    // Index 8 lies past the four-byte size header and the two-byte zlib header, so both still look
    // right and the fault shows up in the deflate data.
    damaged[8] = char(damaged[8] ^ 0x55);
    QTest::newRow("damaged") << base64(damaged);
}

void TestGraphicDataString::refusedDataStrings()
{
    QFETCH(QString, dataString);
    TestGraphic graphic;
    graphic.setCaption(QStringLiteral("kept"));
    // Taken after setCaption, so any undo step added by a refused load would show.
    const int depth = graphic.undoStore()->undoDepth();
    QSignalSpy screen(&graphic, &WzGraphicBase::refreshScreen);
    QVERIFY(!graphic.loadDataString(dataString));
    QVERIFY(!graphic.loadCompressed(dataString));
    QCOMPARE(graphic.caption(), QStringLiteral("kept"));
    QCOMPARE(graphic.undoStore()->undoDepth(), depth);
    QCOMPARE(screen.size(), 0);
}

void TestGraphicDataString::uncompressStaysWithinTheClaimedSize()
{
    const QByteArray text(300000, 'z');
    QByteArray result;
    // The limit is inclusive: 300000 bytes pass a limit of 300000.
    QVERIFY(uncompressBounded(qCompress(text, -1), text.size(), result));
    QCOMPARE(result, text);
    // A limit below the claimed size is refused before anything is inflated.
    QVERIFY(!uncompressBounded(qCompress(text, -1), text.size() - 1, result));
    // The previous call left 300000 bytes here, so a refusal also clears the result.
    QVERIFY(result.isEmpty());
    // A stream that holds more than it claims is refused, not grown into.
    QVERIFY(!uncompressBounded(withClaimedSize(text, 1000), text.size(), result));
    // One that holds less is taken, as qUncompress takes it.
    QVERIFY(uncompressBounded(
        withClaimedSize(text, quint32(text.size() + 10)), text.size() + 10, result));
    // The size comes from the inflated data, 300000, not from the claimed 300010.
    QCOMPARE(result.size(), text.size());
}

void TestGraphicDataString::loadCompressedTakesShortenedText()
{
    TestGraphic graphic;
    // The keyed text with the dictionary codes of "<|Rec=", "|><|" and "|>|>".
    const QString shortened
        = QStringLiteral("\u00a4\u00cb<|A=shortened\u00a4\u00c5B=33\u00a4\u00c6");
    QSignalSpy thumbs(&graphic, &WzGraphicBase::refreshThumbs);
    // Expanded, the text reads "<|Rec=<|A=shortened|><|B=33|>|>", which gives the caption and the
    // 33 points checked below.
    QVERIFY(graphic.loadCompressed(encodeDataString(shortened)));
    QCOMPARE(graphic.caption(), QStringLiteral("shortened"));
    QCOMPARE(graphic.points(), 33);
    QCOMPARE(thumbs.size(), 1);
    TestGraphic other;
    // toDataString writes without the dictionary, yet loadDataString expands the codes as well, so
    // both loaders read either form.
    QVERIFY(other.loadDataString(encodeDataString(shortened)));
    QCOMPARE(other.caption(), QStringLiteral("shortened"));
}

QTEST_MAIN(TestGraphicDataString)
#include "tst_graphicdatastring.moc"
