#include "FunctionComposition.h"
#include "Quenra.h"
#include "TextSplitting.h"
#include "WzQOptions.h"
#include "WzQToken.h"
#include "WzQTokenKind.h"

#include <QString>

#include <benchmark/benchmark.h>

namespace {

// The cutting passes that every parse starts with, on the keyword tables of the default
// options; the cost grows with the text and the table sizes.
void splitText(Quenra &equation, const QString &text)
{
    equation.factory.clear();
    equation.rootList.clear();
    equation.text = text;
    expandFunctionComposition(equation);
    WzQToken *raw = equation.factory.createToken(TK_RAW);
    raw->text = equation.text;
    equation.rootList.append(raw);
    splitEquationTextRuns(equation);
    splitQuotedRuns(equation);
    applyTranslationTable(equation, equation.tables[Quenra::MacroTable]);
    applyTranslationTable(equation, equation.tables[Quenra::ArrowTable]);
    applyDelimitedTranslationTable(equation, equation.tables[Quenra::EquationNumberTable]);
    applyTranslationTable(equation, equation.tables[Quenra::KeywordTable]);
    applyTranslationTable(equation, equation.tables[Quenra::ShortcutTable]);
    splitNumbers(equation);
    splitByCharacters(equation, QStringLiteral(" "), TK_SPACE);
    splitByCharacters(equation, QStringLiteral("[{("), TK_OPEN);
    splitByCharacters(equation, QStringLiteral(")}]#"), TK_CLOSE);
    splitByCharacters(equation, QStringLiteral("+"), TK_ADD);
    splitByCharacters(equation, QStringLiteral("-"), TK_SUBTRACT);
    splitByCharacters(equation, QStringLiteral("="), TK_EQUAL);
    splitByCharacters(equation, QStringLiteral("/"), TK_DIVIDE);
    splitByCharacters(equation, QStringLiteral("^"), TK_POWER);
    splitByCharacters(equation, equation.variableAlphabet, TK_VARIABLE);
}

void splitFormula(benchmark::State &state)
{
    const QString formula = QStringLiteral("x^2 + sqrt(2x) = 3/4 + sin(th) \"area\" fog(x) ");
    const QString text = formula.repeated(state.range(0));
    WzQOptions options;
    Quenra equation;
    equation.buildTranslationTables(options);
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
