/*
 * Measures how the time to turn LaTeX and MathML text into equation text grows with the size of
 * the paste. Each benchmark repeats one formula to roughly the asked length before timing starts,
 * then reports the length it really got for the complexity fit.
 */
#include "WzMathMarkupConverter.h"

#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

// One formula of each kind, repeated to the asked length: the time per character should stay
// flat as the paste grows.
const QString latexFormula = QStringLiteral(
    "\\frac{\\sqrt[3]{x}}{\\sum_{i=1}^{n} i} + \\int_{0}^{\\infty} e^{-x^{2}} dx \\leq \\alpha ");
const QString mathMLFormula = QStringLiteral(
    "<mfrac><mrow><mi>a</mi></mrow><mrow><msup><mrow><mi>x</mi></mrow><mrow><mn>2</mn></mrow>"
    "</msup></mrow></mfrac><msubsup><mo>\u222B</mo><mrow><mn>0</mn></mrow><mrow><mn>1</mn>"
    "</mrow></msubsup><mi>\u03B1</mi><mo>\u2264</mo>");

QString repeatedTo(const QString &piece, qint64 length)
{
    // Only whole copies are made, so the markup stays complete. The minimum of 1 matters at the
    // smallest size: 128 divided by the longer MathML formula gives 0, which would leave no
    // formula at all.
    return piece.repeated(int(std::max<qint64>(1, length / piece.size())));
}

void latexPaste(benchmark::State &state)
{
    const QString text = repeatedTo(latexFormula, state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(WzMathMarkupConverter::latexToEquationText(text));
    state.SetComplexityN(text.size());
    state.SetBytesProcessed(state.iterations() * text.size() * qint64(sizeof(QChar)));
}
BENCHMARK(latexPaste)->RangeMultiplier(8)->Range(128, 1 << 19)->Complexity();

void mathMLPaste(benchmark::State &state)
{
    // One root element goes around all the copies; repeating it as well would give several roots.
    const QString text = QLatin1String("<math>") + repeatedTo(mathMLFormula, state.range(0))
        + QLatin1String("</math>");
    for (auto _ : state)
        benchmark::DoNotOptimize(WzMathMarkupConverter::mathMLToEquationText(text));
    state.SetComplexityN(text.size());
    state.SetBytesProcessed(state.iterations() * text.size() * qint64(sizeof(QChar)));
}
BENCHMARK(mathMLPaste)->RangeMultiplier(8)->Range(128, 1 << 19)->Complexity();

} // namespace

BENCHMARK_MAIN();
