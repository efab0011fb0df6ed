/*
 * Sets up what the whole program shares and owns its access to the network. The constructor fixes
 * the screen metrics and font, then gives the lower layers callbacks for questions, links, dialogs
 * and the network; the destructor withdraws the cloud gate and the services platform. The network
 * manager is made on first need: canConnect and networkManager both go through
 * ensureNetworkManager, which also makes the proxy object. Running out of memory there clears the
 * network flag, so later calls stop trying.
 */
#include "WzApplication.h"

#include "AdminFlags.h"
#include "CloudRequests.h"
#include "FileUtilities.h"
#include "MakerAddresses.h"
#include "ProductReset.h"
#include "ProcessValues.h"
#include "ServicesNotices.h"
#include "ServicesPlatform.h"
#include "ShellLogging.h"
#include "UserNotifier.h"
#include "WzAuthenticatedProxy.h"

#include <QFileOpenEvent>
#include <QFont>
#include <QNetworkAccessManager>
#include <QScreen>
#include <QUrl>

#include <new>

void WzApplication::prepareHighDpi()
{
    // Fractional display scales round down: 175% is drawn at 1 and 225% at 2.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Floor);
}

WzApplication::WzApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // Without a screen primaryScreen returns null, and the reference resolution stands in.
    const QScreen *screen = QGuiApplication::primaryScreen();
    applyScreenResolution(screen ? screen->logicalDotsPerInch() : double(referenceDpi));
    // The foundation asks and opens through these; the notifier lets tests answer headless.
    setResetConfirmation([](const QString &title, const QString &text) {
        // Any answer other than Yes counts as a refusal.
        return notifyUser(nullptr,
                   {QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                       QMessageBox::No})
            == QMessageBox::Yes;
    });
    setFolderOpener([](const QUrl &url) { return openUrlInBrowser(url); });
    setServicesInformation([](const QString &title, const QString &text) {
        notifyUser(nullptr, {QMessageBox::Information, title, text});
    });
    // The cloud services post through the one manager, and only while canConnect allows it.
    setCloudNetworkGate([this]() { return canConnect() ? networkManager() : nullptr; });
    ServicesPlatform platform;
    platform.openUrl = [](const QUrl &url) { return openUrlInBrowser(url); };
    platform.runDialog = [](QDialog &dialog) { return runDialog(dialog); };
    platform.showMessage = [](QMessageBox::Icon icon, const QString &title, const QString &text) {
        notifyUser(nullptr, {icon, title, text});
    };
    setServicesPlatform(platform);
}

WzApplication::~WzApplication()
{
    // The gate's callback holds this object, so it is withdrawn before the members it reaches are
    // deleted.
    resetCloudNetworkGate();
    resetServicesPlatform();
    delete m_proxy;
    // The manager may still hold replies that services own; it ends with the process.
    delete m_networkManager;
}

void WzApplication::applyScreenResolution(double logicalDpi)
{
    setScreenResolution(logicalDpi);
    QFont font = QApplication::font();
    // The size is cut to whole pixels: a factor of 1.5 gives 16.5, so 16. The lower bound of 1 is
    // there because Qt rejects a pixel size of zero or less.
    font.setPixelSize(qMax(1, int(sizeScaleFactor() * 11.0)));
    QApplication::setFont(font);
}

bool WzApplication::event(QEvent *event)
{
    if (event->type() == QEvent::FileOpen) {
        // Stored before the signal, so that a slot can already read it through fileOpenName.
        m_fileOpenName = static_cast<QFileOpenEvent *>(event)->file();
        emit fileOpenDblClick(m_fileOpenName);
        qCDebug(wzShell) << "QFileOpenEvent Filename" << m_fileOpenName;
        return true;
    }
    return QApplication::event(event);
}

void WzApplication::ensureNetworkManager()
{
    if (!networkAllowed() || m_networkManager)
        return;
    try {
        m_networkManager = new QNetworkAccessManager;
    } catch (const std::bad_alloc &) {
        setNetworkAllowed(false);
        return;
    }
    startNetworking();
    if (m_proxy && m_networkManager)
        m_proxy->setupManager(m_networkManager);
}

void WzApplication::startNetworking()
{
    if (!networkAllowed())
        return;
    try {
        // Built before the old one is deleted, so that a failed allocation leaves m_proxy as it
        // was.
        auto *proxy = new WzAuthenticatedProxy(nullptr, QUrl(makerWebService()));
        delete m_proxy;
        m_proxy = proxy;
    } catch (const std::bad_alloc &) {
        setNetworkAllowed(false);
    }
}

QNetworkAccessManager *WzApplication::networkManager()
{
    ensureNetworkManager();
    return m_networkManager;
}

bool WzApplication::canConnect()
{
    ensureNetworkManager();
    // The flag is read again because startNetworking may have cleared it after the manager was
    // made.
    if (m_networkManager)
        return networkAllowed();
    qCDebug(wzShell) << "Cannot connect - network manager not started";
    return false;
}

bool WzApplication::connectionAllowed()
{
    // The cast gives null when qApp is null or is not a WzApplication.
    if (auto *application = qobject_cast<WzApplication *>(qApp))
        return application->canConnect();
    return networkAllowed();
}
