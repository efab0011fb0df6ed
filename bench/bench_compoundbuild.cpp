// Building compounds from 40 typical school formulas and ions, as every paint of a structure
// graphic builds each species of its line again; and chains of growing length, to show the
// building time grows linearly with the atoms. The per-formula time is the "us_per_formula"
// counter (microseconds).

#include "BenchmarkRun.h"
#include "WzChemicalCompound.h"
#include "WzChemicalSegment.h"
#include "WzLOptions.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

QList<WzChemicalSegment> typicalSpecies()
{
    static const char *const formulas[]
        = {"H2O", "CO2", "CH4", "NH3", "HCN", "O2", "N2", "HCl", "EtOH", "CH3OH", "C2H4", "C2H2",
            "H2O2", "NH4", "OH", "H3O", "SO4", "NO3", "CO3", "PO4", "NO2", "SO2", "O3", "CO", "CN",
            "CH3COOH", "HCOOH", "CH3CHO", "Ca(OH)2", "NaCl", "H2SO4", "HNO3", "CH3(CH2)3CH3",
            "CH2CH2CH2CH2CH2CH2", "C6H6", "BzCH3", "CCl4", "SiO4", "ClO3", "MnO4"};
    QList<WzChemicalSegment> segments;
    for (const char *formula : formulas) {
        WzChemicalSegment segment;
        segment.m_text = QLatin1String(formula);
        segments.append(segment);
    }
    return segments;
}

void buildTypicalFormulas(benchmark::State &state)
{
    const QList<WzChemicalSegment> segments = typicalSpecies();
    for (auto _ : state) {
        for (const WzChemicalSegment &segment : segments) {
            WzLOptions options;
            WzChemicalCompound compound;
            compound.setFromSegment(segment, nullptr, options);
            benchmark::DoNotOptimize(compound.m_totalCharge);
        }
    }
    state.counters["us_per_formula"] = timePerItem(double(segments.size()) * 1e-6);
}

// A chain of n CH2 groups: 3n atoms.
void buildChain(benchmark::State &state)
{
    WzChemicalSegment segment;
    segment.m_text = QStringLiteral("CH2").repeated(state.range(0));
    for (auto _ : state) {
        WzLOptions options;
        WzChemicalCompound compound;
        compound.setFromSegment(segment, nullptr, options);
        benchmark::DoNotOptimize(compound.m_atoms.size());
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(buildTypicalFormulas)->Unit(benchmark::kMillisecond);
BENCHMARK(buildChain)->RangeMultiplier(2)->Range(64, 1024)->Complexity(benchmark::oN);

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    silenceMessages();
    return runBenchmarks(argc, argv);
}
