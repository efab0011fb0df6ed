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

#include <utility>

namespace {

// A new-style matrix of rows x columns numbered cells, as typed.
QString matrixText(int rows, int columns)
{
    QStringList lines;
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int c = 0; c < columns; ++c)
            cells.append(QString::number(r * columns + c));
        lines.append(cells.join(QLatin1Char('&')));
    }
    return QStringLiteral("matrix(") + lines.join(QStringLiteral("\\\\")) + QLatin1Char(')');
}

// An old-style matrix: columns of comma-separated elements, separated by spaces.
QString oldStyleMatrixText(int rows, int columns)
{
    QStringList parts;
    for (int c = 0; c < columns; ++c) {
        QStringList elements;
        for (int r = 0; r < rows; ++r)
            elements.append(QString::number(r * columns + c));
        parts.append(elements.join(QLatin1Char(',')));
    }
    return QLatin1Char('(') + parts.join(QLatin1Char(' ')) + QLatin1Char(')');
}

void reportCells(benchmark::State &state, int cells)
{
    state.counters["us_per_cell"] = timePerItem(cells * 1e-6);
    state.SetComplexityN(cells);
}

// Quenra::Set, measure and draw of one typed text of rows x columns cells, per round.
void setMeasureAndDrawCells(benchmark::State &state, const QString &text, int cells)
{
    silenceMessages();
    WzQOptions options = layoutOptions();
    QImage image(1600, 1200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    Quenra equation;
    for (auto _ : state) {
        equation.Set(text, options);
        painter.setFont(equationFont());
        equation.Draw(&painter, 10, 600, &options);
    }
    reportCells(state, cells);
}

// Square, one-row and one-column matrices of up to 400 cells; the time must grow with the cells.
void matrixSizes(benchmark::internal::Benchmark *run)
{
    for (const auto &[rows, columns] : {std::pair {5, 5}, {10, 10}, {20, 20}, {1, 400}, {400, 1}})
        run->Args({rows, columns});
    run->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

// Quenra::Set, measure and draw of a typed matrix.
void matrixSetMeasureAndDraw(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const int columns = int(state.range(1));
    setMeasureAndDrawCells(state, matrixText(rows, columns), rows * columns);
}
BENCHMARK(matrixSetMeasureAndDraw)->Apply(matrixSizes);

// Measure and draw alone: the parsed tree marked for measuring again on every round.
void matrixMeasureAndDraw(benchmark::State &state)
{
    silenceMessages();
    const int rows = int(state.range(0));
    const int columns = int(state.range(1));
    WzQOptions options = layoutOptions();
    QImage image(1600, 1200, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    Quenra equation;
    equation.Set(matrixText(rows, columns), options);
    for (auto _ : state) {
        markTreeDirty(equation.rootList);
        painter.setFont(equationFont());
        equation.Draw(&painter, 10, 600, &options);
    }
    reportCells(state, rows * columns);
}
BENCHMARK(matrixMeasureAndDraw)->Apply(matrixSizes);

// The old-style matrix, typed as columns.
void oldStyleMatrixSetMeasureAndDraw(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const int columns = int(state.range(1));
    setMeasureAndDrawCells(state, oldStyleMatrixText(rows, columns), rows * columns);
}
BENCHMARK(oldStyleMatrixSetMeasureAndDraw)
    ->Args({5, 5})
    ->Args({10, 10})
    ->Args({20, 20})
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
