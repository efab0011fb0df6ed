/*
 * Builds whole compounds from typed formulas and compares the result as text. A formula goes into
 * a segment, setFromSegment() turns it into atoms and bonds, and the dump helpers write these as
 * short strings, so that an expected structure fits into one data row. The numbers in them are the
 * atoms' positions in the normalised formula, and bonds appear in the order they were made, so a
 * changed building order fails a test even if the molecule is the same. The last tests feed in
 * malformed, huge and random formulas and check limits instead of structures.
 */
#include "WzChemicalAtom.h"
#include "WzChemicalBond.h"
#include "WzChemicalCompound.h"
#include "WzChemicalSegment.h"
#include "WzChemicalStructureData.h"
#include "WzLOptions.h"
#include "CpuTimer.h"

#include <QRandomGenerator>
#include <QTest>

namespace {

// Fills just the text and the count. Charge, extra text and structure number keep the segment's
// defaults unless a test sets them afterwards.
WzChemicalSegment species(const QString &text, const QString &count = QString())
{
    WzChemicalSegment segment;
    segment.m_text = text;
    segment.m_count = count;
    return segment;
}

// Builds the formula with the default options, or with automatic rings switched off.
void buildFrom(WzChemicalCompound &compound, const QString &formula, bool autoRing = true)
{
    WzLOptions options;
    options.AutoRing = autoRing;
    // With null for the structure data there are no click records to count, and building has to
    // work without them.
    compound.setFromSegment(species(formula), nullptr, options);
}

// A null atom gives a word instead of a crash, so the root of an empty compound can be compared
// like any other. The number tells equal symbols apart: the second carbon of CH3CH2OH is C4, after
// C0 and three hydrogens.
QString atomName(const WzChemicalAtom *atom)
{
    return atom ? atom->m_symbol + QString::number(atom->m_itemNumber) : QStringLiteral("none");
}

// The bonds in the order they were made, as "C0=O1": ".", "-", "=", "#" for the orders 0 to
// 3, "->" for a coordinate bond, "~" in front of a ring-closing bond; electron groups are left
// out.
QString bondDump(const WzChemicalCompound &compound)
{
    QStringList dump;
    for (const WzChemicalBond *bond : compound.m_bonds) {
        if (bond->m_kind == WzChemicalBond::ElectronGroup)
            continue;
        // The kind is asked before the order, so a coordinate bond gets its arrow whatever its
        // order. The last branch takes what is left, which includes order 1.
        const QString sign = bond->m_kind == WzChemicalBond::Coordinate ? QStringLiteral("->")
            : bond->m_order == 3                                        ? QStringLiteral("#")
            : bond->m_order == 2                                        ? QStringLiteral("=")
            : bond->m_order == 0                                        ? QStringLiteral(".")
                                                                        : QStringLiteral("-");
        // The first atom stands on the left, so the dump also shows direction: in O3-H1 the
        // hydrogen hangs on the oxygen.
        dump.append((bond->m_outsideTree ? QStringLiteral("~") : QString())
            + atomName(bond->m_first) + sign + atomName(bond->m_second));
    }
    return dump.join(QLatin1Char(' '));
}

QString atomSymbols(const WzChemicalCompound &compound)
{
    QString symbols;
    for (const WzChemicalAtom *atom : compound.m_atoms)
        symbols += atom->m_symbol;
    return symbols;
}

// Every atom as "symbol:charge/unshared electrons", then the compound's total charge.
QString chargeDump(const WzChemicalCompound &compound)
{
    // Charges are asked for with default options, whatever options the compound was built with.
    const WzLOptions options;
    QStringList dump;
    for (const WzChemicalAtom *atom : compound.m_atoms) {
        int unshared = 0;
        for (int i = 0; i < atom->m_bondCount; ++i) {
            // The order of an electron group is its number of electrons, so the two lone pairs of
            // water's oxygen add up to 4.
            if (atom->m_bonds[i]->m_kind == WzChemicalBond::ElectronGroup)
                unshared += atom->m_bonds[i]->m_order;
        }
        dump.append(atom->m_symbol + QLatin1Char(':') + QString::number(atom->charge(options))
            + QLatin1Char('/') + QString::number(unshared));
    }
    dump.append(QStringLiteral("total ") + QString::number(compound.m_totalCharge));
    return dump.join(QLatin1Char(' '));
}

} // namespace

// Qt Test runs the slots in this order, from the text step alone to whole structures, so the first
// failure tends to point at the earliest step that broke.
class TestWzChemicalCompound : public QObject
{
    Q_OBJECT

private slots:
    void normaliseFormula_data();
    void normaliseFormula();
    void buildsStructures_data();
    void buildsStructures();
    void automaticRing_data();
    void automaticRing();
    void braceGroupRings_data();
    void braceGroupRings();
    void ringsBeyondTwentyStayOpen();
    void chargesAndLonePairs_data();
    void chargesAndLonePairs();
    void unattachedAtomsKeepTheirBranches_data();
    void unattachedAtomsKeepTheirBranches();
    void countOnlySegmentBuildsOneBlankAtom();
    void segmentTextsAreKept();
    void electronDisplayStaysAsChosen();
    void clickCountsFollowTheStructureNumber();
    void hydrogensAreCountedPerAtom();
    void sidesAlternateWhenAllElectronsAreShown();
    void findOpenAtomSearchesDepthFirst();
    void rebuildingForgetsTheEarlierStructure();
    void badInputBuildsQuickly_data();
    void badInputBuildsQuickly();
    void randomFormulasBuild();
};

void TestWzChemicalCompound::normaliseFormula_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("normalised");
    // The normal form has one symbol for each atom and no counts. An atom's position in it becomes
    // its item number in the structure tests below.
    QTest::newRow("counts") << "CH3CH2OH"
                            << "CHHHCHHOH";
    // The count belongs to the whole symbol, not just to the letter in front of it.
    QTest::newRow("two-letter symbol before a count") << "Cl2"
                                                      << "ClCl";
    QTest::newRow("bracket group with a count") << "Ca(OH)2"
                                                << "CaOHOH";
    QTest::newRow("bracket group repeated inside a chain") << "CH3(CH2)3CH3"
                                                           << "CHHHCHHCHHCHHCHHH";
    // Nested counts multiply: 2 times 3 gives six copies of B after the A.
    QTest::newRow("nested bracket groups") << "A((B)2)3"
                                           << "ABBBBBB";
    QTest::newRow("bracket group without a count stands once") << "CH(OH)CH3"
                                                               << "CHOHCHHH";
    QTest::newRow("methyl") << "MeOH"
                            << "CHHHOH";
    // Et is written out as CH2CH3 with the CH2 first, so the OH follows the CH3 in the text. The
    // structure test shows that it is still bonded to the first carbon.
    QTest::newRow("ethyl") << "EtOH"
                           << "CHHCHHHOH";
    QTest::newRow("two ethyl groups") << "EtEt"
                                      << "CHHCHHHCHHCHHH";
    // Zero copies: the O goes together with its count.
    QTest::newRow("count zero removes the symbol") << "CO0"
                                                   << "C";
    QTest::newRow("a count of two digits is one count") << "C4H10"
                                                        << "CCCCHHHHHHHHHH";
    // The cap keeps one typed count from deciding how large the structure gets.
    QTest::newRow("counts above 99 are 99") << "C1000000" << QString(99, QLatin1Char('C'));
    // A digit with no symbol before it has nothing to repeat, and the text behind it stays as
    // typed, including the count after the H.
    QTest::newRow("leading count digit ends the pass") << "2H2"
                                                       << "2H2";
    QTest::newRow("a leading bracket group is expanded too") << "(CH3)3N"
                                                             << "CHHHCHHHCHHHN";
    // Just the brackets are given up here. Counts are still written out, so H2 becomes HH behind
    // the open bracket.
    QTest::newRow("unclosed bracket ends the bracket pass") << "C(OH2"
                                                            << "C(OHH";
    QTest::newRow("empty") << ""
                           << "";
}

void TestWzChemicalCompound::normaliseFormula()
{
    QFETCH(QString, formula);
    QFETCH(QString, normalised);
    // The function is static, so the text rules can be tested without building a compound.
    QCOMPARE(WzChemicalCompound::normaliseFormula(formula), normalised);
}

void TestWzChemicalCompound::buildsStructures_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("atoms");
    QTest::addColumn<QString>("bonds");
    QTest::addColumn<QString>("root");
    // Numbers run on across all elements, so the hydrogens of methane are H1 to H4 and there is no
    // H0.
    QTest::newRow("methane: four hydrogens on the carbon") << "CH4"
                                                           << "CHHHH"
                                                           << "C0-H1 C0-H2 C0-H3 C0-H4"
                                                           << "C0";
    QTest::newRow("carbon dioxide as O=C=O") << "CO2"
                                             << "COO"
                                             << "C0=O1 C0=O2"
                                             << "C0";
    QTest::newRow("hydrogen cyanide as H-C#N") << "HCN"
                                               << "HCN"
                                               << "H0-C1 C1#N2"
                                               << "H0";
    // O7-H8 comes before C0-O7: the hydroxy group is bonded within itself and then attached as a
    // whole. It goes to C0, which has one valence left after two hydrogens and C3, while C3 is
    // full with four bonds.
    QTest::newRow("ethanol through its abbreviation")
        << "EtOH"
        << "CHHCHHHOH"
        << "C0-H1 C0-H2 C0-C3 C3-H4 C3-H5 C3-H6 O7-H8 C0-O7"
        << "C0";
    // The alias puts the oxygen in front, so the atoms read OHH and the oxygen becomes the root.
    QTest::newRow("water through its alias") << "H2O"
                                             << "OHH"
                                             << "O0-H1 O0-H2"
                                             << "O0";
    // Read as CHCH, each carbon has one hydrogen and 4 - 1 = 3 valences left, which the triple
    // bond uses up.
    QTest::newRow("ethyne through its alias") << "C2H2"
                                              << "CHCH"
                                              << "C0-H1 C0#C2 C2-H3"
                                              << "C0";
    // Sulfur gets 1 + 2 + 2 + 1 = 6 bonds, and the first and last oxygens stay singly bonded. The
    // H2SO4 row below shows the same pattern with the numbers shifted by two.
    QTest::newRow("sulfate by its coordinate template") << "SO4"
                                                        << "SOOOO"
                                                        << "S0-O1 S0=O2 S0=O3 S0-O4"
                                                        << "S0";
    // The arrow is the bond for which nitrogen gives both electrons. Its other three electrons
    // make the plain bonds, 2 + 3 = 5 in all.
    QTest::newRow("ammonium by its template") << "NH4"
                                              << "NHHHH"
                                              << "N0->H1 N0-H2 N0-H3 N0-H4"
                                              << "N0";
    // The atoms keep their typed order and just the root moves to S2. The two hydrogens typed in
    // front are bonded last and go to the singly bonded oxygens.
    QTest::newRow("central atom brought to the front") << "H2SO4"
                                                       << "HHSOOOO"
                                                       << "S2-O3 S2=O4 S2=O5 S2-O6 O3-H1 O6-H0"
                                                       << "S2";
    // The double bond between C4 and O5 is lowered to make room for H6 on the oxygen. That leaves
    // C4 with three bonds, to O5, C7 and C0, a state the charge test below looks at again.
    QTest::newRow("COH group re-pointed to C-O-H")
        << "CH3COHCH3"
        << "CHHHCOHCHHH"
        << "C0-H1 C0-H2 C0-H3 C4-O5 C4-C7 C7-H8 C7-H9 C7-H10 C0-C4 O5-H6"
        << "C0";
    // A template that is the whole species goes before any shorter one: carbonate, not
    // ozone in its last three oxygens.
    QTest::newRow("carbonate by its own template") << "CO3"
                                                   << "COOO"
                                                   << "O1-C0 C0-O2 C0=O3"
                                                   << "O1";
    // The first oxygen typed is the middle one: it holds a double bond to O1 and gives both
    // electrons of the bond to O2.
    QTest::newRow("ozone by its coordinate template") << "O3"
                                                      << "OOO"
                                                      << "O0=O1 O0->O2"
                                                      << "O0";
    QTest::newRow("cyanide") << "CN"
                             << "CN"
                             << "C0#N1"
                             << "C0";
    // A ring symbol is one atom here, so its six carbons get no numbers of their own.
    QTest::newRow("benzene rings joined by a double bond") << "BzBz"
                                                           << "BzBz"
                                                           << "Bz0=Bz1"
                                                           << "Bz0";
    QTest::newRow("Ph read as benzene") << "PhPh"
                                        << "BzBz"
                                        << "Bz0=Bz1"
                                        << "Bz0";
    // The unpaired electron is an atom with one valence, so it is bonded like a hydrogen and takes
    // the carbon's last place.
    QTest::newRow("unpaired electron") << "CH3*"
                                       << "CHHH*"
                                       << "C0-H1 C0-H2 C0-H3 C0-*4"
                                       << "C0";
    // No atoms means a null root, which atomName() turns into a word.
    QTest::newRow("nothing typed") << ""
                                   << ""
                                   << ""
                                   << "none";
}

void TestWzChemicalCompound::buildsStructures()
{
    QFETCH(QString, formula);
    QFETCH(QString, atoms);
    QFETCH(QString, bonds);
    QFETCH(QString, root);
    WzChemicalCompound compound;
    buildFrom(compound, formula);
    QCOMPARE(atomSymbols(compound), atoms);
    QCOMPARE(bondDump(compound), bonds);
    QCOMPARE(atomName(compound.m_root), root);
    // None of these formulas may leave an atom over. One that found no partner would be named in
    // this text.
    QCOMPARE(compound.m_unattached, QString());
}

void TestWzChemicalCompound::automaticRing_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("rings");
    QTest::addColumn<QString>("ring");
    QTest::addColumn<QString>("ringBonds");
    // The ring text is length, near atom and far atom. The length counts the steps from one end to
    // the other, one less than the atoms in the ring, so six carbons give 5. Each CH2 takes three
    // numbers, which makes the sixth carbon C15.
    QTest::newRow("six CH2 close a six-ring") << "CH2CH2CH2CH2CH2CH2" << 1 << "5 C0 C15"
                                              << "~C0-C15";
    QTest::newRow("three CH2 close a three-ring") << "CH2CH2CH2" << 1 << "2 C0 C6"
                                                  << "~C0-C6";
    QTest::newRow("eight CH2 close an eight-ring") << "(CH2)8" << 1 << "7 C0 C21"
                                                   << "~C0-C21";
    // Without hydrogens the carbons stay a chain. Such a formula needs braces to become a ring, as
    // the first row of braceGroupRings_data() shows.
    QTest::newRow("plain carbons close no ring") << "CCCCCC" << 0 << ""
                                                 << "";
    QTest::newRow("two CH2 are ethene, no ring") << "CH2CH2" << 0 << ""
                                                 << "";
    // One group above the largest ring. Together with the row for (CH2)8 this pins the upper limit
    // from both sides.
    QTest::newRow("nine CH2 are too many for a ring") << "CH2CH2CH2CH2CH2CH2CH2CH2CH2" << 0 << ""
                                                      << "";
}

void TestWzChemicalCompound::automaticRing()
{
    QFETCH(QString, formula);
    QFETCH(int, rings);
    QFETCH(QString, ring);
    QFETCH(QString, ringBonds);
    WzChemicalCompound compound;
    buildFrom(compound, formula);
    QCOMPARE(compound.m_ringCount, rings);
    // Without a ring there is no record to read, so rows with 0 rings leave the ring text
    // uncompared.
    if (rings > 0) {
        const WzChemicalCompound::RingRecord &first = compound.m_rings.at(0);
        QCOMPARE(QString::number(first.length) + QLatin1Char(' ') + atomName(first.nearAtom)
                + QLatin1Char(' ') + atomName(first.farAtom),
            ring);
    }
    QStringList closing;
    // The closing bonds are picked out by their tilde, so the data need not spell out the whole
    // chain.
    for (const QString &bond : bondDump(compound).split(QLatin1Char(' '))) {
        if (bond.startsWith(QLatin1Char('~')))
            closing.append(bond);
    }
    QCOMPARE(closing.join(QLatin1Char(' ')), ringBonds);
}

void TestWzChemicalCompound::braceGroupRings_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("bonds");
    QTest::addColumn<QString>("rings");
    // Each carbon ends with four bonds: C1 has 3 + 1, and C0 has its triple bond plus the closing
    // bond. One free valence at either end allows just a single closing bond.
    QTest::newRow("six carbons in braces close a ring") << "{CCCCCC}"
                                                        << "C0#C1 C1-C2 C2#C3 C3-C4 C4#C5 ~C0-C5"
                                                        << "5 C0 C5";
    // With an odd number of CH groups one carbon finds no partner for a double bond: C0 is left
    // with three bonds, to H1, C2 and C4.
    QTest::newRow("three CH close a ring with one double bond")
        << "{CHCHCH}"
        << "C0-H1 C0-C2 C2-H3 C2=C4 C4-H5 ~C0-C4"
        << "2 C0 C4";
    // Here the closing bond is itself the third double bond. C0 and C10 each have a hydrogen and
    // one ring neighbour, so both have 4 - 2 = 2 valences left for it.
    QTest::newRow("six CH close a ring of alternating bonds")
        << "{CHCHCHCHCHCH}"
        << "C0-H1 C0-C2 C2-H3 C2=C4 C4-H5 C4-C6 C6-H7 C6=C8 C8-H9 C8-C10 C10-H11 ~C0=C10"
        << "5 C0 C10";
    // The shift would leave each carbon five bonds; the electron count takes the double bonds
    // back, so no carbon holds more than an octet.
    QTest::newRow("both ends full: the bonds along the ring shift, then back to octets")
        << "{CH3CH2CH3}"
        << "C0-H1 C0-H2 C0-H3 C0-C4 C4-H5 C4-H6 C4-C7 C7-H8 C7-H9 C7-H10 ~C0.C7"
        << "2 C0 C7";
    // The second group's start is full, so it joins the first ring with a bond of order 0.
    QTest::newRow("two rings joined") << "{CCC}{CCC}"
                                      << "C0#C1 C1-C2 ~C0-C2 C3#C4 C4-C5 ~C3-C5 C2.C3"
                                      << "2 C0 C2, 2 C3 C5";
    // Both ends of the group would be the same atom, so no ring is recorded and no bond is made.
    QTest::newRow("one atom in braces closes nothing") << "{C}"
                                                       << ""
                                                       << "";
}

void TestWzChemicalCompound::braceGroupRings()
{
    QFETCH(QString, formula);
    QFETCH(QString, bonds);
    QFETCH(QString, rings);
    WzChemicalCompound compound;
    // Automatic rings are off, so a ring found here can come from the braces alone.
    buildFrom(compound, formula, false);
    QStringList ringTexts;
    for (int i = 0; i < compound.m_ringCount; ++i) {
        const WzChemicalCompound::RingRecord &ring = compound.m_rings.at(i);
        ringTexts.append(QString::number(ring.length) + QLatin1Char(' ') + atomName(ring.nearAtom)
            + QLatin1Char(' ') + atomName(ring.farAtom));
    }
    QCOMPARE(bondDump(compound), bonds);
    QCOMPARE(ringTexts.join(QStringLiteral(", ")), rings);
}

void TestWzChemicalCompound::ringsBeyondTwentyStayOpen()
{
    QString formula;
    // Three groups more than the limit, so that it is passed and not just reached.
    for (int i = 0; i < WzChemicalCompound::kMaxRings + 3; ++i)
        formula += QStringLiteral("{CCC}");
    WzChemicalCompound compound;
    buildFrom(compound, formula, false);
    QCOMPARE(compound.m_ringCount, WzChemicalCompound::kMaxRings);
    int closing = 0;
    // Electron groups are left out because they can stand outside the tree as well, without
    // closing a ring.
    for (const WzChemicalBond *bond : compound.m_bonds)
        closing += bond->m_outsideTree && bond->m_kind != WzChemicalBond::ElectronGroup ? 1 : 0;
    // The number of closing bonds has to stop together with the number of ring records. Otherwise
    // there would be a closed ring that no record describes.
    QCOMPARE(closing, WzChemicalCompound::kMaxRings);
}

void TestWzChemicalCompound::chargesAndLonePairs_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("charges");
    // In these rows an atom's charge is valence electrons - unshared electrons - bond orders.
    // Water's oxygen has 6 - 4 - 2 = 0.
    QTest::newRow("water") << "H2O"
                           << ""
                           << "O:0/4 H:0/0 H:0/0 total 0";
    QTest::newRow("ammonia") << "NH3"
                             << ""
                             << "N:0/2 H:0/0 H:0/0 H:0/0 total 0";
    // Nitrogen has used its pair for the fourth bond: 5 - 0 - 4 = 1. The hydrogen at the end of
    // the coordinate bond stays neutral.
    QTest::newRow("ammonium") << "NH4"
                              << "+"
                              << "N:1/0 H:0/0 H:0/0 H:0/0 H:0/0 total 1";
    QTest::newRow("hydroxide") << "OH"
                               << "-"
                               << "O:-1/6 H:0/0 total -1";
    // The atoms keep their typed order, so the oxygen comes last. Three bonds and one pair give it
    // 6 - 2 - 3 = 1.
    QTest::newRow("hydronium") << "H3O"
                               << "+"
                               << "H:0/0 H:0/0 H:0/0 O:1/2 total 1";
    // The two singly bonded oxygens carry the charge, 6 - 6 - 1 = -1 each, while the doubly bonded
    // one has 6 - 4 - 2 = 0.
    QTest::newRow("carbonate") << "CO3"
                               << "2-"
                               << "C:0/0 O:-1/6 O:-1/6 O:0/4 total -2";
    QTest::newRow("sulfate") << "SO4"
                             << "2-"
                             << "S:0/0 O:-1/6 O:0/4 O:0/4 O:-1/6 total -2";
    // Nitrogen has four bonds and no pair, 5 - 0 - 4 = 1. With two oxygens at -1 the total is 1 -
    // 2 = -1.
    QTest::newRow("nitrate") << "NO3"
                             << "-"
                             << "N:1/0 O:-1/6 O:0/4 O:-1/6 total -1";
    QTest::newRow("cyanide") << "CN"
                             << "-"
                             << "C:-1/2 N:0/2 total -1";
    // The middle oxygen has three bonds and one pair, 6 - 2 - 3 = 1, and the one at the end of the
    // coordinate bond has 6 - 6 - 1 = -1, so the molecule is neutral although two of its atoms are
    // not.
    QTest::newRow("ozone") << "O3"
                           << ""
                           << "O:1/2 O:0/4 O:-1/6 total 0";
    QTest::newRow("methane") << "CH4"
                             << ""
                             << "C:0/0 H:0/0 H:0/0 H:0/0 H:0/0 total 0";
    QTest::newRow("carbon dioxide") << "CO2"
                                    << ""
                                    << "C:0/0 O:0/4 O:0/4 total 0";
    // The triple bond gives each atom an octet at the price of charges that cancel: carbon has 4 -
    // 2 - 3 = -1, oxygen 6 - 2 - 3 = 1.
    QTest::newRow("carbon monoxide") << "CO"
                                     << ""
                                     << "C:-1/2 O:1/2 total 0";
    QTest::newRow("hydrogen fluoride") << "HF"
                                       << ""
                                       << "H:0/0 F:0/6 total 0";
    QTest::newRow("hydrogen chloride") << "HCl"
                                       << ""
                                       << "H:0/0 Cl:0/6 total 0";
    QTest::newRow("nitrogen") << "N2"
                              << ""
                              << "N:0/2 N:0/2 total 0";
    QTest::newRow("oxygen") << "O2"
                            << ""
                            << "O:0/4 O:0/4 total 0";
    // The ions share no electrons, so chlorine holds all eight of its octet: 7 - 8 - 0 = -1.
    QTest::newRow("sodium chloride") << "NaCl"
                                     << ""
                                     << "Na:1/0 Cl:-1/8 total 0";
    QTest::newRow("nitrite") << "NO2"
                             << "-"
                             << "N:0/2 O:0/4 O:-1/6 total -1";
    QTest::newRow("sulfur dioxide") << "SO2"
                                    << ""
                                    << "S:1/2 O:0/4 O:-1/6 total 0";
    // Phosphorus has five bonds, 1 + 2 + 1 + 1, and no pair, so it is neutral at 5 - 0 - 5 = 0.
    // The three singly bonded oxygens make up the whole charge.
    QTest::newRow("phosphate") << "PO4"
                               << "3-"
                               << "P:0/0 O:-1/6 O:0/4 O:-1/6 O:-1/6 total -3";
    QTest::newRow("methanol") << "CH3OH"
                              << ""
                              << "C:0/0 H:0/0 H:0/0 H:0/0 O:0/4 H:0/0 total 0";
    // Re-pointing lowers the C=O bond; the oxygen's electrons follow its bonds, so it keeps two
    // lone pairs. The carbon left with three bonds in a neutral species is a radical.
    QTest::newRow("COH group re-pointed")
        << "CH3COHCH3"
        << ""
        << "C:0/0 H:0/0 H:0/0 H:0/0 C:0/1 O:0/4 H:0/0 C:0/0 H:0/0 H:0/0 H:0/0 total 0";
}

void TestWzChemicalCompound::chargesAndLonePairs()
{
    QFETCH(QString, formula);
    QFETCH(QString, typed);
    QFETCH(QString, charges);
    WzChemicalSegment segment = species(formula);
    // The typed charge is part of the segment and has to be there before building, which is why
    // buildFrom() is not used here. In each row above the total comes out equal to the typed
    // charge.
    segment.m_charge = typed;
    WzLOptions options;
    WzChemicalCompound compound;
    compound.setFromSegment(segment, nullptr, options);
    QCOMPARE(chargeDump(compound), charges);
}

void TestWzChemicalCompound::unattachedAtomsKeepTheirBranches_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("unattached");
    // The first atom becomes the root but has no bond to offer, so the second is left over and its
    // symbol is kept in the text.
    QTest::newRow("unknown symbols never bond") << "XxXx"
                                                << "Xx";
    // The sulfate is bonded within itself and then refused by neon as a whole, so the text lists
    // all five of its atoms and not just the sulfur.
    QTest::newRow("a template group keeps its members") << "NeSO4"
                                                        << "SOOOO";
    QTest::newRow("noble gas takes nothing") << "NeCl"
                                             << "Cl";
    // A salt's ions stand apart, each drawn, none left out.
    QTest::newRow("calcium hydroxide") << "Ca(OH)2"
                                       << "";
}

void TestWzChemicalCompound::unattachedAtomsKeepTheirBranches()
{
    QFETCH(QString, formula);
    QFETCH(QString, unattached);
    WzChemicalCompound compound;
    buildFrom(compound, formula);
    QCOMPARE(compound.m_unattached, unattached);
}

void TestWzChemicalCompound::countOnlySegmentBuildsOneBlankAtom()
{
    WzLOptions options;
    WzChemicalCompound compound;
    // A count without a formula still gets an atom to stand beside. Its symbol is two blanks,
    // which has a Lewis row without valences, so it cannot bond.
    compound.setFromSegment(species(QString(), QStringLiteral("2")), nullptr, options);
    QCOMPARE(compound.m_atoms.size(), 1);
    QCOMPARE(compound.m_atoms.first()->m_symbol, QStringLiteral("  "));
    QCOMPARE(compound.m_root, compound.m_atoms.first());
    QCOMPARE(compound.m_countText, QStringLiteral("2"));

    // With neither text nor count no blank atom is made, and the root stays null.
    WzChemicalCompound empty;
    empty.setFromSegment(species(QString()), nullptr, options);
    QVERIFY(empty.m_atoms.isEmpty());
    QVERIFY(!empty.m_root);
}

void TestWzChemicalCompound::segmentTextsAreKept()
{
    // The fields get values that differ from each other, so a mix-up between two of them would
    // show.
    WzChemicalSegment segment = species(QStringLiteral("SO4"), QStringLiteral("3"));
    segment.m_charge = QStringLiteral("2-");
    segment.m_extra = QStringLiteral("(aq)");
    segment.m_structureNumber = 4;
    segment.m_rect = QRect(0, 0, 7, 9);
    WzChemicalStructureData data;
    WzLOptions options;
    WzChemicalCompound compound;
    compound.setFromSegment(segment, &data, options);
    QCOMPARE(compound.m_chargeText, QStringLiteral("2-"));
    QCOMPARE(compound.m_extraText, QStringLiteral("(aq)"));
    QCOMPARE(compound.m_countText, QStringLiteral("3"));
    QCOMPARE(compound.m_structureNumber, 4);
    QCOMPARE(compound.m_segment.m_rect, QRect(0, 0, 7, 9));
    // The compound keeps the pointer itself and not a copy, so the data must live as long as the
    // compound uses it. Here it is declared first and therefore destroyed last.
    QCOMPARE(compound.m_data, &data);
}

void TestWzChemicalCompound::electronDisplayStaysAsChosen()
{
    WzLOptions options;
    options.ShowAllElectrons = true;
    // A copy taken before building, to compare with the options object that setFromSegment() is
    // given.
    const WzLOptions chosen = options;
    WzChemicalCompound compound;
    // Sulfuric acid, nitric acid and ozone are bonded by coordinate-bond templates; their oxygens
    // still carry their lone pairs, and the options stay as the user chose them.
    for (const QString &formula :
        {QStringLiteral("H2SO4"), QStringLiteral("HNO3"), QStringLiteral("O3")}) {
        // The same compound and options serve all three formulas, so a setting changed by one
        // build would also show in the next round.
        compound.setFromSegment(species(formula), nullptr, options);
        QVERIFY(options.ShowUnbondedPairs);
        QVERIFY(options.ShowAllElectrons);
        QVERIFY(options.UseUnbondedPairs == chosen.UseUnbondedPairs);
        int oxygensWithPairs = 0;
        int oxygens = 0;
        // as_const keeps the range loop from detaching the Qt container.
        for (const WzChemicalAtom *atom : std::as_const(compound.m_atoms)) {
            if (atom->m_symbol != QStringLiteral("O"))
                continue;
            ++oxygens;
            for (int i = 0; i < atom->m_bondCount; ++i) {
                if (atom->m_bonds[i]->m_kind == WzChemicalBond::ElectronGroup) {
                    ++oxygensWithPairs;
                    // An oxygen with two or three groups still counts once. Otherwise the two
                    // counters could not be compared.
                    break;
                }
            }
        }
        QCOMPARE(oxygensWithPairs, oxygens);
    }
}

void TestWzChemicalCompound::clickCountsFollowTheStructureNumber()
{
    WzChemicalStructureData data;
    const auto click = [&data](int item, int shift, int structure) {
        // Writes the record at the current end and moves the end on, so that the number of clicks
        // grows with the records.
        WzClickRecord &record = data.m_clicks[data.m_numClicks++];
        record.m_ItemID = item;
        record.shift = shift;
        record.m_StructNum = structure;
    };
    // Atom 0 of structure 1 gets two plain clicks and one with shift. The click for structure 0
    // names the same atom but must not count for this compound, and the last one goes to atom 2,
    // the second hydrogen.
    click(0, 0, 1);
    click(0, 0, 1);
    click(0, 1, 1);
    click(0, 0, 0);
    click(2, 1, 1);
    WzChemicalSegment segment = species(QStringLiteral("CH4"));
    // The structure number must be set before building, because the clicks are matched to the
    // atoms during the build.
    segment.m_structureNumber = 1;
    WzLOptions options;
    WzChemicalCompound compound;
    compound.setFromSegment(segment, &data, options);
    const WzChemicalAtom *carbon = compound.m_atoms.at(0);
    const WzChemicalAtom *secondHydrogen = compound.m_atoms.at(2);
    QCOMPARE(carbon->m_plainClicks, 2);
    QCOMPARE(carbon->m_shiftClicks, 1);
    QCOMPARE(secondHydrogen->m_plainClicks, 0);
    QCOMPARE(secondHydrogen->m_shiftClicks, 1);
}

void TestWzChemicalCompound::hydrogensAreCountedPerAtom()
{
    WzChemicalCompound compound;
    buildFrom(compound, QStringLiteral("CH3CH2OH"));
    // The walk starts at the root and follows the bonds, so it needs a finished structure.
    compound.countHydrogens(compound.m_root);
    QStringList counts;
    for (const WzChemicalAtom *atom : compound.m_atoms) {
        if (atom->m_symbol != QStringLiteral("H"))
            counts.append(
                atomName(atom) + QLatin1Char(':') + QString::number(atom->m_hydrogenCount));
    }
    // In CHHHCHHOH the other atoms stand at 0, 4 and 7. Each gets just the hydrogens that hang on
    // it, so the hydroxy hydrogen counts for the oxygen and not for C4.
    QCOMPARE(counts.join(QLatin1Char(' ')), QStringLiteral("C0:3 C4:2 O7:1"));
}

void TestWzChemicalCompound::sidesAlternateWhenAllElectronsAreShown()
{
    for (const bool allElectrons : {false, true}) {
        WzLOptions options;
        options.ShowAllElectrons = allElectrons;
        WzChemicalCompound compound;
        compound.setFromSegment(species(QStringLiteral("CH3OH")), nullptr, options);
        QString sides;
        // One sign for each atom in the order C, H, H, H, O, H. With all electrons shown an atom
        // takes the side opposite to its parent, so the root's four neighbours get the x.
        for (const WzChemicalAtom *atom : compound.m_atoms)
            sides += atom->m_side ? QLatin1Char('x') : QLatin1Char('.');
        // The hydroxy hydrogen hangs on the oxygen, so it takes the carbon's side again.
        QCOMPARE(sides, allElectrons ? QStringLiteral(".xxxx.") : QStringLiteral("......"));
    }
}

void TestWzChemicalCompound::findOpenAtomSearchesDepthFirst()
{
    // Without electron groups, which would fill the open carbon.
    WzLOptions options;
    options.UseUnbondedPairs = false;
    WzChemicalCompound compound;
    compound.setFromSegment(species(QStringLiteral("CH3CH2")), nullptr, options);
    // C4 has two hydrogens and the bond to C0, which leaves 4 - 3 = 1 valence open. C0 and its
    // hydrogens come earlier in the search but are full.
    QCOMPARE(atomName(compound.findOpenAtom()), QStringLiteral("C4"));
    // The text follows the tree from the root, each atom before the atoms that hang on it, which
    // matches the typed order here.
    QCOMPARE(compound.branchText(compound.m_root), QStringLiteral("CHHHCHH"));
    compound.setFromSegment(species(QStringLiteral("CH4")), nullptr, options);
    // With four hydrogens the carbon is full and so is each hydrogen, so the search runs through
    // the tree and ends with null.
    QVERIFY(!compound.findOpenAtom());
}

void TestWzChemicalCompound::rebuildingForgetsTheEarlierStructure()
{
    WzChemicalCompound compound;
    // Each formula leaves something the next build must clear: a ring record here, and the text of
    // the unattached atom after XxXx.
    buildFrom(compound, QStringLiteral("CH2CH2CH2CH2CH2CH2"));
    QCOMPARE(compound.m_ringCount, 1);
    buildFrom(compound, QStringLiteral("XxXx"));
    QCOMPARE(compound.m_ringCount, 0);
    QCOMPARE(compound.m_atoms.size(), 2);
    buildFrom(compound, QStringLiteral("CH4"));
    QCOMPARE(compound.m_unattached, QString());
    QCOMPARE(compound.m_totalCharge, 0);
}

void TestWzChemicalCompound::badInputBuildsQuickly_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<bool>("autoRing");
    QTest::newRow("1000-atom chain") << QString(1000, QLatin1Char('C')) << true;
    QTest::newRow("1000 CH2 groups") << QStringLiteral("CH2").repeated(1000) << true;
    // Far more groups than the ring limit, so nearly all of them have to stay open while their
    // atoms are still joined up.
    QTest::newRow("1000 brace groups") << QStringLiteral("{CC}").repeated(1000) << false;
    QTest::newRow("unclosed brace groups") << QStringLiteral("{CC").repeated(300) << false;
    // Written out in full, 200 nested counts of 20 would mean 20 to the power of 200 copies. The
    // cap of 99 on a single count does not help, so this row finishes only if the expansion is
    // bounded as a whole.
    QTest::newRow("deeply nested brackets") << QStringLiteral("C")
            + QStringLiteral("(H").repeated(200) + QStringLiteral(")20").repeated(200)
                                            << true;
    QTest::newRow("unclosed brackets") << QStringLiteral("C(H").repeated(500) << true;
    QTest::newRow("count of a million") << QStringLiteral("C1000000H1000000") << true;
    // The cap limits each count but not how many counts there are, so this row tests what many
    // capped counts add up to.
    QTest::newRow("many counts of a million") << QStringLiteral("C1000000").repeated(300) << true;
    QTest::newRow("benzene chain") << QStringLiteral("Bz").repeated(500) << true;
    // Each unpaired electron takes a bond place, so this chain mixes atoms that go on with atoms
    // that end a branch.
    QTest::newRow("many unpaired electrons") << QStringLiteral("C*").repeated(400) << true;
    QTest::newRow("COH groups") << QStringLiteral("COH").repeated(300) << true;
}

void TestWzChemicalCompound::badInputBuildsQuickly()
{
    QFETCH(QString, formula);
    QFETCH(bool, autoRing);
    CpuTimer timer;
    timer.start();
    WzChemicalCompound compound;
    buildFrom(compound, formula, autoRing);
    QVERIFY(!compound.m_atoms.isEmpty());
    // Looks at each atom, since a single overfull one would not show in the size of the structure.
    for (const WzChemicalAtom *atom : compound.m_atoms)
        QVERIFY(atom->m_bondCount <= WzChemicalAtom::kMaxBonds);
    QVERIFY(compound.m_ringCount <= WzChemicalCompound::kMaxRings);
    // The wide limit catches a build whose time explodes with the length of the formula and leaves
    // room for slow machines.
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString::number(timer.elapsed())));
}

void TestWzChemicalCompound::randomFormulasBuild()
{
    // Random formulas from a few telling pieces never crash nor overrun.
    static const QStringList pieces {QStringLiteral("C"), QStringLiteral("H"), QStringLiteral("O"),
        QStringLiteral("N"), QStringLiteral("2"), QStringLiteral("("), QStringLiteral(")3"),
        QStringLiteral("{"), QStringLiteral("}"), QStringLiteral("Bz"), QStringLiteral("*"),
        QStringLiteral("Cl"), QStringLiteral("S"), QStringLiteral("Et"), QStringLiteral("R'")};
    // The fixed seed gives the same 200 formulas in each run, so a failure can be repeated.
    QRandomGenerator random(34);
    for (int round = 0; round < 200; ++round) {
        QString text;
        // The upper bound is exclusive, so a formula has 1 to 39 pieces. The length is drawn once
        // at the start of the loop. Drawn in the condition, it would change while the text grows.
        // Brackets and braces are picked like any other piece and often do not match.
        for (int i = 0, n = random.bounded(1, 40); i < n; ++i)
            text += pieces.at(random.bounded(pieces.size()));
        // A fresh compound for each round, so a failure depends on that round's formula alone.
        WzChemicalCompound randomCompound;
        buildFrom(randomCompound, text, random.bounded(2) == 1);
        // The structure of such text is not predicted. A round passes if building comes to an end
        // and the ring count keeps to its limit.
        QVERIFY(randomCompound.m_ringCount <= WzChemicalCompound::kMaxRings);
    }
}

// Creates the application object that fits the Qt modules linked in, then runs the slots.
QTEST_MAIN(TestWzChemicalCompound)
#include "tst_wzchemicalcompound.moc"
