/*
 * Times exact arithmetic on single numbers, and the printing and reading of whole calculator
 * values. Seeded generators fill lists that are built once, on first use, and then shared by the
 * benchmarks. runPairs walks the number lists two at a time for sums and products, while the text
 * benchmarks go through the mixed list of typicalValues. The last benchmark reads ever longer
 * lists to show how the time grows.
 */
#include "EngineMarkers.h"
#include "WzCalcNumber.h"
#include "WzCalcValue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int pairCount = 1000;

// Fields not set here keep their defaults. A radicand of 1 leaves a plain fraction, which is how
// fractions() uses it.
WzCalcNumber exactNumber(double coefficient, double radicand, double denominator)
{
    WzCalcNumber number;
    number.m_coefficient = coefficient;
    number.m_radicand = radicand;
    number.m_denominator = denominator;
    return number;
}

// Fractions as the parameter generators draw them: numerators and denominators below 100.
const QList<WzCalcNumber> &fractions()
{
    // The static is filled on the first call only. Callers fetch the reference before their timed
    // loop, so the generation is not measured, and later benchmarks see the same numbers.
    static const QList<WzCalcNumber> numbers = [] {
        std::mt19937 generator(7);
        std::uniform_int_distribution<int> numerator(-99, 99);
        std::uniform_int_distribution<int> denominator(1, 99);
        QList<WzCalcNumber> list;
        // Two numbers for each pair: runPairs reads up to index 2 * 999 + 1 = 1999, the last of
        // the 2000.
        for (int i = 0; i < 2 * pairCount; ++i)
            list.append(exactNumber(numerator(generator), 1.0, denominator(generator)));
        return list;
    }();
    return numbers;
}

// Surds of a few radicands, so that sums meet equal radicands as often as different ones.
const QList<WzCalcNumber> &surds()
{
    static const QList<WzCalcNumber> numbers = [] {
        std::mt19937 generator(11);
        std::uniform_int_distribution<int> coefficient(-20, 20);
        std::uniform_int_distribution<int> radicand(0, 2);
        std::uniform_int_distribution<int> denominator(1, 12);
        const double radicands[] = {2.0, 3.0, 5.0};
        QList<WzCalcNumber> list;
        for (int i = 0; i < 2 * pairCount; ++i)
            list.append(exactNumber(
                coefficient(generator), radicands[radicand(generator)], denominator(generator)));
        return list;
    }();
    return numbers;
}

// Applies the operation to neighbours in the list: pair 0 is items 0 and 1, pair 1 is items 2 and
// 3. The list must hold at least 2 * pairCount numbers. Operation is deduced from the argument, so
// an overloaded function cannot be passed by its bare name.
template<typename Operation>
void runPairs(benchmark::State &state, const QList<WzCalcNumber> &numbers, Operation operation)
{
    for (auto _ : state) {
        for (int i = 0; i < pairCount; ++i)
            benchmark::DoNotOptimize(operation(numbers.at(2 * i), numbers.at(2 * i + 1)));
    }
    // The rate counts operations, 1000 per round, not rounds.
    state.SetItemsProcessed(state.iterations() * pairCount);
}

void addFractions(benchmark::State &state)
{
    runPairs(state, fractions(), WzCalcNumber::add);
}
BENCHMARK(addFractions);

void multiplyFractions(benchmark::State &state)
{
    runPairs(state, fractions(), WzCalcNumber::multiply);
}
BENCHMARK(multiplyFractions);

void addSurds(benchmark::State &state)
{
    runPairs(state, surds(), WzCalcNumber::add);
}
BENCHMARK(addSurds);

void multiplySurds(benchmark::State &state)
{
    runPairs(state, surds(), WzCalcNumber::multiply);
}
BENCHMARK(multiplySurds);

// Values as the global parameters store them: single fractions and surds, decimals, short
// lists, frequencies and pairs.
const QList<WzCalcValue> &typicalValues()
{
    static const QList<WzCalcValue> values = [] {
        QList<WzCalcValue> list;
        for (int i = 0; i < pairCount; ++i) {
            // The five kinds take turns, which gives 200 values of each among the 1000.
            switch (i % 5) {
            case 0:
                list.append(WzCalcValue(fractions().at(i)));
                break;
            case 1:
                list.append(WzCalcValue(surds().at(i)));
                break;
            case 2:
                // Multiples of 0.125 have an exact binary form, so the decimals stay short: i = 2
                // gives -31.25 and i = 997 gives 93.125.
                list.append(WzCalcValue(i * 0.125 - 31.5));
                break;
            // A list of three: a fraction, the whole number i and a surd.
            case 3: {
                WzCalcValue value(fractions().at(i));
                value.appendNumber(WzCalcNumber(i));
                value.appendNumber(surds().at(i));
                list.append(value);
                break;
            }
            default:
                // For i = 9 the text is "(9,2),(3,4)". This kind is built by the reading
                // constructor, the others from numbers.
                list.append(WzCalcValue(QStringLiteral("(%1,%2),(3,4)").arg(i).arg(i % 7)));
                break;
            }
        }
        return list;
    }();
    return values;
}

void printValues(benchmark::State &state)
{
    const QList<WzCalcValue> &values = typicalValues();
    for (auto _ : state) {
        for (const WzCalcValue &value : values)
            benchmark::DoNotOptimize(value.toText());
    }
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(printValues);

void readValues(benchmark::State &state)
{
    // The texts are printed ahead of the loop, so only the reading is timed.
    QStringList texts;
    for (const WzCalcValue &value : typicalValues())
        texts.append(value.toText());
    for (auto _ : state) {
        for (const QString &text : texts)
            benchmark::DoNotOptimize(WzCalcValue(text));
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(readValues);

void roundTripValues(benchmark::State &state)
{
    const QList<WzCalcValue> &values = typicalValues();
    for (auto _ : state) {
        // Printing and reading are both timed, so this should come near the sum of printValues and
        // readValues.
        for (const WzCalcValue &value : values)
            benchmark::DoNotOptimize(WzCalcValue(value.toText()));
    }
    state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(roundTripValues);

// Reading a list should cost the same per item whatever its length.
void readListByLength(benchmark::State &state)
{
    QStringList items;
    for (int i = 0; i < state.range(0); ++i)
        items.append(QString::number(i % 97));
    const QString text = items.join(QChar(EngineMarker::ListSeparator));
    for (auto _ : state)
        benchmark::DoNotOptimize(WzCalcValue(text));
    state.SetComplexityN(state.range(0));
}
// Lengths 8, 64, 512, 4096 and 32768. With no curve named, the library picks the one that fits
// best.
BENCHMARK(readListByLength)->RangeMultiplier(8)->Range(8, 32768)->Complexity();

} // namespace

BENCHMARK_MAIN();
