/*
 * Checks that records survive being written as bracketed key=value text and read back, both in the
 * verbose form (full keys under the record's name) and in the compact form (short keys under Rec).
 * The record classes are fixtures: each names its fields in exchange, and the mode decides whether
 * that one list registers, writes or reads them. Tests of short keys and splitting call the
 * archive directly, while the round trips go through toKeyedText and fromKeyedText.
 * probeVerboseDefault is the baseline that malformed input is measured against, and the slots
 * ending in _data supply the rows for the test they are named after.
 */
#include "WzKeyedArchive.h"
#include "NumberText.h"
#include "WzFileBase.h"
#include "WzPen.h"

#include <QScopeGuard>
#include <QTest>

#include <limits>
#include <random>

namespace {

// The record of the format's own example: a boolean w exchanged before an integer b.
class PairRecord : public WzFileBase
{
public:
    explicit PairRecord(const QString &name = QStringLiteral("N")) { setName(name); }
    // The order of the calls decides the short keys: w comes first and gets A, b gets B. The
    // output is sorted by full key instead, so the compact text lists B before A.
    void exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode) override
    {
        archive.exchangeBool(QStringLiteral("w"), w, mode);
        archive.exchangeInt(QStringLiteral("b"), b, mode);
    }
    bool w = true;
    int b = 1;
};

WzPen solidPen(int points)
{
    WzPen pen(Qt::SolidLine);
    pen.setWidthPoints(points);
    return pen;
}

// One field of every plain value form, to watch how each reads malformed text.
class ProbeRecord : public WzFileBase
{
public:
    ProbeRecord() { setName(QStringLiteral("Probe")); }
    // Short keys follow this order: flag A, count B, stamp C, ratio D, text E, mark F, colour G.
    // ~tail stands for itself and uses up no letter, so pen gets H. Adding or moving a field
    // shifts the letters after it, which breaks the compact texts expected below and changes what
    // an already written compact text means.
    void exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode) override
    {
        archive.exchangeBool(QStringLiteral("flag"), flag, mode);
        archive.exchangeInt(QStringLiteral("count"), count, mode);
        archive.exchangeInt64(QStringLiteral("stamp"), stamp, mode);
        archive.exchangeDouble(QStringLiteral("ratio"), ratio, mode);
        archive.exchangeString(QStringLiteral("text"), text, mode);
        archive.exchangeChar(QStringLiteral("mark"), mark, mode);
        archive.exchangeColor(QStringLiteral("colour"), colour, mode);
        archive.exchangeString(QStringLiteral("~tail"), tail, mode);
        archive.exchangePen(QStringLiteral("pen"), pen, mode);
    }
    bool flag = true;
    int count = 7;
    qint64 stamp = 1700000000;
    double ratio = 2.5;
    QString text = QStringLiteral("hello");
    QChar mark = QLatin1Char('x');
    QColor colour = QColor(10, 20, 30, 40);
    QString tail = QStringLiteral("end");
    WzPen pen = solidPen(2);
};

// A record that holds another record as one of its values.
class OuterRecord : public WzFileBase
{
public:
    OuterRecord() { setName(QStringLiteral("Outer")); }
    // The inner record travels as an ordinary string value holding its own complete text, in the
    // same mode as the outer one. When reading, toKeyedText returns only the empty frame, so if
    // the inner key is missing, fromKeyedText gets a text without entries and the inner fields
    // keep their values. The inner text is taken apart only after exchangeString has filled it in.
    void exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode) override
    {
        archive.exchangeString(QStringLiteral("title"), title, mode);
        QString innerText = inner.toKeyedText(WzKeyedArchive::Mode(mode));
        archive.exchangeString(QStringLiteral("inner"), innerText, mode);
        if (WzKeyedArchive::isReading(mode))
            inner.fromKeyedText(innerText);
        archive.exchangeFont(QStringLiteral("font"), font, mode);
    }
    QString title = QStringLiteral("outer");
    ProbeRecord inner;
    QFont font = QFont(QStringLiteral("Arial"), 10);
};

// QMap iterates in key order, so the expected strings list the entries sorted by key and not in
// the order of the input: leftover text under "ut1" comes after "a" and "b" even if it stood
// between them.
QString entriesText(const QMap<QString, QString> &entries)
{
    QStringList parts;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it)
        parts.append(it.key() + QLatin1String(" -> ") + it.value());
    return parts.join(QLatin1String(" ; "));
}

// What a ProbeRecord with its initial values writes. Entries are sorted by full key, and ~tail
// comes last because "~" sorts after the letters. Changing an initial value or adding a field to
// ProbeRecord means changing this text too.
const QString probeVerboseDefault = QStringLiteral("<|Probe=<|colour=10, 20, 30, 40|>\n"
                                                   "<|count=7|>\n"
                                                   "<|flag=T|>\n"
                                                   "<|mark=x|>\n"
                                                   "<|pen=2pt,1,0,0,0,255|>\n"
                                                   "<|ratio=2.5|>\n"
                                                   "<|stamp=1700000000|>\n"
                                                   "<|text=hello|>\n"
                                                   "<|~tail=end|>\n"
                                                   "|>");

} // namespace

class TestWzKeyedArchive : public QObject
{
    Q_OBJECT
private slots:
    void writesTheFormsOfTheExample_data();
    void writesTheFormsOfTheExample();
    void writesEveryValueFormInAnyLocale();
    void shortKeySequence_data();
    void shortKeySequence();
    void tildeKeysAreTheirOwnShortKeys();
    void splitsByBracketDepth_data();
    void splitsByBracketDepth();
    void hugeNestingEndsAsOnePiece();
    void readsBothFormsIntoTheSameFields_data();
    void readsBothFormsIntoTheSameFields();
    void degradesFieldByField_data();
    void degradesFieldByField();
    void keepsUnknownKeys();
    void valuesNeverAddFields_data();
    void valuesNeverAddFields();
    void randomValuesStayInTheirField();
    void nestedRecordsRoundTrip_data();
    void nestedRecordsRoundTrip();
    void int64BeyondDoublePrecision();
    void writtenFieldsReadBack_data();
    void writtenFieldsReadBack();
    void readingWrittenTextIsAFixedPoint();
    void unsetColoursReadBackUnset();
};

void TestWzKeyedArchive::writesTheFormsOfTheExample_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("verbose") << "N" << 0 << "<|N=<|b=1|>\n<|w=T|>\n|>";
    QTest::newRow("compact lists by full key") << "N" << 1 << "<|Rec=<|B=1|><|A=T|>|>";
    // Only the two writing modes produce entries; registering and reading leave the frame empty.
    QTest::newRow("register gives the frame") << "N" << 4 << "<|N=|>";
    QTest::newRow("read mode gives the frame") << "N" << 3 << "<|N=|>";
    // An empty name is replaced by ERROR in the verbose frame. The compact frame is Rec whatever
    // the name, so there the empty name leaves no trace.
    QTest::newRow("empty name") << "" << 0 << "<|ERROR=<|b=1|>\n<|w=T|>\n|>";
    QTest::newRow("empty name compact") << "" << 1 << "<|Rec=<|B=1|><|A=T|>|>";
}

void TestWzKeyedArchive::writesTheFormsOfTheExample()
{
    QFETCH(QString, name);
    QFETCH(int, mode);
    QFETCH(QString, expected);
    PairRecord record(name);
    QCOMPARE(record.toKeyedText(WzKeyedArchive::Mode(mode)), expected);
}

void TestWzKeyedArchive::writesEveryValueFormInAnyLocale()
{
    // Doubles are stored with "." whatever the locale; whole numbers have no separator at all.
    ProbeRecord record;
    QCOMPARE(record.toKeyedText(WzKeyedArchive::WriteVerbose), probeVerboseDefault);
    // The letters look shuffled because the entries keep the order of the full keys: colour is G,
    // count B, flag A, mark F, pen H, and so on. There are no line feeds between them, unlike in
    // the verbose form.
    QCOMPARE(record.toKeyedText(WzKeyedArchive::WriteCompact),
        QStringLiteral("<|Rec=<|G=10, 20, 30, 40|><|B=7|><|A=T|><|F=x|><|H=2pt,1,0,0,0,255|>"
                       "<|D=2.5|><|C=1700000000|><|E=hello|><|~tail=end|>|>"));
    record.ratio = -1.0 / 3.0;
    // The lowest int, written as a difference because 2147483648 does not fit an int. It is also
    // what an unreadable count becomes on reading, so the two cannot be told apart afterwards.
    record.count = -2147483647 - 1;
    const QString text = record.toKeyedText(WzKeyedArchive::WriteVerbose);
    QVERIFY2(text.contains(QLatin1String("<|ratio=-0.33333333|>")), qPrintable(text));
    QVERIFY2(text.contains(QLatin1String("<|count=-2147483648|>")), qPrintable(text));
}

// Keys count through 62 characters: capitals, small letters, then digits. One-character keys fill
// positions 1 to 62, two-character keys the next 62 * 62 = 3844, up to 3906, and three-character
// keys start at 3907. The last character turns fastest, so the first character of a
// three-character key changes after another 3844 keys, at 3907 + 3844 = 7751.
void TestWzKeyedArchive::shortKeySequence_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first") << 1 << "A";
    QTest::newRow("last capital") << 26 << "Z";
    QTest::newRow("first small letter") << 27 << "a";
    QTest::newRow("last one-character key") << 62 << "9";
    QTest::newRow("first two-character key") << 63 << "AA";
    QTest::newRow("second two-character key") << 64 << "AB";
    QTest::newRow("end of first two-character run") << 124 << "A9";
    QTest::newRow("start of second run") << 125 << "BA";
    QTest::newRow("last two-character key") << 3906 << "99";
    QTest::newRow("first three-character key") << 3907 << "AAA";
    QTest::newRow("second three-character key") << 3908 << "AAB";
    QTest::newRow("three-character run turns over") << 7751 << "BAA";
}

void TestWzKeyedArchive::shortKeySequence()
{
    QFETCH(int, position);
    QFETCH(QString, expected);
    WzKeyedArchive archive(QStringLiteral("N"));
    QString key;
    // Each call hands out the next key, even for a name that was asked for before, so the loop can
    // count with a single name.
    for (int i = 0; i < position; ++i)
        key = archive.shortKeyFor(QStringLiteral("k"));
    QCOMPARE(key, expected);
}

void TestWzKeyedArchive::tildeKeysAreTheirOwnShortKeys()
{
    WzKeyedArchive archive(QStringLiteral("N"));
    QCOMPARE(archive.shortKeyFor(QStringLiteral("first")), QStringLiteral("A"));
    QCOMPARE(archive.shortKeyFor(QStringLiteral("~own")), QStringLiteral("~own"));
    // "second" gets B and not C: the tilde key in between did not advance the sequence.
    QCOMPARE(archive.shortKeyFor(QStringLiteral("second")), QStringLiteral("B"));
}

// Text that belongs to no complete pair is kept under "ut" and the index of its piece, where
// complete pairs count as pieces too: in "<|a=1|>mid<|b=2|>" the pair a is piece 0, so "mid"
// becomes ut1. A complete pair without an equals sign is stored as Error -> Error, which loses its
// text.
void TestWzKeyedArchive::splitsByBracketDepth_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("junk before a pair") << "junk<|a=1|>"
                                        << "a -> 1 ; ut0 -> junk";
    QTest::newRow("junk after a pair") << "<|a=1|>tail"
                                       << "a -> 1 ; ut1 -> tail";
    QTest::newRow("junk between pairs") << "<|a=1|>mid<|b=2|>"
                                        << "a -> 1 ; b -> 2 ; ut1 -> mid";
    QTest::newRow("no equals") << "<|a|>"
                               << "Error -> Error";
    // Only the first equals sign separates key from value. Nested records depend on this, since
    // their values are full of further equals signs.
    QTest::newRow("second equals stays in the value") << "<|a=b=c|>"
                                                      << "a -> b=c";
    QTest::newRow("empty key and value") << "<|=|>"
                                         << " -> ";
    QTest::newRow("unterminated") << "<|a=1"
                                  << "ut0 -> <|a=1";
    QTest::newRow("junk then unterminated") << "x<|a=1"
                                            << "ut0 -> x ; ut1 -> <|a=1";
    // The unterminated tail is no entry, even where it happens to end in "|>".
    QTest::newRow("unterminated nest that ends in a close") << "<|a=1|><|b=<|c=2|>"
                                                            << "a -> 1 ; ut1 -> <|b=<|c=2|>";
    QTest::newRow("unterminated frame that ends in a close") << "<|N=<|a=1|>"
                                                             << "ut0 -> <|N=<|a=1|>";
    QTest::newRow("unterminated nest swallows the rest") << "<|a=1|><|b=<|c=2|>x"
                                                         << "a -> 1 ; ut1 -> <|b=<|c=2|>x";
    // A close with nothing open is leftover text and must not take the depth below zero; otherwise
    // the following "<|" would only bring it back to zero and b would not be seen as a pair.
    QTest::newRow("stray close") << "<|a=1|>|><|b=2|>"
                                 << "a -> 1 ; b -> 2 ; ut1 -> |>";
    // The single bar serves both brackets: "<|" at the first character and "|>" at the second. The
    // depth goes to 1 and back to 0, which makes a complete pair with no equals sign in it.
    QTest::newRow("overlapping pairs both count") << "<|>"
                                                  << "Error -> Error";
    QTest::newRow("nested record is one value") << "<|n=<|x=1|><|y=2|>|><|m=3|>"
                                                << "m -> 3 ; n -> <|x=1|><|y=2|>";
    QTest::newRow("line feeds are dropped") << "<|a=x\ny|>\n<|b=\n2|>\n"
                                            << "a -> xy ; b -> 2";
    QTest::newRow("later key replaces earlier") << "<|a=1|><|a=2|>"
                                                << "a -> 2";
    QTest::newRow("plain text only") << "just words"
                                     << "ut0 -> just words";
}

void TestWzKeyedArchive::splitsByBracketDepth()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(entriesText(WzKeyedArchive::parseEntries(text)), expected);
}

// 200000 open brackets check that nesting depth alone cannot bring the reader down; one that
// recursed for each level would risk running out of stack here.
void TestWzKeyedArchive::hugeNestingEndsAsOnePiece()
{
    const QString open = QStringLiteral("<|").repeated(200000);
    const QString unterminated = QStringLiteral("<|a=1|>") + open + QStringLiteral("b=2");
    const QMap<QString, QString> first = WzKeyedArchive::parseEntries(unterminated);
    QCOMPARE(first.size(), 2);
    // The whole unclosed tail is kept as one piece: 400000 characters of brackets plus the three
    // of "b=2".
    QCOMPARE(first.value(QStringLiteral("ut1")).size(), open.size() + 3);

    const QString balanced = open + QStringLiteral("x") + QStringLiteral("|>").repeated(200000);
    QCOMPARE(entriesText(WzKeyedArchive::parseEntries(balanced)), QStringLiteral("Error -> Error"));

    ProbeRecord record;
    // The key a and the leftover piece match no field of the record, so it must come out
    // unchanged.
    record.fromKeyedText(unterminated);
    QCOMPARE(record.toKeyedText(WzKeyedArchive::WriteVerbose), probeVerboseDefault);
}

void TestWzKeyedArchive::readsBothFormsIntoTheSameFields_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("verbose") << int(WzKeyedArchive::WriteVerbose);
    QTest::newRow("compact") << int(WzKeyedArchive::WriteCompact);
}

void TestWzKeyedArchive::readsBothFormsIntoTheSameFields()
{
    QFETCH(int, mode);
    ProbeRecord written;
    written.flag = false;
    written.count = -42;
    // 2^53 - 1 in magnitude, which a double still holds exactly. Larger stamps may lose their last
    // digits, as int64BeyondDoublePrecision shows.
    written.stamp = -9007199254740991LL;
    written.ratio = 0.000123456789;
    written.text = QStringLiteral("a, b; <|x=1|> ü \u2514");
    written.mark = QChar(0x2009);
    written.colour = QColor(255, 0, 128);
    // The field starts out as "end" in the record that reads, so this shows that an empty value is
    // written and read as empty instead of counting as missing.
    written.tail = QString();
    written.pen = solidPen(5);
    written.pen.setColor(Qt::red);
    const QString text = written.toKeyedText(WzKeyedArchive::Mode(mode));

    ProbeRecord read;
    read.fromKeyedText(text);
    QCOMPARE(read.flag, false);
    QCOMPARE(read.count, -42);
    QCOMPARE(read.stamp, -9007199254740991LL);
    QCOMPARE(read.ratio, 0.00012346); // eight decimals at most
    QCOMPARE(read.text, written.text);
    QCOMPARE(read.mark, written.mark);
    QCOMPARE(read.colour, written.colour);
    QCOMPARE(read.tail, QString());
    QCOMPARE(read.pen.toText(), written.pen.toText());
    QCOMPARE(QPen(read.pen), QPen(written.pen));
    // Holds even though ratio lost digits on the way: 0.000123456789 was already written as
    // 0.00012346, and that value writes the same text again.
    QCOMPARE(read.toKeyedText(WzKeyedArchive::Mode(mode)), text);
}

void TestWzKeyedArchive::degradesFieldByField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("changedLines");

    QTest::newRow("missing keys keep values") << "<|Probe=|>"
                                              << "";
    // The whole text is a single entry with the key Other, so the count inside it is part of a
    // value and is not seen as a field.
    QTest::newRow("another record name is not unwrapped") << "<|Other=<|count=5|>\n|>"
                                                          << "";
    QTest::newRow("unframed entries") << "<|count=5|>"
                                      << "<|count=5|>";
    QTest::newRow("short key under Rec") << "<|Rec=<|B=5|>|>"
                                         << "<|count=5|>";
    QTest::newRow("int truncates toward zero") << "<|count=-2.9|>"
                                               << "<|count=-2|>";
    // A number that cannot be read does not keep the old value: unreadable, too large and nan each
    // give the lowest int. The int64 and double rows below have fixed fallbacks of their own. That
    // differs from colours, pens and empty characters, where bad text leaves the field alone.
    QTest::newRow("int unreadable") << "<|count=many|>"
                                    << "<|count=-2147483648|>";
    QTest::newRow("int too large") << "<|count=1E20|>"
                                   << "<|count=-2147483648|>";
    QTest::newRow("int not a number") << "<|count=nan|>"
                                      << "<|count=-2147483648|>";
    QTest::newRow("int64 unreadable") << "<|stamp=soon|>"
                                      << "<|stamp=1000000000001|>";
    QTest::newRow("int64 too large") << "<|stamp=1E300|>"
                                     << "<|stamp=1000000000001|>";
    QTest::newRow("double unreadable") << "<|ratio=half|>"
                                       << "<|ratio=1000000000001.19995117|>";
    QTest::newRow("double with comma") << "<|ratio=0,75|>"
                                       << "<|ratio=0.75|>";
    // The field starts out true, so a changed line proves that the text was read as false and not
    // merely ignored.
    QTest::newRow("bool lower-case t") << "<|flag=t|>"
                                       << "<|flag=F|>";
    QTest::newRow("bool word") << "<|flag=True|>"
                               << "<|flag=F|>";
    QTest::newRow("bool empty") << "<|flag=|>"
                                << "<|flag=F|>";
    QTest::newRow("char empty keeps") << "<|mark=|>"
                                      << "";
    QTest::newRow("char takes the first") << "<|mark=yz|>"
                                          << "<|mark=y|>";
    // An unreadable colour keeps the field, as every other kind does; it used to become an
    // invalid colour, written as opaque black.
    QTest::newRow("colour of three parts keeps") << "<|colour=1, 2, 3|>"
                                                 << "";
    QTest::newRow("colour out of range keeps") << "<|colour=1,2,3,999|>"
                                               << "";
    QTest::newRow("colour unreadable part keeps") << "<|colour=1,x,3,4|>"
                                                  << "";
    // The empty text is what an unset colour writes.
    QTest::newRow("colour empty is unset") << "<|colour=|>"
                                           << "<|colour=|>";
    QTest::newRow("colour without blanks") << "<|colour=1,2,3,4|>"
                                           << "<|colour=1, 2, 3, 4|>";
    QTest::newRow("pen") << "<|pen=3pt,2,255,0,0,128|>"
                         << "<|pen=3pt,2,255,0,0,128|>";
    QTest::newRow("pen of five parts keeps") << "<|pen=3pt,2,255,0,0|>"
                                             << "";
    // The character "<" is written with a ">" after it. Alone, it would join the bar of the
    // closing "|>" into a new "<|" and leave the entry open. Reading takes just the first
    // character, so the filler drops away.
    QTest::newRow("char opening angle") << "<|mark=<>|>"
                                        << "<|mark=<>|>";
    QTest::newRow("string loses line feeds") << "<|text=a\nb|>"
                                             << "<|text=ab|>";
    QTest::newRow("no equals lands under Error") << "<|count|><|flag=F|>"
                                                 << "<|flag=F|>";
    QTest::newRow("junk around entries") << "xx<|count=3|>yy"
                                         << "<|count=3|>";
}

void TestWzKeyedArchive::degradesFieldByField()
{
    QFETCH(QString, text);
    QFETCH(QString, changedLines);
    ProbeRecord record;
    record.fromKeyedText(text);
    // Removes the frame's opening so that the first line is a bare entry like the others;
    // otherwise a changed colour would be reported with "<|Probe=" in front of it.
    const auto entryLines = [](QString text) {
        return text.remove(QLatin1String("<|Probe=")).split(QLatin1Char('\n'));
    };
    const QStringList before = entryLines(probeVerboseDefault);
    const QStringList after = entryLines(record.toKeyedText(WzKeyedArchive::WriteVerbose));
    // The lines are compared by index, which works only while both texts have one line for each
    // field. An empty changedLines means that nothing may differ.
    QCOMPARE(after.size(), before.size());
    QStringList changed;
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (after[i] != before[i])
            changed.append(after[i]);
    }
    QCOMPARE(changed.join(QLatin1Char(' ')), changedLines);
}

void TestWzKeyedArchive::keepsUnknownKeys()
{
    WzKeyedArchive archive(QStringLiteral("Probe"));
    ProbeRecord record;
    // Registering comes before parsing so that the archive already knows the record's keys and can
    // tell which ones in the text are unknown. The record takes up the letters A to H, so Z is
    // unknown as well and is kept under its own name.
    record.exchange(archive, WzKeyedArchive::Register);
    archive.parse(QStringLiteral("<|Probe=<|count=9|><|later=1|><|Z=2|>|>"), true);
    QCOMPARE(archive.valueText(QStringLiteral("later")), QStringLiteral("1"));
    QCOMPARE(archive.shortKey(QStringLiteral("later")), QStringLiteral("later"));
    QCOMPARE(archive.valueText(QStringLiteral("Z")), QStringLiteral("2"));
    record.exchange(archive, WzKeyedArchive::Read);
    QCOMPARE(record.count, 9);
    QCOMPARE(archive.status(), 0);

    WzKeyedArchive strict(QStringLiteral("Probe"));
    record.exchange(strict, WzKeyedArchive::Register);
    // With false as the second argument, parse drops the unknown key that the first archive kept.
    strict.parse(QStringLiteral("<|later=1|>"), false);
    QVERIFY(!strict.contains(QStringLiteral("later")));
}

void TestWzKeyedArchive::valuesNeverAddFields_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("readBack");
    // Balanced brackets survive; brackets that would end the entry early or leave it open
    // are broken so the value stays one field.
    QTest::newRow("plain") << "a|b<c>d"
                           << "a|b<c>d";
    QTest::newRow("balanced pair") << "|a|<|b|>|"
                                   << "|a|<|b|>|";
    QTest::newRow("nested record") << "<|N=<|x=1|>\n|>"
                                   << "<|N=<|x=1|>|>";
    // Written as it stands, the "|>" would end the text entry and "<|count=99" would begin an
    // entry of its own, setting count to 99. Both brackets lack a partner within the value, so the
    // bar of each is replaced by a broken bar, U+00A6.
    QTest::newRow("closes early") << "x|><|count=99"
                                  << "x\u00A6><\u00A6count=99";
    QTest::newRow("starts with a close") << "|>x"
                                         << "\u00A6>x";
    QTest::newRow("opens and never closes") << "|a|<|b|"
                                            << "|a|<\u00A6b|";
    // The "<" would join the bar of the entry's closing "|>". Unlike a single character, a string
    // cannot take a filler behind it without changing its value, so the angle itself is replaced.
    QTest::newRow("ends with an opening angle") << "a<"
                                                << "a\u2039";
    // The reader drops line feeds, which turns "|", line feed, ">" into a close. They therefore
    // have to go before the brackets are balanced. The pair behind it is complete and stays as it
    // is.
    QTest::newRow("line feed joins a bracket") << "x|\n><|count=99|>"
                                               << "x\u00A6><|count=99|>";
    QTest::newRow("many stray closes") << "|>|>|>"
                                       << "\u00A6>\u00A6>\u00A6>";
    // A settings file shared with other programs can hand over a font name or a text that
    // spans lines.
    QTest::newRow("line feed in a plain value") << "Times\nNew Roman"
                                                << "TimesNew Roman";
    QTest::newRow("line feed beside a bar") << "a|\nb"
                                            << "a|b";
}

void TestWzKeyedArchive::valuesNeverAddFields()
{
    QFETCH(QString, value);
    QFETCH(QString, readBack);
    for (const WzKeyedArchive::Mode mode :
        {WzKeyedArchive::WriteVerbose, WzKeyedArchive::WriteCompact}) {
        ProbeRecord written;
        written.text = value;
        const QString text = written.toKeyedText(WzKeyedArchive::Mode(mode));
        // The frame is the only entry at the outermost level. A bracket escaping from the value
        // would close the frame early or leave it open, and more pieces or a different one would
        // turn up here.
        QCOMPARE(WzKeyedArchive::parseEntries(text).size(), 1);
        ProbeRecord read;
        read.fromKeyedText(text);
        QCOMPARE(read.text, readBack);
        // The count=99 in some of the values would show here if it had become a field.
        QCOMPARE(read.count, 7);
        QCOMPARE(read.tail, QStringLiteral("end"));
        // What was written is what the record read from it writes again; a record held as a
        // text has its layout written only by the record itself.
        if (!value.contains(QStringLiteral("<|")))
            QCOMPARE(read.toKeyedText(WzKeyedArchive::Mode(mode)), text);
    }
}

void TestWzKeyedArchive::randomValuesStayInTheirField()
{
    // Values made of the characters that matter to the reader, in every arrangement a fixed
    // seed gives: each stays one field of its own length, and the fields around it survive.
    const QString pieces[]
        = {QStringLiteral("<|"), QStringLiteral("|>"), QStringLiteral("<"), QStringLiteral("|"),
            QStringLiteral(">"), QStringLiteral("="), QStringLiteral("\n"), QStringLiteral("a")};
    std::mt19937 generator(20240926);
    // Both ends are included, so 7 is the last index of pieces and has to follow its size. The
    // standard fixes the numbers the generator gives but not how a distribution maps them, so a
    // failing round may differ between standard libraries.
    std::uniform_int_distribution<int> piece(0, 7);
    std::uniform_int_distribution<int> length(0, 12);
    for (int round = 0; round < 3000; ++round) {
        QString value;
        for (int i = length(generator); i > 0; --i)
            value += pieces[piece(generator)];
        ProbeRecord written;
        written.text = value;
        const QString text = written.toKeyedText(
            round % 2 ? WzKeyedArchive::WriteCompact : WzKeyedArchive::WriteVerbose);
        QCOMPARE(WzKeyedArchive::parseEntries(text).size(), 1);
        ProbeRecord read;
        // Cleared first, so that the 7 and "end" checked below can only have come from the text.
        read.count = 0;
        read.tail.clear();
        read.fromKeyedText(text);
        // Broken brackets are replaced one character for one, so only the line feeds may shorten
        // the value.
        QCOMPARE(read.text.size(), QString(value).remove(QLatin1Char('\n')).size());
        QCOMPARE(read.count, 7);
        QCOMPARE(read.tail, QStringLiteral("end"));
    }
}

void TestWzKeyedArchive::nestedRecordsRoundTrip_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("innerFrame");
    QTest::newRow("verbose") << 0 << "<|inner=<|Probe=<|colour=";
    QTest::newRow("compact") << 1 << "<|B=<|Rec=<|G=";
}

void TestWzKeyedArchive::nestedRecordsRoundTrip()
{
    QFETCH(int, mode);
    QFETCH(QString, innerFrame);
    OuterRecord written;
    written.title = QStringLiteral("changed");
    written.inner.count = 123;
    // Balanced brackets inside a value inside a record inside a value: each level has to survive
    // the splitting of the levels around it.
    written.inner.text = QStringLiteral("<|deep=<|deeper=1|>|>");
    written.font = QFont(QStringLiteral("Times New Roman"), 17);
    const QString text = written.toKeyedText(WzKeyedArchive::Mode(mode));
    QVERIFY2(text.contains(innerFrame), qPrintable(text));

    OuterRecord read;
    read.fromKeyedText(text);
    QCOMPARE(read.title, written.title);
    QCOMPARE(read.inner.count, 123);
    QCOMPARE(read.inner.text, written.inner.text);
    QCOMPARE(read.font, written.font);
    QCOMPARE(read.toKeyedText(WzKeyedArchive::Mode(mode)), text);
}

void TestWzKeyedArchive::int64BeyondDoublePrecision()
{
    WzKeyedArchive archive(QStringLiteral("N"));
    // 2^53 + 1 = 9007199254740993 lies between two neighbouring doubles and is rounded to the even
    // one, 9007199254740992, because int64 values are written by way of a double.
    qint64 value = (qint64(1) << 53) + 1;
    archive.exchangeInt64(QStringLiteral("v"), value, WzKeyedArchive::WriteVerbose);
    QCOMPARE(archive.valueText(QStringLiteral("v")), QStringLiteral("9007199254740992"));
}

void TestWzKeyedArchive::writtenFieldsReadBack_data()
{
    QTest::addColumn<QChar>("mark");
    QTest::addColumn<QString>("penWidth");
    QTest::addColumn<bool>("widthAsTyped");
    // A lone "<" came back as "\u2039"; a width typed with a stray comma wrote a pen text of
    // seven or more parts, which the reader refused whole. Such a width is written as the
    // points it was read as.
    QTest::newRow("char opening angle") << QChar('<') << "2pt" << true;
    QTest::newRow("char bar") << QChar('|') << "2pt" << true;
    QTest::newRow("char closing angle") << QChar('>') << "2pt" << true;
    QTest::newRow("width with a decimal comma") << QChar('x') << "1,5pt" << true;
    QTest::newRow("width with a trailing comma") << QChar('x') << "5,pt" << false;
    QTest::newRow("width with a leading comma") << QChar('x') << ",5pt" << false;
    QTest::newRow("width with two commas") << QChar('x') << "1,5,pt" << false;
    QTest::newRow("width of commas only") << QChar('x') << ",,," << false;
}

void TestWzKeyedArchive::writtenFieldsReadBack()
{
    QFETCH(QChar, mark);
    QFETCH(QString, penWidth);
    QFETCH(bool, widthAsTyped);
    for (const WzKeyedArchive::Mode mode :
        {WzKeyedArchive::WriteVerbose, WzKeyedArchive::WriteCompact}) {
        ProbeRecord written;
        written.mark = mark;
        written.pen.setWidthFromText(penWidth);
        // Differs from the initial black, so a reader that refused the pen text as a whole would
        // be noticed by its colour.
        written.pen.setColor(QColor(1, 2, 3, 4));
        const QString text = written.toKeyedText(WzKeyedArchive::Mode(mode));
        // The width is the first part of the pen's value, so it stands between the equals sign and
        // a comma if it was written as typed.
        QCOMPARE(text.contains(QLatin1Char('=') + penWidth + QLatin1Char(',')), widthAsTyped);

        ProbeRecord read;
        read.fromKeyedText(text);
        QCOMPARE(read.mark, mark);
        QCOMPARE(read.pen.color(), QColor(1, 2, 3, 4));
        QCOMPARE(read.pen.widthPoints(), written.pen.widthPoints());
        QCOMPARE(read.toKeyedText(WzKeyedArchive::Mode(mode)), text);
    }
}

void TestWzKeyedArchive::readingWrittenTextIsAFixedPoint()
{
    // Whatever text a record was read from, the text it then writes reads back into a fresh
    // record that writes the very same text: write(read(write(x))) = write(x). The pieces are
    // what the reader and the value forms react to, in every arrangement a fixed seed gives.
    const QString pieces[] = {QStringLiteral("<|"), QStringLiteral("|>"), QStringLiteral("<"),
        QStringLiteral("|"), QStringLiteral(">"), QStringLiteral("="), QStringLiteral("\n"),
        QStringLiteral(","), QStringLiteral(", "), QStringLiteral("5"), QStringLiteral("-1"),
        QStringLiteral("255"), QStringLiteral(".5"), QStringLiteral("pt"), QStringLiteral("x"),
        QStringLiteral("T"), QStringLiteral("nan"), QStringLiteral("1e400"),
        QStringLiteral("<|Probe="), QStringLiteral("<|Outer="), QStringLiteral("<|Rec="),
        QStringLiteral("<|inner="), QStringLiteral("<|text="), QStringLiteral("<|mark="),
        QStringLiteral("<|colour="), QStringLiteral("<|pen="), QStringLiteral("<|count="),
        QStringLiteral("<|font="), QStringLiteral("<|~tail="), QStringLiteral("<|A="),
        QStringLiteral("<|B="), QStringLiteral("<|G="), QStringLiteral("<|H="),
        QStringLiteral("Arial,12,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"), QStringLiteral("1,2,3,4"),
        QStringLiteral("2pt,1,0,0,0,255")};
    // Taken from the array so that added pieces are drawn as well; the distribution includes its
    // upper end, hence the minus one.
    constexpr int pieceCount = int(std::size(pieces));
    std::mt19937 generator(20261217);
    std::uniform_int_distribution<int> piece(0, pieceCount - 1);
    std::uniform_int_distribution<int> length(0, 16);
    // Fonts that QFont refuses say so on the console, thousands of times here.
    const QtMessageHandler previous
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    // A failing QVERIFY2 returns from the middle of the loop, so the guard is what puts the former
    // message handler back in that case too.
    const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    for (int round = 0; round < 4000; ++round) {
        QString text;
        for (int i = length(generator); i > 0; --i)
            text += pieces[piece(generator)];
        // round % 2 picks the form and round % 4 the source of the record, so four rounds in a row
        // cover both forms with both sources: read and verbose, read and compact, typed and
        // verbose, typed and compact.
        const WzKeyedArchive::Mode mode
            = round % 2 ? WzKeyedArchive::WriteCompact : WzKeyedArchive::WriteVerbose;

        // Half the records are read from the text, half have it typed into their fields (where
        // a line feed is lost on reading, as the format says).
        OuterRecord first;
        if (round % 4 < 2) {
            first.fromKeyedText(text);
        } else {
            text.remove(QLatin1Char('\n'));
            first.title = text;
            first.inner.text = text;
            // back() must not be called on an empty string, which a length of 0 or the removal of
            // line feeds can leave; the opening angle is then used, as the character that needs
            // special writing.
            first.inner.mark = text.isEmpty() ? QChar('<') : text.back();
            first.inner.pen.setWidthFromText(text.left(6));
        }
        const QString written = first.toKeyedText(WzKeyedArchive::Mode(mode));
        OuterRecord second;
        second.fromKeyedText(written);
        QVERIFY2(second.toKeyedText(WzKeyedArchive::Mode(mode)) == written,
            qPrintable(QStringLiteral("from %1\nwrote %2\nthen %3")
                           .arg(text, written, second.toKeyedText(WzKeyedArchive::Mode(mode)))));
    }
}

void TestWzKeyedArchive::unsetColoursReadBackUnset()
{
    // An unset colour has the components of opaque black; written as those, it came back black.
    for (const WzKeyedArchive::Mode mode :
        {WzKeyedArchive::WriteVerbose, WzKeyedArchive::WriteCompact}) {
        ProbeRecord written;
        // The reading record starts with a valid colour and a black pen, so both must really be
        // unset by the text; a value that was merely skipped would stay valid and fail below.
        written.colour = QColor();
        written.pen.setColor(QColor());
        const QString text = written.toKeyedText(WzKeyedArchive::Mode(mode));

        ProbeRecord read;
        read.fromKeyedText(text);
        QVERIFY(!read.colour.isValid());
        QVERIFY(!read.pen.color().isValid());
        QCOMPARE(read.toKeyedText(WzKeyedArchive::Mode(mode)), text);
    }
}

QTEST_GUILESS_MAIN(TestWzKeyedArchive)
#include "tst_wzkeyedarchive.moc"
