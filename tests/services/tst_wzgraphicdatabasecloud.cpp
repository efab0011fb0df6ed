#include "WzGraphicDatabaseCloud.h"

#include "CloudRequests.h"
#include "CloudTestSetup.h"
#include "ServicesNotices.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUuid>

namespace {

const QString libraryPath = QStringLiteral("/graphicsDatabase.php");

// A server that answers every request with one fixed HTTP reply, or never answers at all.
class FixedAnswerServer : public QObject
{
public:
    // An empty reply selects the silent mode: requests are still read, but nothing is written
    // back.
    explicit FixedAnswerServer(const QByteArray &reply)
        : m_reply(reply)
    {
        // One newConnection signal can stand for several waiting connections, so the loop takes
        // sockets until nextPendingConnection() returns null.
        connect(&m_server, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket]() {
                    // A request may arrive in several parts, so the bytes are gathered until the
                    // blank line that ends the HTTP headers shows up. The reply goes out at that
                    // point, whether or not a body has followed.
                    m_received += socket->readAll();
                    if (!m_reply.isEmpty() && m_received.contains("\r\n\r\n")) {
                        socket->write(m_reply);
                        socket->flush();
                    }
                });
            }
        });
        // Port 0 lets the system pick a free port, which base() reads back from the listening
        // server.
        m_server.listen(QHostAddress::LocalHost, 0);
    }

    QString base() const
    {
        return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
    }

    // Content-Length has to match the body exactly, as the client uses it to tell where the reply
    // ends. A body of three bytes gives "Content-Length: 3".
    static QByteArray okReply(const QByteArray &body)
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: "
            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

private:
    QTcpServer m_server;
    QByteArray m_reply;
    QByteArray m_received;
};

// The texts hold characters that mean something in a URL or form body: space, '+', '&', '=' and
// '#'. A field sent without escaping would come back changed, for example with the plus of "b+c"
// read as a space, and the comparison of the whole record would fail.
WzGraphicsDatabaseRecord sampleRecord(const QString &data)
{
    WzGraphicsDatabaseRecord record;
    record.newGraphicId();
    record.owner = QStringLiteral("ann b+c");
    record.tags = QStringLiteral("acids & bases");
    record.permissions = QStringLiteral("public");
    record.meta = QStringLiteral("SO4^2- + 2H+ = H2SO4 #1");
    record.data = data;
    record.thumb = QStringLiteral("iVBOR(w0KGgo=");
    record.username = QStringLiteral("Ann B");
    record.product = 2;
    // Larger than a 32-bit integer can hold, so a time narrowed on its way out or back would show.
    record.created = 1700000000123;
    return record;
}

} // namespace

class TestWzGraphicDatabaseCloud : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void parseRecord_data();
    void parseRecord();
    void notConnected();
    void safeBase_data();
    void safeBase();
    void updateSendsTheFieldsInOrder_data();
    void updateSendsTheFieldsInOrder();
    void tooLongRecordIsRefused();
    void listComesPageByPage();
    void secondRequestOfAKindIsRefused();
    void timedOutRequestEndsIt();
    void replySizeIsBounded_data();
    void replySizeIsBounded();
    void nothingGoesOutWithoutPermission();

private:
    // Made once in initTestCase() and shared by all tests; init() clears its request log and its
    // stalled path.
    std::unique_ptr<CloudTestSetup> m_setup;
    // Texts of the notices raised since the last init(); the titles are dropped.
    QStringList m_notices;
};

void TestWzGraphicDatabaseCloud::initTestCase()
{
    m_setup = std::make_unique<CloudTestSetup>();
    QVERIFY(m_setup->install(QStringLiteral("Molvane")));
    setServicesInformation([this](const QString &, const QString &text) { m_notices << text; });
}

// Qt Test calls this before each test function and each data row. Resetting here rather than at
// the end of a test matters because a failing QVERIFY or QCOMPARE returns from the function at
// once and would skip any clean-up below it.
void TestWzGraphicDatabaseCloud::init()
{
    setNetworkAllowed(true);
    setUploadAllowed(true);
    setCloudServiceBase(m_setup->service.baseAddress());
    setCloudRequestTimeout(5000);
    m_setup->service.clearRequests();
    m_setup->service.stalledPath.clear();
    m_notices.clear();
}

// An answer is a run of name:value fields parted by "***,***", and "***!***" ends the record. A
// product or creation time that is absent or unreadable is expected as -1, a missing text as an
// empty string.
void TestWzGraphicDatabaseCloud::parseRecord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("permissions");
    QTest::addColumn<int>("product");
    QTest::addColumn<qint64>("created");
    // The data pieces come in the order data, data2, data1 and are joined by their number, not by
    // arrival: AB + CD + EF gives ABCDEF.
    QTest::newRow("whole answer")
        << "owner:ann***,***user:a1***,***tags:t***,***meta:m***,***created:1700000000000***,***"
           "data:AB***,***data2:EF***,***data1:CD***,***thumb:T(***,***permissions:public***,***"
           "product:2***!***trailing:x"
        << "ann"
        << "a1"
        << "ABCDEF"
        << "public" << 2 << qint64(1700000000000);
    // The second owner and the product stand behind the end mark, so the owner stays "ann" and the
    // product stays -1.
    QTest::newRow("nothing after the end mark counts")
        << "owner:ann***!***owner:bob***,***product:6"
        << "ann"
        << ""
        << ""
        << "" << -1 << qint64(-1);
    QTest::newRow("numbers that are none") << "owner:ann***,***product:two***,***created:"
                                           << "ann"
                                           << ""
                                           << ""
                                           << "" << -1 << qint64(-1);
    // Only data and data1 to data5 count as pieces. data6, data9 and data0 are passed over, which
    // leaves "A".
    QTest::newRow("data parts beyond five ignored")
        << "owner:ann***,***data:A***,***data6:Z***,***data9:Y***,***data0:X"
        << "ann"
        << ""
        << "A"
        << "" << -1 << qint64(-1);
    // "---" stands for an empty piece, so the result is abc + def + nothing. This is also the one
    // row with an id, and so the one for which parseRecord() expects a filled id.
    QTest::newRow("empty data pieces")
        << "owner:ann***,***data:abc***,***data1:def***,***data2:---***,***id:{x}"
        << "ann"
        << ""
        << "abcdef"
        << "" << -1 << qint64(-1);
    // A mark before the first field is skipped, whereas the same mark after a field ends the
    // record.
    QTest::newRow("leading record mark") << "***!***owner:ann***,***user:u"
                                         << "ann"
                                         << "u"
                                         << ""
                                         << "" << -1 << qint64(-1);
    // An answer whose first field is not the owner is dropped whole, even though a good owner
    // field follows.
    QTest::newRow("must begin with the owner") << "user:u***,***owner:ann***,***data:abc"
                                               << ""
                                               << ""
                                               << ""
                                               << "" << -1 << qint64(-1);
    // 192000 characters are six pieces of 32000: data and data1 to data5.
    QTest::newRow("longest data kept")
        << "owner:ann***,***data:" + QString(192000, QLatin1Char('d')) << "ann"
        << "" << QString(192000, QLatin1Char('d')) << "" << -1 << qint64(-1);
    // One character above the limit empties the whole record, owner included; the data is not cut
    // to fit.
    QTest::newRow("longer data drops the record")
        << "owner:ann***,***data:" + QString(192001, QLatin1Char('d')) << ""
        << ""
        << ""
        << "" << -1 << qint64(-1);
    QTest::newRow("no record") << "***!***"
                               << ""
                               << ""
                               << ""
                               << "" << -1 << qint64(-1);
    QTest::newRow("empty") << ""
                           << ""
                           << ""
                           << ""
                           << "" << -1 << qint64(-1);
}

void TestWzGraphicDatabaseCloud::parseRecord()
{
    QFETCH(QString, text);
    QFETCH(QString, owner);
    QFETCH(QString, user);
    QFETCH(QString, data);
    QFETCH(QString, permissions);
    QFETCH(int, product);
    QFETCH(qint64, created);
    const WzGraphicsDatabaseRecord record = WzGraphicDatabaseCloud::parseRecord(text);
    QCOMPARE(record.owner, owner);
    QCOMPARE(record.username, user);
    QCOMPARE(record.data, data);
    QCOMPARE(record.permissions, permissions);
    QCOMPARE(record.product, product);
    QCOMPARE(record.created, created);
    // The id has no column of its own. It must be empty when the text has no "id:" field or when
    // the record is expected to be dropped, which an empty expected owner tells.
    QCOMPARE(record.id.isEmpty(), !text.contains(QLatin1String("id:")) || owner.isEmpty());
}

void TestWzGraphicDatabaseCloud::notConnected()
{
    // Takes away the network gate for this test. init() does not put it back, so installGate() at
    // the end has to, or the later tests could send nothing.
    resetCloudNetworkGate();
    WzGraphicDatabaseCloud cloud;
    QSignalSpy answers(&cloud, &WzGraphicDatabaseCloud::recordAvailable);
    QVERIFY(!cloud.requestRecord(QStringLiteral("{01234567-89ab-cdef-0123-456789abcdef}")));
    QVERIFY(!cloud.deleteRecord(
        QStringLiteral("{01234567-89ab-cdef-0123-456789abcdef}"), QStringLiteral("ann")));
    // Cancelling with no request under way must do nothing, and in particular must not emit
    // recordAvailable. A refused request is reported by its return value alone.
    cloud.cancelRequest();
    QCOMPARE(answers.count(), 0);
    m_setup->installGate();
}

void TestWzGraphicDatabaseCloud::safeBase_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("safe");
    QTest::newRow("https anywhere") << "https://www.example.org" << true;
    QTest::newRow("plain http to a remote host") << "http://www.example.org" << false;
    QTest::newRow("plain http to loopback") << "http://127.0.0.1:8080" << true;
    QTest::newRow("plain http to localhost") << "http://localhost:8080" << true;
    QTest::newRow("plain http to IPv6 loopback") << "http://[::1]:8080" << true;
    // The host merely begins with the loopback address. A comparison by prefix would let it pass,
    // so the whole host has to match.
    QTest::newRow("loopback look-alike host") << "http://127.0.0.1.example.org" << false;
    // Loopback makes an exception for plain http only, not for other schemes.
    QTest::newRow("another scheme") << "ftp://127.0.0.1" << false;
    QTest::newRow("no host") << "https://" << false;
}

void TestWzGraphicDatabaseCloud::safeBase()
{
    QFETCH(QString, base);
    QFETCH(bool, safe);
    // StrictMode keeps QUrl from repairing a malformed address before it is judged.
    QCOMPARE(isSafeCloudBase(QUrl(base, QUrl::StrictMode)), safe);
    setCloudServiceBase(base);
    // init() has allowed both network and upload, so the address alone decides here.
    QCOMPARE(cloudRequestAllowed(false), safe);
}

void TestWzGraphicDatabaseCloud::updateSendsTheFieldsInOrder_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QStringList>("pieces");
    // The order in which the fields must be sent. Longer data puts data1, data2 and so on right
    // after "data", before the closing thumb and action.
    const QStringList base {
        "id", "tags", "owner", "user", "product", "permissions", "created", "meta", "data"};
    // Empty data still sends its "data" field, so the service sees the field with an empty value.
    QTest::newRow("empty data") << QString() << base;
    // Exactly 32000 characters fill one piece and must not bring an empty data1 along.
    QTest::newRow("one full piece") << QString(32000, QLatin1Char('x')) << base;
    QString awkward = QStringLiteral("Fe3+ & Cl- = FeCl3 # 100% \u00e9\u03b1\u2192 ");
    // The text is 30 characters long, so 70000 / 30 + 1 = 2334 copies give 70020 characters, cut
    // back to 70000. That makes pieces of 32000, 32000 and 6000, and the escaping is exercised
    // across the piece borders.
    awkward = awkward.repeated(70000 / awkward.size() + 1).left(70000);
    QTest::newRow("70000 awkward characters") << awkward << base + QStringList {"data1", "data2"};
}

void TestWzGraphicDatabaseCloud::updateSendsTheFieldsInOrder()
{
    QFETCH(QString, data);
    QFETCH(QStringList, pieces);
    WzGraphicDatabaseCloud cloud;
    QSignalSpy finished(&cloud, &WzGraphicDatabaseCloud::insertFinished);
    const WzGraphicsDatabaseRecord record = sampleRecord(data);
    QVERIFY(cloud.sendRecord(record));
    QVERIFY(finished.wait());

    const StandInRequest &sent = m_setup->service.requests().last();
    QCOMPARE(sent.names(), pieces + QStringList({"thumb", "action"}));
    QCOMPARE(sent.value("action"), QStringLiteral("update"));
    // Sizes are counted in characters after decoding, so the longer escaped form does not matter:
    // 0, 32000 and 32000 for the three rows.
    QCOMPARE(sent.value("data").size(), qMin<qsizetype>(data.size(), 32000));
    if (pieces.contains("data2"))
        QCOMPARE(sent.value("data2").size(), 6000);
    QCOMPARE(sent.value("created"), QStringLiteral("1700000000123"));
    // Compares the service's whole stored text, so a lost, doubled or swapped piece would show.
    QCOMPARE(m_setup->service.recordData(record.id), data);

    // The record comes back byte for byte.
    QSignalSpy answers(&cloud, &WzGraphicDatabaseCloud::recordAvailable);
    QVERIFY(cloud.requestRecord(record.id));
    QVERIFY(answers.wait());
    WzGraphicsDatabaseRecord back
        = WzGraphicDatabaseCloud::parseRecord(answers.first().first().toString());
    QCOMPARE(back, record);
}

void TestWzGraphicDatabaseCloud::tooLongRecordIsRefused()
{
    WzGraphicDatabaseCloud cloud;
    // The refusal comes before any traffic: the call returns false, the service sees no request,
    // and the user gets a single notice.
    QVERIFY(!cloud.sendRecord(sampleRecord(QString(192001, QLatin1Char('z')))));
    QCOMPARE(m_setup->service.requests().size(), 0);
    QCOMPARE(m_notices.size(), 1);
    QVERIFY(m_notices.first().contains(QLatin1String("too large")));

    QSignalSpy finished(&cloud, &WzGraphicDatabaseCloud::insertFinished);
    const WzGraphicsDatabaseRecord longest = sampleRecord(QString(192000, QLatin1Char('z')));
    QVERIFY(cloud.sendRecord(longest));
    QVERIFY(finished.wait());
    // 192000 / 32000 = 6 pieces, so the last one is data5.
    QVERIFY(m_setup->service.requests().last().names().contains("data5"));
    QCOMPARE(m_setup->service.recordData(longest.id).size(), 192000);
}

void TestWzGraphicDatabaseCloud::listComesPageByPage()
{
    CloudStandIn &service = m_setup->service;
    // Two ids a page turn the five graphics below into pages of 2, 2 and 1, hence the three pages
    // and three list requests expected further down.
    service.pageSize = 2;
    QStringList ids;
    for (int i = 0; i < 5; ++i) {
        ids << QUuid::createUuid().toString();
        service.addRecord(ids.last(), QStringLiteral("lister"), 1000 + i, QStringLiteral("d"));
    }
    // Its time lies inside the window asked for, so the owner is what keeps it out of the list.
    service.addRecord(QUuid::createUuid().toString(), QStringLiteral("other"), 1001, QString());
    WzGraphicDatabaseCloud cloud;
    QSignalSpy pages(&cloud, &WzGraphicDatabaseCloud::partialCloudListAvailable);
    QSignalSpy complete(&cloud, &WzGraphicDatabaseCloud::cloudListComplete);
    QVERIFY(cloud.requestList(QStringLiteral("lister"), QStringLiteral("u"), 0, 5000, {}, {}));
    QVERIFY(complete.wait());
    // init() does not reset the page size. It is put back before the comparisons, because a
    // failing one leaves the function at once.
    service.pageSize = 500;

    QCOMPARE(pages.size(), 3);
    QStringList listed;
    for (const QList<QVariant> &page : pages)
        listed += page.first().toStringList();
    // The ids were added with rising times 1000 to 1004, while the listing comes newest first.
    std::reverse(ids.begin(), ids.end());
    QCOMPARE(listed, ids);
    QCOMPARE(complete.size(), 1);
    QCOMPARE(service.count(libraryPath, QStringLiteral("list")), 3);
    const StandInRequest &last = service.requests().last();
    QCOMPARE(last.names(),
        QStringList({"owner", "user", "start", "stop", "action", "nextRow", "nextPartition"}));
    QCOMPARE(last.value("owner"), QStringLiteral("lister"));
    QCOMPARE(last.value("stop"), QStringLiteral("5000"));
    // Two pages of two ids went before, so the third request carries on at row 4. The first
    // request has no such place to carry on from, and its nextPartition is empty.
    QCOMPARE(last.value("nextRow"), QStringLiteral("4"));
    QCOMPARE(service.requests().first().value("nextPartition"), QString());

    // A window without graphics ends the listing at once.
    QVERIFY(cloud.requestList(QStringLiteral("nobody"), QString(), 0, 5000, {}, {}));
    QVERIFY(complete.wait());
    // The count is still the three pages of the first listing: an empty window emits
    // cloudListComplete without a partialCloudListAvailable.
    QCOMPARE(pages.size(), 3);
}

void TestWzGraphicDatabaseCloud::secondRequestOfAKindIsRefused()
{
    // A stalled path keeps each request pending, so the second get really meets an unfinished
    // first one.
    m_setup->service.stalledPath = libraryPath;
    WzGraphicDatabaseCloud cloud;
    const QString id = QUuid::createUuid().toString();
    QVERIFY(cloud.requestRecord(id));
    QVERIFY(!cloud.requestRecord(id));
    // Other kinds have their own reply.
    QVERIFY(cloud.deleteRecord(id, QStringLiteral("ann")));
    // A cancelled get makes room for the next one and never answers.
    QSignalSpy answers(&cloud, &WzGraphicDatabaseCloud::recordAvailable);
    cloud.cancelRequest();
    QVERIFY(cloud.requestRecord(id));
    cloud.cancelRequest();
    // Runs the event loop for a moment, so that a late signal from a cancelled request would be
    // caught.
    QTest::qWait(50);
    QCOMPARE(answers.size(), 0);
}

void TestWzGraphicDatabaseCloud::timedOutRequestEndsIt()
{
    m_setup->service.stalledPath = libraryPath;
    setCloudRequestTimeout(200);
    WzGraphicDatabaseCloud cloud;
    QSignalSpy answers(&cloud, &WzGraphicDatabaseCloud::recordAvailable);
    QSignalSpy failures(&cloud, &WzGraphicDatabaseCloud::requestFailed);
    QVERIFY(cloud.requestRecord(QUuid::createUuid().toString()));
    QVERIFY(cloud.requestList(QStringLiteral("ann"), QString(), 0, 10, {}, {}));
    // Both the get and the list must fail, each with its own signal. Only the get also emits
    // recordAvailable, which is why one answer is expected next to two failures.
    QTRY_COMPARE_WITH_TIMEOUT(failures.size(), 2, 5000);
    // The waiting caller hears an empty answer, and the next request may go.
    QCOMPARE(answers.size(), 1);
    QVERIFY(answers.first().first().toString().isEmpty());
    m_setup->service.stalledPath.clear();
    QVERIFY(cloud.requestRecord(QUuid::createUuid().toString()));
    QVERIFY(answers.wait());
}

void TestWzGraphicDatabaseCloud::replySizeIsBounded_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("exactly the largest") << maximumCloudReplyBytes << true;
    QTest::newRow("one byte more") << maximumCloudReplyBytes + 1 << false;
}

void TestWzGraphicDatabaseCloud::replySizeIsBounded()
{
    QFETCH(qint64, size);
    QFETCH(bool, accepted);
    // The filler is plain ASCII, one byte a character, so the length of the text received equals
    // the size of the body.
    FixedAnswerServer server(FixedAnswerServer::okReply(QByteArray(size, 'r')));
    setCloudServiceBase(server.base());
    WzGraphicDatabaseCloud cloud;
    QSignalSpy answers(&cloud, &WzGraphicDatabaseCloud::recordAvailable);
    QVERIFY(cloud.requestRecord(QUuid::createUuid().toString()));
    QVERIFY(answers.wait(10000));
    // A reply over the limit is answered with an empty text, not with its first part.
    QCOMPARE(answers.first().first().toString().size(), accepted ? size : 0);
}

void TestWzGraphicDatabaseCloud::nothingGoesOutWithoutPermission()
{
    WzGraphicDatabaseCloud cloud;
    const WzGraphicsDatabaseRecord record = sampleRecord(QStringLiteral("d"));
    setUploadAllowed(false);
    QVERIFY(!cloud.sendRecord(record));
    // Reading one's own library is not an upload.
    QVERIFY(cloud.requestRecord(record.id));
    cloud.cancelRequest();
    setUploadAllowed(true);
    // With the network switched off, reading is refused as well; the upload switch above held back
    // sending only.
    setNetworkAllowed(false);
    QVERIFY(!cloud.sendRecord(record));
    QVERIFY(!cloud.requestList(QStringLiteral("ann"), QString(), 0, 10, {}, {}));
    setNetworkAllowed(true);
    setCloudServiceBase(QStringLiteral("http://www.example.org"));
    QVERIFY(!cloud.sendRecord(record));
    QTest::qWait(20);
    QCOMPARE(m_setup->service.count(libraryPath, QStringLiteral("update")), 0);
}

// Runs on a QCoreApplication: sockets and signal spies need an event loop, but no window system.
QTEST_GUILESS_MAIN(TestWzGraphicDatabaseCloud)

#include "tst_wzgraphicdatabasecloud.moc"
