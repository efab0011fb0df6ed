/*
 * Tests two gates on files that other programs leave in shared folders: a path check, and a reader
 * that accepts the user's own regular files. A temporary root holds an exchange folder, a second
 * folder for documents and links leading to the second one, and both tests share that tree. The
 * path rows change nothing on disk, while the reader test writes request.txt and, when run as
 * root, gives it to another user.
 */
#include "ExchangeFileChecks.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// A short write counts as failure, like a failed open. The file closes on return, so its content
// is complete for the next reader.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// What the program takes from files that other programs leave in shared folders.
class TestExchangeFileChecks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void allowedPaths_data();
    void allowedPaths();
    void ownFilesOnlyAreRead();

private:
    QTemporaryDir m_root;
    QString m_exchange;
    QString m_elsewhere;
};

void TestExchangeFileChecks::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_exchange = m_root.filePath("exchange");
    m_elsewhere = m_root.filePath("elsewhere");
    QVERIFY(QDir().mkpath(m_exchange));
    QVERIFY(QDir().mkpath(m_elsewhere));
    QVERIFY(writeBytes(m_elsewhere + "/Report.docx", "PK"));
    QVERIFY(writeBytes(m_elsewhere + "/notes.txt", "text"));
    // The three links lead out of the exchange folder, from a document's suffix to a text file,
    // and from the exchange folder into the whole second folder.
    QVERIFY(QFile::link(m_elsewhere + "/notes.txt", m_exchange + "/linked.txt"));
    QVERIFY(QFile::link(m_elsewhere + "/notes.txt", m_elsewhere + "/Linked.docx"));
    QVERIFY(QFile::link(m_elsewhere, m_exchange + "/folderLink"));
}

void TestExchangeFileChecks::allowedPaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("new file in the folder") << m_exchange + "/answer.txt" << true;
    QTest::newRow("the folder itself") << m_exchange << true;
    QTest::newRow("own document elsewhere") << m_elsewhere + "/Report.docx" << true;
    QTest::newRow("new document elsewhere") << m_elsewhere + "/New.docx" << true;
    QTest::newRow("suffix in other case") << m_elsewhere + "/Report.DOCX" << true;
    QTest::newRow("other file elsewhere") << m_elsewhere + "/notes.txt" << false;
    QTest::newRow("link out of the folder") << m_exchange + "/linked.txt" << false;
    QTest::newRow("through a folder link") << m_exchange + "/folderLink/notes.txt" << false;
    QTest::newRow("document that is a link") << m_elsewhere + "/Linked.docx" << false;
    QTest::newRow("climbing out") << m_exchange + "/../elsewhere/notes.txt" << false;
    QTest::newRow("document in a missing folder") << m_elsewhere + "/none/New.docx" << false;
    QTest::newRow("document outside the document folders") << m_root.filePath("New.docx") << false;
    QTest::newRow("relative") << "Report.docx" << false;
    QTest::newRow("empty") << "" << false;
    // "exchange2" begins with the same characters as "exchange", so a plain text prefix comparison
    // would let this path in.
    QTest::newRow("prefix of the folder name") << m_exchange + "2/answer.txt" << false;
}

void TestExchangeFileChecks::allowedPaths()
{
    QFETCH(QString, path);
    QFETCH(bool, allowed);
    QCOMPARE(isAllowedExchangePath(path, {m_exchange}, {m_elsewhere}, {"docx"}), allowed);
}

void TestExchangeFileChecks::ownFilesOnlyAreRead()
{
    const QString request = m_exchange + "/request.txt";
    QVERIFY(writeBytes(request, "Job:Edit\r\nInline:1\r\n"));
    // Starts as true so that the check below proves the call cleared it.
    bool refused = true;
    QCOMPARE(readOwnExchangeFile(request, 100, &refused), QStringLiteral("Job:Edit\nInline:1\n"));
    QVERIFY(!refused);
    QVERIFY(isOwnRegularFile(request));

    // A missing file also gives an empty text but is no refusal; the flag tells the two cases
    // apart.
    QCOMPARE(readOwnExchangeFile(m_exchange + "/missing.txt", 100, &refused), QString());
    QVERIFY(!refused);

    // The file has 20 bytes, over the limit of 10, and gives nothing at all instead of its first
    // 10 bytes.
    QCOMPARE(readOwnExchangeFile(request, 10, &refused), QString());
    QVERIFY(refused);
    QCOMPARE(readOwnExchangeFile(m_exchange + "/linked.txt", 100, &refused), QString());
    QVERIFY(refused);
    QVERIFY(!isOwnRegularFile(m_exchange + "/linked.txt"));
    QCOMPARE(readOwnExchangeFile(m_exchange, 100, &refused), QString());
    QVERIFY(refused);

    if (::geteuid() != 0)
        QSKIP("Only root can give a file to another user");
    // This step comes last because the checks above need the file to belong to the user running
    // the test.
    QCOMPARE(::chown(QFile::encodeName(request).constData(), 4242, 4242), 0);
    QVERIFY(!isOwnRegularFile(request));
    QCOMPARE(readOwnExchangeFile(request, 100, &refused), QString());
    QVERIFY(refused);
}

QTEST_GUILESS_MAIN(TestExchangeFileChecks)
#include "tst_exchangefilechecks.moc"
