/*
 * Downloads from a small web server in the same process and checks what WzImageDownloader
 * delivers, refuses or drops. Each test gives a LocalServer one reply built by httpReply(), calls
 * download() and then lets the event loop run, since server and downloader share one thread. A
 * good download ends with the complete signal, while a failed one is recognised by isDownloading()
 * turning false with no signal and no data.
 */
#include "AdminFlags.h"
#include "WzApplication.h"
#include "WzImageDownloader.h"

#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A web server on the loopback address that answers every request with one fixed reply.
class LocalServer : public QObject
{
public:
    explicit LocalServer(const QByteArray &reply)
        : m_reply(reply)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // A request may arrive in several pieces, so the text is gathered until the
                    // blank line that ends the HTTP headers.
                    m_request += socket->readAll();
                    if (!m_request.contains("\r\n\r\n"))
                        return;
                    ++requests;
                    socket->write(m_reply);
                    // Qt sends the bytes still waiting before it closes the connection, so the
                    // reply is not cut short.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        // No port is given, so the system picks a free one and url() asks for it afterwards.
        m_server.listen(QHostAddress::LocalHost);
    }

    QString url(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }

    int requests = 0;

private:
    QTcpServer m_server;
    QByteArray m_reply;
    QByteArray m_request;
};

// Content-Length follows "headers" directly, so each header passed in must end with its own line
// break. The body "PNGBYTES" gives a length of 8.
QByteArray httpReply(const QByteArray &status, const QByteArray &headers, const QByteArray &body)
{
    return "HTTP/1.1 " + status + "\r\n" + headers + "Content-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

class TestWzImageDownloader : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void downloadsAnImage();
    void refusesWhatIsNoWebAddress_data();
    void refusesWhatIsNoWebAddress();
    void nothingWithoutConnections();
    void failedDownloadEmitsNothing_data();
    void failedDownloadEmitsNothing();
};

void TestWzImageDownloader::initTestCase()
{
    setNetworkAllowed(true);
    // Requests to the loopback address must go straight to the local server and not to a proxy of
    // the system.
    QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
}

void TestWzImageDownloader::downloadsAnImage()
{
    LocalServer server(httpReply("200 OK", "Content-Type: image/png\r\n", "PNGBYTES"));
    WzImageDownloader downloader;
    QSignalSpy complete(&downloader, &WzImageDownloader::complete);
    QVERIFY(downloader.download(server.url(QStringLiteral("/a.png"))));
    // Waiting runs the event loop, in which the server also answers. Blocking the thread in
    // another way would stall both sides.
    QVERIFY(complete.wait(5000));
    QCOMPARE(downloader.downloadedData(), QByteArray("PNGBYTES"));
    QVERIFY(!downloader.isDownloading());
}

void TestWzImageDownloader::refusesWhatIsNoWebAddress_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("local file") << "file:///etc/passwd";
    QTest::newRow("data URL") << "data:image/png;base64,AAAA";
    QTest::newRow("ftp") << "ftp://127.0.0.1/a.png";
    QTest::newRow("relative") << "a.png";
    QTest::newRow("empty") << "";
}

void TestWzImageDownloader::refusesWhatIsNoWebAddress()
{
    QFETCH(QString, url);
    WzImageDownloader downloader;
    // The address is judged before any request starts, so the answer is an immediate false and no
    // download is left running.
    QVERIFY(!downloader.download(url));
    QVERIFY(!downloader.isDownloading());
}

void TestWzImageDownloader::nothingWithoutConnections()
{
    LocalServer server(httpReply("200 OK", QByteArray(), "PNGBYTES"));
    setNetworkAllowed(false);
    WzImageDownloader downloader;
    const bool asked = downloader.download(server.url(QStringLiteral("/a.png")));
    // Switched back before the checks, because a failing QVERIFY leaves the function at once and
    // the later tests would run without a network.
    setNetworkAllowed(true);
    QVERIFY(!asked);
    // Gives a request sent by mistake the time to arrive, so that the count of zero means
    // something.
    QTest::qWait(50);
    QCOMPARE(server.requests, 0);
}

void TestWzImageDownloader::failedDownloadEmitsNothing_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::newRow("not found") << httpReply("404 Not Found", QByteArray(), "missing");
    // One byte over the limit is the smallest body that has to be refused.
    QTest::newRow("larger than the cap")
        << httpReply("200 OK", QByteArray(), QByteArray(WzImageDownloader::maximumBytes + 1, 'x'));
    QTest::newRow("redirect to a local file")
        << httpReply("302 Found", "Location: file:///etc/passwd\r\n", QByteArray());
}

void TestWzImageDownloader::failedDownloadEmitsNothing()
{
    QFETCH(QByteArray, reply);
    LocalServer server(reply);
    WzImageDownloader downloader;
    QSignalSpy complete(&downloader, &WzImageDownloader::complete);
    // The request itself starts normally. These failures show up only with the reply, so
    // download() still returns true.
    QVERIFY(downloader.download(server.url(QStringLiteral("/a.png"))));
    // No signal comes on failure, so the test polls for the end of the download instead of waiting
    // for one.
    QTRY_VERIFY_WITH_TIMEOUT(!downloader.isDownloading(), 10000);
    QCOMPARE(complete.count(), 0);
    QVERIFY(downloader.downloadedData().isEmpty());
}

// QTEST_MAIN would create a plain QApplication, but this test runs with a WzApplication.
int main(int argc, char **argv)
{
    WzApplication::prepareHighDpi();
    WzApplication application(argc, argv);
    TestWzImageDownloader test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_wzimagedownloader.moc"
