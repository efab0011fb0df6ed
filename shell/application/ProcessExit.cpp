/*
 * Ends the process, quits the event loop or starts a detached program, through a replaceable
 * function for each. The three replacements live in function-local statics, which start empty; an
 * empty one selects the real call. The setters overwrite one slot, and resetProcessExit empties
 * all three together.
 */
#include "ProcessExit.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdlib>

namespace {

ProcessExit &current()
{
    static ProcessExit exitFunction;
    return exitFunction;
}

ApplicationQuit &currentQuit()
{
    static ApplicationQuit quit;
    return quit;
}

DetachedStart &currentStart()
{
    static DetachedStart start;
    return start;
}

} // namespace

void exitProcess(int code)
{
    // A replacement may return, unlike std::exit, so code after exitProcess can still run and must
    // cope with that.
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
    currentQuit() = nullptr;
    currentStart() = nullptr;
}

void quitApplication()
{
    if (currentQuit())
        currentQuit()();
    else
        QCoreApplication::quit();
}

void setApplicationQuit(const ApplicationQuit &quit)
{
    currentQuit() = quit;
}

bool startDetachedProgram(const QString &program, const QStringList &arguments)
{
    if (currentStart())
        return currentStart()(program, arguments);
    return QProcess::startDetached(program, arguments);
}

void setDetachedStart(const DetachedStart &start)
{
    currentStart() = start;
}
