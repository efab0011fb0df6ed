/*
 * Exercises the equation options record along its ways in and out: construction by style number,
 * keyed text, settings files and the process-wide copy. The keyed text tests compare against
 * golden files or write a record and read it back. The settings tests write small INI files into a
 * temporary home and look at what loading makes of them. QtTest runs the slots in declaration
 * order in one process, so the first three share the common settings file and the cached global
 * record, and initTestCase must have redirected the folders before they run. Whole records are
 * mostly compared twice, first as verbose text and then with the equality operator.
 */
#include "WzQOptions.h"
#include "DebugLines.h"
#include "TestData.h"
#include "DataStringDictionary.h"
#include "EquationOptionsSettings.h"
#include "EvaluatorFunctionNames.h"
#include "Folders.h"
#include "NumberText.h"
#include "TemporaryUserFolders.h"
#include "WzKeyedArchive.h"
#include "WzProcessCache.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>

#include <functional>
#include <map>

namespace {

// Gives an empty string when the file cannot be opened, so a caller has to check for that before
// comparing. The pen width is patched after reading: with a decimal comma, "0.75pt" in the file
// becomes "0,75pt", as the record would write it.
QString goldenText(const QString &name)
{
    QFile file(testDataPath(QStringLiteral("equation/") + name));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // The pen's width text follows the locale's decimal point; everything else is fixed.
    return QString::fromUtf8(file.readAll())
        .replace(QStringLiteral("0.75pt"), numberToText(0.75) + QStringLiteral("pt"));
}

// The entry lines of a verbose text that differ from those of a default record.
QString changedLines(const WzQOptions &options)
{
    // Taking the record by value lets the caller pass a const one while toKeyedText runs on a
    // private copy.
    const auto entries = [](WzQOptions record) {
        return record.toKeyedText(WzKeyedArchive::WriteVerbose).split(QLatin1Char('\n'));
    };
    const QStringList before = entries(WzQOptions());
    const QStringList after = entries(options);
    // The loop below pairs lines by index, so both lists need the same length. The returned words
    // match no expected row, which makes the calling test fail instead of reading past the end of
    // the shorter list.
    if (after.size() != before.size())
        return QStringLiteral("entry count changed");
    QStringList changed;
    // A record whose only difference is a TabWidth of 500 yields just "<|TabWidth=500|>". Several
    // differences come out in the order of the text, separated by one space, and no difference
    // gives an empty string.
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (after[i] != before[i])
            changed.append(after[i]);
    }
    return changed.join(QLatin1Char(' '));
}

// A record that differs from the default in every keyed field kind.
WzQOptions changedRecord()
{
    // Some values are awkward on purpose for the formats: the macro list contains the keyed text's
    // own "<|" and "|>" marks, the colour has an alpha part, the line spacing is negative and the
    // table margin has a fraction. A caller going through the settings must first replace the
    // values that they cannot carry, as settingsReadBackWhatIsWritten does.
    WzQOptions options;
    options.LowerCase = 2;
    options.TabWidth = 12;
    options.DetectColumnVectors = false;
    // Index 25 is the last letter flag, which the settings call Letters_Z, so an index that is off
    // by one shows up at this end.
    options.Letters[25] = true;
    options.Font = QFont(QStringLiteral("Arial"), 15, QFont::Bold, true);
    options.PowerRaise = 0.45;
    options.GeneralPen.setWidthPoints(2);
    options.GeneralPen.setColor(QColor(10, 20, 30));
    options.UnitsFont = QStringLiteral("Cambria");
    options.GreekColor = QColor(1, 2, 3, 4);
    options.MacroList = QStringLiteral("a%b%<|c=1|>%");
    options.logicQed = QStringLiteral("8756");
    options.lastContext = 5;
    options.lineSpacing = -2.125;
    options.DoubleCapsG = 3;
    options.thousandSpacing = QLatin1Char('\'');
    options.table.top = 12.5;
    options.grid.align = 2;
    options.matrix.minWidth = 999;
    options.lookforchem = true;
    options.matrix.valign = 64;
    options.UseLaTexSymbols = false;
    return options;
}

using FieldReader = std::function<QVariant(const WzQOptions &)>;

// The fields the settings rows look at, by name.
const std::map<QString, FieldReader> &settingsFields()
{
    // Built at the first call and then kept, so the find and end calls in settingsClamps work on
    // one and the same map. The pen is read through its text, the form in which the expected value
    // is given too. A new settings row for another field needs an entry here first.
    static const std::map<QString, FieldReader> fields = {
        {QStringLiteral("TabWidth"), [](const WzQOptions &o) { return QVariant(o.TabWidth); }},
        {QStringLiteral("SqrtThickness2"),
            [](const WzQOptions &o) { return QVariant(o.SqrtThickness2); }},
        {QStringLiteral("PowerRaise"), [](const WzQOptions &o) { return QVariant(o.PowerRaise); }},
        {QStringLiteral("FractionGap"),
            [](const WzQOptions &o) { return QVariant(o.FractionGap); }},
        {QStringLiteral("table.top"), [](const WzQOptions &o) { return QVariant(o.table.top); }},
        {QStringLiteral("matrix.valign"),
            [](const WzQOptions &o) { return QVariant(o.matrix.valign); }},
        {QStringLiteral("useStandardFont"),
            [](const WzQOptions &o) { return QVariant(o.useStandardFont); }},
        {QStringLiteral("UseWordFontDEP"),
            [](const WzQOptions &o) { return QVariant(o.UseWordFontDEP); }},
        {QStringLiteral("Letters[25]"),
            [](const WzQOptions &o) { return QVariant(o.Letters[25]); }},
        {QStringLiteral("FontColor"), [](const WzQOptions &o) { return QVariant(o.FontColor); }},
        {QStringLiteral("lineSpacing"),
            [](const WzQOptions &o) { return QVariant(o.lineSpacing); }},
        {QStringLiteral("thousandSpacing"),
            [](const WzQOptions &o) { return QVariant(o.thousandSpacing); }},
        {QStringLiteral("VerticalSpacing"),
            [](const WzQOptions &o) { return QVariant(o.VerticalSpacing); }},
        {QStringLiteral("Font"), [](const WzQOptions &o) { return QVariant(o.Font); }},
        {QStringLiteral("GeneralPen"),
            [](const WzQOptions &o) { return QVariant(o.GeneralPen.toText()); }},
        {QStringLiteral("LowerCase"), [](const WzQOptions &o) { return QVariant(o.LowerCase); }},
        {QStringLiteral("OperatorSpaceDivisor"),
            [](const WzQOptions &o) { return QVariant(o.OperatorSpaceDivisor); }},
    };
    return fields;
}

} // namespace

// QtTest calls the private slots and feeds each one from the slot of the same name ending in
// _data, where there is one. A new slot that touches the global record must not be put before
// globalOptionsLoadOnceFromTheCommonFile, which needs the very first load.
class TestWzQOptions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void globalOptionsLoadOnceFromTheCommonFile();
    void setGlobalOptionsGivesThemUntilReload();
    void reloadReadsTheCommonFileAgain();
    void writesTheGoldenTexts_data();
    void writesTheGoldenTexts();
    void roundTrips_data();
    void roundTrips();
    void readsSingleKeys_data();
    void readsSingleKeys();
    void readingRecordsTheStandardFont();
    void defaultConstructionIsStyleZero();
    void style7KeepsWhatItDoesNotSet();
    void style7FunctionNamesComeFromTheProgram();
    void otherStylesApplyOnlyTheSharedSteps();
    void assignmentKeepsTheName();
    void logicSymbolList_data();
    void logicSymbolList();
    void sameLayout_data();
    void sameLayout();
    void scaleFont();
    void decimalPointFollowsTheLocale();
    void emptySettingsGiveTheSettingsDefaults();
    void damagedSettingsFileLeavesTheRecord();
    void settingsClamps_data();
    void settingsClamps();
    void settingsAndKeyedTextShareTheirKeys();
    void settingsReadBackWhatIsWritten();

private:
    // Returns a value and is no slot, so QtTest leaves it alone; only
    // settingsAndKeyedTextShareTheirKeys calls it.
    QStringList writtenSettingsKeys();
    // Belongs to the test object and not to one slot, so a single installation serves every slot
    // and a settings file written by one is still there for the next.
    TemporaryUserFolders m_folders;
};

void TestWzQOptions::initTestCase()
{
    showDebugLines(QStringLiteral("wz.equation"));
    QVERIFY(m_folders.install(QStringLiteral("Molvane")));
    setUpSettingsFiles();
    // The slots after this delete and overwrite the common settings file. This check stops the run
    // before they could do so outside the temporary home, because QtTest skips the tests when
    // initTestCase fails.
    QVERIFY(commonSettingsPath().startsWith(m_folders.home()));
}

// Runs first: the process-wide record loads at its first use only.
void TestWzQOptions::globalOptionsLoadOnceFromTheCommonFile()
{
    // QFile::copy refuses to replace an existing file, so an old one has to go first.
    QFile::remove(commonSettingsPath());
    QVERIFY(QFile::copy(
        testDataPath(QStringLiteral("equation/global-options.ini")), commonSettingsPath()));
    // Held as a copy, so the comparison at the end is with the values of the first load and not
    // with the live global record.
    const WzQOptions first = globalEquationOptions();
    // Several of these numbers are the ends of the ranges that settingsClamps checks: 2 for the
    // tab width, 1.0 for the power raise, 1000 for the table top, 128 for the matrix alignment and
    // 5000 for the vertical spacing.
    QCOMPARE(first.TabWidth, 2);
    QCOMPARE(first.SqrtThickness2, 0);
    QCOMPARE(first.PowerRaise, 1.0);
    QCOMPARE(first.table.top, 1000.0);
    QCOMPARE(first.useStandardFont, true);
    QCOMPARE(first.FractionGap, 0);
    QCOMPARE(first.matrix.valign, 128);
    QCOMPARE(first.Letters[25], true);
    QCOMPARE(first.FontColor, QColor(Qt::red));
    QCOMPARE(first.lineSpacing, 2.5);
    QCOMPARE(first.thousandSpacing, QLatin1Char('x'));
    QCOMPARE(first.VerticalSpacing, 5000);
    QCOMPARE(first.logicAnd, QStringLiteral("8226"));

    QSettings settings(commonSettingsPath(), QSettings::IniFormat);
    // The file now says 40 while the cached record must go on saying 2, which shows that a later
    // call does not go back to the file.
    settings.setValue(QStringLiteral("Global Equation Options/TabWidth"), 40);
    settings.sync();
    QCOMPARE(globalEquationOptions().TabWidth, 2);
    QVERIFY(globalEquationOptions() == first);
}

void TestWzQOptions::setGlobalOptionsGivesThemUntilReload()
{
    QSettings settings(commonSettingsPath(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Global Equation Options/TabWidth"), 40);
    // QSettings would write a pending change at some later moment; sync puts it into the file now,
    // so the reload further down cannot depend on that timing.
    settings.sync();
    WzQOptions options;
    // Three values keep the sources apart: 40 is in the file, 33 is in the record set here, and 80
    // is what a fresh record holds.
    options.TabWidth = 33;
    options.MacroList = QStringLiteral("set%by%test%");
    setGlobalEquationOptions(options);
    QVERIFY(globalEquationOptions() == options);

    // The reload drops the record that was set. Getting 40 and the default macro list back also
    // shows that setting the global options did not save them to the common file, since 33 and the
    // test macros would have returned otherwise.
    reloadProcessCaches();
    QCOMPARE(globalEquationOptions().TabWidth, 40);
    QCOMPARE(globalEquationOptions().MacroList, WzQOptions().MacroList);
}

void TestWzQOptions::reloadReadsTheCommonFileAgain()
{
    const QString key = QStringLiteral("Global Equation Options/TabWidth");
    QSettings settings(commonSettingsPath(), QSettings::IniFormat);
    settings.setValue(key, 50);
    settings.sync();
    reloadProcessCaches();
    const WzQOptions loaded = globalEquationOptions();
    QCOMPARE(loaded.TabWidth, 50);
    QCOMPARE(loaded.SqrtThickness2, 0);

    // The second write uses another number, so a cache that was reloaded once and then began to
    // follow the file would show 60 too early. Only the explicit reload may bring it in.
    settings.setValue(key, 60);
    settings.sync();
    QCOMPARE(globalEquationOptions().TabWidth, 50);
    QVERIFY(globalEquationOptions() == loaded);
    reloadProcessCaches();
    QCOMPARE(globalEquationOptions().TabWidth, 60);
}

void TestWzQOptions::writesTheGoldenTexts_data()
{
    // The mode travels as an int, a type QtTest can store without registration, and is cast back
    // to the enum in the test.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("golden");
    QTest::newRow("verbose") << int(WzKeyedArchive::WriteVerbose) << "default-options-verbose.txt";
    QTest::newRow("compact") << int(WzKeyedArchive::WriteCompact) << "default-options-compact.txt";
}

void TestWzQOptions::writesTheGoldenTexts()
{
    QFETCH(int, mode);
    QFETCH(QString, golden);
    const QString expected = goldenText(golden);
    // An unreadable golden file would otherwise show up as a confusing text difference.
    QVERIFY(!expected.isEmpty());
    WzQOptions options;
    QCOMPARE(options.toKeyedText(WzKeyedArchive::Mode(mode)), expected);
}

void TestWzQOptions::roundTrips_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("throughDictionary");
    // The numbers are cast to WzKeyedArchive::Mode; 0 stands for verbose and 1 for compact, as the
    // row names say.
    QTest::newRow("verbose") << 0 << false;
    QTest::newRow("compact") << 1 << false;
    QTest::newRow("compact through the dictionary") << 1 << true;
    QTest::newRow("verbose through the dictionary") << 0 << true;
}

void TestWzQOptions::roundTrips()
{
    QFETCH(int, mode);
    QFETCH(bool, throughDictionary);
    WzQOptions written = changedRecord();
    QString text = written.toKeyedText(WzKeyedArchive::Mode(mode));
    if (throughDictionary) {
        const DataStringDictionary dictionary = dataStringDictionary();
        const QString plain = text;
        compressDataString(dictionary, text);
        // Without a real shortening, the comparison after expanding would hold even if neither
        // dictionary call changed the text.
        QVERIFY(text.size() < plain.size());
        expandDataString(dictionary, text);
        // Once the expanded text equals the original, a difference found further down must come
        // from writing or reading the record and not from the dictionary.
        QCOMPARE(text, plain);
    }

    // Fields without a key keep the reader's own values.
    WzQOptions read;
    read.FontColor = QColor(Qt::green);
    read.RelationList = QStringLiteral("own");
    read.PlainTextMode = true;
    read.ScaleFactor = 3.0;
    read.fromKeyedText(text);

    // Four fields are taken from the reader, since the text has no key for them. Everything else
    // must equal what was written.
    WzQOptions expected = written;
    expected.FontColor = read.FontColor;
    expected.RelationList = read.RelationList;
    expected.PlainTextMode = read.PlainTextMode;
    expected.ScaleFactor = read.ScaleFactor;
    // Comparing the texts first gives a readable difference on failure. The equality check after
    // it also reaches fields that the text leaves out.
    QCOMPARE(read.toKeyedText(WzKeyedArchive::WriteVerbose),
        expected.toKeyedText(WzKeyedArchive::WriteVerbose));
    QVERIFY(read == expected);
}

void TestWzQOptions::readsSingleKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("changed");
    QTest::newRow("last letter flag") << "<|Letters[25]=T|>"
                                      << "<|Letters[25]=T|>";
    // Inside Rec the fields go by short keys. One-character keys run from A to 9, two-character
    // keys follow from AA, and BS is the last. A changed field is still reported under its long
    // name, because changedLines writes verbose text.
    QTest::newRow("first short key") << "<|Rec=<|A=2|>|>"
                                     << "<|LowerCase=2|>";
    QTest::newRow("last one-character short key") << "<|Rec=<|9=F|>|>"
                                                  << "<|UnitsBold=F|>";
    QTest::newRow("first two-character short key") << "<|Rec=<|AA=F|>|>"
                                                   << "<|UnitsItalic=F|>";
    QTest::newRow("last short key") << "<|Rec=<|BS=F|>|>"
                                    << "<|UseLaTexSymbols=F|>";
    // The settings would bring 500 down to 80; keyed text is taken as it stands.
    QTest::newRow("no clamp when reading keyed text") << "<|TabWidth=500|>"
                                                      << "<|TabWidth=500|>";
    // The other rows give bare entries, so the reader has to accept an entry both with and without
    // the frame that carries the record's name, here with a line break before the closing mark.
    QTest::newRow("record name frame") << "<|WzQOptions=<|table.valign=128|>\n|>"
                                       << "<|table.valign=128|>";
    // An unknown key is skipped without touching the record, so there are no changed lines. The
    // same holds for BT, the short key after the last one.
    QTest::newRow("unknown key") << "<|Nonsense=1|>"
                                 << "";
    QTest::newRow("short key past the last") << "<|Rec=<|BT=1|>|>"
                                             << "";
    // Text that is no number neither stops the reading nor keeps the default; the field gets this
    // large value. Doubles of that size lie 1/8192 apart, so a fraction of .2 is held as 1638/8192
    // and prints as .19995117.
    QTest::newRow("malformed double") << "<|lineSpacing=tall|>"
                                      << "<|lineSpacing=1000000000001.19995117|>";
}

void TestWzQOptions::readsSingleKeys()
{
    QFETCH(QString, text);
    QFETCH(QString, changed);
    WzQOptions options;
    options.fromKeyedText(text);
    // Looking at all changed lines, not just at the field named in the row, also catches a key
    // that alters a second keyed field.
    QCOMPARE(changedLines(options), changed);
}

void TestWzQOptions::readingRecordsTheStandardFont()
{
    QSettings program;
    const QString key = QStringLiteral("StandardFonts/currentStandardEqnFont");
    // With the key gone, its presence later can only come from the calls made here.
    program.remove(key);
    program.sync();

    WzQOptions options;
    // Writing in either mode must leave the program's settings alone; only reading a Font entry
    // records the standard font.
    options.toKeyedText(WzKeyedArchive::WriteCompact);
    options.toKeyedText(WzKeyedArchive::WriteVerbose);
    program.sync();
    QVERIFY(!program.contains(key));

    const QFont arial(QStringLiteral("Arial"), 15);
    // ignoreMessage does more than hide the line: QtTest fails the slot if the message never
    // arrives. It has to be registered before the read that logs it.
    QTest::ignoreMessage(QtDebugMsg, "Setting manageentries currentStandardEqnFont to Arial 15");
    options.fromKeyedText(QStringLiteral("<|Font=") + arial.toString() + QStringLiteral("|>"));
    QCOMPARE(options.Font, arial);
    QCOMPARE(
        changedLines(options), QStringLiteral("<|Font=") + arial.toString() + QStringLiteral("|>"));
    QSettings reread;
    QCOMPARE(reread.value(key).value<QFont>(), arial);
}

void TestWzQOptions::defaultConstructionIsStyleZero()
{
    const WzQOptions plain;
    const WzQOptions styled(0);
    QVERIFY(plain == styled);
    QCOMPARE(plain.name(), QStringLiteral("WzQOptions"));
    QCOMPARE(plain.StyleNumber, 0);
    QCOMPARE(plain.ForcedColor, QColor(Qt::blue));
    QCOMPARE(plain.VectorArrowSize, 5);
    QCOMPARE(plain.Font, QFont(QStringLiteral("Times New Roman"), 12));
    QCOMPARE(plain.GeneralPen.widthPoints(), 0.75);
    QCOMPARE(plain.grid.valign, 128);
    QCOMPARE(plain.table.valign, 32);
    QCOMPARE(plain.thousandSpacing, QChar(0x2009));
    // A constructed record has no logic codes. They appear once settings are loaded, even empty
    // ones, as the rows of logicSymbolList show.
    QVERIFY(plain.logicAnd.isEmpty());
}

void TestWzQOptions::style7KeepsWhatItDoesNotSet()
{
    WzQOptions options;
    // These two get values other than the style 0 ones before the style changes, so they can show
    // whether style 7 leaves them alone.
    options.LowerCaseG = 2;
    options.DoubleCapsM = 3;
    options.setDefaults(7);
    const WzQOptions styleZero;
    // The record was built as style 0, so lists that style 7 does not touch still equal those of a
    // fresh record.
    QCOMPARE(options.NumberSetList, styleZero.NumberSetList);
    QCOMPARE(options.TickList, styleZero.TickList);
    QCOMPARE(options.EquationNumberList, styleZero.EquationNumberList);
    QCOMPARE(options.ExtraSymbolList, styleZero.ExtraSymbolList);
    QCOMPARE(options.MarkColumnBrackets, true);
    QCOMPARE(options.LowerCaseG, 2);
    QCOMPARE(options.DoubleCapsM, 3);
    QCOMPARE(options.Font, QFont(QStringLiteral("Arial"), 10));
    QVERIFY(options.MacroList.isEmpty());
    QCOMPARE(options.StyleNumber, 7);
    QCOMPARE(options.RebuildTables, false);
    QCOMPARE(options.UseDegreeMark, false);
    QCOMPARE(options.GroupSubscripts, true);
    QCOMPARE(options.SymbolList, QStringLiteral("tri,8710,+-,177"));

    // Going back to style 0 sets what style 7 had skipped: LowerCaseG goes from 2 to 0, and
    // RebuildTables turns on again.
    options.setDefaults(0);
    QCOMPARE(options.RebuildTables, true);
    QCOMPARE(options.AlwaysReparse, true);
    QCOMPARE(options.LowerCaseG, 0);
}

void TestWzQOptions::style7FunctionNamesComeFromTheProgram()
{
    const QString typesetterList = WzQOptions().FunctionList;
    // With no source installed, style 7 falls back to the list a default record has.
    setStyle7FunctionNamesSource(nullptr);
    QCOMPARE(WzQOptions(7).FunctionList, typesetterList);

    setStyle7FunctionNamesSource(&defaultFunctionNames);
    const WzQOptions evaluator(7);
    // The source is process-wide and a failing QCOMPARE leaves the slot at once, so it is reset
    // before the checks; otherwise later slots could build style 7 records with the wrong names.
    setStyle7FunctionNamesSource(nullptr);
    QCOMPARE(evaluator.FunctionList, defaultFunctionNames());
    QVERIFY(evaluator.FunctionList.startsWith(
        QLatin1String("sin,cos,tan,asin,acos,atan,arcsin,arccos,arctan,sec,cosec,cot,groupdefns,"
                      "cosh,mode,")));
    QVERIFY(evaluator.FunctionList.endsWith(QLatin1String(",molarmass,need,name")));
    QCOMPARE(WzQOptions(0).FunctionList, typesetterList);
}

void TestWzQOptions::otherStylesApplyOnlyTheSharedSteps()
{
    // Starting from style 7 separates the two kinds of field. Style 3 resets the power raise, tab
    // width and font to the values of style 0, while the symbol list remains the one style 7 had
    // set.
    WzQOptions options(7);
    options.PowerRaise = 0.9;
    options.TabWidth = 4;
    options.setDefaults(3);
    QCOMPARE(options.StyleNumber, 3);
    QCOMPARE(options.PowerRaise, 0.6);
    QCOMPARE(options.TabWidth, 80);
    QCOMPARE(options.Font, QFont(QStringLiteral("Times New Roman"), 12));
    QCOMPARE(options.SymbolList, QStringLiteral("tri,8710,+-,177"));
    QCOMPARE(options.UseMacros, false);
}

void TestWzQOptions::assignmentKeepsTheName()
{
    WzQOptions source = changedRecord();
    // Adds fields that changedRecord leaves alone, among them some without a key in the keyed
    // text, so the assignment is tested beyond what a text could carry.
    source.ForceBold = true;
    source.StyleNumber = 7;
    source.ScaleFactor = 2.5;
    source.RelationList = QStringLiteral("r");
    WzQOptions target;
    target.setName(QStringLiteral("Kept"));
    target = source;
    QCOMPARE(target.name(), QStringLiteral("Kept"));
    // The names are made equal first, so the comparison rests on the other fields alone.
    target.setName(source.name());
    QVERIFY(target == source);
    const WzQOptions copy(source);
    QVERIFY(copy == source);
}

void TestWzQOptions::logicSymbolList_data()
{
    QTest::addColumn<bool>("fromSettings");
    QTest::addColumn<QString>("expected");
    // The list alternates names and codes, separated by commas. An empty code still keeps its
    // place, giving "_and,,_or," and a comma at the very end, so names and codes stay paired.
    QTest::newRow("empty codes") << false << "_and,,_or,,_imp,,_not,,_qed,,_iff,,_nor,";
    QTest::newRow("settings defaults")
        << true << "_and,8226,_or,8744,_imp,8835,_not,126,_qed,8756,_iff,8801,_nor,8711";
}

void TestWzQOptions::logicSymbolList()
{
    QFETCH(bool, fromSettings);
    QFETCH(QString, expected);
    WzQOptions options;
    if (fromSettings) {
        // No slot writes this file, and QSettings treats a missing file as one without keys, so
        // each logic code comes from the loader's defaults.
        QSettings empty(m_folders.home() + QStringLiteral("/empty.ini"), QSettings::IniFormat);
        options.loadSettings(empty, QStringLiteral("G"));
    }
    QCOMPARE(options.logicSymbolList(), expected);
}

void TestWzQOptions::sameLayout_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("expected");
    // AlwaysReparse is on by default and overrules the comparison: even two equal records do not
    // count as the same layout.
    QTest::newRow("defaults always reparse") << "" << false;
    QTest::newRow("no reparse") << "noReparse" << true;
    QTest::newRow("reparse only in the second") << "reparseSecond" << false;
    QTest::newRow("point size") << "noReparse pointSize" << false;
    QTest::newRow("scale factor") << "noReparse scale" << false;
    QTest::newRow("vertical spacing") << "noReparse spacing" << false;
    QTest::newRow("column vectors") << "noReparse columns" << false;
    QTest::newRow("align equals") << "noReparse align" << false;
    QTest::newRow("tab width is no layout") << "noReparse tab" << true;
}

void TestWzQOptions::sameLayout()
{
    QFETCH(QString, change);
    QFETCH(bool, expected);
    WzQOptions a;
    WzQOptions b;
    // Each row names its changes as words separated by spaces. Skipping empty parts turns the
    // empty text of the first row into an empty list, so both records stay at their defaults.
    const QStringList changes = change.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Rows about a single field need this word. With AlwaysReparse still on, the answer would be
    // false whatever the field did.
    if (changes.contains(QLatin1String("noReparse")))
        a.AlwaysReparse = b.AlwaysReparse = false;
    if (changes.contains(QLatin1String("reparseSecond"))) {
        a.AlwaysReparse = false;
        b.AlwaysReparse = true;
    }
    if (changes.contains(QLatin1String("pointSize")))
        b.Font.setPointSize(13);
    // A difference of one in ten million already has to count, so the scale factor is not compared
    // with a generous tolerance.
    if (changes.contains(QLatin1String("scale")))
        b.ScaleFactor = 1.0000001;
    if (changes.contains(QLatin1String("spacing")))
        b.VerticalSpacing = 999;
    if (changes.contains(QLatin1String("columns")))
        b.DetectColumnVectors = false;
    if (changes.contains(QLatin1String("align")))
        b.AlignEquals = true;
    if (changes.contains(QLatin1String("tab")))
        b.TabWidth = 4;
    QCOMPARE(WzQOptions::sameLayout(a, b), expected);
}

void TestWzQOptions::scaleFont()
{
    WzQOptions options;
    // The colour is set to red first, because scaling is expected to put it back to black as well
    // as double the size from 12 to 24 points.
    options.setFont(options.font(), QColor(Qt::red));
    options.scaleFont(2.0);
    QCOMPARE(options.Font.pointSizeF(), 24.0);
    QCOMPARE(options.FontColor, QColor(Qt::black));
    QCOMPARE(options.Font.family(), QStringLiteral("Times New Roman"));
}

void TestWzQOptions::decimalPointFollowsTheLocale()
{
    const WzQOptions options;
    // Qt gives the decimal point as a string, and the record holds one character, so the first is
    // taken.
    const QChar point = QLocale::system().decimalPoint().front();
    QCOMPARE(options.DecimalPoint, point);
    // The separator depends on the decimal point: with "." it is a comma, and with a decimal comma
    // it is a semicolon, so "1,5" cannot be mistaken for two list items.
    QCOMPARE(
        options.ListSeparator, point == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char(';'));
}

void TestWzQOptions::emptySettingsGiveTheSettingsDefaults()
{
    QSettings empty(m_folders.home() + QStringLiteral("/empty.ini"), QSettings::IniFormat);
    WzQOptions loaded;
    loaded.loadSettings(empty, QStringLiteral("Global Equation Options"));

    // Starts from a constructed record and lists where loading empty settings leads elsewhere.
    // Someone who changes a default on one side only has to adjust this list.
    WzQOptions expected;
    expected.UnitsBold = false;
    expected.UnitsItalic = false;
    expected.QuoteItalic = false;
    expected.MatrixVerticalSpacing = 10;
    expected.table.align = expected.grid.align = expected.matrix.align = 0;
    expected.matrix.valign = 32;
    expected.AlignEquals = true;
    expected.logicAnd = QStringLiteral("8226");
    expected.logicOr = QStringLiteral("8744");
    expected.logicImplies = QStringLiteral("8835");
    expected.logicNot = QStringLiteral("126");
    expected.logicQed = QStringLiteral("8756");
    expected.logicIff = QStringLiteral("8801");
    expected.logicNor = QStringLiteral("8711");
    QCOMPARE(loaded.toKeyedText(WzKeyedArchive::WriteVerbose),
        expected.toKeyedText(WzKeyedArchive::WriteVerbose));
    QVERIFY(loaded == expected);
}

void TestWzQOptions::damagedSettingsFileLeavesTheRecord()
{
    const QString path = m_folders.home() + QStringLiteral("/damaged.ini");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The group G is complete and readable by itself; the section header after it lacks its
    // closing bracket, which makes QSettings report a format error for the file.
    file.write("[G]\nTabWidth=5\n[broken\nFont=\"unterminated\n");
    file.close();

    WzQOptions options;
    // 77 is neither the 10 that loading would supply nor a value from the file, so it shows
    // whether a failed load still wrote defaults into the record.
    options.MatrixVerticalSpacing = 77;
    QVERIFY(!options.loadSettingsFile(path, QStringLiteral("G")));
    // TabWidth=5 stands before the damaged part, yet it must not get through: a failing file
    // changes nothing here.
    QCOMPARE(options.TabWidth, 80);
    QCOMPARE(options.MatrixVerticalSpacing, 77);

    // A missing file is no failure. It loads as empty settings, and the spacing goes from 77 to
    // the default of 10.
    QVERIFY(options.loadSettingsFile(
        m_folders.home() + QStringLiteral("/missing.ini"), QStringLiteral("G")));
    QCOMPARE(options.MatrixVerticalSpacing, 10);
}

void TestWzQOptions::settingsClamps_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("tab width below") << "TabWidth=1"
                                     << "TabWidth" << QVariant(2);
    QTest::newRow("tab width above") << "TabWidth=500"
                                     << "TabWidth" << QVariant(80);
    // Text that is no number is read as 0 and then clamped like any number, so the tab width
    // becomes 2, while the gap further down stays at 0.
    QTest::newRow("not a number counts 0") << "TabWidth=wide"
                                           << "TabWidth" << QVariant(2);
    QTest::newRow("negative thickness") << "SqrtThickness2=-5"
                                        << "SqrtThickness2" << QVariant(0);
    QTest::newRow("power raise above") << "PowerRaise=1.5"
                                       << "PowerRaise" << QVariant(1.0);
    QTest::newRow("power raise fraction") << "PowerRaise=0.25"
                                          << "PowerRaise" << QVariant(0.25);
    // A value that is not finite becomes 0, since comparisons with nan are false and a plain range
    // check could let it through.
    QTest::newRow("power raise not finite") << "PowerRaise=nan"
                                            << "PowerRaise" << QVariant(0.0);
    QTest::newRow("gap text") << "FractionGap=wide"
                              << "FractionGap" << QVariant(0);
    QTest::newRow("table top above") << "tableTop=1200"
                                     << "table.top" << QVariant(1000.0);
    QTest::newRow("matrix valign above") << "matrixVAlign=300"
                                         << "matrix.valign" << QVariant(128);
    // 4294967396 is 2^32 + 100. Cut to 32 bits it would be an innocent 100, so 5000 shows that the
    // clamp comes before the narrowing. The next row does the same below zero: -2^32 + 100 must
    // give 0 and not 100.
    QTest::newRow("whole number beyond int") << "VerticalSpacing=4294967396"
                                             << "VerticalSpacing" << QVariant(5000);
    QTest::newRow("negative number beyond int") << "VerticalSpacing=-4294967196"
                                                << "VerticalSpacing" << QVariant(0);
    // The flag false does not switch the standard font off; loading leaves it on in any case
    // covered here.
    QTest::newRow("word font false keeps standard font") << "UseWordFont=false"
                                                         << "useStandardFont" << QVariant(true);
    QTest::newRow("word font true") << "UseWordFont=true"
                                    << "UseWordFontDEP" << QVariant(true);
    QTest::newRow("letter z") << "Letters_Z=true"
                              << "Letters[25]" << QVariant(true);
    QTest::newRow("colour name") << "FontColor=#ff0000"
                                 << "FontColor" << QVariant(QColor(Qt::red));
    QTest::newRow("unknown colour name") << "FontColor=nocolour"
                                         << "FontColor" << QVariant(QColor(Qt::black));
    QTest::newRow("unclamped line spacing") << "lineSpacing=2.5"
                                            << "lineSpacing" << QVariant(2.5);
    QTest::newRow("thousand spacing") << "thousandSpacing=x"
                                      << "thousandSpacing" << QVariant(QChar(u'x'));
    // The quotes belong to the file: QSettings would split an unquoted value at its commas into a
    // list of strings.
    QTest::newRow("font from text") << "Font=\"Arial,14,-1,5,400,0,0,0,0,0,0,0,0,0,0,1\""
                                    << "Font" << QVariant(QFont(QStringLiteral("Arial"), 14));
    // With no key in the file, LowerCase keeps the value the record had before loading, unlike the
    // operator space in the last row, which is reset.
    QTest::newRow("lower case keeps current") << ""
                                              << "LowerCase" << QVariant(1);
    QTest::newRow("lower case above") << "LowerCase=7"
                                      << "LowerCase" << QVariant(2);
    // A stored variant that cannot be read back as a font yields the default font. The backslashes
    // are doubled so that single ones reach the file.
    QTest::newRow("damaged font variant")
        << "Font=@Variant(\\0\\0\\0@\\0\\0\\0\\x1e)"
        << "Font" << QVariant(QFont(QStringLiteral("Times New Roman"), 12));
    QTest::newRow("pen default") << ""
                                 << "GeneralPen" << QVariant(WzQOptions().GeneralPen.toText());
    // settingsClamps puts 7.0 into this field before loading, so 3.0 can only come from the load.
    QTest::newRow("operator space reset") << ""
                                          << "OperatorSpaceDivisor" << QVariant(3.0);
}

void TestWzQOptions::settingsClamps()
{
    QFETCH(QString, line);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    const QString path = m_folders.home() + QStringLiteral("/clamps.ini");
    QFile file(path);
    // All rows use the same path; truncating leaves only the line of the current row in the file.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[G]\n" + line.toUtf8() + "\n");
    // Closing flushes the text to disk before QSettings opens the same path.
    file.close();

    QSettings settings(path, QSettings::IniFormat);
    WzQOptions options;
    options.OperatorSpaceDivisor = 7.0;
    options.loadSettings(settings, QStringLiteral("G"));
    const auto reader = settingsFields().find(field);
    // A field name missing from the map ends the row here, before the end iterator would be
    // dereferenced.
    QVERIFY(reader != settingsFields().end());
    QCOMPARE(reader->second(options), expected);
}

QStringList TestWzQOptions::writtenSettingsKeys()
{
    const QString path = m_folders.home() + QStringLiteral("/written.ini");
    // Keys left from an earlier file would be merged with the new ones and appear in the result.
    QFile::remove(path);
    {
        // The inner block ends the writer's life, and its destructor writes pending changes out
        // before the second object reads the path.
        QSettings settings(path, QSettings::IniFormat);
        writeEquationOptionsSettings(WzQOptions(), settings, QStringLiteral("G"));
    }
    QSettings settings(path, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("G"));
    return settings.childKeys();
}

// The settings spell the keyed text's keys their own way: "tableTop" for "table.top",
// "Letters_Z" for "Letters[25]". Apart from that both hold the same keys, except the fields
// listed here.
void TestWzQOptions::settingsAndKeyedTextShareTheirKeys()
{
    // Turns a keyed text key into the settings spelling. "Letters[25]" gives 'A' + 25 and so
    // "Letters_Z"; "table.top" is split at the dot and becomes "table" + "T" + "op". A settings
    // key has neither form and passes unchanged. "table.valign" becomes "tableValign", which is
    // not "tableVAlign", so the alignments appear in both lists of exceptions.
    const auto comparable = [](const QString &key) {
        static const QRegularExpression letter(QStringLiteral("^Letters\\[(\\d+)\\]$"));
        const QRegularExpressionMatch match = letter.match(key);
        if (match.hasMatch())
            return QStringLiteral("Letters_") + QChar(u'A' + match.captured(1).toInt());
        const qsizetype dot = key.indexOf(QLatin1Char('.'));
        // A key without a dot needs no change, and one ending in a dot has no character to raise,
        // so both return before the index past the dot is used.
        if (dot < 0 || dot + 1 >= key.size())
            return key;
        return key.left(dot) + key.at(dot + 1).toUpper() + key.mid(dot + 2);
    };
    // Both sides go through the conversion, so one helper serves both directions, while the result
    // keeps the original spelling of the keys.
    const auto onlyIn = [&](const QStringList &keys, const QStringList &others) {
        QStringList comparableOthers;
        for (const QString &key : others)
            comparableOthers.append(comparable(key));
        QStringList only;
        for (const QString &key : keys) {
            if (!comparableOthers.contains(comparable(key)))
                only.append(key);
        }
        // Sorting removes any dependence on the order in which the two sources list their keys.
        // QString sorts by character code, so capitals come before small letters, and the expected
        // lists have to follow that.
        only.sort();
        return only;
    };

    // The text is one outer entry named WzQOptions with the fields inside it, which is why it is
    // parsed twice before the keys are taken.
    const QString keyedText = WzQOptions().toKeyedText(WzKeyedArchive::WriteVerbose);
    const QStringList keyedKeys = WzKeyedArchive::parseEntries(
        WzKeyedArchive::parseEntries(keyedText).value(QStringLiteral("WzQOptions")))
                                      .keys();
    const QStringList settingsKeys = writtenSettingsKeys();

    // The settings set the standard font on instead of reading it; the older Word-font flag and
    // the vertical alignments are stored under other names.
    QCOMPARE(onlyIn(keyedKeys, settingsKeys),
        QStringList({QStringLiteral("ShowSolutions"), QStringLiteral("UseWordFontDEP"),
            QStringLiteral("calculateBraces"), QStringLiteral("grid.valign"),
            QStringLiteral("lastContext"), QStringLiteral("lookforchem"),
            QStringLiteral("matrix.valign"), QStringLiteral("showOuterBraces"),
            QStringLiteral("table.valign"), QStringLiteral("useStandardFont")}));
    QCOMPARE(onlyIn(settingsKeys, keyedKeys),
        QStringList({QStringLiteral("FontColor"), QStringLiteral("ThickVinculum"),
            QStringLiteral("UsePiVariant"), QStringLiteral("UseWordFont"),
            QStringLiteral("gridVAlign"), QStringLiteral("matrixVAlign"),
            QStringLiteral("redTicks"), QStringLiteral("tableVAlign")}));
}

void TestWzQOptions::settingsReadBackWhatIsWritten()
{
    WzQOptions written = changedRecord();
    // Only the keyed text carries these; the settings keep table margins as whole numbers.
    written.lastContext = -1;
    // The table margin below loses its half, 12.5 to 12, for the same reason: a value that the
    // settings cannot hold would make the final comparison fail.
    written.lookforchem = false;
    written.table.top = 12;
    // The colour, the red ticks, the thick vinculum and the pi variant have settings keys but none
    // in the keyed text. They are set away from plain defaults for the equality check at the end,
    // since the text comparison cannot see them.
    written.FontColor = QColor(Qt::red);
    written.redTicks = true;
    written.ThickVinculum = true;
    written.UsePiVariant = true;
    written.UseWordFontDEP = true;
    written.ShrinkNonAlgebraicFractions = false;
    written.MatrixVerticalSpacing = 140;

    const QString path = m_folders.home() + QStringLiteral("/round-trip.ini");
    QFile::remove(path);
    {
        QSettings settings(path, QSettings::IniFormat);
        writeEquationOptionsSettings(written, settings, QStringLiteral("G"));
    }
    // A fresh record is the reader, so each changed value that matches at the end must have come
    // through the file.
    WzQOptions read;
    QVERIFY(read.loadSettingsFile(path, QStringLiteral("G")));
    QCOMPARE(read.toKeyedText(WzKeyedArchive::WriteVerbose),
        written.toKeyedText(WzKeyedArchive::WriteVerbose));
    QVERIFY(read == written);
}

// Runs under a QCoreApplication, so the tests need no display. The include after it brings in the
// meta-object code, which a Q_OBJECT class defined in a source file requires.
QTEST_GUILESS_MAIN(TestWzQOptions)
#include "tst_wzqoptions.moc"
