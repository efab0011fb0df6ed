#include "WzChemicalAtom.h"
#include "WzChemicalBond.h"
#include "WzChemicalCompound.h"
#include "WzChemicalSegment.h"
#include "WzLOptions.h"

#include <QSet>
#include <QTest>

namespace {

// Sorted, so that a structure reads the same whatever order the builder made it in.
QString sortedWords(const QString &text)
{
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    words.sort();
    return words.join(QLatin1Char(' '));
}

// Every atom as "symbol:formal charge/unshared electrons".
QString atomDump(const WzChemicalCompound &compound)
{
    const WzLOptions options;
    QStringList dump;
    for (const WzChemicalAtom *atom : compound.m_atoms) {
        dump.append(atom->m_symbol + QLatin1Char(':') + QString::number(atom->charge(options))
            + QLatin1Char('/') + QString::number(atom->unsharedElectrons()));
    }
    return sortedWords(dump.join(QLatin1Char(' ')));
}

// Every bond between two atoms as "A-B", "A=B" or "A#B", symbols in alphabetical order; a
// coordinate bond is a single bond here, its charges showing where its pair came from. The
// links that only keep the ions of a salt in place are left out.
QString bondDump(const WzChemicalCompound &compound)
{
    QStringList dump;
    for (const WzChemicalBond *bond : compound.m_bonds) {
        if (bond->m_kind == WzChemicalBond::ElectronGroup || bond->m_order == 0)
            continue;
        QStringList ends = {bond->m_first->m_symbol, bond->m_second->m_symbol};
        ends.sort();
        const QString sign = bond->m_kind == WzChemicalBond::Coordinate ? QStringLiteral("-")
            : bond->m_order == 3                                        ? QStringLiteral("#")
            : bond->m_order == 2                                        ? QStringLiteral("=")
                                                                        : QStringLiteral("-");
        dump.append(ends.join(sign));
    }
    return sortedWords(dump.join(QLatin1Char(' ')));
}

// The atoms the drawing walk reaches from the root, links between ions included.
qsizetype reachedAtoms(const WzChemicalCompound &compound)
{
    QSet<const WzChemicalAtom *> reached;
    QList<const WzChemicalAtom *> queue;
    if (compound.m_root)
        queue.append(compound.m_root);
    while (!queue.isEmpty()) {
        const WzChemicalAtom *atom = queue.takeFirst();
        if (reached.contains(atom))
            continue;
        reached.insert(atom);
        for (int i = 0; i < atom->m_bondCount; ++i) {
            if (const WzChemicalAtom *other = atom->m_bonds[i]->otherAtom(atom))
                queue.append(other);
        }
    }
    return reached.size();
}

} // namespace

class TestWzChemicalCompoundLewis : public QObject
{
    Q_OBJECT

private slots:
    void textbookStructures_data();
    void textbookStructures();
    void typedCharges_data();
    void typedCharges();
};

void TestWzChemicalCompoundLewis::textbookStructures_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("charge");
    QTest::addColumn<QString>("atoms");
    QTest::addColumn<QString>("bonds");

    // Anions: the extra electron is unshared, so no single electron is left over.
    QTest::newRow("hydroxide") << "OH"
                               << "-"
                               << "O:-1/6 H:0/0"
                               << "H-O";
    QTest::newRow("chloride") << "Cl"
                              << "-"
                              << "Cl:-1/8"
                              << "";
    QTest::newRow("fluoride") << "F"
                              << "-"
                              << "F:-1/8"
                              << "";
    QTest::newRow("cyanide") << "CN"
                             << "-"
                             << "C:-1/2 N:0/2"
                             << "C#N";
    QTest::newRow("sulfite") << "SO3"
                             << "2-"
                             << "S:0/2 O:-1/6 O:-1/6 O:0/4"
                             << "O-S O-S O=S";
    QTest::newRow("sulfate, expanded octet") << "SO4"
                                             << "2-"
                                             << "S:0/0 O:-1/6 O:-1/6 O:0/4 O:0/4"
                                             << "O-S O-S O=S O=S";
    QTest::newRow("nitrate") << "NO3"
                             << "-"
                             << "N:1/0 O:-1/6 O:-1/6 O:0/4"
                             << "N-O N-O N=O";
    // Oxo-anions keep their own templates, not ozone's.
    QTest::newRow("carbonate") << "CO3"
                               << "2-"
                               << "C:0/0 O:-1/6 O:-1/6 O:0/4"
                               << "C-O C-O C=O";
    QTest::newRow("perchlorate") << "ClO4"
                                 << "-"
                                 << "Cl:0/0 O:-1/6 O:0/4 O:0/4 O:0/4"
                                 << "Cl-O Cl=O Cl=O Cl=O";
    QTest::newRow("permanganate") << "MnO4"
                                  << "-"
                                  << "Mn:0/0 O:-1/6 O:0/4 O:0/4 O:0/4"
                                  << "Mn-O Mn=O Mn=O Mn=O";
    QTest::newRow("chromate") << "CrO4"
                              << "2-"
                              << "Cr:0/0 O:-1/6 O:-1/6 O:0/4 O:0/4"
                              << "Cr-O Cr-O Cr=O Cr=O";
    QTest::newRow("dichromate") << "Cr2O7"
                                << "2-"
                                << "Cr:0/0 Cr:0/0 O:-1/6 O:-1/6 O:0/4 O:0/4 O:0/4 O:0/4 O:0/4"
                                << "Cr-O Cr-O Cr-O Cr-O Cr=O Cr=O Cr=O Cr=O";
    // Cations.
    QTest::newRow("methyl cation") << "CH3"
                                   << "+"
                                   << "C:1/0 H:0/0 H:0/0 H:0/0"
                                   << "C-H C-H C-H";
    QTest::newRow("ammonium") << "NH4"
                              << "+"
                              << "N:1/0 H:0/0 H:0/0 H:0/0 H:0/0"
                              << "H-N H-N H-N H-N";
    QTest::newRow("hydronium") << "H3O"
                               << "+"
                               << "O:1/2 H:0/0 H:0/0 H:0/0"
                               << "H-O H-O H-O";
    // Neutral molecules: an incomplete octet and odd electrons are kept as they are.
    QTest::newRow("boron trifluoride") << "BF3"
                                       << ""
                                       << "B:0/0 F:0/6 F:0/6 F:0/6"
                                       << "B-F B-F B-F";
    QTest::newRow("nitrogen monoxide radical") << "NO"
                                               << ""
                                               << "N:0/3 O:0/4"
                                               << "N=O";
    QTest::newRow("nitrogen dioxide radical") << "NO2"
                                              << ""
                                              << "N:1/1 O:-1/6 O:0/4"
                                              << "N-O N=O";
    QTest::newRow("carbon monoxide") << "CO"
                                     << ""
                                     << "C:-1/2 O:1/2"
                                     << "C#O";
    QTest::newRow("ozone") << "O3"
                           << ""
                           << "O:1/2 O:0/4 O:-1/6"
                           << "O-O O=O";
    QTest::newRow("water") << "H2O"
                           << ""
                           << "O:0/4 H:0/0 H:0/0"
                           << "H-O H-O";
    // Sulfur trioxide by its dative bonds: every atom keeps an octet.
    QTest::newRow("sulfur trioxide") << "SO3"
                                     << ""
                                     << "S:3/0 O:-1/6 O:-1/6 O:-1/6"
                                     << "O-S O-S O-S";
    // Oxyacids: hydrogen on oxygen.
    QTest::newRow("sulfuric acid") << "H2SO4"
                                   << ""
                                   << "S:0/0 O:0/4 O:0/4 O:0/4 O:0/4 H:0/0 H:0/0"
                                   << "H-O H-O O-S O-S O=S O=S";
    QTest::newRow("phosphoric acid, octet form")
        << "H3PO4"
        << ""
        << "P:1/0 O:-1/6 O:0/4 O:0/4 O:0/4 H:0/0 H:0/0 H:0/0"
        << "H-O H-O H-O O-P O-P O-P O-P";
    QTest::newRow("nitric acid") << "HNO3"
                                 << ""
                                 << "N:1/0 O:-1/6 O:0/4 O:0/4 H:0/0"
                                 << "H-O N-O N-O N=O";
    QTest::newRow("carbonic acid") << "H2CO3"
                                   << ""
                                   << "C:0/0 O:0/4 O:0/4 O:0/4 H:0/0 H:0/0"
                                   << "C-O C-O C=O H-O H-O";
    // Salts: the metal or ammonium ion stands apart with its charge.
    QTest::newRow("sodium chloride") << "NaCl"
                                     << ""
                                     << "Na:1/0 Cl:-1/8"
                                     << "";
    QTest::newRow("calcium chloride") << "CaCl2"
                                      << ""
                                      << "Ca:2/0 Cl:-1/8 Cl:-1/8"
                                      << "";
    QTest::newRow("calcium hydroxide") << "Ca(OH)2"
                                       << ""
                                       << "Ca:2/0 O:-1/6 O:-1/6 H:0/0 H:0/0"
                                       << "H-O H-O";
    QTest::newRow("sodium sulfate") << "Na2SO4"
                                    << ""
                                    << "Na:1/0 Na:1/0 S:0/0 O:-1/6 O:-1/6 O:0/4 O:0/4"
                                    << "O-S O-S O=S O=S";
    QTest::newRow("ammonium chloride") << "NH4Cl"
                                       << ""
                                       << "N:1/0 H:0/0 H:0/0 H:0/0 H:0/0 Cl:-1/8"
                                       << "H-N H-N H-N H-N";
    QTest::newRow("iron(III) chloride") << "FeCl3"
                                        << ""
                                        << "Fe:3/0 Cl:-1/8 Cl:-1/8 Cl:-1/8"
                                        << "";
    QTest::newRow("iron(III) oxide") << "Fe2O3"
                                     << ""
                                     << "Fe:3/0 Fe:3/0 O:-2/8 O:-2/8 O:-2/8"
                                     << "";
    QTest::newRow("copper(I) chloride") << "CuCl"
                                        << ""
                                        << "Cu:1/0 Cl:-1/8"
                                        << "";
    QTest::newRow("potassium permanganate") << "KMnO4"
                                            << ""
                                            << "K:1/0 Mn:0/0 O:-1/6 O:0/4 O:0/4 O:0/4"
                                            << "Mn-O Mn=O Mn=O Mn=O";
    QTest::newRow("calcium carbonate") << "CaCO3"
                                       << ""
                                       << "Ca:2/0 C:0/0 O:-1/6 O:-1/6 O:0/4"
                                       << "C-O C-O C=O";
}

void TestWzChemicalCompoundLewis::textbookStructures()
{
    QFETCH(QString, formula);
    QFETCH(QString, charge);
    QFETCH(QString, atoms);
    QFETCH(QString, bonds);
    WzChemicalSegment segment;
    segment.m_text = formula;
    segment.m_charge = charge;
    WzLOptions options;
    WzChemicalCompound compound;
    compound.setFromSegment(segment, nullptr, options);

    QCOMPARE(atomDump(compound), sortedWords(atoms));
    QCOMPARE(bondDump(compound), sortedWords(bonds));
    QCOMPARE(compound.m_totalCharge, WzChemicalCompound::typedCharge(charge));
    // Everything is drawn: one walk from the root reaches every atom, ions included.
    QCOMPARE(compound.m_unattached, QString());
    QCOMPARE(reachedAtoms(compound), compound.m_atoms.size());
    // Each atom's unshared electrons are drawn as pairs and at most one single electron.
    for (const WzChemicalAtom *atom : std::as_const(compound.m_atoms)) {
        int pairs = 0;
        int singles = 0;
        for (int i = 0; i < atom->m_bondCount; ++i) {
            const WzChemicalBond *bond = atom->m_bonds[i];
            if (bond->m_kind == WzChemicalBond::ElectronGroup)
                (bond->m_order == 2 ? pairs : singles) += 1;
        }
        QCOMPARE(2 * pairs + singles, atom->unsharedElectrons());
        QCOMPARE(singles, atom->unsharedElectrons() % 2);
    }
}

void TestWzChemicalCompoundLewis::typedCharges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("charge");
    QTest::newRow("none") << "" << 0;
    QTest::newRow("minus") << "-" << -1;
    QTest::newRow("plus") << "+" << 1;
    QTest::newRow("two minus") << "2-" << -2;
    QTest::newRow("three plus") << "3+" << 3;
    QTest::newRow("minus sign") << QStringLiteral("2\u2212") << -2;
    QTest::newRow("en dash") << QStringLiteral("\u2013") << -1;
    QTest::newRow("digits without a sign") << "2" << 0;
    QTest::newRow("too many digits") << "123456789012-" << -99;
}

void TestWzChemicalCompoundLewis::typedCharges()
{
    QFETCH(QString, text);
    QTEST(WzChemicalCompound::typedCharge(text), "charge");
}

QTEST_GUILESS_MAIN(TestWzChemicalCompoundLewis)
#include "tst_wzchemicalcompoundlewis.moc"
