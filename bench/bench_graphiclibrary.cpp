#include "BenchmarkRun.h"
#include "Folders.h"
#include "ProcessValues.h"
#include "WzGraphicDatabaseLocal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int recordCount = 10000;

// A library record of the size the programs store: a keyed text of about 1.5 KB and a grey
// thumbnail of about 3 KB of Base64.
WzGraphicsDatabaseRecord libraryRecord(int index)
{
    WzGraphicsDatabaseRecord record;
    record.newGraphicId();
    record.owner = QStringLiteral("owner@example.org");
    record.tags = QStringLiteral("iron, hydroxide, precipitate");
    record.permissions = QStringLiteral("public");
    record.meta = QStringLiteral("chapter %1").arg(index % 12);
    record.data = QStringLiteral("{WzTestGraphic caption=%1 Fe(OH)3 }").arg(index).repeated(40);
    record.thumb = QStringLiteral("iVBORw0KGgoAAAANSUhEUgAAAHAAAABL(AAAAAA").repeated(80);
    record.username = QStringLiteral("Ann");
    record.product = index % 3 == 0 ? 6 : 2;
    record.created = 1700000000000 + qint64(index) * 60000;
    return record;
}

QString libraryFile()
{
    return makerDataFolder() + QStringLiteral("volqenGraphics.db");
}

// A library of 10,000 records, made once and shared by the reading benchmarks.
struct FilledLibrary
{
    FilledLibrary()
    {
        QFile::remove(libraryFile());
        library = std::make_unique<WzGraphicDatabaseLocal>();
        for (int i = 0; i < recordCount; ++i) {
            WzGraphicsDatabaseRecord record = libraryRecord(i);
            library->insertRecord(record, QStringLiteral("Graphics"));
            ids << record.id;
        }
    }
    std::unique_ptr<WzGraphicDatabaseLocal> library;
    QStringList ids;
};

FilledLibrary &filledLibrary()
{
    static FilledLibrary filled;
    return filled;
}

// Each record its own transaction, as the window stores them one at a time.
void libraryInsert10000(benchmark::State &state)
{
    QList<WzGraphicsDatabaseRecord> records;
    for (int i = 0; i < recordCount; ++i)
        records << libraryRecord(i);
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(libraryFile());
        WzGraphicDatabaseLocal library;
        state.ResumeTiming();
        for (const WzGraphicsDatabaseRecord &record : records)
            benchmark::DoNotOptimize(library.insertRecord(record, QStringLiteral("Graphics")));
    }
}
BENCHMARK(libraryInsert10000)->Unit(benchmark::kMillisecond)->Iterations(2);

void libraryFetchById(benchmark::State &state)
{
    FilledLibrary &filled = filledLibrary();
    int next = 0;
    for (auto _ : state) {
        const QString &id = filled.ids.at(next);
        next = (next + 7919) % recordCount;
        benchmark::DoNotOptimize(filled.library->getRecord(id, QStringLiteral("Graphics")));
    }
}
BENCHMARK(libraryFetchById)->Unit(benchmark::kMicrosecond);

void libraryThumbById(benchmark::State &state)
{
    FilledLibrary &filled = filledLibrary();
    int next = 0;
    for (auto _ : state) {
        const QString &id = filled.ids.at(next);
        next = (next + 7919) % recordCount;
        benchmark::DoNotOptimize(filled.library->getThumb(id, QStringLiteral("Graphics")));
    }
}
BENCHMARK(libraryThumbById)->Unit(benchmark::kMicrosecond);

// The history list: this program's graphics of a year, at most 2500.
void libraryIdsOfAYear(benchmark::State &state)
{
    FilledLibrary &filled = filledLibrary();
    for (auto _ : state) {
        benchmark::DoNotOptimize(filled.library->idsCreatedBetween(
            0, 1800000000000, true, QStringLiteral("Graphics"), 2500));
    }
}
BENCHMARK(libraryIdsOfAYear)->Unit(benchmark::kMillisecond);

// Merging the filled library's file into an empty library of another file.
void libraryMerge10000(benchmark::State &state)
{
    filledLibrary();
    const QString merged = makerDataFolder() + QStringLiteral("merged.db");
    QSettings settings;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(merged);
        settings.setValue(QStringLiteral("General/Database"), merged);
        settings.sync();
        WzGraphicDatabaseLocal library;
        settings.remove(QStringLiteral("General/Database"));
        settings.sync();
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            library.mergeDatabase(libraryFile(), QStringLiteral("Graphics")).copied);
    }
}
BENCHMARK(libraryMerge10000)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    // The library lives in the maker data folder of the home folder: a throw-away one here.
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Volqen"));
    QCoreApplication::setApplicationName(QStringLiteral("Molvane"));
    QDir().mkpath(makerDataFolder());
    setRunningProduct(molvaneProductIndex);
    return runBenchmarks(argc, argv);
}
