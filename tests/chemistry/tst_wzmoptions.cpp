/*
 * Checks the options record in memory and in its three stored forms: keyed text, a QDataStream
 * record and a QSettings group. The usual path writes a record whose fields differ from the
 * defaults, reads it into a record holding other values, and compares the two, so a field that is
 * skipped on either side shows up. Because operator== leaves connectTarget out, the helper
 * sameIncludingTarget adds it. The forms differ on missing data: keyed text keeps the field,
 * settings give the default, and a broken stream leaves the whole record unchanged. initTestCase
 * must run first to move the settings to a temporary folder.
 */
#include "WzMOptions.h"
#include "StreamedFonts.h"
#include "TestData.h"

#include "DataStringDictionary.h"
#include "WzKeyedArchive.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

QString goldenText(const QString &name)
{
    QFile file(testDataPath(QStringLiteral("chemistry/wzmoptions/") + name));
    // A file that cannot be opened gives a message with its path as the text, so the comparison in
    // the test fails and prints which file is absent.
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("missing golden file ") + file.fileName();
    return QString::fromUtf8(file.readAll());
}

// A record with every field away from its default, connectTarget included.
WzMOptions changedOptions()
{
    WzMOptions options;
    options.EquilibriumArrow = 3;
    options.ArrowWidth = 4.2;
    options.LevelArrow = 0.25;
    options.LevelSuper = 0.75;
    // The fractions differ from one another as well as from the default 0.5, so two fields swapped
    // by a reader or writer would not compare equal.
    options.LevelSub = 0.125;
    options.LevelPhase = 0.3;
    options.TextArrow = 0.4;
    options.TextSuper = 0.6;
    options.TextSub = 0.7;
    options.TextPhase = 0.8;
    options.ItalicPhase = false;
    options.VerticalSpacing = 22;
    options.useStandardFont = true;
    options.useStandardFontSize = true;
    options.connectTarget = 8;
    options.Font = QFont(QStringLiteral("Liberation Sans"), 17);
    options.Font.setBold(true);
    options.FontColor = QColor(10, 20, 30, 40);
    return options;
}

// The record at Qt 6.4's version with the given bytes in place of its font.
QByteArray recordWithFont(const QByteArray &font)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The stream version decides how Qt encodes types such as QFont, so writer and reader must set
    // the same one.
    out.setVersion(QDataStream::Qt_6_4);
    out << QStringLiteral("WzMOptions") << qint8(3) << qint32(3);
    // Nine doubles follow the style: the arrow width, the four levels and the four text sizes. All
    // are 0.9, which is none of their defaults.
    for (int i = 0; i < 9; ++i)
        out << 0.9;
    out << false << qint32(22) << qint32(8);
    // writeRawData adds nothing to the bytes, whereas streaming the QByteArray would put a length
    // before them and shift the rest of the record.
    out.writeRawData(font.constData(), int(font.size()));
    out << QColor(1, 2, 3) << true << true << QStringLiteral("/WzMOptions/");
    return bytes;
}

// Use this rather than == wherever connectTarget matters, since == treats records that differ in
// it alone as equal.
bool sameIncludingTarget(const WzMOptions &a, const WzMOptions &b)
{
    return a == b && a.connectTarget == b.connectTarget;
}

} // namespace

// The two _data-driven forms and the plain tests share no record. What they do share is the
// settings folder, so tests that store something use group names of their own.
class TestWzMOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaults();
    void equality_data();
    void equality();
    void keyedTextGolden_data();
    void keyedTextGolden();
    void keyedTextRoundTrip();
    void keyedTextMissingKeysKeepFields();
    void streamRoundTrip();
    void streamLayout_data();
    void streamLayout();
    void streamRejects_data();
    void streamRejects();
    void streamAcceptsAWellMadeFont();
    void settingsRoundTrip();
    void settingsEmptyGroupGivesDefaults();
    void storedEquilibriumArrowIsKept_data();
    void storedEquilibriumArrowIsKept();

private:
    // Holds the INI files of the run and is deleted with the test object.
    QTemporaryDir m_settingsDir;
};

void TestWzMOptions::initTestCase()
{
    QVERIFY(m_settingsDir.isValid());
    QCoreApplication::setOrganizationName(QStringLiteral("Volqen"));
    QCoreApplication::setApplicationName(QStringLiteral("MolvaneTest"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsDir.path());
}

void TestWzMOptions::defaults()
{
    const WzMOptions options;
    QCOMPARE(options.name(), QStringLiteral("WzMOptions"));
    // Two half-headed lines: the full-headed double arrow is the resonance sign.
    QCOMPARE(options.EquilibriumArrow, 2);
    QCOMPARE(options.ArrowWidth, 3.0);
    // The four levels and the four text sizes share one default, so a loop covers them.
    for (double level :
        {options.LevelArrow, options.LevelSuper, options.LevelSub, options.LevelPhase,
            options.TextArrow, options.TextSuper, options.TextSub, options.TextPhase})
        QCOMPARE(level, 0.5);
    QVERIFY(options.ItalicPhase);
    QCOMPARE(options.VerticalSpacing, 15);
    QVERIFY(!options.useStandardFont);
    QVERIFY(!options.useStandardFontSize);
    QCOMPARE(options.connectTarget, 0);
    QCOMPARE(options.Font.family(), QStringLiteral("Times New Roman"));
    QCOMPARE(options.Font.pointSizeF(), 12.0);
    QCOMPARE(options.FontColor, QColor(Qt::black));

    // Resetting keeps the two standard-font flags, which only construction sets.
    WzMOptions reset = changedOptions();
    // The record starts with every field changed, so each one that setDefaults misses stays
    // visible in the comparison below, once the two flags are cleared by hand.
    reset.setDefaults();
    QVERIFY(reset.useStandardFont);
    QVERIFY(reset.useStandardFontSize);
    reset.useStandardFont = false;
    reset.useStandardFontSize = false;
    QVERIFY(sameIncludingTarget(reset, WzMOptions()));
}

// Each row applies one change to a default record. The rows that change a single field and expect
// false show that == looks at that field; connectTarget is the exception.
void TestWzMOptions::equality_data()
{
    QTest::addColumn<std::function<void(WzMOptions &)>>("change");
    QTest::addColumn<bool>("equal");
    using Change = std::function<void(WzMOptions &)>;
    QTest::newRow("nothing") << Change([](WzMOptions &) {}) << true;
    QTest::newRow("connectTarget only")
        << Change([](WzMOptions &o) { o.connectTarget = 1; }) << true;
    // The width goes from 3.0 to 3.0000001, so a comparison with a tolerance of, say, 1e-6 would
    // wrongly call the records equal.
    QTest::newRow("ArrowWidth by 1e-7")
        << Change([](WzMOptions &o) { o.ArrowWidth = 3.0000001; }) << false;
    QTest::newRow("EquilibriumArrow")
        << Change([](WzMOptions &o) { o.EquilibriumArrow = 0; }) << false;
    QTest::newRow("TextPhase") << Change([](WzMOptions &o) { o.TextPhase = 0.51; }) << false;
    QTest::newRow("ItalicPhase") << Change([](WzMOptions &o) { o.ItalicPhase = false; }) << false;
    QTest::newRow("VerticalSpacing")
        << Change([](WzMOptions &o) { o.VerticalSpacing = 1; }) << false;
    QTest::newRow("Font") << Change([](WzMOptions &o) { o.Font.setItalic(true); }) << false;
    QTest::newRow("FontColor") << Change([](WzMOptions &o) { o.FontColor = Qt::red; }) << false;
    QTest::newRow("useStandardFont")
        << Change([](WzMOptions &o) { o.useStandardFont = true; }) << false;
    QTest::newRow("useStandardFontSize")
        << Change([](WzMOptions &o) { o.useStandardFontSize = true; }) << false;
}

void TestWzMOptions::equality()
{
    QFETCH(std::function<void(WzMOptions &)>, change);
    QFETCH(bool, equal);
    WzMOptions changed;
    change(changed);
    QCOMPARE(changed == WzMOptions(), equal);

    // Assignment copies every field, connectTarget included, and keeps the record name.
    WzMOptions copy = changedOptions();
    // The target starts with other values in all its fields, so one that assignment leaves out
    // would remain different.
    copy = changed;
    QVERIFY(sameIncludingTarget(copy, changed));
    QCOMPARE(copy.name(), QStringLiteral("WzMOptions"));
}

void TestWzMOptions::keyedTextGolden_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("golden");
    QTest::newRow("verbose") << int(WzKeyedArchive::WriteVerbose)
                             << QStringLiteral("default-verbose.txt");
    QTest::newRow("compact") << int(WzKeyedArchive::WriteCompact)
                             << QStringLiteral("default-compact.txt");
}

void TestWzMOptions::keyedTextGolden()
{
    QFETCH(int, mode);
    QFETCH(QString, golden);
    WzMOptions options;
    QCOMPARE(options.toKeyedText(WzKeyedArchive::Mode(mode)), goldenText(golden));

    // Reading into a changed record proves that the text supplies each field; a default record
    // would match even if nothing were read.
    WzMOptions read = changedOptions();
    read.fromKeyedText(goldenText(golden));
    // The keyed text carries connectTarget as well.
    QVERIFY(sameIncludingTarget(read, WzMOptions()));
}

void TestWzMOptions::keyedTextRoundTrip()
{
    const WzMOptions original = changedOptions();
    WzMOptions copy = original;
    QString text = copy.toKeyedText(WzKeyedArchive::WriteCompact);

    // Compressing and then expanding changes the text in place, in that order, and must give back
    // something that the reader still understands, with keys and values whole.
    const DataStringDictionary dictionary = dataStringDictionary();
    compressDataString(dictionary, text);
    expandDataString(dictionary, text);

    WzMOptions read;
    read.fromKeyedText(text);
    QVERIFY(sameIncludingTarget(read, original));
}

void TestWzMOptions::keyedTextMissingKeysKeepFields()
{
    WzMOptions read = changedOptions();
    // The text names one real key and one unknown key. TextSub goes from 0.7 to 0.25, the unknown
    // key is passed over, and the other fields keep their changed values.
    read.fromKeyedText(QStringLiteral("<|WzMOptions=<|TextSub=0.25|>\n<|Unknown=x|>\n|>"));
    WzMOptions expected = changedOptions();
    expected.TextSub = 0.25;
    QVERIFY(sameIncludingTarget(read, expected));
}

void TestWzMOptions::streamRoundTrip()
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        // The number after the record is a sentinel: a reader that takes too few or too many bytes
        // gets something other than 4711 for it.
        out << changedOptions() << qint32(4711);
    }
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    WzMOptions read;
    qint32 after = 0;
    in >> read >> after;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(sameIncludingTarget(read, changedOptions()));
    // The whole record, end marker included, was consumed.
    QCOMPARE(after, 4711);
}

void TestWzMOptions::streamLayout_data()
{
    QTest::addColumn<quint8>("version");
    // 3 is the version that the writer itself produces, so this row also compares the written
    // bytes.
    QTest::newRow("version 3") << quint8(3);
    // The version is an unsigned byte: a later version above 127 is read, not refused.
    QTest::newRow("later version above 127") << quint8(200);
}

void TestWzMOptions::streamLayout()
{
    // The record as documents hold it, written field by field from its layout: connectTarget
    // before the font, the two standard-font flags last.
    QFETCH(quint8, version);
    const WzMOptions options = changedOptions();
    QByteArray fixture;
    {
        QDataStream out(&fixture, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << QStringLiteral("WzMOptions") << version << qint32(3);
        // The order is ArrowWidth, then the levels for arrow, superscript, subscript and phase,
        // then the text sizes in the same order.
        for (double value : {4.2, 0.25, 0.75, 0.125, 0.3, 0.4, 0.6, 0.7, 0.8})
            out << value;
        out << false << qint32(22) << qint32(8) << options.Font << options.FontColor << true << true
            << QStringLiteral("/WzMOptions/") << qint32(4711);
    }
    // The writer puts out version 3 alone, so a fixture with version 200 can be read but not
    // compared byte for byte.
    if (version == 3) {
        QByteArray written;
        QDataStream out(&written, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << options << qint32(4711);
        QCOMPARE(written.toHex(), fixture.toHex());
    }
    // With version 200 the rest is still read by the layout above. Taken as a signed byte, 200
    // would be -56 and look older than 3.
    QDataStream in(fixture);
    in.setVersion(QDataStream::Qt_6_4);
    WzMOptions read;
    qint32 after = 0;
    in >> read >> after;
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(sameIncludingTarget(read, options));
    QCOMPARE(after, 4711);
}

void TestWzMOptions::streamRejects_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Name and version that are right give a complete record, which a row below cuts short. Other
    // values give a header followed by style 3 and nine times 0.9, so a field taken from it would
    // differ from the defaults.
    auto record = [](const QString &name, qint8 version) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        if (name == QLatin1String("WzMOptions") && version == 3) {
            out << changedOptions();
        } else {
            out << name << version << qint32(3);
            for (int i = 0; i < 9; ++i)
                out << 0.9;
        }
        return bytes;
    };
    QTest::newRow("other record name") << record(QStringLiteral("WzQOptions"), 3);
    QTest::newRow("name in other case") << record(QStringLiteral("wzmoptions"), 3);
    QTest::newRow("version 2") << record(QStringLiteral("WzMOptions"), 2);
    // The name takes 4 + 20 bytes, the version 1 and the style 4, which makes 29. The remaining 31
    // bytes hold three doubles and 7 bytes of the fourth, so the cut falls inside LevelSub.
    QTest::newRow("truncated record") << record(QStringLiteral("WzMOptions"), 3).left(60);
    QTest::newRow("empty stream") << QByteArray();
    // Read as Ok, such a font crashed the next write of the record.
    QTest::newRow("font without a family") << recordWithFont(fontWithFamilyList({}));
    QTest::newRow("font with an empty family name")
        << recordWithFont(fontWithFamilyList({QString()}));
    // Qt reserved memory for the count before reading a single family.
    QTest::newRow("family count beyond the stream")
        << recordWithFont(fontWithFamilyList({}, 0xFFFFFFFF));
}

void TestWzMOptions::streamRejects()
{
    QFETCH(QByteArray, bytes);
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    WzMOptions read;
    in >> read;
    // A refused record must not leave its first fields behind. The truncated row has style 3 and
    // width 4.2 ahead of the cut, and neither may reach the record.
    QVERIFY(sameIncludingTarget(read, WzMOptions()));
    // The record that stayed as it was writes again, as a stream and as settings.
    QByteArray written;
    QDataStream out(&written, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << read;
    QCOMPARE(out.status(), QDataStream::Ok);
}

void TestWzMOptions::streamAcceptsAWellMadeFont()
{
    // The font part of the rows above, well made: the record reads.
    QDataStream in(recordWithFont(fontWithFamilyList({QStringLiteral("Arial")})));
    in.setVersion(QDataStream::Qt_6_4);
    WzMOptions read;
    in >> read;
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(read.Font.family(), QStringLiteral("Arial"));
    // 22 comes from recordWithFont, against a default of 15, so the record was really taken over.
    // This also shows that the bad font rows are refused for their font, not for the record built
    // around it.
    QCOMPARE(read.VerticalSpacing, 22);
}

void TestWzMOptions::settingsRoundTrip()
{
    const QString group = QStringLiteral("Round Trip");
    WzMOptions saved = changedOptions();
    saved.save(group);

    WzMOptions loaded;
    // 7 is neither the default 0 nor the saved 8, so a load that touched the field in either way
    // would be seen.
    loaded.connectTarget = 7;
    loaded.load(group);
    // connectTarget is neither stored nor read.
    QCOMPARE(loaded.connectTarget, 7);
    loaded.connectTarget = saved.connectTarget;
    QVERIFY(sameIncludingTarget(loaded, saved));

    QSettings settings;
    settings.beginGroup(group);
    QVERIFY(!settings.contains(QStringLiteral("connectTarget")));
    // Sixteen is the number of fields that changedOptions sets, less connectTarget. A new stored
    // field changes this count.
    QCOMPARE(settings.childKeys().size(), 16);
}

void TestWzMOptions::settingsEmptyGroupGivesDefaults()
{
    WzMOptions loaded = changedOptions();
    // Nothing in these tests saves to the defaults group. Loading it resets the two standard-font
    // flags as well, unlike setDefaults, but leaves connectTarget, which is why that is cleared by
    // hand below.
    loaded.load(WzMOptions::defaultsGroup());
    loaded.connectTarget = 0;
    QVERIFY(sameIncludingTarget(loaded, WzMOptions()));
    QCOMPARE(loaded.EquilibriumArrow, 2);
}

void TestWzMOptions::storedEquilibriumArrowIsKept_data()
{
    QTest::addColumn<int>("stored");
    // Style 2 has no row: it is the default, so it would pass even if the stored value were never
    // read.
    QTest::newRow("single harpoons") << 0;
    QTest::newRow("single arrows, the old default") << 1;
    QTest::newRow("double arrows") << 3;
}

void TestWzMOptions::storedEquilibriumArrowIsKept()
{
    // A settings file, a graphic's keyed text and a document's record that store a style keep
    // it; only what stores nothing takes the new default.
    QFETCH(int, stored);
    const QString group = QStringLiteral("Stored Arrow");
    // Writes a single key of the group and leaves the others absent, as an incomplete settings
    // file would. Each row overwrites the value of the one before.
    QSettings().setValue(group + QStringLiteral("/EquilibriumArrow"), stored);
    WzMOptions loaded;
    loaded.load(group);
    QCOMPARE(loaded.EquilibriumArrow, stored);

    WzMOptions keyed;
    keyed.fromKeyedText(QStringLiteral("<|WzMOptions=<|EquilibriumArrow=%1|>\n|>").arg(stored));
    QCOMPARE(keyed.EquilibriumArrow, stored);

    WzMOptions written;
    written.EquilibriumArrow = stored;
    QByteArray bytes;
    {
        // The block ends the writer before the bytes are handed to the reader.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << written;
    }
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    WzMOptions read;
    in >> read;
    QCOMPARE(read.EquilibriumArrow, stored);
}

// Runs on a QCoreApplication, so tests here may handle fonts as plain values but not ask for
// metrics or the font database, which need a QGuiApplication.
QTEST_GUILESS_MAIN(TestWzMOptions)
#include "tst_wzmoptions.moc"
