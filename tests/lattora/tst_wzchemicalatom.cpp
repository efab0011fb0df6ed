/*
 * Tests single atoms directly, without building a compound from a formula: the rows of the Lewis
 * element table, and an atom's free valence, formal charge, unshared electrons and bond searches.
 * The tests of bonded atoms get a small molecule from the Bonds helper, which hangs hydrogens,
 * other atoms or electron pairs on an atom through addBond, and then question that atom. A slot
 * ending in _data fills a table whose rows Qt Test feeds one by one to the slot of the same name,
 * so column names and types must agree between the two.
 */
#include "WzChemicalAtom.h"
#include "WzChemicalBond.h"
#include "WzChemicalCompound.h"
#include "WzCoordinateBond.h"
#include "WzLOptions.h"
#include "WzLewisElement.h"
#include "WzUnbondedElectrons.h"

#include <QTest>

#include <memory>
#include <vector>

namespace {

// Lists the indexes of the set flags in rising order, so that the expected flags can be written as
// a plain list: nitrogen, with flags 3 and 5 set, gives {3, 5}. No flag set gives an empty list.
QList<int> setFlags(const WzLewisElement::Flags &flags)
{
    QList<int> set;
    for (int i = 0; i < int(flags.size()); ++i) {
        if (flags[i])
            set.append(i);
    }
    return set;
}

// Atoms joined by bonds that the test owns; each bond is added to both of its atoms with the
// second one's parent set, as the builder adds them.
class Bonds
{
public:
    WzChemicalAtom *atom(const QString &symbol)
    {
        // The item number is the count of atoms made before, so the first atom is 0. The atoms sit
        // behind unique_ptr, so the pointers handed out stay valid when the vector grows.
        m_atoms.push_back(std::make_unique<WzChemicalAtom>(symbol, int(m_atoms.size())));
        return m_atoms.back().get();
    }
    WzChemicalBond *join(WzChemicalAtom *first, WzChemicalAtom *second, int order = 1)
    {
        return keep(std::make_unique<WzChemicalBond>(first, second, order));
    }
    // The donor goes in first, which also makes it the acceptor's parent.
    WzChemicalBond *donate(WzChemicalAtom *donor, WzChemicalAtom *acceptor)
    {
        return keep(std::make_unique<WzCoordinateBond>(donor, acceptor));
    }
    void lonePair(WzChemicalAtom *atom)
    {
        // An electron group has a single atom, so it is added once and without a parent instead of
        // going through keep().
        m_bonds.push_back(std::make_unique<WzUnbondedElectrons>(atom, 2));
        atom->addBond(m_bonds.back().get(), false);
    }
    // `count` hydrogens on the atom.
    void hydrogens(WzChemicalAtom *on, int count)
    {
        for (int i = 0; i < count; ++i)
            join(on, atom(QStringLiteral("H")));
    }

private:
    WzChemicalBond *keep(std::unique_ptr<WzChemicalBond> bond)
    {
        // The atoms take the raw pointer before the move below empties `bond`. The flag true makes
        // the first atom the m_next of the second, so the argument order of join() decides which
        // atom is the parent.
        bond->m_first->addBond(bond.get(), false);
        bond->m_second->addBond(bond.get(), true);
        m_bonds.push_back(std::move(bond));
        return m_bonds.back().get();
    }
    std::vector<std::unique_ptr<WzChemicalAtom>> m_atoms;
    // Declared after the atoms and therefore destroyed before them, so no bond outlives an atom it
    // points to.
    std::vector<std::unique_ptr<WzChemicalBond>> m_bonds;
};

} // namespace

class TestWzChemicalAtom : public QObject
{
    Q_OBJECT

private slots:
    void lewisRows_data();
    void lewisRows();
    void tableHasOneRowPerSymbol();
    void phenylIsBenzene();
    void unknownSymbolNeverBonds();
    void valenceLeft_data();
    void valenceLeft();
    void formalCharges_data();
    void formalCharges();
    void coordinateBondCharges();
    void unsharedElectrons_data();
    void unsharedElectrons();
    void ninthBondIsRefused();
    void bondLookups();
};

void TestWzChemicalAtom::lewisRows_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QList<int>>("valences");
    QTest::addColumn<QList<int>>("charges");
    QTest::addColumn<int>("electrons");
    QTest::addColumn<int>("bondingClass");
    QTest::addColumn<int>("framework");
    QTest::newRow("benzene ring") << "Bz" << QList<int> {1, 2, 3, 4, 5, 6} << QList<int> {} << 6
                                  << 0 << 2;
    QTest::newRow("hydrogen") << "H" << QList<int> {1} << QList<int> {1} << 1 << 2 << 0;
    QTest::newRow("sodium") << "Na" << QList<int> {} << QList<int> {1} << 1 << 1 << 0;
    QTest::newRow("nitrogen") << "N" << QList<int> {3, 5} << QList<int> {} << 5 << 0 << 2;
    QTest::newRow("chlorine ends the framework")
        << "Cl" << QList<int> {1, 3, 5, 7} << QList<int> {} << 7 << 0 << 1;
    QTest::newRow("R prime") << "R'" << QList<int> {1} << QList<int> {} << 7 << 0 << 0;
    QTest::newRow("iridium keeps 17 electrons")
        << "Ir" << QList<int> {} << QList<int> {3, 4} << 17 << 1 << 0;
    QTest::newRow("manganese is a framework metal")
        << "Mn" << QList<int> {} << QList<int> {2, 3, 4, 6, 7} << 2 << 1 << 2;
    QTest::newRow("antimony bonds like hydrogen")
        << "Sb" << QList<int> {3} << QList<int> {3, 5} << 5 << 2 << 2;
    QTest::newRow("palladium") << "Pd" << QList<int> {} << QList<int> {2, 3, 4} << 0 << 1 << 0;
    QTest::newRow("ruthenium") << "Ru" << QList<int> {} << QList<int> {2, 3, 4, 6, 8} << 1 << 1
                               << 0;
    QTest::newRow("xenon") << "Xe" << QList<int> {2, 4} << QList<int> {} << 8 << 0 << 2;
    QTest::newRow("lawrencium") << "Lr" << QList<int> {} << QList<int> {3} << 2 << 1 << 0;
    QTest::newRow("unpaired electron") << "*" << QList<int> {1} << QList<int> {1} << 1 << 3 << 0;
    QTest::newRow("count placeholder") << "  " << QList<int> {} << QList<int> {} << 0 << 3 << 0;
}

void TestWzChemicalAtom::lewisRows()
{
    QFETCH(QString, symbol);
    const WzLewisElement *row = WzLewisElement::find(symbol);
    QVERIFY(row);
    // QTEST compares with the named column of the current row and needs the same type on both
    // sides, hence the QList<int> from setFlags().
    QTEST(setFlags(row->m_valences), "valences");
    QTEST(setFlags(row->m_charges), "charges");
    QTEST(row->m_valenceElectrons, "electrons");
    QTEST(row->m_bondingClass, "bondingClass");
    QTEST(row->m_framework, "framework");
}

void TestWzChemicalAtom::tableHasOneRowPerSymbol()
{
    QSet<QString> symbols;
    for (const WzLewisElement &row : WzLewisElement::table()) {
        QVERIFY2(!symbols.contains(row.m_symbol), qPrintable(row.m_symbol));
        symbols.insert(row.m_symbol);
        // Index 0 stays clear in both arrays, so an element without valences or charges is one
        // with no flag set at all.
        QVERIFY(!row.m_valences[0] && !row.m_charges[0]);
    }
    QCOMPARE(symbols.size(), 108);
    // The lookup is case-sensitive, and Ph has no row of its own: the atom's constructor turns it
    // into Bz, as the next test shows.
    QVERIFY(!WzLewisElement::find(QStringLiteral("h")));
    QVERIFY(!WzLewisElement::find(QStringLiteral("Ph")));
}

void TestWzChemicalAtom::phenylIsBenzene()
{
    const WzChemicalAtom phenyl(QStringLiteral("Ph"), 3);
    const WzChemicalAtom benzene(QStringLiteral("Bz"), 3);
    // The typed symbol itself is replaced, so Ph and Bz cannot be told apart by m_symbol
    // afterwards.
    QCOMPARE(phenyl.m_symbol, QStringLiteral("Bz"));
    QCOMPARE(phenyl.m_valences, benzene.m_valences);
    QCOMPARE(phenyl.m_valenceElectrons, 6);
    QVERIFY(!phenyl.m_chainHost);
    QVERIFY(!WzChemicalAtom(QStringLiteral("H"), 0).m_chainHost);
    QVERIFY(WzChemicalAtom(QStringLiteral("C"), 0).m_chainHost);
    QCOMPARE(phenyl.m_itemNumber, 3);
    QCOMPARE(phenyl.m_orientation, -1);
    QVERIFY(!phenyl.m_next);
}

void TestWzChemicalAtom::unknownSymbolNeverBonds()
{
    Bonds bonds;
    WzChemicalAtom *unknown = bonds.atom(QStringLiteral("Xx"));
    // A symbol without a table row still gives a usable atom that answers each question with a
    // neutral value and offers no bond.
    QCOMPARE(unknown->freeValence(), 0);
    QCOMPARE(unknown->nextValence(), 0);
    QCOMPARE(unknown->m_bondingClass, int(WzLewisElement::Inert));
    QCOMPARE(unknown->m_framework, 0);
    QCOMPARE(unknown->charge(WzLOptions()), 0);
    QCOMPARE(unknown->lonePairElectrons(), 0);
}

void TestWzChemicalAtom::valenceLeft_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("bondCount");
    QTest::addColumn<int>("free");
    QTest::addColumn<int>("next");
    QTest::newRow("carbon with two bonds") << "C" << 2 << 2 << 2;
    QTest::newRow("carbon with four bonds") << "C" << 4 << 0 << 0;
    QTest::newRow("oxygen with two bonds") << "O" << 2 << 0 << 0;
    // Free valence counts up to the smallest allowed valence that is not below the bond sum, next
    // valence up to the smallest one above it. Nitrogen allows 3 and 5: three bonds give 3 - 3 = 0
    // and 5 - 3 = 2, four bonds give 5 - 4 = 1 for both.
    QTest::newRow("nitrogen with three bonds") << "N" << 3 << 0 << 2;
    QTest::newRow("nitrogen with four bonds") << "N" << 4 << 1 << 1;
    QTest::newRow("sulfur with three bonds") << "S" << 3 << 1 << 1;
    QTest::newRow("chlorine alone") << "Cl" << 0 << 1 << 1;
    QTest::newRow("sodium alone") << "Na" << 0 << 0 << 0;
}

void TestWzChemicalAtom::valenceLeft()
{
    QFETCH(QString, symbol);
    QFETCH(int, bondCount);
    Bonds bonds;
    WzChemicalAtom *atom = bonds.atom(symbol);
    bonds.hydrogens(atom, bondCount);
    QTEST(atom->freeValence(), "free");
    QTEST(atom->nextValence(), "next");
}

void TestWzChemicalAtom::formalCharges_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("hydrogens");
    QTest::addColumn<int>("charge");
    QTest::newRow("CH4 carbon") << "C" << 4 << 0;
    // Under the octet rule the charge is valence electrons + bonds - 8: this oxygen has 6 + 1 - 8
    // = -1, and nitrogen with four bonds has 5 + 4 - 8 = 1.
    QTest::newRow("OH- oxygen") << "O" << 1 << -1;
    QTest::newRow("H2O oxygen") << "O" << 2 << 0;
    QTest::newRow("N with four bonds") << "N" << 4 << 1;
    QTest::newRow("NH3 nitrogen") << "N" << 3 << 0;
    QTest::newRow("NH2- nitrogen") << "N" << 2 << -1;
    // The octet sum would give 1 + 0 - 8 = -7, so a lone metal shows a charge from its table row
    // instead.
    QTest::newRow("lone sodium") << "Na" << 0 << 1;
    QTest::newRow("lone calcium") << "Ca" << 0 << 2;
    QTest::newRow("lone hydrogen") << "H" << 0 << 1;
    QTest::newRow("lone chlorine") << "Cl" << 0 << -1;
    // The octet sum would give 6 + 6 - 8 = 4, but a sulfur with all six electrons in bonds counts
    // as neutral.
    QTest::newRow("sulfur with six bonds") << "S" << 6 << 0;
    QTest::newRow("benzene ring") << "Bz" << 1 << 0;
    QTest::newRow("helium") << "He" << 0 << 0;
}

void TestWzChemicalAtom::formalCharges()
{
    QFETCH(QString, symbol);
    QFETCH(int, hydrogens);
    Bonds bonds;
    WzChemicalAtom *atom = bonds.atom(symbol);
    bonds.hydrogens(atom, hydrogens);
    QTEST(atom->charge(WzLOptions()), "charge");
}

void TestWzChemicalAtom::coordinateBondCharges()
{
    // NH4+ as its template bonds it: one coordinate bond from the nitrogen and three bonds.
    Bonds bonds;
    WzChemicalAtom *nitrogen = bonds.atom(QStringLiteral("N"));
    WzChemicalAtom *acceptor = bonds.atom(QStringLiteral("H"));
    bonds.donate(nitrogen, acceptor);
    bonds.hydrogens(nitrogen, 3);
    WzLOptions options;
    QCOMPARE(nitrogen->charge(options), 1);
    QCOMPARE(acceptor->charge(options), 0);
    // The total is what the atom itself puts into its bonds: two electrons for the coordinate bond
    // and one for each of the three others make 5, while the acceptor puts in none.
    QCOMPARE(nitrogen->m_electronTotal, 5);
    QCOMPARE(acceptor->m_electronTotal, 0);

    // Without coordinate-bond charges the donor counts nothing for the bond, the acceptor two.
    options.ShowCoordinateBondCharge = false;
    // The options are read at each call, so the same atoms answer differently without being bonded
    // again: nitrogen now has 5 + 3 - 8 = 0.
    QCOMPARE(nitrogen->charge(options), 0);
    QCOMPARE(acceptor->charge(options), 1);

    // A metal bonded at one of its allowed charges is neutral.
    Bonds salt;
    WzChemicalAtom *sodium = salt.atom(QStringLiteral("Na"));
    salt.join(salt.atom(QStringLiteral("Cl")), sodium);
    QCOMPARE(sodium->charge(WzLOptions()), 0);
}

void TestWzChemicalAtom::unsharedElectrons_data()
{
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("hydrogens");
    QTest::addColumn<int>("electrons");
    // The expected number is valence electrons - charge - bonds, here 6 - 0 - 2 = 4.
    QTest::newRow("water's oxygen") << "O" << 2 << 4;
    QTest::newRow("ammonia's nitrogen") << "N" << 3 << 2;
    QTest::newRow("methane's carbon") << "C" << 4 << 0;
    // The octet charge of a lone chlorine is -1, so all eight electrons are unshared.
    QTest::newRow("lone chlorine") << "Cl" << 0 << 8;
    QTest::newRow("H2S sulfur") << "S" << 2 << 4;
    QTest::newRow("sulfur with four bonds") << "S" << 4 << 2;
    QTest::newRow("sulfur with six bonds") << "S" << 6 << 0;
    QTest::newRow("benzene ring") << "Bz" << 0 << 0;
    QTest::newRow("sodium") << "Na" << 0 << 0;
}

void TestWzChemicalAtom::unsharedElectrons()
{
    QFETCH(QString, symbol);
    QFETCH(int, hydrogens);
    Bonds bonds;
    WzChemicalAtom *atom = bonds.atom(symbol);
    bonds.hydrogens(atom, hydrogens);
    QTEST(atom->lonePairElectrons(), "electrons");
}

void TestWzChemicalAtom::ninthBondIsRefused()
{
    Bonds bonds;
    WzChemicalAtom *carbon = bonds.atom(QStringLiteral("C"));
    bonds.hydrogens(carbon, 7);
    // An electron group takes a bond slot like any other bond, so seven hydrogens and one pair
    // fill all eight. Slots are the limit here, not valence: carbon already has more bonds than
    // its four electrons allow.
    bonds.lonePair(carbon);
    QCOMPARE(carbon->m_bondCount, 8);
    const int sum = carbon->m_bondOrderSum;
    const int total = carbon->m_electronTotal;
    WzChemicalAtom *ninth = bonds.atom(QStringLiteral("H"));
    WzChemicalBond extra(carbon, ninth);
    // A refused bond, like a null one, must leave the count and both sums untouched, since charge
    // and valence are worked out from them.
    QVERIFY(!carbon->addBond(&extra, false));
    QVERIFY(!carbon->addBond(nullptr, false));
    QCOMPARE(carbon->m_bondCount, 8);
    QCOMPARE(carbon->m_bondOrderSum, sum);
    QCOMPARE(carbon->m_electronTotal, total);
    QVERIFY(carbon->charge(WzLOptions()) != 99);
}

void TestWzChemicalAtom::bondLookups()
{
    Bonds bonds;
    WzChemicalAtom *carbon = bonds.atom(QStringLiteral("C"));
    WzChemicalAtom *oxygen = bonds.atom(QStringLiteral("O"));
    WzChemicalAtom *nitrogen = bonds.atom(QStringLiteral("N"));
    WzChemicalBond *single = bonds.join(carbon, oxygen);
    WzChemicalBond *triple = bonds.join(carbon, nitrogen, 3);
    // join() made carbon the parent of both atoms, so each finds its way back, while carbon was
    // never the second atom and has no parent.
    QCOMPARE(oxygen->bondToNext(), single);
    QCOMPARE(nitrogen->m_next, carbon);
    QVERIFY(!carbon->bondToNext());
    // With null no neighbour is left out of the search. Naming nitrogen leaves out the bond to it,
    // and the single bond to oxygen does not count.
    QCOMPARE(carbon->findMultipleBond(nullptr), triple);
    QVERIFY(!carbon->findMultipleBond(nitrogen));
    // The flag hides the bond from the search although its order is still 3.
    triple->m_benzeneDouble = true;
    QVERIFY(!carbon->findMultipleBond(nullptr));
    QVERIFY(!carbon->findRingBond());
    bonds.lonePair(oxygen);
    // This search also finds electron groups, and the other atom of such a group is the atom
    // itself.
    QCOMPARE(oxygen->findRingBond()->m_kind, int(WzChemicalBond::ElectronGroup));
    QCOMPARE(oxygen->findRingBond()->otherAtom(oxygen), oxygen);
}

// Runs without a GUI application. The moc file is included after the class because Q_OBJECT stands
// in a source file here.
QTEST_GUILESS_MAIN(TestWzChemicalAtom)
#include "tst_wzchemicalatom.moc"
