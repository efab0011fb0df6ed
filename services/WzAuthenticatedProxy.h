#pragma once

#include <QDialog>

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkProxy;

// Asks the user for the credentials of an authenticating proxy. Until the dialog is built it
// supplies none, so a request through such a proxy fails as it would without the dialog.
class WzAuthenticatedProxy : public QDialog
{
    Q_OBJECT

public:
    explicit WzAuthenticatedProxy(QWidget *parent = nullptr);

    void setupManager(QNetworkAccessManager *manager);

public slots:
    void proxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator);
};
