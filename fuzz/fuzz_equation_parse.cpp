// Typed equation text: any text parses to some tree with the typesetter's and the evaluator's
// options, its calculator text can be written, the lines align, and the typeset tree is measured
// and drawn, without a crash or a hang.
#include "FuzzSetup.h"
#include "LineAlignment.h"
#include "ProcessValues.h"
#include "Quenra.h"
#include "WzQLineSet.h"
#include "WzQOptions.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The application also silences the debug output, which shows texts as they are parsed.
    startFuzzApplication<QGuiApplication>(argc, argv);
    setScreenDpi(96);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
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

    static QImage image(300, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    typeset.Draw(&painter, 10, 60, &typesetOptions);
    return 0;
}
