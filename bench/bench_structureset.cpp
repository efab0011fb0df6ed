// Cost of one structure graphic's paint: set the typed line, build, lay out and draw it onto an
// image, as every paint does, and into an SVG document of its own. Run through ./bench.sh
// (Release, offscreen). "us_per_formula" is microseconds per typed formula.

#include "BenchCorpus.h"
#include "BenchmarkRun.h"
#include "WzChemicalStructureSet.h"
#include "WzQExtent.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgGenerator>

#include <benchmark/benchmark.h>

namespace {

// Forty lines a chemistry class types, charges and states as typed: small molecules, ions,
// organic chains and rings. bench/compare.js draws the same molecules with RDKit.
QStringList typedLines()
{
    return corpusColumn("structures.tsv", 0);
}

void BM_TypicalFormulas(benchmark::State &state)
{
    silenceMessages();
    const QStringList formulas = typedLines();
    WzChemicalStructureSet set;
    QImage image(800, 400, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        for (const QString &formula : formulas) {
            set.setTypedText(formula);
            set.render(&painter, image.rect(), false);
            benchmark::DoNotOptimize(set.m_extent);
        }
    }
    state.counters["us_per_formula"] = timePerItem(double(formulas.size()) * 1e-6);
    state.counters["texts"] = double(formulas.size());
}
BENCHMARK(BM_TypicalFormulas)->Unit(benchmark::kMillisecond);

// The same lines each exported as an SVG document of its own, as a copy to another program
// makes them.
void BM_TypicalFormulasToSvg(benchmark::State &state)
{
    silenceMessages();
    const QStringList formulas = typedLines();
    WzChemicalStructureSet set;
    const QRect area(0, 0, 800, 400);
    for (auto _ : state) {
        for (const QString &formula : formulas) {
            QBuffer output;
            QSvgGenerator svg;
            svg.setOutputDevice(&output);
            svg.setSize(area.size());
            svg.setViewBox(area);
            QPainter painter(&svg);
            set.setTypedText(formula);
            set.render(&painter, area, false);
            painter.end();
            benchmark::DoNotOptimize(output.data());
        }
    }
    state.counters["us_per_formula"] = timePerItem(double(formulas.size()) * 1e-6);
    state.counters["texts"] = double(formulas.size());
}
BENCHMARK(BM_TypicalFormulasToSvg)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
