#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Ending the program from inside start-up (the command words WORD, EXAMMODE and NOEXAMMODE),
// and leaving or restarting it from the preferences, go through here, so tests can watch it
// instead of losing the test process.
using ProcessExit = std::function<void(int code)>;

void exitProcess(int code);
// Replaces the exit; an empty function restores the real one.
void setProcessExit(const ProcessExit &exit);
// Restores the real exit, quit and detached start.
void resetProcessExit();

// Leaves the event loop (QCoreApplication::quit).
using ApplicationQuit = std::function<void()>;
void quitApplication();
// An empty function restores the real one.
void setApplicationQuit(const ApplicationQuit &quit);

// Starts a program that outlives this one (QProcess::startDetached); true when it started.
using DetachedStart = std::function<bool(const QString &program, const QStringList &arguments)>;
bool startDetachedProgram(const QString &program, const QStringList &arguments);
// An empty function restores the real one.
void setDetachedStart(const DetachedStart &start);
