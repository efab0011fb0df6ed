/*
 * Checks an element table from two sides: the rows it ships are compared with a list of masses,
 * spot values and symbol lookups, and its CSV reader is fed edited copies of one good hydrogen
 * line. Row indexes start at zero, so an element sits at its atomic number minus one throughout.
 * The lookup and CSV tests are data driven: a function ending in _data fills rows, and the test of
 * the same name runs once for each of them. No test changes the shared table; the CSV tests fill
 * records of their own.
 */
#include "WzMElementTable.h"

#include "DebugLines.h"
#include "NumberText.h"

#include <QSet>
#include <QStringList>
#include <QTest>

#include <climits>

namespace {

// Atomic number, symbol and standard atomic weight at three decimals (IUPAC 2024), the
// conventional value where IUPAC gives an interval (H, Li, B, C, N, O, Mg, Si, S, Cl, Ar, Br, Tl,
// Pb); elements without a standard atomic weight give a mass number.
const char *const publishedMasses
    = "1 H 1.008; 2 He 4.003; 3 Li 6.94; 4 Be 9.012; 5 B 10.81; 6 C 12.011; 7 N 14.007; "
      "8 O 15.999; 9 F 18.998; 10 Ne 20.18; 11 Na 22.99; 12 Mg 24.305; 13 Al 26.982; "
      "14 Si 28.085; 15 P 30.974; 16 S 32.06; 17 Cl 35.45; 18 Ar 39.95; 19 K 39.098; "
      "20 Ca 40.078; 21 Sc 44.956; 22 Ti 47.867; 23 V 50.942; 24 Cr 51.996; 25 Mn 54.938; "
      "26 Fe 55.845; 27 Co 58.933; 28 Ni 58.693; 29 Cu 63.546; 30 Zn 65.38; 31 Ga 69.723; "
      "32 Ge 72.63; 33 As 74.922; 34 Se 78.971; 35 Br 79.904; 36 Kr 83.798; 37 Rb 85.468; "
      "38 Sr 87.62; 39 Y 88.906; 40 Zr 91.222; 41 Nb 92.906; 42 Mo 95.95; 43 Tc 98; "
      "44 Ru 101.07; 45 Rh 102.905; 46 Pd 106.42; 47 Ag 107.868; 48 Cd 112.414; 49 In 114.818; "
      "50 Sn 118.71; 51 Sb 121.76; 52 Te 127.6; 53 I 126.904; 54 Xe 131.293; 55 Cs 132.905; "
      "56 Ba 137.327; 57 La 138.905; 58 Ce 140.116; 59 Pr 140.908; 60 Nd 144.242; 61 Pm 145; "
      "62 Sm 150.36; 63 Eu 151.964; 64 Gd 157.249; 65 Tb 158.925; 66 Dy 162.5; 67 Ho 164.93; "
      "68 Er 167.259; 69 Tm 168.934; 70 Yb 173.045; 71 Lu 174.967; 72 Hf 178.486; "
      "73 Ta 180.948; 74 W 183.84; 75 Re 186.207; 76 Os 190.23; 77 Ir 192.217; 78 Pt 195.084; "
      "79 Au 196.967; 80 Hg 200.592; 81 Tl 204.38; 82 Pb 207.2; 83 Bi 208.98; 84 Po 210; "
      "85 At 210; 86 Rn 222; 87 Fr 223; 88 Ra 226; 89 Ac 227; 90 Th 232.038; 91 Pa 231.036; "
      "92 U 238.029; 93 Np 237; 94 Pu 244; 95 Am 243; 96 Cm 247; 97 Bk 247; 98 Cf 251; "
      "99 Es 252; 100 Fm 257; 101 Md 258; 102 No 259; 103 Lr 262; 104 Rf 261; 105 Db 262; "
      "106 Sg 266; 107 Bh 264; 108 Hs 267; 109 Mt 268; 110 Ds 271; 111 Rg 272; 112 Cn 285; "
      "113 Nh 284; 114 Fl 289; 115 Mc 288; 116 Lv 292; 117 Ts 295; 118 Og 294";

// A well-formed line of 28 comma-separated columns, the base for every CSV case below. The edited
// cases find their spot by text such as ",1766," or ",gas,,yes,", so a change here that removes
// such a text turns the replace into a silent no-op and the case then tests the unedited line.
QString hydrogenLine()
{
    return QStringLiteral("1,Hydrogen,H,1.008,0,1,1,1,1,gas,,yes,,yes,,Nonmetal,0.79,2.2,"
                          "13.5984,8.99E-05,14.175,20.28,3,Cavendish,1766,14.304,1,1");
}

} // namespace

class TestWzMElementTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyRowMatchesPublishedMasses();
    void symbolLookup_data();
    void symbolLookup();
    void rowsOutsideTheTableAreEmpty();
    void shippedConventions();
    void csvLine_data();
    void csvLine();
    void badCsvLineLeavesRecord_data();
    void badCsvLineLeavesRecord();
};

// QtTest calls this slot once, before the first test.
void TestWzMElementTable::initTestCase()
{
    showDebugLines(QStringLiteral("wz.chemistry"));
}

void TestWzMElementTable::everyRowMatchesPublishedMasses()
{
    const WzMElementTable &table = WzMElementTable::instance();
    const QStringList entries = QString::fromLatin1(publishedMasses).split(QStringLiteral("; "));
    // Both sizes are checked before the loop because a failed QCOMPARE leaves the function, which
    // keeps entries[i] within range. A "; " after the last element would already break this, as
    // split would give an extra empty entry.
    QCOMPARE(entries.size(), 118);
    QCOMPARE(table.rowCount(), 118);
    QSet<QString> symbols;
    for (int i = 0; i < table.rowCount(); ++i) {
        // Entry 25, "26 Fe 55.845", splits into number, symbol and mass, and has to agree with
        // row(25).
        const QStringList parts = entries[i].split(QLatin1Char(' '));
        const WzMElementInfo &row = table.row(i);
        QCOMPARE(row.atomicNumber, i + 1);
        QCOMPARE(row.atomicNumber, parts[0].toInt());
        QCOMPARE(row.symbol, parts[1]);
        // QCOMPARE on doubles allows only a tiny relative difference, so the table has to carry
        // the same rounding as the list: 4.0026 for helium would fail against 4.003.
        QCOMPARE(row.atomicMass, parts[2].toDouble());
        QCOMPARE(row.protons, i + 1);
        QVERIFY2(!row.name.isEmpty(), qPrintable(row.symbol));
        QCOMPARE(table.numberForSymbol(row.symbol), i + 1);
        symbols.insert(row.symbol);
    }
    // A symbol used by two rows would be stored once in the set and leave it smaller than the
    // table.
    QCOMPARE(symbols.size(), 118);
}

void TestWzMElementTable::symbolLookup_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("number");
    QTest::newRow("hydrogen, first row") << "H" << 1;
    QTest::newRow("oganesson, last row") << "Og" << 118;
    QTest::newRow("cobalt") << "Co" << 27;
    QTest::newRow("rubidium") << "Rb" << 37;
    QTest::newRow("ruthenium") << "Ru" << 44;
    QTest::newRow("rhodium") << "Rh" << 45;
    // Rb, Ru and Rh above share this first letter, so a lookup that accepted a prefix would show
    // up here.
    QTest::newRow("R, a group in structures, is no element") << "R" << -1;
    // Differs from Co, which gives 27, in case alone; the lookup has to be case-sensitive.
    QTest::newRow("CO is no symbol") << "CO" << -1;
    QTest::newRow("co is no symbol") << "co" << -1;
    QTest::newRow("cl is not chlorine") << "cl" << -1;
    QTest::newRow("unknown Zz") << "Zz" << -1;
    QTest::newRow("retired placeholder Uuo") << "Uuo" << -1;
    QTest::newRow("empty") << "" << -1;
    // The blank counts as part of the symbol; the lookup must not trim its input.
    QTest::newRow("trailing blank") << "Na " << -1;
}

void TestWzMElementTable::symbolLookup()
{
    QFETCH(QString, symbol);
    QFETCH(int, number);
    QCOMPARE(WzMElementTable::instance().numberForSymbol(symbol), number);
}

void TestWzMElementTable::rowsOutsideTheTableAreEmpty()
{
    const WzMElementTable &table = WzMElementTable::instance();
    // The first two values lie just outside the valid range 0 to 117; the extremes would expose
    // index arithmetic that overflows. The result is an empty record with atomic number 0, unlike
    // the INT_MIN that an unreadable number gives in csvLine.
    for (int index : {-1, 118, INT_MIN, INT_MAX}) {
        QCOMPARE(table.row(index).atomicNumber, 0);
        QVERIFY(table.row(index).symbol.isEmpty());
    }
}

void TestWzMElementTable::shippedConventions()
{
    const WzMElementTable &table = WzMElementTable::instance();
    const WzMElementInfo &helium = table.row(1);
    // A missing value is undefinedNumber in a floating-point field and INT_MIN in an int field, so
    // zero stays available as a real value.
    QCOMPARE(helium.electronegativity, undefinedNumber);
    QCOMPARE(helium.meltingPoint, undefinedNumber);
    QCOMPARE(helium.valenceElectrons, INT_MIN);
    QCOMPARE(helium.yearOfDiscovery, 1868);
    QCOMPARE(helium.type, QStringLiteral("Noble Gas"));
    QVERIFY(helium.natural && helium.nonmetal && !helium.metal && !helium.radioactive);

    const WzMElementInfo &carbon = table.row(5);
    QCOMPARE(carbon.discoverer, QStringLiteral("Prehistoric"));
    // The discoverer column can hold a word while the year is undefined, so neither field tells
    // whether the other is set.
    QCOMPARE(carbon.yearOfDiscovery, INT_MIN);
    QCOMPARE(carbon.meltingPoint, 3948.15);
    QCOMPARE(carbon.electronegativity, 2.55);
    QCOMPARE(carbon.valenceElectrons, 4);
    QCOMPARE(carbon.period, 2);
    QCOMPARE(carbon.group, 14);

    const WzMElementInfo &technetium = table.row(42);
    // For this element the phase field holds "artificial" in place of a state of matter; code that
    // switches on phase has to expect this fourth value.
    QCOMPARE(technetium.phase, QStringLiteral("artificial"));
    QVERIFY(technetium.radioactive && technetium.metal && !technetium.natural);
    QCOMPARE(technetium.type, QStringLiteral("Transition Metal"));
    QCOMPARE(technetium.group, 7);

    const WzMElementInfo &oganesson = table.row(117);
    QCOMPARE(oganesson.period, 7);
    QCOMPARE(oganesson.group, 18);
    QVERIFY(oganesson.radioactive && oganesson.nonmetal && !oganesson.metal);
    QCOMPARE(oganesson.valenceElectrons, 8);
    QCOMPARE(oganesson.yearOfDiscovery, 2006);

    const WzMElementInfo &hydrogen = table.row(0);
    QCOMPARE(hydrogen.density, 8.99e-05);
    QCOMPARE(hydrogen.phase, QStringLiteral("gas"));

    static const QSet<QString> phases {"gas", "solid", "liq", "artificial"};
    for (int i = 0; i < table.rowCount(); ++i)
        QVERIFY2(phases.contains(table.row(i).phase), qPrintable(table.row(i).symbol));
    QCOMPARE(table.row(79).phase, QStringLiteral("liq")); // mercury
    QCOMPARE(table.row(34).phase, QStringLiteral("liq")); // bromine
    QCOMPARE(table.row(16).phase, QStringLiteral("gas")); // chlorine
}

void TestWzMElementTable::csvLine_data()
{
    // Values are streamed below in the order of these columns and with exactly these types; QtTest
    // checks both at run time, not when compiling.
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("atomicNumber");
    QTest::addColumn<double>("mass");
    QTest::addColumn<int>("year");
    QTest::addColumn<double>("density");
    QTest::addColumn<bool>("natural");
    QTest::addColumn<QString>("discoverer");

    const QString hydrogen = hydrogenLine();
    QTest::newRow("shipped hydrogen")
        << hydrogen << 1 << 1.008 << 1766 << 8.99e-05 << true << "Cavendish";
    QString emptyNumbers = hydrogen;
    // The replace works in place and returns the same string, so both edits land in emptyNumbers.
    // Keeping the two commas around the year leaves the column count at 28.
    emptyNumbers.replace(QStringLiteral(",1766,"), QStringLiteral(",,"))
        .replace(QStringLiteral("8.99E-05"), QString());
    QTest::newRow("empty numbers read as undefined")
        << emptyNumbers << 1 << 1.008 << INT_MIN << undefinedNumber << true << "Cavendish";
    QString capitalFlag = hydrogen;
    // Including "gas" in the search text limits the edit to the first yes, the natural flag; the
    // later yes stays as it is.
    capitalFlag.replace(QStringLiteral(",gas,,yes,"), QStringLiteral(",gas,,Yes,"));
    QTest::newRow("only yes sets a flag")
        << capitalFlag << 1 << 1.008 << 1766 << 8.99e-05 << false << "Cavendish";
    QString hugeYear = hydrogen;
    // 1E300 is a valid double but far beyond int, so the year has to become INT_MIN and not a
    // wrapped or clamped number.
    hugeYear.replace(QStringLiteral(",1766,"), QStringLiteral(",1E300,"));
    QTest::newRow("int column out of range")
        << hugeYear << 1 << 1.008 << INT_MIN << 8.99e-05 << true << "Cavendish";
    QString unreadable = hydrogen;
    // Bad numbers do not reject a line: csvLine still expects fromCsv to return true, with INT_MIN
    // for "x" and undefinedNumber for "abc".
    unreadable.replace(QStringLiteral("1,Hydrogen,H,1.008"), QStringLiteral("x,Hydrogen,H,abc"));
    QTest::newRow("unreadable numbers")
        << unreadable << INT_MIN << undefinedNumber << 1766 << 8.99e-05 << true << "Cavendish";
}

void TestWzMElementTable::csvLine()
{
    QFETCH(QString, line);
    WzMElementInfo info;
    QVERIFY(info.fromCsv(line));
    QTEST(info.atomicNumber, "atomicNumber");
    QTEST(info.atomicMass, "mass");
    QTEST(info.yearOfDiscovery, "year");
    QTEST(info.density, "density");
    QTEST(info.natural, "natural");
    QTEST(info.discoverer, "discoverer");
    // None of the edits touches the symbol column, so one fixed value holds for every row and
    // shows that the columns did not shift.
    QCOMPARE(info.symbol, QStringLiteral("H"));
}

void TestWzMElementTable::badCsvLineLeavesRecord_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("empty line") << QString();
    // Section bounds are inclusive and start at zero, so 0 to 26 keeps 27 fields and drops the
    // last one.
    QTest::newRow("27 columns") << hydrogenLine().section(QLatin1Char(','), 0, 26);
    // The added comma opens an empty 29th column, which has to be refused although it carries no
    // data.
    QTest::newRow("29 columns") << hydrogenLine() + QLatin1Char(',');
    QTest::newRow("semicolons")
        << QString(hydrogenLine()).replace(QLatin1Char(','), QLatin1Char(';'));
}

void TestWzMElementTable::badCsvLineLeavesRecord()
{
    QFETCH(QString, line);
    WzMElementInfo info;
    // Fills the record first, so that the comparisons at the end can tell an untouched record from
    // one that was cleared or partly overwritten.
    QVERIFY(info.fromCsv(hydrogenLine()));
    // Has to precede the rejected call. It also makes the test fail if no debug message with
    // exactly this text arrives, so the message is part of what is tested.
    QTest::ignoreMessage(QtDebugMsg, "FAIL");
    QVERIFY(!info.fromCsv(line));
    QCOMPARE(info.atomicNumber, 1);
    QCOMPARE(info.symbol, QStringLiteral("H"));
    QCOMPARE(info.valenceElectrons, 1);
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestWzMElementTable)
#include "tst_wzmelementtable.moc"
