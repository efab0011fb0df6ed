#pragma once

#include <functional>

class WzMainWindow;

// The start of each program, in its fixed order: the application object (screen metrics and
// font), the product window, its initialise, keeping it on screen, a document the system handed
// over, then the event loop. Returns the event loop's exit code.
int runProgram(int &argc, char **argv, const std::function<WzMainWindow *()> &makeWindow);
