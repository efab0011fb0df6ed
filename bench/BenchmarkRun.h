#pragma once

#include <QtGlobal>

#include <benchmark/benchmark.h>

// Some parse and layout paths write to the debug output as they go; a timed run must not pay for
// the printing.
inline void silenceMessages()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

// The time of one of the `count` items an iteration handles, in the unit `count` is scaled to
// (count * 1e-6 reports microseconds).
inline benchmark::Counter timePerItem(double count)
{
    return benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Runs the benchmarks the command line selects; the caller has made its application object.
inline int runBenchmarks(int &argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
