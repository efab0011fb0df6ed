// Typed equation text: any text parses to some tree with the typesetter's and the evaluator's
// options, its calculator text can be written, and the lines align, without a crash or a hang.
#include "LineAlignment.h"
#include "Quenra.h"
#include "WzQLineSet.h"
#include "WzQOptions.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Texts longer than 20 characters are written to the debug output as they are parsed.
    static const bool quiet = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        return true;
    }();
    Q_UNUSED(quiet)
    // The equations keep their keyword tables between inputs, as their owners do.
    static Quenra typeset;
    static Quenra evaluated;
    static WzQOptions typesetOptions;
    static WzQOptions evaluatorOptions(7);

    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    typeset.Set(text, typesetOptions);
    typeset.toCalculatorText(true);
    typeset.rootList.toNumericText();
    evaluated.Set(text, evaluatorOptions, nullptr, true);
    evaluated.toCalculatorText(true);

    WzQLineSet lines;
    lines.lines = {&typeset, &evaluated};
    alignEquationLines(lines, true);
    return 0;
}
