#include "OfficeScripts.h"

#include "ServicesLogging.h"

bool wordSaveAndReportPathScript()
{
    qCDebug(wzServices) << "Office automation not available: Word not asked";
    return false;
}

bool pagesSaveScript()
{
    qCDebug(wzServices) << "Office automation not available: Pages not asked";
    return false;
}

bool keynoteSaveScript()
{
    qCDebug(wzServices) << "Office automation not available: Keynote not asked";
    return false;
}
