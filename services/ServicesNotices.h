#pragma once

#include <QString>

#include <functional>

// Information the services show the user in a box with one OK button (a library file that
// cannot be opened). The services sit below the shell and its notifier, so the shell installs
// the function that shows the box; tests install their own. Until one is installed the text
// only goes to the log, as a warning.
using ServicesInformation = std::function<void(const QString &title, const QString &text)>;

void setServicesInformation(const ServicesInformation &show);
// Back to the log only.
void resetServicesInformation();
void showServicesInformation(const QString &title, const QString &text);
