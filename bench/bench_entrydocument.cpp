// Cost of the entry document on every paint of a Molvane graphic: the entry HTML is read again,
// every paragraph typeset, laid out and painted. Run through ./bench.sh (Release, offscreen).
// "us_per_line" is microseconds per paragraph of the document.

#include "WzAEDocument.h"

#include "BenchmarkRun.h"
#include "MolvaneWidget.h"
#include "ProcessValues.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <benchmark/benchmark.h>

namespace {

// An entry box of the given number of paragraphs, as the user would fill it: reaction
// equations, plain words with a bold and a coloured word, alternating alignments.
QString entryHtml(int lines, const QString &lastWord)
{
    const QStringList equations = {QStringLiteral("2H2(g) + O2(g) -> 2H2O(l)"),
        QStringLiteral("Fe3+(aq) + 3OH-(aq) -> Fe(OH)3(s)"),
        QStringLiteral("CH4 + 2O2 =heat> CO2 + 2H2O"),
        QStringLiteral("N2(g) + 3H2(g) <=> 2NH3(g)")};
    QTextEdit editor;
    editor.document()->setDefaultFont(QFont(QStringLiteral("Arial"), 15));
    QTextCursor cursor(editor.document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat red;
    red.setForeground(Qt::red);
    for (int i = 0; i < lines; ++i) {
        if (i > 0) {
            QTextBlockFormat block;
            block.setAlignment(i % 3 == 1 ? Qt::AlignHCenter : Qt::AlignLeft);
            cursor.insertBlock(block);
        }
        if (i % 2 == 0) {
            cursor.insertText(equations.at((i / 2) % equations.size()));
        } else {
            cursor.insertText(QStringLiteral("The "));
            cursor.insertText(QStringLiteral("product"), bold);
            cursor.insertText(QStringLiteral(" is a "));
            cursor.insertText(QStringLiteral("precipitate"), red);
        }
    }
    cursor.insertText(lastWord);
    return editor.toHtml();
}

// One paint of the graphic after a keystroke: new HTML, read, measured and painted.
void BM_KeystrokePaint(benchmark::State &state)
{
    const int lines = int(state.range(0));
    const QString before = entryHtml(lines, QStringLiteral(" x"));
    const QString after = entryHtml(lines, QStringLiteral(" xy"));
    QImage image(1200, 40 * lines + 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    WzAEDocument document;
    const WzMOptions options;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        image.fill(Qt::white);
        document.setHtml(flip ? before : after, options, false, true);
        document.measure(&painter, -1);
        benchmark::DoNotOptimize(document.paint(&painter, 10, 10, 33, 0.0, 0, -1, -1));
    }
    state.counters["us_per_line"] = benchmark::Counter(double(state.iterations() * lines) * 1e-6,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KeystrokePaint)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// A worksheet graphic as the window paints it after a keystroke: the graphic takes the entry
// box's new HTML and paints once.
void BM_WidgetKeystrokePaint(benchmark::State &state)
{
    const int lines = int(state.range(0));
    const QString before = entryHtml(lines, QStringLiteral(" x"));
    const QString after = entryHtml(lines, QStringLiteral(" xy"));
    QImage image(1200, 40 * lines + 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    MolvaneWidget graphic(nullptr);
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        image.fill(Qt::white);
        graphic.setHtml(flip ? before : after);
        benchmark::DoNotOptimize(graphic.paint(&painter, nullptr));
    }
}
BENCHMARK(BM_WidgetKeystrokePaint)->Arg(40)->Unit(benchmark::kMillisecond);

// The same graphic painted again with nothing changed since its last paint.
void BM_WidgetRepaint(benchmark::State &state)
{
    const int lines = int(state.range(0));
    QImage image(1200, 40 * lines + 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    MolvaneWidget graphic(nullptr);
    graphic.setHtml(entryHtml(lines, QString()));
    for (auto _ : state) {
        image.fill(Qt::white);
        benchmark::DoNotOptimize(graphic.paint(&painter, nullptr));
    }
}
BENCHMARK(BM_WidgetRepaint)->Arg(40)->Unit(benchmark::kMillisecond);

// Reading the HTML alone, without typesetting.
void BM_ReadHtml(benchmark::State &state)
{
    const int lines = int(state.range(0));
    const QString html = entryHtml(lines, QString());
    WzAEDocument document;
    const WzMOptions options;
    for (auto _ : state)
        document.setHtml(html, options, true, true);
}
BENCHMARK(BM_ReadHtml)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// Painting again with the HTML unchanged: layout is kept, runs are drawn.
void BM_Repaint(benchmark::State &state)
{
    const int lines = int(state.range(0));
    QImage image(1200, 40 * lines + 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    WzAEDocument document;
    document.setHtml(entryHtml(lines, QString()), WzMOptions(), false, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(document.paint(&painter, 10, 10, 33, 0.0, 0, -1, -1));
}
BENCHMARK(BM_Repaint)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);

// Every export of the document.
void BM_Exports(benchmark::State &state)
{
    WzAEDocument document;
    document.setHtml(entryHtml(10, QString()), WzMOptions(), false, true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(document.toLatex());
        benchmark::DoNotOptimize(document.toMathML());
        benchmark::DoNotOptimize(document.toWordMath());
        benchmark::DoNotOptimize(document.toLibreOffice());
    }
}
BENCHMARK(BM_Exports)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    setScreenDpi(96);
    return runBenchmarks(argc, argv);
}
