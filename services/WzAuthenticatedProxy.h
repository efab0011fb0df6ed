#pragma once

#include <QDialog>
#include <QList>
#include <QNetworkProxy>
#include <QString>
#include <QUrl>

#include <functional>

class QAuthenticator;
class QDialogButtonBox;
class QLineEdit;
class QNetworkAccessManager;
class QNetworkProxyQuery;

// Answers the proxy of a school or company that asks for credentials. It looks up the system's
// proxy for the maker's web address once, when first needed; setupManager gives that proxy to the
// network access manager and answers its authentication requests, from the credentials given
// earlier in this run while they are fresh, else by asking the user in a small modal dialog.
// The password lives in memory only: the settings file remembers at most that the user declined,
// so the dialog stays away for a day.
class WzAuthenticatedProxy : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(bool proxyChecked READ proxyChecked)

public:
    // The system's proxies for a query; tests give their own.
    using ProxyLookup = std::function<QList<QNetworkProxy>(const QNetworkProxyQuery &query)>;
    static void setProxyLookup(const ProxyLookup &lookup);
    static void resetProxyLookup();

    // serviceAddress: the maker's web address that the proxy is looked up for.
    explicit WzAuthenticatedProxy(QWidget *parent = nullptr, const QUrl &serviceAddress = QUrl());

    // The system's proxy is looked up once, the first time it is needed: asked for here, or
    // when the first network request makes the manager. Start-up itself sends nothing.
    bool proxyChecked() const;
    bool usesProxy() const;
    QNetworkProxy proxy() const;

    // The sign-in form is built the first time it is needed: when a proxy asks, or here.
    QLineEdit *userNameEdit();
    QLineEdit *passwordEdit();
    QDialogButtonBox *buttonBox();

    // The user name that stands for a declined prompt, and the password sent with it.
    static QString declinedUser();
    static QString declinedPassword();

public slots:
    void setupManager(QNetworkAccessManager *manager);
    // authenticator may be null: then only the cache and the dialog are exercised.
    void onProxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator);
    // Runs the answer of a request without a request: the cache or the dialog.
    void test();

private:
    struct Credentials
    {
        QString user;
        QString password;
        // Milliseconds since the epoch when they were given.
        qint64 given = 0;
    };

    // The form's widgets; nothing when they are there already. Most runs never show the form,
    // so start-up does not build it.
    void ensureForm();
    bool isFresh(const Credentials &credentials) const;
    bool wereRejected(const QAuthenticator *authenticator) const;
    Credentials storedDecline() const;
    void rememberDecline(qint64 given);
    void forgetDecline();
    QString scramblingKey() const;

    void lookUpProxy() const;

    QUrl m_serviceAddress;
    mutable QNetworkProxy m_proxy;
    mutable bool m_useProxy = false;
    mutable bool m_proxyChecked = false;
    // What was last handed to the proxy in this run.
    Credentials m_given;
    bool m_hasGiven = false;
    QLineEdit *m_username = nullptr;
    QLineEdit *m_password = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};
