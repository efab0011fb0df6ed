#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// How the cloud services reach the maker's web service. The services sit below the application
// object, so the shell installs the gate: a function that gives the network access manager when
// a connection is allowed (the application's canConnect), else null. Tests install their own.
// Until one is installed nothing is sent.
using CloudNetworkGate = std::function<QNetworkAccessManager *()>;
void setCloudNetworkGate(const CloudNetworkGate &gate);
void resetCloudNetworkGate();
// The manager the installed gate gives now; null while nothing may be sent.
QNetworkAccessManager *cloudNetworkManager();

// The base address of the web service, such as "https://www.volqen.com", without a trailing
// "/". Until it is set nothing is sent. Plain http is accepted only for a loopback host, so
// owner names, user names and graphics never cross a network in the clear.
void setCloudServiceBase(const QString &base);
QString cloudServiceBase();
bool isSafeCloudBase(const QUrl &base);

// Every request ends by this time without data moving (milliseconds).
void setCloudRequestTimeout(int milliseconds);
int cloudRequestTimeout();
// Every request ends by this time after it was sent, however its data moves (milliseconds): a
// server that sends a byte now and then holds no request for longer.
void setCloudRequestDeadline(int milliseconds);
int cloudRequestDeadline();

// The largest reply body read; a longer reply fails as a whole instead of being cut.
constexpr qint64 maximumCloudReplyBytes = 4 * 1024 * 1024;

// Texts longer than this are cut into pieces of pieceLength; at most maximumPieces are sent.
constexpr qsizetype cloudPieceLength = 32000;
constexpr int cloudMaximumPieces = 6;

using CloudFormFields = QList<QPair<QString, QString>>;

// The form body: each name and value percent-encoded as UTF-8, every character outside the
// unreserved set ("+" included) written as %XX, joined with "=" and "&".
QByteArray encodeCloudForm(const CloudFormFields &fields);

// The text cut as the protocol cuts it: pieces of cloudPieceLength, the remainder last, always at
// least one piece. Empty when the text needs more than cloudMaximumPieces pieces.
QStringList cloudPieces(const QString &text);

// Whether a request may go out now: a gate that gives a manager and a safe base address; with
// carriesUserData also the administrator's permission to upload.
bool cloudRequestAllowed(bool carriesUserData);

// Posts the form to path on the base address; null when cloudRequestAllowed refuses. The reply
// carries the time limit and the size bound.
QNetworkReply *postCloudForm(
    const QString &path, const CloudFormFields &fields, bool carriesUserData);

// Bounds a reply as its data arrives: it holds at most maximumBytes + 1 bytes, is aborted as soon
// as more arrive or are announced, and is aborted at the request deadline. The inactivity
// timeout belongs on the request before it is sent.
void boundReply(QNetworkReply *reply, qint64 maximumBytes);

// The body of a finished reply that succeeded (no network error, a 2xx status, within the size
// bound); false otherwise.
bool readCloudReply(QNetworkReply *reply, QByteArray &body);

// Ends a pending reply without its answer: disconnected from receiver, aborted, deleted later.
void abandonCloudReply(QNetworkReply *&reply, const QObject *receiver);
// Takes the body of a finished reply as readCloudReply does, then deletes the reply later and
// forgets it; false when the reply failed.
bool finishCloudReply(QNetworkReply *&reply, QByteArray &body);
