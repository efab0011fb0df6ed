// One typed species as the structure program and the ion lookups read it: with and without
// its ion name, its formula texts, molar mass and ions, and ionic compounds formed from two
// halves of the text.
#include "FuzzSetup.h"
#include "WzMMolecule.h"

#include <QGuiApplication>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startFuzzApplication<QGuiApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const bool withIonName : {false, true}) {
        WzMMolecule molecule;
        molecule.setFromText(text, withIonName);
        molecule.formulaText();
        molecule.bracketedFormulaText();
        molecule.chargeText();
        molecule.molarMass();
        molecule.testIons();
        molecule.findIon(text.left(8));
        WzMMolecule other;
        other.setFromText(molecule.formulaText(), withIonName);
        molecule.equals(other);
    }
    WzMMolecule formula;
    formula.parseFormula(text);
    formula.formulaText();

    const qsizetype half = text.size() / 2;
    WzMMolecule::formIonicCompound(text.left(half), text.mid(half));
    WzMMolecule::cationsPerFormulaUnit(text.left(half), text.mid(half));
    return 0;
}
