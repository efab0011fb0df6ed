/*
 * Passes a title and text to one process-wide function that can be swapped at run time, or to the
 * log while that function is empty.
 */
#include "ServicesNotices.h"

#include "ServicesLogging.h"

namespace {

ServicesInformation &installedInformation()
{
    static ServicesInformation show;
    return show;
}

} // namespace

void setServicesInformation(const ServicesInformation &show)
{
    installedInformation() = show;
}

void resetServicesInformation()
{
    installedInformation() = ServicesInformation();
}

void showServicesInformation(const QString &title, const QString &text)
{
    const ServicesInformation &show = installedInformation();
    // An empty std::function tests false; calling it would throw.
    if (show)
        show(title, text);
    else
        qCWarning(wzServices).noquote() << title << text;
}
