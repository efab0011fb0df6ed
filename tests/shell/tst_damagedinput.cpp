/*
 * Throws damaged input at the readers of collection streams, data strings and SVG blocks, and
 * checks that they come back with either an accepted result or an unchanged target. Valid samples
 * are made once in initTestCase, and the tests then change copies of them. The seeds are fixed, so
 * a failing round comes back in the next run. Calls whose result is ignored are there to show that
 * the reader returns at all.
 */
#include "TestCollection.h"
#include "TestGraphic.h"

#include "EncodedBlock.h"
#include "GraphicDataString.h"
#include "ProcessValues.h"

#include <QDataStream>
#include <QTest>
#include <QtEndian>

#include <random>

namespace {

// Damages a copy of valid input the way files, clipboards and transfers damage it: flipped
// bits, overwritten, inserted and dropped bytes, cuts, repeated pieces and false lengths.
class Mutator
{
public:
    explicit Mutator(std::uint32_t seed)
        : m_random(seed)
    {
    }

    QByteArray mutate(QByteArray bytes)
    {
        // One to three steps, so damage of different kinds can meet in one sample.
        const int steps = 1 + below(3);
        for (int i = 0; i < steps; ++i)
            step(bytes);
        return bytes;
    }

private:
    // Gives 0 to n - 1, and 0 without drawing a number when n is below 1.
    int below(int n) { return n < 1 ? 0 : int(m_random() % std::uint32_t(n)); }

    void step(QByteArray &bytes)
    {
        const int size = int(bytes.size());
        // The position may equal the size, so inserting can also append. The cases that change an
        // existing byte pull it back to size - 1 and skip an empty array, where no such byte
        // exists.
        const int at = below(size + 1);
        switch (below(7)) {
        case 0:
            if (size > 0)
                bytes[std::min(at, size - 1)] ^= char(1 << below(8));
            break;
        case 1:
            if (size > 0)
                bytes[std::min(at, size - 1)] = char(below(256));
            break;
        case 2:
            bytes.insert(at, char(below(256)));
            break;
        case 3:
            // QByteArray cuts off a range that runs past the end, and removing at the very end
            // does nothing.
            bytes.remove(at, 1 + below(16));
            break;
        case 4:
            bytes.truncate(at);
            break;
        case 5:
            // mid() returns a copy, so the piece stays intact while the array it came from grows.
            bytes.insert(at, bytes.mid(below(size + 1), below(64)));
            break;
        default: {
            // A false 32-bit length or count.
            const quint32 values[]
                = {0x7FFFFFFF, 0xFFFFFFFE, 0x80000000, 0x00FFFFFF, quint32(m_random())};
            const quint32 value = values[below(5)];
            QByteArray field(4, '\0');
            qToBigEndian(value, field.data());
            // Near the end fewer than four bytes are replaced, and the array grows: with size 10
            // and position 8, two bytes give way to four and the size becomes 12.
            bytes.replace(at, std::min(4, size - at), field);
        }
        }
    }

    std::mt19937 m_random;
};

QByteArray collectionStream(TestCollection &collection)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    collection.writeCollection(stream, false);
    return bytes;
}

} // namespace

class TestDamagedInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void damagedCollectionStreams();
    void randomCollectionStreams();
    void damagedDataStrings();
    void damagedSvgBlocks();

private:
    QByteArray m_stream;
    QString m_dataString;
    QString m_svg;
};

void TestDamagedInput::initTestCase()
{
    setRunningProduct(molvaneProductIndex);
    setScreenDpi(96);
    TestCollection source;
    for (const char *caption : {"2 Na + Cl\u2082 \u2192 2 NaCl", "", "x+y=z"})
        source.addCaption(QString::fromUtf8(caption))->createNewID();
    m_stream = collectionStream(source);
    m_dataString = source.graphicAt(0)->toDataString();
    // The SVG comes from the third graphic and the data string from the first, so the samples
    // differ in content.
    m_svg = source.graphicAt(2)->toSvg(
        false, QString(), WzGraphicMetadata(), 0, QString(), 1.0, 1.0, QVariant());
}

void TestDamagedInput::damagedCollectionStreams()
{
    // One mutator serves the whole loop, so the rounds differ from each other while the sequence
    // repeats from run to run.
    Mutator mutator(20240926);
    TestCollection collection;
    int accepted = 0;
    for (int i = 0; i < 1000; ++i) {
        const QByteArray damaged = mutator.mutate(m_stream);
        // The collection still holds what the last accepted read left there. "kept" is added
        // behind that, which is why the check below looks at the last entry.
        TestGraphic *kept = collection.addCaption(QStringLiteral("kept"));
        const QList<WzGraphicBase *> before = collection.graphics();
        QDataStream stream(damaged);
        if (collection.readCollection(stream)) {
            ++accepted;
            QVERIFY(collection.count() <= 3);
            QVERIFY(collection.currentIndex() >= 0);
        } else {
            QCOMPARE(collection.graphics(), before);
            QCOMPARE(collection.graphics().last(), kept);
        }
        // After an accepted read, "kept" may already be waiting for its deferred deletion. The
        // events are therefore sent after this call, so that the pointer is still valid here.
        collection.deleteWidget(kept);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Some damage (inside a caption, say) leaves a readable stream.
    QVERIFY(accepted > 0);
}

void TestDamagedInput::randomCollectionStreams()
{
    std::mt19937 random(7);
    TestCollection collection;
    // 14 bytes are the length field and the ten letters of "Collection".
    const QByteArray marker = m_stream.left(14);
    for (int i = 0; i < 500; ++i) {
        QByteArray bytes(int(random() % 300), '\0');
        for (char &byte : bytes)
            byte = char(random());
        // Half of them behind a valid marker, so the reader gets past it.
        if (i % 2)
            bytes.prepend(marker);
        QDataStream stream(bytes);
        // Random bytes have no expected result, so neither the answer nor the content is checked.
        collection.readCollection(stream);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestDamagedInput::damagedDataStrings()
{
    Mutator mutator(99);
    TestGraphic graphic;
    const QByteArray valid = m_dataString.toLatin1();
    const QByteArray compressed = QByteArray::fromBase64(valid);
    for (int i = 0; i < 2000; ++i) {
        // An accepted string may have changed the caption in the round before, so it is set anew
        // each time.
        graphic.setCaption(QStringLiteral("kept"));
        // Damage the text itself, or the compressed bytes under a valid Base64 text.
        const QString damaged = i % 2 ? QString::fromLatin1(mutator.mutate(valid))
                                      : QString::fromLatin1(mutator.mutate(compressed).toBase64());
        if (!graphic.loadDataString(damaged))
            QCOMPARE(graphic.caption(), QStringLiteral("kept"));
        QString text;
        decodeDataString(damaged, text);
    }
}

void TestDamagedInput::damagedSvgBlocks()
{
    Mutator mutator(5);
    const QByteArray valid = m_svg.toUtf8();
    // Without a block in the intact SVG, the loop would skip its rounds and pass without testing
    // anything.
    QVERIFY(!findEncodedPaths(m_svg).isEmpty());
    TestGraphic graphic;
    for (int i = 0; i < 800; ++i) {
        // Byte sequences that are no longer valid UTF-8 turn into replacement characters here.
        const QString damaged = QString::fromUtf8(mutator.mutate(valid));
        const QString block = findEncodedPaths(damaged);
        // Damage to the block's own markers can leave nothing to find, which is an allowed
        // outcome.
        if (block.isEmpty())
            continue;
        QVERIFY(block.startsWith(QStringLiteral("WzEncoded")));
        QVERIFY(block.endsWith(QStringLiteral("/WzEncoded")));
        graphic.loadDataString(encodedBlockDataString(block));
        encodedBlockId(block);
    }
}

QTEST_MAIN(TestDamagedInput)
#include "tst_damagedinput.moc"
