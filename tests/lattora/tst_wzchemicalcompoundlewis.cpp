#include "SpeciesLine.h"
#include "WzChemicalAtom.h"
#include "WzChemicalBond.h"
#include "WzChemicalCompound.h"
#include "WzChemicalSegment.h"
#include "WzLOptions.h"

#include <QFile>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

// Sorted, so that a structure reads the same whatever order the builder made it in.
QString sortedWords(const QString &text)
{
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    words.sort();
    return words.join(QLatin1Char(' '));
}

// The atoms bonded to a benzene ring.
int substituents(const WzChemicalAtom *ring)
{
    int count = 0;
    for (int i = 0; i < ring->m_bondCount; ++i) {
        const WzChemicalBond *bond = ring->m_bonds[i];
        if (bond->m_kind != WzChemicalBond::ElectronGroup && bond->m_order > 0)
            ++count;
    }
    return count;
}

QString ringCarbon(const WzChemicalAtom *atom)
{
    return atom->m_symbol == QStringLiteral("Bz") ? QStringLiteral("C") : atom->m_symbol;
}

// Every atom as "symbol:formal charge/unshared electrons".
QString atomDump(const WzChemicalCompound &compound)
{
    const WzLOptions options;
    QStringList dump;
    for (const WzChemicalAtom *atom : compound.m_atoms) {
        if (atom->m_symbol == QStringLiteral("Bz")) {
            // A benzene ring stands for six carbons and a hydrogen on each free corner.
            for (int k = 0; k < 6; ++k)
                dump.append(QStringLiteral("C:0/0"));
            for (int k = substituents(atom); k < 6; ++k)
                dump.append(QStringLiteral("H:0/0"));
            continue;
        }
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
        QStringList ends = {ringCarbon(bond->m_first), ringCarbon(bond->m_second)};
        ends.sort();
        const bool ringBond = bond->m_first->m_symbol == QStringLiteral("Bz")
            || bond->m_second->m_symbol == QStringLiteral("Bz");
        const QString sign = bond->m_kind == WzChemicalBond::Coordinate || ringBond
            ? QStringLiteral("-")
            : bond->m_order == 3 ? QStringLiteral("#")
            : bond->m_order == 2 ? QStringLiteral("=")
                                 : QStringLiteral("-");
        dump.append(ends.join(sign));
    }
    for (const WzChemicalAtom *atom : compound.m_atoms) {
        if (atom->m_symbol != QStringLiteral("Bz"))
            continue;
        dump.append(QStringLiteral("C-C C-C C-C C=C C=C C=C"));
        for (int k = substituents(atom); k < 6; ++k)
            dump.append(QStringLiteral("C-H"));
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

// The species of a typed formula, split from the line as the structure set splits it.
std::unique_ptr<WzChemicalCompound> buildTyped(const QString &typed)
{
    const WzLOptions defaults;
    QList<WzChemicalSegment *> segments;
    splitSpeciesLine(typed, defaults, segments);
    auto compound = std::make_unique<WzChemicalCompound>();
    if (!segments.isEmpty()) {
        WzLOptions options;
        compound->setFromSegment(*segments.first(), nullptr, options);
    }
    deleteChemicalSegments(segments);
    return compound;
}

bool isSecondPeriod(const QString &symbol)
{
    static const QStringList symbols
        = {QStringLiteral("Li"), QStringLiteral("Be"), QStringLiteral("B"), QStringLiteral("C"),
            QStringLiteral("N"), QStringLiteral("O"), QStringLiteral("F"), QStringLiteral("Ne")};
    return symbols.contains(symbol);
}

// Atoms chemistry lets stand with fewer than eight electrons in a closed-shell species: boron,
// beryllium and aluminium; a carbocation's carbon; and a donor of dative bonds beyond the
// second period (the sulfur of SO3 drawn with three S->O bonds).
bool mayLackOctet(const WzChemicalAtom &atom)
{
    static const QStringList sextets
        = {QStringLiteral("B"), QStringLiteral("Be"), QStringLiteral("Al")};
    if (sextets.contains(atom.m_symbol))
        return true;
    if (atom.m_symbol == QStringLiteral("C") && atom.charge(WzLOptions()) > 0)
        return true;
    for (int i = 0; i < atom.m_bondCount; ++i) {
        if (atom.m_bonds[i]->m_kind == WzChemicalBond::Coordinate
            && atom.m_bonds[i]->m_first == &atom && !isSecondPeriod(atom.m_symbol)) {
            return true;
        }
    }
    return false;
}

// What is wrong with the compound by the rules every Lewis structure keeps; empty when nothing.
QStringList brokenRules(const WzChemicalCompound &compound)
{
    const WzLOptions options;
    QStringList broken;
    int charges = 0;
    int unshared = 0;
    for (const WzChemicalAtom *atom : compound.m_atoms) {
        charges += atom->charge(options);
        unshared += atom->unsharedElectrons();
    }
    const bool radical = unshared % 2 != 0;
    // Without a typed charge the species is drawn as the ion its bonds make (N(CH3)4 is +1).
    const int typed = compound.m_chargeText.isEmpty()
        ? compound.m_totalCharge
        : WzChemicalCompound::typedCharge(compound.m_chargeText);
    if (charges != typed || compound.m_totalCharge != typed) {
        broken.append(QStringLiteral("charges add up to %1, typed %2").arg(charges).arg(typed));
    }
    if (!compound.m_unattached.isEmpty() || reachedAtoms(compound) != compound.m_atoms.size())
        broken.append(QStringLiteral("atoms unreached"));
    for (const WzChemicalAtom *atom : compound.m_atoms) {
        const bool shares = atom->m_bondingClass == WzLewisElement::Covalent
            || atom->m_bondingClass == WzLewisElement::HydrogenLike;
        if (!shares || atom->m_standsApart || atom->m_symbol == QStringLiteral("Bz"))
            continue;
        const int held = atom->unsharedElectrons() + 2 * atom->sharedPairs();
        const bool isHydrogen = atom->m_symbol == QStringLiteral("H");
        const int full = isHydrogen ? 2 : 8;
        if ((isSecondPeriod(atom->m_symbol) || isHydrogen) && held > full)
            broken.append(QStringLiteral("%1 holds %2").arg(atom->m_symbol).arg(held));
        if (held < full && !radical && !mayLackOctet(*atom))
            broken.append(QStringLiteral("%1 holds %2").arg(atom->m_symbol).arg(held));
    }
    return broken;
}

struct CorpusSpecies
{
    QString typed;
    QString smiles;
    // Every structure chemistry accepts, as "atoms | bonds".
    QStringList structures;
};

// The corpus file; LATTORA_SPECIES names another one of the same form, to try species that are
// not in the corpus.
QString corpusPath()
{
    const QString chosen = qEnvironmentVariable("LATTORA_SPECIES");
    return chosen.isEmpty() ? QStringLiteral(WZ_TEST_DATA_FOLDER "/lattora/school_species.tsv")
                            : chosen;
}

QList<CorpusSpecies> readCorpus()
{
    QFile file(corpusPath());
    QList<CorpusSpecies> species;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return species;
    while (!file.atEnd()) {
        // Only the line end goes: a salt's empty bond list leaves the line ending in a tab.
        QString line = QString::fromUtf8(file.readLine());
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1Char('#')) || line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() != 4)
            continue;
        if (species.isEmpty() || species.last().typed != fields.at(0))
            species.append({fields.at(0), fields.at(1), {}});
        species.last().structures.append(fields.at(2) + QStringLiteral(" | ") + fields.at(3));
    }
    return species;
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
    void schoolSpeciesKeepTheRules();
    void schoolSpeciesDrawAsChemistryDoes();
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
    // Bonds between like atoms other than carbon.
    const QString fourH = QStringLiteral("H:0/0 H:0/0 H:0/0 H:0/0");
    QTest::newRow("hydrazine") << "N2H4"
                               << ""
                               << "N:0/2 N:0/2 " + fourH << "H-N H-N H-N H-N N-N";
    QTest::newRow("hydrazine, condensed") << "NH2NH2"
                                          << ""
                                          << "N:0/2 N:0/2 " + fourH << "H-N H-N H-N H-N N-N";
    QTest::newRow("hydrazinium") << "N2H5"
                                 << "+"
                                 << "N:0/2 N:1/0 H:0/0 " + fourH << "H-N H-N H-N H-N H-N N-N";
    QTest::newRow("hydrogen peroxide") << "H2O2"
                                       << ""
                                       << "O:0/4 O:0/4 H:0/0 H:0/0"
                                       << "H-O H-O O-O";
    QTest::newRow("peroxide") << "O2"
                              << "2-"
                              << "O:-1/6 O:-1/6"
                              << "O-O";
    QTest::newRow("disulfide") << "S2"
                               << "2-"
                               << "S:-1/6 S:-1/6"
                               << "S-S";
    QTest::newRow("oxalate") << "C2O4"
                             << "2-"
                             << "C:0/0 C:0/0 O:-1/6 O:-1/6 O:0/4 O:0/4"
                             << "C-C C-O C-O C=O C=O";
    QTest::newRow("oxalic acid") << "H2C2O4"
                                 << ""
                                 << "C:0/0 C:0/0 O:0/4 O:0/4 O:0/4 O:0/4 H:0/0 H:0/0"
                                 << "C-C C-O C-O C=O C=O H-O H-O";
    QTest::newRow("calcium oxalate") << "CaC2O4"
                                     << ""
                                     << "Ca:2/0 C:0/0 C:0/0 O:-1/6 O:-1/6 O:0/4 O:0/4"
                                     << "C-C C-O C-O C=O C=O";
    // Cations of nitrogen and oxygen keep the octet of nitrogen.
    QTest::newRow("nitrosonium") << "NO"
                                 << "+"
                                 << "N:0/2 O:1/2"
                                 << "N#O";
    QTest::newRow("nitronium") << "NO2"
                               << "+"
                               << "N:1/0 O:0/4 O:0/4"
                               << "N=O N=O";
    const QString methyls = QStringLiteral("C:0/0 C:0/0 C:0/0 C:0/0 ") + fourH + QLatin1Char(' ')
        + fourH + QLatin1Char(' ') + fourH;
    const QString methylBonds = QStringLiteral("C-H C-H C-H C-H C-H C-H C-H C-H C-H C-H C-H "
                                               "C-H C-N C-N C-N C-N");
    QTest::newRow("tetramethylammonium") << "N(CH3)4"
                                         << "+"
                                         << "N:1/0 " + methyls << methylBonds;
    // Typed without its charge, the ammonium-type nitrogen still draws its +1.
    QTest::newRow("tetramethylammonium, charge not typed") << "N(CH3)4"
                                                           << ""
                                                           << "N:1/0 " + methyls << methylBonds;
    QTest::newRow("methylammonium, charge not typed")
        << "CH3NH3"
        << ""
        << "C:0/0 N:1/0 H:0/0 H:0/0 " + fourH << "C-H C-H C-H C-N H-N H-N H-N";
    QTest::newRow("tetramethylammonium chloride") << "N(CH3)4Cl"
                                                  << ""
                                                  << "N:1/0 Cl:-1/8 " + methyls << methylBonds;
    // Boron completes its octet as the anion's centre.
    QTest::newRow("tetrafluoroborate") << "BF4"
                                       << "-"
                                       << "B:-1/0 F:0/6 F:0/6 F:0/6 F:0/6"
                                       << "B-F B-F B-F B-F";
    QTest::newRow("borohydride") << "BH4"
                                 << "-"
                                 << "B:-1/0 " + fourH << "B-H B-H B-H B-H";
    // Nitro groups and nitrous acid.
    QTest::newRow("nitromethane") << "CH3NO2"
                                  << ""
                                  << "C:0/0 H:0/0 H:0/0 H:0/0 N:1/0 O:-1/6 O:0/4"
                                  << "C-H C-H C-H C-N N-O N=O";
    QTest::newRow("nitroethane") << "CH3CH2NO2"
                                 << ""
                                 << "C:0/0 C:0/0 H:0/0 " + fourH + " N:1/0 O:-1/6 O:0/4"
                                 << "C-C C-H C-H C-H C-H C-H C-N N-O N=O";
    QTest::newRow("nitrous acid") << "HNO2"
                                  << ""
                                  << "H:0/0 N:0/2 O:0/4 O:0/4"
                                  << "H-O N-O N=O";
    QTest::newRow("nitrous acid, typed HONO") << "HONO"
                                              << ""
                                              << "H:0/0 N:0/2 O:0/4 O:0/4"
                                              << "H-O N-O N=O";
    QTest::newRow("nitrite") << "NO2"
                             << "-"
                             << "N:0/2 O:-1/6 O:0/4"
                             << "N-O N=O";
    // Chloric acid takes its hydrogen on oxygen too; its oxygens keep their dative bonds.
    QTest::newRow("chloric acid") << "HClO3"
                                  << ""
                                  << "H:0/0 Cl:2/2 O:-1/6 O:-1/6 O:0/4"
                                  << "Cl-O Cl-O Cl-O H-O";
    // Salts with polyatomic cations.
    const QString ammonium = QStringLiteral("N:1/0 ") + fourH;
    const QString ammoniumBonds = QStringLiteral("H-N H-N H-N H-N");
    QTest::newRow("ammonium sulfate")
        << "(NH4)2SO4"
        << "" << ammonium + QLatin1Char(' ') + ammonium + " S:0/0 O:-1/6 O:-1/6 O:0/4 O:0/4"
        << ammoniumBonds + QLatin1Char(' ') + ammoniumBonds + " O-S O-S O=S O=S";
    QTest::newRow("ammonium carbonate")
        << "(NH4)2CO3"
        << "" << ammonium + QLatin1Char(' ') + ammonium + " C:0/0 O:-1/6 O:-1/6 O:0/4"
        << ammoniumBonds + QLatin1Char(' ') + ammoniumBonds + " C-O C-O C=O";
    QTest::newRow("ammonium nitrate")
        << "NH4NO3"
        << "" << ammonium + " N:1/0 O:-1/6 O:-1/6 O:0/4" << ammoniumBonds + " N-O N-O N=O";
    QTest::newRow("ammonium sulfide") << "(NH4)2S"
                                      << "" << ammonium + QLatin1Char(' ') + ammonium + " S:-2/8"
                                      << ammoniumBonds + QLatin1Char(' ') + ammoniumBonds;
    // Benzene by its molecular formula: alternating single and double bonds.
    QTest::newRow("benzene") << "C6H6"
                             << ""
                             << "C:0/0 C:0/0 C:0/0 C:0/0 C:0/0 C:0/0 H:0/0 H:0/0 " + fourH
                             << "C-C C-C C-C C=C C=C C=C C-H C-H C-H C-H C-H C-H";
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
    // The drawn total is the typed charge; with none typed, the charge the bonds give.
    int expectedTotal = 0;
    for (const QString &atom : atoms.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        expectedTotal += atom.section(QLatin1Char(':'), 1).section(QLatin1Char('/'), 0, 0).toInt();
    QCOMPARE(compound.m_totalCharge, expectedTotal);
    if (!charge.isEmpty())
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

void TestWzChemicalCompoundLewis::schoolSpeciesKeepTheRules()
{
    const QList<CorpusSpecies> corpus = readCorpus();
    QVERIFY(corpus.size() >= (qEnvironmentVariableIsSet("LATTORA_SPECIES") ? 1 : 200));
    QStringList faults;
    for (const CorpusSpecies &species : corpus) {
        const auto compound = buildTyped(species.typed);
        QVERIFY(!compound->m_atoms.isEmpty());
        const QStringList broken = brokenRules(*compound);
        if (!broken.isEmpty())
            faults.append(species.typed + QStringLiteral(": ") + broken.join(QStringLiteral(", ")));
    }
    for (const QString &fault : std::as_const(faults))
        qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestWzChemicalCompoundLewis::schoolSpeciesDrawAsChemistryDoes()
{
    const QList<CorpusSpecies> corpus = readCorpus();
    QVERIFY(corpus.size() >= (qEnvironmentVariableIsSet("LATTORA_SPECIES") ? 1 : 200));
    QStringList differ;
    for (const CorpusSpecies &species : corpus) {
        const auto compound = buildTyped(species.typed);
        const QString drawn = atomDump(*compound) + QStringLiteral(" | ") + bondDump(*compound);
        if (!species.structures.contains(drawn)) {
            differ.append(species.typed + QStringLiteral(" drawn ") + drawn
                + QStringLiteral(" wanted ") + species.structures.first());
        }
    }
    for (const QString &each : std::as_const(differ))
        qWarning().noquote() << each;
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestWzChemicalCompoundLewis)
#include "tst_wzchemicalcompoundlewis.moc"
