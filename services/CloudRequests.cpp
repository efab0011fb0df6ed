/*
 * Posts forms to the web service and takes their replies, under settings shared by the whole
 * process. postCloudForm sends only after cloudRequestAllowed agrees, then boundReply limits the
 * reply's size and duration. The caller waits for the reply to finish and takes its body with
 * finishCloudReply, or gives it up with abandonCloudReply. Both clear the caller's pointer and
 * leave the deletion to the event loop. The gate and the base address must be set before the first
 * request.
 */
#include "CloudRequests.h"

#include "AdminFlags.h"
#include "ServicesLogging.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace {

struct CloudSettings
{
    CloudNetworkGate gate;
    QString base;
    int timeout = 30000;
    int deadline = 120000;
};

CloudSettings &settings()
{
    static CloudSettings values;
    return values;
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

void setCloudNetworkGate(const CloudNetworkGate &gate)
{
    settings().gate = gate;
}

void resetCloudNetworkGate()
{
    settings().gate = CloudNetworkGate();
}

void setCloudServiceBase(const QString &base)
{
    QString trimmed = base;
    // postCloudForm joins base and path as they stand, so the path has to bring its own leading
    // "/".
    while (trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    settings().base = trimmed;
}

QString cloudServiceBase()
{
    return settings().base;
}

bool isSafeCloudBase(const QUrl &base)
{
    if (!base.isValid() || base.host().isEmpty())
        return false;
    const QString scheme = base.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && isLoopbackHost(base.host());
}

void setCloudRequestTimeout(int milliseconds)
{
    // At least 1, because a transfer timeout of 0 would switch the limit off in Qt.
    settings().timeout = qMax(1, milliseconds);
}

int cloudRequestTimeout()
{
    return settings().timeout;
}

void setCloudRequestDeadline(int milliseconds)
{
    settings().deadline = qMax(1, milliseconds);
}

int cloudRequestDeadline()
{
    return settings().deadline;
}

void boundReply(QNetworkReply *reply, qint64 maximumBytes)
{
    // The one extra byte lets readCloudReply tell a body of exactly the maximum, which is
    // accepted, from a longer one.
    reply->setReadBufferSize(maximumBytes + 1);
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
        [reply, maximumBytes](qint64 received, qint64 total) {
            // An unannounced length arrives as a total of -1, which never exceeds the limit; then
            // the received count alone decides.
            if (received > maximumBytes || total > maximumBytes) {
                qCDebug(wzServices) << "Reply abandoned: larger than" << maximumBytes << "bytes";
                reply->abort();
            }
        });
    // The timer belongs to the reply, so it goes with it.
    auto *deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply]() {
        // A finished reply can live on until its owner deletes it, so the timer may still fire
        // after the end.
        if (!reply->isFinished()) {
            qCDebug(wzServices) << "Reply abandoned: past its deadline";
            reply->abort();
        }
    });
    // The deadline is read once here; a later setCloudRequestDeadline affects new replies only.
    deadline->start(settings().deadline);
}

QByteArray encodeCloudForm(const CloudFormFields &fields)
{
    QByteArray body;
    for (const auto &[name, value] : fields) {
        // After the first pair the body holds at least "=", so the separator is right even when a
        // name and value are empty.
        if (!body.isEmpty())
            body += '&';
        body += QUrl::toPercentEncoding(name);
        body += '=';
        body += QUrl::toPercentEncoding(value);
    }
    return body;
}

QStringList cloudPieces(const QString &text)
{
    QStringList pieces;
    qsizetype from = 0;
    // Exactly 32000 characters left are not cut again: 64000 give two pieces, 192000 give six, and
    // 192001 would need a seventh and return an empty list.
    while (text.size() - from > cloudPieceLength) {
        pieces << text.mid(from, cloudPieceLength);
        from += cloudPieceLength;
    }
    pieces << text.mid(from);
    if (pieces.size() > cloudMaximumPieces)
        return {};
    return pieces;
}

QNetworkAccessManager *cloudNetworkManager()
{
    // Calling an empty std::function throws, so the gate is tested before it is asked.
    return settings().gate ? settings().gate() : nullptr;
}

bool cloudRequestAllowed(bool carriesUserData)
{
    if (!networkAllowed() || !settings().gate || !settings().gate())
        return false;
    // Strict parsing makes a malformed address invalid instead of repairing it, and
    // isSafeCloudBase then refuses it.
    if (!isSafeCloudBase(QUrl(settings().base, QUrl::StrictMode))) {
        qCDebug(wzServices) << "Cloud request refused: the service address is not https";
        return false;
    }
    if (carriesUserData && !uploadAllowed()) {
        qCDebug(wzServices) << "Cloud request refused: uploads are not allowed";
        return false;
    }
    return true;
}

QNetworkReply *postCloudForm(
    const QString &path, const CloudFormFields &fields, bool carriesUserData)
{
    if (!cloudRequestAllowed(carriesUserData))
        return nullptr;
    QNetworkAccessManager *manager = settings().gate();
    QNetworkRequest request(QUrl(settings().base + path, QUrl::StrictMode));
    request.setHeader(
        QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    // Every form names the owner and the user, and many carry a graphic: a redirect may lead
    // only back to the service itself, never to another host that would be sent the form again.
    request.setAttribute(
        QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setTransferTimeout(settings().timeout);
    QNetworkReply *reply = manager->post(request, encodeCloudForm(fields));
    // What the reply holds is bounded whatever the server claims or sends.
    boundReply(reply, maximumCloudReplyBytes);
    return reply;
}

bool readCloudReply(QNetworkReply *reply, QByteArray &body)
{
    if (!reply || !reply->isFinished() || reply->error() != QNetworkReply::NoError)
        return false;
    // A reply without an HTTP status reads as 0 and fails the range check.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status < 200 || status > 299)
        return false;
    // Checked before reading, so a refused reply leaves body unchanged.
    if (reply->bytesAvailable() > maximumCloudReplyBytes)
        return false;
    body = reply->readAll();
    return body.size() <= maximumCloudReplyBytes;
}

void abandonCloudReply(QNetworkReply *&reply, const QObject *receiver)
{
    if (!reply)
        return;
    QNetworkReply *pending = reply;
    // The caller's pointer is cleared and the receiver disconnected before the abort, since
    // abort() emits finished() at once and the receiver's handler would otherwise run for a reply
    // already given up.
    reply = nullptr;
    pending->disconnect(receiver);
    if (!pending->isFinished())
        pending->abort();
    pending->deleteLater();
}

bool finishCloudReply(QNetworkReply *&reply, QByteArray &body)
{
    const bool ok = readCloudReply(reply, body);
    // Deleting later lets this be called from the reply's own finished handler; a null reply just
    // gives false.
    if (reply)
        reply->deleteLater();
    reply = nullptr;
    return ok;
}
