// Laying out compounds: forty typical formulas built and laid out as every paint of a structure
// graphic does, the layout's own share of that, and chains of growing length to show the layout
// grows linearly with the atoms. The per-formula time is the "per_formula" counter (seconds;
// shown in us).

#include "BenchmarkRun.h"
#include "TypicalFormulas.h"
#include "WzChemicalAtom.h"
#include "WzChemicalBond.h"
#include "WzChemicalCompound.h"
#include "WzChemicalSegment.h"
#include "WzLOptions.h"

#include <QGuiApplication>
#include <QLoggingCategory>

#include <memory>
#include <vector>

namespace {

WzChemicalSegment species(const QString &formula)
{
    WzChemicalSegment segment;
    segment.m_text = formula;
    return segment;
}

// Forgets every direction, then lays the compound out again as the builder does.
void layOutAgain(WzChemicalCompound &compound, const WzLOptions &options)
{
    for (WzChemicalBond *bond : std::as_const(compound.m_bonds)) {
        bond->m_directionValid = false;
        bond->m_placed = false;
    }
    for (int i = 0; i < compound.m_ringCount; ++i)
        compound.placeRing(compound.m_rings[i]);
    if (compound.m_root) {
        compound.placeNeighbours(compound.m_root, options);
        for (int i = 0; i < compound.m_ringCount; ++i)
            compound.alignRing(compound.m_rings[i]);
    }
}

void buildAndLayOutTypicalFormulas(benchmark::State &state)
{
    const QStringList formulas = typicalFormulas();
    for (auto _ : state) {
        for (const QString &formula : formulas) {
            WzLOptions options;
            WzChemicalCompound compound;
            compound.setFromSegment(species(formula), nullptr, options);
            benchmark::DoNotOptimize(compound.m_bonds.size());
        }
    }
    state.counters["per_formula"] = timePerItem(double(formulas.size()) * 1e-6);
}

void layOutTypicalFormulas(benchmark::State &state)
{
    const WzLOptions options;
    std::vector<std::unique_ptr<WzChemicalCompound>> compounds;
    for (const QString &formula : typicalFormulas()) {
        WzLOptions buildOptions = options;
        compounds.push_back(std::make_unique<WzChemicalCompound>());
        compounds.back()->setFromSegment(species(formula), nullptr, buildOptions);
    }
    for (auto _ : state) {
        for (const auto &compound : compounds)
            layOutAgain(*compound, options);
        benchmark::ClobberMemory();
    }
    state.counters["per_formula"] = timePerItem(double(compounds.size()) * 1e-6);
}

// A chain of n CH2 groups: 3n atoms.
void layOutChain(benchmark::State &state)
{
    const WzLOptions options;
    WzLOptions buildOptions = options;
    WzChemicalCompound compound;
    compound.setFromSegment(
        species(QStringLiteral("CH2").repeated(state.range(0))), nullptr, buildOptions);
    for (auto _ : state) {
        layOutAgain(compound, options);
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(buildAndLayOutTypicalFormulas)->Unit(benchmark::kMillisecond);
BENCHMARK(layOutTypicalFormulas)->Unit(benchmark::kMicrosecond);
BENCHMARK(layOutChain)->RangeMultiplier(2)->Range(64, 1024)->Complexity(benchmark::oN);

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    silenceMessages();
    return runBenchmarks(argc, argv);
}
