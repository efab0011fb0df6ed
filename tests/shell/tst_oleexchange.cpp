/*
 * Runs the program's window against prepared files and replaced hooks, with no calling program
 * present, and checks what it leaves behind. initTestCase() installs the temporary folders and the
 * lasting hooks that count exits and record hand-overs, while init() clears those records and lets
 * notices be answered without a dialog. Tests of the automatic update write the status file before
 * start(), because the window acts on its command arguments while it initialises. The results are
 * then read from the status number, the captions, the clipboard and the files on disk. cleanup()
 * removes the status file, so one row cannot steer the next.
 */
#include "AdminFlags.h"
#include "AppleScript.h"
#include "CollectionDocument.h"
#include "ExchangeFiles.h"
#include "Folders.h"
#include "OfficeHandOver.h"
#include "OfficeScripts.h"
#include "ProcessExit.h"
#include "ProcessValues.h"
#include "TemporaryUserFolders.h"
#include "TestCollection.h"
#include "TestData.h"
#include "TestGraphic.h"
#include "TestWindow.h"
#include "TimeSource.h"
#include "UserNotifier.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Opening with WriteOnly truncates, so an older file at the path is replaced. The result is true
// only when all bytes were accepted, and the folder must already exist because QFile does not
// create it.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The cast is unchecked, so the window's collection must hold nothing but TestGraphic objects.
// Captions come back in collection order, which makes a comparison with a list check the order of
// the graphics too.
QStringList captions(const WzMainWindow &window)
{
    QStringList list;
    for (WzGraphicBase *graphic : window.collection()->graphics())
        list << static_cast<TestGraphic *>(graphic)->caption();
    return list;
}

// A window that records the files it is asked to merge.
class MergeRecordingWindow : public TestWindow
{
public:
    // Nothing is read or merged here, so the numbered files may hold any bytes. Only the name
    // without its folder is kept, which leaves the expected list independent of the temporary
    // path. The caller goes on to the next file after the returned 0.
    int mergeDocument(QString fileName, QByteArray *) override
    {
        merged << QFileInfo(fileName).fileName();
        return 0;
    }
    QStringList merged;
};

} // namespace

// The classic OLE exchange (command words, the automatic-update status file, the bitmaps and
// copies left for the calling program) and connected files (the instruction file and numbered
// conversion files).
class TestOleExchange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void statusFileChoosesTheUpdate_data();
    void statusFileChoosesTheUpdate();
    void regenerateWithoutObjectWritesBlankAnswers();
    void redCrossInNewObjectWritesNoUpdate();
    void bitmapsAreNeverHalfWritten();
    void conversionFilesMergeUntilTheFirstGap();
    void relatedFileWithoutSuffixMustExistItself();
    void relatedFileIsOpenedAndConnected();
    void instructionFile_data();
    void instructionFile();
    void connectedProductsAreHandedTheGraphic_data();
    void connectedProductsAreHandedTheGraphic();
    void appleProgramsConnectThroughTheirSaveScripts_data();
    void appleProgramsConnectThroughTheirSaveScripts();

private:
    std::unique_ptr<TestWindow> start(const QStringList &arguments = {});
    QString writeDocument(const QString &path, const QStringList &captionList);

    TemporaryUserFolders m_folders;
    QTemporaryDir m_files;
    // Counts calls of the exit hook. The hook returns instead of ending the process, so the
    // window's code runs on past the point where the program would stop.
    int m_exits = 0;
    QList<OfficeHandOver> m_handOvers;
};

// Runs once, before any data function, so the data functions may already use m_folders. The
// folders are installed first, and the later folder look-ups happen with them in place. The hooks
// capture this object, which QTest uses for every test and row.
void TestOleExchange::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("Lattora")));
    QVERIFY(m_files.isValid());
    setRunningProduct(lattoraProductIndex);
    setNetworkAllowed(false);
    setProcessExit([this](int) { ++m_exits; });
    setOfficeHandOverRecorder([this](OfficeHandOver handOver) { m_handOvers << handOver; });
    QVERIFY(QDir().mkpath(makerDataFolder()));
}

// QTest calls this before each data row, so the exit count and the hand-over list describe a
// single row.
void TestOleExchange::init()
{
    m_exits = 0;
    m_handOvers.clear();
    UserNotifier notifier;
    // Each notice is answered with Discard at once; a real message box would wait for a user and
    // block the run.
    notifier.notify = [](QWidget *, const UserNotice &) { return QMessageBox::Discard; };
    // An empty name is what a file dialog gives when it is cancelled.
    notifier.saveFileName
        = [](QWidget *, const QString &, const QString &, const QString &) { return QString(); };
    setUserNotifier(notifier);
    // The one-second pause before the program ends is not waited for.
    setTimeSource({{}, [](unsigned int) {}});
}

// QTest also calls this after a failed check, which makes it the right place for undoing hooks.
// The script hook holds references to local variables of a finished test and must not stay
// installed.
void TestOleExchange::cleanup()
{
    setScriptProcessRun(nullptr);
    resetUserNotifier();
    resetTimeSource();
    QFile::remove(tempFolder() + "WzAutoUpdateStatus.txt");
}

// The first argument takes the place of the program path, as in argv, and the command word follows
// it. The arguments have to be set before initialise(), which acts on them. The caller owns the
// window.
std::unique_ptr<TestWindow> TestOleExchange::start(const QStringList &arguments)
{
    auto window = std::make_unique<TestWindow>();
    window->setCommandArguments(QStringList {QStringLiteral("/opt/lattora")} + arguments);
    window->initialise();
    return window;
}

// Returns the path on success and a null string when the file cannot be opened or written, so
// callers can test the result with isEmpty().
QString TestOleExchange::writeDocument(const QString &path, const QStringList &captionList)
{
    TestCollection collection;
    for (const QString &caption : captionList)
        collection.addCaption(caption);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || !writeCollectionDocumentTo(file, collection, false, {QByteArray("g"), QByteArray()}))
        return QString();
    return path;
}

// The words are matched in any case, as the lower-case row shows. When both words are present,
// hiding wins over regenerating: the two-line file expects 7, not 5. A file with no known word
// leaves the status at 4.
void TestOleExchange::statusFileChoosesTheUpdate_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("oleStatus");
    QTest::newRow("regenerate") << "Regenerate" << 5;
    QTest::newRow("show solutions in any case") << "showsolutions" << 6;
    QTest::newRow("hide solutions") << "HideSolutions" << 7;
    QTest::newRow("regenerate and hide") << "Regenerate\nHideSolutions" << 7;
    QTest::newRow("no word") << "Nothing" << 4;
}

// For "Regenerate" the window ends with status 5, still holds the caption "first", has asked to
// exit, and has replaced the word in the status file by "Done". Both bitmaps, in the temporary
// folder and in the data folder, must be readable images.
void TestOleExchange::statusFileChoosesTheUpdate()
{
    QFETCH(QString, status);
    QFETCH(int, oleStatus);
    const QString document = writeDocument(m_files.filePath("object.wzl"), {"first"});
    QVERIFY(!document.isEmpty());
    QVERIFY(writeBytes(tempFolder() + "WzAutoUpdateStatus.txt", status.toUtf8()));
    auto window = start({"OLEUPDATE", document});
    QCOMPARE(window->oleStatus(), oleStatus);
    QCOMPARE(captions(*window), QStringList({"first"}));
    // The update answers and ends the program without waiting for the user.
    QVERIFY(m_exits >= 1);
    QVERIFY(!QFile::exists(wordRunningPath()));
    QVERIFY(QImageReader(productBitmapPath(lattoraProductIndex)).canRead());
    QVERIFY(QImageReader(productBitmapPathInDataFolder(lattoraProductIndex)).canRead());
    QVERIFY(QFile::exists(productFromPath(lattoraProductIndex)));
    // Only a recognised word is acknowledged in a way this test relies on; for status 4 the
    // content of the file is left unchecked.
    if (oleStatus != 4)
        QCOMPARE(fileBytes(tempFolder() + "WzAutoUpdateStatus.txt"), QByteArray("Done"));
    // The brace matters: here the answer must carry something after the marker, while the test
    // with a missing object asks for the marker alone.
    if (oleStatus == 5)
        QVERIFY(fileBytes(wordOutPath()).startsWith("id:wzl{"));
    if (oleStatus == 7) {
        auto *graphic = static_cast<TestGraphic *>(window->collection()->currentGraphic());
        QVERIFY(graphic);
    }
}

// The named document does not exist beforehand. The update must still acknowledge the status file
// and write its answers, since a calling program would read them, and it creates the missing
// document itself.
void TestOleExchange::regenerateWithoutObjectWritesBlankAnswers()
{
    QVERIFY(writeBytes(tempFolder() + "WzAutoUpdateStatus.txt", "Regenerate"));
    const QString missing = m_files.filePath("missing.wzl");
    auto window = start({"OLEUPDATE", missing});
    QCOMPARE(window->oleStatus(), 5);
    QCOMPARE(fileBytes(tempFolder() + "WzAutoUpdateStatus.txt"), QByteArray("Done"));
    // A blank bitmap is no bitmap at all; the answers are still written.
    QVERIFY(!QFile::exists(productTempBitmapPath(lattoraProductIndex)));
    QVERIFY(QImageReader(wordImagePath()).canRead());
    QVERIFY(fileBytes(wordOutPath()).startsWith("id:wzl"));
    QVERIFY(QFile::exists(missing));
    QVERIFY(m_exits >= 1);
}

// Cancelling a new object must tell the calling program that nothing changed. The word "noupdate"
// replaces the content of all four exchange files, so the two bitmap paths hold text in this case
// and not an image.
void TestOleExchange::redCrossInNewObjectWritesNoUpdate()
{
    auto window = start({"OLENEW", m_files.filePath("new.wzl")});
    QCOMPARE(window->oleStatus(), 1);
    // Clears whatever start() counted, so the single exit expected at the end comes from
    // redCross() alone.
    m_exits = 0;
    window->redCross(false);
    const int product = lattoraProductIndex;
    for (const QString &path : {productFromPath(product), productBitmapPath(product),
             productFromPathInDataFolder(product), productBitmapPathInDataFolder(product)})
        QCOMPARE(fileBytes(path), QByteArray("noupdate"));
    QVERIFY(!QFile::exists(productTempBitmapPath(product)));
    QVERIFY(!QFile::exists(productTempBitmapPathInDataFolder(product)));
    QCOMPARE(m_exits, 1);
}

// The write itself cannot be watched, so the end state is checked: a complete bitmap under the
// final name, an identical copy in the data folder, and no temporary bitmap left in either place.
void TestOleExchange::bitmapsAreNeverHalfWritten()
{
    auto window = start();
    static_cast<TestGraphic *>(window->collection()->currentGraphic())->setCaption("bitmap");
    const int product = lattoraProductIndex;
    // The old text makes the later format check meaningful, because a file that was not replaced
    // would not be recognised as a bitmap.
    QVERIFY(writeBytes(productBitmapPath(product), "old"));
    window->writeOLEBitmaps(false);
    QImageReader temporaryFolder(productBitmapPath(product));
    QCOMPARE(temporaryFolder.format(), QByteArray("bmp"));
    QVERIFY(!temporaryFolder.read().isNull());
    QCOMPARE(
        fileBytes(productBitmapPathInDataFolder(product)), fileBytes(productBitmapPath(product)));
    QVERIFY(!QFile::exists(productTempBitmapPath(product)));
    QVERIFY(!QFile::exists(productTempBitmapPathInDataFolder(product)));

    window->cleanOLEOutputFiles();
    QVERIFY(!QFile::exists(productBitmapPath(product)));
    QVERIFY(!QFile::exists(productBitmapPathInDataFolder(product)));
}

// The files are named stem, "wzl", four digits and ".temp", counted from 0000. With 0000, 0001,
// 0002 and 0004 present, three are merged and deleted, 0003 is missing, and 0004 stays on disk.
// The window is built by hand because start() would make one that does not record.
void TestOleExchange::conversionFilesMergeUntilTheFirstGap()
{
    MergeRecordingWindow window;
    window.setCommandArguments({QStringLiteral("/opt/lattora")});
    window.initialise();
    QString stem = m_files.filePath("Linked");
    for (const char *number : {"0000", "0001", "0002", "0004"})
        QVERIFY(writeBytes(stem + "wzl" + number + ".temp", number));
    QVERIFY(window.mergeOLEConvertFiles(stem));
    QCOMPARE(window.merged,
        QStringList({"Linkedwzl0000.temp", "Linkedwzl0001.temp", "Linkedwzl0002.temp"}));
    for (const char *number : {"0000", "0001", "0002"})
        QVERIFY(!QFile::exists(stem + "wzl" + number + ".temp"));
    // A gap ends the merge.
    QVERIFY(QFile::exists(stem + "wzl0004.temp"));
    QVERIFY(QFile::exists(stem + ".wzl"));
    QCOMPARE(window.oleStatus(), 0);

    // Without a file numbered 0000 there is nothing to convert: the call returns false and asks
    // for no merge.
    window.merged.clear();
    QString none = m_files.filePath("Nothing");
    QVERIFY(!window.mergeOLEConvertFiles(none));
    QVERIFY(window.merged.isEmpty());
}

// The suffix is not added on the caller's behalf: "Plain" fails even though "Plain.wzl" is there.
// The name stays connected after the failure.
void TestOleExchange::relatedFileWithoutSuffixMustExistItself()
{
    auto window = start();
    const QString plain = m_files.filePath("Plain");
    QVERIFY(!writeDocument(plain + ".wzl", {"exists with suffix"}).isEmpty());
    QVERIFY(!window->openRelatedFile(plain));
    QCOMPARE(window->connectedFile(), plain);
    // An empty name means that no file was asked for, and this counts as success.
    QVERIFY(window->openRelatedFile(QString()));
}

// The name arrives with a line end, as it would when read from a text file. It has to be trimmed
// before the file is opened and before it is remembered.
void TestOleExchange::relatedFileIsOpenedAndConnected()
{
    auto window = start();
    const QString document = writeDocument(m_files.filePath("Connected.wzl"), {"a", "b"});
    QVERIFY(window->openRelatedFile(document + "\n"));
    QCOMPARE(window->connectedFile(), document);
    QCOMPARE(captions(*window), QStringList({"a", "b"}));
}

// Refusal depends on the folder and not on the suffix, which is why a ".wzl" path under /usr/share
// is listed. An empty line names nothing and is accepted.
void TestOleExchange::instructionFile_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("connected");
    const QString home = m_folders.home();
    QTest::newRow("own document") << writeDocument(home + "/Mine.wzl", {"mine"}) << true;
    QTest::newRow("system file") << "/etc/hosts" << false;
    QTest::newRow("system folder") << "/etc" << false;
    QTest::newRow("document of the system") << "/usr/share/doc.wzl" << false;
    QTest::newRow("nothing named") << "" << true;
}

// The instruction file is used once. It is deleted whether its path is accepted or refused, so the
// second read at the end finds no file and returns false.
void TestOleExchange::instructionFile()
{
    QFETCH(QString, line);
    QFETCH(bool, connected);
    auto window = start();
    const QString path = tempFolder() + "wzl2011.dat";
    QVERIFY(writeBytes(path, (line + "\n").toUtf8()));
    // The expected warning must be announced before the read. QTest fails the row if it does not
    // appear, so this also proves that the refusal is reported.
    if (!connected)
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression("^Instruction file names a path outside the allowed folders"));
    QCOMPARE(window->readInstructionFile(), connected);
    QVERIFY(!QFile::exists(path));
    if (connected && !line.isEmpty())
        QCOMPARE(window->connectedFile(), line);
    else if (!connected)
        QVERIFY(window->connectedFile().isEmpty());
    QVERIFY(!window->readInstructionFile());
}

void TestOleExchange::connectedProductsAreHandedTheGraphic_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QList<OfficeHandOver>>("handOvers");
    QTest::newRow("Office equation") << 1 << QList<OfficeHandOver> {};
    QTest::newRow("PowerPoint") << 2
                                << QList<OfficeHandOver> {OfficeHandOver::PowerPointInsertImage};
    QTest::newRow("Pages") << 3 << QList<OfficeHandOver> {OfficeHandOver::PagesPaste};
    QTest::newRow("Keynote") << 4 << QList<OfficeHandOver> {OfficeHandOver::KeynotePaste};
    QTest::newRow("LaTeX") << 9 << QList<OfficeHandOver> {};
}

// The recorder fills m_handOvers while greenTick() runs, and the exact comparison rules out an
// extra hand-over. The image must reach the clipboard for each target, including Office and LaTeX,
// which get no hand-over.
void TestOleExchange::connectedProductsAreHandedTheGraphic()
{
    QFETCH(int, target);
    QFETCH(QList<OfficeHandOver>, handOvers);
    auto window = start();
    window->setOutputTarget(quint8(target));
    window->greenTick();
    QCOMPARE(m_handOvers, handOvers);
    QVERIFY(!QGuiApplication::clipboard()->image().isNull());
}

void TestOleExchange::appleProgramsConnectThroughTheirSaveScripts_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<QString>("documentLine");
    QTest::addColumn<bool>("hostPresent");
    QTest::newRow("Pages answers") << 3 << "    set doc to first document" << true;
    QTest::newRow("Keynote answers") << 4 << "    set doc to first slideshow" << true;
    QTest::newRow("Pages without the host") << 3 << "" << false;
    QTest::newRow("Keynote without the host") << 4 << "" << false;
}

// With a host, the replaced run stands in for osascript and leaves a path in the instruction file,
// which the window reads, deletes and connects to. Without one, the output target and the
// connected file must stay as they were.
void TestOleExchange::appleProgramsConnectThroughTheirSaveScripts()
{
    QFETCH(int, target);
    QFETCH(QString, documentLine);
    QFETCH(bool, hostPresent);
    // No run is replaced in these rows, so on a system with the host the real one could be
    // started; the row is skipped there.
    if (!hostPresent && QFileInfo::exists(appleScriptHost()))
        QSKIP("This system has the AppleScript host");
    const QString saved = writeDocument(m_folders.home() + "/Connected.wzl", {"connected"});
    QStringList scripts;
    if (hostPresent) {
        // The host saves the program's document and leaves its path where the script says.
        setScriptProcessRun(
            [&](const QString &program, const QStringList &arguments, const QByteArray &input) {
                // Program, arguments and script are joined into one text, so a single check at the
                // end can cover the command line and the script's first line.
                scripts << program + ' ' + arguments.join(' ') + '\n' + QString::fromUtf8(input);
                return writeBytes(officeInstructionFile(), (saved + "\n").toUtf8());
            });
    }
    auto window = start();
    const int before = window->outputTarget();
    if (target == 3)
        window->setOutputToPages();
    else
        window->setOutputToKeynote();
    QVERIFY(!QFile::exists(officeInstructionFile()));
    if (!hostPresent) {
        QCOMPARE(window->outputTarget(), before);
        QVERIFY(window->connectedFile().isEmpty());
        return;
    }
    QCOMPARE(scripts.size(), 1);
    QVERIFY(scripts.first().startsWith("/usr/bin/osascript -l AppleScript\ntry\n"));
    // Splitting into lines demands a whole-line match, so the four leading spaces in the expected
    // text count.
    QVERIFY(scripts.first().split('\n').contains(documentLine));
    QCOMPARE(window->outputTarget(), target);
    QCOMPARE(window->connectedFile(), saved);
    QCOMPARE(captions(*window), QStringList {"connected"});
}

QTEST_MAIN(TestOleExchange)
#include "tst_oleexchange.moc"
