/*
 * Checks how a parameter record is built, copied, cleared and locked, and how it survives its
 * written forms: a tagged text block, a keyed text in two modes and a binary QDataStream record.
 * The usual path is to fill a source record, write it, read the result into another record and
 * compare the two. The forms differ when data is absent: the text block empties what it doesn't
 * find, the keyed text keeps the old value, and a stream cut short changes nothing. Records are
 * local to each test; only the random seed and the time source are set outside them.
 */
#include "WzGlobalParameters.h"

#include "RandomValues.h"
#include "TimeSource.h"
#include "WzKeyedArchive.h"

#include <QBuffer>
#include <QDataStream>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <functional>

namespace {

// The record of the block format's own example.
void fillExample(WzGlobalParameters &record)
{
    // Fields are set directly, without loadDefinition(). The display options and the lock keep
    // their initial values, which the literal texts expected further down rely on, such as dp=2
    // and locked=F.
    record.id = QStringLiteral("DP-7gH2kQm");
    record.defn = QStringLiteral("$a=list(1,2,3)");
    record.current = QStringLiteral("$a:0:0,");
    record.updated = 900;
    record.timeLimit = true;
}

// The persistent fields and display options, for comparing records.
QStringList fields(const WzGlobalParameters &record)
{
    // Everything becomes text so that one QCOMPARE covers the whole record and reports the index
    // of the first difference. restoreText and keepCurrent are left out because copying and
    // assigning treat them differently. A new persistent field must be added here, or the
    // comparisons will not notice its loss.
    return {record.id, record.defn, record.current, QString::number(record.updated),
        QString::number(record.timeLimit), QString::number(record.locked),
        QString::number(record.displayType), QString::number(record.useDegrees),
        QString::number(record.noRepeats), QString::number(record.primeSurds),
        QString::number(record.dp), record.valueHash};
}

// Runs the given writer on an in-memory stream and returns the bytes, so expected layouts and real
// records are produced under the same settings.
QByteArray streamed(const std::function<void(QDataStream &)> &write)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // The version is fixed before anything is written, so the encoding does not follow the Qt
    // release in use. Each reading stream in these tests sets the same version.
    stream.setVersion(QDataStream::Qt_4_6);
    write(stream);
    return bytes;
}

} // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data is not a test
// itself: it fills the table for the slot of the same name, which then runs once per row.
class TestWzGlobalParameters : public QObject
{
    Q_OBJECT

private slots:
    void newRecord();
    void newIdsDrawFromTheCodeAlphabet();
    void copyKeepsFieldsButNotTheRestoreText();
    void assignmentCopiesFields();
    void clearAndMarkUpdated();
    void textBlockOfTheExample();
    void textBlockWithoutLimitAndLock();
    void textBlockRoundTrip();
    void textBlockIsAFixedPoint_data();
    void textBlockIsAFixedPoint();
    void textBlockReading_data();
    void textBlockReading();
    void keyedRecordTexts();
    void keyedRecordRoundTrip();
    void randomDefinitionsRoundTrip_data();
    void randomDefinitionsRoundTrip();
    void keyedRecordMissingKeysKeepFields();
    void streamRecordLayout();
    void streamRecordRoundTrip();
    void streamRecordOfVersionOneKeepsTheLock();
    void streamRecordOfAnotherNameIsLeftUnread();
    void cutOffStreamRecordChangesNothing();
    void wrongEndMarkerKeepsTheFields();
    void lockedRecordIsNotReevaluated();
    void substitutionWithoutWorkers_data();
    void substitutionWithoutWorkers();
};

void TestWzGlobalParameters::newRecord()
{
    const WzGlobalParameters record;
    QCOMPARE(record.name(), QStringLiteral("WzGlobalParameters"));
    QCOMPARE(record.updated, 0);
    QVERIFY(!record.timeLimit);
    QVERIFY(!record.locked);
    QCOMPARE(record.displayType, 0);
    QVERIFY(record.useDegrees);
    QVERIFY(record.noRepeats);
    QVERIFY(!record.primeSurds);
    QCOMPARE(record.dp, 2);
    QVERIFY(record.defn.isEmpty());
    QVERIFY(record.current.isEmpty());
    QVERIFY(!record.hasWorkers());
    QVERIFY(!record.hasVariations());
}

void TestWzGlobalParameters::newIdsDrawFromTheCodeAlphabet()
{
    // The constructor draws the id, so the seed is set before the first record is built. With a
    // fixed seed the uniqueness check below doesn't depend on chance.
    seedRandomValues(11);
    // Seven characters from 60: 52 letters and the digits 2 to 9. That allows about 2.8 trillion
    // ids, and 0 and 1 must not appear.
    const QRegularExpression form(QStringLiteral("^DP-[A-Za-z2-9]{7}$"));
    QSet<QString> ids;
    for (int i = 0; i < 50; ++i) {
        WzGlobalParameters record;
        QVERIFY2(form.match(record.id).hasMatch(), qPrintable(record.id));
        ids.insert(record.id);
    }
    // The set drops duplicates, so a single repeated id would give 49.
    QCOMPARE(ids.size(), 50);
    WzGlobalParameters record;
    const QString before = record.id;
    record.newId();
    QVERIFY(record.id != before);
}

void TestWzGlobalParameters::copyKeepsFieldsButNotTheRestoreText()
{
    WzGlobalParameters source;
    fillExample(source);
    // Together with the example's timeLimit, the flags and options get values other than those of
    // a new record. A field the copy constructor forgot would therefore show its initial value,
    // for example dp 2 instead of 5.
    source.locked = true;
    source.displayType = 4;
    source.dp = 5;
    source.useDegrees = false;
    source.noRepeats = false;
    source.primeSurds = true;
    source.valueHash = QStringLiteral("0x00 ");
    // Set to something other than empty and other than current, so the empty text in the copy
    // proves that it was not taken over.
    source.restoreText = QStringLiteral("$a:1:0,");

    const WzGlobalParameters copy(source);
    QCOMPARE(fields(copy), fields(source));
    QVERIFY(copy.restoreText.isEmpty());
    QCOMPARE(copy.name(), QStringLiteral("WzGlobalParameters"));
}

void TestWzGlobalParameters::assignmentCopiesFields()
{
    WzGlobalParameters source;
    fillExample(source);
    source.displayType = 3;
    source.primeSurds = true;
    WzGlobalParameters target;
    // Unlike copy construction, assignment prepares a reload: restoreText takes the source's
    // current text, "$a:0:0,". The source's own restoreText was never set, so it can't be where
    // that text comes from.
    target = source;
    QCOMPARE(fields(target), fields(source));
    // The definition is loaded again with the copied values kept.
    QVERIFY(target.keepCurrent);
    QCOMPARE(target.restoreText, source.current);
}

void TestWzGlobalParameters::clearAndMarkUpdated()
{
    WzGlobalParameters record;
    fillExample(record);
    // Both flags are true before clear(), timeLimit through the example, so finding them false
    // afterwards shows a real reset. The id is replaced by a newly drawn one and not emptied.
    record.locked = true;
    record.clear();
    QVERIFY(record.id != QStringLiteral("DP-7gH2kQm"));
    QVERIFY(record.id.startsWith(QStringLiteral("DP-")));
    QVERIFY(record.defn.isEmpty());
    QVERIFY(record.current.isEmpty());
    QCOMPARE(record.updated, 0);
    QVERIFY(!record.timeLimit);
    QVERIFY(!record.locked);

    // A fixed clock ending in 999 milliseconds shows that the time is cut to whole seconds:
    // 1700000123999 must give 1700000123, not the rounded 1700000124.
    setTimeSource({[] { return QDateTime::fromMSecsSinceEpoch(1700000123999, Qt::UTC); }, {}});
    record.markUpdated();
    // Reset before the comparison, because a failing QCOMPARE returns from the function at once
    // and would leave the fixed clock in place for the tests that follow.
    resetTimeSource();
    QCOMPARE(record.updated, 1700000123);
}

void TestWzGlobalParameters::textBlockOfTheExample()
{
    WzGlobalParameters record;
    fillExample(record);
    // The definition is followed by a line feed before its closing tag, which the reader has to
    // drop again. timeLimit is a bare tag that means true by being there; locked is false and so
    // has no line. The display options don't appear in the block.
    QCOMPARE(record.toText(),
        QStringLiteral("<WzGlobalParameters>\n"
                       "<id>DP-7gH2kQm</id>\n"
                       "<defn>$a=list(1,2,3)\n"
                       "</defn>\n"
                       "<current>$a:0:0,</current>\n"
                       "<updated>900</updated>\n"
                       "<timeLimit>\n"
                       "</WzGlobalParameters>"));
}

void TestWzGlobalParameters::textBlockWithoutLimitAndLock()
{
    WzGlobalParameters record;
    fillExample(record);
    record.timeLimit = false;
    record.updated = 1700000123;
    // With both flags false, nothing stands between the update time and the closing tag.
    QVERIFY(record.toText().endsWith(
        QStringLiteral("<updated>1700000123</updated>\n</WzGlobalParameters>")));
    record.locked = true;
    QVERIFY(
        record.toText().endsWith(QStringLiteral("</updated>\n<locked>\n</WzGlobalParameters>")));
}

void TestWzGlobalParameters::textBlockRoundTrip()
{
    WzGlobalParameters source;
    fillExample(source);
    source.locked = true;
    WzGlobalParameters read;
    QVERIFY(read.fromText(source.toText()));
    QCOMPARE(read.id, source.id);
    QCOMPARE(read.current, source.current);
    QCOMPARE(read.updated, source.updated);
    QVERIFY(read.timeLimit);
    QVERIFY(read.locked);
    QCOMPARE(read.defn, source.defn);
}

void TestWzGlobalParameters::textBlockIsAFixedPoint_data()
{
    // The id column is assigned as it stands, while the definition goes through loadDefinition(),
    // where <br> separates lines.
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("definition");
    const QString id = QStringLiteral("DP-7gH2kQm");
    QTest::newRow("one line") << id << QStringLiteral("$a=list(1,2,3)");
    QTest::newRow("two lines") << id << QStringLiteral("$a=range(1,9)<br>$b=$a*2");
    QTest::newRow("empty") << id << QString();
    QTest::newRow("a comparison and an ampersand")
        << id << QStringLiteral("$a=list(\"a < b\",\"x & y\")");
    // Fields that hold the block's own tags, line breaks or what reads as an escape.
    QTest::newRow("definition tag in the id")
        << QStringLiteral("DP-<defn>$z=list(9)</defn>") << QStringLiteral("$a=list(1,2,3)");
    // Written raw, these tags could be taken for the block's own: the update time would read as 5
    // instead of 900 and the lock would switch on.
    QTest::newRow("every tag in the id") << QStringLiteral(
        "<id><current>$q:0:0,</current><updated>5</updated><timeLimit><locked>"
        "</WzGlobalParameters>") << QStringLiteral("$a=list(1,2)");
    QTest::newRow("closing tags in the definition")
        << id << QStringLiteral("$a=list(\"</defn>\",\"</current>\")<br>$b=list(1)");
    QTest::newRow("line feed and return in the id") << QStringLiteral("DP-a\nb\rc") << QString();
    // Each field must be unescaped exactly once. "&amp;lt;" has to come back as typed; a second
    // pass would turn it into "&lt;" or "<".
    QTest::newRow("escapes in the fields")
        << QStringLiteral("DP-&lt;&amp;&#10;") << QStringLiteral("$a=list(\"&lt;\",\"&amp;lt;\")");
    // The reader drops a Windows line end before </defn>, as the "windows line ends" row shows. A
    // return at the end of the definition, followed by the block's own line feed, would look just
    // like one and be lost if written raw.
    QTest::newRow("definition ending in a return") << id << QStringLiteral("$a=list(1)\r");
}

void TestWzGlobalParameters::textBlockIsAFixedPoint()
{
    QFETCH(QString, id);
    QFETCH(QString, definition);
    WzGlobalParameters source;
    fillExample(source);
    // Replaces the example's definition. The current text is compared with the source's
    // afterwards, so no row has to state it.
    source.loadDefinition(definition, QString(), false);
    source.id = id;
    const QString block = source.toText();
    WzGlobalParameters read;
    QVERIFY(read.fromText(block));
    QCOMPARE(read.id, id);
    QCOMPARE(read.defn, source.defn);
    QCOMPARE(read.current, source.current);
    QCOMPARE(read.updated, source.updated);
    QCOMPARE(read.timeLimit, source.timeLimit);
    // Comparing the whole block also covers the lock, which has no comparison of its own here.
    QCOMPARE(read.toText(), block);
    // Copied and pasted again and again, the block stays as it is.
    QString text = block;
    // Repeating shows up escaping that grows with each copy, such as "&lt;" becoming "&amp;lt;"
    // and then "&amp;amp;lt;".
    for (int copy = 0; copy < 3; ++copy) {
        WzGlobalParameters pasted;
        QVERIFY(pasted.fromText(text));
        QCOMPARE(pasted.defn, definition);
        text = pasted.toText();
    }
    QCOMPARE(text, block);
}

void TestWzGlobalParameters::textBlockReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("defn");
    QTest::addColumn<QString>("current");
    QTest::addColumn<qint64>("updated");

    // The expected values are those of fillExample(): on a false result nothing may have been
    // changed, although the text holds a readable id and update time.
    QTest::newRow("no opening tag leaves the record")
        << QStringLiteral("<id>DP-1234567</id><updated>5</updated>") << false
        << QStringLiteral("DP-7gH2kQm") << QStringLiteral("$a=list(1,2,3)")
        << QStringLiteral("$a:0:0,") << qint64(900);
    // Parts that aren't found become empty, the id included; no new id is drawn. The update time
    // falls back to 1000000000001 and doesn't keep the example's 900.
    QTest::newRow("only the opening tag")
        << QStringLiteral("<WzGlobalParameters>") << true << QString() << QString() << QString()
        << qint64(1000000000001);
    // "soon" is no number, so the update time gets the same fallback as a missing one, while the
    // id before it is still read.
    QTest::newRow("unreadable update time")
        << QStringLiteral("<WzGlobalParameters><id>DP-x</id><updated>soon</updated>") << true
        << QStringLiteral("DP-x") << QString() << QString() << qint64(1000000000001);
    // The return before the line feed belongs to the line end and must not stay at the end of the
    // definition.
    QTest::newRow("windows line ends")
        << QStringLiteral("<WzGlobalParameters>\r\n<id>DP-y</id>\r\n<defn>$a=list(1,2)\r\n"
                          "</defn>\r\n<current>$a:0:0,</current>\r\n<updated>7</updated>\r\n"
                          "</WzGlobalParameters>")
        << true << QStringLiteral("DP-y") << QStringLiteral("$a=list(1,2)")
        << QStringLiteral("$a:0:0,") << qint64(7);
    // The current text is taken literally: "$a:1:1," stays and is not worked out again from the
    // definition.
    QTest::newRow("a block of an older version is read as it was written")
        << QStringLiteral("<WzGlobalParameters>\n<id>DP-old</id>\n<defn>$a=list(1,2)\n</defn>\n"
                          "<current>$a:1:1,</current>\n<updated>7</updated>\n"
                          "</WzGlobalParameters>")
        << true << QStringLiteral("DP-old") << QStringLiteral("$a=list(1,2)")
        << QStringLiteral("$a:1:1,") << qint64(7);
    // Each closing tag comes before its opening tag, so there is no text between a pair. The
    // reader must yield empty parts rather than take a negative length or fail.
    QTest::newRow("tags out of order give empty parts")
        << QStringLiteral("<WzGlobalParameters></id>DP-z<id></current>c<current>") << true
        << QString() << QString() << QString() << qint64(1000000000001);
}

void TestWzGlobalParameters::textBlockReading()
{
    QFETCH(QString, text);
    QFETCH(bool, result);
    WzGlobalParameters record;
    fillExample(record);
    // timeLimit is already true from the example, so both flags start true. No row's text holds a
    // flag tag, so reading a block must turn both off.
    record.locked = true;
    QCOMPARE(record.fromText(text), result);
    QTEST(record.id, "id");
    QTEST(record.defn, "defn");
    QTEST(record.current, "current");
    QTEST(record.updated, "updated");
    // A bad paste keeps the flags too; a block read sets them from its own tags.
    QCOMPARE(record.timeLimit, !result);
    QCOMPARE(record.locked, !result);
}

void TestWzGlobalParameters::keyedRecordTexts()
{
    WzGlobalParameters record;
    fillExample(record);
    // Keys are sorted by their full names, and flags are written as T or F. Unlike the text block,
    // this form also carries the display options.
    QCOMPARE(record.toKeyedText(WzKeyedArchive::WriteVerbose),
        QStringLiteral("<|WzGlobalParameters=<|current=$a:0:0,|>\n"
                       "<|defn=$a=list(1,2,3)|>\n"
                       "<|displayType=0|>\n"
                       "<|dp=2|>\n"
                       "<|id=DP-7gH2kQm|>\n"
                       "<|locked=F|>\n"
                       "<|noRepeats=T|>\n"
                       "<|primeSurds=F|>\n"
                       "<|timeLimit=T|>\n"
                       "<|updated=900|>\n"
                       "<|useDegrees=T|>\n"
                       "|>"));
    // Short keys follow the exchange order: id, defn, current, updated, timeLimit,
    // useDegrees, dp, displayType, noRepeats, primeSurds, locked.
    QCOMPARE(record.toKeyedText(WzKeyedArchive::WriteCompact),
        QStringLiteral("<|Rec=<|C=$a:0:0,|><|B=$a=list(1,2,3)|><|H=0|><|G=2|><|A=DP-7gH2kQm|>"
                       "<|K=F|><|I=T|><|J=F|><|E=T|><|D=900|><|F=T|>|>"));
}

void TestWzGlobalParameters::keyedRecordRoundTrip()
{
    WzGlobalParameters source;
    fillExample(source);
    source.locked = true;
    // These options differ from a new record's values, so a key that was not written or not read
    // can't pass unnoticed.
    source.useDegrees = false;
    source.dp = 4;
    source.displayType = 6;
    source.noRepeats = false;
    source.primeSurds = true;
    for (const WzKeyedArchive::Mode mode :
        {WzKeyedArchive::WriteVerbose, WzKeyedArchive::WriteCompact}) {
        // A fresh record for each mode matters because missing keys keep the old value: a reused
        // one would hide a key lost in the second mode. fromKeyedText() is not told the mode and
        // has to accept both.
        WzGlobalParameters read;
        read.fromKeyedText(source.toKeyedText(mode));
        QCOMPARE(fields(read), fields(source));
    }
}

void TestWzGlobalParameters::randomDefinitionsRoundTrip_data()
{
    // Fixed seeds make the drawn choices repeatable. Each row checks 200 records, 600 in all.
    QTest::addColumn<quint32>("seed");
    QTest::newRow("seed 7") << quint32(7);
    QTest::newRow("seed 2026") << quint32(2026);
    QTest::newRow("seed 90210") << quint32(90210);
}

// Definitions made of the language's pieces, with names, quotes, non-ASCII text and blank lines
// in random order: text and keyed records read back as what was written.
void TestWzGlobalParameters::randomDefinitionsRoundTrip()
{
    QFETCH(quint32, seed);
    QRandomGenerator random(seed);
    const QStringList names {"$a", "$b", "$mass", "$x_1", "$é"};
    const QStringList values {"list(1,2,3)", "range(2,9,1)", "range(0.5,4,0.5)",
        "list(\"Na\",\"K\",\"Li\")", "sequence(0,3)", "pronumeral()", "$a*3+1",
        "list(\"4 °C\",\"a & b\")", "shuffle(1,5)", "prime(2,50)", "max(2,3)", "\"text\""};
    for (int round = 0; round < 200; ++round) {
        QStringList lines;
        // The upper bound is exclusive, so a definition has one to six lines.
        const int count = random.bounded(1, 7);
        for (int line = 0; line < count; ++line) {
            // About one line in eight is blank. Joined, that gives "<br><br>" inside a definition,
            // or an empty definition if it is the only line.
            if (random.bounded(8) == 0) {
                lines << QString();
                continue;
            }
            // Names may repeat and "$a*3+1" may refer to a variable that isn't defined. That is
            // fine here, since only the stored texts are compared, not whether the values make
            // sense.
            lines << names.at(random.bounded(int(names.size()))) + QLatin1Char('=')
                    + values.at(random.bounded(int(values.size())));
        }
        const QString definition = lines.join(QStringLiteral("<br>"));
        WzGlobalParameters source;
        source.loadDefinition(definition, QString(), false);
        // Pads the round to seven digits: round 42 gives "DP-r0000042".
        source.id = QStringLiteral("DP-r%1").arg(round, 7, 10, QLatin1Char('0'));
        source.updated = random.bounded(1, 2000000000);
        source.timeLimit = random.bounded(2);
        source.locked = random.bounded(2);
        const QString block = source.toText();
        WzGlobalParameters read;
        QVERIFY2(read.fromText(block), qPrintable(definition));
        QCOMPARE(read.toText(), block);
        QCOMPARE(read.defn, source.defn);
        QCOMPARE(read.current, source.current);
        // The options are varied only now because the text block doesn't carry them. The keyed
        // text does, so from here on fields() can compare the whole record.
        source.useDegrees = random.bounded(2);
        source.noRepeats = random.bounded(2);
        source.primeSurds = random.bounded(2);
        source.dp = random.bounded(16);
        source.displayType = random.bounded(7);
        for (const WzKeyedArchive::Mode mode :
            {WzKeyedArchive::WriteVerbose, WzKeyedArchive::WriteCompact}) {
            WzGlobalParameters keyed;
            keyed.fromKeyedText(source.toKeyedText(mode));
            QCOMPARE(fields(keyed), fields(source));
        }
    }
}

void TestWzGlobalParameters::keyedRecordMissingKeysKeepFields()
{
    WzGlobalParameters record;
    fillExample(record);
    // Only two keys are given. They are applied and the other fields keep the example's values,
    // where a text block would have emptied them.
    record.fromKeyedText(QStringLiteral("<|WzGlobalParameters=<|dp=7|><|locked=T|>|>"));
    QCOMPARE(record.dp, 7);
    QVERIFY(record.locked);
    QCOMPARE(record.id, QStringLiteral("DP-7gH2kQm"));
    QCOMPARE(record.current, QStringLiteral("$a:0:0,"));
    QCOMPARE(record.updated, 900);
}

void TestWzGlobalParameters::streamRecordLayout()
{
    WzGlobalParameters record;
    fillExample(record);
    // The order is name, version, id, definition, current text, update time, timeLimit, locked and
    // end marker. The explicit qint32 and qint64 fix the widths: a bare 900 would be written as 4
    // bytes instead of 8.
    const QByteArray expected = streamed([](QDataStream &stream) {
        stream << QStringLiteral("WzGlobalParameters") << qint32(2) << QStringLiteral("DP-7gH2kQm")
               << QStringLiteral("$a=list(1,2,3)") << QStringLiteral("$a:0:0,") << qint64(900)
               << true << false << QStringLiteral("/WzGlobalParameters");
    });
    QCOMPARE(streamed([&](QDataStream &stream) { stream << record; }), expected);
    // The version is a 32-bit integer right after the name (36 bytes of UTF-16 and its length).
    QCOMPARE(expected.mid(40, 4), QByteArray::fromHex("00000002"));
}

void TestWzGlobalParameters::streamRecordRoundTrip()
{
    WzGlobalParameters source;
    fillExample(source);
    source.updated = 1700000123;
    const QByteArray bytes = streamed([&](QDataStream &stream) { stream << source; });
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_6);
    WzGlobalParameters read;
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    // The end marker must be consumed too, so that whatever follows the record in a stream can be
    // read from the right place.
    QVERIFY(in.atEnd());
    QCOMPARE(read.id, source.id);
    QCOMPARE(read.defn, source.defn);
    QCOMPARE(read.current, source.current);
    QCOMPARE(read.updated, source.updated);
    QVERIFY(read.timeLimit);
    QVERIFY(!read.locked);
}

void TestWzGlobalParameters::streamRecordOfVersionOneKeepsTheLock()
{
    // Version 1 has one flag, timeLimit, and goes straight on to the end marker. Reading it by the
    // version 2 layout would take the marker's first byte for the lock.
    const QByteArray bytes = streamed([](QDataStream &stream) {
        stream << QStringLiteral("WzGlobalParameters") << qint32(1) << QStringLiteral("DP-1")
               << QStringLiteral("d") << QStringLiteral("c") << qint64(5) << false
               << QStringLiteral("/WzGlobalParameters");
    });
    // Both starting values are tried, since with false alone a reader that cleared the lock would
    // pass as well.
    for (bool locked : {false, true}) {
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_4_6);
        WzGlobalParameters read;
        read.locked = locked;
        in >> read;
        QCOMPARE(in.status(), QDataStream::Ok);
        QCOMPARE(read.id, QStringLiteral("DP-1"));
        QCOMPARE(read.updated, 5);
        QCOMPARE(read.locked, locked);
    }
}

void TestWzGlobalParameters::streamRecordOfAnotherNameIsLeftUnread()
{
    const QByteArray bytes = streamed([](QDataStream &stream) {
        stream << QStringLiteral("WzOtherRecord") << qint32(2) << QStringLiteral("DP-1");
    });
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_6);
    WzGlobalParameters read;
    fillExample(read);
    in >> read;
    QCOMPARE(read.id, QStringLiteral("DP-7gH2kQm"));
    // Only the name has been read: a 4-byte length and 13 UTF-16 characters of 2 bytes, so the
    // position is 30. The version and id behind it are left alone.
    QCOMPARE(in.device()->pos(), qint64(4 + 2 * QStringLiteral("WzOtherRecord").size()));
}

void TestWzGlobalParameters::cutOffStreamRecordChangesNothing()
{
    WzGlobalParameters source;
    fillExample(source);
    // The id differs from the example's, so a field taken from the cut data would be seen.
    source.id = QStringLiteral("DP-NEW0000");
    const QByteArray bytes = streamed([&](QDataStream &stream) { stream << source; });
    // The name takes 40 bytes, so 41 cuts inside the version number. The whole record has 170
    // bytes and the fields end at 128. The cuts from 132 to 167 lose only part of the end marker,
    // so the reader must not store any field before the marker has been read.
    for (qsizetype length = 41; length < bytes.size(); length += 7) {
        QDataStream in(bytes.left(length));
        in.setVersion(QDataStream::Qt_4_6);
        WzGlobalParameters read;
        fillExample(read);
        // Source and example both hold 900; without this change an overwritten update time would
        // look the same as a kept one.
        read.updated = 1;
        in >> read;
        QVERIFY(in.status() != QDataStream::Ok);
        QCOMPARE(read.id, QStringLiteral("DP-7gH2kQm"));
        QCOMPARE(read.updated, 1);
    }
}

void TestWzGlobalParameters::wrongEndMarkerKeepsTheFields()
{
    // The marker is complete but has an extra slash. Unlike a cut-off record, the data can be read
    // to the end, and the fields are then taken although the marker doesn't match.
    const QByteArray bytes = streamed([](QDataStream &stream) {
        stream << QStringLiteral("WzGlobalParameters") << qint32(2) << QStringLiteral("DP-2")
               << QStringLiteral("d") << QStringLiteral("c") << qint64(6) << true << true
               << QStringLiteral("/WzGlobalParameters/");
    });
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_6);
    WzGlobalParameters read;
    in >> read;
    QCOMPARE(read.id, QStringLiteral("DP-2"));
    QCOMPARE(read.updated, 6);
    QVERIFY(read.timeLimit);
    QVERIFY(read.locked);
}

void TestWzGlobalParameters::lockedRecordIsNotReevaluated()
{
    WzGlobalParameters record;
    fillExample(record);
    record.locked = true;
    // A text that differs from current serves as a probe: any work done by reevaluate() on the
    // locked record would replace it.
    record.restoreText = QStringLiteral("untouched");
    record.reevaluate(false);
    QCOMPARE(record.restoreText, QStringLiteral("untouched"));
    record.locked = false;
    // Once unlocked, passing true keeps the values: the current text becomes the restore text for
    // the reload, as with assignment.
    record.reevaluate(true);
    QCOMPARE(record.restoreText, record.current);
    QVERIFY(record.keepCurrent);
}

void TestWzGlobalParameters::substitutionWithoutWorkers_data()
{
    // "expected" is the result with evaluation off, "evaluated" the result of the same text with
    // it on.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("evaluated");
    QTest::newRow("references stay as typed") << "2+$a and $b[2]"
                                              << "2+$a and $b[2]"
                                              << "2+$a and $b[2]";
    // The marks on both sides go, and the braces stay unevaluated even in the third column. This
    // is how a text can show braces literally.
    QTest::newRow("shown braces become plain braces") << "!{1+2}!"
                                                      << "{1+2}"
                                                      << "{1+2}";
    // A lone "!!" is untouched. In "!!{x}!" only the closing mark goes, and the braces are again
    // shown and not evaluated.
    QTest::newRow("double exclamation marks stay") << "!! and !!{x}!"
                                                   << "!! and !!{x}"
                                                   << "!! and !!{x}";
    // With evaluation on, the braces and their content give way to the result 3, set between the
    // characters U+251C and U+2524.
    QTest::newRow("plain braces are evaluated only when asked") << "{1+2}"
                                                                << "{1+2}"
                                                                << "\u251C3\u2524";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestWzGlobalParameters::substitutionWithoutWorkers()
{
    // A record whose definition names no variable still has the shown-brace syntax: the entry
    // document calls this for every layout of a graphic with a record.
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QFETCH(QString, evaluated);
    WzGlobalParameters record;
    record.loadDefinition(QString(), QString(), false);
    // Both calls use the same record, so the first must leave nothing behind that changes the
    // second.
    QCOMPARE(record.substituteValues(text, false, 20), expected);
    QCOMPARE(record.substituteValues(text, true, 20), evaluated);
}

// Creates a main function with a QCoreApplication, so the tests need no display. The moc output is
// included after it because a class with Q_OBJECT declared in a source file needs its generated
// code in the same file.
QTEST_GUILESS_MAIN(TestWzGlobalParameters)
#include "tst_wzglobalparameters.moc"
