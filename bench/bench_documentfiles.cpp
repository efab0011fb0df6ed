/*
 * Times saving, loading and opening a document of 1000 captioned graphics through a real
 * application window. Each benchmark builds its own window, and all of them use one file path in a
 * temporary folder; the two that read write the file first, outside the timed loop. The main
 * function creates that folder and replaces the exit and message handlers, so that a run needs no
 * screen and no user.
 */
#include "TestCollection.h"
#include "TestGraphic.h"
#include "TestWindow.h"

#include "BenchmarkRun.h"
#include "ProcessExit.h"
#include "ProcessValues.h"
#include "UserNotifier.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int graphicCount = 1000;

// Borrowed from main, where the directory lives until the benchmarks have returned; documentPath
// must not be called before main sets it.
QTemporaryDir *folder = nullptr;

// A started window of the test product holding a document of 1000 graphics.
std::unique_ptr<TestWindow> makeWindow()
{
    auto window = std::make_unique<TestWindow>();
    window->setCommandArguments({QStringLiteral("/opt/bench")});
    window->initialise();
    // The cast is unchecked and relies on the test window holding a TestCollection.
    auto *collection = static_cast<TestCollection *>(window->collection());
    for (int i = 0; i < graphicCount; ++i) {
        // The number makes each caption different.
        TestGraphic *graphic = collection->addCaption(
            QStringLiteral("%1 Fe\u00b3\u207a + 3 OH\u207b \u2192 Fe(OH)\u2083 (s)").arg(i));
        graphic->createNewID();
        graphic->setTags(QStringLiteral("iron, hydroxide, precipitate"));
        graphic->setMeta(QStringLiteral("chapter 4"));
    }
    return window;
}

QString documentPath()
{
    return folder->filePath(QStringLiteral("bench.wzlx"));
}

void documentSave(benchmark::State &state)
{
    const std::unique_ptr<TestWindow> window = makeWindow();
    // Each round writes to the same path, so rounds after the first find a file already there.
    for (auto _ : state)
        benchmark::DoNotOptimize(window->writeCollectionDocument(documentPath(), false, false));
}
BENCHMARK(documentSave)->Unit(benchmark::kMillisecond);

// Reading makes 1000 graphic widgets, gives each a new id and drops the previous document.
void documentLoad(benchmark::State &state)
{
    const std::unique_ptr<TestWindow> window = makeWindow();
    window->writeCollectionDocument(documentPath(), false, false);
    for (auto _ : state) {
        window->loadDocumentFile(documentPath(), false);
        // The benchmark does not return to the event loop between rounds. Without this call,
        // widgets released with deleteLater would pile up from round to round; with it, their
        // destruction is part of the time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Read after the last round: 1000 shows that loading replaced the previous graphics instead of
    // adding to them.
    state.counters["graphics"] = double(window->collection()->count());
}
BENCHMARK(documentLoad)->Unit(benchmark::kMillisecond);

// The open command also stores every graphic, with a fresh thumbnail, in the local library.
void documentOpenCommand(benchmark::State &state)
{
    const std::unique_ptr<TestWindow> window = makeWindow();
    window->writeCollectionDocument(documentPath(), false, false);
    for (auto _ : state) {
        window->fileOpen(documentPath());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
// Three rounds only, a fixed number in place of the library's own choice.
BENCHMARK(documentOpenCommand)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    folder = &home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("TMPDIR", QFile::encodeName(home.path()));
    // Qt picks its platform plugin while the application object is constructed, so this and the
    // folders above are set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Volqen"));
    QCoreApplication::setApplicationName(QStringLiteral("Lattora"));
    setRunningProduct(lattoraProductIndex);
    // A request to exit does nothing here, so it cannot end the process in the middle of a run.
    setProcessExit([](int) {});
    UserNotifier quiet;
    // Answers every notice at once with Discard, where a message box would wait for a click and
    // stall the timing.
    quiet.notify = [](QWidget *, const UserNotice &) { return QMessageBox::Discard; };
    setUserNotifier(quiet);
    return runBenchmarks(argc, argv);
}
