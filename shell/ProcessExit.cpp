/*
 * Keeps one replaceable exit function for the process; while it is empty, exitProcess() calls
 * std::exit(), otherwise it may return to its caller.
 */
#include "ProcessExit.h"

#include <cstdlib>

namespace {

ProcessExit &current()
{
    static ProcessExit exitFunction;
    return exitFunction;
}

} // namespace

void exitProcess(int code)
{
    if (current())
        current()(code);
    else
        std::exit(code);
}

void setProcessExit(const ProcessExit &exit)
{
    current() = exit;
}

void resetProcessExit()
{
    current() = nullptr;
}
