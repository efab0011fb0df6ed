#include "AppleScript.h"

#include "ServicesLogging.h"

#include <QProcess>

namespace {

constexpr int hostEndMilliseconds = 3000;

ScriptProcessRun &processRun()
{
    static ScriptProcessRun current;
    return current;
}

} // namespace

QString appleScriptHost()
{
    return QStringLiteral("/usr/bin/osascript");
}

bool runAppleScript(const QString &script)
{
    const QStringList arguments {QStringLiteral("-l"), QStringLiteral("AppleScript")};
    const QByteArray input = script.toUtf8();
    const bool ran = processRun() ? processRun()(appleScriptHost(), arguments, input)
                                  : startScriptProcess(appleScriptHost(), arguments, input);
    if (!ran)
        qCDebug(wzServices) << "Script host not available:" << appleScriptHost();
    return ran;
}

QString appleScriptString(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

bool startScriptProcess(
    const QString &program, const QStringList &arguments, const QByteArray &input)
{
    QProcess process;
    process.start(program, arguments, QIODevice::ReadWrite);
    if (!process.waitForStarted())
        return false;
    process.write(input);
    process.closeWriteChannel();
    // The host answers when the script has run; what it writes is not needed.
    if (process.bytesAvailable() == 0)
        process.waitForReadyRead(-1);
    process.readAll();
    // The host writes its answer as it ends; let it end rather than be killed with the object.
    process.waitForFinished(hostEndMilliseconds);
    return true;
}

void setScriptProcessRun(const ScriptProcessRun &run)
{
    processRun() = run;
}
