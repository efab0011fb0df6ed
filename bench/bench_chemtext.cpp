// Typesetting cost of chemical text: tokenise, analyse, format and measure.
// Run through ./bench.sh (Release, offscreen). "us_per_text" is microseconds per text.

#include "BenchmarkRun.h"
#include "MolvaneText.h"
#include "WzMOptions.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

const QString typicalLine = QStringLiteral("2h2(g) + o2(g) => 2h2o(l)");

// 1,000 varied texts: formulas, ions, equations with arrows and states, nucleon prefixes.
QStringList corpus()
{
    // The text is put together by index arithmetic, without random numbers, so each run has the
    // same corpus. For i = 1 the start is "nacl(aq)" with one term: arrow 1, the number 1 + 1 = 2
    // and species 7 give "nacl(aq) <> 2so42-(aq)". The indices repeat after 180 texts, the least
    // common multiple of 15, 4, 5, 3 and 9.
    const QStringList species
        = {QStringLiteral("h2o"), QStringLiteral("nacl(aq)"), QStringLiteral("co32-"),
            QStringLiteral("fe3+"), QStringLiteral("ca(oh)2(s)"), QStringLiteral("cuso4.5h2o"),
            QStringLiteral("[fe(cn)6]3-"), QStringLiteral("so42-(aq)"), QStringLiteral("nh4+"),
            QStringLiteral("c6h12o6"), QStringLiteral("{238,92}u"), QStringLiteral("{1,0}n"),
            QStringLiteral("ch3cooh(l)"), QStringLiteral("al2(so4)3"), QStringLiteral("o2(g)")};
    const QStringList arrows = {QStringLiteral(" => "), QStringLiteral(" <> "),
        QStringLiteral(" =heat> "), QStringLiteral(" <=h2o,25`c> "), QStringLiteral(" + ")};
    QStringList texts;
    texts.reserve(1000);
    for (int i = 0; texts.size() < 1000; ++i) {
        QString text = species.at(i % species.size());
        // Zero to three further terms, so every fourth text is a lone species.
        const int terms = i % 4;
        for (int t = 0; t < terms; ++t) {
            text += arrows.at((i + t) % arrows.size());
            text += QString::number(1 + (i + t) % 3) + species.at((i * 7 + t) % species.size());
        }
        if (i % 9 == 0)
            text += QStringLiteral(" deh = -286 kj nu_");
        texts.append(text);
    }
    return texts;
}

// A new typesetter for each call means that no layout held in the object from an earlier text can
// shorten the measurement.
void typesetAndMeasure(const QString &text, const WzMOptions &options, QPainter &painter)
{
    MolvaneText typesetter;
    typesetter.setText(text, options);
    benchmark::DoNotOptimize(typesetter.boundingRect(&painter, options));
}

void BM_Corpus(benchmark::State &state)
{
    const QStringList texts = corpus();
    const WzMOptions options;
    // The painter only supplies the device to measure against, so a tiny image is enough. It is
    // declared after the image and thus ends before the image is destroyed.
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state) {
        for (const QString &text : texts)
            typesetAndMeasure(text, options, painter);
    }
    state.SetItemsProcessed(state.iterations() * texts.size());
    // The inverted rate is time divided by the count, and the factor 1e-6 turns seconds into
    // microseconds: a round of 0.02 s over 1000 texts gives 0.02 / 0.001 = 20.
    state.counters["us_per_text"]
        = benchmark::Counter(double(state.iterations() * texts.size()) * 1e-6,
            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Corpus)->Unit(benchmark::kMillisecond);

// A typical equation line repeated 1, 10 and 100 times: the cost per repeat stays flat.
void BM_LongLine(benchmark::State &state)
{
    // The added space keeps the end of one equation apart from the start of the next. A repeat is
    // 26 characters, so the longest text has 2600.
    const QString text = (typicalLine + QLatin1Char(' ')).repeated(int(state.range(0)));
    const WzMOptions options;
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state)
        typesetAndMeasure(text, options, painter);
    state.counters["us_per_repeat"]
        = benchmark::Counter(double(state.iterations() * state.range(0)) * 1e-6,
            benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LongLine)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_Exports(benchmark::State &state)
{
    MolvaneText typesetter;
    WzMOptions options;
    // Set once outside the loop, so the time covers the three exports and not the parsing. The
    // text mixes an ion with a state, a nucleon prefix and two kinds of arrow, one with quoted
    // labels.
    typesetter.setText(QStringLiteral("co32-(aq)<>{238,92}U=\"ABOVE\",\"BELOW\">"), options);
    for (auto _ : state) {
        benchmark::DoNotOptimize(typesetter.toLatex(options));
        benchmark::DoNotOptimize(typesetter.toMathML(options));
        benchmark::DoNotOptimize(typesetter.toWord(options, 1.0));
    }
}
BENCHMARK(BM_Exports)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    // Fonts and text painting need the application object, so it must exist before a benchmark
    // runs. It also takes Qt's own options out of argv before the benchmark library reads the
    // rest.
    QGuiApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
