#include "LattoraWindow.h"
#include "ProcessValues.h"
#include "ProgramMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>

int main(int argc, char **argv)
{
    // The pictures of the libraries, which a static build would otherwise leave out.
    Q_INIT_RESOURCE(shellicons);
    Q_INIT_RESOURCE(shellfilmstrip);
    Q_INIT_RESOURCE(parametericons);
    Q_INIT_RESOURCE(lattoraicons);
    setRunningProduct(lattoraProductIndex);
    return runProgram(argc, argv, [] {
        QFont font = QApplication::font();
        font.setPixelSize(11);
        QApplication::setFont(font);
        QCoreApplication::processEvents();
        return new LattoraWindow;
    });
}
