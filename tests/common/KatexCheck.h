#pragma once

#include "TestData.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// The KaTeX checker of the tests' scripts, run by node: it reads one formula a line and reports
// "N parsed, M failed" with its strictness.
struct KatexCheck
{
    QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    QString script
        = QFileInfo(testDataPath(QStringLiteral("../js/katex-check.js"))).absoluteFilePath();

    bool katexInstalled() const
    {
        return QFileInfo::exists(
            QFileInfo(script).absolutePath() + QStringLiteral("/node_modules/katex"));
    }

    // Checks the lines; false when the checker did not start, did not finish within a minute or
    // ended with an error. `report` is all it wrote.
    bool run(const QStringList &arguments, const QStringList &lines, QString &report) const
    {
        QProcess process;
        process.start(node, QStringList {script} + arguments);
        if (!process.waitForStarted()) {
            report = QStringLiteral("the KaTeX checker did not start: ") + process.errorString();
            return false;
        }
        process.write(lines.join(QLatin1Char('\n')).toUtf8() + '\n');
        process.closeWriteChannel();
        const bool finished = process.waitForFinished(60000);
        report = QString::fromUtf8(process.readAllStandardOutput())
            + QString::fromUtf8(process.readAllStandardError());
        if (!finished)
            report += QStringLiteral("the KaTeX checker did not finish within a minute");
        return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
};
