#include "BenchmarkRun.h"
#include "WzEvaluator.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// Linear calculator texts as the equation parser writes them for typical parameter definitions:
// brackets around fractions and functions, powers in brackets, "-1*" for a subtracted term.
const char16_t *const expressions[] = {
    u"2*x+3",
    u"x^(2)+3*x-1*5",
    u"(((1)/(2)))+(((1)/(3)))",
    u"(sin(x))+(cos(x))",
    u"(round(x))",
    u"(round(17.256,2))",
    u"(max(1,2,3))",
    u"(min(4,9))",
    u"(((sqrt(2))/(2)))",
    u"e^(i*\u03C0)",
    u"(1*10^(5))",
    u"(2.5*10^(-1*3))",
    u"(fnmax(x^(2),0,1))",
    u"(fnzero(x^(2)-1*2,0,5))",
    u"(mean(1,2,3,4,5))",
    u"(sd(2,4,4,4,5,5,7,9))",
    u"(hcf(12,18))",
    u"(lcm(4,6))",
    u"(if(3>2,1,0))",
    u"1+2=3",
    u"(abs(-1*7))",
    u"3!",
    u"5*c^(2)",
    u"(log(8))/(log(2))",
    u"(ln(e^(2)))",
    u"(frac(0.75))",
    u"(exact(0.3333))",
    u"(toroman(1987))",
    u"(toenglish(42))",
    u"(isprime(97))",
    u"(sum(1,2,3))",
    u"(count(1,2,3))",
    u"(median(3,1,2))",
    u"(div(17,5))+(mod(17,5))",
    u"((((2*x+1))/((x-1*1))))",
    u"(fix(\u03C0,3))",
    u"(sci(123456))",
    u"(molarmass(\u2514H2O\u2518))",
    u"(charge(\u2514SO4 2-\u2518))",
    u"(compound(\u2514Na+\u2518,\u2514Cl-\u2518))",
};

QStringList corpus()
{
    QStringList texts;
    for (const char16_t *text : expressions)
        texts.append(QString::fromUtf16(text));
    return texts;
}

// Compiling every expression of the corpus; reports microseconds per expression.
void compileCorpus(benchmark::State &state)
{
    const QStringList texts = corpus();
    WzEvaluator evaluator(false, 0, -1, false);
    WzExecArray program;
    for (auto _ : state) {
        for (const QString &text : texts)
            benchmark::DoNotOptimize(evaluator.compile(text, program));
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
    state.counters["us_per_expression"] = timePerItem(double(texts.size()) * 1e-6);
}
BENCHMARK(compileCorpus);

// Compiling and the passes that make the program ready to run.
void compileCorpusForRunning(benchmark::State &state)
{
    const QStringList texts = corpus();
    WzEvaluator evaluator(false, 0, -1, false);
    for (auto _ : state) {
        for (const QString &text : texts)
            benchmark::DoNotOptimize(evaluator.buildProgram(text));
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
    state.counters["us_per_expression"] = timePerItem(double(texts.size()) * 1e-6);
}
BENCHMARK(compileCorpusForRunning);

// One long expression made of n corpus expressions joined by "+".
QString longExpression(int count)
{
    const QStringList texts = corpus();
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts.append(texts.at(i % texts.size()));
    return parts.join(QLatin1Char('+'));
}

// The time must grow linearly with the length, for the compiler alone and with the passes.
void compileLongExpression(benchmark::State &state)
{
    const QString text = longExpression(int(state.range(0)));
    WzEvaluator evaluator(false, 0, -1, false);
    WzExecArray program;
    for (auto _ : state)
        benchmark::DoNotOptimize(evaluator.compile(text, program));
    state.SetComplexityN(text.size());
}
BENCHMARK(compileLongExpression)->RangeMultiplier(4)->Range(4, 1024)->Complexity();

void compileLongExpressionForRunning(benchmark::State &state)
{
    const QString text = longExpression(int(state.range(0)));
    WzEvaluator evaluator(false, 0, -1, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(evaluator.buildProgram(text));
    state.SetComplexityN(text.size());
}
BENCHMARK(compileLongExpressionForRunning)->RangeMultiplier(4)->Range(4, 4096)->Complexity();

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    silenceMessages();
    return runBenchmarks(argc, argv);
}
