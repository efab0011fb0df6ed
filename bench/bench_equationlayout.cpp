/*
 * Times parsing, measuring and drawing of equations by Quenra over one shared list of texts, and a
 * joined line of growing length. The two measuring benchmarks parse before the timed loop and keep
 * the trees alive, so that GetExtent alone is compared with and without a usable cache. The other
 * two list benchmarks hand the same texts to shared helpers, while lineLength parses and draws
 * inside its loop. The application object in main comes first, because Qt fonts need it.
 */
#include "EquationLayoutBench.h"
#include "OperatorGrouping.h"
#include "Quenra.h"
#include "WzQOptions.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Typical school equations: powers, subscripts, operators, decorations.
const char *const typicalEquations[] = {
    "x^2 + 3x - 4 = 0",
    "a^2 + b^2 = c^2",
    "E = mc^2",
    "y = mx + c",
    "y = 2x + 7",
    "sin^2 x + cos^2 x = 1",
    "x\\1 + x\\2 = 10",
    "f'(x) = 6x^2 - 2",
    "2x - 5 > 7",
    "3x + 4 < 19",
    "v^2 = u^2 + 2as",
    "v = u + at",
    "-12.5 + 3.75 = -8.75",
    "10^-3 m",
    "arcsin x",
    "a\\n = a\\1 + (n - 1)d",
    "arc(AB)",
    "braceunder(x + y)",
    "braceover(a + b)",
    "bracketunder(2x)",
    "x-->(y)",
    "12345678 + 0.5",
    "3 * 4 = 12",
    "y'' + y = 0",
    "p^2 - q^2 = (p - q)(p + q)",
    "x^3 - 8 = 0",
    "T\\1 = 300 K",
    "P\\1 V\\1 = P\\2 V\\2",
    "F = ma",
    "W = Fd",
    "KE = 1/2 mv^2",
    "y = ax^2 + bx + c",
    "2^10 = 1024",
    "e^(i pi) + 1 = 0",
    "x\\(n+1) = x\\n - 1",
    "A = pi r^2",
    "C = 2 pi r",
    "n! = n(n-1)!",
    "log\\2 8 = 3",
    "z^2 = x^2 + y^2",
};
// Taken from the array, so the per-equation counters and the wrap-around in lineLength follow when
// an equation is added or removed.
constexpr int equationCount = int(std::size(typicalEquations));

// The caller owns the parsed equations and must keep the vector for as long as it uses their
// rootList or factory.
std::vector<std::unique_ptr<Quenra>> parsedTypicalEquations(WzQOptions &options)
{
    return parsedEquations(typicalEquations, options);
}

// Quenra::Set, measure and draw onto a 600x200 image, per typical equation.
void setMeasureAndDraw(benchmark::State &state)
{
    setMeasureAndDrawEach(state, typicalEquations, QSize(600, 200), 120);
}
BENCHMARK(setMeasureAndDraw)->Unit(benchmark::kMillisecond);

// Parsed equations, their trees marked for measuring again, then measured.
void measureAgain(benchmark::State &state)
{
    silenceMessages();
    WzQOptions options = layoutOptions();
    QImage image(600, 200, QImage::Format_ARGB32_Premultiplied);
    // Declared after the image, so it is destroyed first: a QPainter must end before its paint
    // device goes.
    QPainter painter(&image);
    std::vector<std::unique_ptr<Quenra>> equations = parsedTypicalEquations(options);
    for (auto _ : state) {
        for (auto &equation : equations) {
            // Without the marking, passes after the first would time the cache, as measureCached
            // does. The marking itself and the setting of the font are part of the measured time.
            markTreeDirty(equation->rootList);
            painter.setFont(equationFont());
            benchmark::DoNotOptimize(equation->rootList.GetExtent(
                &painter, &options, &equation->factory, equation->formats));
        }
    }
    // Items are given in millions to get microseconds: 40 equations give 0.00004, so a pass of 2
    // ms reads as 50 us per equation.
    state.counters["us_per_equation"] = timePerItem(equationCount * 1e-6);
}
BENCHMARK(measureAgain)->Unit(benchmark::kMillisecond);

// After a first measure: the cache answers.
void measureCached(benchmark::State &state)
{
    silenceMessages();
    WzQOptions options = layoutOptions();
    QImage image(600, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setFont(equationFont());
    std::vector<std::unique_ptr<Quenra>> equations = parsedTypicalEquations(options);
    // This untimed pass fills the cache; otherwise the first timed pass would include a real
    // measurement.
    for (auto &equation : equations)
        equation->rootList.GetExtent(&painter, &options, &equation->factory, equation->formats);
    for (auto _ : state) {
        for (auto &equation : equations) {
            benchmark::DoNotOptimize(equation->rootList.GetExtent(
                &painter, &options, &equation->factory, equation->formats));
        }
    }
    state.counters["us_per_equation"] = timePerItem(equationCount * 1e-6);
}
BENCHMARK(measureCached)->Unit(benchmark::kMicrosecond);

// Drawing measured equations again.
void drawMeasured(benchmark::State &state)
{
    drawMeasuredEach(state, typicalEquations, QSize(600, 200), 120);
}
BENCHMARK(drawMeasured)->Unit(benchmark::kMillisecond);

// One line of several typical equations joined by "+": the cost grows with the length.
void lineLength(benchmark::State &state)
{
    silenceMessages();
    WzQOptions options = layoutOptions();
    QImage image(600, 200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    QStringList parts;
    // Keeps the text before the first "=", or all of it when there is none: "E = mc^2" gives "E ",
    // "arcsin x" stays whole. The joined line thus has no equals sign. Past the 40th equation the
    // list starts again.
    for (int i = 0; i < state.range(0); ++i)
        parts.append(QString::fromUtf8(typicalEquations[i % equationCount]).section('=', 0, 0));
    const QString text = parts.join(QStringLiteral(" + "));
    Quenra equation;
    for (auto _ : state) {
        // Set is inside the loop, so parsing is timed together with drawing; one Quenra takes the
        // text anew in each pass.
        equation.Set(text, options);
        painter.setFont(equationFont());
        equation.Draw(&painter, 10, 120, &options);
    }
    // N is the number of joined equations, not of characters, so the fitted growth is only
    // approximate as their lengths differ.
    state.SetComplexityN(state.range(0));
}
// Runs with 1, 4, 16 and 64 equations; Complexity fits the growth over these four sizes.
BENCHMARK(lineLength)
    ->RangeMultiplier(4)
    ->Range(1, 64)
    ->Complexity()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
