/*
 * Times a full two-way synchronisation between a local graphics library and a cloud service that
 * the program starts itself. Each round first fills both sides with the clock stopped, then starts
 * the sync and runs the event loop until it reports that it is done. The main function moves the
 * home folder to a temporary directory and sets up settings, product and network permissions,
 * which has to happen before the first round.
 */
#include "AdminFlags.h"
#include "BenchmarkRun.h"
#include "CloudRequests.h"
#include "CloudStandIn.h"
#include "Folders.h"
#include "ProcessValues.h"
#include "WzGraphicDatabaseLocal.h"
#include "WzGraphicSyncService.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QSettings>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int recordCount = 1000;
const QString owner = QStringLiteral("owner@example.org");

// A library record of the size the programs store: a keyed text of about 1.5 KB and a
// thumbnail of about 3 KB of Base64.
WzGraphicsDatabaseRecord libraryRecord(int index)
{
    WzGraphicsDatabaseRecord record;
    record.newGraphicId();
    record.owner = owner;
    record.tags = QStringLiteral("iron, hydroxide, precipitate");
    record.permissions = QStringLiteral("public");
    record.meta = QStringLiteral("chapter %1").arg(index % 12);
    // The index goes in before the repeating, so all 40 copies carry it: 1520 characters for a
    // one-digit index, 1600 for a three-digit one.
    record.data = QStringLiteral("{WzTestGraphic caption=%1 Fe3+ + 3OH- }").arg(index).repeated(40);
    record.thumb = QStringLiteral("iVBORw0KGgoAAAANSUhEUgAAAHAAAABL(AAAAAA").repeated(80);
    record.username = QStringLiteral("Ann");
    record.product = 2;
    record.created = 1700000000000 + qint64(index) * 60000;
    return record;
}

// 1,000 graphics only on this computer and 1,000 only in the cloud: a whole synchronisation
// uploads the first and downloads the second, one request at a time over HTTP.
void syncThousandEachWay(benchmark::State &state)
{
    QNetworkAccessManager manager;
    // The gate keeps a reference to the local manager, so it has to be reset before this function
    // returns.
    setCloudNetworkGate([&manager]() { return &manager; });
    for (auto _ : state) {
        state.PauseTiming();
        CloudStandIn service;
        service.start();
        setCloudServiceBase(service.baseAddress());
        for (int i = 0; i < recordCount; ++i) {
            const WzGraphicsDatabaseRecord record = libraryRecord(i);
            // The random id keeps this record apart from the local one made with the same index,
            // whose text is the same.
            service.addRecord(QUuid::createUuid().toString(), owner, record.created, record.data);
        }
        const QString file = makerDataFolder() + QStringLiteral("sync.db");
        // The previous round's database object is gone by now, and deleting its file makes the
        // library start empty again.
        QFile::remove(file);
        QSettings().setValue(QStringLiteral("General/Database"), file);
        WzGraphicDatabaseLocal local;
        for (int i = 0; i < recordCount; ++i)
            local.insertRecord(libraryRecord(i), QStringLiteral("Graphics"));
        WzGraphicSyncService sync(&local, owner);
        state.ResumeTiming();

        sync.syncAll();
        // Network replies arrive as events, so the sync can only advance while this loop processes
        // them.
        while (sync.isSyncing())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);

        state.PauseTiming();
        // The service began with 1000 records and gains 1000 by upload; a total other than 2000
        // marks the run as failed.
        if (service.recordCount() != 2 * recordCount)
            state.SkipWithError("the synchronisation did not finish");
        // The timer must be running again when control returns to the loop header.
        state.ResumeTiming();
    }
    resetCloudNetworkGate();
}
// The count is fixed because each round has a long untimed setup, which the library would
// otherwise repeat as often as it saw fit.
BENCHMARK(syncThousandEachWay)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    // XDG_CONFIG_HOME would take precedence over HOME and lead the settings back to the user's
    // real folder.
    qunsetenv("XDG_CONFIG_HOME");
    QCoreApplication application(argc, argv);
    // A QSettings made without arguments finds its file by these two names, so they come before
    // any use of settings.
    QCoreApplication::setOrganizationName(QStringLiteral("Volqen"));
    QCoreApplication::setApplicationName(QStringLiteral("Molvane"));
    setUpSettingsFiles();
    QDir().mkpath(makerDataFolder());
    setRunningProduct(molvaneProductIndex);
    setNetworkAllowed(true);
    setUploadAllowed(true);
    silenceMessages();
    return runBenchmarks(argc, argv);
}
