/*
 * Checks the binary stream of a graphic collection from both sides: what writeCollection puts out,
 * byte for byte, and what readCollection makes of good, altered and broken bytes. The helpers
 * build expected bytes by hand and wrap a write or a read in its own QDataStream, so a test passes
 * plain byte arrays around. A stream is a marker, a count, the fields of the graphics in turn and
 * the current index. A refused read must leave the target collection with the very objects it had,
 * so such tests put a graphic called "kept" there first.
 */
#include "TestCollection.h"
#include "TestGraphic.h"

#include "ProcessValues.h"
#include "TestData.h"
#include "WzKeyedArchive.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <limits>

namespace {

// A QDataStream item: a 32-bit big-endian length and the UTF-8 bytes.
QByteArray item(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    QByteArray out(4, '\0');
    qToBigEndian(quint32(bytes.size()), out.data());
    return out + bytes;
}

// Negative values go out in two's complement, so -1 becomes ff ff ff ff.
QByteArray bigEndian32(qint32 value)
{
    QByteArray out(4, '\0');
    qToBigEndian(value, out.data());
    return out;
}

// Writing is not free of effects on the collection: it also prepares the graphics, which raises
// their prepareCount.
QByteArray written(WzGraphicCollection &collection, bool verbose = false)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    collection.writeCollection(stream, verbose);
    return bytes;
}

// The stream lives only inside this function, so a caller that wants to know how reading ended
// must ask for the status here.
bool readInto(
    WzGraphicCollection &collection, const QByteArray &bytes, QDataStream::Status *status = nullptr)
{
    QDataStream stream(bytes);
    const bool read = collection.readCollection(stream);
    if (status)
        *status = stream.status();
    return read;
}

// What a reader must get back of a graphic.
QStringList describe(const WzGraphicBase *graphic)
{
    // The cast is unchecked, so the collection must hold TestGraphic objects and nothing else.
    const auto *test = static_cast<const TestGraphic *>(graphic);
    // The order matters to threeGraphicsRoundTrip, which blanks entry 6, the user name, by its
    // position.
    return {test->id(), test->tags(), test->owner(), test->permissions(),
        QString::number(test->created().toMSecsSinceEpoch()), test->meta(), test->username(),
        test->caption(), QString::number(test->points())};
}

QList<QStringList> describeAll(const WzGraphicCollection &collection)
{
    QList<QStringList> all;
    for (const WzGraphicBase *graphic : collection.graphics())
        all.append(describe(graphic));
    return all;
}

} // namespace

// QTest runs the private slots in the order of their declaration. A slot whose name ends in _data
// supplies the rows for the slot of the same name without that ending.
class TestCollectionStream : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void threeGraphicsRoundTrip_data();
    void threeGraphicsRoundTrip();
    void emptyCollection();
    void currentIndexIsClamped_data();
    void currentIndexIsClamped();
    void umbreoMarkerReadsLikeCollection();
    void otherMarkerLeavesTheCollection();
    void layoutOfOneGraphic();
    void frozenFixtureReadsAndWritesBack();
    void writerPreparesEveryGraphic();
    void containerVersionDoesNotMatter();
    void readingReplacesAndDeletesTheOldGraphics();
    void truncatedStreamsChangeNothing();
    void oversizedCountsAndLengthsAreRefused_data();
    void oversizedCountsAndLengthsAreRefused();
};

void TestCollectionStream::initTestCase()
{
    // Product and screen resolution are set once, before a test makes its first graphic, so the
    // results do not depend on the machine's screen.
    setRunningProduct(molvaneProductIndex);
    setScreenDpi(96);
}

void TestCollectionStream::threeGraphicsRoundTrip_data()
{
    QTest::addColumn<bool>("verbose");
    QTest::newRow("compact") << false;
    QTest::newRow("verbose") << true;
}

void TestCollectionStream::threeGraphicsRoundTrip()
{
    QFETCH(bool, verbose);
    TestCollection source;
    // The captions cover characters outside Latin-1, an empty text, and text that contains the
    // delimiters of the keyed form itself. The last character needs a surrogate pair in UTF-16 and
    // four bytes in UTF-8.
    const QStringList captions = {QStringLiteral("2 H\u2082 + O\u2082 \u2192 2 H\u2082O"),
        QString(), QStringLiteral("<|tricky|> text with = and | \U0001F52C")};
    int points = 9;
    for (const QString &caption : captions) {
        TestGraphic *graphic = source.addCaption(caption);
        // The sum is stored back into points, so the three rounds use 14, 19 and 24 here and in
        // the fields below. The second graphic is therefore "public" and the other two "private",
        // and a mixed-up order would show.
        graphic->setPoints(points += 5);
        graphic->createNewID();
        graphic->setTags(QStringLiteral("tag %1").arg(points));
        graphic->setOwner(QStringLiteral("owner@example.org"));
        graphic->setPermissions(points % 2 ? QStringLiteral("public") : QStringLiteral("private"));
        graphic->setMeta(QStringLiteral("meta \u00e9 %1").arg(points));
        graphic->setUsername(QStringLiteral("not carried"));
        graphic->setCreated(QDateTime::fromMSecsSinceEpoch(1700000000000 + points, Qt::UTC));
    }
    // Index 1 differs from 0, the value an out-of-range index falls back to, so the check below
    // proves that the index was really read.
    source.setCurrentIndex(1);

    TestCollection read;
    QVERIFY(readInto(read, written(source, verbose)));
    QCOMPARE(read.count(), 3);
    QCOMPARE(read.currentIndex(), 1);
    QCOMPARE(read.currentGraphic(), read.graphicAt(1));
    for (int i = 0; i < 3; ++i) {
        QStringList expected = describe(source.graphicAt(i));
        expected[6] = QString(); // the user name is not in the stream
        QCOMPARE(describe(read.graphicAt(i)), expected);
        QCOMPARE(read.graphicAt(i)->collection(), &read);
    }
    // Compact and verbose streams read to the same graphics.
    TestCollection other;
    // The same source is written once more in the form this row did not use.
    QVERIFY(readInto(other, written(source, !verbose)));
    QCOMPARE(describeAll(other), describeAll(read));
}

void TestCollectionStream::emptyCollection()
{
    TestCollection empty;
    const QByteArray bytes = written(empty);
    // With no graphics the stream is 14 + 4 + 4 = 22 bytes, and the stored current index is -1.
    // The reader turns that into 0, as checked below, while currentGraphic gives null.
    QCOMPARE(bytes, item(QStringLiteral("Collection")) + bigEndian32(0) + bigEndian32(-1));
    TestCollection read;
    read.addCaption(QStringLiteral("replaced"));
    QVERIFY(readInto(read, bytes));
    QCOMPARE(read.count(), 0);
    QCOMPARE(read.currentIndex(), 0);
    QCOMPARE(read.currentGraphic(), nullptr);
}

void TestCollectionStream::currentIndexIsClamped_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("expected");
    // An index past the end goes to the first graphic, not to the nearest one: with three
    // graphics, 7 becomes 0 and not 2.
    QTest::newRow("beyond the last") << 7 << 0;
    QTest::newRow("the last") << 2 << 2;
    QTest::newRow("negative") << -1 << 0;
    QTest::newRow("most negative") << std::numeric_limits<qint32>::min() << 0;
}

void TestCollectionStream::currentIndexIsClamped()
{
    QFETCH(int, stored);
    TestCollection source;
    for (const char *caption : {"a", "b", "c"})
        source.addCaption(QString::fromLatin1(caption));
    QByteArray bytes = written(source);
    // The current index is the last field, so overwriting the final four bytes changes nothing
    // else.
    bytes.replace(bytes.size() - 4, 4, bigEndian32(stored));
    TestCollection read;
    QVERIFY(readInto(read, bytes));
    QTEST(read.currentIndex(), "expected");
}

void TestCollectionStream::umbreoMarkerReadsLikeCollection()
{
    TestCollection source;
    source.addCaption(QStringLiteral("from a sibling"));
    QByteArray bytes = written(source);
    // The marker item shrinks from 14 to 10 bytes here. The fields after it move up but stay
    // intact, because the stream holds no absolute positions.
    bytes.replace(0, 14, item(QStringLiteral("Umbreo")));
    TestCollection read;
    QVERIFY(readInto(read, bytes));
    QCOMPARE(read.count(), 1);
    QCOMPARE(read.testGraphicAt(0)->caption(), QStringLiteral("from a sibling"));
}

void TestCollectionStream::otherMarkerLeavesTheCollection()
{
    TestCollection source;
    source.addCaption(QStringLiteral("x"));
    QByteArray bytes = written(source);
    // This marker is as long as the real one and the rest of the stream is valid, so the marker
    // alone causes the refusal.
    bytes.replace(0, 14, item(QStringLiteral("Kollection")));
    TestCollection read;
    TestGraphic *kept = read.addCaption(QStringLiteral("kept"));
    // The spy starts after the caption was added, so it counts only signals sent during the read.
    QSignalSpy selection(&read, &WzGraphicCollection::updateSelection);
    QVERIFY(!readInto(read, bytes));
    // The lists compare pointers: the same object must still be there, not an equal copy.
    QCOMPARE(read.graphics(), QList<WzGraphicBase *>({kept}));
    QCOMPARE(read.currentIndex(), 0);
    QCOMPARE(selection.size(), 0);
}

void TestCollectionStream::layoutOfOneGraphic()
{
    TestCollection source;
    TestGraphic *graphic = source.addCaption(QStringLiteral("1+1"));
    graphic->setId(QStringLiteral("{6f1c2b7e-9a4d-4c1e-8b3a-2d5e7f901234}"));
    graphic->setTags(QStringLiteral("t"));
    graphic->setMeta(QStringLiteral("m"));
    // The bytes of this time all differ, so a wrong byte order would show. It is written as 64
    // bits, 00 00 00 01 02 03 04 05.
    graphic->setCreated(QDateTime::fromMSecsSinceEpoch(0x0102030405, Qt::UTC));
    // "<|Rec=<|A=1+1|><|B=12|>|>" shortened by the dictionary: "<|Rec=" U+00A4 U+00CB,
    // "|><|" U+00A4 U+00C5, "|>|>" U+00A4 U+00C6 and "+" U+00A4 U+00D9.
    const QString shortened
        = QStringLiteral("\u00a4\u00cb<|A=1\u00a4\u00d91\u00a4\u00c5B=12\u00a4\u00c6");
    // The fields of a graphic follow in this order: id, tags, owner, permissions, creation time,
    // meta and keyed text. "None" and "public" appear although the test sets neither. The final
    // zero is the current index.
    const QByteArray expected = item(QStringLiteral("Collection")) + bigEndian32(1)
        + item(QStringLiteral("{6f1c2b7e-9a4d-4c1e-8b3a-2d5e7f901234}")) + item(QStringLiteral("t"))
        + item(QStringLiteral("None")) + item(QStringLiteral("public"))
        + QByteArray::fromHex("0000000102030405") + item(QStringLiteral("m")) + item(shortened)
        + bigEndian32(0);
    // Hex text with spaces lets a failed comparison show the differing byte.
    QCOMPARE(written(source).toHex(' '), expected.toHex(' '));
    // The verbose form carries the full keys, unshortened.
    QVERIFY(
        written(source, true)
            .contains(item(QStringLiteral("<|TestGraphic=<|caption=1+1|>\n<|points=12|>\n|>"))));
}

void TestCollectionStream::frozenFixtureReadsAndWritesBack()
{
    QFile file(testDataPath(QStringLiteral("shell/collection-three-graphics.bin")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray fixture = file.readAll();
    TestCollection read;
    QVERIFY(readInto(read, fixture));
    QCOMPARE(read.count(), 3);
    QCOMPARE(read.currentIndex(), 1);
    QCOMPARE(describe(read.graphicAt(0)),
        QStringList({QStringLiteral("{6f1c2b7e-9a4d-4c1e-8b3a-2d5e7f901234}"),
            QStringLiteral("ions"), QStringLiteral("teacher@example.org"), QStringLiteral("public"),
            QStringLiteral("1700000000000"), QStringLiteral("m1"), QString(),
            QStringLiteral("Fe\u00b3\u207a"), QStringLiteral("14")}));
    QCOMPARE(read.testGraphicAt(1)->permissions(), QStringLiteral("private"));
    QCOMPARE(read.testGraphicAt(1)->caption(), QString());
    QCOMPARE(read.testGraphicAt(1)->created().toMSecsSinceEpoch(), 1600000000123);
    QCOMPARE(read.testGraphicAt(2)->caption(), QStringLiteral("x+y"));
    QCOMPARE(read.testGraphicAt(2)->points(), 9);
    QCOMPARE(read.testGraphicAt(2)->tags(), QStringLiteral("algebra,sums"));
    // The fixture must be in the compact form, since written() uses that by default. Equal bytes
    // show that reading lost nothing that the writer puts out.
    QCOMPARE(written(read), fixture);
}

void TestCollectionStream::writerPreparesEveryGraphic()
{
    TestCollection source;
    TestGraphic *a = source.addCaption(QStringLiteral("a"));
    TestGraphic *b = source.addCaption(QStringLiteral("b"));
    written(source);
    // One write prepares a graphic exactly once.
    QCOMPARE(a->prepareCount, 1);
    QCOMPARE(b->prepareCount, 1);
}

void TestCollectionStream::containerVersionDoesNotMatter()
{
    TestCollection source;
    source.addCaption(QStringLiteral("versions"));
    const QByteArray reference = written(source);
    // QDataStream encodes some types differently from version to version. The bytes must be equal
    // under old and new settings, and the caller's version must still be set afterwards.
    for (int version : {int(QDataStream::Qt_4_6), int(QDataStream::Qt_5_15),
             int(QDataStream::Qt_DefaultCompiledVersion)}) {
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        stream.setVersion(version);
        source.writeCollection(stream, false);
        QCOMPARE(stream.version(), version);
        QCOMPARE(bytes, reference);
    }
}

void TestCollectionStream::readingReplacesAndDeletesTheOldGraphics()
{
    TestCollection source;
    source.addCaption(QStringLiteral("new"));
    TestCollection read;
    read.metadata().publishedPath[0] = QStringLiteral("old/path");
    QPointer<TestGraphic> old = read.addCaption(QStringLiteral("old"));
    QVERIFY(readInto(read, written(source)));
    QCOMPARE(read.count(), 1);
    QVERIFY(read.graphicAt(0) != old);
    // The path set before the read comes back empty, so the metadata is replaced along with the
    // graphics.
    QCOMPARE(read.metadata().publishedPath.value(0), QString());
    // The graphic was made by the read, so this one preparation is the reader's own and not the
    // writer's.
    QCOMPARE(read.testGraphicAt(0)->prepareCount, 1);
    // Deferred deletion normally waits for the event loop, which does not run inside a test
    // function. Sending these events by hand lets the QPointer turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!old);
}

void TestCollectionStream::truncatedStreamsChangeNothing()
{
    TestCollection source;
    for (const char *caption : {"first", "second", "third"})
        source.addCaption(QString::fromLatin1(caption));
    const QByteArray bytes = written(source);
    TestCollection read;
    TestGraphic *kept = read.addCaption(QStringLiteral("kept"));
    // The cut is tried at every length from 0 to one byte short of the whole, so it falls inside
    // each field once. One collection serves all rounds, so damage left by an earlier round would
    // show in a later one.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        QDataStream::Status status = QDataStream::Ok;
        QVERIFY2(!readInto(read, bytes.left(length), &status), qPrintable(QString::number(length)));
        QVERIFY(status != QDataStream::Ok);
        QCOMPARE(read.graphics(), QList<WzGraphicBase *>({kept}));
        QCOMPARE(read.currentIndex(), 0);
    }
    // The count stays at the one graphic made for "kept": the reader must not create graphics
    // before it knows the stream is complete.
    QCOMPARE(read.createdCount, 1);
}

void TestCollectionStream::oversizedCountsAndLengthsAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray head = item(QStringLiteral("Collection"));
    // The count claims 2147483647 graphics, but 64 bytes follow.
    QTest::newRow("count beyond what the stream holds")
        << head + bigEndian32(std::numeric_limits<qint32>::max()) + QByteArray(64, '\0');
    QTest::newRow("negative count") << head + bigEndian32(-5) + bigEndian32(0);
    QTest::newRow("marker claiming four gigabytes") << QByteArray::fromHex("fffffffe") + "Coll";
    // All fields before the keyed text are well formed, so the reader gets as far as its length.
    // That claims 0x7ffffff0 bytes where 40 follow.
    QTest::newRow("keyed text claiming two gigabytes") << head + bigEndian32(1)
            + item(QStringLiteral("{id}")) + item(QString()) + item(QString()) + item(QString())
            + QByteArray(8, '\0') + item(QString()) + QByteArray::fromHex("7ffffff0")
            + QByteArray(40, 'x');
}

void TestCollectionStream::oversizedCountsAndLengthsAreRefused()
{
    QFETCH(QByteArray, bytes);
    TestCollection read;
    TestGraphic *kept = read.addCaption(QStringLiteral("kept"));
    QVERIFY(!readInto(read, bytes));
    QCOMPARE(read.graphics(), QList<WzGraphicBase *>({kept}));
    QCOMPARE(read.createdCount, 1);
}

// The test class is declared in this source file, so its moc output has to be included here at the
// end.
QTEST_MAIN(TestCollectionStream)
#include "tst_collectionstream.moc"
