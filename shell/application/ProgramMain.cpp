#include "ProgramMain.h"

#include "WzApplication.h"
#include "WzMainWindow.h"

#include <memory>

int runProgram(int &argc, char **argv, const std::function<WzMainWindow *()> &makeWindow)
{
    WzApplication::prepareHighDpi();
    WzApplication application(argc, argv);
    const std::unique_ptr<WzMainWindow> window(makeWindow());
    window->initialise();
    window->keepOnScreen();
    if (!application.fileOpenName().isEmpty())
        window->loadDocumentFile(application.fileOpenName(), false);
    return application.exec();
}
