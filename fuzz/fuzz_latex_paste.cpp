// Pasted LaTeX: detection and conversion must end quickly on any text, and the group markers
// used while converting must never reach the result.
#include "WzMathMarkupConverter.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    WzMathMarkupConverter::isLatex(text);
    const QString result = WzMathMarkupConverter::latexToEquationText(text);
    if (result != text) {
        for (const QChar marker : {QChar(0x251C), QChar(0x2524), QChar(0x255F), QChar(0x2562)}) {
            if (result.contains(marker))
                __builtin_trap();
        }
    }
    return 0;
}
