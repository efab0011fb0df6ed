/*
 * Finds the system proxy for one service address and answers that proxy's requests for
 * credentials. setupManager triggers the lookup, ties the manager to the proxy found and connects
 * its authentication signal to onProxyAuthenticationRequired. That slot tries, in this order,
 * credentials typed earlier in the run, a decline remembered in the user's settings file, and the
 * modal form. A decline is written scrambled and with a back-dated time, so one freshness test
 * serves both kinds of answer. Typed credentials stay in m_given and are not written to the
 * settings.
 */
#include "WzAuthenticatedProxy.h"

#include "Folders.h"
#include "NumberText.h"
#include "ServicesLogging.h"
#include "ServicesPlatform.h"
#include "TimeSource.h"
#include "WzRandom.h"
#include "WzTextScrambler.h"

#include <QAuthenticator>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QSettings>
#include <QSpacerItem>
#include <QStringList>
#include <QVBoxLayout>

#include <cmath>

namespace {

const QString credentialsKey = QStringLiteral("Credentials");
// The installation's scrambling key: in its site settings file, else made once for this user.
const QString scramblingKeyName = QStringLiteral("CredentialsKey");
// isKeyText demands exactly this length, so a change here makes stored keys unusable: a site key
// of the old length is ignored and a new user key is made.
constexpr int scramblingKeyLength = 60;
const QString fieldSeparator = QStringLiteral("%%%,%%%");
constexpr qint64 freshForMs = 2419200000LL; // 28 days
// A decline is stored this much in the past, so it lapses after one day.
constexpr qint64 declineAgeMs = 2332800000LL; // 27 days

WzAuthenticatedProxy::ProxyLookup &installedLookup()
{
    static WzAuthenticatedProxy::ProxyLookup lookup;
    return lookup;
}

QList<QNetworkProxy> systemProxies(const QNetworkProxyQuery &query)
{
    const WzAuthenticatedProxy::ProxyLookup &lookup = installedLookup();
    return lookup ? lookup(query) : QNetworkProxyFactory::systemProxyForQuery(query);
}

bool isKeyText(const QString &key)
{
    if (key.size() != scramblingKeyLength)
        return false;
    // isLetterOrNumber also accepts letters beyond ASCII, such as "é", so the range is tested
    // separately.
    for (const QChar c : key)
        if (c.unicode() > 0x7f || !c.isLetterOrNumber())
            return false;
    return true;
}

QSettings userSettings()
{
    return QSettings(adminSettingsFilePath(), QSettings::IniFormat);
}

} // namespace

void WzAuthenticatedProxy::setProxyLookup(const ProxyLookup &lookup)
{
    installedLookup() = lookup;
}

void WzAuthenticatedProxy::resetProxyLookup()
{
    installedLookup() = ProxyLookup();
}

QString WzAuthenticatedProxy::declinedUser()
{
    return QStringLiteral("NoUser");
}

QString WzAuthenticatedProxy::declinedPassword()
{
    return QStringLiteral("NoPassword");
}

WzAuthenticatedProxy::WzAuthenticatedProxy(QWidget *parent, const QUrl &serviceAddress)
    : QDialog(parent)
    , m_serviceAddress(serviceAddress)
{
    // This holds for the whole application, not just for this dialog. The lookup for
    // m_serviceAddress still waits for lookUpProxy.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    setObjectName(QStringLiteral("WzAuthenticatedProxy"));
    resize(385, 150);
    setWindowTitle(tr("Proxy Authentication"));
}

void WzAuthenticatedProxy::lookUpProxy() const
{
    // An invalid address leaves m_proxyChecked false, so proxyChecked also tells whether a lookup
    // took place. The method is const for the getters' sake; its results go into mutable members.
    if (m_proxyChecked || !m_serviceAddress.isValid())
        return;
    const QList<QNetworkProxy> proxies
        = systemProxies(QNetworkProxyQuery(m_serviceAddress, QNetworkProxyQuery::UrlRequest));
    m_proxyChecked = true;
    // Only the first proxy listed counts. For a direct connection Qt lists a proxy of type
    // NoProxy, whose host name is empty, so m_useProxy stays false.
    if (!proxies.isEmpty() && !proxies.first().hostName().isEmpty()) {
        m_proxy = proxies.first();
        m_useProxy = true;
    }
}

bool WzAuthenticatedProxy::proxyChecked() const
{
    lookUpProxy();
    return m_proxyChecked;
}

bool WzAuthenticatedProxy::usesProxy() const
{
    lookUpProxy();
    return m_useProxy;
}

QNetworkProxy WzAuthenticatedProxy::proxy() const
{
    lookUpProxy();
    return m_proxy;
}

QLineEdit *WzAuthenticatedProxy::userNameEdit()
{
    ensureForm();
    return m_username;
}

QLineEdit *WzAuthenticatedProxy::passwordEdit()
{
    ensureForm();
    return m_password;
}

QDialogButtonBox *WzAuthenticatedProxy::buttonBox()
{
    ensureForm();
    return m_buttonBox;
}

void WzAuthenticatedProxy::ensureForm()
{
    // m_buttonBox is the last widget made, so once it is set both line edits exist as well.
    if (m_buttonBox)
        return;
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *label = new QLabel(tr("Enter your username and password for authentication."), this);
    label->setObjectName(QStringLiteral("label"));
    verticalLayout->addWidget(label);
    auto *gridLayout = new QGridLayout;
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    auto *label2 = new QLabel(tr("Username"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    m_username = new QLineEdit(this);
    m_username->setObjectName(QStringLiteral("username"));
    auto *label3 = new QLabel(tr("Password"), this);
    label3->setObjectName(QStringLiteral("label_3"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);
    gridLayout->addWidget(label2, 0, 0);
    gridLayout->addWidget(m_username, 0, 1);
    gridLayout->addWidget(label3, 1, 0);
    gridLayout->addWidget(m_password, 1, 1);
    verticalLayout->addLayout(gridLayout);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void WzAuthenticatedProxy::setupManager(QNetworkAccessManager *manager)
{
    lookUpProxy();
    if (!m_useProxy || !manager)
        return;
    manager->setProxy(m_proxy);
    // Without the unique connection, a second call for the same manager would make one signal run
    // the slot twice.
    connect(manager, &QNetworkAccessManager::proxyAuthenticationRequired, this,
        &WzAuthenticatedProxy::onProxyAuthenticationRequired, Qt::UniqueConnection);
}

void WzAuthenticatedProxy::test()
{
    onProxyAuthenticationRequired(proxy(), nullptr);
}

bool WzAuthenticatedProxy::isFresh(const Credentials &credentials) const
{
    return currentMSecsSinceEpoch() - credentials.given < freshForMs;
}

// The proxy asks again with what it was given when it refused it; the user is asked instead of
// sending the same refused credentials for the rest of their life. A decline is refused too,
// and sent again unchanged, which makes the request give up instead of asking all day.
bool WzAuthenticatedProxy::wereRejected(const QAuthenticator *authenticator) const
{
    return authenticator && m_hasGiven && !authenticator->user().isEmpty()
        && authenticator->user() == m_given.user && authenticator->password() == m_given.password;
}

void WzAuthenticatedProxy::onProxyAuthenticationRequired(
    const QNetworkProxy &, QAuthenticator *authenticator)
{
    lookUpProxy();
    if (!m_proxyChecked || !m_useProxy)
        return;
    const auto handOver = [authenticator](const QString &user, const QString &password) {
        if (!authenticator)
            return;
        authenticator->setUser(user);
        authenticator->setPassword(password);
    };
    // This must come before the freshness test: refused credentials may still be fresh and would
    // be handed over again.
    if (wereRejected(authenticator))
        m_hasGiven = false;
    if (m_hasGiven && isFresh(m_given)) {
        handOver(m_given.user, m_given.password);
        return;
    }
    const Credentials stored = storedDecline();
    if (stored.given != 0 && isFresh(stored)) {
        handOver(stored.user, stored.password);
        return;
    }
    // Taken before the dialog opens, so the lifetime of either answer counts from the moment of
    // asking, not from the click.
    const qint64 now = currentMSecsSinceEpoch();
    ensureForm();
    if (runServicesModal(*this) == QDialog::Accepted) {
        m_given = {m_username->text(), m_password->text(), now};
        m_hasGiven = true;
        // A lapsed decline may still be in the file; it is of no use once credentials are given.
        forgetDecline();
        handOver(m_given.user, m_given.password);
        return;
    }
    handOver(declinedUser(), declinedPassword());
    // The stored time is 27 days old from the start and isFresh allows less than 28: after 23
    // hours the decline still answers, after 24 the user is asked again.
    rememberDecline(now - declineAgeMs);
}

// The remembered decline; `given` is 0 when there is none that can be read. A record of another
// user name, from a version that kept passwords on disk, is not used and is removed.
WzAuthenticatedProxy::Credentials WzAuthenticatedProxy::storedDecline() const
{
    QSettings settings = userSettings();
    const QString stored = settings.value(credentialsKey).toString();
    if (stored.isEmpty())
        return {};
    // Reading uses scramble because rememberDecline writes with unscramble; the two calls must
    // stay a matched pair under the same key.
    const QStringList parts
        = WzTextScrambler().scramble(scramblingKey(), stored).split(fieldSeparator);
    if (parts.size() != 4)
        return {};
    if (parts.at(2) != declinedUser()) {
        settings.remove(credentialsKey);
        settings.sync();
        return {};
    }
    const double given = textToNumber(parts.at(1), true);
    // Beyond this a time cannot be a clock reading; it is not read, so its conversion stays
    // defined.
    constexpr double latestReadableMs = 9e15;
    // 0 is the sign for no decline, so it cannot pass as a time. Values up to 9e15 lie below 2^53,
    // where a double holds whole milliseconds exactly.
    if (isUndefinedNumber(given) || !std::isfinite(given) || given == 0
        || std::fabs(given) > latestReadableMs)
        return {};
    return {parts.at(2), parts.at(3), qint64(given)};
}

void WzAuthenticatedProxy::rememberDecline(qint64 given)
{
    const WzTextScrambler scrambler;
    // The order must match the indexes in storedDecline: time at 1, user at 2, password at 3. The
    // random text at 0 is not read back.
    const QString record = scrambler.randomText(20) + fieldSeparator
        + numberToText(double(given), 0) + fieldSeparator + declinedUser() + fieldSeparator
        + declinedPassword();
    QSettings settings = userSettings();
    settings.setValue(credentialsKey, scrambler.unscramble(scramblingKey(), record));
    settings.sync();
}

void WzAuthenticatedProxy::forgetDecline()
{
    QSettings settings = userSettings();
    if (!settings.contains(credentialsKey))
        return;
    settings.remove(credentialsKey);
    settings.sync();
}

// A well-formed site key wins, and then no user key is read or made. Otherwise the user's own key
// is reused, and a new one is made and stored only when that is missing or malformed. Reading and
// writing a decline both get their key here, so the choice must come out the same each time.
QString WzAuthenticatedProxy::scramblingKey() const
{
    const QSettings site(siteFilePath(), QSettings::IniFormat);
    const QString installed = site.value(scramblingKeyName).toString();
    if (isKeyText(installed))
        return installed;
    QSettings settings = userSettings();
    QString own = settings.value(scramblingKeyName).toString();
    if (!isKeyText(own)) {
        own = WzRandom().codeText(scramblingKeyLength, true);
        settings.setValue(scramblingKeyName, own);
        settings.sync();
    }
    return own;
}
