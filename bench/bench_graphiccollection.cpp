/*
 * Times a collection of graphics written to and read from a binary stream, graphics passed through
 * data strings, and the image and SVG export of a single graphic. makeDocument builds the input
 * outside the timed loops; streamOf is both the timed work of the write benchmark and the source
 * of the bytes for the read benchmark. main sets platform, product and resolution before a
 * benchmark makes its first graphic.
 */
#include "TestCollection.h"
#include "TestGraphic.h"

#include "BenchmarkRun.h"
#include "ProcessValues.h"

#include <QApplication>
#include <QDataStream>
#include <QIODevice>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int graphicCount = 1000;

// A document of 1000 graphics, each with its own caption and library fields.
std::unique_ptr<TestCollection> makeDocument()
{
    auto collection = std::make_unique<TestCollection>();
    for (int i = 0; i < graphicCount; ++i) {
        // The number from i makes the captions differ; tags and meta are the same text throughout.
        TestGraphic *graphic = collection->addCaption(
            QStringLiteral("%1 Fe\u00b3\u207a + 3 OH\u207b \u2192 Fe(OH)\u2083 (s)").arg(i));
        graphic->createNewID();
        graphic->setTags(QStringLiteral("iron, hydroxide, precipitate"));
        graphic->setMeta(QStringLiteral("chapter 4"));
    }
    return collection;
}

// No stream version is set here or in collectionStreamRead, so both streams start with Qt's
// default and match.
QByteArray streamOf(TestCollection &collection)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    collection.writeCollection(stream, false);
    return bytes;
}

void collectionStreamWrite(benchmark::State &state)
{
    const std::unique_ptr<TestCollection> document = makeDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(streamOf(*document));
}
BENCHMARK(collectionStreamWrite)->Unit(benchmark::kMillisecond);

// Reading makes 1000 graphic widgets and deletes the previous 1000.
void collectionStreamRead(benchmark::State &state)
{
    const std::unique_ptr<TestCollection> document = makeDocument();
    const QByteArray bytes = streamOf(*document);
    // Lives across the passes, so from the second pass on a read replaces a full collection.
    TestCollection read;
    for (auto _ : state) {
        QDataStream stream(bytes);
        benchmark::DoNotOptimize(read.readCollection(stream));
        // No event loop runs here, so objects given to deleteLater would pile up from pass to
        // pass. Sending the events by hand also puts their deletion into the measured time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
BENCHMARK(collectionStreamRead)->Unit(benchmark::kMillisecond);

// One pass makes 1000 round trips, so its milliseconds read as microseconds per graphic. The
// single target is loaded over and over.
void dataStringsWriteAndRead(benchmark::State &state)
{
    const std::unique_ptr<TestCollection> document = makeDocument();
    TestGraphic target;
    for (auto _ : state) {
        for (const WzGraphicBase *graphic : document->graphics()) {
            // The cast is defined behaviour because makeDocument's graphics were not created as
            // const objects.
            const QString dataString = const_cast<WzGraphicBase *>(graphic)->toDataString();
            benchmark::DoNotOptimize(target.loadDataString(dataString));
        }
    }
}
BENCHMARK(dataStringsWriteAndRead)->Unit(benchmark::kMillisecond);

void renderAt300Dpi(benchmark::State &state)
{
    TestGraphic graphic;
    graphic.setCaption(QStringLiteral(
        "2 Fe\u00b3\u207a + 3 SO\u2084\u00b2\u207b \u2192 Fe\u2082(SO\u2084)\u2083"));
    graphic.setPoints(14);
    for (auto _ : state) {
        // Set anew in each pass, so a render asks for 300 even if the call before changed the
        // variable.
        int dpi = 300;
        benchmark::DoNotOptimize(graphic.renderImageAtDpi(dpi, true, true));
    }
}
BENCHMARK(renderAt300Dpi)->Unit(benchmark::kMillisecond);

void svgExport(benchmark::State &state)
{
    TestGraphic graphic;
    graphic.setCaption(QStringLiteral("2 H\u2082 + O\u2082 \u2192 2 H\u2082O"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(graphic.toSvg(
            false, graphic.id(), WzGraphicMetadata(), 0, QString(), 1.0, 1.0, QVariant()));
    }
}
BENCHMARK(svgExport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Must precede QApplication, which picks its platform plugin when constructed. A value already
    // set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    setRunningProduct(molvaneProductIndex);
    setScreenDpi(96);
    return runBenchmarks(argc, argv);
}
