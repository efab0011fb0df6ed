/*
 * Runs a program from the application object to the end of its event loop, and builds the bare
 * frame that a window starts from. The caller supplies the window through a factory, which is
 * called once the application object exists, since Qt widgets need one.
 */
#include "ProgramMain.h"

#include "WzApplication.h"
#include "WzMainWindow.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMetaObject>
#include <QRect>
#include <QStatusBar>
#include <QWidget>

#include <memory>

int runProgram(int &argc, char **argv, const std::function<WzMainWindow *()> &makeWindow)
{
    // High-DPI attributes take effect only when set before the application object is constructed.
    WzApplication::prepareHighDpi();
    WzApplication application(argc, argv);
    // Declared after the application, so the window is destroyed first. The factory must not
    // return null.
    const std::unique_ptr<WzMainWindow> window(makeWindow());
    window->initialise();
    window->keepOnScreen();
    if (!application.fileOpenName().isEmpty())
        window->loadDocumentFile(application.fileOpenName(), false);
    return application.exec();
}

void setupWindowFrame(QMainWindow &window, const char *objectName, const char *title)
{
    if (window.objectName().isEmpty())
        window.setObjectName(QLatin1String(objectName));
    window.resize(600, 400);
    auto *central = new QWidget(&window);
    central->setObjectName(QStringLiteral("centralWidget"));
    window.setCentralWidget(central);
    auto *bar = new QMenuBar(&window);
    bar->setObjectName(QStringLiteral("menuBar"));
    bar->setGeometry(QRect(0, 0, 600, 21));
    window.setMenuBar(bar);
    auto *status = new QStatusBar(&window);
    status->setObjectName(QStringLiteral("statusBar"));
    window.setStatusBar(status);
    window.setWindowTitle(QCoreApplication::translate(objectName, title));
    // Matches slots by the children's object names, so it has to follow the naming above.
    QMetaObject::connectSlotsByName(&window);
}
