// The global parameters' definition language: any text read as a definition (and, after a blank
// line, as the text to substitute into, and after another as the stored current values), loaded,
// regenerated twice and substituted with and without evaluated braces. Traps when a result grows
// far beyond what its input could make, or when an evaluation leaves a nesting count behind.
#include "FuzzSetup.h"
#include "RandomValues.h"
#include "WzGlobalParamWorker.h"
#include "WzGlobalParameters.h"
#include "WzRuntimeRandom.h"

#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace {

constexpr qsizetype partLimit = 2048;
// The expansion stops beyond 65536 characters; one more replacement may still add a run of
// values to that.
constexpr qsizetype resultLimit = 1 << 22;

void trapUnlessSettled(const WzGlobalParameters &record)
{
    if (record.expressionNesting != 0 || record.expansionNesting != 0)
        __builtin_trap();
    for (const WzGlobalParamWorker *worker : record.workers) {
        if (worker->_depth != 0)
            __builtin_trap();
    }
}

void trapIfOverlong(const QString &text)
{
    if (text.size() > resultLimit)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startFuzzApplication<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList parts = input.split(QStringLiteral("\n\n"));
    const QString definition = parts.value(0).left(partLimit);
    const QString text = parts.size() > 1
        ? parts.at(1).left(partLimit)
        : QStringLiteral("$a $b[2] 2+$c x-$a {$a+1} !{$b}! $c[...] $a[0] $b[A] $numvariations");
    const QString currentValues = parts.value(2).left(partLimit);

    seedRandomValues(size);
    WzRuntimeRandom::shared().seed(1);
    WzGlobalParameters record;
    record.loadDefinition(definition, currentValues, false);
    trapUnlessSettled(record);
    for (int i = 0; i < 2; ++i) {
        record.regenerateIfDue();
        trapUnlessSettled(record);
    }
    trapIfOverlong(record.substituteValues(text, false, 20));
    trapIfOverlong(record.substituteValues(text, true, 20));
    trapUnlessSettled(record);
    record.variationCount();
    trapIfOverlong(record.definitionSummary(true));
    trapIfOverlong(record.currentValuesHtml());
    trapUnlessSettled(record);

    WzGlobalParameters restored;
    restored.loadDefinition(record.defn, record.current, true);
    trapIfOverlong(restored.substituteValues(text, true, 20));
    trapUnlessSettled(restored);
    return 0;
}
