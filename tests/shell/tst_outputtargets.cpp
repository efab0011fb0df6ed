/*
 * Pins down the numbers, commands and icons that belong to the output targets. The enum values are
 * compared with literal numbers, the table is walked once to check that codes and slots are unique
 * and can be looked up, and the icon look-up is tried with known, absent and unknown codes. The
 * checks share no state and need no window, so a main without a GUI is enough.
 */
#include "OutputTargetTable.h"

#include <QSet>
#include <QTest>

class TestOutputTargets : public QObject
{
    Q_OBJECT

private slots:
    void storedCodesKeepTheirValues_data();
    void storedCodesKeepTheirValues();
    void eachTargetHasOneCommand();
    void theConnectButtonShowsTheTargetsIcon_data();
    void theConnectButtonShowsTheTargetsIcon();
};

// The right-hand numbers are written out on purpose: reordering the enum would change what stored
// bytes mean, and then a row fails. The number 5 is left out between Keynote and OneNote.
void TestOutputTargets::storedCodesKeepTheirValues_data()
{
    // Documents and the "defaultConnect" setting hold these bytes.
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("stored");
    QTest::newRow("none") << int(OutputTarget::none) << 0;
    QTest::newRow("Office") << int(OutputTarget::officeEquation) << 1;
    QTest::newRow("PowerPoint") << int(OutputTarget::powerPoint) << 2;
    QTest::newRow("Pages") << int(OutputTarget::pages) << 3;
    QTest::newRow("Keynote") << int(OutputTarget::keynote) << 4;
    QTest::newRow("OneNote") << int(OutputTarget::oneNote) << 6;
    QTest::newRow("LibreOffice") << int(OutputTarget::libreOfficeMath) << 7;
    QTest::newRow("MathML") << int(OutputTarget::mathML) << 8;
    QTest::newRow("LaTeX") << int(OutputTarget::latex) << 9;
    QTest::newRow("graphic") << int(OutputTarget::graphic) << 10;
    QTest::newRow("simple LaTeX") << int(OutputTarget::simpleLatex) << 11;
    QTest::newRow("Moodle") << int(OutputTarget::moodle) << 12;
    QTest::newRow("MathJax") << int(OutputTarget::mathJax) << 13;
}

void TestOutputTargets::storedCodesKeepTheirValues()
{
    QFETCH(int, code);
    QFETCH(int, stored);
    QCOMPARE(code, stored);
}

// Codes are checked as they are collected, slots by comparing set sizes at the end: two entries
// sharing a slot would leave fewer slots than codes.
void TestOutputTargets::eachTargetHasOneCommand()
{
    QSet<int> codes;
    QSet<QByteArray> selectSlots;
    for (const OutputTargetEntry &entry : outputTargetTable()) {
        QVERIFY2(!codes.contains(entry.code), entry.text);
        codes.insert(entry.code);
        selectSlots.insert(QByteArray(entry.selectSlot));
        // Addresses are compared, so the look-up must return the table's own entry and not a copy.
        QCOMPARE(outputTargetEntry(entry.code), &entry);
        // Qt matches slots by normalised signature, so the table has to store that form already.
        QCOMPARE(QMetaObject::normalizedSignature(entry.selectSlot), QByteArray(entry.selectSlot));
    }
    QCOMPARE(selectSlots.size(), codes.size());
    // Targets without a command give a null pointer, which callers of the look-up have to expect.
    QVERIFY(!outputTargetEntry(OutputTarget::none));
    QVERIFY(!outputTargetEntry(OutputTarget::powerPoint));
    // The menus of a product that offers every target start with Office.
    QCOMPARE(outputTargetTable().front().code, OutputTarget::officeEquation);
}

void TestOutputTargets::theConnectButtonShowsTheTargetsIcon_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("icon");
    QTest::newRow("Office") << int(OutputTarget::officeEquation)
                            << QStringLiteral("microsoftOfficeWin.svg");
    // A target can have an icon without having a table entry: PowerPoint is absent from the table
    // but still needs its picture here.
    QTest::newRow("PowerPoint, set by the program")
        << int(OutputTarget::powerPoint) << QStringLiteral("powerpointWin.svg");
    QTest::newRow("OneNote, set by the program")
        << int(OutputTarget::oneNote) << QStringLiteral("oneNoteWin.svg");
    QTest::newRow("Moodle") << int(OutputTarget::moodle) << QStringLiteral("latex.svg");
    QTest::newRow("none") << int(OutputTarget::none) << QString();
    // No target uses 5, so it stands for a code the program does not know; the icon name is then
    // empty.
    QTest::newRow("unknown") << 5 << QString();
}

void TestOutputTargets::theConnectButtonShowsTheTargetsIcon()
{
    QFETCH(int, code);
    QFETCH(QString, icon);
    QCOMPARE(QString::fromLatin1(outputTargetIcon(code)), icon);
}

QTEST_GUILESS_MAIN(TestOutputTargets)
#include "tst_outputtargets.moc"
