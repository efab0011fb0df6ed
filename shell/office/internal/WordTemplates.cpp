/*
 * Copies a fixed list of Word templates from the installation into Word's start-up folder and
 * words the report of what went wrong. The outcome structure carries the result from the copying
 * step to the report. A failure with one template does not stop the others.
 */
#include "WordTemplates.h"

#include "ServicesPlatform.h"

#include <QCoreApplication>
#include <QFile>

namespace {

const QString lineBreak = QStringLiteral("\r\n");

} // namespace

QStringList wordTemplateNames()
{
    return {QStringLiteral("Hovin.dotm"), QStringLiteral("Pellio.dotm"),
        QStringLiteral("Quenra.dotm"), QStringLiteral("Nastel.dotm"),
        QStringLiteral("Molvane.dotm"), QStringLiteral("Lattora.dotm")};
}

QString wordTemplateSourceFolder()
{
    return installationFolder();
}

WordTemplateOutcome installWordTemplates(
    const QString &sourceFolder, const QString &startupFolder, bool check)
{
    WordTemplateOutcome outcome;
    for (const QString &name : wordTemplateNames()) {
        // The names are appended directly, so both folders must end with a separator.
        const QString source = sourceFolder + name;
        const QString target = startupFolder + name;
        if (check && QFile::exists(target) && !QFile::remove(target))
            outcome.removeFailed = true;
        if (!QFile::exists(source))
            continue;
        // QFile::copy() never overwrites. A target that is still there makes it fail, which
        // without check is the normal case of keeping the existing template and is not recorded.
        if (!QFile::copy(source, target) && check) {
            outcome.copyFailed = true;
            outcome.failures += QStringLiteral("Failed copying ") + source + QStringLiteral(" to ")
                + target + lineBreak;
        }
    }
    return outcome;
}

QString wordTemplateProblemText(const WordTemplateOutcome &outcome)
{
    // Both parts can appear: a template that could not be removed also makes its copy fail.
    QString text;
    if (outcome.removeFailed)
        text += QCoreApplication::translate("WzMainWindow",
                    "Cannot remove existing files. This is usually caused by Word being open. "
                    "Please close Word and try again.")
            + lineBreak + lineBreak;
    if (outcome.copyFailed)
        text += QCoreApplication::translate("WzMainWindow",
                    "Cannot copy files to required location. The following copies have failed.")
            + lineBreak + lineBreak + outcome.failures;
    return text;
}
