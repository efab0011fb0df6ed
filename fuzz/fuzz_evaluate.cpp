// Expression text as an owner hands it to the evaluator: any text gives a value and a result
// text in every display type, in degrees and in radians, without crashing or running away.
#include "WzEvaluator.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static WzEvaluator evaluator(false, 0, -1, false);
    if (size > 4096)
        return 0;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const int choice = size > 0 ? data[0] : 0;
    evaluator.setOptions(
        (choice & 1) != 0, (choice >> 1) % 7, (choice >> 4) - 1, (choice & 2) != 0);
    const WzCalcValue value = evaluator.evaluate(text, (choice & 128) == 0);
    value.toText(false);
    return 0;
}
