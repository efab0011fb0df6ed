#include "BenchmarkRun.h"
#include "RandomValues.h"
#include "WzGlobalParameters.h"

#include <QCoreApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// Twenty variables as a teacher writes them: ranges and lists to draw from, expressions that
// combine them, a text and a sequence.
QString twentyVariables()
{
    return QStringList {
        QStringLiteral("$a=range(2,9,1)"),
        QStringLiteral("$b=range(1,20)"),
        QStringLiteral("$c=$a*3"),
        QStringLiteral("$m=list(\"Na\",\"K\",\"Li\")"),
        QStringLiteral("$x=list(\"Cl\",\"Br\",\"I\")"),
        QStringLiteral("$n=list(1,2,3,4,5,6)"),
        QStringLiteral("$d=rangeex(1,12)"),
        QStringLiteral("$e=$b+$a"),
        QStringLiteral("$f=range(0.5,5,0.5)"),
        QStringLiteral("$g=sequence(1,10)"),
        QStringLiteral("$h=$f*2"),
        QStringLiteral("$k=range(10,100,10)"),
        QStringLiteral("$p=prime(2,50)"),
        QStringLiteral("$q=$k/$a"),
        QStringLiteral("$r=list(0.1,0.2,0.25,0.5)"),
        QStringLiteral("$s=\"mol\""),
        QStringLiteral("$t=range(-10,10,1,5)"),
        QStringLiteral("$u=$t^2"),
        QStringLiteral("$v=factor(60)"),
        QStringLiteral("$w=$n*$r"),
    }
        .join(QStringLiteral("<br>"));
}

// 2,000 characters of question text with 24 references, a reference every 80 characters or
// so, as a worksheet of several questions has them.
QString questionText()
{
    const QString sentence = QStringLiteral(
        "A sample of the compound $m$x has a mass of $a g when it is weighed in the "
        "laboratory. It is dissolved in water and the solution is made up to a volume of "
        "exactly $k mL, after which $n[2] portions of it are titrated with a standard solution "
        "of known concentration at a temperature of twenty degrees. ");
    QString text;
    while (text.size() < 2000)
        text += sentence;
    return text.left(2000);
}

// Microseconds per load and regeneration of twenty variables; the target is below 2000.
void loadAndRegenerateTwentyVariables(benchmark::State &state)
{
    seedRandomValues(2026);
    WzGlobalParameters record;
    const QString definition = twentyVariables();
    record.loadDefinition(definition, QString(), false);
    for (auto _ : state) {
        record.loadDefinition(definition, QString(), false);
        benchmark::DoNotOptimize(record.regenerateIfDue());
    }
}
BENCHMARK(loadAndRegenerateTwentyVariables)->Unit(benchmark::kMicrosecond);

// Microseconds per substitution into 2,000 characters, as the entry document makes it at every
// layout (braces left alone); the target is below 200.
void substituteIntoTwoThousandCharacters(benchmark::State &state)
{
    seedRandomValues(2026);
    WzGlobalParameters record;
    record.loadDefinition(twentyVariables(), QString(), false);
    record.regenerateIfDue();
    const QString text = questionText();
    for (auto _ : state)
        benchmark::DoNotOptimize(record.substituteValues(text, false, 20));
}
BENCHMARK(substituteIntoTwoThousandCharacters)->Unit(benchmark::kMicrosecond);

// Every generator at its largest count (10,000 values, 99,999 steps, the whole deck).
const QStringList &largestGenerators()
{
    static const QStringList definitions = {
        QStringLiteral("$a=shuffle(1,99999)"),
        QStringLiteral("$a=shuffleex(1,99999)"),
        QStringLiteral("$a=deck()"),
        QStringLiteral("$a=hand(9984,192)"),
        QStringLiteral("$a=coprimes(1,100000000)"),
        QStringLiteral("$a=coprimesex(1,100000000)"),
        QStringLiteral("$a=randnormal(0,1,10000)"),
        QStringLiteral("$a=randbetween(1,6,10000)"),
        QStringLiteral("$a=randbinomial(10,0.5,10000)"),
        QStringLiteral("$a=randexponential(1,10000)"),
        QStringLiteral("$a=randgeometric(0.5,10000)"),
        QStringLiteral("$a=randhypergeometric(10,50,20,10000)"),
        QStringLiteral("$a=randnegbinomial(10,0.5,10000)"),
        QStringLiteral("$a=randpoisson(20,10000)"),
        QStringLiteral("$a=char(0,500)"),
        QStringLiteral("$a=explode(\"abcdefghijklmnopqrstuvwxyz\")"),
        QStringLiteral("$a=timeseries(4,10,0.5,10000)"),
        QStringLiteral("$a=randbivariate(10,40,0.5,10,0.9,10000)"),
        QStringLiteral("$a=nocommonfactor(9240,1,10000)"),
        QStringLiteral("$a=selectfrom(\"a\u201Ab\u201Ac\u201Ad\u201Ae\",3)"),
        QStringLiteral("$a=divideinto(99999,50)"),
        QStringLiteral("$a=anion()"),
        QStringLiteral("$a=cation()"),
    };
    return definitions;
}

// Milliseconds per load and draw of one generator at its largest count; the target is below 50.
void largestCountOfEachGenerator(benchmark::State &state)
{
    seedRandomValues(2026);
    const QString definition = largestGenerators().at(qsizetype(state.range(0)));
    state.SetLabel(definition.toStdString());
    WzGlobalParameters record;
    for (auto _ : state) {
        record.loadDefinition(definition, QString(), false);
        benchmark::DoNotOptimize(record.regenerateIfDue());
    }
}
BENCHMARK(largestCountOfEachGenerator)->DenseRange(0, 22)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    silenceMessages();
    return runBenchmarks(argc, argv);
}
