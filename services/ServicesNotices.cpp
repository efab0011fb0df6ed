#include "ServicesNotices.h"

#include "ServicesLogging.h"

#include <QDialog>

namespace {

ServicesInformation &installedInformation()
{
    static ServicesInformation show;
    return show;
}

ServicesDialogRunner &installedRunner()
{
    static ServicesDialogRunner runner;
    return runner;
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
    if (show)
        show(title, text);
    else
        qCWarning(wzServices).noquote() << title << text;
}

void setServicesDialogRunner(const ServicesDialogRunner &runner)
{
    installedRunner() = runner;
}

int runServicesDialog(QDialog &dialog)
{
    const ServicesDialogRunner &runner = installedRunner();
    return runner ? runner(dialog) : dialog.exec();
}
