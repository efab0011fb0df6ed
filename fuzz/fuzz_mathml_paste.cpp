// Pasted MathML, read as the paste reads clipboard bytes: as UTF-8 and again as UTF-16. Every
// conversion must end quickly, and its working markers must never reach the result.
#include "WzMathMarkupConverter.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

static void convert(const QString &text)
{
    WzMathMarkupConverter::isMathML(text);
    const QString result = WzMathMarkupConverter::mathMLToEquationText(text);
    for (const QChar marker : {QChar(0x251C), QChar(0x2524), QChar(0x2514), QChar(0x2518)}) {
        if (result.contains(marker))
            __builtin_trap();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    convert(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    std::u16string units(size / 2, u'\0');
    std::memcpy(units.data(), data, units.size() * sizeof(char16_t));
    convert(QString::fromStdU16String(units));
    return 0;
}
