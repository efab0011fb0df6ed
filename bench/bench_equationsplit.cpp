#include "FunctionComposition.h"
#include "ParsePasses.h"
#include "Quenra.h"
#include "WzQOptions.h"
#include "WzQToken.h"
#include "WzQTokenKind.h"

#include <QString>

#include <benchmark/benchmark.h>

namespace {

// The cutting passes that every parse starts with (up to the variables), run from the parse's
// own pass list on the keyword tables of the default options; the cost grows with the text
// and the table sizes.
constexpr int lastCuttingPass = 35;

void splitText(Quenra &equation, const QString &text)
{
    equation.factory.clear();
    equation.rootList.clear();
    equation.text = text;
    expandFunctionComposition(equation);
    WzQToken *raw = equation.factory.createToken(TK_RAW);
    raw->text = equation.text;
    equation.rootList.append(raw);
    const ParsePassContext context {equation.options};
    runParsePasses(equation, context, 1, lastCuttingPass);
}

void splitFormula(benchmark::State &state)
{
    const QString formula = QStringLiteral("x^2 + sqrt(2x) = 3/4 + sin(th) \"area\" fog(x) ");
    const QString text = formula.repeated(state.range(0));
    Quenra equation;
    equation.buildTranslationTables(equation.options);
    for (auto _ : state) {
        splitText(equation, text);
        benchmark::DoNotOptimize(equation.rootList.count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(splitFormula)->RangeMultiplier(8)->Range(1, 512)->Complexity();

void buildKeywordTables(benchmark::State &state)
{
    for (auto _ : state) {
        WzQOptions options;
        Quenra equation;
        equation.buildTranslationTables(options);
        benchmark::DoNotOptimize(equation.tables[Quenra::KeywordTable].count());
    }
}
BENCHMARK(buildKeywordTables);

} // namespace

BENCHMARK_MAIN();
