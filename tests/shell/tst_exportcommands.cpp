/*
 * Runs the window's export, print and compression commands without any dialog and checks the files
 * they leave. Before each test init installs handlers that answer from member variables and record
 * notices; the test then sets those members, gets a window with a captioned graphic from start(),
 * calls a command and reads the result back from disk. QSettings and the library outlive a single
 * window, so a test that changes a setting others depend on has to undo it.
 */
#include "AdminFlags.h"
#include "Folders.h"
#include "LibraryFiles.h"
#include "PrinterChooser.h"
#include "ProcessExit.h"
#include "ProcessValues.h"
#include "TemporaryUserFolders.h"
#include "TestData.h"
#include "TestGraphic.h"
#include "TestWindow.h"
#include "UserNotifier.h"
#include "WzGraphicCollection.h"

#include <QAction>
#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPrinter>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <private/qzipreader_p.h>
#include <private/qzipwriter_p.h>

#include <memory>

namespace {

// Opening for writing empties an existing file. An empty array succeeds too, since write then
// returns 0, which equals its size; a short or failed write gives false.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The dark pixels inside the pictures a PDF page shows: Qt's PDF printer puts the drawing area
// on the page as one JPEG picture.
int darkPixelsInPdf(const QByteArray &pdf)
{
    // The result is also 0 when no picture matches the marker, so the zero expected of a blank
    // page means something only beside the count of an inked page, which shows that the marker is
    // found.
    int dark = 0;
    const QByteArray marker = "/Filter /DCTDecode\n>>\nstream\n";
    qsizetype at = 0;
    while ((at = pdf.indexOf(marker, at)) >= 0) {
        // The JPEG data starts right after the newline that closes the marker and runs up to
        // endstream.
        const qsizetype start = at + marker.size();
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        // Data that cannot be decoded gives a null image of height 0, which the loops below pass
        // over.
        const QImage picture = QImage::fromData(pdf.mid(start, end - start), "JPEG");
        // The edges of the drawing area are left out: the frame is not the graphic.
        for (int y = 4; y < picture.height() - 4; ++y)
            for (int x = 4; x < picture.width() - 4; ++x)
                dark += picture.pixelColor(x, y).lightness() < 100;
        at = end;
    }
    return dark;
}

// A Word document of three parts: the content types, a relation to a TIFF picture and it.
QByteArray wordDocumentWithTiff()
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray tiff;
    QBuffer buffer(&tiff);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "TIFF");
    QByteArray document;
    QBuffer zip(&document);
    zip.open(QIODevice::WriteOnly);
    QZipWriter writer(&zip);
    writer.addFile("[Content_Types].xml",
        "<?xml version=\"1.0\"?><Types><Default Extension=\"tiff\" "
        "ContentType=\"image/tiff\"/></Types>");
    writer.addFile("word/_rels/document.xml.rels",
        "<Relationships><Relationship Id=\"rId5\" Target=\"media/image1.tiff\"/>"
        "</Relationships>");
    writer.addFile("word/media/image1.tiff", tiff);
    // Closing writes the archive's central directory into the buffer, without which no reader
    // finds the entries, so it has to happen before the bytes are returned.
    writer.close();
    return document;
}

} // namespace

// The window's commands that write the current graphic or the library to files: image, SVG and
// TikZ export, printing, the library copy and the Word compression.
class TestExportCommands : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once, then the tests in the order declared here, with init and
    // cleanup around each test and each data row. A slot ending in _data supplies the rows for its
    // namesake.
    void initTestCase();
    void init();
    void cleanup();
    void exportWritesEachFormat_data();
    void exportWritesEachFormat();
    void everyExportCarriesANewId();
    void exportFromActionAppendsSuffix();
    void svgAndTikzThroughTheirDialogs();
    void printPutsTheGraphicOnThePage();
    void cancelledPrintPrintsNothing();
    void libraryExportCopiesEveryGraphic();
    void libraryExportReadsTheLibraryTheSettingsName();
    void wordCompression();
    void compressionCompleteOnlyOnSuccess_data();
    void compressionCompleteOnlyOnSuccess();

private:
    std::unique_ptr<TestWindow> start();

    TemporaryUserFolders m_folders;
    // One folder serves the whole run, so file names must not clash between tests; the data-driven
    // ones make a subfolder named after the row.
    QTemporaryDir m_files;
    QList<UserNotice> m_notices;
    // These three are what the file and folder choosers return; an empty text stands for a
    // cancelled dialog.
    QString m_saveName;
    QString m_openName;
    QString m_folder;
    QMessageBox::StandardButton m_answer = QMessageBox::Ok;
};

void TestExportCommands::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("Lattora")));
    QVERIFY(m_files.isValid());
    setRunningProduct(lattoraProductIndex);
    setNetworkAllowed(false);
    setProcessExit([](int) {});
}

void TestExportCommands::init()
{
    m_notices.clear();
    m_saveName.clear();
    m_openName.clear();
    m_folder.clear();
    m_answer = QMessageBox::Ok;
    UserNotifier notifier;
    // The handlers read the members when a command calls them, not now, so a test can set
    // m_saveName, m_folder or m_answer after init and change them between two commands. m_answer
    // is given to every notice alike.
    notifier.notify = [this](QWidget *, const UserNotice &notice) {
        m_notices << notice;
        return m_answer;
    };
    notifier.saveFileName = [this](QWidget *, const QString &, const QString &, const QString &) {
        return m_saveName;
    };
    notifier.openFileName = [this](QWidget *, const QString &, const QString &, const QString &) {
        return m_openName;
    };
    setUserNotifier(notifier);
    setFolderChooser([this](QWidget *, const QString &, const QString &) { return m_folder; });
}

void TestExportCommands::cleanup()
{
    resetUserNotifier();
    resetFolderChooser();
    // The printing tests install choosers that hold references to their own local variables, so a
    // chooser must not outlive its test.
    setPrinterChooser({});
}

std::unique_ptr<TestWindow> TestExportCommands::start()
{
    auto window = std::make_unique<TestWindow>();
    window->setCommandArguments({QStringLiteral("/opt/lattora")});
    window->initialise();
    window->resize(400, 300);
    // The cast is unchecked and relies on TestWindow filling its collection with TestGraphic
    // objects.
    auto *graphic = static_cast<TestGraphic *>(window->collection()->currentGraphic());
    graphic->setCaption(QStringLiteral("H2O"));
    graphic->setPoints(36);
    return window;
}

void TestExportCommands::exportWritesEachFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("transparentSetting");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("transparent");
    QTest::newRow("transparent PNG") << "graph.png" << true << QByteArray("png") << true;
    QTest::newRow("opaque PNG") << "graph.png" << false << QByteArray("png") << false;
    // Only the PNG rows follow the setting. JPG, BMP and TIF are exported with transparency
    // switched on and must still come out opaque.
    QTest::newRow("JPG") << "graph.jpg" << true << QByteArray("jpeg") << false;
    QTest::newRow("BMP") << "graph.bmp" << true << QByteArray("bmp") << false;
    QTest::newRow("TIF") << "graph.tif" << true << QByteArray("tiff") << false;
    QTest::newRow("SVG") << "graph.svg" << true << QByteArray("svg") << false;
}

void TestExportCommands::exportWritesEachFormat()
{
    QFETCH(QString, name);
    QFETCH(bool, transparentSetting);
    QFETCH(QByteArray, format);
    QFETCH(bool, transparent);
    auto window = start();
    window->collection()->transparentPNG = transparentSetting;
    // Both PNG rows write graph.png. A folder for each row keeps them apart and makes
    // lastDirectory change from row to row, so a value left by the row before cannot pass.
    const QString folder = m_files.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/" + name;
    QVERIFY(window->fileExport(path));
    QCOMPARE(QSettings().value("lastDirectory").toString(), folder);
    QImageReader reader(path);
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    QVERIFY(!image.isNull());
    // The SVG row ends once its image has been read; its transparent value is not compared.
    if (format == "svg")
        return;
    // The corner lies outside the glyphs: clear in a transparent image, white otherwise.
    const QColor corner = image.pixelColor(0, 0);
    if (transparent)
        QCOMPARE(corner.alpha(), 0);
    else
        QVERIFY2(corner.alpha() == 255 && corner.lightness() > 240, qPrintable(corner.name()));
    // A cleared pixel has lightness 0 as well, so without the alpha test an empty transparent PNG
    // would count as full of ink.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark
                += image.pixelColor(x, y).alpha() > 128 && image.pixelColor(x, y).lightness() < 100;
    QVERIFY(dark > 0);
}

void TestExportCommands::everyExportCarriesANewId()
{
    auto window = start();
    WzGraphicBase *graphic = window->collection()->currentGraphic();
    const QString before = graphic->id();
    QVERIFY(window->fileExport(m_files.filePath("one.png")));
    const QString first = graphic->id();
    QVERIFY(window->fileExport(m_files.filePath("two.png")));
    QVERIFY(first != before);
    QVERIFY(graphic->id() != first);
    // The text inside the PNG must equal the id the graphic has after the export, so the new id
    // has to be in place before the file is written and has to stay in the graphic.
    QCOMPARE(QImageReader(m_files.filePath("two.png")).read().text("Description"), graphic->id());
    QVERIFY(window->isModified());
    // An empty path, as a cancelled dialog gives, makes the export return false.
    QVERIFY(!window->fileExport(QString()));
}

void TestExportCommands::exportFromActionAppendsSuffix()
{
    auto window = start();
    QAction action(QStringLiteral("BMP (Not recommended)..."));
    action.setData(QStringLiteral("BMP"));
    // The signal passes no argument, so neither a path nor a format reaches the slot that way: the
    // path comes from the save dialog, and only the action names BMP. The chosen name "pic" has no
    // suffix, yet the file must be pic.bmp.
    connect(&action, SIGNAL(triggered()), window.get(), SLOT(fileExport()));
    m_saveName = m_files.filePath("pic");
    action.trigger();
    QCOMPARE(QImageReader(m_files.filePath("pic.bmp")).format(), QByteArray("bmp"));

    // A cancelled dialog is not an error and must raise no notice.
    m_saveName.clear();
    action.trigger();
    QVERIFY(m_notices.isEmpty());
}

void TestExportCommands::svgAndTikzThroughTheirDialogs()
{
    auto window = start();
    m_saveName = m_files.filePath("drawing");
    // The same name without a suffix serves both commands, and each adds its own.
    QVERIFY(window->fileSaveAsSVG());
    QVERIFY(fileBytes(m_files.filePath("drawing.svg")).contains("<svg"));
    QVERIFY(window->fileSaveAsTikz());
    // The test product writes no TikZ drawing of its own: the file is there, empty.
    QVERIFY(QFile::exists(m_files.filePath("drawing.tikz")));
    m_saveName.clear();
    QVERIFY(!window->fileSaveAsSVG());
    QVERIFY(!window->fileSaveAsTikz());
}

void TestExportCommands::printPutsTheGraphicOnThePage()
{
    const auto printTo = [this](const QString &path, bool drawsNothing) {
        auto window = start();
        window->show();
        // However dark the screen's background, the page is white.
        window->collection()->setBackground(Qt::black);
        static_cast<TestGraphic *>(window->collection()->currentGraphic())
            ->setDrawsNothing(drawsNothing);
        QString title;
        // Capturing by reference works because filePrint calls the chooser before printTo returns.
        // Returning true stands for an accepted dialog.
        setPrinterChooser([&](QWidget *, QPrinter &printer, const QString &chosenTitle) {
            title = chosenTitle;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            return true;
        });
        window->filePrint();
        return title;
    };
    const QString inked = m_files.filePath("inked.pdf");
    const QString blank = m_files.filePath("blank.pdf");
    QCOMPARE(printTo(inked, false), QStringLiteral("Print Document"));
    printTo(blank, true);
    const QByteArray inkedPdf = fileBytes(inked);
    QVERIFY(inkedPdf.startsWith("%PDF"));
    QVERIFY(fileBytes(blank).startsWith("%PDF"));
    // The caption leaves ink on the page; the graphic that draws nothing leaves none.
    QVERIFY(darkPixelsInPdf(inkedPdf) > 20);
    // Both prints use the black background, so zero dark pixels also shows that it did not reach
    // the page.
    QCOMPARE(darkPixelsInPdf(fileBytes(blank)), 0);
}

void TestExportCommands::cancelledPrintPrintsNothing()
{
    auto window = start();
    const QString path = m_files.filePath("cancelled.pdf");
    // The printer is fully set up before the refusal, so a print that ignored the answer would
    // leave cancelled.pdf behind.
    setPrinterChooser([&](QWidget *, QPrinter &printer, const QString &) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return false;
    });
    window->filePrint();
    QVERIFY(!QFile::exists(path));
}

void TestExportCommands::libraryExportCopiesEveryGraphic()
{
    auto window = start();
    WzGraphicDatabaseLocal &library = window->localDatabase();
    QCOMPARE(library.fileName(), makerDataFolder() + "volqenGraphics.db");
    // Graphics freshly stored sit in the library's write-ahead log, not yet in its main file.
    for (int i = 0; i < 50; ++i)
        QVERIFY(storeLibraryGraphic(library, QStringLiteral("graphic %1").arg(i)));
    // Counted rather than taken as 50, since the library may already hold other graphics. The copy
    // has to match this number, which a copy of the main file without its log could miss.
    const int held = graphicsIn(library.fileName());
    QVERIFY(held >= 50);
    m_folder = m_files.filePath("library");
    QVERIFY(QDir().mkpath(m_folder));
    const QString name = "volqenGraphics-" + QDate::currentDate().toString("yyMMdd") + ".db";
    const QString target = m_folder + "/" + name;
    // The target already exists and is no database, so the export has to replace it, not add to
    // it.
    QVERIFY(writeBytes(target, "an older copy"));
    window->fileExportDatabase();
    QCOMPARE(m_notices.size(), 1);
    QCOMPARE(m_notices[0].title, QStringLiteral("Export Success"));
    QCOMPARE(m_notices[0].text, "Database successfully exported to " + target);
    QCOMPARE(graphicsIn(target), held);
    // The dated copy must be alone in the folder, with no log or temporary file left beside it.
    QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList {name});

    m_notices.clear();
    // A folder that does not exist is reported as a failure, whereas the empty name further down
    // means a cancelled choice and stays silent.
    m_folder = m_files.filePath("no such folder");
    window->fileExportDatabase();
    QCOMPARE(m_notices.size(), 1);
    QCOMPARE(m_notices[0].title, QStringLiteral("Export Failure"));
    QCOMPARE(m_notices[0].text, QStringLiteral("Database export unsuccessful"));

    m_notices.clear();
    m_folder.clear();
    window->fileExportDatabase();
    QVERIFY(m_notices.isEmpty());
}

void TestExportCommands::libraryExportReadsTheLibraryTheSettingsName()
{
    m_folder = m_files.filePath("named");
    QVERIFY(QDir().mkpath(m_folder));
    const QString name = "volqenGraphics-" + QDate::currentDate().toString("yyMMdd") + ".db";
    const QString target = m_folder + "/" + name;
    const QString named = m_files.filePath("elsewhere/graphics.db");
    QVERIFY(QDir().mkpath(m_files.filePath("elsewhere")));
    // Set before start(), because the window opened there is expected to have the named library
    // already.
    QSettings().setValue("General/Database", named);
    {
        // The enclosing block destroys this window before the library file is overwritten further
        // down.
        auto window = start();
        QCOMPARE(window->localDatabase().fileName(), named);
        for (int i = 0; i < 3; ++i)
            QVERIFY(
                storeLibraryGraphic(window->localDatabase(), QStringLiteral("named %1").arg(i)));
        const int held = graphicsIn(named);
        QVERIFY(held >= 3);
        window->fileExportDatabase();
        QCOMPARE(m_notices.size(), 1);
        QCOMPARE(m_notices[0].title, QStringLiteral("Export Success"));
        QCOMPARE(graphicsIn(target), held);
    }

    // A library that cannot be read is not exported, and the older copy stays whole.
    m_notices.clear();
    QVERIFY(writeBytes(named, "not a library"));
    {
        auto window = start();
        // Drops whatever start() reported about the unreadable library, so that the count below
        // covers the export alone.
        m_notices.clear();
        window->fileExportDatabase();
        QCOMPARE(m_notices.size(), 1);
        QCOMPARE(m_notices[0].title, QStringLiteral("Export Failure"));
        // The target still holds the copy from the first export, so a failed export must neither
        // empty it nor leave a partial file next to it.
        QVERIFY(graphicsIn(target) >= 3);
        QCOMPARE(QDir(m_folder).entryList(QDir::Files), QStringList {name});
    }

    // Without the library file there is nothing to export, and nothing is said.
    m_notices.clear();
    QVERIFY(QFile::remove(named));
    {
        auto window = start();
        // QFile::remove returns false for a missing file, so this check also shows that start()
        // made the library anew after the removal above. It has to go again for the export to find
        // nothing.
        QVERIFY(QFile::remove(named));
        m_notices.clear();
        window->fileExportDatabase();
        QVERIFY(m_notices.isEmpty());
    }
    // The setting would otherwise carry over to windows opened later, which would then use the
    // removed file's path as their library.
    QSettings().remove("General/Database");
}

void TestExportCommands::wordCompression()
{
    auto window = start();
    // The suffix is in capitals on purpose: it has to be recognised in any case, and the new name
    // ends in lower-case .docx.
    const QString name = m_files.filePath("Report.DOCX");
    // Kept, not made again for the comparison: an archive made a second later has other times.
    const QByteArray original = wordDocumentWithTiff();
    QVERIFY(writeBytes(name, original));
    m_openName = name;
    window->fileCompressWordFile();
    // The first notice names the file to be written and goes on when answered with Ok; the second
    // reports the outcome.
    QCOMPARE(m_notices.size(), 2);
    QCOMPARE(m_notices[0].title, QStringLiteral("Compress Word File"));
    QVERIFY(m_notices[0].text.contains(m_files.filePath("Report (compressed).docx")));
    QCOMPARE(m_notices[1].text, QStringLiteral("Compression complete"));

    QZipReader reader(m_files.filePath("Report (compressed).docx"));
    QVERIFY(reader.isReadable());
    QImage picture;
    QVERIFY(picture.loadFromData(reader.fileData("word/media/image1.png"), "PNG"));
    QCOMPARE(picture.size(), QSize(40, 30));
    // fileData returns an empty array for an entry that is not there, so this shows that the TIFF
    // is gone from the archive.
    QVERIFY(reader.fileData("word/media/image1.tiff").isEmpty());
    // The relation and the content types have to follow the picture to its new name, or the
    // document would point to a part it no longer has.
    QVERIFY(reader.fileData("word/_rels/document.xml.rels").contains("media/image1.png"));
    QVERIFY(reader.fileData("[Content_Types].xml").contains("Extension=\"png\""));
    // The original stays as it was.
    QCOMPARE(fileBytes(name), original);
}

void TestExportCommands::compressionCompleteOnlyOnSuccess_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("not a ZIP archive") << QByteArray("random bytes, no archive") << "Bad.docx";
    QTest::newRow("empty file") << QByteArray() << "Empty.docx";
    // A ZIP archive keeps its central directory at the end, so the first 100 bytes start like an
    // archive but list no entries.
    QTest::newRow("cut-off archive") << wordDocumentWithTiff().left(100) << "Cut.docx";
    // The content is a sound document here; the name alone must stop the compression.
    QTest::newRow("no .docx in the name") << wordDocumentWithTiff() << "Report.zip";
}

void TestExportCommands::compressionCompleteOnlyOnSuccess()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, fileName);
    auto window = start();
    const QString folder = m_files.filePath(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    const QString name = folder + "/" + fileName;
    QVERIFY(writeBytes(name, content));
    m_openName = name;
    window->fileCompressWordFile();
    // The failures show up only after the first notice has been answered, so these rows raise two
    // notices, as a success does, and the text of the second tells them apart.
    QCOMPARE(m_notices.size(), 2);
    QVERIFY(m_notices[1].text != QStringLiteral("Compression complete"));
    QCOMPARE(fileBytes(name), content);
    // No output may remain, not even a partial one.
    QVERIFY(QDir(folder).entryList({"*compressed*"}).isEmpty());

    // Abort leaves everything as it is.
    m_notices.clear();
    // Abort answers the first notice, so the command stops there and the second never appears. The
    // next init sets the answer back to Ok.
    m_answer = QMessageBox::Abort;
    window->fileCompressWordFile();
    QCOMPARE(m_notices.size(), 1);
}

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included here,
// after the class, for its slots to be found and linked.
QTEST_MAIN(TestExportCommands)
#include "tst_exportcommands.moc"
