#include "WordFileCompression.h"

#include "ZipArchiveBuilder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <private/qzipreader_p.h>

namespace {

const QByteArray documentXml
    = QByteArrayLiteral("<w:document><w:body><w:p>A paragraph, and another paragraph.</w:p>"
                        "</w:body></w:document>");

} // namespace

// The document is outside input: whatever sizes its archive claims, the copy is made only from
// what the file holds, and a claim the file cannot hold refuses the document before anything is
// unpacked.
class TestWordFileCompression : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void claimedSizes_data();
    void claimedSizes();

private:
    QTemporaryDir m_folder;
};

void TestWordFileCompression::initTestCase()
{
    QVERIFY(m_folder.isValid());
}

void TestWordFileCompression::claimedSizes_data()
{
    QTest::addColumn<bool>("deflate");
    QTest::addColumn<qint64>("claimedPackedSize");
    QTest::addColumn<qint64>("claimedSize");
    QTest::addColumn<bool>("compressed");

    const qint64 packedTrue = -1;
    const qint64 sizeTrue = -1;
    QTest::newRow("stored, true sizes") << false << packedTrue << sizeTrue << true;
    QTest::newRow("deflated, true sizes") << true << packedTrue << sizeTrue << true;
    // One flipped bit of the compressed size. The data still follows the local header whole, so
    // the reader used to take it after reserving the claimed size.
    QTest::newRow("stored, compressed size with bit 28 flipped")
        << false << qint64(documentXml.size()) + (qint64(1) << 28) << sizeTrue << false;
    QTest::newRow("deflated, compressed size with bit 30 flipped")
        << true << qint64(zipTestDeflate(documentXml).size()) + (qint64(1) << 30) << sizeTrue
        << false;
    QTest::newRow("compressed size one past the file")
        << false << qint64(buildZipArchive({{"word/document.xml", documentXml}}).size() + 1)
        << sizeTrue << false;
    QTest::newRow("unpacked size beyond what deflate makes of the file")
        << true << packedTrue << qint64(200) * 1024 * 1024 << false;
    QTest::newRow("unpacked size beyond the entry limit")
        << true << packedTrue << qint64(0xFFFFFFFF) << false;
}

void TestWordFileCompression::claimedSizes()
{
    QFETCH(bool, deflate);
    QFETCH(qint64, claimedPackedSize);
    QFETCH(qint64, claimedSize);
    QFETCH(bool, compressed);

    ZipTestEntry entry {"word/document.xml", documentXml, deflate};
    entry.claimedPackedSize = claimedPackedSize;
    entry.claimedSize = claimedSize;
    const QString source = m_folder.filePath(QStringLiteral("claims.docx"));
    const QString target = m_folder.filePath(QStringLiteral("claims (compressed).docx"));
    QFile::remove(target);
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(buildZipArchive({entry}));
    file.close();

    QCOMPARE(compressWordFile(source, target), compressed);
    QCOMPARE(QFile::exists(target), compressed);
    if (compressed) {
        QZipReader reader(target);
        QCOMPARE(reader.fileData(QStringLiteral("word/document.xml")), documentXml);
    }
}

QTEST_GUILESS_MAIN(TestWordFileCompression)
#include "tst_wordfilecompression.moc"
