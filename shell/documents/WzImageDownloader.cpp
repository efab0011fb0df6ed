/*
 * Fetches one web address at a time and keeps the bytes of the last success. download starts the
 * request, watchSize aborts one that grows too large, and fileDownloaded stores the bytes and
 * emits complete. m_reply marks the request in progress, and release clears it on success and
 * failure alike.
 */
#include "WzImageDownloader.h"

#include "ShellLogging.h"
#include "WzApplication.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

WzImageDownloader::WzImageDownloader(QObject *parent)
    : QObject(parent)
{
}

WzImageDownloader::~WzImageDownloader()
{
    if (m_reply) {
        // abort can emit finished immediately, so the disconnect comes first to keep
        // fileDownloaded from running during destruction.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
}

bool WzImageDownloader::download(const QString &url)
{
    auto *application = qobject_cast<WzApplication *>(qApp);
    if (!application || !application->canConnect())
        return false;
    const QUrl address(url, QUrl::StrictMode);
    const QString scheme = address.scheme().toLower();
    if (!address.isValid() || address.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qCDebug(wzShell) << "Image not downloaded: not a web address";
        return false;
    }
    QNetworkAccessManager *manager = application->networkManager();
    if (!manager)
        return false;
    // The former request is dropped only after the checks above, so a refused address leaves a
    // running download alone.
    release();
    QNetworkRequest request(address);
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = manager->get(request);
    // Held bytes are bounded by the cap, whatever the server claims or sends.
    m_reply->setReadBufferSize(maximumBytes + 1);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &WzImageDownloader::watchSize);
    connect(m_reply, SIGNAL(finished()), this, SLOT(fileDownloaded()));
    return true;
}

void WzImageDownloader::watchSize(qint64 received, qint64 total)
{
    // total is -1 while the server gives no length, so the bytes received are checked too.
    if (m_reply && (received > maximumBytes || total > maximumBytes)) {
        qCDebug(wzShell) << "Image download abandoned: larger than" << maximumBytes << "bytes";
        m_reply->abort();
    }
}

void WzImageDownloader::fileDownloaded()
{
    // sender() is null in a direct call, which therefore does nothing.
    auto *reply = qobject_cast<QNetworkReply *>(sender());
    if (!reply || reply != m_reply)
        return;
    if (reply->isFinished() && reply->error() == QNetworkReply::NoError
        && reply->bytesAvailable() <= maximumBytes) {
        // The bytes are read before release gives up the reply, and complete comes last so that a
        // slot may start another download.
        m_data = reply->readAll();
        release();
        emit complete();
        return;
    }
    qCDebug(wzShell) << "Image download failed:" << reply->error();
    release();
}

void WzImageDownloader::release()
{
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    if (!reply->isFinished())
        reply->abort();
    reply->deleteLater();
}
