#include "BenchmarkRun.h"
#include "WzEvaluator.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// Functions of x as they are typed into fnzero, fnmax and their kin: polynomials, roots,
// trigonometry, exponentials, rational functions with poles and piecewise forms.
const char16_t *const functions[] = {
    u"x^2-4",
    u"x^3-x",
    u"x^2+1",
    u"2x+3",
    u"x^3-6x^2+11x-6",
    u"x^4-5x^2+4",
    u"(x-1)(x+2)(x-3)",
    u"x^5-x",
    u"-x^2+4x",
    u"3x^2-12",
    u"sqrt(x+5)-2",
    u"sqrt(x^2+1)-3",
    u"sin(x)",
    u"cos(x)",
    u"tan(x)",
    u"sin(x)+cos(x)",
    u"sin(2x)-0.5",
    u"x sin(x)",
    u"cos(x)-x",
    u"sin(x)^2-0.25",
    u"e^x-5",
    u"e^(-x)-x",
    u"ln(x+11)-1",
    u"log(x+11)-0.5",
    u"x e^(-x^2)",
    u"2^x-10",
    u"1/x",
    u"1/(x-2)",
    u"(x^2-1)/(x^2+1)",
    u"x/(x^2+1)",
    u"(x+1)/(x-3)",
    u"abs(x)-3",
    u"abs(x-1)-abs(x+1)",
    u"x^2 e^(-x)",
    u"sinh(x)-2",
    u"cosh(x)-3",
    u"tanh(x)-0.5",
    u"x^3-2x-5",
    u"(x-5)^2-1",
    u"x^4-16",
};

QStringList calls(const QString &name)
{
    QStringList texts;
    for (const char16_t *function : functions)
        texts.append(name + u'(' + QString::fromUtf16(function) + QStringLiteral(",-10,10)"));
    return texts;
}

// One whole evaluation per function: parsing is a small share beside the hundreds of runs an
// analysis makes. Milliseconds per analysis.
void analyse(benchmark::State &state, const QString &name)
{
    const QStringList texts = calls(name);
    WzEvaluator evaluator(false, 0, -1, false);
    for (auto _ : state) {
        for (const QString &text : texts)
            benchmark::DoNotOptimize(evaluator.evaluate(text, true));
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
    state.counters["ms_per_analysis"] = timePerItem(double(texts.size()) * 1e-3);
}

void fnzeroCorpus(benchmark::State &state)
{
    analyse(state, QStringLiteral("fnzero"));
}
BENCHMARK(fnzeroCorpus)->Unit(benchmark::kMillisecond);

void fnmaxCorpus(benchmark::State &state)
{
    analyse(state, QStringLiteral("fnmax"));
}
BENCHMARK(fnmaxCorpus)->Unit(benchmark::kMillisecond);

void fnmaxvalCorpus(benchmark::State &state)
{
    analyse(state, QStringLiteral("fnmaxval"));
}
BENCHMARK(fnmaxvalCorpus)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    silenceMessages();
    return runBenchmarks(argc, argv);
}
