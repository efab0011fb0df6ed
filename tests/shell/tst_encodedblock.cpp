/*
 * Turns a graphic's text block into a polygon and back and checks both directions. A point carries
 * two characters, x and y being their codes minus 150, so W and z give (-63, -28). The round trip
 * runs from the block through encodedBlockPolygon and pathData to decodeEncodedPath, while
 * findEncodedPaths receives SVG text around such a path. The tests share the running product,
 * which is set once before the first of them.
 */
#include "TestGraphic.h"

#include "EncodedBlock.h"
#include "GraphicDataString.h"
#include "ImageIdStamp.h"
#include "ProcessValues.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Path data as an SVG writer would emit it for the polygon, through a positive scale and an
// offset that keeps every coordinate negative.
QString pathData(const QPolygonF &polygon, double scale, double offset)
{
    QStringList parts;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF p = polygon[i] * scale + QPointF(offset, offset);
        parts << QStringLiteral("%1%2,%3")
                     .arg(i == 0 ? QStringLiteral("M") : QStringLiteral("L"))
                     .arg(p.x(), 0, 'g', 10)
                     .arg(p.y(), 0, 'g', 10);
    }
    return parts.join(QLatin1Char(' '));
}

// The header takes 25 characters and the end tag 10, so the result is never shorter than 35,
// whatever length asks for. For 64 the loop stops at 54 characters, after 29 letters, and the tag
// fills the rest.
QString blockOfLength(qsizetype length)
{
    QString block = QStringLiteral("WzEncoded:wzm:2024.09.26:");
    while (block.size() < length - 10)
        block += QLatin1Char('a');
    return block + QStringLiteral("/WzEncoded");
}

} // namespace

class TestEncodedBlock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void blockOfAGraphic();
    void oddBlockIsPadded();
    void coordinatesLieLeftOfAndAbove();
    void decodingIgnoresScaleAndOffset_data();
    void decodingIgnoresScaleAndOffset();
    void blockBackToTheGraphic();
    void findPathBeforeOrAfterTheStroke();
    void badPathData_data();
    void badPathData();
    void partsOfShortBlocks();
};

void TestEncodedBlock::initTestCase()
{
    setRunningProduct(molvaneProductIndex);
    setScreenDpi(96);
}

void TestEncodedBlock::blockOfAGraphic()
{
    TestGraphic graphic;
    graphic.createNewID();
    graphic.setCaption(QStringLiteral("CuSO\u2084"));
    QString block = encodedBlockText(QStringLiteral("wzm"), QStringLiteral("2024.09.26"),
        QStringLiteral("0123456789abcdef0123456789abcdef"), QStringLiteral("DATA"));
    QCOMPARE(block,
        QStringLiteral("WzEncoded:wzm:2024.09.26:0123456789abcdef0123456789abcdef:DATA/WzEncoded"));

    const QPolygonF polygon = graphic.encodedBlock();
    QString text;
    // Undone by hand rather than with decodeEncodedPath, so an error made alike in both directions
    // would still show.
    for (const QPointF &point : polygon) {
        text += QChar(ushort(point.x() + 150));
        text += QChar(ushort(point.y() + 150));
    }
    // The end tag closes with a d, so an underscore in last place can only be the filler of an
    // odd-length block.
    if (text.endsWith(QLatin1Char('_')))
        text.chop(1);
    QVERIFY(QRegularExpression(QStringLiteral("^WzEncoded:wzm:2024\\.09\\.26:[0-9a-f]{32}:"))
                .match(text)
                .hasMatch());
    QCOMPARE(encodedBlockId(text), graphic.id());
    // The header has 25 characters, the id 32 and the colon after it one, so the data begins at
    // index 58.
    QCOMPARE(text.mid(58), graphic.toDataString() + QStringLiteral("/WzEncoded"));

    setRunningProduct(lattoraProductIndex);
    const QPolygonF lattora = graphic.encodedBlock();
    // Switched back before the comparison: a failing QCOMPARE returns at once and would leave the
    // later tests with the wrong product.
    setRunningProduct(molvaneProductIndex);
    // Point 6 holds characters 12 and 13, and index 12 is the third letter of the wzm or wzl tag,
    // where the products differ.
    QCOMPARE(QChar(ushort(lattora[6].x() + 150)), QLatin1Char('l'));
}

void TestEncodedBlock::oddBlockIsPadded()
{
    for (qsizetype length : {70, 71}) {
        const QString block = blockOfLength(length);
        QCOMPARE(block.size(), length);
        const QPolygonF polygon = encodedBlockPolygon(block);
        // 70 characters fill 35 points and end with the tag's d; 71 need 36 points, and the last y
        // is the underscore filler.
        QCOMPARE(polygon.size(), (length + 1) / 2);
        QCOMPARE(polygon.last().y() + 150, length % 2 ? double('_') : double('d'));
    }
}

void TestEncodedBlock::coordinatesLieLeftOfAndAbove()
{
    TestGraphic graphic;
    graphic.setCaption(QStringLiteral("every base64 character: +/= and more"));
    for (const QPointF &point : graphic.encodedBlock()) {
        // The limits are the plus sign (43 - 150 = -107) and z (122 - 150 = -28); digits, the
        // other letters and the block's punctuation have codes in between.
        QVERIFY(point.x() >= -107 && point.x() <= -28);
        QVERIFY(point.y() >= -107 && point.y() <= -28);
    }
}

void TestEncodedBlock::decodingIgnoresScaleAndOffset_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("offset");
    QTest::newRow("as drawn") << 64 << 1.0 << 0.0;
    QTest::newRow("odd length") << 65 << 1.0 << 0.0;
    QTest::newRow("scaled") << 80 << 0.25 << -3.5;
    QTest::newRow("odd, scaled and shifted") << 81 << 3.7 << 12.0;
}

void TestEncodedBlock::decodingIgnoresScaleAndOffset()
{
    QFETCH(int, length);
    QFETCH(double, scale);
    QFETCH(double, offset);
    const QString block = blockOfLength(length);
    // For an odd length the path carries one character more than the block, so equality also shows
    // that decoding drops the filler.
    QCOMPARE(decodeEncodedPath(pathData(encodedBlockPolygon(block), scale, offset)), block);
}

void TestEncodedBlock::blockBackToTheGraphic()
{
    for (const QString &caption : {QStringLiteral("even"), QStringLiteral("odder")}) {
        TestGraphic source;
        source.createNewID();
        source.setCaption(caption);
        const QString block = decodeEncodedPath(pathData(source.encodedBlock(), 0.5, -1.0));
        QVERIFY(!block.isEmpty());
        QCOMPARE(encodedBlockId(block), source.id());
        TestGraphic read;
        QVERIFY(read.loadDataString(encodedBlockDataString(block)));
        QCOMPARE(read.caption(), caption);
    }
}

void TestEncodedBlock::findPathBeforeOrAfterTheStroke()
{
    const QString block = blockOfLength(66);
    const QString data = pathData(encodedBlockPolygon(block), 1.0, 0.0);
    // A decoy path comes first, and the wanted one names its stroke after the path data. In the
    // second document the stroke stands on the enclosing group, ahead of the path.
    const QString before = QStringLiteral("<svg><g><path d=\"M1,2 L3,4\" stroke=\"#000000\"/>"
                                          "<path d=\"%1\" fill=\"none\" stroke=\"#040609\" "
                                          "stroke-opacity=\"0.00392157\"/></g></svg>")
                               .arg(data);
    QCOMPARE(findEncodedPaths(before), block);
    const QString after = QStringLiteral("<svg><g stroke=\"#040609\" fill=\"none\">"
                                         "<path d=\"%1\"/></g></svg>")
                              .arg(data);
    QCOMPARE(findEncodedPaths(after), block);
    // Without the stroke the last path of the document is tried.
    QCOMPARE(findEncodedPaths(QStringLiteral("<path d=\"%1\"/>").arg(data)), block);
    QCOMPARE(findEncodedPaths(QStringLiteral("<svg><path d=\"M1,2 L3,4\"/></svg>")), QString());
    QCOMPARE(findEncodedPaths(QString()), QString());
}

void TestEncodedBlock::badPathData_data()
{
    QTest::addColumn<QString>("data");
    const QString good = pathData(encodedBlockPolygon(blockOfLength(64)), 1.0, 0.0);
    QTest::newRow("four numbers") << QStringLiteral("M-63,-28 L-81,-40");
    QTest::newRow("no numbers") << QStringLiteral("M,L,,");
    // A block begins with W, z, E, n, which is -63, -28, -81, -40. Here the second point repeats
    // the first, and no positive scale can bring W and E to the same number.
    QTest::newRow("equal first coordinates") << QStringLiteral("M-63,-28 L-63,-28 L-1,-1 L-2,-2");
    QTest::newRow("not numbers") << QStringLiteral("M-a,-b L-c,-d L-e");
    QTest::newRow("huge numbers") << QStringLiteral("M-1e308,-28 L-81,-1e308 L-1e308,-1e308");
    // Drops the last point, which holds the closing "ed" of the end tag.
    QTest::newRow("end tag missing") << good.left(good.lastIndexOf(QLatin1Char('L')));
    // The first four characters are M-63, so only the x of the W moves, by one, and no longer fits
    // the rest.
    QTest::newRow("start damaged") << QString(good).replace(0, 4, QStringLiteral("M-64"));
}

void TestEncodedBlock::badPathData()
{
    QFETCH(QString, data);
    QCOMPARE(decodeEncodedPath(data), QString());
}

void TestEncodedBlock::partsOfShortBlocks()
{
    QCOMPARE(encodedBlockId(blockOfLength(50)), QString());
    QCOMPARE(encodedBlockDataString(blockOfLength(50)), QString());
    const QString sixty = blockOfLength(60);
    // In a block of 60 the 32 characters from index 25 are 25 letters and the first seven of the
    // end tag. The id is taken by position, whatever those characters are.
    QCOMPARE(encodedBlockId(sixty), expandUuidText(sixty.mid(25, 32)));
    QVERIFY(encodedBlockId(sixty).startsWith(QLatin1Char('{')));
    QCOMPARE(encodedBlockDataString(sixty), QString());
    // Index 58 falls inside the end tag here, which leaves its last three characters; one
    // character less and the result is empty.
    QCOMPARE(encodedBlockDataString(blockOfLength(61)), QStringLiteral("ded"));
}

QTEST_MAIN(TestEncodedBlock)
#include "tst_encodedblock.moc"
