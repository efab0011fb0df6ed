#include "WzGraphicDatabaseCloud.h"

#include <QSignalSpy>
#include <QTest>

class TestWzGraphicDatabaseCloud : public QObject
{
    Q_OBJECT

private slots:
    void parseRecord_data();
    void parseRecord();
    void notConnected();
};

void TestWzGraphicDatabaseCloud::parseRecord_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("permissions");
    QTest::addColumn<int>("product");
    QTest::addColumn<qint64>("created");
    QTest::newRow("whole answer")
        << "owner:ann***,***user:a1***,***tags:t***,***meta:m***,***created:1700000000000***,***"
           "data:AB***,***data2:EF***,***data1:CD***,***thumb:T(***,***permissions:public***,***"
           "product:2***!***trailing:x"
        << "ann"
        << "a1"
        << "ABCDEF"
        << "public" << 2 << qint64(1700000000000);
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
    QTest::newRow("data parts beyond five ignored")
        << "owner:ann***,***data:A***,***data6:Z***,***data9:Y***,***data0:X"
        << "ann"
        << ""
        << "A"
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
    QVERIFY(record.id.isEmpty());
}

void TestWzGraphicDatabaseCloud::notConnected()
{
    WzGraphicDatabaseCloud cloud;
    QSignalSpy answers(&cloud, &WzGraphicDatabaseCloud::recordAvailable);
    QVERIFY(!cloud.requestRecord(QStringLiteral("{01234567-89ab-cdef-0123-456789abcdef}")));
    QVERIFY(!cloud.deleteRecord(
        QStringLiteral("{01234567-89ab-cdef-0123-456789abcdef}"), QStringLiteral("ann")));
    cloud.cancelRequest();
    QCOMPARE(answers.count(), 0);
}

QTEST_GUILESS_MAIN(TestWzGraphicDatabaseCloud)

#include "tst_wzgraphicdatabasecloud.moc"
