/*
 * Checks how a WzLOptions record is written to and read from its stored forms: the versioned
 * QDataStream form, an older little-endian record, keyed text and a QSettings group. The helpers
 * supply the input bytes and a changed record, and the tests compare whole records with
 * operator==. Where input has to be refused, the target starts out as changedOptions(), so a read
 * that merely resets a field to its default shows up too. Bytes and keys are also compared with
 * values spelled out by hand, because a round trip passes even when writer and reader change
 * together.
 */
#include "StreamVersionScope.h"
#include "WzKeyedArchive.h"
#include "WzLOptions.h"

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QGuiApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <bit>

namespace {

// The old single-graphic record, written byte by byte: little-endian numbers, a string as its
// length byte and its bytes, booleans as one byte.
class LegacyWriter
{
public:
    // The length takes a single byte, so "WzLqOptions" becomes 0B followed by its 11 characters.
    // The writing methods return the object itself, which lets a record be chained in field order.
    LegacyWriter &string(const QByteArray &text)
    {
        m_bytes.append(char(text.size()));
        m_bytes.append(text);
        return *this;
    }
    LegacyWriter &u16(quint16 value) { return little(value, 2); }
    LegacyWriter &i32(qint32 value) { return little(quint32(value), 4); }
    // bit_cast passes on the bit pattern of the double as an integer for little() to cut up; a
    // plain conversion would turn 0.65 into 0.
    LegacyWriter &f64(double value) { return little(std::bit_cast<quint64>(value), 8); }
    LegacyWriter &flag(bool value)
    {
        m_bytes.append(char(value ? 1 : 0));
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }

private:
    // Shifting by 8 more bits per round puts the lowest byte first, whatever the byte order of the
    // machine: 900 is 0x384 and goes out as 84 03 00 00 when count is 4.
    LegacyWriter &little(quint64 value, int count)
    {
        for (int i = 0; i < count; ++i)
            m_bytes.append(char((value >> (8 * i)) & 0xFF));
        return *this;
    }
    QByteArray m_bytes;
};

// A legacy record in the order of the old format, with the sizes the issue names.
QByteArray legacyRecord(const QByteArray &name = "WzLqOptions", quint16 version = 1)
{
    // With the default name the record has 152 bytes: 14 for name and version, 86 from there
    // through HideHydrogenBond and 52 for the rest. Nothing in the bytes marks a field, so the
    // order of these calls is the format itself.
    LegacyWriter writer;
    writer.string(name).u16(version);
    writer.i32(2); // EquilibriumArrow
    // The nine values all differ, so fields read in the wrong order show up: the fourth, 0.625,
    // has to arrive in LevelSub and the last, 0.5625, in TextPhase.
    for (double value : {4.0, 0.25, 0.375, 0.625, 0.125, 0.75, 0.8125, 0.6875, 0.5625})
        writer.f64(value); // ArrowWidth .. TextPhase
    writer.f64(3.5); // TextFrontNum
    writer.flag(false); // ItalicPhase
    writer.flag(true); // HideHydrogenBond
    writer.i32(900).i32(300).i32(1000); // StructuralBondLen, NonStructBondLen, BenzeneSize
    writer.f64(0.65).i32(0); // BenzeneRatio, BenzeneBondStyle
    writer.flag(false).flag(false); // UseUnbondedPairs, ShowUnbondedPairs
    writer.i32(2).i32(1).i32(500); // ShowChargeOption, CoordintateArrowStyle, Spacing
    writer.flag(false).flag(true).flag(true); // UsePh, ShowAllElectrons, ShowNothing
    writer.i32(80).i32(15); // DotSize, LineWidth
    writer.flag(false).flag(true).flag(false); // AutoRing, ShowCoordinateBondArrow, ...Charge
    return writer.bytes();
}

WzLOptions changedOptions()
{
    WzLOptions options;
    options.HideHydrogenBond = true;
    options.StructuralBondLen = 44;
    options.NonStructBondLen = 7;
    options.BenzeneSize = 93;
    options.BenzeneRatio = 0.9;
    options.BenzeneBondStyle = 0;
    options.UseUnbondedPairs = false;
    options.ShowUnbondedPairs = false;
    options.ShowChargeOption = 2;
    options.CoordintateArrowStyle = 3;
    options.Spacing = 11;
    options.UsePh = false;
    options.ShowAllElectrons = true;
    options.ShowNothing = true;
    options.DotSize = 2;
    options.LineWidth = 3;
    options.TextFrontNum = 1.25;
    options.AutoRing = false;
    // This font has to differ from wzmOptions.Font below, or the settings test could not tell
    // whether one had overwritten the other.
    options.fontColor.font = QFont(QStringLiteral("Courier New"), 17);
    options.fontColor.color = QColor(10, 20, 30);
    options.ShowCoordinateBondArrow = true;
    options.ShowCoordinateBondCharge = false;
    options.wzmOptions.TextSub = 0.7;
    options.wzmOptions.EquilibriumArrow = 4;
    options.wzmOptions.Font = QFont(QStringLiteral("Georgia"), 9);
    return options;
}

// Qt's encoding of types such as QFont depends on the stream version, so the tests that read these
// bytes set storedStreamVersion as well.
QByteArray streamed(const WzLOptions &options)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(storedStreamVersion);
    out << options;
    return bytes;
}

// QDataStream writes a QString as a 32-bit byte count and then UTF-16, so "WzLOptions" takes 4 +
// 20 bytes. The tests use this to build names and end markers and to work out where they lie.
QByteArray stringBytes(const QString &text)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(storedStreamVersion);
    out << text;
    return bytes;
}

} // namespace

// Qt Test runs initTestCase() first and then the tests in the order of their declaration; a slot
// ending in _data supplies the rows for the test of the same name.
class TestWzLOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaults();
    void copyKeepsTheName();
    void streamRoundTrip();
    void streamLayout();
    void olderVersionIsSkippedWhole();
    void damagedStreamLeavesTheRecord_data();
    void damagedStreamLeavesTheRecord();
    void truncatedStreamsLeaveTheRecord();
    void legacyRecordScalesItsSizes();
    void legacyRecordRefused_data();
    void legacyRecordRefused();
    void keyedRoundTrip();
    void keyedKeysAreTheStoredOnes();
    void keyedTextWithoutChemistryOptions();
    void settingsOfAnEmptyGroup();
    void settingsRoundTripKeepsBothFontsAndTheRatio();

private:
    QTemporaryDir m_settingsFolder;
};

// All of this has to happen before the first QSettings object is made, since setPath() does not
// affect existing ones. The INI format keeps the values in a file below the temporary folder,
// which goes away together with the test object.
void TestWzLOptions::initTestCase()
{
    QVERIFY(m_settingsFolder.isValid());
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsFolder.path());
    QCoreApplication::setOrganizationName(QStringLiteral("Volqen"));
    QCoreApplication::setApplicationName(QStringLiteral("LattoraOptionsTest"));
}

void TestWzLOptions::defaults()
{
    const WzLOptions options;
    QCOMPARE(options.name(), QStringLiteral("WzLOptions"));
    QCOMPARE(options.StructuralBondLen, 30);
    QCOMPARE(options.NonStructBondLen, 15);
    QCOMPARE(options.BenzeneSize, 50);
    QCOMPARE(options.BenzeneRatio, 0.8);
    QCOMPARE(options.BenzeneBondStyle, 1);
    QCOMPARE(options.ShowChargeOption, 1);
    QCOMPARE(options.Spacing, 5);
    QCOMPARE(options.DotSize, 4);
    QCOMPARE(options.TextFrontNum, 2.0);
    QVERIFY(options.UseUnbondedPairs && options.ShowUnbondedPairs && options.UsePh);
    QVERIFY(options.AutoRing && options.ShowCoordinateBondCharge);
    QVERIFY(!options.HideHydrogenBond && !options.ShowAllElectrons && !options.ShowNothing);
    QVERIFY(!options.ShowCoordinateBondArrow);
    QCOMPARE(options.fontColor.font.family(), QStringLiteral("Arial"));
    QCOMPARE(options.fontColor.font.pointSize(), 14);
    // A default record has no colour of its own yet; black comes in only through loadSettings().
    QVERIFY(!options.fontColor.color.isValid());
    QVERIFY(options.wzmOptions == WzMOptions());
}

// The name belongs to the object and not to its value: assignment leaves "Other" in place, the
// copy constructor starts again with "WzLOptions", and operator== ignores the difference.
void TestWzLOptions::copyKeepsTheName()
{
    WzLOptions options;
    options.setName(QStringLiteral("Other"));
    options = changedOptions();
    QCOMPARE(options.name(), QStringLiteral("Other"));
    QVERIFY(options == changedOptions());
    const WzLOptions copy(options);
    QCOMPARE(copy.name(), QStringLiteral("WzLOptions"));
    QVERIFY(copy == options);
}

void TestWzLOptions::streamRoundTrip()
{
    // Four more bytes follow the record, so reading 7 afterwards proves that the reader stopped
    // exactly at its end. The length is given because the literal begins with zero bytes, where
    // QByteArray would otherwise stop.
    const QByteArray bytes = streamed(changedOptions()) + QByteArray("\0\0\0\x07", 4);
    QDataStream in(bytes);
    in.setVersion(storedStreamVersion);
    WzLOptions read;
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(read == changedOptions());
    qint32 next = 0;
    in >> next;
    QCOMPARE(next, 7);
}

// Pins the start and the end of the stream and leaves the middle to the round trip.
void TestWzLOptions::streamLayout()
{
    const QByteArray bytes = streamed(WzLOptions());
    QByteArray expected = stringBytes(QStringLiteral("WzLOptions"));
    expected += '\x02';
    // A false flag comes first, then 0x1e, 0x0f and 0x32 in big-endian order, which are the
    // default sizes 30, 15 and 50.
    expected += QByteArray::fromHex("00"
                                    "0000001e"
                                    "0000000f"
                                    "00000032");
    QVERIFY(bytes.startsWith(expected));
    QVERIFY(bytes.endsWith(stringBytes(QStringLiteral("/WzLOptions/"))));
}

// A version 1 record is passed over, not converted: the target keeps its values, the status stays
// Ok, and the stream stands right behind the end marker, where 0x2a is read as 42.
void TestWzLOptions::olderVersionIsSkippedWhole()
{
    QByteArray bytes = stringBytes(QStringLiteral("WzLOptions"));
    bytes += '\x01';
    // These 17 bytes are shorter than a current body, so the reader cannot skip by a known size
    // and has to look for the end marker.
    bytes += QByteArray::fromHex("0000001e"
                                 "0000000f"
                                 "3ff0000000000000"
                                 "01");
    bytes += stringBytes(QStringLiteral("/WzLOptions/"));
    bytes += QByteArray::fromHex("0000002a");
    QDataStream in(bytes);
    in.setVersion(storedStreamVersion);
    WzLOptions read = changedOptions();
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(read == changedOptions());
    qint32 next = 0;
    in >> next;
    QCOMPARE(next, 42);
}

void TestWzLOptions::damagedStreamLeavesTheRecord_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QDataStream::Status>("status");
    const QByteArray good = streamed(WzLOptions());
    const QByteArray marker = stringBytes(QStringLiteral("/WzLOptions/"));
    // The replacement marker has the same length as the real one, so the stream does not run short
    // and the text alone gives it away.
    QByteArray wrongMarker = good.left(good.size() - marker.size());
    wrongMarker += stringBytes(QStringLiteral("/WzLOptionz/"));
    QTest::newRow("wrong end marker") << wrongMarker << QDataStream::ReadCorruptData;
    QByteArray otherName = good;
    // The pattern includes the length bytes, so the end marker, which is two characters longer,
    // does not match and the leading name alone changes. A name differing just in case is refused,
    // yet the status stays Ok.
    otherName.replace(
        stringBytes(QStringLiteral("WzLOptions")), stringBytes(QStringLiteral("wzLOptions")));
    QTest::newRow("other name") << otherName << QDataStream::Ok;
    QByteArray olderWithoutMarker = stringBytes(QStringLiteral("WzLOptions"));
    // The first of the 40 bytes stands where the version belongs and reads as 1; the other 39 hold
    // no end marker, so the search for it fails.
    olderWithoutMarker += QByteArray(40, '\x01');
    olderWithoutMarker[olderWithoutMarker.size() - 40] = '\x01';
    QTest::newRow("older version without an end marker")
        << olderWithoutMarker << QDataStream::ReadCorruptData;
    QTest::newRow("empty") << QByteArray() << QDataStream::ReadPastEnd;
}

void TestWzLOptions::damagedStreamLeavesTheRecord()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QDataStream::Status, status);
    QDataStream in(bytes);
    in.setVersion(storedStreamVersion);
    WzLOptions read = changedOptions();
    in >> read;
    QCOMPARE(in.status(), status);
    QVERIFY(read == changedOptions());
}

void TestWzLOptions::truncatedStreamsLeaveTheRecord()
{
    const QByteArray bytes = streamed(WzLOptions());
    // The loop stops one short of the full size, because the complete record would rightly replace
    // the target. A cut within the end marker counts as damage too, although all fields are there
    // by then.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        QDataStream in(bytes.left(length));
        in.setVersion(storedStreamVersion);
        WzLOptions read = changedOptions();
        in >> read;
        QVERIFY2(read == changedOptions(), qPrintable(QString::number(length)));
    }
}

void TestWzLOptions::legacyRecordScalesItsSizes()
{
    QByteArray bytes = legacyRecord();
    // The stream keeps its default big-endian order, so readLegacyStream() has to see to the
    // little-endian numbers itself.
    QDataStream in(bytes);
    WzLOptions read;
    const WzLOptions before;
    QVERIFY(read.readLegacyStream(in));
    QCOMPARE(in.atEnd(), true);
    // The old sizes shrink by different factors: 900 becomes 30, 300 becomes 15, 1000 becomes 50,
    // 500 becomes 5, 80 becomes 4 and the line width 15 becomes 1. Ratios and styles are taken
    // over unscaled.
    QCOMPARE(read.StructuralBondLen, 30);
    QCOMPARE(read.NonStructBondLen, 15);
    QCOMPARE(read.BenzeneSize, 50);
    QCOMPARE(read.Spacing, 5);
    QCOMPARE(read.DotSize, 4);
    QCOMPARE(read.LineWidth, 1.0);
    QCOMPARE(read.wzmOptions.EquilibriumArrow, 2);
    QCOMPARE(read.wzmOptions.ArrowWidth, 4.0);
    QCOMPARE(read.wzmOptions.LevelSub, 0.625);
    QCOMPARE(read.wzmOptions.TextPhase, 0.5625);
    QVERIFY(!read.wzmOptions.ItalicPhase);
    QCOMPARE(read.TextFrontNum, 3.5);
    QVERIFY(read.HideHydrogenBond);
    QCOMPARE(read.BenzeneRatio, 0.65);
    QCOMPARE(read.BenzeneBondStyle, 0);
    QVERIFY(!read.UseUnbondedPairs && !read.ShowUnbondedPairs);
    QCOMPARE(read.ShowChargeOption, 2);
    QCOMPARE(read.CoordintateArrowStyle, 1);
    QVERIFY(!read.UsePh && read.ShowAllElectrons && read.ShowNothing);
    QVERIFY(!read.AutoRing && read.ShowCoordinateBondArrow && !read.ShowCoordinateBondCharge);
    // The old record carries no font, colour or other chemistry options.
    QCOMPARE(read.fontColor, before.fontColor);
    QCOMPARE(read.wzmOptions.Font, before.wzmOptions.Font);
}

void TestWzLOptions::legacyRecordRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("other name") << legacyRecord("WzLOptions");
    QTest::newRow("version 0") << legacyRecord("WzLqOptions", 0);
    // 0x8000 is -32768 when read as a signed 16-bit number.
    QTest::newRow("negative version") << legacyRecord("WzLqOptions", 0x8000);
    const QByteArray whole = legacyRecord();
    // The first 100 bytes reach through HideHydrogenBond, so the data ends just where
    // StructuralBondLen should begin.
    QTest::newRow("ends in the sizes") << whole.left(100);
    QTest::newRow("last flag missing") << whole.left(whole.size() - 1);
    QTest::newRow("empty") << QByteArray();
}

void TestWzLOptions::legacyRecordRefused()
{
    QFETCH(QByteArray, bytes);
    QDataStream in(bytes);
    WzLOptions read = changedOptions();
    QVERIFY(!read.readLegacyStream(in));
    QVERIFY(read == changedOptions());
}

void TestWzLOptions::keyedRoundTrip()
{
    // fromKeyedText() is not told the mode, so it has to recognise long and short keys from the
    // text.
    for (const WzKeyedArchive::Mode mode :
        {WzKeyedArchive::WriteVerbose, WzKeyedArchive::WriteCompact}) {
        WzLOptions written = changedOptions();
        const QString text = written.toKeyedText(mode);
        WzLOptions read;
        read.fromKeyedText(text);
        QVERIFY2(read == changedOptions(), qPrintable(text));
    }
}

void TestWzLOptions::keyedKeysAreTheStoredOnes()
{
    WzLOptions options;
    const QString text = options.toKeyedText(WzKeyedArchive::WriteVerbose);
    QVERIFY(text.startsWith(QStringLiteral("<|WzLOptions=")));
    const QStringList keys = {"HideHydrogenBond", "StructuralBondLen", "NonStructBondLen",
        "BenzeneSize", "BenzeneRatio", "BenzeneBondStyle", "UseUnbondedPairs", "ShowUnbondedPairs",
        "ShowChargeOption", "CoordintateArrowStyle", "Spacing", "UsePh", "ShowAllElectrons",
        "ShowNothing", "DotSize", "LineWidth", "TextFrontNum", "AutoRing", "Font.font",
        "Font.color", "ShowCoordinateBondArrow", "ShowCoordinateBondCharge", "wzmOptions"};
    // The exchange order fixes the short keys of the compact form.
    WzKeyedArchive archive(options.name());
    options.exchange(archive, WzKeyedArchive::Register);
    // Short keys are letters counted from A, so HideHydrogenBond is A, DotSize is O and
    // wzmOptions, the 23rd, is W. A key put in between would move the letters behind it and change
    // the meaning of compact texts already stored.
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QVERIFY2(text.contains(QStringLiteral("<|") + keys.at(i) + QLatin1Char('=')),
            qPrintable(keys.at(i)));
        QCOMPARE(archive.shortKey(keys.at(i)), QString(QChar(char16_t(u'A' + i))));
    }
    QVERIFY(text.contains(QStringLiteral("<|wzmOptions=<|WzMOptions=")));
}

// A nested record missing from the text keeps its current values and is not reset to defaults.
void TestWzLOptions::keyedTextWithoutChemistryOptions()
{
    WzLOptions read = changedOptions();
    read.fromKeyedText(QStringLiteral("<|WzLOptions=<|DotSize=5|>|>"));
    QCOMPARE(read.DotSize, 5);
    QVERIFY(read.wzmOptions == changedOptions().wzmOptions);
}

// Values missing from the group are overwritten with fallbacks, and these are not all the
// constructor's: Times New Roman 12 in place of Arial 14, black in place of no colour, and 0.75 in
// place of 0.8.
void TestWzLOptions::settingsOfAnEmptyGroup()
{
    WzLOptions options = changedOptions();
    options.loadSettings(QStringLiteral("Empty"));
    QCOMPARE(options.fontColor.color, QColor(QStringLiteral("black")));
    QCOMPARE(options.fontColor.font.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(options.fontColor.font.pointSize(), 12);
    QCOMPARE(options.BenzeneRatio, 0.75);
    QCOMPARE(options.StructuralBondLen, 30);
    QVERIFY(options.UsePh && options.AutoRing && !options.ShowNothing);
    QVERIFY(options.wzmOptions == WzMOptions());
}

void TestWzLOptions::settingsRoundTripKeepsBothFontsAndTheRatio()
{
    // Both option records keep their font under "Font" in the one group: after a save and a
    // load each still has its own, and the benzene ratio comes back as saved.
    const WzLOptions saved = changedOptions();
    QVERIFY(saved.fontColor.font != saved.wzmOptions.Font);
    saved.saveSettings(QStringLiteral("Default"));
    WzLOptions loaded;
    loaded.loadSettings(QStringLiteral("Default"));
    QVERIFY(loaded == saved);
    QCOMPARE(loaded.BenzeneRatio, 0.9);
    QCOMPARE(loaded.fontColor.font.family(), QStringLiteral("Courier New"));
    QCOMPARE(loaded.wzmOptions.Font.family(), QStringLiteral("Georgia"));

    // Reads the stored keys directly, which the round trip above cannot check: the plain "Font"
    // key belongs to fontColor, and the spelling "CoordintateArrowStyle" is part of the stored
    // format.
    QSettings settings;
    settings.beginGroup(QStringLiteral("Default"));
    QCOMPARE(settings.value(QStringLiteral("CoordintateArrowStyle")).toInt(), 3);
    QCOMPARE(settings.value(QStringLiteral("Font")).value<QFont>().family(),
        QStringLiteral("Courier New"));
}

// Creates the application object, which QFont needs, before the tests run. The .moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestWzLOptions)
#include "tst_wzloptions.moc"
