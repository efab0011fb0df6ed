// The three outside-text paths on the shared corpus of typical lines (bench/corpus), each line
// alone and 10 and 100 lines joined into one text: equation parse with calculator text, LaTeX
// paste, chemistry typeset with LaTeX export. bench/compare.js times KaTeX, mathjs, temml and
// mhchem on the same corpus and prints the ratios. "us_per_text" is microseconds per text.
#include "BenchCorpus.h"
#include "BenchmarkRun.h"
#include "MolvaneText.h"
#include "Quenra.h"
#include "WzMathMarkupConverter.h"
#include "WzMOptions.h"
#include "WzQOptions.h"

#include <QGuiApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// Every line once, in texts of `joined` consecutive lines (cycling through the corpus).
QStringList joinedTexts(const QStringList &lines, int joined, const QString &joiner)
{
    QStringList texts;
    const int textCount = joined == 1 ? int(lines.size()) : 8;
    for (int t = 0; t < textCount; ++t) {
        QStringList parts;
        for (int j = 0; j < joined; ++j)
            parts << lines.at((t * joined + j) % lines.size());
        texts << parts.join(joiner);
    }
    return texts;
}

void reportPerText(benchmark::State &state, const QStringList &texts)
{
    qint64 characters = 0;
    for (const QString &text : texts)
        characters += text.size();
    state.SetItemsProcessed(state.iterations() * texts.size());
    state.counters["us_per_text"] = timePerItem(double(texts.size()) * 1e-6);
    state.counters["ns_per_char"] = timePerItem(double(characters) * 1e-9);
    state.counters["chars"] = double(characters) / double(texts.size());
    state.counters["texts"] = double(texts.size());
}

void quiet()
{
    // Texts longer than 20 characters are written to the debug output as they are parsed.
    silenceMessages();
}

void equationParse(benchmark::State &state)
{
    quiet();
    const QStringList texts
        = joinedTexts(corpusColumn("maths.tsv", 0), int(state.range(0)), QStringLiteral(" + "));
    Quenra equation;
    WzQOptions options;
    for (auto _ : state) {
        for (const QString &text : texts) {
            equation.Set(text, options);
            benchmark::DoNotOptimize(equation.toCalculatorText(true));
        }
    }
    reportPerText(state, texts);
}
BENCHMARK(equationParse)->Arg(1)->Arg(10)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

void latexPaste(benchmark::State &state)
{
    const QStringList texts
        = joinedTexts(corpusColumn("maths.tsv", 1), int(state.range(0)), QStringLiteral(" + "));
    for (auto _ : state) {
        for (const QString &text : texts)
            benchmark::DoNotOptimize(WzMathMarkupConverter::latexToEquationText(text));
    }
    reportPerText(state, texts);
}
BENCHMARK(latexPaste)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void chemistryTypeset(benchmark::State &state)
{
    const QStringList texts
        = joinedTexts(corpusColumn("chemistry.tsv", 0), int(state.range(0)), QStringLiteral(" + "));
    WzMOptions options;
    for (auto _ : state) {
        for (const QString &text : texts) {
            MolvaneText typeset;
            typeset.setText(text, options);
            benchmark::DoNotOptimize(typeset.toLatex(options));
        }
    }
    reportPerText(state, texts);
}
BENCHMARK(chemistryTypeset)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// Long runs of one pattern up to the parser's length bound: the time per character stays flat.
const char *const patterns[] = {",", " ", "2^", "a/", "12, ", "(", "x+", "sqrt "};

void equationPattern(benchmark::State &state)
{
    quiet();
    const QString piece = QLatin1String(patterns[state.range(0)]);
    const QString text = piece.repeated(int(state.range(1) / piece.size()));
    Quenra equation;
    WzQOptions options;
    for (auto _ : state) {
        equation.dirty = true;
        equation.Set(text, options);
        benchmark::DoNotOptimize(equation.toCalculatorText(true));
    }
    state.SetLabel(QStringLiteral("\"%1\"").arg(piece).toStdString());
    reportPerText(state, {text});
    state.counters["tokens"] = equation.factory.count();
}
BENCHMARK(equationPattern)
    ->ArgsProduct({benchmark::CreateDenseRange(0, int(std::size(patterns)) - 1, 1), {1000, 10000}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
