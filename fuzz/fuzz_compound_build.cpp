// Typed structure lines as the structure program reads them: split into segments, and every
// species built into a compound with automatic rings and with brace-group rings. Whatever the
// text, no atom may hold more than its bond slots and no compound more than its rings.
#include "FuzzSetup.h"
#include "MolvaneText.h"
#include "WzChemicalAtom.h"
#include "WzChemicalBond.h"
#include "WzChemicalCompound.h"
#include "WzChemicalSegment.h"
#include "WzChemicalStructureData.h"
#include "WzLOptions.h"

#include <QGuiApplication>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

bool isModeWord(const QString &text)
{
    return text == QStringLiteral("+") || text.startsWith(QStringLiteral("WzMMODE_"));
}

void checkBuilt(const WzChemicalCompound &compound)
{
    if (compound.m_ringCount < 0 || compound.m_ringCount > WzChemicalCompound::kMaxRings)
        __builtin_trap();
    for (const WzChemicalAtom *atom : compound.m_atoms) {
        if (atom->m_bondCount < 0 || atom->m_bondCount > WzChemicalAtom::kMaxBonds)
            __builtin_trap();
    }
    if (compound.m_root && !compound.m_atoms.contains(compound.m_root))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startFuzzApplication<QGuiApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    WzChemicalStructureData structureData;
    structureData.m_numClicks = 2;
    structureData.m_clicks[0].m_ItemID = 0;
    structureData.m_clicks[1].m_ItemID = 1;
    structureData.m_clicks[1].shift = 1;

    for (const bool usePh : {true, false}) {
        MolvaneText line;
        line.setSymbolMode(usePh ? 2 : 1);
        line.setText(text, WzMOptions());
        line.symbolText();
        QList<WzChemicalSegment *> segments;
        line.splitSegments(segments);
        int structureNumber = 0;
        for (WzChemicalSegment *segment : std::as_const(segments)) {
            if (isModeWord(segment->m_text))
                continue;
            segment->m_structureNumber = structureNumber++;
            WzLOptions options;
            options.UsePh = usePh;
            options.AutoRing = usePh;
            options.ShowAllElectrons = !usePh;
            WzChemicalCompound compound;
            compound.setFromSegment(*segment, &structureData, options);
            checkBuilt(compound);
            if (compound.m_root) {
                compound.countHydrogens(compound.m_root);
                compound.branchText(compound.m_root);
            }
        }
        deleteChemicalSegments(segments);
    }
    // The whole text as one formula, as a species segment would hand it over.
    WzChemicalSegment whole;
    whole.m_text = text;
    whole.m_count = text.left(1);
    WzLOptions options;
    options.AutoRing = false;
    WzChemicalCompound compound;
    compound.setFromSegment(whole, nullptr, options);
    checkBuilt(compound);
    WzChemicalCompound::normaliseFormula(text);
    return 0;
}
