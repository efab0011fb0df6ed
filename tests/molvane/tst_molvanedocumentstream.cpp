/*
 * Writes molvane documents into memory, reads them back and checks both the bytes and the result
 * code. The round trip runs through writeDocument() and readBytes(), while stored fixtures cover
 * the older forms that the writer no longer produces. The refusal tests start from good bytes,
 * spoil a single thing such as the version, the length, a count or an end marker, and expect the
 * reader to name the kind of failure. Reading also sets process-wide state about the document
 * version, which has a test of its own.
 */
#include "MolvaneDocumentStream.h"

#include "ProcessValues.h"
#include "TemporaryUserFolders.h"
#include "TestData.h"

#include <QBuffer>
#include <QFile>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Returns an empty array when the file can't be opened. An empty file is itself a case the reader
// refuses, so callers that need real content check for it before reading.
QByteArray fixture(const QString &name)
{
    QFile file(testDataPath(QStringLiteral("molvane/") + name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

MolvaneReadResult readBytes(const QByteArray &bytes, MolvaneDocumentContents &contents)
{
    // QBuffer takes a pointer to a modifiable array, so the const input is copied; the copy is
    // declared first and outlives the buffer.
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    // These defaults matter for legacy files, which are turned into entry HTML here: a 12 pt font
    // at a view zoom of 1.5 comes out as 18 pt.
    WzMOptions defaults;
    defaults.Font = QFont(QStringLiteral("Times New Roman"), 12);
    return readMolvaneDocument(buffer, contents, defaults, 1.5);
}

// Holds just the values that vary between the written graphics. The font colour and the parameter
// identifier are the same for all of them and are set in writeDocument().
struct TestGraphic
{
    QString html;
    qint32 mode;
    double zoom;
    QString parameterDefinition;
    int equilibriumArrow;
};

// The values differ in every field that is compared by position, so graphics read back in the
// wrong order would be noticed. The last one has no text at all, which must still count as a
// graphic.
const QList<TestGraphic> threeGraphics {
    {QStringLiteral("<p>2H2 + O2 => 2H2O</p>"), 2, 1.0, QString(), 1},
    {QStringLiteral("<p>Fe^3+ + 3OH^- -> Fe(OH)3(s)</p>"), 7, 1.5, QStringLiteral("a=rand(1,5)"),
        2},
    {QString(), 0, 2.25, QString(), 3},
};

// The calls follow the layout of the format: header, collection start with the count, one record
// per graphic, collection end with the current index, then the two window byte arrays. The count
// comes from the list, so it agrees with the records that follow.
QByteArray writeDocument(quint8 target, const QString &connected, qint32 current,
    const QList<TestGraphic> &graphics = threeGraphics)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // Set before anything is written, because the stream version decides how the Qt types are
    // encoded.
    stream.setVersion(MolvaneDocument::streamVersion);
    writeMolvaneDocumentHeader(stream, target, connected);
    writeMolvaneCollectionStart(stream, qint32(graphics.size()));
    for (const TestGraphic &graphic : graphics) {
        WzMOptions options;
        options.EquilibriumArrow = graphic.equilibriumArrow;
        options.FontColor = QColor(10, 20, 30);
        WzGlobalParameters parameters;
        parameters.setId(QStringLiteral("DP-abcdefg"));
        parameters.defn = graphic.parameterDefinition;
        writeMolvaneGraphicRecord(
            stream, graphic.html, options, graphic.mode, graphic.zoom, parameters);
    }
    writeMolvaneCollectionEnd(stream, current);
    stream << QByteArray("geometry") << QByteArray("state");
    return bytes;
}

// Elements of the tag nested depth deep around a letter.
QString nested(const QString &open, const QString &close, int depth)
{
    return open.repeated(depth) + QStringLiteral("x") + close.repeated(depth);
}

// What the entry box writes for a table of depth levels, each inside a cell of the one before.
QString entryBoxTables(int depth)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("2H2 + O2 -> 2H2O"));
    for (int level = 0; level < depth; ++level) {
        // insertTable() moves the cursor into the first cell of the new table, so the next pass
        // inserts its table inside this one and the depth grows by one each time.
        cursor.insertTable(2, 2);
        cursor.insertText(QStringLiteral("H2O"));
    }
    return document.toHtml();
}

// Encodes a string exactly as the document does: a four-byte length in bytes, then big-endian
// UTF-16. The tests use it to build expected bytes and to find markers inside a document.
QByteArray streamed(const QString &text)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(MolvaneDocument::streamVersion);
    stream << text;
    return bytes;
}

} // namespace

// Apart from the folders there is no shared fixture: each test starts from its own
// MolvaneDocumentContents and its own bytes.
class TestMolvaneDocumentStream : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void documentBeginsAsLaidOut();
    void threeGraphicsReadBackEqual();
    void frozenFixturesOpen_data();
    void frozenFixturesOpen();
    void legacyTextBecomesZoomedEntryHtml();
    void readersSetTheDocumentReadingState();

    void newerDocumentsAreRefused_data();
    void newerDocumentsAreRefused();
    void filesWithoutTheDocumentTagAreRefused_data();
    void filesWithoutTheDocumentTagAreRefused();
    void everyCutOffDocumentIsRefused_data();
    void everyCutOffDocumentIsRefused();
    void countBeyondTheFileIsRefusedAtOnce();
    void misplacedEndMarkersAreRefused_data();
    void misplacedEndMarkersAreRefused();
    void deeplyNestedHtmlIsRefused_data();
    void deeplyNestedHtmlIsRefused();

private:
    TemporaryUserFolders m_folders;
};

void TestMolvaneDocumentStream::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("Molvane")));
}

// Compares raw bytes and not a round trip, because a mistake made in both the writer and the
// reader would cancel out in the latter.
void TestMolvaneDocumentStream::documentBeginsAsLaidOut()
{
    const QByteArray bytes = writeDocument(9, QStringLiteral("C:/a.docx"), 2);
    // Byte 4 is hex 18, which is the document version 24, and the last byte is the output target 9
    // passed in above. The version refusal test relies on this position.
    QByteArray expected = QByteArray::fromHex("00000002"
                                              "18091A"
                                              "09");
    expected += streamed(QStringLiteral("C:/a.docx"));
    // The four bytes after the 01 are the number of graphics, three here. The test of impossible
    // counts finds its place by the same name and byte.
    expected += streamed(QStringLiteral("MolvaneCollection")) + QByteArray::fromHex("01 00000003");
    expected += streamed(QStringLiteral("MolvaneWidget")) + QByteArray::fromHex("03");
    expected += streamed(threeGraphics.at(0).html) + streamed(QStringLiteral("WzMOptions"));
    QCOMPARE(bytes.left(expected.size()).toHex(' '), expected.toHex(' '));
    // The tail is the current index 2, the closing marker and two byte arrays with their lengths,
    // 8 for "geometry" and 5 for "state".
    QVERIFY(bytes.endsWith(QByteArray::fromHex("00000002")
        + streamed(QStringLiteral("/MolvaneCollection/")) + QByteArray::fromHex("00000008")
        + "geometry" + QByteArray::fromHex("00000005") + "state"));
}

void TestMolvaneDocumentStream::threeGraphicsReadBackEqual()
{
    MolvaneDocumentContents contents;
    QCOMPARE(readBytes(writeDocument(12, QStringLiteral("/home/a/b.pages"), 1), contents),
        MolvaneReadResult::Read);
    QCOMPARE(contents.form, MolvaneDocumentForm::Document);
    QCOMPARE(contents.outputTarget, quint8(12));
    QCOMPARE(contents.connectedFile, QStringLiteral("/home/a/b.pages"));
    QCOMPARE(contents.geometry, QByteArray("geometry"));
    QCOMPARE(contents.currentIndex, 1);
    QVERIFY(contents.replacesGraphics);
    // The size is checked before the loop so that at(i) can't run past the end when a graphic is
    // missing.
    QCOMPARE(int(contents.graphics.size()), 3);
    for (int i = 0; i < 3; ++i) {
        const MolvaneGraphicRecord &read = contents.graphics.at(i);
        const TestGraphic &written = threeGraphics.at(i);
        QCOMPARE(read.html, written.html);
        QCOMPARE(read.mode, written.mode);
        // The zoom is optional because older records have none; comparing with an optional that
        // holds a value also fails if the zoom was not read.
        QCOMPARE(read.zoom, std::optional<double>(written.zoom));
        QCOMPARE(read.options.EquilibriumArrow, written.equilibriumArrow);
        QCOMPARE(read.options.FontColor, QColor(10, 20, 30));
        QVERIFY(read.parameters);
        QCOMPARE(read.parameters->id, QStringLiteral("DP-abcdefg"));
        QCOMPARE(read.parameters->defn, written.parameterDefinition);
    }
}

// Each row gives parallel lists with one entry per graphic, so the HTML parts, modes and zooms
// must be of equal length.
void TestMolvaneDocumentStream::frozenFixturesOpen_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("form");
    QTest::addColumn<QStringList>("htmlParts");
    QTest::addColumn<QList<int>>("modes");
    QTest::addColumn<QList<double>>("zooms");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("connected");

    // Version 1 holds no zoom (0 stands for none here); both hold an options record of an older
    // version that is skipped whole, so the mode and the next graphic are still found.
    QTest::newRow("document, graphic records v1 and v2")
        << QStringLiteral("document-records-v1-v2.wzm") << int(MolvaneDocumentForm::Document)
        << QStringList {QStringLiteral("<p>2H2 + O2 -> 2H2O</p>"),
               QStringLiteral("<p>NaCl(aq)</p>")}
        << QList<int> {5, 2} << QList<double> {0, 1.25} << 1 << 9
        << QStringLiteral("C:/docs/connected.docx");
    QTest::newRow("collection behind an older header")
        << QStringLiteral("headerless-collection.wzm")
        << int(MolvaneDocumentForm::HeaderlessCollection)
        << QStringList {QStringLiteral("<p>CH4</p>")} << QList<int> {2} << QList<double> {0} << 0
        << 0 << QString();
    QTest::newRow("single WzM2 graphic")
        << QStringLiteral("legacy-wzm2.wzm") << int(MolvaneDocumentForm::LegacyGraphic)
        << QStringList {QStringLiteral("CuSO4.5H2O")} << QList<int> {2} << QList<double> {1.5} << 0
        << 0 << QString();
    QTest::newRow("single WzM2 graphic without text")
        << QStringLiteral("legacy-wzm2-no-text.wzm") << int(MolvaneDocumentForm::LegacyGraphic)
        << QStringList {QString()} << QList<int> {2} << QList<double> {0} << 0 << 0 << QString();
}

void TestMolvaneDocumentStream::frozenFixturesOpen()
{
    QFETCH(QString, file);
    QFETCH(int, form);
    QFETCH(QStringList, htmlParts);
    QFETCH(QList<int>, modes);
    QFETCH(QList<double>, zooms);
    QFETCH(int, current);
    QFETCH(int, target);
    QFETCH(QString, connected);

    const QByteArray bytes = fixture(file);
    QVERIFY(!bytes.isEmpty());
    MolvaneDocumentContents contents;
    QCOMPARE(readBytes(bytes, contents), MolvaneReadResult::Read);
    QCOMPARE(int(contents.form), form);
    QCOMPARE(int(contents.graphics.size()), htmlParts.size());
    for (int i = 0; i < htmlParts.size(); ++i) {
        const MolvaneGraphicRecord &graphic = contents.graphics.at(i);
        // An empty part is handled separately because contains() is true for an empty string, and
        // the check would then pass for any HTML.
        if (htmlParts.at(i).isEmpty())
            QVERIFY(graphic.html.isEmpty());
        else
            QVERIFY2(graphic.html.contains(htmlParts.at(i)), qPrintable(graphic.html));
        QCOMPARE(graphic.mode, modes.at(i));
        if (zooms.at(i) == 0)
            QVERIFY(!graphic.zoom);
        else
            QCOMPARE(graphic.zoom, std::optional<double>(zooms.at(i)));
        // None of these older forms carries a parameter record, so the pointer has to stay null
        // and not point to a default one.
        QVERIFY(!graphic.parameters);
    }
    QCOMPARE(contents.currentIndex, current);
    QCOMPARE(int(contents.outputTarget), target);
    QCOMPARE(contents.connectedFile, connected);
}

void TestMolvaneDocumentStream::legacyTextBecomesZoomedEntryHtml()
{
    MolvaneDocumentContents contents;
    QCOMPARE(
        readBytes(fixture(QStringLiteral("legacy-wzm2.wzm")), contents), MolvaneReadResult::Read);
    const MolvaneGraphicRecord &graphic = contents.graphics.at(0);
    // The 18 empty lines after the two typed ones are dropped; the 12 pt font at view zoom 1.5.
    QTextDocument document;
    // Going through a QTextDocument strips the markup, so the line count and text can be compared
    // exactly, while font and size are looked for in the HTML itself.
    document.setHtml(graphic.html);
    QCOMPARE(document.toPlainText(), QStringLiteral("2H2 + O2 -> 2H2O\nCuSO4.5H2O"));
    QVERIFY2(graphic.html.contains(QStringLiteral("font-size:18pt")), qPrintable(graphic.html));
    QVERIFY2(graphic.html.contains(QStringLiteral("Times New Roman")), qPrintable(graphic.html));
}

// The version and the stream form are global, and each read has to overwrite them. The legacy file
// is read first and the document second, so values left over from the first would show up.
void TestMolvaneDocumentStream::readersSetTheDocumentReadingState()
{
    MolvaneDocumentContents contents;
    QCOMPARE(
        readBytes(fixture(QStringLiteral("legacy-wzm2.wzm")), contents), MolvaneReadResult::Read);
    QCOMPARE(documentFileVersion(), 2);
    QVERIFY(!currentStreamForm());
    QCOMPARE(readBytes(fixture(QStringLiteral("document-records-v1-v2.wzm")), contents),
        MolvaneReadResult::Read);
    QCOMPARE(documentFileVersion(), 24);
    QVERIFY(currentStreamForm());
}

void TestMolvaneDocumentStream::newerDocumentsAreRefused_data()
{
    QTest::addColumn<int>("version");
    QTest::newRow("25") << 25;
    // Read as a signed byte, 128 is -128 and would look older than 24, so this row fails if the
    // version is compared as a signed number. The first row is the lowest version that must be
    // refused.
    QTest::newRow("128, negative when signed") << 128;
    QTest::newRow("255") << 255;
}

void TestMolvaneDocumentStream::newerDocumentsAreRefused()
{
    QFETCH(int, version);
    QByteArray bytes = writeDocument(0, QString(), 0);
    // Overwrites the version byte only. The rest is a valid document, so the refusal can come from
    // nothing but the version, and no graphics may be handed over with it.
    bytes[4] = char(version);
    MolvaneDocumentContents contents;
    QCOMPARE(readBytes(bytes, contents), MolvaneReadResult::Newer);
    QVERIFY(contents.graphics.empty());
}

void TestMolvaneDocumentStream::filesWithoutTheDocumentTagAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("three bytes") << QByteArray("abc");
    QTest::newRow("plain text") << QByteArray("This is not a chemistry document at all.");
    // The explicit length of 8 is needed because the literal contains zero bytes; without it the
    // array would end after the first byte.
    QTest::newRow("tag without its length byte") << QByteArray("\x01\x00\x00\x00WzM2", 8);
    QTest::newRow("another record name")
        << QByteArray::fromHex("00000001") + streamed(QStringLiteral("LattoraCollection"));
}

void TestMolvaneDocumentStream::filesWithoutTheDocumentTagAreRefused()
{
    QFETCH(QByteArray, bytes);
    MolvaneDocumentContents contents;
    // These must be reported as NotADocument and not as Damaged, which is the answer for files
    // recognised as documents that then turn out to be broken.
    QCOMPARE(readBytes(bytes, contents), MolvaneReadResult::NotADocument);
    QVERIFY(contents.graphics.empty());
}

void TestMolvaneDocumentStream::everyCutOffDocumentIsRefused_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("written document") << QString();
    QTest::newRow("frozen document") << QStringLiteral("document-records-v1-v2.wzm");
    QTest::newRow("headerless") << QStringLiteral("headerless-collection.wzm");
    QTest::newRow("WzM2") << QStringLiteral("legacy-wzm2.wzm");
}

void TestMolvaneDocumentStream::everyCutOffDocumentIsRefused()
{
    QFETCH(QString, file);
    const QByteArray whole
        = file.isEmpty() ? writeDocument(9, QStringLiteral("x"), 0) : fixture(file);
    QVERIFY(!whole.isEmpty());
    // Tries every proper prefix, from no bytes at all to one byte short of the whole. The result
    // is only required not to be Read, because a very short prefix fails as NotADocument while
    // later cuts may fail in another way.
    for (qsizetype length = 0; length < whole.size(); ++length) {
        // New contents for each length, so that nothing read from one prefix is carried into the
        // next. A failure prints the length, which shows where the cut was made.
        MolvaneDocumentContents contents;
        QVERIFY2(readBytes(whole.left(length), contents) != MolvaneReadResult::Read,
            qPrintable(QString::number(length)));
    }
}

void TestMolvaneDocumentStream::countBeyondTheFileIsRefusedAtOnce()
{
    QByteArray bytes = writeDocument(0, QString(), 0);
    const QByteArray count = QByteArray::fromHex("00000003");
    // Finds the count by what precedes it, the collection name and the byte 01. The comparison
    // below confirms the position before anything there is overwritten.
    const qsizetype at = bytes.indexOf(streamed(QStringLiteral("MolvaneCollection")) + '\x01')
        + streamed(QStringLiteral("MolvaneCollection")).size() + 1;
    QCOMPARE(bytes.mid(at, 4), count);
    // As signed 32-bit numbers these are the largest value, -1 and 256, while the file holds three
    // graphics.
    for (const QByteArray &huge : {QByteArray::fromHex("7FFFFFFF"), QByteArray::fromHex("FFFFFFFF"),
             QByteArray::fromHex("00000100")}) {
        bytes.replace(at, 4, huge);
        MolvaneDocumentContents contents;
        QCOMPARE(readBytes(bytes, contents), MolvaneReadResult::Damaged);
        // The capacity shows that no storage was reserved from the claimed count; the smallest of
        // the three claims is 256.
        QVERIFY(contents.graphics.capacity() < 256);
    }
}

// Each replacement has the same length as its marker, so all later data stays where it was and the
// reader can object to nothing but the marker's text.
void TestMolvaneDocumentStream::misplacedEndMarkersAreRefused_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("replacement");
    QTest::newRow("graphic") << QStringLiteral("/MolvaneWidget/")
                             << QStringLiteral("/MolvaneWidgex/");
    QTest::newRow("collection") << QStringLiteral("/MolvaneCollection/")
                                << QStringLiteral("/MolvaneCollectioX/");
    QTest::newRow("options") << QStringLiteral("/WzMOptions/") << QStringLiteral("/WzMOptionX/");
    QTest::newRow("parameters") << QStringLiteral("/WzGlobalParameters")
                                << QStringLiteral("/WzGlobalParameterX");
}

void TestMolvaneDocumentStream::misplacedEndMarkersAreRefused()
{
    QFETCH(QString, marker);
    QFETCH(QString, replacement);
    QByteArray bytes = writeDocument(0, QString(), 0);
    const QByteArray from = streamed(marker);
    // Without this check a renamed marker would make indexOf() return -1, and the test would no
    // longer spoil what it claims to.
    QVERIFY(bytes.contains(from));
    // Changes the first occurrence only; for graphic, options and parameter markers that is the
    // one in the first graphic.
    bytes.replace(bytes.indexOf(from), from.size(), streamed(replacement));
    MolvaneDocumentContents contents;
    QCOMPARE(readBytes(bytes, contents), MolvaneReadResult::Damaged);
}

// Tables nested four and six deep must still open, the first kind being what a QTextDocument
// really writes, while twenty-five levels must not. The exact limit in between is left open.
void TestMolvaneDocumentStream::deeplyNestedHtmlIsRefused_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("refused");
    const QString table = QStringLiteral("<table><tr><td>");
    const QString tableEnd = QStringLiteral("</td></tr></table>");
    QTest::newRow("the entry box's tables four deep") << entryBoxTables(4) << false;
    QTest::newRow("tables six deep") << nested(table, tableEnd, 6) << false;
    QTest::newRow("tables twenty-five deep") << nested(table, tableEnd, 25) << true;
    QTest::newRow("spans forty thousand deep")
        << nested(QStringLiteral("<span>"), QStringLiteral("</span>"), 40000) << true;
    // Depth must be counted from opening tags, since no end tag ever arrives here. Paragraphs are
    // the opposite case: a new <p> closes the one before it, so ten thousand of them stay flat and
    // are accepted.
    QTest::newRow("subscripts three thousand deep, never closed")
        << QStringLiteral("<sub>").repeated(3000) << true;
    QTest::newRow("ten thousand paragraphs without end tags")
        << QStringLiteral("<p>H2O").repeated(10000) << false;
}

void TestMolvaneDocumentStream::deeplyNestedHtmlIsRefused()
{
    QFETCH(QString, html);
    QFETCH(bool, refused);
    // The tested HTML sits between two ordinary graphics. When it is refused the whole document
    // counts as damaged, and when it is accepted the reader must also get past it to the last
    // graphic.
    const QList<TestGraphic> graphics {
        threeGraphics.first(), {html, 2, 1.0, QString(), 1}, threeGraphics.last()};
    MolvaneDocumentContents contents;
    QCOMPARE(readBytes(writeDocument(0, QString(), 0, graphics), contents),
        refused ? MolvaneReadResult::Damaged : MolvaneReadResult::Read);
    // Accepted HTML has to come back unchanged; the depth check may not rewrite it.
    if (!refused)
        QCOMPARE(contents.graphics.at(1).html, html);
}

QTEST_MAIN(TestMolvaneDocumentStream)
#include "tst_molvanedocumentstream.moc"
