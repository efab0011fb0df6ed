// The entry box's HTML as anything might send it: the entry document reads it, lays it out,
// paints it and writes every export. Nothing may crash or hang, and the MathML export must stay
// well-formed XML whatever the HTML held.
#include "WzAEDocument.h"

#include "FuzzSetup.h"
#include "ProcessValues.h"
#include "WzGlobalParameters.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startFuzzApplication<QGuiApplication>(argc, argv);
    setScreenDpi(96);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString html = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    static WzGlobalParameters parameters;
    WzAEDocument document;
    // The first byte decides whether a parameter record substitutes into the text.
    if (size > 0 && (data[0] & 1))
        document.setGlobalParameters(&parameters);
    document.setHtml(html, WzMOptions(), false, true);
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    document.measure(&painter, -1);
    document.paint(&painter, 5, 5, 33, size % 2 ? 0.0 : 30.0, 1, 0, -1);
    painter.end();

    trapUnlessWellFormedMathML(document.toMathML());
    document.toLatex();
    document.toMoodle();
    document.toLibreOffice();
    document.toWordMath();
    return 0;
}
