// Molar mass of 1,000 varied formulas read from typed text, as the evaluator's chemistry
// functions read them. The per-formula time is the "per_formula" counter (seconds; shown in us).

#include "BenchmarkRun.h"
#include "WzMMolecule.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// Goes through the 30 species pass by pass, changing prefix and letter case with the pass number,
// until there are 1,000 texts: 33 full passes and 10 species of the next. The pattern starts again
// after 12 passes, or 360 entries.
QStringList variedFormulas()
{
    static const char *const species[] = {
        "H2O",
        "H2SO4",
        "Ca(OH)2",
        "CuSO4.5H2O",
        "(NH4)3PO4",
        "{14,6}CO2",
        "NaCl(aq)",
        "C12H22O11",
        "K4Fe(CN)6",
        "Al2(SO4)3",
        "SO42-",
        "NH4+",
        "Fe3+",
        "CO32-",
        "CH3COOH",
        "C6H12O6",
        "Mg(NO3)2",
        "KMnO4",
        "Na2Cr2O7",
        "Ba(OH)2",
        "HCl(aq)",
        "CaCO3(s)",
        "O2(g)",
        "Pb(NO3)2",
        "AgNO3",
        "Zn3(PO4)2",
        "C2H5OH",
        "Cu(NH3)4",
        "Na2S2O3",
        "H3PO4",
    };
    static const char *const coefficients[] = {"", "2", "3", "10"};
    QStringList formulas;
    int variant = 0;
    while (formulas.size() < 1000) {
        for (const char *text : species) {
            QString formula = QLatin1String(coefficients[variant % 4]) + QLatin1String(text);
            // Pass 1 gives "2h2o" and pass 4 "h2o", so lower case meets each prefix in turn.
            if (variant % 3 == 1)
                formula = formula.toLower();
            formulas.append(formula);
            // This leaves only the inner loop; the while condition then ends the outer one.
            if (formulas.size() == 1000)
                break;
        }
        ++variant;
    }
    return formulas;
}

void molarMassFromText(benchmark::State &state)
{
    const QStringList formulas = variedFormulas();
    for (auto _ : state) {
        for (const QString &formula : formulas) {
            // A new molecule for each formula carries nothing over from the last one, and its
            // construction counts in the time.
            WzMMolecule molecule;
            molecule.setFromText(formula, false);
            benchmark::DoNotOptimize(molecule.molarMass());
        }
    }
    // The inverted rate is time over count: 500 iterations of 1,000 formulas in one second give
    // 1/500,000 s, or 2 us each.
    state.counters["per_formula"]
        = benchmark::Counter(double(state.iterations()) * double(formulas.size()),
            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(molarMassFromText)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // Debug messages of Qt's logging categories are off before timing starts, so writing them
    // cannot distort the figures.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    return runBenchmarks(argc, argv);
}
