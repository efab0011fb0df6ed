/*
 * Feeds typed chemical text to WzMMolecule and compares what comes back: components, mass, charge,
 * state, ion name and the compound formed from two ions. The species tests go through
 * setFromText(), while parsedComponents() calls parseFormula() directly and sees the bare
 * component tree, which describe() flattens to one line. The rules of the notation are held as
 * rows in the data functions, so the test functions stay short. initTestCase() has to run first
 * because some tests wait for debug messages.
 */
#include "WzMMolecule.h"

#include "DebugLines.h"
#include "EngineMarkers.h"
#include "WzMElement.h"
#include "WzMIonNameTable.h"
#include "CpuTimer.h"

#include <QTest>

namespace {

// The components of a molecule in one line: an element as symbol and count ("H2"), a group in
// brackets with its count ("[O H]2"), a hydrate part after a dot.
QString describe(const WzMMolecule &molecule)
{
    // The walk is recursive: a group is described by the same function, so Al2(SO4)3 becomes "Al2
    // [S1 O4]3", and a molecule without components gives an empty text.
    QStringList parts;
    for (int i = 0; i < molecule.componentCount(); ++i) {
        const WzMMoleculeComponent *component = molecule.component(i);
        // This check decides the cast. static_cast does no run-time test, so a component that is
        // not an element is taken to be a nested molecule.
        if (component->isElement()) {
            auto element = static_cast<const WzMElement *>(component);
            // A fresh element built from the atomic number alone gives the bare symbol. The count
            // is then appended exactly once, also when it is 1: the calcium of Ca(OH)2 comes out
            // as "Ca1".
            WzMElement single(element->atomicNumber());
            parts << single.formulaText() + QString::number(element->count());
        } else {
            auto group = static_cast<const WzMMolecule *>(component);
            // The second arg() searches the text already filled in by the first. That works
            // because symbols, digits and brackets contain no percent sign that could pass for a
            // place marker.
            parts << QStringLiteral("[%1]%2").arg(describe(*group)).arg(group->count());
        }
    }
    return parts.join(QLatin1Char(' '));
}

} // namespace

// No test keeps a molecule between rows, so a single row can be run alone; initTestCase() is the
// one shared step.
class TestWzMMolecule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void molarMassOfRealSpecies_data();
    void molarMassOfRealSpecies();
    void speciesText_data();
    void speciesText();
    void parsedComponents_data();
    void parsedComponents();
    void ionNames_data();
    void ionNames();
    void everyTabledIonIsFoundAsTyped_data();
    void everyTabledIonIsFoundAsTyped();
    void ionicCompounds_data();
    void ionicCompounds();
    void findIon_data();
    void findIon();
    void badInput_data();
    void badInput();
    void veryLongTextIsRefusedQuickly();
};

void TestWzMMolecule::initTestCase()
{
    // Qt Test calls this once before the first test. ignoreMessage() fails a test when the
    // announced message does not arrive, so debug output must be on before findIon() and the
    // compound tests run.
    showDebugLines(QStringLiteral("wz.chemistry"));
}

void TestWzMMolecule::molarMassOfRealSpecies_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("tableMass"); // from the table's three-decimal atomic weights
    QTest::addColumn<double>("published"); // reference value (CRC Handbook, PubChem), g/mol
    QTest::addColumn<double>("tolerance"); // how far three-decimal weights may drift from it

    // The table mass is a plain sum of weights: 2 * 1.008 + 15.999 = 18.015.
    QTest::newRow("water") << "H2O" << 18.015 << 18.015 << 0.001;
    // A leading coefficient multiplies the mass: 2 * 18.015 = 36.030.
    QTest::newRow("water, two formula units") << "2H2O" << 36.030 << 36.030 << 0.002;
    QTest::newRow("glucose") << "C6H12O6" << 180.156 << 180.156 << 0.002;
    QTest::newRow("sulfuric acid typed in small letters") << "h2so4" << 98.072 << 98.079 << 0.01;
    // The count after a bracket applies to the whole group: 40.078 + 2 * (15.999 + 1.008) =
    // 74.092.
    QTest::newRow("calcium hydroxide") << "Ca(OH)2" << 74.092 << 74.093 << 0.01;
    QTest::newRow("calcium phosphate") << "Ca3(PO4)2" << 310.174 << 310.18 << 0.01;
    // The number after the dot multiplies the water part alone: 159.602 for CuSO4 plus 5 * 18.015
    // gives 249.677.
    QTest::newRow("copper(II) sulfate pentahydrate") << "CuSO4.5H2O" << 249.677 << 249.685 << 0.01;
    QTest::newRow("ammonium phosphate") << "(NH4)3PO4" << 149.087 << 149.087 << 0.002;
    QTest::newRow("sucrose, two-digit counts") << "C12H22O11" << 342.297 << 342.297 << 0.002;
    QTest::newRow("tristearin, a lipid with a three-digit count")
        << "C57H110O6" << 891.501 << 891.48 << 0.03;
    QTest::newRow("potassium ferrocyanide") << "K4Fe(CN)6" << 368.345 << 368.35 << 0.01;
    QTest::newRow("potassium ferrocyanide with its complex in square brackets")
        << "K4[Fe(CN)6]" << 368.345 << 368.35 << 0.01;
    QTest::newRow("potassium ferrocyanide trihydrate")
        << "K4[Fe(CN)6].3H2O" << 422.390 << 422.39 << 0.01;
    QTest::newRow("ferrocyanide ion") << "[Fe(CN)6]4-" << 211.953 << 211.95 << 0.01;
    QTest::newRow("rubidium chloride") << "RbCl" << 120.918 << 120.921 << 0.01;
    QTest::newRow("ruthenium(III) chloride") << "RuCl3" << 207.420 << 207.43 << 0.02;
    QTest::newRow("rhodium(III) chloride typed in small letters")
        << "rhcl3" << 209.255 << 209.26 << 0.01;
    QTest::newRow("washing soda, two-digit hydrate") << "Na2CO3.10H2O" << 286.138 << 286.14 << 0.01;
    QTest::newRow("hydrate typed with a middle dot")
        << QString::fromUtf8("CuSO4\u00b75H2O") << 249.677 << 249.685 << 0.01;
    QTest::newRow("hydrate with a state") << "cuso4.5h2o(s)" << 249.677 << 249.685 << 0.01;
    // A nucleon prefix replaces the atomic weight by the whole mass number: 2 * 2 + 15.999 =
    // 19.999. Real deuterium is slightly heavier than 2, hence the wide tolerance of 0.03.
    QTest::newRow("heavy water, deuterium by mass number")
        << "{2,1}H2O" << 19.999 << 20.027 << 0.03;
    QTest::newRow("carbon-14, nucleon prefix") << "{14,6}C" << 14.0 << 14.003 << 0.01;
    // The prefix belongs to the element right after it, so oxygen keeps its ordinary weight: 14 +
    // 2 * 15.999 = 45.998.
    QTest::newRow("carbon-14 dioxide") << "{14,6}CO2" << 45.998 << 46.0 << 0.01;
    QTest::newRow("sulfate ion, charge ignored") << "SO42-" << 96.056 << 96.06 << 0.01;
    QTest::newRow("state symbol ignored") << "NaCl(aq)" << 58.440 << 58.44 << 0.01;
}

void TestWzMMolecule::molarMassOfRealSpecies()
{
    QFETCH(QString, text);
    QFETCH(double, tableMass);
    QFETCH(double, published);
    QFETCH(double, tolerance);
    WzMMolecule molecule;
    QVERIFY(molecule.setFromText(text, false));
    QVERIFY(molecule.valid());
    // Two separate checks: this one pins the sum of table weights up to rounding noise, so a
    // misread count or a changed weight shows at once. The next one confirms that the table value
    // itself is close to the reference.
    QVERIFY2(qAbs(molecule.molarMass() - tableMass) < 1e-9,
        qPrintable(QString::number(molecule.molarMass(), 'f', 6)));
    QVERIFY(qAbs(molecule.molarMass() - published) <= tolerance);
}

void TestWzMMolecule::speciesText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("formulaText");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("charge");
    QTest::addColumn<QString>("chargeText");
    QTest::addColumn<QString>("state");

    QTest::newRow("coefficient kept") << "2h2o"
                                      << "2H2O" << 2 << 0 << ""
                                      << "";
    // Two digits before a sign are split: the 4 is the oxygen count and the 2 is the charge,
    // giving -2.
    QTest::newRow("sulfate") << "so42-"
                             << "SO42-" << 1 << -2 << "2-"
                             << "";
    QTest::newRow("sodium ion") << "na+"
                                << "Na+" << 1 << 1 << "+"
                                << "";
    QTest::newRow("chloride") << "Cl-"
                              << "Cl-" << 1 << -1 << "-"
                              << "";
    // A lone digit between a single element and the sign is the charge, so this is one iron atom
    // with charge 3 and not three atoms with charge 1.
    QTest::newRow("iron(III)") << "fe3+"
                               << "Fe3+" << 1 << 3 << "3+"
                               << "";
    QTest::newRow("state symbol") << "CuSO4(aq)"
                                  << "CuSO4(aq)" << 1 << 0 << ""
                                  << "(aq)";
    QTest::newRow("group written back") << "ca(oh)2"
                                        << "Ca(OH)2" << 1 << 0 << ""
                                        << "";
    // Writing back is not a copy of the input: round brackets with count 1 carry no information
    // and are dropped, so the text changes while the composition stays the same.
    QTest::newRow("group with count 1 loses its brackets") << "Ca(OH)Cl"
                                                           << "CaOHCl" << 1 << 0 << ""
                                                           << "";
    // A round bracket at the very end without a count is taken as the state symbol, whatever it
    // contains. With a count, as in "ca(oh)2" above, it stays a group.
    QTest::newRow("bracket group at the end is a state") << "Ca(OH)"
                                                         << "Ca(OH)" << 1 << 0 << ""
                                                         << "(OH)";
    // Splitting off the last digit as a charge depends on a following sign; without one, 11 stays
    // the oxygen count and the charge is 0.
    QTest::newRow("last of two digits is a count without a sign") << "C12H22O11"
                                                                  << "C12H22O11" << 1 << 0 << ""
                                                                  << "";
    QTest::newRow("hydrate") << "CuSO4.5H2O"
                             << "CuSO4.5H2O" << 1 << 0 << ""
                             << "";
    QTest::newRow("nucleon prefix kept") << "{14,6}c"
                                         << "{14,6}C" << 1 << 0 << ""
                                         << "";
    QTest::newRow("rubidium, not R and boron") << "Rb"
                                               << "Rb" << 1 << 0 << ""
                                               << "";
    QTest::newRow("rubidium chloride") << "RbCl"
                                       << "RbCl" << 1 << 0 << ""
                                       << "";
    QTest::newRow("rubidium ion in small letters") << "rb+"
                                                   << "Rb+" << 1 << 1 << "+"
                                                   << "";
    QTest::newRow("rhodium, not R and hydrogen") << "Rh"
                                                 << "Rh" << 1 << 0 << ""
                                                 << "";
    QTest::newRow("ruthenium, not R and uranium") << "RuCl3"
                                                  << "RuCl3" << 1 << 0 << ""
                                                  << "";
    QTest::newRow("three-digit count") << "C54H105BO3"
                                       << "C54H105BO3" << 1 << 0 << ""
                                       << "";
    // Square brackets are written back even with count 1, unlike round ones, because the charge
    // belongs to the whole complex.
    QTest::newRow("complex ion in square brackets") << "[Fe(CN)6]4-"
                                                    << "[Fe(CN)6]4-" << 1 << -4 << "4-"
                                                    << "";
    QTest::newRow("complex salt") << "[Co(NH3)6]2(SO4)3"
                                  << "[Co(NH3)6]2(SO4)3" << 1 << 0 << ""
                                  << "";
}

void TestWzMMolecule::speciesText()
{
    QFETCH(QString, text);
    WzMMolecule molecule;
    QVERIFY(molecule.setFromText(text, false));
    QTEST(molecule.formulaText(), "formulaText");
    QTEST(molecule.count(), "count");
    QTEST(molecule.charge(), "charge");
    QTEST(molecule.chargeText(), "chargeText");
    QTEST(molecule.stateText(), "state");
}

void TestWzMMolecule::parsedComponents_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("components");
    QTest::addColumn<bool>("valid");

    QTest::newRow("calcium hydroxide") << "Ca(OH)2"
                                       << "Ca1 [O1 H1]2" << true;
    QTest::newRow("aluminium sulfate") << "Al2(SO4)3"
                                       << "Al2 [S1 O4]3" << true;
    QTest::newRow("two-digit counts") << "C12H22O11"
                                      << "C12 H22 O11" << true;
    QTest::newRow("ferrocyanide") << "K4Fe(CN)6"
                                  << "K4 Fe1 [C1 N1]6" << true;
    QTest::newRow("unknown symbol dropped") << "Xy2"
                                            << "" << true;
    // An unknown symbol is skipped together with its count. The 2 must not pass to a neighbour,
    // and the formula still counts as valid.
    QTest::newRow("unknown symbol among known") << "NaXy2Cl"
                                                << "Na1 Cl1" << true;
    QTest::newRow("three digits make one count") << "H999"
                                                 << "H999" << true;
    QTest::newRow("three-digit count among others") << "C54H105BO3"
                                                    << "C54 H105 B1 O3" << true;
    // The digits exceed what an int can hold, so the count falls back to 1 and the formula is
    // marked invalid.
    QTest::newRow("count beyond the int range") << "H99999999999"
                                                << "H1" << false;
    // A stray closing bracket is skipped and reading goes on, so the components after it are kept
    // although the result is invalid.
    QTest::newRow("close without open") << "Ca)OH"
                                        << "Ca1 O1 H1" << false;
    // An unclosed group is left out as a whole; what came before it stays.
    QTest::newRow("open without close") << "Ca(OH"
                                        << "Ca1" << false;
    // An empty group keeps its place and its count in the tree but makes the formula invalid.
    QTest::newRow("empty group") << "Ca()2"
                                 << "Ca1 []2" << false;
    QTest::newRow("blank inside") << "Na Cl"
                                  << "Na1 Cl1" << false;
    // parseFormula() does not look for a state symbol, so the outer bracket at the end is a group
    // with count 1 here.
    QTest::newRow("groups nest") << "Ca((OH)2)"
                                 << "Ca1 [[O1 H1]2]1" << true;
    QTest::newRow("square brackets group like round ones") << "K4[Fe(CN)6]"
                                                           << "K4 [Fe1 [C1 N1]6]1" << true;
    QTest::newRow("square group with a count") << "[Co(NH3)6]2(SO4)3"
                                               << "[Co1 [N1 H3]6]2 [S1 O4]3" << true;
    QTest::newRow("brackets of two kinds crossed") << "[Fe(CN)6)"
                                                   << "" << false;
    // With the stray bracket skipped, the 2 follows Fe directly and becomes its count.
    QTest::newRow("square close without open") << "Fe]2"
                                               << "Fe2" << false;
    // Builds one hydrogen wrapped in the given number of square brackets; a depth of 2 gives
    // "[[H]]".
    const auto nested = [](int depth) {
        return QString(depth, QLatin1Char('[')) + QStringLiteral("H")
            + QString(depth, QLatin1Char(']'));
    };
    QTest::newRow("deepest nesting that is read")
        << nested(WzMMolecule::maximumGroupDepth)
        << QString(WzMMolecule::maximumGroupDepth, QLatin1Char('[')) + QStringLiteral("H1")
            + QStringLiteral("]1").repeated(WzMMolecule::maximumGroupDepth)
        << true;
    // Going past the limit does not drop everything: the groups up to the limit remain with count
    // 1, and one further group stays behind, empty and with count 0. The hydrogen is not reached,
    // and the formula is invalid. Four levels too many give the same tree depth as one would,
    // since reading stops there.
    QTest::newRow("nesting deeper than any formula is not read")
        << nested(WzMMolecule::maximumGroupDepth + 4)
        << QString(WzMMolecule::maximumGroupDepth + 1, QLatin1Char('[')) + QStringLiteral("]0")
            + QStringLiteral("]1").repeated(WzMMolecule::maximumGroupDepth)
        << false;
}

void TestWzMMolecule::parsedComponents()
{
    QFETCH(QString, formula);
    WzMMolecule molecule;
    molecule.parseFormula(formula);
    // The tree is compared for invalid formulas as well, so what remains after an error is part of
    // the expected behaviour.
    QTEST(describe(molecule), "components");
    QTEST(molecule.valid(), "valid");
}

void TestWzMMolecule::ionNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    QTest::newRow("carbonate") << "CO32-"
                               << "carbonate";
    QTest::newRow("carbonate typed small") << "co32-"
                                           << "carbonate";
    QTest::newRow("iron(II)") << "Fe2+"
                              << "iron(II)";
    QTest::newRow("iron(III)") << "Fe3+"
                               << "iron(III)";
    // This row needs a system locale with American spelling, such as en_US; the British table
    // answers "sulphate" for the same ion.
    QTest::newRow("sulfate, American under en_US") << "SO42-"
                                                   << "sulfate";
    QTest::newRow("sodium ion has no name") << "Na+"
                                            << "";
    QTest::newRow("neutral species has no name") << "Na2SO4"
                                                 << "";
}

void TestWzMMolecule::ionNames()
{
    QFETCH(QString, text);
    WzMMolecule molecule;
    molecule.setFromText(text, true);
    QTEST(molecule.ionName(), "name");
    // The second argument of setFromText() asks for the name lookup. Without it the name must stay
    // empty, even for an ion that is in the table.
    WzMMolecule withoutName;
    withoutName.setFromText(text, false);
    QVERIFY(withoutName.ionName().isEmpty());
}

// The name table is keyed by the ion strings the typesetter writes; a change in how it reads
// a species must not leave a named ion without its name, whether typed in capitals or not.
void TestWzMMolecule::everyTabledIonIsFoundAsTyped_data()
{
    QTest::addColumn<QString>("formula");
    // The list has 41 entries, the same number that the test of the name table expects from
    // count(), so the two must be changed together.
    for (const char *formula :
        {"Mg2+", "Cu+", "Li+", "K+", "NH4+", "Ag+", "Ba2+", "Ca2+", "Cu2+", "Fe2+", "Pb2+", "Ni2+",
            "Sn2+", "Zn2+", "Fe3+", "Pb4+", "Sn4+", "CH3COO-", "Br-", "Cl-", "H2PO4-", "F-", "OH-",
            "HCO3-", "ClO-", "I-", "NO3-", "MnO4-", "SCN-", "CO32-", "CrO42-", "Cr2O72-", "HPO42-",
            "O2-", "N3-", "PO43-", "SO42-", "SO32-", "S2-", "Al3+", "HSO4-"})
        QTest::newRow(formula) << QString::fromLatin1(formula);
}

void TestWzMMolecule::everyTabledIonIsFoundAsTyped()
{
    QFETCH(QString, formula);
    // The name is taken from the table and not written out here, which keeps this test independent
    // of the spelling in use.
    const QString name = WzMIonNameTable::instance().ionName(formula);
    QVERIFY(!name.isEmpty());
    // Small letters are the hard case because they can be split in several ways: "co32-" could
    // begin with cobalt and "scn-" with scandium, yet they must be read as carbonate and
    // thiocyanate. The added state must not become part of the lookup.
    for (const QString &typed : {formula, formula.toLower(), formula + QStringLiteral("(aq)")}) {
        WzMMolecule molecule;
        QVERIFY(molecule.setFromText(typed, true));
        QCOMPARE(molecule.ionName(), name);
        // Formula and charge are joined again to prove that the split was right: "SO4" and "2-"
        // must give back the key "SO42-".
        QCOMPARE(molecule.bracketedFormulaText() + molecule.chargeText(), formula);
    }
}

void TestWzMMolecule::ionicCompounds_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("compound");
    // The number of units of the first species in the compound, whichever sign it has: for "SO42-"
    // with "Al3+" the answer is 3, the sulfates.
    QTest::addColumn<int>("cations");

    QTest::newRow("calcium chloride") << "Ca2+"
                                      << "Cl-"
                                      << "CaCl2" << 1;
    // The charges must cancel with the smallest whole numbers: 2 * 3 = 3 * 2 = 6, so two aluminium
    // ions and three sulfates. A polyatomic ion gets brackets once its count is above 1.
    QTest::newRow("aluminium sulfate") << "Al3+"
                                       << "SO42-"
                                       << "Al2(SO4)3" << 2;
    QTest::newRow("sulfate first: cation still first") << "SO42-"
                                                       << "Al3+"
                                                       << "Al2(SO4)3" << 3;
    QTest::newRow("ammonium sulfate") << "NH4+"
                                      << "SO42-"
                                      << "(NH4)2SO4" << 2;
    QTest::newRow("calcium hydroxide, anion first") << "OH-"
                                                    << "Ca2+"
                                                    << "Ca(OH)2" << 2;
    QTest::newRow("iron(III) oxide") << "Fe3+"
                                     << "O2-"
                                     << "Fe2O3" << 2;
    QTest::newRow("sodium chloride") << "Na+"
                                     << "Cl-"
                                     << "NaCl" << 1;
    // The typed O2 is one unit with charge -2, so it is bracketed and multiplied as a whole, not
    // merged into O6.
    QTest::newRow("aluminium peroxide keeps O2 together") << "Al3+"
                                                          << "O22-"
                                                          << "Al2(O2)3" << 2;
    // Charges of the same sign cannot cancel, so the formulas are joined in the order given,
    // without their charges.
    QTest::newRow("two cations joined unchanged") << "Na+"
                                                  << "K+"
                                                  << "NaK" << 1;
    // A species without charge is joined in the same plain way, but the unit count is 0.
    QTest::newRow("neutral first species") << "H2O"
                                           << "Cl-"
                                           << "H2OCl" << 0;
    // The markers enclose the formula as extra characters at both ends; they must be gone before
    // the text is read as a species.
    const QString markedCalcium
        = QChar(EngineMarker::ValueOpen) + QStringLiteral("Ca2+") + QChar(EngineMarker::ValueClose);
    QTest::newRow("engine markers removed") << markedCalcium << "Cl-"
                                            << "CaCl2" << 1;
    QTest::newRow("small letters") << "mg2+"
                                   << "no3-"
                                   << "Mg(NO3)2" << 1;
    QTest::newRow("complex anion keeps its square brackets") << "K+"
                                                             << "[Fe(CN)6]4-"
                                                             << "K4[Fe(CN)6]" << 4;
    // The smallest common multiple of 3 and 4 is 12, which gives four iron ions and three
    // complexes. The 3 goes after the square bracket, with no second pair of brackets around it.
    QTest::newRow("complex anion counted after its brackets") << "Fe3+"
                                                              << "[Fe(CN)6]4-"
                                                              << "Fe4[Fe(CN)6]3" << 4;
}

void TestWzMMolecule::ionicCompounds()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    // The message has to appear for every row, including those where the species are merely
    // joined, because an announced message that is missing fails the test.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Forming ionic")));
    QTEST(WzMMolecule::formIonicCompound(first, second), "compound");
    QTEST(WzMMolecule::cationsPerFormulaUnit(first, second), "cations");
}

void TestWzMMolecule::findIon_data()
{
    QTest::addColumn<QString>("species");
    QTest::addColumn<QString>("ion");
    QTest::addColumn<bool>("found");
    QTest::newRow("sulfate in sodium sulfate") << "Na2SO4"
                                               << "SO42-" << true;
    // The search compares the sequence of elements, S followed by O, and not their counts; sulfite
    // is therefore reported in a sulfate.
    QTest::newRow("counts not compared") << "Na2SO4"
                                         << "SO32-" << true;
    QTest::newRow("inside a group") << "Al2(SO4)3"
                                    << "SO42-" << true;
    QTest::newRow("not there") << "NaCl"
                               << "SO42-" << false;
    QTest::newRow("ion longer than species") << "S"
                                             << "SO42-" << false;
    // An ion with a bracketed group is not matched, even when the species has the same formula
    // apart from the charge.
    QTest::newRow("ion holding a group is never found") << "Fe(SCN)2"
                                                        << "Fe(SCN)2+" << false;
    QTest::newRow("empty ion is never found") << "NaCl"
                                              << "" << false;
}

void TestWzMMolecule::findIon()
{
    QFETCH(QString, species);
    QFETCH(QString, ion);
    QFETCH(bool, found);
    WzMMolecule molecule;
    molecule.setFromText(species, false);
    // The message is announced just for rows that expect a match; announcing it for the others
    // would fail them, as nothing is reported there.
    if (found)
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Found Ion")));
    QCOMPARE(molecule.findIon(ion), found);
    // This must hold after a successful search as well as after a failed one.
    QVERIFY(!molecule.testIons());
}

void TestWzMMolecule::badInput_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("mass"); // -1: not compared
    QTest::newRow("empty") << "" << false << 0.0;
    // Doubles near 1.008e8 lie about 1.5e-8 apart, so the limit of 1e-9 in badInput() accepts
    // nothing but the identical value. Adding the weight up in steps could round differently and
    // fail.
    QTest::newRow("long count read whole") << "h99999999" << true << 99999999 * 1.008;
    QTest::newRow("count beyond the int range") << "h99999999999" << false << -1.0;
    // An invalid species can still have a mass: the unclosed group is lost and calcium alone
    // remains.
    QTest::newRow("unbalanced open bracket") << "Ca(OH2" << false << 40.078;
    QTest::newRow("close bracket first") << ")Ca(" << false << 40.078;
    QTest::newRow("charge without ion") << "+" << false << 0.0;
    QTest::newRow("minus alone") << "2-" << false << 0.0;
    QTest::newRow("only unknown symbols") << "Zz" << true << 0.0;
    QTest::newRow("unclosed nucleon prefix") << "{14,6c" << false << 0.0;
    QTest::newRow("neutron is no element") << "{1,0}n" << false << 0.0;
    // Carbon has atomic number 6, so the prefix contradicts the symbol. The mass falls back to the
    // ordinary 12.011, not 14.
    QTest::newRow("atomic number of another element") << "{14,7}C" << false << 12.011;
    QTest::newRow("hydrate dot at the end") << "H2O." << false << 18.015;
    // The doubled dot makes the text invalid, but the water part is still read and counted five
    // times.
    QTest::newRow("two hydrate dots") << "CuSO4..5H2O" << false << 249.677;
    // Unlike an oversized count inside a formula, an oversized coefficient leaves the species
    // valid.
    QTest::newRow("absurd coefficient") << "99999999999H2O" << true << -1.0;
    QTest::newRow("many brackets") << QString(500, QLatin1Char('(')) << false << 0.0;
}

void TestWzMMolecule::badInput()
{
    QFETCH(QString, text);
    WzMMolecule molecule;
    const bool result = molecule.setFromText(text, true);
    QTEST(molecule.valid(), "valid");
    // The return value and valid() must agree, so callers may rely on either.
    QCOMPARE(result, molecule.valid());
    QFETCH(double, mass);
    // An expected mass of 0 is compared only if the species is valid: "Zz" is checked, "+" is not.
    // A non-zero mass such as 40.078 for "Ca(OH2" is checked even though the text is invalid.
    if (mass >= 0.0 && (molecule.valid() || mass != 0.0))
        QVERIFY2(qAbs(molecule.molarMass() - mass) < 1e-9,
            qPrintable(QString::number(molecule.molarMass())));
    // Whatever was typed, the compound and unit count come back without overflow.
    WzMMolecule::formIonicCompound(text, QStringLiteral("Cl-"));
    // Neither result is compared; the calls merely have to return for every row.
    WzMMolecule::cationsPerFormulaUnit(text, QStringLiteral("Cl-"));
}

void TestWzMMolecule::veryLongTextIsRefusedQuickly()
{
    CpuTimer timer;
    // Started before the text is built, so the limit below covers creating the string as well as
    // reading it.
    timer.start();
    WzMMolecule molecule;
    QVERIFY(!molecule.setFromText(QString(200000, QLatin1Char('h')), true));
    QVERIFY(!molecule.valid());
    // Nothing is kept of an overlong text, unlike shorter bad input, where the part before the
    // error may remain.
    QCOMPARE(molecule.componentCount(), 0);
    QVERIFY(timer.elapsed() < 2000);

    WzMMolecule hugeCharges;
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Forming ionic")));
    // Both charges are far above the int maximum of 2147483647. What the compound looks like is
    // left open, but the call must return and still write its debug message.
    const QString compound = WzMMolecule::formIonicCompound(
        QStringLiteral("Ca99999999999+"), QStringLiteral("Cl99999999999-"));
    Q_UNUSED(compound);
}

// The guiless main creates a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestWzMMolecule)
#include "tst_wzmmolecule.moc"
