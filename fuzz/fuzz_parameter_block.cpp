// A parameter block pasted from the clipboard, read as the paste reads it: the block is parsed,
// its definition builds the generators, and a block with generators is copied into the current
// record, which then draws values and writes its block again.
#include "WzGlobalParameters.h"

#include "FuzzSetup.h"

#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startFuzzApplication<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size > 4096)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    WzGlobalParameters found;
    const QString idBefore = found.id;
    if (!found.fromText(text)) {
        // A text that is no block leaves the record as it was.
        if (found.id != idBefore || !found.defn.isEmpty())
            __builtin_trap();
        return 0;
    }
    // Whatever was read writes a block that reads again.
    WzGlobalParameters reread;
    if (!reread.fromText(found.toText()))
        __builtin_trap();
    if (!found.hasWorkers())
        return 0;
    WzGlobalParameters current;
    current = found;
    current.variationCount();
    current.regenerateIfDue();
    current.substituteValues(found.defn, true, 3);
    current.toText();
    return 0;
}
