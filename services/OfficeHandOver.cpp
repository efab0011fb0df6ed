/*
 * Passes each hand-over request to an optional recorder and, for Pages and Keynote, runs a paste
 * script. The Word and PowerPoint requests end in a debug line and the recorder. The result of the
 * script host is ignored, so callers learn nothing of a failure.
 */
#include "OfficeHandOver.h"

#include "AppleScript.h"
#include "OfficeScripts.h"
#include "ServicesLogging.h"

namespace {

OfficeHandOverRecorder &recorder()
{
    static OfficeHandOverRecorder current;
    return current;
}

void record(OfficeHandOver kind)
{
    if (recorder())
        recorder()(kind);
}

void handOver(OfficeHandOver kind, const char *what)
{
    qCDebug(wzServices) << "Office program not available:" << what;
    record(kind);
}

} // namespace

void bringWordToFront()
{
    handOver(OfficeHandOver::BringWordToFront, "Word not brought to the front");
}

void powerPointInsertImageScript()
{
    handOver(OfficeHandOver::PowerPointInsertImage, "PowerPoint not asked to insert the image");
}

void pagesPasteScript()
{
    // Recorded before the script runs, so the recorder sees the request even where the host cannot
    // start.
    record(OfficeHandOver::PagesPaste);
    runAppleScript(applePasteScriptText(QStringLiteral("Pages")));
}

void keynotePasteScript()
{
    record(OfficeHandOver::KeynotePaste);
    runAppleScript(applePasteScriptText(QStringLiteral("Keynote")));
}

void setOfficeHandOverRecorder(const OfficeHandOverRecorder &newRecorder)
{
    recorder() = newRecorder;
}
