/*
 * Checks a set of binary readers against hand-built byte sequences: length-prefixed strings,
 * fixed-width fields, raw eight-byte values and a search for a tagged record. Each table row gives
 * input bytes together with the expected values, and for most readers the stream status or final
 * position too, so a reader that returns the right text but consumes the wrong number of bytes
 * still fails. The string rows run over both a seekable buffer and a sequential device. The tag
 * search is tied to the string reader, because a successful search must leave the stream where
 * that reader can read the tag.
 */
#include "LegacyStream.h"
#include "CpuTimer.h"

#include <QBuffer>
#include <QDataStream>
#include <QTest>

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// Taking ints lets a row write 0xFE or 255 directly. The cast to char keeps the low eight bits, so
// values from 0 to 255 give exactly that byte.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray data;
    for (int value : values)
        data.append(char(value));
    return data;
}

// Bytes that can only be read through, like a pipe.
class PipeDevice : public QIODevice
{
public:
    explicit PipeDevice(const QByteArray &data)
        : m_data(data)
    {
    }
    bool isSequential() const override { return true; }
    // For a sequential device the base class counts just the bytes waiting in its own read buffer,
    // so the part not yet pulled from m_data has to be added.
    qint64 bytesAvailable() const override
    {
        return m_data.size() - m_read + QIODevice::bytesAvailable();
    }
    // QIODevice may read ahead. If it has pulled 10 bytes and 6 still sit in its buffer, the
    // caller has received 4, and that is the figure the test needs.
    qint64 delivered() const { return m_read - QIODevice::bytesAvailable(); }

protected:
    // Called by QIODevice to fill its buffer or serve a read. At the end of the data count is 0,
    // so nothing is copied and 0 is returned.
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 count = std::min<qint64>(maxSize, m_data.size() - m_read);
        if (count > 0)
            std::memcpy(data, m_data.constData() + m_read, size_t(count));
        m_read += count;
        return count;
    }
    // The base class declares this pure virtual, so it must exist; -1 reports that writing failed.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    // Counts bytes handed to QIODevice, which can be more than the reader under test has received.
    // It grows in readData() and does not exceed m_data.size().
    qint64 m_read = 0;
};

} // namespace

// Qt Test runs the private slots as tests and pairs a slot with its table by the _data suffix, so
// the two names must be changed together.
class TestLegacyStream : public QObject
{
    Q_OBJECT
private slots:
    void strings_data();
    void strings();
    void fixedWidthFields_data();
    void fixedWidthFields();
    void rawDoubleBits();
    void seekToTag_data();
    void seekToTag();
    void manyTagsSearchQuickly();
};

void TestLegacyStream::strings_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("expected"); // strings read one after the other
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("endPosition");

    const int ok = QDataStream::Ok;
    const int pastEnd = QDataStream::ReadPastEnd;
    const QByteArray long260(260, 'q');
    const QByteArray long10000(10000, 'z');

    // The literal is split because a hex escape takes as many hex digits as follow it: in one
    // piece, a, b and c would become part of the escape.
    QTest::newRow("byte length") << QByteArray("\x03"
                                               "abc")
                                 << QStringList {"abc"} << ok << qint64(4);
    // A length of 0 has no text after it, so the second string starts at offset 1 and the two
    // together end at 1 + 3 = 4.
    QTest::newRow("empty string takes one byte")
        << bytes({0, 2, 'h', 'i'}) << QStringList {"", "hi"} << ok << qint64(4);
    // A first byte of 255 means that a 16-bit length follows, low byte first: 4 + 1 * 256 = 260.
    // The end is 1 + 2 + 260 = 263.
    QTest::newRow("16-bit length 260")
        << bytes({255, 4, 1}) + long260 << QStringList {QString(long260)} << ok << qint64(263);
    // Here the 16-bit value is 0xFFFE, which is no length but a marker: the length starts afresh
    // after it. Three marker bytes, one length byte and two text bytes make 6.
    QTest::newRow("marker then byte length")
        << bytes({255, 0xFE, 0xFF, 2, 'o', 'k'}) << QStringList {"ok"} << ok << qint64(6);
    QTest::newRow("marker then 16-bit length") << bytes({255, 0xFE, 0xFF, 255, 3, 0, 'a', 'b', 'c'})
                                               << QStringList {"abc"} << ok << qint64(9);
    // The text stops at the zero byte, yet all four counted bytes are consumed. Reading "d" next
    // proves that the stream did not stop early.
    QTest::newRow("zero byte ends the text")
        << bytes({4, 'a', 0, 'b', 'c', 1, 'd'}) << QStringList {"a", "d"} << ok << qint64(7);
    // The length counts bytes, not characters: two bytes give one character.
    QTest::newRow("UTF-8") << bytes({2, 0xC3, 0xA9}) << QStringList {QStringLiteral("\u00e9")} << ok
                           << qint64(3);
    // 0x10, 0x27 is 0x2710 = 10000. A text of this length is dropped and gives an empty string
    // without an error, and the following "x" shows that its bytes were passed over: 3 + 10000 + 2
    // = 10005.
    QTest::newRow("10000 bytes are skipped")
        << bytes({255, 0x10, 0x27}) + long10000 + bytes({1, 'x'}) << QStringList {"", "x"} << ok
        << qint64(10005);
    // A 16-bit value of 0xFFFF leads on to a 32-bit length, so the prefix takes 1 + 2 + 4 = 7
    // bytes before the 10000 skipped ones.
    QTest::newRow("32-bit length skipped")
        << bytes({255, 255, 255, 0x10, 0x27, 0, 0}) + long10000 + bytes({1, 'y'})
        << QStringList {"", "y"} << ok << qint64(10009);
    // Two of five promised bytes are there. The partial "ab" is not handed out, although both
    // bytes are consumed.
    QTest::newRow("text cut short")
        << bytes({5, 'a', 'b'}) << QStringList {""} << pastEnd << qint64(3);
    QTest::newRow("length cut short")
        << bytes({255, 4}) << QStringList {""} << pastEnd << qint64(2);
    QTest::newRow("skip beyond the end")
        << bytes({255, 0x10, 0x27, 'a', 'b'}) << QStringList {""} << pastEnd << qint64(5);
    // The prefix widens through each size in turn, 1 + 2 + 4 + 8 = 15 bytes, and the final 1 is
    // the lone byte left for a huge length to skip.
    QTest::newRow("64-bit length beyond everything")
        << bytes({255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 1})
        << QStringList {""} << pastEnd << qint64(16);
    // Each marker asks for another length, so this run must be followed to its end, 5000 * 3 =
    // 15000 bytes, before the read fails.
    QByteArray markers;
    for (int i = 0; i < 5000; ++i)
        markers += bytes({255, 0xFE, 0xFF});
    QTest::newRow("only markers") << markers << QStringList {""} << pastEnd << qint64(15000);
    QTest::newRow("nothing left") << QByteArray() << QStringList {""} << pastEnd << qint64(0);
}

void TestLegacyStream::strings()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, expected);
    QFETCH(int, status);
    QFETCH(qint64, endPosition);

    QBuffer file(&data);
    PipeDevice pipe(data);
    // The same rows run on both devices because skipping can seek in a buffer but has to read
    // through a pipe.
    for (QIODevice *device : {static_cast<QIODevice *>(&file), static_cast<QIODevice *>(&pipe)}) {
        QVERIFY(device->open(QIODevice::ReadOnly));
        QDataStream stream(device);
        stream.setVersion(QDataStream::Qt_6_4);
        for (const QString &text : expected) {
            // A value that no row expects shows that the reader overwrites its output even when it
            // fails.
            QString value = QStringLiteral("stale");
            readLegacyString(stream, value);
            QCOMPARE(value, text);
        }
        QCOMPARE(int(stream.status()), status);
        // A pipe is not drained for a length beyond anything it could hold.
        if (device == &file)
            QCOMPARE(file.pos(), endPosition);
        else
            QVERIFY(pipe.delivered() <= endPosition);
    }
}

// The fields take 2 + 4 + 1 = 7 bytes and are stored low byte first, so 0x34, 0x12 is 0x1234. A
// flag byte of 2 shows that a nonzero value other than 1 also counts as true.
void TestLegacyStream::fixedWidthFields_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("byteOrder");
    QTest::addColumn<quint16>("word");
    QTest::addColumn<quint32>("longWord");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<int>("status");

    const QByteArray fields = bytes({0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 2});
    QTest::newRow("little-endian stream")
        << fields << int(QDataStream::LittleEndian) << quint16(0x1234) << quint32(0x12345678)
        << true << int(QDataStream::Ok);
    // The stream's own byte order must not affect the result; reading the word with this setting
    // in force would give 0x3412.
    QTest::newRow("big-endian stream reads the same")
        << fields << int(QDataStream::BigEndian) << quint16(0x1234) << quint32(0x12345678) << true
        << int(QDataStream::Ok);
    QTest::newRow("false flag") << bytes({1, 0, 1, 0, 0, 0, 0}) << int(QDataStream::BigEndian)
                                << quint16(1) << quint32(1) << false << int(QDataStream::Ok);
    // The 16-bit field takes two bytes and leaves two for a field of four. The result is 0 rather
    // than a half-built number, and the flag read after the failure is false.
    QTest::newRow("cut inside the 32-bit field")
        << bytes({0x34, 0x12, 0x78, 0x56}) << int(QDataStream::BigEndian) << quint16(0x1234)
        << quint32(0) << false << int(QDataStream::ReadPastEnd);
}

void TestLegacyStream::fixedWidthFields()
{
    QFETCH(QByteArray, data);
    QFETCH(int, byteOrder);
    QFETCH(quint16, word);
    QFETCH(quint32, longWord);
    QFETCH(bool, flag);
    QFETCH(int, status);

    QDataStream stream(data);
    stream.setVersion(QDataStream::Qt_6_4);
    stream.setByteOrder(QDataStream::ByteOrder(byteOrder));
    // These starting values differ from the 0 and false expected after a failed read, so an
    // untouched output is noticed.
    quint16 readWord = 7;
    quint32 readLongWord = 7;
    bool readFlag = true;
    readLegacyUInt16(stream, readWord);
    readLegacyUInt32(stream, readLongWord);
    readLegacyBool(stream, readFlag);
    QCOMPARE(readWord, word);
    QCOMPARE(readLongWord, longWord);
    QCOMPARE(readFlag, flag);
    QCOMPARE(int(stream.status()), status);
}

void TestLegacyStream::rawDoubleBits()
{
    // Read low byte first, the first eight bytes are 0x3FF8000000000000, the IEEE 754 bits of 1.5.
    // The three bytes after them are too few for a second value.
    const QByteArray data = bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F, 1, 2, 3});
    QDataStream stream(data);
    stream.setVersion(QDataStream::Qt_6_4);
    quint64 bits = 1;
    readLegacyRaw8(stream, bits);
    QCOMPARE(std::bit_cast<double>(bits), 1.5);
    // The short read must clear the previous bits instead of leaving them or mixing in the three
    // remaining bytes.
    readLegacyRaw8(stream, bits);
    QCOMPARE(bits, quint64(0));
    QCOMPARE(stream.status(), QDataStream::ReadPastEnd);
}

void TestLegacyStream::seekToTag_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<qint64>("startPosition");
    QTest::addColumn<bool>("firstOccurrence");
    QTest::addColumn<bool>("found");
    QTest::addColumn<qint64>("position");

    // Tag at 5, again at 16 (the record), then inside the record's end marker at 27.
    const QByteArray record
        = QByteArray("xx\x04\x00\x04WzM2yy\x00\x00\x00\x00\x04WzM2abcd", 20) + "zz/WzM2/tail";
    // The end marker is the tag between slashes. The match wanted is the last one ahead of it, at
    // 16, and the expected position is one less, on its length byte.
    QTest::newRow("last record before its end marker")
        << record << qint64(0) << false << true << qint64(15);
    QTest::newRow("first occurrence") << record << qint64(0) << true << true << qint64(4);
    // Each group is 5 + 3 = 8 bytes long, so the third length byte is at 16.
    QTest::newRow("no end marker: last occurrence")
        << QByteArray("\x04WzM2...\x04WzM2...\x04WzM2..") << qint64(0) << false << true
        << qint64(16);
    // A failed search leaves the device at the end of the data: 5 + 1 + 6 = 12.
    QTest::newRow("tag absent") << QByteArray("\x04WzM3 /WzM3/") << qint64(0) << false << false
                                << qint64(12);
    // The first tag is at offset 0, with no byte before it to stand on, and the one between
    // slashes belongs to the end marker, so neither is a match.
    QTest::newRow("tag with no room for its length byte")
        << QByteArray("WzM2 /WzM2/") << qint64(0) << false << false << qint64(11);
    // The result is an offset in the whole device, not one counted from the start position 6.
    QTest::newRow("search from inside the device")
        << QByteArray("WzM2 and then \x04WzM2 more") << qint64(6) << false << true << qint64(14);
    QTest::newRow("empty data") << QByteArray() << qint64(0) << false << false << qint64(0);
}

void TestLegacyStream::seekToTag()
{
    QFETCH(QByteArray, data);
    QFETCH(qint64, startPosition);
    QFETCH(bool, firstOccurrence);
    QFETCH(bool, found);
    QFETCH(qint64, position);

    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QVERIFY(buffer.seek(startPosition));
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_6_4);
    QCOMPARE(seekToTagInStream(stream, QStringLiteral("WzM2"), firstOccurrence), found);
    QCOMPARE(buffer.pos(), position);
    // Reading the tag back proves that the stream stands on the length byte, since one byte to
    // either side would give another text.
    if (found) {
        QString name;
        readLegacyString(stream, name);
        QCOMPARE(name, QStringLiteral("WzM2"));
    }
}

void TestLegacyStream::manyTagsSearchQuickly()
{
    // 100000 occurrences and no end marker: each step must not search the data again.
    QByteArray data;
    for (int i = 0; i < 100000; ++i)
        data += "\x04WzM2";
    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QDataStream stream(&buffer);
    CpuTimer timer;
    timer.start();
    // Searching the 500000 bytes afresh for every occurrence would multiply the work by up to
    // 100000; the time check below catches that.
    QVERIFY(seekToTagInStream(stream, QStringLiteral("WzM2"), false));
    // The last occurrence starts five bytes before the end: one length byte and four tag
    // characters.
    QCOMPARE(buffer.pos(), qint64(data.size() - 5));
    QVERIFY(timer.elapsed() < 5000);
}

// The tests need no window system, so this main creates a QCoreApplication. The moc file is
// included below because a Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLegacyStream)
#include "tst_legacystream.moc"
