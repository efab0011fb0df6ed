#include "BenchmarkRun.h"
#include "WzKeyedArchive.h"
#include "WzQOptions.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Write a default equation options record as compact keyed text and read it back, as every
// equation copy stored in a document does. Reading also records the standard font in the
// program's settings, so the figure includes that settings write.
void compactRoundTrip(benchmark::State &state)
{
    WzQOptions written;
    WzQOptions read;
    for (auto _ : state) {
        const QString text = written.toKeyedText(WzKeyedArchive::WriteCompact);
        read.fromKeyedText(text);
        benchmark::DoNotOptimize(read.TabWidth);
    }
}
BENCHMARK(compactRoundTrip)->Unit(benchmark::kMicrosecond);

void compactWrite(benchmark::State &state)
{
    WzQOptions written;
    for (auto _ : state)
        benchmark::DoNotOptimize(written.toKeyedText(WzKeyedArchive::WriteCompact));
}
BENCHMARK(compactWrite)->Unit(benchmark::kMicrosecond);

// Reading a flat record of n entries must stay linear in the text's length.
void flatRead(benchmark::State &state)
{
    const int count = int(state.range(0));
    WzKeyedArchive writer(QStringLiteral("Flat"));
    for (int i = 0; i < count; ++i) {
        QString value = QStringLiteral("value %1").arg(i);
        writer.exchangeString(QStringLiteral("key%1").arg(i), value, WzKeyedArchive::WriteCompact);
    }
    const QString text = writer.toText(WzKeyedArchive::WriteCompact);
    for (auto _ : state) {
        WzKeyedArchive reader(QStringLiteral("Flat"));
        for (int i = 0; i < count; ++i) {
            QString value;
            reader.exchangeString(QStringLiteral("key%1").arg(i), value, WzKeyedArchive::Register);
        }
        reader.parse(text, true);
        benchmark::DoNotOptimize(reader.valueText(QStringLiteral("key0")));
    }
    state.SetComplexityN(text.size());
}
BENCHMARK(flatRead)->RangeMultiplier(4)->Range(64, 16384)->Complexity(benchmark::oN);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The settings write of a read goes to a throw-away folder, not the user's settings.
    QTemporaryDir settingsFolder;
    QCoreApplication::setOrganizationName(QStringLiteral("Volqen"));
    QCoreApplication::setApplicationName(QStringLiteral("KeyedTextBench"));
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    return runBenchmarks(argc, argv);
}
