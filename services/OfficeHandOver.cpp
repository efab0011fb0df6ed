#include "OfficeHandOver.h"

#include "ServicesLogging.h"

namespace {

OfficeHandOverRecorder &recorder()
{
    static OfficeHandOverRecorder current;
    return current;
}

void handOver(OfficeHandOver kind, const char *what)
{
    qCDebug(wzServices) << "Office program not available:" << what;
    if (recorder())
        recorder()(kind);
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
    handOver(OfficeHandOver::PagesPaste, "Pages not asked to paste");
}

void keynotePasteScript()
{
    handOver(OfficeHandOver::KeynotePaste, "Keynote not asked to paste");
}

void setOfficeHandOverRecorder(const OfficeHandOverRecorder &newRecorder)
{
    recorder() = newRecorder;
}
