#include "LattoraCollection.h"
#include "LattoraDocumentFile.h"
#include "LattoraWidget.h"
#include "LattoraWindow.h"
#include "ProcessValues.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int graphicCount = 500;

// A collection of structure graphics, each with a formula, turned structures and clicks, saved
// once.
struct Document
{
    explicit Document(int count = graphicCount)
    {
        const QStringList formulas {QStringLiteral("CH3COOH"),
            QStringLiteral("NH4+ + OH- => NH3 + H2O"), QStringLiteral("C6H5CH2CH2OH"),
            QStringLiteral("[Cu(NH3)4]2+"), QStringLiteral("H2SO4")};
        for (int i = 0; i < count; ++i) {
            auto *graphic
                = static_cast<LattoraWidget *>(collection.createGraphic(QString(), QString()));
            const QString formula = formulas.at(i % formulas.size());
            graphic->setRaw(formula);
            WzChemicalStructureData &data = graphic->structureData();
            data.m_typed = formula;
            data.m_rotate[0] = 90 * (i % 4);
            data.m_reverseH[1] = i % 2;
            data.m_numClicks = i % 5;
            for (int c = 0; c < data.m_numClicks; ++c)
                data.m_clicks[size_t(c)].m_ItemID = c + 1;
            graphic->options().BenzeneSize = 40 + i % 30;
            collection.addGraphic(graphic);
        }
        path = QDir(folder.path()).filePath(QStringLiteral("%1 structures.wzl").arg(count));
        window.connectedFile = QStringLiteral("C:/docs/report.docx");
        writeLattoraDocumentFile(path, collection, window, nullptr);
    }
    QTemporaryDir folder;
    LattoraCollection collection;
    LattoraDocumentWindow window;
    QString path;
};

// The collection must go before the application object does, so main lets it go explicitly.
std::unique_ptr<Document> &documentHolder()
{
    static std::unique_ptr<Document> holder;
    return holder;
}

Document &document()
{
    if (!documentHolder())
        documentHolder() = std::make_unique<Document>();
    return *documentHolder();
}

void lattoraDocumentSave(benchmark::State &state)
{
    Document &d = document();
    for (auto _ : state)
        benchmark::DoNotOptimize(writeLattoraDocumentFile(d.path, d.collection, d.window, nullptr));
}
BENCHMARK(lattoraDocumentSave)->Unit(benchmark::kMillisecond);

// Opening makes 500 graphics and lets the previous 500 go.
void lattoraDocumentOpen(benchmark::State &state)
{
    Document &d = document();
    for (auto _ : state) {
        benchmark::DoNotOptimize(readLattoraDocumentFile(d.path, d.collection, &d.window, nullptr));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (d.collection.count() != graphicCount)
        state.SkipWithError("the document did not open");
}
BENCHMARK(lattoraDocumentOpen)->Unit(benchmark::kMillisecond);

// The window with a document of 5 or of 500 structures saved once.
struct OpenedWindow
{
    explicit OpenedWindow(int count)
        : document(count)
    {
        window.initialise();
        window.resize(1100, 700);
    }
    Document document;
    LattoraWindow window;
};

std::unique_ptr<OpenedWindow> &windowHolder()
{
    static std::unique_ptr<OpenedWindow> holder;
    return holder;
}

// Opening through the window, up to its first painted window: reading replaces the window's
// graphics, the window takes them (film strip, entry bars), the events an event loop would
// deliver before the paint are delivered, and the window paints itself once.
void lattoraWindowOpen(benchmark::State &state)
{
    const int count = int(state.range(0));
    if (!windowHolder() || windowHolder()->document.collection.count() != count)
        windowHolder() = std::make_unique<OpenedWindow>(count);
    OpenedWindow &w = *windowHolder();
    for (auto _ : state) {
        QByteArray windowData;
        benchmark::DoNotOptimize(
            w.window.readDocument(w.document.path, w.window.collection(), &windowData));
        w.window.reconnectGraphics(windowData);
        QCoreApplication::sendPostedEvents();
        benchmark::DoNotOptimize(w.window.grab());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (w.window.collection()->count() != count)
        state.SkipWithError("the document did not open");
}
BENCHMARK(lattoraWindowOpen)->Arg(5)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("TMPDIR", QFile::encodeName(home.path()));
    QApplication application(argc, argv);
    setRunningProduct(lattoraProductIndex);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    windowHolder().reset();
    documentHolder().reset();
    return 0;
}
