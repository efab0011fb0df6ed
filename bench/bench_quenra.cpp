#include "BenchmarkRun.h"
#include "Quenra.h"
#include "WzQOptions.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Shapes of equation lines as users type them and as the global parameters fill them in; the
// placeholders become generated numbers.
const char *const shapes[] = {
    "y = %1x + %2",
    "x^2 + %1x - %2 = 0",
    "(a+b)/(c+%1) = sqrt(x^2+%2)",
    "3x + \u251C%1\u2524y = \u251C%2\u2524",
    "sin^2 x + cos^2 x = 1",
    "log_%1 %2 = \u2514the answer\u2518",
    "f(x) = %1/(x - %2)",
    "sum(i=1,n) i^%1",
    "|x - %1| < %2",
    "table(a&b@%1&%2)",
    "E = mc^2 + %1.5",
    "\u2514b\u2518 + %1 \u2265 %2",
    "2(x+%1)(x-%2)",
    "int(0,%1) x^%2 dx",
    "pirh^2 + %1",
    "fog(x) = %1x",
};

QStringList corpus(int repeat)
{
    std::mt19937 random(1217);
    std::uniform_int_distribution<int> number(-20, 99);
    QStringList lines;
    const int shapeCount = int(std::size(shapes));
    for (int i = 0; i < 1000; ++i) {
        QString line;
        for (int r = 0; r < repeat; ++r) {
            if (r > 0)
                line += QStringLiteral(" + ");
            line += QString::fromUtf8(shapes[(i + r) % shapeCount])
                        .arg(number(random))
                        .arg(number(random));
        }
        lines.append(line);
    }
    return lines;
}

// Parses every line of the corpus and writes its calculator text; reports time per line.
void parseAndWriteCorpus(benchmark::State &state)
{
    // Texts longer than 20 characters are written to the debug output as they are parsed.
    silenceMessages();
    const QStringList lines = corpus(int(state.range(0)));
    Quenra equation;
    WzQOptions options;
    for (auto _ : state) {
        for (const QString &line : lines) {
            equation.Set(line, options);
            benchmark::DoNotOptimize(equation.toCalculatorText(true));
        }
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
    state.counters["per_line"] = timePerItem(double(lines.size()));
}
BENCHMARK(parseAndWriteCorpus)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// The evaluator's way: its own options and no quoted-text step.
void parseCorpusAsEvaluator(benchmark::State &state)
{
    silenceMessages();
    const QStringList lines = corpus(1);
    Quenra equation;
    WzQOptions options(7);
    for (auto _ : state) {
        for (const QString &line : lines) {
            equation.Set(line, options, nullptr, true);
            benchmark::DoNotOptimize(equation.toCalculatorText(true));
        }
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
}
BENCHMARK(parseCorpusAsEvaluator)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
