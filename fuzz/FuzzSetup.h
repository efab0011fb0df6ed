#pragma once

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QString>
#include <QXmlStreamReader>
#include <QtGlobal>

#include <sanitizer/lsan_interface.h>

#include <type_traits>

// Qt keeps each thread's FreeType library and font cache in thread storage, which the leak
// checker does not see; the first text drawn makes them, so drawing one while the checker looks
// away leaves those caches, and the fonts and glyphs they hold later, out of its reports. Only
// they are left out: a leak anywhere else in a font's or a reader's code is still reported.
inline void makeFontCachesUnchecked()
{
    __lsan_disable();
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.drawText(QPointF(0, 12), QStringLiteral("x"));
    painter.end();
    __lsan_enable();
}

// Whether the application is destroyed when the process ends. A program that keeps widgets or a
// window alive for every input never destroys its application: the exit handlers would tear Qt
// down under widgets that still use it.
enum class FuzzApplicationLife
{
    EndsAtExit,
    OutlivesExit,
};

// The application a fuzz program reads its inputs under: offscreen, and quiet, as a message per
// input would swamp the run. Made once, before the first input.
template<class Application>
Application &startFuzzApplication(
    int *argc, char ***argv, FuzzApplicationLife life = FuzzApplicationLife::EndsAtExit)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    Application *application = nullptr;
    if (life == FuzzApplicationLife::OutlivesExit) {
        application = new Application(*argc, *argv);
    } else {
        static Application endsAtExit(*argc, *argv);
        application = &endsAtExit;
    }
    if constexpr (std::is_base_of_v<QGuiApplication, Application>)
        makeFontCachesUnchecked();
    return *application;
}

// A MathML export must stay well-formed XML whatever it was made from; it is read inside the math
// element that declares its prefix.
inline void trapUnlessWellFormedMathML(const QString &mathml)
{
    QXmlStreamReader reader(
        QStringLiteral("<mml:math xmlns:mml=\"http://www.w3.org/1998/Math/MathML\">") + mathml
        + QStringLiteral("</mml:math>"));
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        __builtin_trap();
}
