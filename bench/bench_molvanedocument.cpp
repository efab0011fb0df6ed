#include "MolvaneCollection.h"
#include "MolvaneWidget.h"
#include "MolvaneWindow.h"
#include "ProcessValues.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int graphicCount = 500;

// A window whose document holds 500 graphics of a few lines of entry HTML each, saved once.
struct Document
{
    Document()
    {
        window.setCommandArguments({QStringLiteral("molvane")});
        window.initialise();
        auto *collection = window.molvaneCollection();
        while (collection->count() < graphicCount)
            window.newGraphic(nullptr);
        int i = 0;
        for (WzGraphicBase *base : collection->graphics()) {
            auto *graphic = static_cast<MolvaneWidget *>(base);
            graphic->setHtml(QStringLiteral(
                "<html><body><p style=\"margin:0px;\"><span style=\" font-family:'Times New "
                "Roman'; font-size:18pt;\">%1 Fe3+(aq) + 3OH-(aq) =&gt; Fe(OH)3(s)</span></p>"
                "<p style=\"margin:0px;\"><span style=\" font-size:18pt;\">2H2 + O2 =&gt; "
                "2H2O</span></p></body></html>")
                                 .arg(++i));
        }
        path = QDir(folder.path()).filePath(QStringLiteral("five hundred.wzm"));
        window.writeDocument(path);
    }
    QTemporaryDir folder;
    MolvaneWindow window;
    QString path;
};

// The window must go before the application object does, so main lets it go explicitly.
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

void molvaneDocumentSave(benchmark::State &state)
{
    Document &d = document();
    for (auto _ : state)
        benchmark::DoNotOptimize(d.window.writeDocument(d.path));
}
BENCHMARK(molvaneDocumentSave)->Unit(benchmark::kMillisecond);

// Opening, up to the first painted window: reading makes 500 graphics and lets the previous
// 500 go, the window takes them (film strip, entry box), the events an event loop would deliver
// before the paint are delivered, and the window paints itself once.
void molvaneDocumentOpen(benchmark::State &state)
{
    Document &d = document();
    for (auto _ : state) {
        QByteArray windowData;
        benchmark::DoNotOptimize(d.window.readDocument(d.path, d.window.collection(), &windowData));
        d.window.reconnectGraphics(windowData);
        QCoreApplication::sendPostedEvents();
        benchmark::DoNotOptimize(d.window.grab());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(molvaneDocumentOpen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("TMPDIR", QFile::encodeName(home.path()));
    QApplication application(argc, argv);
    setRunningProduct(molvaneProductIndex);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    documentHolder().reset();
    return 0;
}
