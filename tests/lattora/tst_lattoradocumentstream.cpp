/*
 * Checks the bytes of a Lattora document and how they are read back, working on memory buffers
 * without any collection widget. writeDocument() calls the writer functions in file order, and
 * readBytes() hands bytes to readLattoraDocument(), which fills a LattoraDocumentContents and
 * returns a result code. Round trips and stored fixtures cover the accepted forms; the refusal
 * tests cut a document short or overwrite bytes located with offsetOf(). Reading also sets global
 * state about the document's version and form, and one test compares that state after two reads.
 */
#include "LattoraDocumentStream.h"

#include "ProcessValues.h"
#include "TestData.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

namespace {

// An unreadable fixture gives an empty array instead of failing, so a test that loops over the
// bytes has to check for that itself.
QByteArray fixture(const QString &name)
{
    QFile file(testDataPath(QStringLiteral("lattora/") + name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// The bytes are copied because QBuffer wants a non-const array. The defaults are the options a
// graphic keeps where the document supplies none that are used.
LattoraReadResult readBytes(const QByteArray &bytes, LattoraDocumentContents &contents,
    const WzLOptions &defaults = WzLOptions())
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return readLattoraDocument(buffer, contents, defaults);
}

// Stores a text with its four-byte length in front, in the stream version of the document.
// "LattoraWidget" has 13 characters, so it takes 4 + 26 = 30 bytes.
QByteArray streamed(const QString &text)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(LattoraDocument::streamVersion);
    stream << text;
    return bytes;
}

// Three structure graphics: turned, reflected, clicked and with options changed.
std::vector<LattoraGraphicRecord> threeGraphics()
{
    std::vector<LattoraGraphicRecord> graphics(3);
    graphics[0].formula = QStringLiteral("CH3COOH");
    graphics[0].data.m_typed = graphics[0].formula;
    graphics[0].data.m_rotate[0] = 90;
    // Must match the number of click entries filled below.
    graphics[0].data.m_numClicks = 2;
    graphics[0].data.m_clicks[0].m_ItemID = 3;
    graphics[0].data.m_clicks[1].m_ItemID = 5;
    graphics[0].data.m_clicks[1].shift = 1;
    graphics[0].options.ShowChargeOption = 2;
    graphics[0].options.fontColor.color = QColor(10, 20, 30);
    graphics[1].formula = QStringLiteral("NH4+ + Cl-");
    graphics[1].data.m_typed = graphics[1].formula;
    graphics[1].data.m_reverse[1] = 1;
    graphics[1].data.m_reverseH[0] = 1;
    graphics[1].options.BenzeneSize = 70;
    graphics[1].options.HideHydrogenBond = true;
    graphics[2].formula = QStringLiteral("C6H6");
    // The third graphic's structure data stays as constructed, so the round trip also covers a
    // record nobody has touched.
    graphics[2].options.wzmOptions.EquilibriumArrow = 3;
    return graphics;
}

// The order of the writer calls is the layout of the file: header, collection start, graphics,
// collection end, window. No call can be moved without changing the format.
QByteArray writeDocument(quint8 target, const QString &connected, qint32 current)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(LattoraDocument::streamVersion);
    writeLattoraDocumentHeader(stream, target, connected);
    const auto graphics = threeGraphics();
    // The count stands before the graphics, so it must equal the number of records written in the
    // loop. The current index comes only after them, with the collection's end.
    writeLattoraCollectionStart(stream, qint32(graphics.size()));
    for (const LattoraGraphicRecord &graphic : graphics)
        writeLattoraGraphicRecord(stream, graphic.formula, graphic.options, graphic.data);
    writeLattoraCollectionEnd(stream, current);
    writeLattoraDocumentWindow(stream, QByteArray("geometry"), QByteArray("state"));
    return bytes;
}

// Where a text stands in the document, as the stream stores it.
qsizetype offsetOf(const QByteArray &bytes, const QString &text, int occurrence = 0)
{
    // Starting at -1 makes the first search begin at byte 0, and each later one begins a byte
    // after the last hit. The length in front is part of the search, so "LattoraWidget" is not
    // found inside the end marker "/LattoraWidget/", whose length differs.
    qsizetype at = -1;
    for (int i = 0; i <= occurrence; ++i)
        at = bytes.indexOf(streamed(text), at + 1);
    return at;
}

} // namespace

class TestLattoraDocumentStream : public QObject
{
    Q_OBJECT

private slots:
    void documentBeginsAsLaidOut();
    void threeGraphicsReadBackEqual();
    void frozenDocumentOpens();
    void frozenLegacyDocumentOpens();
    void headerlessCollectionIsRead();
    void collectionOfVersionZeroKeepsTheGraphics();
    void readersSetTheDocumentReadingState();

    void versionBytes_data();
    void versionBytes();
    void filesWithoutADocumentAreRefused_data();
    void filesWithoutADocumentAreRefused();
    void everyCutOffDocumentIsRefused_data();
    void everyCutOffDocumentIsRefused();
    void countBeyondTheFileIsRefusedAtOnce();
    void misplacedNamesAndMarkersAreRefused_data();
    void misplacedNamesAndMarkersAreRefused();
};

void TestLattoraDocumentStream::documentBeginsAsLaidOut()
{
    const QByteArray bytes = writeDocument(9, QStringLiteral("C:/a.docx"), 2);
    // A four-byte 6, three bytes starting with the version 0x18, which is 24, and then the output
    // target 9.
    QByteArray expected = QByteArray::fromHex("00000006"
                                              "18091A"
                                              "09");
    expected += streamed(QStringLiteral("C:/a.docx"));
    expected += streamed(QStringLiteral("LattoraCollection")) + QByteArray::fromHex("01 00000003");
    expected += streamed(QStringLiteral("LattoraWidget")) + QByteArray::fromHex("02");
    expected += streamed(QStringLiteral("CH3COOH")) + streamed(QStringLiteral("WzLOptions"));
    QCOMPARE(bytes.left(expected.size()).toHex(' '), expected.toHex(' '));
    // The structure data follows the options record, and the graphic's end marker follows it.
    const qsizetype data = offsetOf(bytes, QStringLiteral("WzChemicalStructureData"));
    QVERIFY(data > offsetOf(bytes, QStringLiteral("/WzLOptions/")));
    // The graphic's end marker has to begin at the very byte where the structure data's end marker
    // stops, with nothing between them.
    QCOMPARE(offsetOf(bytes, QStringLiteral("/LattoraWidget/")),
        offsetOf(bytes, QStringLiteral("/WzChemicalStructureData/"))
            + streamed(QStringLiteral("/WzChemicalStructureData/")).size());
    // From the back, the file holds the current index 2, the collection's end marker and two byte
    // arrays, each with its length in front: 8 for "geometry" and 5 for "state".
    QVERIFY(bytes.endsWith(QByteArray::fromHex("00000002")
        + streamed(QStringLiteral("/LattoraCollection/")) + QByteArray::fromHex("00000008")
        + "geometry" + QByteArray::fromHex("00000005") + "state"));
}

void TestLattoraDocumentStream::threeGraphicsReadBackEqual()
{
    LattoraDocumentContents contents;
    // The target, the path and the index differ from the previous test's, so none of them can pass
    // as a fixed value.
    QCOMPARE(readBytes(writeDocument(12, QStringLiteral("/home/a/b.pages"), 1), contents),
        LattoraReadResult::Read);
    QCOMPARE(contents.form, LattoraDocumentForm::Document);
    QCOMPARE(contents.outputTarget, quint8(12));
    QCOMPARE(contents.connectedFile, QStringLiteral("/home/a/b.pages"));
    QCOMPARE(contents.geometry, QByteArray("geometry"));
    QCOMPARE(contents.state, QByteArray("state"));
    QCOMPARE(contents.currentIndex, 1);
    // True for a collection that lists its graphics; the record of version 0 tested further down
    // gives false.
    QVERIFY(contents.replacesGraphics);
    const auto written = threeGraphics();
    QCOMPARE(contents.graphics.size(), written.size());
    // Formula, options and data are compared apart, so a failure names the part that was not read
    // back.
    for (size_t i = 0; i < written.size(); ++i) {
        QCOMPARE(contents.graphics[i].formula, written[i].formula);
        QVERIFY(contents.graphics[i].options == written[i].options);
        QVERIFY(contents.graphics[i].data == written[i].data);
    }
    QCOMPARE(contents.graphics[0].data.m_clicks[1].shift, 1);
}

void TestLattoraDocumentStream::frozenDocumentOpens()
{
    WzLOptions defaults;
    // An unusual benzene size marks the defaults, so options kept from them can be told from
    // options read out of the file.
    defaults.BenzeneSize = 61;
    LattoraDocumentContents contents;
    QCOMPARE(readBytes(fixture(QStringLiteral("three-structures.wzl")), contents, defaults),
        LattoraReadResult::Read);
    QCOMPARE(contents.outputTarget, quint8(9));
    QCOMPARE(contents.connectedFile, QStringLiteral("C:/docs/report.docx"));
    QCOMPARE(contents.geometry, QByteArray("geometry"));
    QCOMPARE(contents.currentIndex, 2);
    QCOMPARE(contents.graphics.size(), size_t(3));

    const LattoraGraphicRecord &first = contents.graphics[0];
    QCOMPARE(first.formula, QStringLiteral("CH3COOH"));
    QCOMPARE(first.data.m_typed, QStringLiteral("CH3COOH"));
    QCOMPARE(first.data.m_rotate[0], 90);
    QCOMPARE(first.data.m_reverse[0], 1);
    QCOMPARE(first.data.m_numClicks, 2);
    QCOMPARE(first.data.m_clicks[1].m_ItemID, 5);
    QCOMPARE(first.data.m_clicks[1].shift, 1);
    // The older options record is skipped: the graphic keeps the options it was given.
    QCOMPARE(first.options.BenzeneSize, 61);

    // A graphic record of version 1 keeps a new graphic's state, and the one after it is read
    // from its first byte.
    QCOMPARE(contents.graphics[1].formula, QString());
    // An empty formula alone could also come from a record that was misread; the untouched clicks
    // and the default options rule that out.
    QCOMPARE(contents.graphics[1].data.m_numClicks, 0);
    QCOMPARE(contents.graphics[1].options.BenzeneSize, 61);
    // Correct values here show that the reader skipped exactly the bytes of the older record
    // before it.
    QCOMPARE(contents.graphics[2].formula, QStringLiteral("NH4+ + Cl-"));
    QCOMPARE(contents.graphics[2].data.m_rotate[1], 270);
    QCOMPARE(contents.graphics[2].data.m_reverseH[1], 1);
}

void TestLattoraDocumentStream::frozenLegacyDocumentOpens()
{
    WzLOptions defaults;
    // The family given here has to survive reading.
    defaults.fontColor.font.setFamily(QStringLiteral("Courier"));
    LattoraDocumentContents contents;
    QCOMPARE(readBytes(fixture(QStringLiteral("legacy-structure.wzl")), contents, defaults),
        LattoraReadResult::Read);
    // The old form holds a single graphic and no list, so the graphic is expected at index 0 and
    // as the current one.
    QCOMPARE(contents.form, LattoraDocumentForm::LegacyGraphic);
    QCOMPARE(contents.graphics.size(), size_t(1));
    QCOMPARE(contents.currentIndex, 0);
    const LattoraGraphicRecord &graphic = contents.graphics[0];
    QCOMPARE(graphic.formula, QStringLiteral("CH4"));
    QCOMPARE(graphic.data.m_rotate[0], 90);
    QCOMPARE(graphic.data.m_reverse[1], 1);
    QCOMPARE(graphic.data.m_numClicks, 1);
    QCOMPARE(graphic.data.m_clicks[0].m_ItemID, 4);
    QCOMPARE(graphic.data.m_clicks[0].shift, 1);
    // The old finer units: 1200 / 30, 400 / 20, 1200 / 20, 700 / 100, 100 / 20, 45 / 15.
    QCOMPARE(graphic.options.StructuralBondLen, 40);
    // Each option has its own divisor, so they cannot be converted by one common factor: the bond
    // length is divided by 30, this one by 20 and the spacing by 100.
    QCOMPARE(graphic.options.NonStructBondLen, 20);
    QCOMPARE(graphic.options.BenzeneSize, 60);
    QCOMPARE(graphic.options.Spacing, 7);
    QCOMPARE(graphic.options.DotSize, 5);
    QCOMPARE(graphic.options.LineWidth, 3.0);
    QCOMPARE(graphic.options.ShowChargeOption, 2);
    QVERIFY(graphic.options.HideHydrogenBond);
    QCOMPARE(graphic.options.wzmOptions.EquilibriumArrow, 2);
    // The old record has no font: the new graphic's stays.
    QCOMPARE(graphic.options.fontColor.font.family(), QStringLiteral("Courier"));
}

void TestLattoraDocumentStream::headerlessCollectionIsRead()
{
    // A collection record behind four bytes of another header.
    const QByteArray document = writeDocument(0, QString(), 0);
    const qsizetype collection = offsetOf(document, QStringLiteral("LattoraCollection"));
    // The end is taken after the marker, so the slice holds the whole collection record but
    // neither the document header nor the window part.
    const qsizetype end = offsetOf(document, QStringLiteral("/LattoraCollection/"))
        + streamed(QStringLiteral("/LattoraCollection/")).size();
    // A four-byte 1 stands where a document has its 6, so the reader must recognise the record by
    // the collection's name.
    const QByteArray bytes
        = QByteArray::fromHex("00000001") + document.mid(collection, end - collection);
    LattoraDocumentContents contents;
    QCOMPARE(readBytes(bytes, contents), LattoraReadResult::Read);
    QCOMPARE(contents.form, LattoraDocumentForm::HeaderlessCollection);
    QCOMPARE(contents.graphics.size(), size_t(3));
    QCOMPARE(contents.graphics[1].formula, QStringLiteral("NH4+ + Cl-"));
}

void TestLattoraDocumentStream::collectionOfVersionZeroKeepsTheGraphics()
{
    // A valid header with target 0 and a null connected file, so only the collection record is
    // unusual.
    QByteArray bytes = QByteArray::fromHex("00000006 18091A 00") + streamed(QString());
    bytes += streamed(QStringLiteral("LattoraCollection")) + QByteArray::fromHex("00");
    // Two zero lengths follow directly on the version byte, with no graphic and no end marker.
    bytes += QByteArray::fromHex("00000000 00000000");
    LattoraDocumentContents contents;
    QCOMPARE(readBytes(bytes, contents), LattoraReadResult::Read);
    // The read succeeds with an empty list, so this flag is the only thing that tells a caller to
    // keep its graphics instead of clearing them.
    QVERIFY(!contents.replacesGraphics);
    QVERIFY(contents.graphics.empty());
}

void TestLattoraDocumentStream::readersSetTheDocumentReadingState()
{
    LattoraDocumentContents contents;
    // Reset first, so that a version left behind by another test cannot make the check pass.
    setDocumentFileVersion(0);
    readBytes(fixture(QStringLiteral("legacy-structure.wzl")), contents);
    // The old form sets version 1 and clears the stream form flag; the current form, read next,
    // sets 2 and raises it. Reading them in this order shows both values changing.
    QCOMPARE(documentFileVersion(), 1);
    QVERIFY(!currentStreamForm());
    readBytes(fixture(QStringLiteral("three-structures.wzl")), contents);
    QCOMPARE(documentFileVersion(), 2);
    QVERIFY(currentStreamForm());
}

// The rows lie on both sides of the limit: up to 24 is read, from 25 on is newer. 128 and 255
// would be negative in a signed byte and pass as old, so the comparison has to be unsigned.
void TestLattoraDocumentStream::versionBytes_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<LattoraReadResult>("result");
    QTest::newRow("0") << 0 << LattoraReadResult::Read;
    QTest::newRow("23") << 23 << LattoraReadResult::Read;
    QTest::newRow("24, this program's") << 24 << LattoraReadResult::Read;
    QTest::newRow("25") << 25 << LattoraReadResult::Newer;
    QTest::newRow("127") << 127 << LattoraReadResult::Newer;
    QTest::newRow("128, negative as a signed byte") << 128 << LattoraReadResult::Newer;
    QTest::newRow("255") << 255 << LattoraReadResult::Newer;
}

void TestLattoraDocumentStream::versionBytes()
{
    QFETCH(int, version);
    QFETCH(LattoraReadResult, result);
    QByteArray bytes = writeDocument(0, QString(), 0);
    // The version follows the four-byte number at the start of the document.
    bytes[4] = char(version);
    LattoraDocumentContents contents;
    QCOMPARE(readBytes(bytes, contents), result);
    // A newer document yields no graphics, although the rest of its bytes are intact and could be
    // read.
    QCOMPARE(contents.graphics.size(), result == LattoraReadResult::Read ? size_t(3) : size_t(0));
}

void TestLattoraDocumentStream::filesWithoutADocumentAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    // One byte short of the number every form begins with.
    QTest::newRow("three bytes") << QByteArray::fromHex("000000");
    QTest::newRow("text") << QByteArray("Some notes about methane, nothing else.");
    // The tag counts only with its length byte in front. The size of 11 is given because the bytes
    // end in a zero: four letters, five of the tag and two more.
    QTest::newRow("the letters without their length byte") << QByteArray("xxxxWzLq1\x01\x00", 11);
    // Built like a document, but with 2 as its first number and the name of another collection.
    QTest::newRow("a Molvane document") << (QByteArray::fromHex("00000002 18091A 00 00000000")
        + streamed(QStringLiteral("MolvaneCollection")));
}

// The result has to be NotADocument and not Damaged, so that a caller can tell a foreign file from
// a broken one.
void TestLattoraDocumentStream::filesWithoutADocumentAreRefused()
{
    QFETCH(QByteArray, bytes);
    LattoraDocumentContents contents;
    QCOMPARE(readBytes(bytes, contents), LattoraReadResult::NotADocument);
    QVERIFY(contents.graphics.empty());
}

void TestLattoraDocumentStream::everyCutOffDocumentIsRefused_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::newRow("current") << writeDocument(3, QStringLiteral("C:/x.docx"), 0);
    QTest::newRow("frozen") << fixture(QStringLiteral("three-structures.wzl"));
    QTest::newRow("legacy") << fixture(QStringLiteral("legacy-structure.wzl"));
}

void TestLattoraDocumentStream::everyCutOffDocumentIsRefused()
{
    QFETCH(QByteArray, document);
    // An unreadable fixture would be empty, the loop would not run once, and the test would pass
    // without having checked anything.
    QVERIFY(!document.isEmpty());
    // Tries every length from 0 to one byte short of the whole. Either kind of refusal will do,
    // since a very short piece cannot be recognised and a longer one is damaged.
    for (qsizetype length = 0; length < document.size(); ++length) {
        LattoraDocumentContents contents;
        const LattoraReadResult result = readBytes(document.left(length), contents);
        // The message gives the length at which a cut document was accepted.
        QVERIFY2(result != LattoraReadResult::Read, qPrintable(QString::number(length)));
    }
}

void TestLattoraDocumentStream::countBeyondTheFileIsRefusedAtOnce()
{
    QByteArray bytes = writeDocument(0, QString(), 0);
    // The count follows the collection's name and its version byte. The name has 17 characters, so
    // it takes 4 + 34 = 38 bytes and the count begins 39 bytes after the name's start.
    const qsizetype count = offsetOf(bytes, QStringLiteral("LattoraCollection"))
        + streamed(QStringLiteral("LattoraCollection")).size() + 1;
    // The largest signed count, then -1, then 4096, which looks possible but is more than the file
    // can hold.
    for (const QByteArray &value : {QByteArray::fromHex("7fffffff"),
             QByteArray::fromHex("ffffffff"), QByteArray::fromHex("00001000")}) {
        // Four bytes replace four, so the position stays right for the next value.
        bytes.replace(count, 4, value);
        LattoraDocumentContents contents;
        QCOMPARE(readBytes(bytes, contents), LattoraReadResult::Damaged);
        // The count must be checked before memory is reserved for it; a small capacity shows that
        // no space for thousands of records was set aside.
        QVERIFY(contents.graphics.capacity() < 100);
    }
}

// Occurrences count from 0, so 1 means the second place where the text is stored. Each replacement
// changes one letter and keeps the length, which leaves the rest of the document where it was.
void TestLattoraDocumentStream::misplacedNamesAndMarkersAreRefused_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("occurrence");
    QTest::newRow("collection name") << "LattoraCollection"
                                     << "LattoraCollectiom" << 0;
    QTest::newRow("collection end marker") << "/LattoraCollection/"
                                           << "/LattoraCollectiom/" << 0;
    QTest::newRow("second graphic's name") << "LattoraWidget"
                                           << "LattoraWidgex" << 1;
    QTest::newRow("first graphic's end marker") << "/LattoraWidget/"
                                                << "/LattoraWidgex/" << 0;
    QTest::newRow("options name") << "WzLOptions"
                                  << "WzLOptionz" << 2;
    QTest::newRow("structure data name") << "WzChemicalStructureData"
                                         << "WzChemicalStructureDatx" << 0;
    QTest::newRow("click record end marker") << "/WzClickRecord/"
                                             << "/WzClickRecorx/" << 1;
}

void TestLattoraDocumentStream::misplacedNamesAndMarkersAreRefused()
{
    QFETCH(QString, written);
    QFETCH(QString, replacement);
    QFETCH(int, occurrence);
    QByteArray bytes = writeDocument(0, QString(), 0);
    const qsizetype at = offsetOf(bytes, written, occurrence);
    // A text that is not found gives -1. None of these can stand at 0 either, because the header
    // comes first.
    QVERIFY(at > 0);
    bytes.replace(at, streamed(written).size(), streamed(replacement));
    LattoraDocumentContents contents;
    // The result is Damaged even for a wrong collection name, because the header has already
    // identified the file as a Lattora document.
    QCOMPARE(readBytes(bytes, contents), LattoraReadResult::Damaged);
}

// Starts the tests with a core application only, so a test that creates a widget cannot be added
// here without changing this macro.
QTEST_GUILESS_MAIN(TestLattoraDocumentStream)
#include "tst_lattoradocumentstream.moc"
