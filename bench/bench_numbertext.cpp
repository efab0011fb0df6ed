/*
 * Times the conversion of numbers to text and of text to numbers. Four benchmarks run a small
 * fixed set of inputs in each iteration, so their time is for the whole set and the items rate
 * gives the speed per value. The last one parses a single number of growing length to show how the
 * cost scales.
 */
#include "NumberText.h"

#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <array>

namespace {

// Values as they come from option dialogs, keyed text, measurements and the evaluator.
constexpr std::array<double, 10> typicalValues
    = {0.0, 1.0, -1.0, 2.5, 12.0, 0.33333333, 1234567.875, -0.000000001, 1e20, 3.141592653589793};

const QStringList &typicalTexts()
{
    // Built on the first call, which both users make before their timed loop, so building the list
    // is not measured.
    static const QStringList texts = {"0", "12", "-3.5", "3,5", "2p", "pi/2", "-e", "3/4",
        "(1)/(3)", "1E5", "1234567.875", "\u251C2.5\u2524", "abc", ""};
    return texts;
}

void numberToTextTypical(benchmark::State &state)
{
    for (auto _ : state) {
        for (const double value : typicalValues)
            benchmark::DoNotOptimize(numberToText(value));
    }
    // Ten values per iteration, so 1,000 iterations count as 10,000 items.
    state.SetItemsProcessed(state.iterations() * qint64(typicalValues.size()));
}
BENCHMARK(numberToTextTypical);

void numberToFixedTextTwoPlaces(benchmark::State &state)
{
    for (auto _ : state) {
        for (const double value : typicalValues)
            benchmark::DoNotOptimize(numberToFixedText(value, 2));
    }
    state.SetItemsProcessed(state.iterations() * qint64(typicalValues.size()));
}
BENCHMARK(numberToFixedTextTwoPlaces);

void textToNumberTypical(benchmark::State &state)
{
    const QStringList &texts = typicalTexts();
    for (auto _ : state) {
        for (const QString &text : texts)
            benchmark::DoNotOptimize(textToNumber(text, true));
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(textToNumberTypical);

void validatedTextToNumberTypical(benchmark::State &state)
{
    // The same texts as in textToNumberTypical, so the two results can be compared directly.
    const QStringList &texts = typicalTexts();
    for (auto _ : state) {
        for (const QString &text : texts)
            benchmark::DoNotOptimize(validatedTextToNumber(text, true));
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(validatedTextToNumberTypical);

// The cost should grow with the text's length and nothing else.
void textToNumberByLength(benchmark::State &state)
{
    // A size of 4 gives "7777.5". The sizes of 1024 and 4096 digits are numbers beyond the range
    // of a double.
    const QString text = QString(state.range(0), QLatin1Char('7')) + QStringLiteral(".5");
    for (auto _ : state)
        benchmark::DoNotOptimize(textToNumber(text, true));
    // Counts the sevens only; the two characters of ".5" are a constant that does not change the
    // growth.
    state.SetComplexityN(state.range(0));
}
BENCHMARK(textToNumberByLength)->RangeMultiplier(4)->Range(4, 4096)->Complexity();

} // namespace

BENCHMARK_MAIN();
