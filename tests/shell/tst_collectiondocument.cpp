/*
 * Checks the byte layout of collection documents and that a failed read leaves the target as it
 * was. Collections go through memory buffers and are compared with bytes spelled out here or with
 * a stored fixture, which also supplies the damaged variants by cuts and by overwriting known
 * offsets. The running product is shared state that decides which tag is written and accepted: it
 * is set to Lattora before the first test, and the test that changes it puts it back.
 */
#include "CollectionDocument.h"
#include "ProcessValues.h"
#include "TestCollection.h"
#include "TestData.h"
#include "TestGraphic.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Empty bytes stand for a file that can't be opened; the round-trip test checks for them before it
// reads.
QByteArray fixtureBytes()
{
    QFile file(testDataPath(QStringLiteral("shell/document-three-graphics.wzlx")));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray documentOf(TestCollection &collection, const CollectionDocumentWindow &window)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeCollectionDocumentTo(buffer, collection, false, window);
    return buffer.data();
}

bool readBytes(
    TestCollection &collection, const QByteArray &bytes, CollectionDocumentWindow *window = nullptr)
{
    QBuffer buffer;
    // QBuffer ignores setData once it is open, so the bytes have to go in first.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return readCollectionDocumentFrom(buffer, collection, window);
}

QStringList captions(const TestCollection &collection)
{
    QStringList list;
    for (int i = 0; i < collection.count(); ++i)
        list << collection.testGraphicAt(i)->caption();
    return list;
}

// A device that takes the first bytes and then reports every write as failed, as a full disk
// or a killed writer would.
class FailingDevice : public QIODevice
{
public:
    explicit FailingDevice(qint64 room)
        : m_room(room)
    {
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // A write that doesn't fit is refused whole and leaves m_room unchanged. With room for 20, a
    // write of 8 leaves 12, then one of 13 fails while one of 12 would still be taken.
    qint64 writeData(const char *, qint64 length) override
    {
        if (length > m_room)
            return -1;
        m_room -= length;
        return length;
    }

private:
    qint64 m_room;
};

} // namespace

class TestCollectionDocument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void headerBytes_data();
    void headerBytes();
    void emptyCollectionLayout();
    void frozenFixtureReadsAndWritesBack();
    void suffixesReadAsCollectionDocuments_data();
    void suffixesReadAsCollectionDocuments();
    void damagedDocumentsLeaveCollection_data();
    void damagedDocumentsLeaveCollection();
    void randomBytesNeverReplaceCollection();
    void failingDeviceReportsFailure();
};

void TestCollectionDocument::initTestCase()
{
    // The expected tags and suffixes in the tests below hold for this product only.
    setRunningProduct(lattoraProductIndex);
}

void TestCollectionDocument::headerBytes_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<QByteArray>("tag");
    QTest::newRow("Molvane writes wzmx") << molvaneProductIndex << QByteArray("wzmx");
    QTest::newRow("Lattora writes wzlx") << lattoraProductIndex << QByteArray("wzlx");
}

void TestCollectionDocument::headerBytes()
{
    QFETCH(int, product);
    QFETCH(QByteArray, tag);
    setRunningProduct(product);
    TestCollection collection;
    collection.addCaption(QStringLiteral("H\u2082O"));
    const QByteArray bytes = documentOf(collection, {});
    // Put back before the comparison, because a failing QCOMPARE returns at once and would leave
    // later tests running as the other product.
    setRunningProduct(lattoraProductIndex);
    // Four bytes of tag length, the tag, version bytes 24, 9 and 26, then length 10 and the word
    // Collection: 25 bytes in all. Lengths have their highest byte first. Only this prefix is
    // compared, since the graphic's own data follows it.
    const QByteArray expected = QByteArray::fromHex("00000004") + tag
        + QByteArray::fromHex("18091a0000000a") + QByteArray("Collection");
    QCOMPARE(bytes.left(expected.size()).toHex(' '), expected.toHex(' '));
}

void TestCollectionDocument::emptyCollectionLayout()
{
    TestCollection collection;
    const QByteArray bytes
        = documentOf(collection, {QByteArray("GEO"), QByteArray::fromHex("0102")});
    // After the header come a graphic count of 0 and ffffffff, which is -1 as a signed number.
    // Geometry and state follow, each as a four-byte length and its bytes, so GEO takes seven
    // bytes.
    const QByteArray expected = QByteArray::fromHex("00000004") + QByteArray("wzlx")
        + QByteArray::fromHex("18091a0000000a") + QByteArray("Collection")
        + QByteArray::fromHex("00000000ffffffff") + QByteArray::fromHex("00000003")
        + QByteArray("GEO") + QByteArray::fromHex("000000020102");
    QCOMPARE(bytes.toHex(' '), expected.toHex(' '));
}

void TestCollectionDocument::frozenFixtureReadsAndWritesBack()
{
    const QByteArray fixture = fixtureBytes();
    QVERIFY(!fixture.isEmpty());
    TestCollection collection;
    CollectionDocumentWindow window;
    QVERIFY(readBytes(collection, fixture, &window));
    QCOMPARE(collection.count(), 3);
    QCOMPARE(collection.currentIndex(), 1);
    QCOMPARE(captions(collection), QStringList({"Fe\u00b3\u207a", "", "x+y"}));
    QCOMPARE(collection.testGraphicAt(2)->tags(), QStringLiteral("algebra,sums"));
    QCOMPARE(window.geometry, QByteArray("geometry"));
    QCOMPARE(window.state, QByteArray(""));
    // Writing back must give the identical bytes. This catches a layout change made in reader and
    // writer alike, which a round trip through new bytes would not show.
    QCOMPARE(documentOf(collection, window).toHex(' '), fixture.toHex(' '));
}

void TestCollectionDocument::suffixesReadAsCollectionDocuments_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("collectionForm");
    QTest::newRow("the program's tag") << "/d/a.wzlx" << true;
    QTest::newRow("the recovery file") << "/t/Lattora.recovery" << true;
    QTest::newRow("the recovery file while it is loaded") << "/t/Lattora.recoverymod" << true;
    QTest::newRow("the other program's tag") << "/d/a.wzmx" << false;
    QTest::newRow("the program's own form") << "/d/a.wzl" << false;
    // The name ends in wzlx but has no dot before it, so comparing the end of the text is not
    // enough.
    QTest::newRow("no suffix") << "/d/wzlx" << false;
}

void TestCollectionDocument::suffixesReadAsCollectionDocuments()
{
    QFETCH(QString, name);
    QFETCH(bool, collectionForm);
    QCOMPARE(hasCollectionDocumentSuffix(name), collectionForm);
}

void TestCollectionDocument::damagedDocumentsLeaveCollection_data()
{
    const QByteArray fixture = fixtureBytes();
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty file") << QByteArray();
    // Six bytes are the tag length and half the tag; the ten of the next row stop after two of the
    // three version bytes.
    QTest::newRow("cut inside the tag") << fixture.left(6);
    QTest::newRow("cut inside the version bytes") << fixture.left(10);
    QTest::newRow("cut inside the collection stream") << fixture.left(fixture.size() / 2);
    // The fixture ends in 16 bytes: the geometry's length, its eight letters and the length of the
    // empty state. Dropping 8 leaves four letters, while dropping 4 keeps the geometry whole and
    // loses the state.
    QTest::newRow("cut inside the geometry") << fixture.left(fixture.size() - 8);
    QTest::newRow("window state missing") << fixture.left(fixture.size() - 4);
    QByteArray otherTag = fixture;
    otherTag.replace(4, 4, "wzmx");
    QTest::newRow("the other program's tag") << otherTag;
    QByteArray newer = fixture;
    // One more than the 24 that stands in the first version byte.
    newer[8] = char(25);
    QTest::newRow("a newer program's version") << newer;
    QByteArray hugeTag = fixture;
    // The largest signed 32-bit number passes a check for negative lengths, so the reader has to
    // notice that the bytes aren't there.
    hugeTag.replace(0, 4, QByteArray::fromHex("7fffffff"));
    QTest::newRow("tag length of two gigabytes") << hugeTag;
    QByteArray hugeCount = fixture;
    // The count comes right after the 25 header bytes.
    hugeCount.replace(25, 4, QByteArray::fromHex("7fffffff"));
    QTest::newRow("graphic count of two thousand million") << hugeCount;
    QByteArray hugeGeometry = fixture;
    hugeGeometry.replace(fixture.size() - 16, 4, QByteArray::fromHex("7ffffff0"));
    QTest::newRow("geometry length beyond the file") << hugeGeometry;
}

void TestCollectionDocument::damagedDocumentsLeaveCollection()
{
    QFETCH(QByteArray, bytes);
    TestCollection collection;
    TestGraphic *kept = collection.addCaption(QStringLiteral("kept"));
    CollectionDocumentWindow window {QByteArray("before"), QByteArray()};
    QVERIFY(!readBytes(collection, bytes, &window));
    QCOMPARE(collection.count(), 1);
    // Comparing pointers shows that the very same graphic is still there, not an equal copy. With
    // the window checked as well, results may be handed over only once the last field has been
    // read.
    QCOMPARE(collection.graphicAt(0), kept);
    QCOMPARE(window.geometry, QByteArray("before"));
}

void TestCollectionDocument::randomBytesNeverReplaceCollection()
{
    const QByteArray fixture = fixtureBytes();
    // The fixed seed repeats the same damage on each run, so a failure can be reproduced.
    QRandomGenerator random(17);
    for (int round = 0; round < 300; ++round) {
        QByteArray bytes = fixture;
        const int changes = 1 + int(random.bounded(8));
        for (int i = 0; i < changes; ++i)
            bytes[int(random.bounded(bytes.size()))] = char(random.bounded(256));
        // Every third round is also cut, to a length from 0 to one byte less than the whole.
        if (round % 3 == 0)
            bytes.truncate(int(random.bounded(bytes.size())));
        TestCollection collection;
        TestGraphic *kept = collection.addCaption(QStringLiteral("kept"));
        if (!readBytes(collection, bytes)) {
            QCOMPARE(collection.count(), 1);
            QCOMPARE(collection.graphicAt(0), kept);
        } else {
            // A changed byte may fall inside a caption and leave a readable document, so success
            // is allowed, but never with more graphics than the fixture's three.
            QVERIFY(collection.count() <= 3);
        }
    }
}

void TestCollectionDocument::failingDeviceReportsFailure()
{
    TestCollection collection;
    collection.addCaption(QStringLiteral("a rather longer caption that needs room"));
    // Twenty bytes run out inside the 25-byte header, so the write can't complete whatever the
    // caption holds.
    FailingDevice device(20);
    QVERIFY(device.open(QIODevice::WriteOnly));
    QVERIFY(!writeCollectionDocumentTo(device, collection, false, {}));
}

QTEST_MAIN(TestCollectionDocument)

#include "tst_collectiondocument.moc"
