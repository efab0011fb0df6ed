#include "WzOfficeIntegration.h"

#include "ServicesLogging.h"

bool WzOfficeIntegration::setModernMode()
{
    qCDebug(wzServices) << "Office integration not available: mode not stored";
    return false;
}

bool WzOfficeIntegration::applyWordIntegration(bool)
{
    qCDebug(wzServices) << "Office integration not available: no template installed";
    return false;
}
