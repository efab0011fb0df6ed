#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

// A small HTTP/1.1 server on 127.0.0.1 whose answers the test writes: each request (without a
// body) goes to a function that returns the whole response, which is sent before the connection
// closes. Serves as a stand-in web service and as a proxy server (a proxy sees the full address
// in the request line).
class ScriptedHttpServer
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray target;
        // Header names in lower case.
        QMap<QByteArray, QByteArray> headers;
    };
    using Answer = std::function<QByteArray(const Request &request)>;

    explicit ScriptedHttpServer(const Answer &answer)
        : m_answer(answer)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }

    // After the answer, writes chunk every interval milliseconds until limit bytes of chunks
    // went out or the client closed, and only then closes (a slow or endless body: answer it
    // with a head that names no length).
    void setTrickle(const QByteArray &chunk, int interval, qint64 limit)
    {
        m_trickleChunk = chunk;
        m_trickleInterval = interval;
        m_trickleLimit = limit;
    }
    // The bytes of chunks written so far.
    qint64 trickled() const { return m_trickled; }

    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    quint16 port() const { return m_server.serverPort(); }
    const QList<Request> &requests() const { return m_requests; }

    static QByteArray response(
        const QByteArray &status, const QByteArray &body, const QByteArray &extraHeaders = {})
    {
        return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain; charset=utf-8\r\n"
            + extraHeaders + "Content-Length: " + QByteArray::number(body.size())
            + "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    void accept()
    {
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                QByteArray &buffer = m_buffers[socket];
                buffer += socket->readAll();
                const qsizetype end = buffer.indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const Request request = parse(buffer.left(end));
                m_buffers.remove(socket);
                m_requests.append(request);
                socket->write(m_answer(request));
                if (m_trickleChunk.isEmpty())
                    socket->disconnectFromHost();
                else
                    trickle(socket);
            });
        }
    }

    void trickle(QTcpSocket *socket)
    {
        auto *timer = new QTimer(socket);
        QObject::connect(timer, &QTimer::timeout, socket, [this, socket, timer] {
            if (socket->state() != QAbstractSocket::ConnectedState)
                return timer->stop();
            if (m_trickled >= m_trickleLimit) {
                timer->stop();
                return socket->disconnectFromHost();
            }
            // Written only as fast as the client reads.
            if (socket->bytesToWrite() > 4 * m_trickleChunk.size())
                return;
            socket->write(m_trickleChunk);
            m_trickled += m_trickleChunk.size();
        });
        timer->start(m_trickleInterval);
    }

    static Request parse(const QByteArray &head)
    {
        Request request;
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.target = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines.at(i).indexOf(':');
            if (colon > 0)
                request.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                    lines.at(i).mid(colon + 1).trimmed());
        }
        return request;
    }

    QTcpServer m_server;
    Answer m_answer;
    QList<Request> m_requests;
    QMap<QTcpSocket *, QByteArray> m_buffers;
    QByteArray m_trickleChunk;
    int m_trickleInterval = 0;
    qint64 m_trickleLimit = 0;
    qint64 m_trickled = 0;
};
