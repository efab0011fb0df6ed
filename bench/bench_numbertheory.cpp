#include "BenchmarkRun.h"
#include "NumberTheory.h"
#include "WzEvaluator.h"

#include <QCoreApplication>
#include <QList>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Primes take every witness round, so they are the slowest numbers to decide; the largest
// 64-bit prime and primes of every size from 2^33 up.
QList<quint64> sixtyFourBitPrimes()
{
    QList<quint64> primes {18446744073709551557ULL, 9223372036854775783ULL, 2305843009213693951ULL,
        1000000000000000003ULL, 1000000000000000009ULL};
    std::mt19937_64 generator(10122);
    while (primes.size() < 64) {
        const quint64 candidate = (generator() >> (generator() % 30)) | 1U;
        if (candidate > (quint64(1) << 33) && NumberTheory::isPrime(candidate))
            primes.append(candidate);
    }
    return primes;
}

// Microseconds per 64-bit prime; the target is below 50.
void isPrimeOf64BitPrimes(benchmark::State &state)
{
    const QList<quint64> primes = sixtyFourBitPrimes();
    for (auto _ : state) {
        for (const quint64 n : primes)
            benchmark::DoNotOptimize(NumberTheory::isPrime(n));
    }
    state.counters["us_per_number"] = timePerItem(double(primes.size()) * 1e-6);
}
BENCHMARK(isPrimeOf64BitPrimes);

// Random odd 64-bit numbers, most of which a small witness already rejects.
void isPrimeOfRandom64BitNumbers(benchmark::State &state)
{
    std::mt19937_64 generator(64);
    QList<quint64> numbers;
    for (int i = 0; i < 1024; ++i)
        numbers.append(generator() | 1U);
    for (auto _ : state) {
        for (const quint64 n : numbers)
            benchmark::DoNotOptimize(NumberTheory::isPrime(n));
    }
    state.counters["us_per_number"] = timePerItem(double(numbers.size()) * 1e-6);
}
BENCHMARK(isPrimeOfRandom64BitNumbers);

// The opcode inside a compiled program, without the parse: the largest prime a double holds
// exactly.
void isPrimeOpcode(benchmark::State &state)
{
    WzEvaluator evaluator(false, 0, -1, false);
    evaluator.buildProgram(QStringLiteral("isprime(9007199254740881)"));
    for (auto _ : state)
        benchmark::DoNotOptimize(evaluator.execute(0.0));
}
BENCHMARK(isPrimeOpcode)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    silenceMessages();
    return runBenchmarks(argc, argv);
}
