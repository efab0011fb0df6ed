/*
 * Checks how a WzFontStyle is stored in settings, read back, and turned into a line of text and
 * back. Styles are compared through fieldsOf, which lists their fields as strings in a fixed order
 * that the expected rows share. Tests that load or read text start from a style whose fields
 * differ from the expected ones, so a field that is skipped shows up. Each use of settings has its
 * own new file in one temporary folder, which keeps stored values from reaching another test.
 */
#include "WzFontStyle.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every field but the icon, so styles can be compared as text.
QStringList fieldsOf(const WzFontStyle &s)
{
    // The order matters: the rows of loadsSectionDefaults list their values in it, and
    // fromString_data addresses fields by index, from 0 for textFontFamily to 9 for
    // applyToDrawings. Flags become "0" or "1", and a size of 12.0 becomes "12".
    return {s.textFontFamily, QString::number(s.textFontSize), QString::number(s.changeTextFont),
        QString::number(s.changeTextFontSize), s.eqnFontFamily, QString::number(s.eqnFontSize),
        QString::number(s.useStandardEquationFont), QString::number(s.useStandardEquationFontSize),
        QString::number(s.applyToEquations), QString::number(s.applyToDrawings)};
}

WzFontStyle unusualStyle()
{
    // Each field set here differs from a default WzFontStyle, so one that is not saved, loaded or
    // parsed keeps a visibly wrong value.
    WzFontStyle style;
    style.textFontFamily = QStringLiteral("DejaVu Sans");
    style.textFontSize = 10.5;
    style.changeTextFont = false;
    style.changeTextFontSize = false;
    style.eqnFontFamily = QStringLiteral("Cambria Math");
    style.eqnFontSize = 14.25;
    style.useStandardEquationFont = true;
    style.useStandardEquationFontSize = true;
    style.applyToEquations = false;
    style.applyToDrawings = false;
    return style;
}

} // namespace

class TestWzFontStyle : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before the other slots and skips them if it fails, so they can rely on the
    // folder.
    void initTestCase() { QVERIFY(m_folder.isValid()); }
    void textFormOfTheDefault();
    void loadsSectionDefaults_data();
    void loadsSectionDefaults();
    void saveThenLoad();
    void badStoredSizesFallBack();
    void fromString_data();
    void fromString();
    void textRoundTrip();

private:
    QTemporaryDir m_folder;
    int m_fileCount = 0;
    // The counter is raised before use, giving "1", "2" and so on. A name is not handed out twice,
    // so each call starts without stored values.
    QString freshSettingsFile() { return m_folder.filePath(QString::number(++m_fileCount)); }
};

void TestWzFontStyle::textFormOfTheDefault()
{
    QCOMPARE(WzFontStyle().toString(),
        QStringLiteral("CAF:1;CAS:1;USF:0;USS:0;SFN:Arial;SFS:12;EFN:Times New Roman;"
                       "EFS:12;A2E:1;A2D:1;"));
}

void TestWzFontStyle::loadsSectionDefaults_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("expected");

    // textFontFamily, textFontSize, changeTextFont, changeTextFontSize, eqnFontFamily,
    // eqnFontSize, useStandardEquationFont, useStandardEquationFontSize, applyToEquations,
    // applyToDrawings (the last two are not stored and keep the unusual style's 0).
    QTest::newRow("Style1") << "Style1"
                            << QStringList {
                                   "Arial", "12", "1", "0", "Arial", "12", "0", "0", "0", "0"};
    // Style2 differs from Style1 only in changeTextFontSize, the fourth value.
    QTest::newRow("Style2") << "Style2"
                            << QStringList {
                                   "Arial", "12", "1", "1", "Arial", "12", "0", "0", "0", "0"};
    // Style3 is the one section here that switches on both standard equation font flags. An
    // unknown section, as in the last row, gets the same values as Style1.
    QTest::newRow("Style3") << "Style3"
                            << QStringList {"Arial", "12", "1", "1", "Times New Roman", "12", "1",
                                   "1", "0", "0"};
    QTest::newRow("Style4") << "Style4"
                            << QStringList {"Times New Roman", "12", "1", "0", "Times New Roman",
                                   "12", "0", "0", "0", "0"};
    QTest::newRow("other section")
        << "Style9" << QStringList {"Arial", "12", "1", "0", "Arial", "12", "0", "0", "0", "0"};
}

void TestWzFontStyle::loadsSectionDefaults()
{
    QFETCH(QString, section);
    QFETCH(QStringList, expected);

    // The file does not exist yet, so load finds no keys and has to supply the section's defaults.
    // Starting from the unusual style shows which fields it overwrites.
    QSettings settings(freshSettingsFile(), QSettings::IniFormat);
    WzFontStyle style = unusualStyle();
    style.load(settings, section);
    QCOMPARE(fieldsOf(style), expected);
    // A group left open would put its name in front of the keys that the caller uses next.
    QVERIFY(settings.group().isEmpty());
}

void TestWzFontStyle::saveThenLoad()
{
    const QString file = freshSettingsFile();
    {
        // The block ends the life of this object, and its destructor writes the values to the file
        // before they are read again below.
        QSettings settings(file, QSettings::IniFormat);
        unusualStyle().save(settings, QStringLiteral("Style2"));
        QVERIFY(settings.group().isEmpty());
    }
    QSettings reread(file, QSettings::IniFormat);
    QCOMPARE(reread.childGroups(), QStringList {"Style2"});
    reread.beginGroup(QStringLiteral("Style2"));
    // Eight of the ten compared fields are stored; applyToEquations and applyToDrawings are not.
    QCOMPARE(reread.childKeys().size(), 8);
    QVERIFY(!reread.contains(QStringLiteral("applyToEquations")));
    reread.endGroup();

    // Loading starts from a default style, so the two flags that are not stored stay true. The
    // expected style is adjusted to match.
    WzFontStyle loaded;
    loaded.load(reread, QStringLiteral("Style2"));
    WzFontStyle expected = unusualStyle();
    expected.applyToEquations = true;
    expected.applyToDrawings = true;
    QCOMPARE(fieldsOf(loaded), fieldsOf(expected));
}

void TestWzFontStyle::badStoredSizesFallBack()
{
    const QString file = freshSettingsFile();
    {
        QSettings settings(file, QSettings::IniFormat);
        // The first value is no number at all; the second can be read but is not positive. Both
        // must give the default of 12.
        settings.setValue(QStringLiteral("Style1/textFontSize"), QStringLiteral("large"));
        settings.setValue(QStringLiteral("Style1/eqnFontSize"), -3);
    }
    QSettings settings(file, QSettings::IniFormat);
    WzFontStyle style;
    style.load(settings, QStringLiteral("Style1"));
    QCOMPARE(style.textFontSize, 12.0);
    QCOMPARE(style.eqnFontSize, 12.0);
}

void TestWzFontStyle::fromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected"); // fields after reading into the default style

    const QStringList defaults = fieldsOf(WzFontStyle());
    // Builds an expected row from the default fields and a few changes, so {{1, "9.5"}} means that
    // only the text size differs.
    auto with = [&](std::initializer_list<std::pair<int, QString>> changes) {
        QStringList fields = defaults;
        for (const auto &[index, value] : changes)
            fields[index] = value;
        return fields;
    };

    QTest::newRow("family, empty part and flag")
        << "SFN:Calibri;;USF:1" << with({{0, "Calibri"}, {6, "1"}});
    QTest::newRow("flag spelled true is false") << "A2E:true;A2D:0" << with({{8, "0"}, {9, "0"}});
    QTest::newRow("sizes as number text") << "SFS:9.5;EFS:20" << with({{1, "9.5"}, {5, "20"}});
    // A comma is accepted as the decimal sign, so "10,5" is read as 10.5.
    QTest::newRow("decimal comma") << "SFS:10,5" << with({{1, "10.5"}});
    QTest::newRow("later duplicate wins") << "SFN:A;SFN:B" << with({{0, "B"}});
    QTest::newRow("keys are case-sensitive") << "sfn:Calibri;caf:0" << defaults;
    // The extra colon gives the part one piece too many, so it is ignored and the default family
    // stays. Reading goes on with the next part.
    QTest::newRow("family with a colon is ignored") << "SFN:Font:Bold;CAF:0" << with({{2, "0"}});
    QTest::newRow("empty value is ignored") << "SFN:;CAS:0" << with({{3, "0"}});
    // A size of 0 is refused just like one that is no number, and both keep the size they had.
    QTest::newRow("unreadable size keeps the size") << "SFS:big;EFS:0;CAF:0" << with({{2, "0"}});
    QTest::newRow("empty text") << "" << defaults;
    QTest::newRow("only separators") << ";;::;:" << defaults;
}

void TestWzFontStyle::fromString()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    WzFontStyle style;
    style.fromString(text);
    QCOMPARE(fieldsOf(style), expected);
}

void TestWzFontStyle::textRoundTrip()
{
    const WzFontStyle original = unusualStyle();
    WzFontStyle copy;
    // The copy starts with defaults that differ from the original in each field, so a field
    // missing from the text form, or not read back, makes the lists differ.
    copy.fromString(original.toString());
    QCOMPARE(fieldsOf(copy), fieldsOf(original));
}

QTEST_GUILESS_MAIN(TestWzFontStyle)
#include "tst_wzfontstyle.moc"
