#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// Running AppleScript texts through the system's script host, which drives Pages and Keynote.
// The host exists only on a Mac; elsewhere it cannot start and a script does nothing.

// "/usr/bin/osascript"
QString appleScriptHost();

// Starts the host, hands it the script as UTF-8 on its standard input, waits until it answers
// or ends and discards what it wrote. False when the host could not start.
bool runAppleScript(const QString &script);

// A literal of the script language that holds the text exactly as given.
QString appleScriptString(const QString &text);

// The process seam: starts a program with its arguments, writes the input to its standard input
// and closes it, then waits with no time limit until the program writes something or ends. True
// when the program started.
using ScriptProcessRun = std::function<bool(
    const QString &program, const QStringList &arguments, const QByteArray &input)>;
bool startScriptProcess(
    const QString &program, const QStringList &arguments, const QByteArray &input);
// Replaces how the host is started; an empty function restores startScriptProcess.
void setScriptProcessRun(const ScriptProcessRun &run);
