/*
 * Checks that a chemical structure record survives writing and reading in its stream form and its
 * keyed text form, and that an older stream form can still be read. Builders put the stream bytes
 * together by hand, so reader and writer are held to the layout and not just to each other. One
 * filled record serves both as the data to write and as the earlier contents of a target, which
 * shows whether a refused read has left the target alone. Damaged, shortened and random input is
 * read as well, with the number of clicks bounded at one hundred. Streams that hold strings must
 * be set to the stored stream version before use.
 */
#include "StreamVersionScope.h"
#include "WzChemicalStructureData.h"
#include "WzKeyedArchive.h"

#include <QByteArray>
#include <QDataStream>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Passed to readStream as the document version, where it selects the form: 2 the record with names
// and markers, 1 the older plain one.
constexpr int currentDocument = 2;
constexpr int legacyDocument = 1;

// The text as QDataStream writes it, length first. The version is set because the encoding of
// strings can depend on it.
QByteArray stringBytes(const QString &text)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(storedStreamVersion);
    out << text;
    return bytes;
}

// QDataStream writes integers with the high byte first by default, and their form does not depend
// on the stream version, so none is set.
QByteArray be32(qint32 value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << value;
    return bytes;
}

// Low byte first, as the older form stores its numbers: 1000000000 is 0x3B9ACA00 and becomes 00 CA
// 9A 3B.
QByteArray le32(quint32 value)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xFF));
    return bytes;
}

// A click record in its stream form, written from the layout.
QByteArray clickBytes(qint32 item, qint32 shift, qint32 structure)
{
    // Name, a version byte of 1, three numbers, then the name again between slashes as the end
    // marker.
    return stringBytes(QStringLiteral("WzClickRecord")) + '\x01' + be32(item) + be32(shift)
        + be32(structure) + stringBytes(QStringLiteral("/WzClickRecord/"));
}

// The stream record with the given clicks, rotation 90 for structure 1 and a vertical
// reflection of structure 19.
QByteArray recordBytes(const QString &typed, qint32 count, const QList<QByteArray> &clicks,
    const QString &marker = QStringLiteral("/WzChemicalStructureData/"))
{
    QByteArray bytes = stringBytes(QStringLiteral("WzChemicalStructureData")) + '\x01';
    // The count is given apart from the clicks, so a test can announce more or fewer of them than
    // the bytes hold.
    bytes += stringBytes(typed) + be32(count);
    // The settings are interleaved by structure: rotation, vertical and horizontal reflection of
    // structure 0, then of structure 1, and so on. Twenty triples of 12 bytes make 240 bytes.
    for (int i = 0; i < 20; ++i)
        bytes += be32(i == 1 ? 90 : 0) + be32(i == 19 ? 1 : 0) + be32(0);
    for (const QByteArray &click : clicks)
        bytes += click;
    return bytes + stringBytes(marker);
}

QByteArray legacyBytes(const QByteArray &typed, quint32 count, int clicksPresent)
{
    // The older form has no names, version bytes or markers: one length byte, the raw text, the
    // count, twenty triples and the clicks. The single length byte limits the text to 255 bytes.
    QByteArray bytes;
    bytes += char(typed.size());
    bytes += typed;
    bytes += le32(count);
    for (int i = 0; i < 20; ++i)
        bytes += le32(i == 2 ? 180 : 0) + le32(0) + le32(i == 3 ? 1 : 0);
    for (int i = 0; i < clicksPresent; ++i)
        bytes += le32(quint32(i)) + le32(i % 2) + le32(2);
    return bytes;
}

// The shared sample. It sets the first and last structure slots, which would expose a loop that is
// off by one, and leaves the second click's shift at its default of 0.
WzChemicalStructureData twoClicks()
{
    WzChemicalStructureData data;
    data.m_typed = QStringLiteral("H2SO4 + 2NaOH");
    data.m_rotate[0] = 45;
    data.m_reverse[3] = 1;
    data.m_reverseH[19] = 1;
    data.m_clicks[0].m_ItemID = 4;
    data.m_clicks[0].shift = 1;
    data.m_clicks[0].m_StructNum = 0;
    data.m_clicks[1].m_ItemID = 2;
    data.m_clicks[1].m_StructNum = 2;
    data.m_numClicks = 2;
    return data;
}

// Writes the record alone into a fresh buffer, giving the exact bytes the other tests compare, cut
// short or disturb.
QByteArray streamed(const WzChemicalStructureData &data)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(storedStreamVersion);
    data.writeStream(out);
    return bytes;
}

} // namespace

// Holds one slot for each property of the stored forms; slots ending in _data supply the rows for
// the test of the same name.
class TestWzChemicalStructureData : public QObject
{
    Q_OBJECT

private slots:
    void newAndCleared();
    void streamRoundTripLeavesThePositionAfterTheMarker();
    void streamWithoutClicks();
    void versionZeroIsNameAndVersionOnly();
    void documentVersionChoosesTheForm();
    void streamedClickCounts_data();
    void streamedClickCounts();
    void damagedStreamsAreRefused_data();
    void damagedStreamsAreRefused();
    void truncatedAndRandomStreams();
    void legacyForm_data();
    void legacyForm();
    void keyedRoundTripNamesClicksByNumber();
    void keyedClickCounts_data();
    void keyedClickCounts();
    void lookAheadKeepsThePosition();
};

void TestWzChemicalStructureData::newAndCleared()
{
    WzChemicalStructureData data = twoClicks();
    QCOMPARE(WzChemicalStructureData().m_numClicks, 0);
    QCOMPARE(WzChemicalStructureData().m_selectedItem, -1);
    QCOMPARE(WzChemicalStructureData().m_clicks[99].m_ItemID, -1);
    data.m_selectedItem = 3;
    data.m_selectedStructure = 1;
    data.clear();
    // Equality looks neither at the selection, which is therefore checked separately, nor at click
    // records beyond m_numClicks: the first one still holds item 4 here.
    QVERIFY(data == WzChemicalStructureData());
    QCOMPARE(data.m_selectedItem, -1);
    QCOMPARE(data.m_selectedStructure, -1);
    // The click records keep their contents; they are no longer counted.
    QCOMPARE(data.m_clicks[0].m_ItemID, 4);
}

void TestWzChemicalStructureData::streamRoundTripLeavesThePositionAfterTheMarker()
{
    const QByteArray bytes = streamed(twoClicks());
    QVERIFY(bytes.endsWith(clickBytes(4, 1, 0) + clickBytes(2, 0, 2)
        + stringBytes(QStringLiteral("/WzChemicalStructureData/"))));
    // The number after the record shows where reading stopped: it comes out as 77 only if the end
    // marker was consumed and nothing beyond it.
    QDataStream in(bytes + be32(77));
    in.setVersion(storedStreamVersion);
    WzChemicalStructureData read;
    // The selection is not part of the stream, so a value set before reading has to survive it.
    read.m_selectedItem = 5;
    QVERIFY(read.readStream(in, currentDocument));
    QVERIFY(read == twoClicks());
    QCOMPARE(read.m_selectedItem, 5);
    qint32 next = 0;
    in >> next;
    QCOMPARE(next, 77);
}

void TestWzChemicalStructureData::streamWithoutClicks()
{
    WzChemicalStructureData data;
    data.m_typed = QStringLiteral("CH4");
    // The count of 0 is followed directly by 240 zero bytes for the twenty triples and then by the
    // end marker, with nothing in place of the clicks.
    QByteArray expected = stringBytes(QStringLiteral("WzChemicalStructureData")) + '\x01'
        + stringBytes(QStringLiteral("CH4")) + be32(0) + QByteArray(20 * 12, '\0')
        + stringBytes(QStringLiteral("/WzChemicalStructureData/"));
    QCOMPARE(streamed(data), expected);
}

void TestWzChemicalStructureData::versionZeroIsNameAndVersionOnly()
{
    // With version byte 0 the record ends right there, without fields or marker. Reading succeeds
    // and changes nothing; the target is filled beforehand so that a reset to defaults would be
    // noticed.
    const QByteArray bytes
        = stringBytes(QStringLiteral("WzChemicalStructureData")) + '\0' + be32(12);
    QDataStream in(bytes);
    in.setVersion(storedStreamVersion);
    WzChemicalStructureData read = twoClicks();
    QVERIFY(read.readStream(in, currentDocument));
    QVERIFY(read == twoClicks());
    qint32 next = 0;
    in >> next;
    QCOMPARE(next, 12);
}

void TestWzChemicalStructureData::documentVersionChoosesTheForm()
{
    const QByteArray current = streamed(twoClicks());
    // An unknown document version is refused before a byte is read, so the position stays at 0.
    for (const int version : {0, 3, -1}) {
        QDataStream in(current);
        WzChemicalStructureData read;
        QVERIFY(!read.readStream(in, version));
        QCOMPARE(in.device()->pos(), 0);
    }
    // No stream version is set, because the older form holds raw bytes and integers and no
    // serialized strings.
    QDataStream legacy(legacyBytes("NaCl", 1, 1));
    WzChemicalStructureData read;
    QVERIFY(read.readStream(legacy, legacyDocument));
    QCOMPARE(read.m_typed, QStringLiteral("NaCl"));
    QCOMPARE(read.m_numClicks, 1);
}

void TestWzChemicalStructureData::streamedClickCounts_data()
{
    QTest::addColumn<qint32>("count");
    QTest::addColumn<int>("written");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("kept");
    QTest::newRow("one hundred") << 100 << 100 << true << 100;
    // The hundred and first click is accepted but not stored. A count that promises more clicks
    // than the bytes hold is refused, whether it is off by one or by a billion.
    QTest::newRow("one more than kept") << 101 << 101 << true << 100;
    QTest::newRow("a billion") << 1000000000 << 2 << false << 0;
    QTest::newRow("negative") << -1 << 0 << false << 0;
    QTest::newRow("more than written") << 3 << 2 << false << 0;
}

void TestWzChemicalStructureData::streamedClickCounts()
{
    QFETCH(qint32, count);
    QFETCH(int, written);
    QFETCH(bool, accepted);
    QFETCH(int, kept);
    QList<QByteArray> clicks;
    for (int i = 0; i < written; ++i)
        clicks.append(clickBytes(i, 0, 1));
    const QByteArray bytes = recordBytes(QStringLiteral("C"), count, clicks) + be32(5);
    QDataStream in(bytes);
    in.setVersion(storedStreamVersion);
    // Filled beforehand, so a refused read that had already stored the text or the settings would
    // show in the comparison below.
    WzChemicalStructureData read = twoClicks();
    QCOMPARE(read.readStream(in, currentDocument), accepted);
    if (!accepted) {
        QVERIFY(read == twoClicks());
        // A refusal is also left in the stream's status, where a caller that goes on reading can
        // see it.
        QVERIFY(in.status() != QDataStream::Ok);
        return;
    }
    QCOMPARE(read.m_numClicks, kept);
    // The last record kept has to be number 99 even when 101 were written: the first hundred stay
    // and the surplus is dropped.
    QCOMPARE(read.m_clicks[kept - 1].m_ItemID, kept - 1);
    QCOMPARE(read.m_rotate[1], 90);
    QCOMPARE(read.m_reverse[19], 1);
    // Getting 5 here shows that the surplus click and the end marker were read past, so whatever
    // follows the record stays in step.
    qint32 next = 0;
    in >> next;
    QCOMPARE(next, 5);
}

void TestWzChemicalStructureData::damagedStreamsAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray click = clickBytes(1, 0, 0);
    // This fault comes after all the fields and can be noticed only at the very end, yet the
    // target must still be unchanged.
    QTest::newRow("wrong end marker")
        << recordBytes(QStringLiteral("C"), 1, {click}, QStringLiteral("/WzChemicalStructure/"));
    QByteArray wrongClickMarker = click;
    // The replacement has the same length, so the rest of the record stays in place and the
    // spelling alone is wrong.
    wrongClickMarker.replace(stringBytes(QStringLiteral("/WzClickRecord/")),
        stringBytes(QStringLiteral("/WzClickRecorx/")));
    QTest::newRow("wrong click end marker")
        << recordBytes(QStringLiteral("C"), 1, {wrongClickMarker});
    QByteArray wrongClickName = click;
    // The searched bytes begin with the string's length, so the name is replaced and the end
    // marker, which contains the same letters, is not.
    wrongClickName.replace(
        stringBytes(QStringLiteral("WzClickRecord")), stringBytes(QStringLiteral("WzClickRecorx")));
    QTest::newRow("wrong click name") << recordBytes(QStringLiteral("C"), 1, {wrongClickName});
    // Only the case of the first letter differs. The zero byte after it would count as version 0
    // and be accepted under the right name, so the refusal rests on the name.
    QTest::newRow("other record name")
        << stringBytes(QStringLiteral("wzChemicalStructureData")) + QByteArray(300, '\0');
}

void TestWzChemicalStructureData::damagedStreamsAreRefused()
{
    QFETCH(QByteArray, bytes);
    QDataStream in(bytes);
    in.setVersion(storedStreamVersion);
    WzChemicalStructureData read = twoClicks();
    QVERIFY(!read.readStream(in, currentDocument));
    QVERIFY(read == twoClicks());
}

void TestWzChemicalStructureData::truncatedAndRandomStreams()
{
    const QByteArray bytes = streamed(twoClicks());
    // Goes through every length from 0 to one byte short of the whole record.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        for (const int version : {currentDocument, legacyDocument}) {
            QDataStream in(bytes.left(length));
            in.setVersion(storedStreamVersion);
            WzChemicalStructureData read;
            read.m_typed = QStringLiteral("kept");
            const bool accepted = read.readStream(in, version);
            // In the older form a shortened stream may still happen to make sense, so its result
            // is not judged; that pass just has to come to an end.
            if (version == currentDocument)
                QVERIFY2(!accepted && read.m_typed == QStringLiteral("kept"),
                    qPrintable(QString::number(length)));
        }
    }
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    QRandomGenerator random(33);
    for (int round = 0; round < 300; ++round) {
        QByteArray noise = bytes;
        for (int flips = 0; flips < 4; ++flips)
            noise[random.bounded(int(noise.size()))] = char(random.bounded(256));
        for (const int version : {currentDocument, legacyDocument}) {
            QDataStream in(noise);
            in.setVersion(storedStreamVersion);
            WzChemicalStructureData read;
            // The result is ignored, since a changed byte may still give a valid record. What has
            // to hold either way is a click count between 0 and 100, which users of the array
            // depend on.
            read.readStream(in, version);
            QVERIFY(read.m_numClicks >= 0 && read.m_numClicks <= 100);
        }
    }
}

void TestWzChemicalStructureData::legacyForm_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("kept");
    QTest::newRow("two clicks") << legacyBytes("H2O", 2, 2) << true << 2;
    QTest::newRow("no clicks") << legacyBytes("H2O", 0, 0) << true << 0;
    // All 150 clicks have to be read although 100 are kept, because the test also expects the
    // stream to be at its end.
    QTest::newRow("150 clicks") << legacyBytes("H2O", 150, 150) << true << 100;
    QTest::newRow("a billion clicks") << legacyBytes("H2O", 1000000000, 3) << false << 0;
    QTest::newRow("all bits set") << legacyBytes("H2O", 0xFFFFFFFF, 3) << false << 0;
    QTest::newRow("clicks cut short") << legacyBytes("H2O", 2, 2).chopped(1) << false << 0;
    // The length byte, the text and the count take 8 of the 40 bytes, so the data ends within the
    // third triple: 32 is two triples of 12 and 8 bytes more.
    QTest::newRow("cut in the triples") << legacyBytes("H2O", 0, 0).left(40) << false << 0;
    QTest::newRow("empty") << QByteArray() << false << 0;
}

void TestWzChemicalStructureData::legacyForm()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);
    QFETCH(int, kept);
    QDataStream in(bytes);
    WzChemicalStructureData read = twoClicks();
    QCOMPARE(read.readLegacyStream(in), accepted);
    if (!accepted) {
        QVERIFY(read == twoClicks());
        return;
    }
    QCOMPARE(read.m_typed, QStringLiteral("H2O"));
    QCOMPARE(read.m_numClicks, kept);
    QCOMPARE(read.m_rotate[2], 180);
    QCOMPARE(read.m_reverseH[3], 1);
    QVERIFY(in.atEnd());
    // The row without clicks is accepted too and has no second click to compare.
    if (kept > 1) {
        QCOMPARE(read.m_clicks[1].m_ItemID, 1);
        QCOMPARE(read.m_clicks[1].shift, 1);
        QCOMPARE(read.m_clicks[1].m_StructNum, 2);
    }
}

void TestWzChemicalStructureData::keyedRoundTripNamesClicksByNumber()
{
    for (const WzKeyedArchive::Mode mode :
        {WzKeyedArchive::WriteVerbose, WzKeyedArchive::WriteCompact}) {
        WzChemicalStructureData data = twoClicks();
        const QString text = data.toKeyedText(mode);
        // A click's own record name is its key; the compact form names every record "Rec".
        const QString name = mode == WzKeyedArchive::WriteCompact ? QStringLiteral("Rec") : "";
        // The outer key is the click's number and the inner one its record name: the verbose text
        // contains <|~0=<|~0= and the compact one <|~0=<|Rec=.
        QVERIFY(text.contains(QStringLiteral("<|~0=<|") + (name.isEmpty() ? "~0" : name) + '='));
        QVERIFY(text.contains(QStringLiteral("<|~1=<|") + (name.isEmpty() ? "~1" : name) + '='));
        // Only counted clicks are written, so a third number must not turn up.
        QVERIFY(!text.contains(QStringLiteral("~2")));
        WzChemicalStructureData read;
        read.fromKeyedText(text);
        QVERIFY2(read == twoClicks(), qPrintable(text));
    }
    WzChemicalStructureData data = twoClicks();
    const QString verbose = data.toKeyedText(WzKeyedArchive::WriteVerbose);
    // Settings carry the structure's number at the end of the key, as in SRotate0 for structure 0
    // and SReverseH19 for structure 19.
    for (const char *key :
        {"<|Typed=H2SO4 + 2NaOH|>", "<|SRotate0=45|>", "<|SReverse3=1|>", "<|SReverseH19=1|>",
            "<|NumClicks=2|>", "<|m_ItemID=4|>", "<|shift=1|>", "<|m_StructNum=2|>"}) {
        QVERIFY2(verbose.contains(QLatin1String(key)), key);
    }
}

void TestWzChemicalStructureData::keyedClickCounts_data()
{
    QTest::addColumn<QString>("numClicks");
    QTest::addColumn<int>("kept");
    QTest::newRow("as written") << "2" << 2;
    // The count in the text is an upper limit and not a promise: reading stops at the two clicks
    // that are present. Negative or unreadable counts give none.
    QTest::newRow("a billion") << "1000000000" << 2;
    QTest::newRow("more than the text holds") << "3" << 2;
    QTest::newRow("negative") << "-4" << 0;
    QTest::newRow("not a number") << "x" << 0;
}

void TestWzChemicalStructureData::keyedClickCounts()
{
    QFETCH(QString, numClicks);
    QFETCH(int, kept);
    WzChemicalStructureData data = twoClicks();
    QString text = data.toKeyedText(WzKeyedArchive::WriteVerbose);
    // The verbose form is used because the count appears there under its full key. The clicks
    // themselves stay in the text, so the number is the one thing that varies.
    text.replace(QStringLiteral("<|NumClicks=2|>"),
        QStringLiteral("<|NumClicks=") + numClicks + QStringLiteral("|>"));
    WzChemicalStructureData read;
    read.fromKeyedText(text);
    QCOMPARE(read.m_numClicks, kept);
    QCOMPARE(read.m_typed, data.m_typed);

    // Many more clicks than the record keeps: the first hundred are taken.
    WzChemicalStructureData many;
    many.m_numClicks = 100;
    for (int i = 0; i < 100; ++i)
        many.m_clicks[i].m_ItemID = i;
    QString manyText = many.toKeyedText(WzKeyedArchive::WriteCompact);
    // Goes in before the last two characters, the closing |>, so that the extra click is inside
    // the outer record and follows number 99.
    manyText.insert(manyText.size() - 2, QStringLiteral("<|~100=<|~100=<|A=7|>|>|>"));
    WzChemicalStructureData manyRead;
    manyRead.fromKeyedText(manyText);
    QCOMPARE(manyRead.m_numClicks, 100);
    QCOMPARE(manyRead.m_clicks[99].m_ItemID, 99);
}

void TestWzChemicalStructureData::lookAheadKeepsThePosition()
{
    // The length is given because the text contains a zero byte, at which a plain C string would
    // end after three characters.
    const QByteArray bytes = QByteArray("abc\0def", 7) + QByteArray(100, 'x');
    QDataStream in(bytes);
    // Starting at 2 tells a restored position from a rewind to the beginning. Of the 107 bytes 105
    // remain, so a count of 10000 asks for far more than there is, and the status must still be Ok
    // afterwards.
    in.skipRawData(2);
    for (const int count : {0, 32, 64, 96, 10000})
        WzChemicalStructureData::dumpDataStream(in, count);
    QCOMPARE(in.device()->pos(), 2);
    QCOMPARE(in.status(), QDataStream::Ok);
}

// Nothing here paints or uses fonts, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestWzChemicalStructureData)
#include "tst_wzchemicalstructuredata.moc"
