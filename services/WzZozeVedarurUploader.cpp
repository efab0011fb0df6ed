/*
 * Posts a set of text fields to the cloud and announces the outcome by signal. An upload starts
 * only when both administrator flags allow it and no other is pending; m_reply holds the running
 * request and serves as that lock. A true result means only that the request was posted, as
 * success or failure arrives later through uploadFinished.
 */
#include "WzZozeVedarurUploader.h"

#include "AdminFlags.h"
#include "CloudRequests.h"
#include "ServicesLogging.h"

#include <QNetworkReply>

WzZozeVedarurUploader::WzZozeVedarurUploader() = default;

WzZozeVedarurUploader::~WzZozeVedarurUploader()
{
    // The object may go while a request is still running, so the reply is given up here.
    abandonCloudReply(m_reply, this);
}

bool WzZozeVedarurUploader::uploadSVG(const QString &id, const QString &owner, const QString &user,
    const QString &code, const QString &d)
{
    qCDebug(wzServices) << "WzZozeVedarurUploader::uploadSVG GLOBAL_AllowConnect"
                        << networkAllowed();
    if (!networkAllowed() || !uploadAllowed()) {
        qCDebug(wzServices) << "Publishing refused by the administrator's flags";
        return false;
    }
    if (m_reply) {
        qCDebug(wzServices) << "Publishing refused: an upload is still pending";
        return false;
    }
    m_reply = postCloudForm(QStringLiteral("/svgDatabase.php"),
        {{QStringLiteral("id"), id}, {QStringLiteral("owner"), owner},
            {QStringLiteral("user"), user}, {QStringLiteral("code"), code},
            {QStringLiteral("d"), d}, {QStringLiteral("action"), QStringLiteral("update")}},
        true);
    // Without a reply nothing was posted, and no signal will follow.
    if (!m_reply)
        return false;
    qCDebug(wzServices) << "WzZozeVedarurUploader::uploadSVG Network Active";
    qCDebug(wzServices) << "Uploading Request Made" << id;
    connect(m_reply, &QNetworkReply::finished, this, &WzZozeVedarurUploader::uploadFinished);
    return true;
}

void WzZozeVedarurUploader::uploadFinished()
{
    if (!m_reply)
        return;
    QByteArray body;
    const bool ok = finishCloudReply(m_reply, body);
    // Success rests on the result of finishCloudReply alone; the body is not examined.
    if (ok) {
        qCDebug(wzServices) << "WzZozeVedarurUploader::uploadFinished()";
        emit zozeVedarurUploadComplete();
    } else {
        emit report(QStringLiteral("Upload Failed"));
    }
}
