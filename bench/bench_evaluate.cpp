#include "BenchCorpus.h"
#include "BenchmarkRun.h"
#include "Quenra.h"
#include "WzEvaluator.h"
#include "WzQOptions.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// Expressions as pupils and teachers type them into parameter definitions; bench/compare.js
// evaluates the same with mathjs.
QStringList corpus()
{
    return corpusColumn("evaluator.tsv", 0);
}

// Whole evaluations of the corpus in the exact display type; microseconds per expression.
void evaluateCorpus(benchmark::State &state)
{
    const QStringList texts = corpus();
    WzEvaluator evaluator(false, 4, -1, false);
    for (auto _ : state) {
        for (const QString &text : texts)
            benchmark::DoNotOptimize(evaluator.evaluate(text, true));
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
    state.counters["us_per_expression"] = timePerItem(double(texts.size()) * 1e-6);
    state.counters["texts"] = double(texts.size());
}
BENCHMARK(evaluateCorpus);

// The equation parser's share: parsing each text and writing its calculator text, as evaluate
// does, on the same options.
void parseCorpus(benchmark::State &state)
{
    const QStringList texts = corpus();
    // An evaluator gives style 7 its function names.
    const WzEvaluator names(false, 0, -1, false);
    Quenra equation;
    WzQOptions options;
    options.setDefaults(7);
    for (auto _ : state) {
        for (const QString &text : texts) {
            equation.Set(text, options, nullptr, true);
            benchmark::DoNotOptimize(equation.toCalculatorText(true));
            equation.clear();
        }
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
    state.counters["us_per_expression"] = timePerItem(double(texts.size()) * 1e-6);
}
BENCHMARK(parseCorpus);

// One long sum of n corpus expressions: the time must grow linearly with the length. Sizes are
// whole cycles of the corpus, so every size has the same mix, and stay below the parser's length
// bound (a longer text is refused, which would look like a speed-up). Counted in instructions the
// growth is linear (about 13,600 per character from 700 to 8,900 characters); the wall clock grows
// a little faster up to about 3,000 characters, where the working set outgrows the first-level
// data cache, and is linear beyond.
void evaluateLongExpression(benchmark::State &state)
{
    const QStringList texts = corpus();
    QStringList parts;
    for (int i = 0; i < int(state.range(0)); ++i)
        parts.append(u'(' + texts.at(i % texts.size()) + u')');
    const QString text = parts.join(QLatin1Char('+'));
    WzEvaluator evaluator(false, 0, -1, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(evaluator.evaluate(text, true));
    state.SetComplexityN(text.size());
}
BENCHMARK(evaluateLongExpression)->Arg(40)->Arg(160)->Arg(640)->Complexity();

// A tower of bracketed powers, "(2^(2^(...1...)))", of about the given number of characters, up
// to the parser's length bound. Parsing it once asked for the close of every open by walking to
// it; now the time grows linearly with the length (Release, in instructions per evaluation:
// about 20 million at 2,500 characters, 36 million at 5,000 and 68 million at 10,000, where it was
// 74, 253 and 937 million).
void evaluateBracketedTower(benchmark::State &state)
{
    const int levels = int(state.range(0)) / 6;
    const QString text
        = QStringLiteral("(2^(").repeated(levels) + u'1' + QStringLiteral("))").repeated(levels);
    WzEvaluator evaluator(false, 0, -1, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(evaluator.evaluate(text, true));
    state.SetComplexityN(text.size());
}
BENCHMARK(evaluateBracketedTower)->Arg(2500)->Arg(5000)->Arg(10000)->Complexity();

// The equation parser's share of the long sum, to tell its growth from the evaluator's.
void parseLongExpression(benchmark::State &state)
{
    const QStringList texts = corpus();
    QStringList parts;
    for (int i = 0; i < int(state.range(0)); ++i)
        parts.append(u'(' + texts.at(i % texts.size()) + u')');
    const QString text = parts.join(QLatin1Char('+'));
    const WzEvaluator names(false, 0, -1, false);
    Quenra equation;
    WzQOptions options;
    options.setDefaults(7);
    for (auto _ : state) {
        equation.Set(text, options, nullptr, true);
        benchmark::DoNotOptimize(equation.toCalculatorText(true));
        equation.clear();
    }
    state.SetComplexityN(text.size());
}
BENCHMARK(parseLongExpression)->Arg(40)->Arg(160)->Arg(640)->Complexity();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    silenceMessages();
    return runBenchmarks(argc, argv);
}
