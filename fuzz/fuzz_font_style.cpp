// The font style job of the Office add-ins: any text read as a style's one-line form. A size
// read must be a positive number, and the text the style then writes must read back into the
// same families and flags.
#include "WzFontStyle.h"

#include <QString>

#include <cmath>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    WzFontStyle style;
    style.fromString(text);
    for (const double fontSize : {style.textFontSize, style.eqnFontSize}) {
        if (!std::isfinite(fontSize) || fontSize <= 0)
            __builtin_trap();
    }
    // Sizes are written as number text, which rounds; every other field must come back as it is.
    WzFontStyle again;
    again.fromString(style.toString());
    if (again.textFontFamily != style.textFontFamily || again.eqnFontFamily != style.eqnFontFamily
        || again.changeTextFont != style.changeTextFont
        || again.changeTextFontSize != style.changeTextFontSize
        || again.useStandardEquationFont != style.useStandardEquationFont
        || again.useStandardEquationFontSize != style.useStandardEquationFontSize
        || again.applyToEquations != style.applyToEquations
        || again.applyToDrawings != style.applyToDrawings)
        __builtin_trap();
    return 0;
}
