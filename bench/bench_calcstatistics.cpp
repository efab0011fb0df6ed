/*
 * Times the calculator's statistics functions and its sort on lists of exact fractions. The data
 * is made before the clock starts, then statistic calls the function under test once per round and
 * reports milliseconds per round. sortByLength times the sort alone over growing lists and lets
 * the library fit an n log n curve.
 */
#include "BenchmarkRun.h"
#include "CalcSorting.h"
#include "CalcStatistics.h"
#include "WzCalcNumber.h"
#include "WzCalcValue.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int dataCount = 10000;

// Exact fractions as a teacher's data set holds them, numerators and denominators below 100.
WzCalcValue exactData(int count)
{
    // The fixed seed gives each benchmark the same data on every run of one build, so times can be
    // compared.
    std::mt19937 generator(10163);
    std::uniform_int_distribution<int> numerator(-99, 99);
    std::uniform_int_distribution<int> denominator(1, 99);
    WzCalcValue value;
    for (int i = 0; i < count; ++i) {
        WzCalcNumber number;
        number.m_coefficient = numerator(generator);
        number.m_denominator = denominator(generator);
        value.appendNumber(number);
    }
    return value;
}

void statistic(benchmark::State &state, WzCalcValue (*compute)(WzCalcValue &))
{
    const WzCalcValue data = exactData(dataCount);
    for (auto _ : state) {
        // compute takes a non-const reference and may reorder its argument; without a fresh copy,
        // later rounds could time data already sorted. The copying counts in the time.
        WzCalcValue copy = data;
        benchmark::DoNotOptimize(compute(copy));
    }
    state.counters["ms"] = timePerItem(1e-3);
}

void mean(benchmark::State &state)
{
    statistic(state, CalcStatistics::mean);
}
BENCHMARK(mean)->Unit(benchmark::kMillisecond);

void median(benchmark::State &state)
{
    statistic(state, CalcStatistics::median);
}
BENCHMARK(median)->Unit(benchmark::kMillisecond);

void standardDeviation(benchmark::State &state)
{
    statistic(state, CalcStatistics::standardDeviation);
}
BENCHMARK(standardDeviation)->Unit(benchmark::kMillisecond);

void sort(benchmark::State &state)
{
    statistic(state, CalcSorting::sorted);
}
BENCHMARK(sort)->Unit(benchmark::kMillisecond);

// Sorting should grow as n log n.
void sortByLength(benchmark::State &state)
{
    const WzCalcValue data = exactData(int(state.range(0)));
    for (auto _ : state) {
        WzCalcValue copy = data;
        CalcSorting::sortElements(copy);
        benchmark::DoNotOptimize(copy);
    }
    state.SetComplexityN(state.range(0));
}
// Lengths 256, 1024, 4096, 16384 and 65536.
BENCHMARK(sortByLength)->RangeMultiplier(4)->Range(256, 65536)->Complexity(benchmark::oNLogN);

} // namespace

BENCHMARK_MAIN();
