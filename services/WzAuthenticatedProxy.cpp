#include "WzAuthenticatedProxy.h"

#include "ServicesLogging.h"

#include <QAuthenticator>
#include <QNetworkAccessManager>
#include <QNetworkProxy>

WzAuthenticatedProxy::WzAuthenticatedProxy(QWidget *parent)
    : QDialog(parent)
{
}

void WzAuthenticatedProxy::setupManager(QNetworkAccessManager *manager)
{
    if (manager)
        connect(manager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
            &WzAuthenticatedProxy::proxyAuthenticationRequired);
}

void WzAuthenticatedProxy::proxyAuthenticationRequired(const QNetworkProxy &, QAuthenticator *)
{
    qCDebug(wzServices) << "Proxy credentials not available: none supplied";
}
