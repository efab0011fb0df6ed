#include "LattoraCollection.h"
#include "LattoraWidget.h"
#include "LattoraWindow.h"
#include "ProcessValues.h"
#include "WzLEntryTextBar.h"
#include "WzLineEdit.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Species of school chemistry, the formulas a teacher types most.
const char *const schoolSpecies[] = {"H2O", "NH3", "CO2", "CH4", "H2SO4", "HNO3", "CO3 2-", "NH4+",
    "SO4 2-", "CH3COOH", "C2H5OH", "C6H6"};

// The real window, shown offscreen, as the user types into it.
std::unique_ptr<LattoraWindow> &windowHolder()
{
    static std::unique_ptr<LattoraWindow> holder;
    return holder;
}

LattoraWindow &window()
{
    if (!windowHolder()) {
        windowHolder() = std::make_unique<LattoraWindow>();
        windowHolder()->initialise();
        windowHolder()->resize(1100, 700);
        windowHolder()->show();
    }
    return *windowHolder();
}

// The last keystroke of a formula up to the repaint of the graphic area: the entry line's
// change reaches the current graphic and the collection paints it.
void lattoraTypingToRepaint(benchmark::State &state)
{
    LattoraWindow &w = window();
    const QString formula = QString::fromLatin1(schoolSpecies[state.range(0)]);
    state.SetLabel(formula.toStdString());
    QLineEdit *line = w.entryTextBar()->lineEdit();
    for (auto _ : state) {
        state.PauseTiming();
        line->setText(formula.chopped(1));
        state.ResumeTiming();
        line->setText(formula);
        // The paint of the graphic area, forced: an offscreen window is never exposed.
        benchmark::DoNotOptimize(w.collection()->grab());
    }
    const auto *graphic = static_cast<const LattoraWidget *>(w.collection()->currentGraphic());
    if (!graphic || graphic->raw() != formula || !(graphic->measuredExtent().width > 0))
        state.SkipWithError("the formula was not drawn");
}
BENCHMARK(lattoraTypingToRepaint)
    ->DenseRange(0, int(std::size(schoolSpecies)) - 1)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("TMPDIR", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    QApplication application(argc, argv);
    setRunningProduct(lattoraProductIndex);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    windowHolder().reset();
    return 0;
}
