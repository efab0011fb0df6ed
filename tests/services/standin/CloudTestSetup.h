#pragma once

#include "AdminFlags.h"
#include "CloudRequests.h"
#include "CloudStandIn.h"
#include "Folders.h"
#include "ProcessValues.h"
#include "TemporaryUserFolders.h"

#include <QNetworkAccessManager>
#include <QSettings>

#include <memory>

// What every test of the cloud services needs: private user folders with INI settings, a
// running stand-in service, connections and uploads allowed, and the services' network gate
// pointed at a manager of the test's own.
class CloudTestSetup
{
public:
    bool install(const QString &applicationName)
    {
        m_applicationName = applicationName;
        if (!useOwnFolders())
            return false;
        setRunningProduct(molvaneProductIndex);
        if (!service.start())
            return false;
        setNetworkAllowed(true);
        setUploadAllowed(true);
        setCloudServiceBase(service.baseAddress());
        setCloudRequestTimeout(5000);
        installGate();
        return true;
    }

    // Makes the test's own user folders, and the settings files in them, the current ones again.
    bool useOwnFolders()
    {
        if (!m_folders.install(m_applicationName))
            return false;
        setUpSettingsFiles();
        return true;
    }

    void installGate()
    {
        setCloudNetworkGate([this]() { return &m_manager; });
    }

    ~CloudTestSetup() { resetCloudNetworkGate(); }

    QString home() const { return m_folders.home(); }

    CloudStandIn service;

private:
    TemporaryUserFolders m_folders;
    QString m_applicationName;
    QNetworkAccessManager m_manager;
};
