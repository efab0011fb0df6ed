/*
 * Checks readers that take byte arrays, fonts and colours from a QDataStream whose bytes may be
 * damaged or cut short. Rows pair raw bytes with the expected outcome, and the reader's return
 * value has to agree with the state of the stream. Fonts and colours are read from a seekable
 * buffer and from a pipe, because a pipe cannot tell how many bytes are left. A failed read keeps
 * the old font or colour but empties a byte array. The number 4711 behind a value shows that the
 * reader stopped exactly at its end.
 */
#include "BoundedStreamReads.h"
#include "StreamVersionScope.h"
#include "StreamedFonts.h"

#include <QBuffer>
#include <QColor>
#include <QDataStream>
#include <QFont>
#include <QTest>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// A device that can only be read through, as a pipe or a socket.
class Pipe : public QIODevice
{
public:
    explicit Pipe(const QByteArray &bytes)
        : m_bytes(bytes)
    {
        open(QIODevice::ReadOnly);
    }
    // This makes QIODevice treat the device as one without positions or a known total size, which
    // is the case the readers must cope with.
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maximum) override
    {
        // Hands out at most what is left and 0 once everything is read, so a stream that wants
        // more ends up with ReadPastEnd instead of reading beyond the array.
        const qint64 count = std::min(maximum, qint64(m_bytes.size() - m_read));
        std::memcpy(data, m_bytes.constData() + m_read, size_t(count));
        m_read += count;
        return count;
    }
    // QIODevice declares this pure virtual, so it must exist; -1 reports an error.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qsizetype m_read = 0;
};

// The bytes on a device that can seek (a file, a buffer) or on a pipe.
std::unique_ptr<QIODevice> deviceWith(const QByteArray &bytes, bool pipe)
{
    if (pipe)
        return std::make_unique<Pipe>(bytes);
    auto buffer = std::make_unique<QBuffer>();
    // The data has to be set before open(), because QBuffer ignores setData() while it is open.
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

} // namespace

class TestBoundedStreamReads : public QObject
{
    Q_OBJECT
private slots:
    void byteArrays_data();
    void byteArrays();
    void countsAgainstTheBytesLeft_data();
    void countsAgainstTheBytesLeft();
    void fonts_data();
    void fonts();
    void fontLeavesTheRestOfTheStream();
    void colors_data();
    void colors();
    void versionScopeGivesTheVersionBack();
};

void TestBoundedStreamReads::byteArrays_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("read");
    // A byte array is stored as a 32-bit big-endian length and then its bytes, here 3 and "abc".
    // The sizes passed to QByteArray are needed because the literals begin with zero bytes.
    QTest::newRow("short text") << QByteArray("\0\0\0\3abc", 7) << int(QDataStream::Ok)
                                << QByteArray("abc");
    // The length 0xFFFFFFFF is how QDataStream marks a null array. It must be accepted before the
    // limit is applied, or it would count as far too long.
    QTest::newRow("null") << QByteArray("\xff\xff\xff\xff", 4) << int(QDataStream::Ok)
                          << QByteArray();
    // 0x11 is 17, one more than the limit of 16 that the test passes. No data follows, so the
    // status also shows that the limit is checked before any attempt to read the bytes.
    QTest::newRow("over the limit")
        << QByteArray("\0\0\0\x11", 4) << int(QDataStream::ReadCorruptData) << QByteArray();
    // Sixteen bytes announced that the stream does not hold: nothing of that size is made.
    QTest::newRow("ends early") << QByteArray("\0\0\0\x10xy", 6) << int(QDataStream::ReadPastEnd)
                                << QByteArray();
}

void TestBoundedStreamReads::byteArrays()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(QByteArray, read);
    QDataStream in(bytes);
    // The old content makes it visible that a failed read clears the result: the failing rows
    // expect an empty array, not "before".
    QByteArray result = "before";
    QCOMPARE(readBoundedByteArray(in, result, 16), status == QDataStream::Ok);
    QCOMPARE(int(in.status()), status);
    QCOMPARE(result, read);
}

void TestBoundedStreamReads::countsAgainstTheBytesLeft_data()
{
    QTest::addColumn<qint64>("count");
    QTest::addColumn<bool>("sequential");
    QTest::addColumn<bool>("fits");
    // 100 bytes are left: 25 items of 4 bytes fit, 26 do not.
    QTest::newRow("fills the stream") << qint64(25) << false << true;
    QTest::newRow("one too many") << qint64(26) << false << false;
    QTest::newRow("none") << qint64(0) << false << true;
    QTest::newRow("negative") << qint64(-1) << false << false;
    // Times 4 this is 17179869180, which no longer fits into 32 bits; a product cut to 32 bits
    // would be wrong.
    QTest::newRow("largest 32-bit count") << qint64(0xFFFFFFFF) << false << false;
    // With an unknown number of bytes left, a large count has to be let through, so true does not
    // promise that the data is there. A negative count is refused even then.
    QTest::newRow("a pipe cannot tell") << qint64(0xFFFFFFF) << true << true;
    QTest::newRow("negative in a pipe") << qint64(-5) << true << false;
}

void TestBoundedStreamReads::countsAgainstTheBytesLeft()
{
    QFETCH(qint64, count);
    QFETCH(bool, sequential);
    QFETCH(bool, fits);
    // Reading the 4-byte header first leaves 100 of the 104 bytes, so the test notices if the
    // whole size is taken instead of the rest.
    const auto device = deviceWith(QByteArray(104, 'x'), sequential);
    QDataStream in(device.get());
    quint32 header = 0;
    in >> header;
    QCOMPARE(streamBytesLeft(in), sequential ? qint64(-1) : qint64(100));
    QCOMPARE(streamCanHold(in, count, 4), fits);
}

void TestBoundedStreamReads::fonts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("family");

    const QFont arial(QStringLiteral("Arial"), 12);
    QTest::newRow("stored form") << streamedFont(arial, storedStreamVersion) << storedStreamVersion
                                 << int(QDataStream::Ok) << "Arial";
    QTest::newRow("form with families")
        << streamedFont(arial, QDataStream::Qt_6_4) << int(QDataStream::Qt_6_4)
        << int(QDataStream::Ok) << "Arial";
    // The first family in the list is the one that QFont::family() returns.
    QTest::newRow("two families") << fontWithFamilyList({"Liberation Serif", "Arial"})
                                  << int(QDataStream::Qt_6_4) << int(QDataStream::Ok)
                                  << "Liberation Serif";
    // A point size of -1 is valid as long as a pixel size is given, here 20; the rows further down
    // refuse a font that has neither.
    QTest::newRow("pixel size") << storedFont(QStringLiteral("Arial"), -1.0, 20)
                                << storedStreamVersion << int(QDataStream::Ok) << "Arial";

    // Written again, a font without a family dereferenced the first of no families.
    QTest::newRow("empty family list") << fontWithFamilyList({}) << int(QDataStream::Qt_6_4)
                                       << int(QDataStream::ReadCorruptData) << "";
    QTest::newRow("empty family name") << storedFont(QString(), 12.0) << storedStreamVersion
                                       << int(QDataStream::ReadCorruptData) << "";
    QTest::newRow("point size not a number")
        << storedFont(QStringLiteral("Arial"), std::numeric_limits<double>::quiet_NaN())
        << storedStreamVersion << int(QDataStream::ReadCorruptData) << "";
    QTest::newRow("infinite point size")
        << storedFont(QStringLiteral("Arial"), std::numeric_limits<double>::infinity())
        << storedStreamVersion << int(QDataStream::ReadCorruptData) << "";
    QTest::newRow("point size zero")
        << storedFont(QStringLiteral("Arial"), 0.0) << storedStreamVersion
        << int(QDataStream::ReadCorruptData) << "";
    QTest::newRow("negative point size, no pixel size")
        << storedFont(QStringLiteral("Arial"), -3.0) << storedStreamVersion
        << int(QDataStream::ReadCorruptData) << "";
    QTest::newRow("no size at all")
        << storedFont(QStringLiteral("Arial"), -1.0, -1) << storedStreamVersion
        << int(QDataStream::ReadCorruptData) << "";

    // Qt reserved room for the whole count before reading a single family: 16 GB and more.
    QTest::newRow("largest family count")
        << fontWithFamilyList({}, 0xFFFFFFFF) << int(QDataStream::Qt_6_4)
        << int(QDataStream::ReadCorruptData) << "";
    QTest::newRow("family count beyond the stream")
        << fontWithFamilyList({}, 0x2AAAAAAA) << int(QDataStream::Qt_6_4)
        << int(QDataStream::ReadCorruptData) << "";
    QTest::newRow("cut before the count")
        << fontWithFamilyList({}, 0).chopped(2) << int(QDataStream::Qt_6_4)
        << int(QDataStream::ReadPastEnd) << "";
    // Seven bytes hold the 4-byte length of the family name and 3 of the 10 bytes that "Arial"
    // takes in UTF-16.
    QTest::newRow("cut inside the family")
        << streamedFont(arial, storedStreamVersion).left(7) << storedStreamVersion
        << int(QDataStream::ReadPastEnd) << "";
    QTest::newRow("empty stream") << QByteArray() << int(QDataStream::Qt_6_4)
                                  << int(QDataStream::ReadPastEnd) << "";
}

void TestBoundedStreamReads::fonts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, version);
    QFETCH(int, status);
    QFETCH(QString, family);
    // Only a row that expects ReadPastEnd may have no bytes. This catches a helper that failed to
    // build its stream, which would otherwise look like a cut one.
    QVERIFY(!bytes.isEmpty() || status == QDataStream::ReadPastEnd);

    // The same bytes must give the same result on both devices, so a check that relies on the
    // bytes left needs a counterpart that works without them.
    for (const bool sequential : {false, true}) {
        const auto device = deviceWith(bytes, sequential);
        QDataStream in(device.get());
        in.setVersion(version);
        const QFont before(QStringLiteral("Before"), 7);
        // A recognisable font, to prove that a failed read leaves the caller's font untouched
        // rather than half filled.
        QFont font = before;
        QCOMPARE(readStreamedFont(in, font), status == QDataStream::Ok);
        QCOMPARE(int(in.status()), status);
        if (status != QDataStream::Ok) {
            QCOMPARE(font, before);
            continue;
        }
        QCOMPARE(font.family(), family);
        QVERIFY(isWritableFont(font));
        // What was read can be written again.
        QCOMPARE(streamedFont(font, version).size() > 0, true);
    }
}

void TestBoundedStreamReads::fontLeavesTheRestOfTheStream()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << QFont(QStringLiteral("Arial"), 9) << qint32(4711);
    }
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    QFont font;
    qint32 after = 0;
    QVERIFY(readStreamedFont(in, font));
    in >> after;
    QCOMPARE(after, 4711);
    QCOMPARE(font, QFont(QStringLiteral("Arial"), 9));
}

void TestBoundedStreamReads::colors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("pipe");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QColor>("expected");

    const auto written = [](const QColor &color) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << color << qint32(4711);
        return bytes;
    };
    // The same green as the target in colors(), so rows that fail expect it unchanged.
    const QColor before(Qt::green);
    // The colour model byte, then alpha, red, green, blue and padding.
    const QByteArray unknownSpec = QByteArray::fromHex("3fffff0000ffff0000000000") + "\0\0\x12\x67";
    // The suffix keeps the row names apart, for example "rgb" and "rgb on a pipe".
    for (const bool pipe : {false, true}) {
        const QByteArray device = pipe ? " on a pipe" : "";
        QTest::newRow("rgb" + device)
            << written(QColor(10, 20, 30, 40)) << pipe << true << QColor(10, 20, 30, 40);
        QTest::newRow("hsl" + device) << written(QColor::fromHsl(200, 100, 50)) << pipe << true
                                      << QColor::fromHsl(200, 100, 50);
        QTest::newRow("no colour" + device) << written(QColor()) << pipe << true << QColor();
        QTest::newRow("a spec Qt does not have" + device) << unknownSpec << pipe << false << before;
        // Five of a colour's 11 bytes: the model byte and two of its five 16-bit values.
        QTest::newRow("cut short" + device) << written(Qt::red).left(5) << pipe << false << before;
    }
}

void TestBoundedStreamReads::colors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, pipe);
    QFETCH(bool, read);
    QFETCH(QColor, expected);
    const auto device = deviceWith(bytes, pipe);
    QDataStream in(device.get());
    in.setVersion(QDataStream::Qt_6_4);
    QColor color(Qt::green);
    QCOMPARE(readStreamedColor(in, color), read);
    QCOMPARE(color, expected);
    if (read) {
        // The colour's bytes, and no more, were taken.
        qint32 after = 0;
        in >> after;
        QCOMPARE(after, 4711);
    } else {
        // The failing rows break for different reasons, so only the fact of an error is checked.
        // Without it, a caller that looks at the stream alone would read on.
        QVERIFY(in.status() != QDataStream::Ok);
    }
}

void TestBoundedStreamReads::versionScopeGivesTheVersionBack()
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    {
        StreamVersionScope pinned(out, storedStreamVersion);
        // Compared with the literal version and not with storedStreamVersion, so a change of that
        // constant fails here; data already stored depends on it.
        QCOMPARE(out.version(), int(QDataStream::Qt_4_6));
    }
    QCOMPARE(out.version(), int(QDataStream::Qt_6_4));
}

// QFont needs a GUI application object, so the guiless main would not do.
QTEST_MAIN(TestBoundedStreamReads)
#include "tst_boundedstreamreads.moc"
