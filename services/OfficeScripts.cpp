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

bool wordExtractScript()
{
    qCDebug(wzServices) << "Office automation not available: Word not asked to extract";
    return false;
}

bool wordDatabaseExtractScript()
{
    qCDebug(wzServices) << "Office automation not available: Word not asked to extract";
    return false;
}

bool wordOpenDocumentScript(const QString &)
{
    qCDebug(wzServices) << "Office automation not available: Word not asked to open a document";
    return false;
}

bool wordSaveAndQuitScript()
{
    qCDebug(wzServices) << "Office automation not available: Word not asked to quit";
    return false;
}
