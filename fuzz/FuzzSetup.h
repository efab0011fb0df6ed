#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamReader>
#include <QtGlobal>

// The application a fuzz program reads its inputs under: offscreen, and quiet, as a message per
// input would swamp the run. Made once, before the first input.
template<class Application>
Application &startFuzzApplication(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    static Application application(*argc, *argv);
    return application;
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
