#pragma once

#include <functional>

class QMainWindow;
class WzMainWindow;

// The start of each program, in its fixed order: the application object (screen metrics and
// font), the product window, its initialise, keeping it on screen, a document the system handed
// over, then the event loop. Returns the event loop's exit code.
int runProgram(int &argc, char **argv, const std::function<WzMainWindow *()> &makeWindow);

// The frame each program's window starts from: its object name, an empty central widget, the
// menu bar and the status bar, and the title translated in the window's own context.
void setupWindowFrame(QMainWindow &window, const char *objectName, const char *title);
