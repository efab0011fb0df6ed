/*
 * Formulas and lists of atom symbols are put through the separate steps that turn a formula into a
 * bonded structure, and each result is compared as plain strings. Alias lookup and FormulaReadings
 * work on text alone. For the template and ordering steps, fill builds a compound, one step runs
 * on it, and bondDump and workList show the bonds made and the atoms still waiting. Item numbers
 * given in formula order link the strings back to the input, so they must stay unchanged while
 * atoms are matched or moved.
 */
#include "FormulaReadings.h"
#include "WzChemicalAtom.h"
#include "WzChemicalBond.h"
#include "WzChemicalCompound.h"
#include "WzChemicalTemplate.h"
#include "WzFormulaAlias.h"

#include <QTest>

namespace {

// A compound of the given atoms in formula order; a symbol written in braces ("{C}") is an
// atom inside a brace group.
void fill(WzChemicalCompound &compound, const QStringList &symbols)
{
    // Numbering starts at 0 and follows the list, so an expected entry such as S2 names the third
    // symbol of the row.
    int item = 0;
    for (QString symbol : symbols) {
        int braceState = 0;
        if (symbol.startsWith(QLatin1Char('{'))) {
            // Both braces are cut off: "{C}" has 3 characters, and mid(1, 1) leaves "C". What
            // remains different about the atom is its brace state, 2 instead of 0.
            symbol = symbol.mid(1, symbol.size() - 2);
            braceState = 2;
        }
        auto *atom = new WzChemicalAtom(symbol, item++);
        atom->m_braceState = braceState;
        // The atom joins both m_atoms and the work list. Where no template applies, the work list
        // still shows all the atoms in their first order.
        compound.appendAtom(atom);
    }
}

// The bonds as "i-j" with the order's sign ("-", "=", "#") or "->" for a coordinate bond,
// by the atoms' item numbers.
QStringList bondDump(const WzChemicalCompound &compound)
{
    // Bonds are listed in the order they stand in the compound, and m_first comes before m_second.
    // The expected rows therefore fix the direction as well: N4->B0 is not the same as B0->N4.
    QStringList dump;
    for (const WzChemicalBond *bond : compound.m_bonds) {
        // The kind is tested before the order, so a coordinate bond shows as an arrow whatever its
        // order.
        QString sign = bond->m_kind == WzChemicalBond::Coordinate ? QStringLiteral("->")
            : bond->m_order == 3                                  ? QStringLiteral("#")
            : bond->m_order == 2                                  ? QStringLiteral("=")
                                                                  : QStringLiteral("-");
        dump.append(bond->m_first->m_symbol + QString::number(bond->m_first->m_itemNumber) + sign
            + bond->m_second->m_symbol + QString::number(bond->m_second->m_itemNumber));
    }
    return dump;
}

// A matched group leaves one atom here, its root, and the others drop out because they now hang
// from it. After SO4 is matched the list is just S0.
QStringList workList(const WzChemicalCompound &compound)
{
    QStringList symbols;
    for (const WzChemicalAtom *atom : compound.m_workList)
        symbols.append(atom->m_symbol + QString::number(atom->m_itemNumber));
    return symbols;
}

} // namespace

class TestWzChemicalTemplates : public QObject
{
    Q_OBJECT

private slots:
    void tables();
    void aliases_data();
    void aliases();
    void readings_data();
    void readings();
    void coordinateTemplates_data();
    void coordinateTemplates();
    void moleculeTemplates_data();
    void moleculeTemplates();
    void tagsAndParents();
    void centralAtomFirst_data();
    void centralAtomFirst();
};

void TestWzChemicalTemplates::tables()
{
    // The sizes and positions are fixed on purpose. Templates are named by index in the rows
    // below, and adding, removing or moving an entry makes this test fail.
    const QList<WzChemicalTemplate> &molecules = WzChemicalTemplate::moleculeTemplates();
    const QList<WzChemicalTemplate> &coordinates = WzChemicalTemplate::coordinateTemplates();
    QCOMPARE(molecules.size(), 28);
    QCOMPARE(coordinates.size(), 12);
    QCOMPARE(WzFormulaAlias::table().size(), 6);
    // Keys are not unique: entries 1 and 14 are both ch3. A template can therefore be told apart
    // by its position but not by its key.
    QCOMPARE(molecules.at(1).m_key, QStringLiteral("ch3"));
    QCOMPARE(molecules.at(14).m_key, QStringLiteral("ch3"));
    QCOMPARE(molecules.at(18).m_atoms, molecules.at(19).m_atoms);
    // Every bond names two atoms of its own template, and the root is one of them.
    for (const auto *table : {&molecules, &coordinates}) {
        for (const WzChemicalTemplate &pattern : *table) {
            const qsizetype count = pattern.symbols().size();
            // A bond entry names each atom with a single digit, so atoms 0 to 9 are the most it
            // can address. That is the reason for the limit of 10 symbols.
            QVERIFY(count <= 10 && pattern.m_root < count);
            for (const QString &entry : pattern.bondEntries()) {
                // An entry is an atom digit, a letter and a second atom digit. In "0S1", the outer
                // characters are positions in the template's own symbol list.
                QCOMPARE(entry.size(), 3);
                QVERIFY2(QStringLiteral("SDTC").contains(entry.at(1)), qPrintable(entry));
                QVERIFY(entry.at(0).digitValue() < count && entry.at(2).digitValue() < count);
            }
        }
    }
}

void TestWzChemicalTemplates::aliases_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("atomOrder");
    QTest::newRow("water") << "H2O"
                           << "OHH";
    // An alias changes the order of the atoms but not their number: H2O2 becomes O, H, O, H, so
    // each hydrogen follows its own oxygen.
    QTest::newRow("peroxide") << "H2O2"
                              << "OHOH";
    QTest::newRow("ethyne") << "C2H2"
                            << "CHCH";
    QTest::newRow("ethene") << "C2H4"
                            << "CH2CH2";
    QTest::newRow("benzene") << "C6H6"
                             << "CHCHCHCHCHCH";
    QTest::newRow("not case-blind") << "h2o"
                                    << "";
    QTest::newRow("whole text only") << "H2O2 "
                                     << "";
}

void TestWzChemicalTemplates::aliases()
{
    QFETCH(QString, formula);
    QFETCH(QString, atomOrder);
    const WzFormulaAlias *alias = WzFormulaAlias::find(formula);
    // find gives null when the formula has no alias, so the pointer is tested before m_atomOrder
    // is read.
    QCOMPARE(alias ? alias->m_atomOrder : QString(), atomOrder);
}

void TestWzChemicalTemplates::readings_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("read");
    QTest::newRow("alias first") << "H2O"
                                 << "OHH";
    // The hydrogens are shared out along the chain and still add up: 3 + 2 + 2 + 3 = 10.
    QTest::newRow("alkane") << "C4H10"
                            << "CH3CH2CH2CH3";
    // With two hydrogens fewer than an alkane the chain has a double bond, placed at the start: 2
    // + 1 + 3 = 6.
    QTest::newRow("alkene: the double bond first") << "C3H6"
                                                   << "CH2CHCH3";
    // The second carbon gets no hydrogen, which leaves room for the triple bond: 1 + 0 + 2 + 3 =
    // 6.
    QTest::newRow("alkyne: the triple bond first") << "C4H6"
                                                   << "CHCCH2CH3";
    QTest::newRow("no hydrocarbon with an odd hydrogen count") << "C3H5"
                                                               << "C3H5";
    QTest::newRow("alkyl group opening a formula") << "C3H7OH"
                                                   << "CH3CH2CH2OH";
    // C2H5 is written CH2CH3 here, with the carbon that bonds placed next to the oxygen before it.
    // The same kind of group at the start of a formula, as in the row above, ends with its bonding
    // carbon instead.
    QTest::newRow("alkyl group bonded to what comes before") << "CH3COOC2H5"
                                                             << "CH3COOCH2CH3";
    QTest::newRow("phenyl group opening a formula") << "C6H5OH"
                                                    << "PhOH";
    QTest::newRow("phenyl group after another") << "C6H5C6H5"
                                                << "PhPh";
    // The central carbon moves in front of the groups it carries, and its own hydrogen comes after
    // them. No atom is gained or lost.
    QTest::newRow("leading groups hang from the atom after them") << "(CH3)2CHOH"
                                                                  << "C(CH3)2HOH";
    QTest::newRow("leading chain group turned to its bonding end") << "(CH3CH2)3N"
                                                                   << "N(CH2CH3)3";
    QTest::newRow("leading alkyl group") << "(C2H5)2O"
                                         << "O(CH2CH3)2";
    // The exception to the rows above: a leading ammonium group is an ion of its own and must not
    // be hung on the sulfur after it.
    QTest::newRow("a salt's ammonium ion stays in front") << "(NH4)2SO4"
                                                          << "(NH4)2SO4";
    QTest::newRow("groups with nothing after them") << "(COOH)2"
                                                    << "(COOH)2";
    QTest::newRow("hydroxyl written from its hydrogen") << "HOCH2CH2OH"
                                                        << "OHCH2CH2OH";
    QTest::newRow("amino group written from its hydrogens") << "H2NCONH2"
                                                            << "NH2CONH2";
    QTest::newRow("hydrogen on nitrogen") << "HNCO"
                                          << "NHCO";
    QTest::newRow("carboxyl written from its hydroxyl") << "HOOCCOOH"
                                                        << "COOHCOOH";
    // The hydrogen stays in front here, unlike in HNCO above, where it is moved behind the
    // nitrogen.
    QTest::newRow("oxoacid keeps its order") << "HNO3"
                                             << "HNO3";
    QTest::newRow("hydronium keeps its order") << "H3O"
                                               << "H3O";
    // The four oxygens are divided evenly between the two carbons, and the metal keeps its place
    // in front.
    QTest::newRow("oxalate") << "Na2C2O4"
                             << "Na2CO2CO2";
    QTest::newRow("hydrogen oxalate") << "HC2O4"
                                      << "COOHCO2";
}

void TestWzChemicalTemplates::readings()
{
    QFETCH(QString, formula);
    QTEST(FormulaReadings::read(formula), "read");
}

void TestWzChemicalTemplates::coordinateTemplates_data()
{
    QTest::addColumn<QStringList>("atoms");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QStringList>("bonds");
    QTest::addColumn<QStringList>("workList");
    QTest::newRow("SO4 by template 0")
        << QStringList {"S", "O", "O", "O", "O"} << true
        << QStringList {"S0-O1", "S0=O2", "S0=O3", "S0-O4"} << QStringList {"S0"};
    // The same template matches from position 2, so each atom number in its bonds rises by 2. The
    // two hydrogens are not part of it and stay in the work list before the sulfur.
    QTest::newRow("H2SO4 at position 2")
        << QStringList {"H", "H", "S", "O", "O", "O", "O"} << true
        << QStringList {"S2-O3", "S2=O4", "S2=O5", "S2-O6"} << QStringList {"H0", "H1", "S2"};
    QTest::newRow("NO2 at the end") << QStringList {"H", "N", "O", "O"} << true
                                    << QStringList {"N1=O2", "N1->O3"} << QStringList {"H0", "N1"};
    // The same three atoms as in the row above, but with a hydrogen behind them. This template is
    // refused there, and the compound stays as it was, without bonds and with all four atoms
    // waiting.
    QTest::newRow("NO2 not at the end") << QStringList {"N", "O", "O", "H"} << false
                                        << QStringList {} << QStringList {"N0", "O1", "O2", "H3"};
    // The root need not be the first atom. Here it is N4, and B0 hangs from it together with its
    // three fluorines, so N4 alone is left for eight atoms.
    QTest::newRow("ammonia borane")
        << QStringList {"B", "F", "F", "F", "N", "H", "H", "H"} << true
        << QStringList {"N4->B0", "N4-H5", "N4-H6", "N4-H7", "B0-F1", "B0-F2", "B0-F3"}
        << QStringList {"N4"};
    // The symbols would fit the SO4 template, but one oxygen has another brace state. A match may
    // not run across that boundary, so nothing is bonded.
    QTest::newRow("group split by a brace") << QStringList {"S", "O", "O", "{O}",
        "O"} << false << QStringList {} << QStringList {"S0", "O1", "O2", "O3", "O4"};
    QTest::newRow("carbon monoxide")
        << QStringList {"C", "O"} << true << QStringList {"C0#O1"} << QStringList {"C0"};
    QTest::newRow("nothing") << QStringList {} << false << QStringList {} << QStringList {};
}

void TestWzChemicalTemplates::coordinateTemplates()
{
    QFETCH(QStringList, atoms);
    WzChemicalCompound compound;
    fill(compound, atoms);
    QTEST(compound.applyCoordinateTemplates(), "applied");
    QTEST(bondDump(compound), "bonds");
    QTEST(workList(compound), "workList");
}

void TestWzChemicalTemplates::moleculeTemplates_data()
{
    QTest::addColumn<QStringList>("atoms");
    QTest::addColumn<QStringList>("bonds");
    QTest::addColumn<QStringList>("workList");
    // The molecule templates take the group that the coordinate templates refused because it was
    // not at the end. The hydrogen behind it stays in the work list for later.
    QTest::newRow("NO2 not at the end takes template 18") << QStringList {"N", "O", "O",
        "H"} << QStringList {"N0=O1", "N0->O2"} << QStringList {"N0", "H3"};
    // The seven-atom group has to be tried first. If the CH3 at C3 were taken alone, the C0-C3
    // bond would not come from a template. OH is then matched separately and not yet joined to the
    // carbon, so two roots remain.
    QTest::newRow("ethyl before methyl")
        << QStringList {"C", "H", "H", "C", "H", "H", "H", "O", "H"}
        << QStringList {"C0-H1", "C0-H2", "C0-C3", "C3-H4", "C3-H5", "C3-H6", "O7-H8"}
        << QStringList {"C0", "O7"};
    QTest::newRow("two groups, found again from the start")
        << QStringList {"O", "H", "C", "H", "H", "H"}
        << QStringList {"O0-H1", "C2-H3", "C2-H4", "C2-H5"} << QStringList {"O0", "C2"};
    QTest::newRow("ammonium") << QStringList {"N", "H", "H", "H", "H"}
                              << QStringList {"N0->H1", "N0-H2", "N0-H3", "N0-H4"}
                              << QStringList {"N0"};
    // The root is the last atom of the formula, so the search cannot rely on it coming first. One
    // of the three hydrogens gets the coordinate bond.
    QTest::newRow("hydronium keeps its oxygen")
        << QStringList {"H", "H", "H", "O"} << QStringList {"O3->H0", "O3-H1", "O3-H2"}
        << QStringList {"O3"};
    QTest::newRow("unknown symbols")
        << QStringList {"Xx", "Yy"} << QStringList {} << QStringList {"Xx0", "Yy1"};
}

void TestWzChemicalTemplates::moleculeTemplates()
{
    QFETCH(QStringList, atoms);
    WzChemicalCompound compound;
    fill(compound, atoms);
    // The returned value is not checked because the row with unknown symbols matches nothing, and
    // its empty bond list already shows that.
    compound.applyTemplates();
    QTEST(bondDump(compound), "bonds");
    QTEST(workList(compound), "workList");
}

void TestWzChemicalTemplates::tagsAndParents()
{
    WzChemicalCompound compound;
    fill(compound, {"S", "O", "O", "O", "O"});
    QVERIFY(compound.applyCoordinateTemplates());
    // The molecule templates find nothing left: every atom carries its tag.
    QVERIFY(!compound.applyTemplates());
    for (const WzChemicalAtom *atom : compound.m_atoms)
        QCOMPARE(atom->m_templateTag, QStringLiteral("so4"));
    const WzChemicalAtom *sulfur = compound.m_atoms.at(0);
    QCOMPARE(sulfur->m_bondCount, 4);
    // The bond orders are 1 + 2 + 2 + 1 = 6 over 4 bonds. They use up the sulfur's valence, which
    // is why freeValence must be 0.
    QCOMPARE(sulfur->m_bondOrderSum, 6);
    QCOMPARE(sulfur->freeValence(), 0);
    // m_next points from an atom to the one it hangs from. The root has none, and the last oxygen
    // leads straight to the sulfur.
    QVERIFY(!sulfur->m_next);
    QCOMPARE(compound.m_atoms.at(4)->m_next, sulfur);
    compound.clear();
    QVERIFY(compound.m_atoms.isEmpty() && compound.m_bonds.isEmpty());
}

void TestWzChemicalTemplates::centralAtomFirst_data()
{
    QTest::addColumn<QStringList>("atoms");
    QTest::addColumn<QStringList>("workList");
    // The nitrogen changes places with the first atom instead of pushing the others along. H0
    // lands where N2 was, giving N2, Cl1, H0, H3 rather than N2, H0, Cl1, H3.
    QTest::newRow("no framework atom in front")
        << QStringList {"H", "Cl", "N", "H"} << QStringList {"N2", "Cl1", "H0", "H3"};
    QTest::newRow("a salt's metal ion stays in front") << QStringList {
        "Ca", "Cl", "O", "Cl", "O"} << QStringList {"Ca0", "Cl1", "O2", "Cl3", "O4"};
    // The carbon is already in second place, so the order is left alone although a hydrogen stands
    // in front.
    QTest::newRow("second atom is framework")
        << QStringList {"H", "C", "H"} << QStringList {"H0", "C1", "H2"};
    QTest::newRow("none") << QStringList {"H", "Cl", "Na"} << QStringList {"H0", "Cl1", "Na2"};
    QTest::newRow("too short") << QStringList {"H", "Cl"} << QStringList {"H0", "Cl1"};
}

void TestWzChemicalTemplates::centralAtomFirst()
{
    QFETCH(QStringList, atoms);
    WzChemicalCompound compound;
    fill(compound, atoms);
    // Only the order of the work list is compared. The numbers come from fill, so they show where
    // each atom stood before the move.
    compound.moveCentralAtomFirst();
    QTEST(workList(compound), "workList");
}

// Nothing is painted or measured here, so the test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestWzChemicalTemplates)
#include "tst_wzchemicaltemplates.moc"
