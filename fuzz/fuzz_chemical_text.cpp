// Typed chemical text as the entry box, documents and Office requests hand it over: typeset
// plain and as formatted runs, measured, painted and written to its four exports. Nothing may
// crash or hang, and the MathML export must stay well-formed XML.
#include "MolvaneText.h"
#include "WzFontColor.h"
#include "WzMOptions.h"

#include "FuzzSetup.h"
#include "ProcessValues.h"

#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace {

void paintAndExport(MolvaneText &text, WzMOptions &options)
{
    QImage image(240, 80, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    text.boundingRect(&painter, options);
    text.draw(&painter, 4, 60, options);
    painter.end();

    trapUnlessWellFormedMathML(text.toMathML(options));
    text.toLatex(options);
    text.toLibreOffice(options);
    text.toWord(options, 1.5);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startFuzzApplication<QGuiApplication>(argc, argv);
    setScreenDpi(96);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    WzMOptions options;
    options.EquilibriumArrow = size > 0 ? data[0] % 5 : 1;

    MolvaneText plain;
    plain.setText(input, options);
    paintAndExport(plain, options);

    // The same text cut into formatting runs at every blank, every other run in italic red.
    const QStringList words = input.split(QLatin1Char(' '));
    QStringList runTexts;
    QList<WzFontColor> runFormats;
    for (qsizetype i = 0; i < words.size(); ++i) {
        runTexts.append(i + 1 < words.size() ? words[i] + QLatin1Char(' ') : words[i]);
        WzFontColor format;
        format.font = QFont(QStringLiteral("Liberation Serif"), 10 + int(i % 3));
        format.font.setItalic(i % 2);
        format.color = i % 2 ? QColor(Qt::red) : QColor(Qt::black);
        runFormats.append(format);
    }
    MolvaneText formatted;
    formatted.setFormattedText(input, runTexts, runFormats, options);
    paintAndExport(formatted, options);
    return 0;
}
