/*
 * Qt Test cases for taking SVG pictures out of Word documents and storing the graphics they carry.
 * Most tests build a small ZIP archive in memory, then either hand its bytes to
 * readWordMediaPictures() or write it as a .docx file for the calls that take a path, up to a
 * TestWindow that stores records in its library. The rest cover waiting for a file Word should
 * write and the folder run when Word does not answer. Clock, sleep, dialogs, folder chooser and
 * notices are replaced by process-wide hooks, which cleanup() puts back after each test.
 */
#include "Folders.h"
#include "ProcessExit.h"
#include "ProcessValues.h"
#include "TemporaryUserFolders.h"
#include "TestGraphic.h"
#include "TestWindow.h"
#include "TimeSource.h"
#include "UserNotifier.h"
#include "WordExtraction.h"
#include "WordMediaArchive.h"
#include "WzGraphicCollection.h"
#include "WzGraphicDatabaseLocal.h"
#include "WzGraphicMetadata.h"
#include "ZipArchiveBuilder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// 41 bytes long and without any graphic's data, so it counts as a picture but can never yield a
// library record. The total in sizeCapsHold() is worked out from this length.
const QByteArray svgText = QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\"/>");

// False when the file cannot be opened or takes fewer bytes than given. The QFile closes on
// return, so the content is on disk before the code under test opens the same path.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every file below the folder, relative to it.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    // Hidden and System are asked for so that dot files and dangling links show up too; without
    // them a stray entry could go unseen.
    QDirIterator it(
        folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // QDirIterator promises no order, and callers compare whole lists.
    files.sort();
    return files;
}

// SVG text that carries the graphic's own data. The extraction tests need the id and the caption
// to come back out of it.
QString graphicSvg(TestGraphic &graphic)
{
    return graphic.toSvg(false, QString(), WzGraphicMetadata(), 0, QString(), 1.0, 1.0, QVariant());
}

} // namespace

// Qt Test runs the private slots in the order declared here, and runs a slot once for each row of
// the slot with the same name plus _data.
class TestWordExtraction : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void mediaNames_data();
    void mediaNames();
    void onlySafeMediaSvgsAreTaken();
    void hostileEntriesWriteNothingOutside();
    void damagedArchives_data();
    void damagedArchives();
    void sizeCapsHold();

    void threeEncodedSvgsGiveThreeRecords();
    void aBlockNeverReplacesALibraryGraphic();
    void documentWithoutMediaGivesFalse();

    void wordWaitsAreBounded();
    void folderRunCountsDocuments();
    void folderRunWithoutWordEndsAtOnce();

private:
    // Installed once and kept for the whole run, so files one test leaves there are still present
    // for the next. That is why the temporary folder is compared before and after rather than
    // expected to be empty.
    TemporaryUserFolders m_folders;
};

void TestWordExtraction::initTestCase()
{
    // Has to come before the first window is made, so that the window works in the temporary
    // folders and not in the real user's.
    QVERIFY(m_folders.install(QStringLiteral("Lattora")));
    setRunningProduct(lattoraProductIndex);
    // An exit requested by the code under test would otherwise end the whole test run.
    setProcessExit([](int) {});
}

// Runs after every test and every data row, also when a check failed and returned early. The hooks
// hold references to locals of the finished test, so they must not stay installed for the next
// one.
void TestWordExtraction::cleanup()
{
    resetUserNotifier();
    resetFolderChooser();
    resetDialogRunner();
    resetTimeSource();
}

// An empty fileName means that the entry must be refused. Accepted names keep their own spelling,
// as image2.SVG shows.
void TestWordExtraction::mediaNames_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("plain") << QByteArray("word/media/image1.svg") << QStringLiteral("image1.svg");
    QTest::newRow("capital suffix")
        << QByteArray("word/media/image2.SVG") << QStringLiteral("image2.SVG");
    QTest::newRow("blank in name")
        << QByteArray("word/media/my pic.svg") << QStringLiteral("my pic.svg");
    QTest::newRow("png") << QByteArray("word/media/image1.png") << QString();
    QTest::newRow("other folder") << QByteArray("word/document.svg") << QString();
    QTest::newRow("sub-folder") << QByteArray("word/media/sub/image.svg") << QString();
    // Resolved as a path this would be evil.svg at the top of the archive, although the text
    // starts with the right folder and has the right suffix.
    QTest::newRow("climbing out") << QByteArray("word/media/../../evil.svg") << QString();
    QTest::newRow("dot-dot name") << QByteArray("word/media/..") << QString();
    // Nothing stands before the suffix, so there is no usable name.
    QTest::newRow("hidden") << QByteArray("word/media/.svg") << QString();
    QTest::newRow("absolute") << QByteArray("/word/media/a.svg") << QString();
    // A back slash is an ordinary character on Unix but separates folders on Windows, so it is
    // refused on every system.
    QTest::newRow("back slash") << QByteArray("word/media/..\\..\\evil.svg") << QString();
    // Windows reads C:evil.svg as a file in the current folder of drive C, not as a name inside
    // the target folder.
    QTest::newRow("drive letter") << QByteArray("word/media/C:evil.svg") << QString();
    QTest::newRow("control character") << QByteArray("word/media/a\nb.svg") << QString();
    // The bytes FF and FE never occur in valid UTF-8, so no file name can be decoded from them.
    QTest::newRow("invalid UTF-8") << QByteArray("word/media/\xff\xfe.svg") << QString();
    QTest::newRow("empty") << QByteArray() << QString();
}

void TestWordExtraction::mediaNames()
{
    QFETCH(QByteArray, entry);
    QFETCH(QString, fileName);
    // A null and an empty QString compare equal, so either one counts as a refusal.
    QCOMPARE(wordMediaFileName(entry), fileName);
}

void TestWordExtraction::onlySafeMediaSvgsAreTaken()
{
    // The third value asks for a deflated entry instead of a stored one, the fourth gives the Unix
    // mode; 0120777 marks a symbolic link whose content is its target.
    const QByteArray archive = buildZipArchive({
        {"[Content_Types].xml", "<Types/>"},
        {"word/document.xml", "<w:document/>"},
        {"word/media/image1.svg", svgText + "1", true},
        {"word/media/image2.png", "png"},
        {"word/media/image3.SVG", svgText + "3"},
        {"word/media/link.svg", "/etc/passwd", false, 0120777},
        {"word/media/IMAGE1.svg", svgText + "again"},
    });
    const QList<WordMediaPicture> pictures = readWordMediaPictures(archive);
    // Two of the seven entries remain. The link is dropped in spite of its good name, and
    // IMAGE1.svg because it differs from image1.svg only in case, where the first one wins.
    QCOMPARE(pictures.size(), 2);
    QCOMPARE(pictures.at(0).fileName, QStringLiteral("image1.svg"));
    QCOMPARE(pictures.at(0).bytes, svgText + "1");
    QCOMPARE(pictures.at(1).fileName, QStringLiteral("image3.SVG"));
    QCOMPARE(pictures.at(1).bytes, svgText + "3");
}

void TestWordExtraction::hostileEntriesWriteNothingOutside()
{
    QTemporaryDir outer;
    // Document and target folder both lie in outer, so a file that climbs one level out of the
    // target still lands where filesBelow() finds it.
    const QString document = outer.filePath(QStringLiteral("hostile.docx"));
    QVERIFY(writeFile(document,
        buildZipArchive({
            {"word/media/../evil.svg", svgText},
            {"word/media/../../evil.svg", svgText},
            {"../evil.svg", svgText},
            {"/tmp/evil.svg", svgText},
            {"word/media/..\\evil.svg", svgText},
            {"word/media/link.svg", outer.path().toUtf8(), false, 0120777},
            {"word/media/good.svg", svgText},
        })));
    const QString target = outer.filePath(QStringLiteral("unpacked"));
    QVERIFY(QDir().mkpath(target));
    const QStringList written = unpackWordMediaPictures(document, target);
    // Refused entries do not stop the run: good.svg comes last in the archive and is still
    // written.
    QCOMPARE(written, QStringList {QDir(target).filePath(QStringLiteral("good.svg"))});
    QCOMPARE(filesBelow(outer.path()),
        QStringList({QStringLiteral("hostile.docx"), QStringLiteral("unpacked/good.svg")}));
    QVERIFY(!QFile::exists(QStringLiteral("/tmp/evil.svg")));

    // Through the window's path too: the private unpack folder is gone afterwards and nothing
    // was left in the temporary folder.
    const QStringList before = filesBelow(m_folders.systemTemp());
    QCOMPARE(wordDocumentSvgTexts(document), QStringList {QString::fromUtf8(svgText)});
    QCOMPARE(filesBelow(m_folders.systemTemp()), before);
}

void TestWordExtraction::damagedArchives_data()
{
    QTest::addColumn<QByteArray>("archive");
    // One deflated picture that reads well; the rows below spoil copies of it or make false claims
    // about the same content.
    const QByteArray good = buildZipArchive({{"word/media/a.svg", svgText, true}});
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not a ZIP") << QByteArray("<svg/>");
    // The directory and the end record stand at the end of a ZIP, so the first half has neither.
    QTest::newRow("cut in half") << good.left(good.size() / 2);
    // An end record without comment is 22 bytes long. What is left is a valid record pointing to a
    // directory that is gone.
    QTest::newRow("end record only") << good.right(22);
    ZipTestEntry lyingSize {"word/media/a.svg", svgText, true};
    // The content is 41 bytes, so inflating has to stop or fail once it passes the claimed 10.
    lyingSize.claimedSize = 10;
    QTest::newRow("inflates beyond its claim") << buildZipArchive({lyingSize});
    ZipTestEntry longClaim {"word/media/a.svg", svgText, true};
    // Claims 141 bytes where the data yields 41.
    longClaim.claimedSize = svgText.size() + 100;
    QTest::newRow("inflates short of its claim") << buildZipArchive({longClaim});
    ZipTestEntry storedClaim {"word/media/a.svg", svgText};
    storedClaim.claimedSize = 1000;
    QTest::newRow("stored size disagrees") << buildZipArchive({storedClaim});
    ZipTestEntry badCrc {"word/media/a.svg", svgText};
    // Stored and with the right sizes, so only the checksum can give this entry away.
    badCrc.claimedCrc = 1234;
    QTest::newRow("checksum wrong") << buildZipArchive({badCrc});
    QByteArray offsetBeyond = good;
    // The end record closes with a four-byte directory offset and a two-byte comment length, low
    // byte first. The third byte from the end is therefore the offset's highest, and 0x7F puts the
    // directory past two thousand million bytes.
    offsetBeyond[offsetBeyond.size() - 3] = char(0x7F);
    QTest::newRow("directory beyond the end") << offsetBeyond;
    QByteArray garbledDeflate = good;
    // A local header is 30 bytes and the name word/media/a.svg 16, so the deflate stream starts at
    // 46. This and the next line spoil its second and third bytes while the headers stay intact.
    garbledDeflate[30 + 16 + 1] = char(0xFF);
    garbledDeflate[30 + 16 + 2] = char(0xFF);
    QTest::newRow("garbled deflate data") << garbledDeflate;
}

void TestWordExtraction::damagedArchives()
{
    QFETCH(QByteArray, archive);
    // Damage has to end in an empty list, not in a crash or in partly read pictures.
    QVERIFY(readWordMediaPictures(archive).isEmpty());
}

void TestWordExtraction::sizeCapsHold()
{
    // 4000 equal bytes deflate to far less than 1000, so a.svg is small in the archive and large
    // only when unpacked.
    const QByteArray big(4000, 'x');
    const QByteArray archive = buildZipArchive({
        {"word/media/a.svg", big, true},
        {"word/media/b.svg", svgText},
        {"word/media/c.svg", big},
        {"word/media/d.svg", svgText},
    });
    WordMediaLimits limits;
    limits.maxEntryBytes = 1000;
    // Only b.svg and d.svg pass. A cap measured on the packed size would have let a.svg through
    // and given three.
    QCOMPARE(readWordMediaPictures(archive, limits).size(), 2);
    limits = WordMediaLimits();
    // The second large picture would pass the total; the small one after it still fits.
    limits.maxTotalBytes = 4000 + 2 * svgText.size();
    const QList<WordMediaPicture> withinTotal = readWordMediaPictures(archive, limits);
    QCOMPARE(withinTotal.size(), 3);
    QCOMPARE(withinTotal.at(2).fileName, QStringLiteral("d.svg"));
    limits = WordMediaLimits();
    limits.maxPictures = 1;
    QCOMPARE(readWordMediaPictures(archive, limits).size(), 1);
    limits = WordMediaLimits();
    // One byte too few for the archive as a whole, which refuses everything instead of reading a
    // part.
    limits.maxArchiveBytes = archive.size() - 1;
    QVERIFY(readWordMediaPictures(archive, limits).isEmpty());
    limits = WordMediaLimits();
    // The default limits take all four pictures, so the smaller counts above come from the caps
    // alone.
    QCOMPARE(readWordMediaPictures(archive, limits).size(), 4);
    limits.maxEntries = 3;
    // Too many entries do not refuse the archive: those within the cap are still read.
    QCOMPARE(readWordMediaPictures(archive, limits).size(), 3);
}

void TestWordExtraction::threeEncodedSvgsGiveThreeRecords()
{
    QList<ZipTestEntry> entries {{"word/document.xml", "<w:document/>"}};
    QStringList ids;
    const char *names[]
        = {"word/media/image1.svg", "word/media/image2.SVG", "word/media/image3.svg"};
    // Each graphic gets a new id and its own caption. Only the second entry is deflated, so both
    // ways of storing are read in one document.
    for (int i = 0; i < 3; ++i) {
        TestGraphic graphic;
        graphic.createNewID();
        graphic.setCaption(QStringLiteral("graphic %1").arg(i));
        ids << graphic.id();
        entries.append({names[i], graphicSvg(graphic).toUtf8(), i == 1});
    }
    // A picture without graphic data among the others must not make the extraction fail.
    entries.append({"word/media/plain.svg", svgText});
    QTemporaryDir folder;
    const QString document = folder.filePath(QStringLiteral("three.docx"));
    QVERIFY(writeFile(document, buildZipArchive(entries)));

    TestWindow window;
    window.setCommandArguments({QStringLiteral("/opt/lattora")});
    window.initialise();
    QVERIFY(window.extractSVGDataFromWordFile(document, ids.first()));
    for (const QString &id : ids)
        QCOMPARE(window.localDatabase().getRecord(id, QStringLiteral("Graphics")).id, id);
    // The cast is unchecked and relies on the window's collection holding TestGraphic objects. The
    // last graphic of the document becomes the current one, although the first one's id was asked
    // for.
    auto *current = static_cast<TestGraphic *>(window.collection()->currentGraphic());
    QCOMPARE(current->caption(), QStringLiteral("graphic 2"));

    // The document is the same readable one, so false here comes from the id alone; the next line
    // fails for want of a document.
    QVERIFY(!window.extractSVGDataFromWordFile(document, QStringLiteral("{not-there}")));
    QVERIFY(!window.extractSVGDataFromWordFile(QString(), ids.first()));
}

// When a document carries an id the library already holds, the library's version stays, and the
// document's other graphics are stored all the same.
void TestWordExtraction::aBlockNeverReplacesALibraryGraphic()
{
    TestWindow window;
    window.setCommandArguments({QStringLiteral("/opt/lattora")});
    window.initialise();
    // A graphic of another document, kept in the library.
    TestGraphic held;
    held.createNewID();
    held.setCaption(QStringLiteral("USER-ORIGINAL"));
    WzGraphicsDatabaseRecord heldRecord = held.toRecord();
    QVERIFY(window.localDatabase().storeRecord(heldRecord, QStringLiteral("Graphics")));
    // Read back from the library instead of taken from heldRecord, so the later comparison sets
    // stored data against stored data.
    const QString heldData
        = window.localDatabase().getRecord(held.id(), QStringLiteral("Graphics")).data;

    // A Word document whose first picture's block names that id, and a new graphic.
    TestGraphic impostor;
    impostor.setId(held.id());
    impostor.setCaption(QStringLiteral("impostor"));
    TestGraphic fresh;
    fresh.createNewID();
    fresh.setCaption(QStringLiteral("fresh"));
    QTemporaryDir folder;
    const QString document = folder.filePath(QStringLiteral("other.docx"));
    QVERIFY(writeFile(document,
        buildZipArchive({{"word/document.xml", "<w:document/>"},
            {"word/media/image1.svg", graphicSvg(impostor).toUtf8()},
            {"word/media/image2.svg", graphicSvg(fresh).toUtf8()}})));

    // Still true, because the id asked for can be found even though the document's version of it
    // was not stored.
    QVERIFY(window.extractSVGDataFromWordFile(document, held.id()));
    QCOMPARE(
        window.localDatabase().getRecord(held.id(), QStringLiteral("Graphics")).data, heldData);
    QCOMPARE(
        window.localDatabase().getRecord(fresh.id(), QStringLiteral("Graphics")).id, fresh.id());
}

// A sound archive without pictures, a file that is no archive and a missing file must all end in
// plain false.
void TestWordExtraction::documentWithoutMediaGivesFalse()
{
    QTemporaryDir folder;
    const QString noMedia = folder.filePath(QStringLiteral("none.docx"));
    QVERIFY(writeFile(noMedia, buildZipArchive({{"word/document.xml", "<w:document/>"}})));
    const QString notZip = folder.filePath(QStringLiteral("text.docx"));
    QVERIFY(writeFile(notZip, "just text"));
    TestWindow window;
    window.setCommandArguments({QStringLiteral("/opt/lattora")});
    window.initialise();
    QVERIFY(!window.extractSVGDataFromWordFile(noMedia, QString()));
    QVERIFY(!window.extractSVGDataFromWordFile(notZip, QString()));
    QVERIFY(!window.extractSVGDataFromWordFile(
        folder.filePath(QStringLiteral("missing.docx")), QString()));
}

void TestWordExtraction::wordWaitsAreBounded()
{
    QTemporaryDir folder;
    const QString finished = folder.filePath(QStringLiteral("wzlExtractFinished.ini"));

    // A clock that moves with every sleep: the wait ends when the time is up.
    qint64 now = 0;
    int sleeps = 0;
    setTimeSource({[&now] { return QDateTime::fromMSecsSinceEpoch(now); },
        [&now, &sleeps](unsigned int ms) {
            now += ms;
            ++sleeps;
        }});
    QVERIFY(!waitForWordFile(finished, 1000));
    // 20 sleeps of 50 ms make up the 1000 ms; one more or one less is tolerated for the way the
    // end is tested.
    QVERIFY(sleeps >= 19 && sleeps <= 21);

    // A clock that never moves cannot hold it either.
    sleeps = 0;
    setTimeSource(
        {[] { return QDateTime::fromMSecsSinceEpoch(0); }, [&sleeps](unsigned int) { ++sleeps; }});
    // Elapsed time stays 0 here, so the wait has to limit the number of its sleeps as well.
    QVERIFY(!waitForWordFile(finished, 1000));
    QVERIFY(sleeps <= 21);

    sleeps = 0;
    QVERIFY(writeFile(finished, "done"));
    QVERIFY(waitForWordFile(finished, 1000));
    // The file is looked for before the first sleep, so a finished answer costs no delay.
    QCOMPARE(sleeps, 0);
    QVERIFY(!waitForWordFile(QString(), 1000));
}

void TestWordExtraction::folderRunCountsDocuments()
{
    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("sub")));
    for (int i = 0; i < 150; ++i)
        QVERIFY(writeFile(folder.filePath(QStringLiteral("a%1.docx").arg(i)), "x"));
    for (int i = 0; i < 49; ++i)
        QVERIFY(writeFile(folder.filePath(QStringLiteral("sub/b%1.doc").arg(i)), "x"));
    QVERIFY(writeFile(folder.filePath(QStringLiteral("notes.txt")), "x"));
    QStringList found = wordDocumentsBelow(folder.path());
    // 150 in the folder itself and 49 in sub make 199; notes.txt is left out.
    QCOMPARE(found.size(), 199);
    // Files of the folder itself come before those of its sub-folders. A name ending in .docx does
    // not end in .doc, so the two checks tell the groups apart.
    QVERIFY(found.first().endsWith(QStringLiteral(".docx")));
    QVERIFY(found.last().endsWith(QStringLiteral(".doc")));
    // Paths are handed back with back slashes on every system, as the next check confirms for the
    // whole list.
    QVERIFY(found.last().contains(QStringLiteral("\\sub\\")));
    QVERIFY(!found.join(QString()).contains(QLatin1Char('/')));

    QVERIFY(writeFile(folder.filePath(QStringLiteral("sub/c.DOCX")), "x"));
    // The suffix is matched without regard to case, so c.DOCX brings the count to 200.
    QCOMPARE(wordDocumentsBelow(folder.path()).size(), 200);
}

void TestWordExtraction::folderRunWithoutWordEndsAtOnce()
{
    QTemporaryDir folder;
    for (int i = 0; i < 3; ++i)
        QVERIFY(writeFile(folder.filePath(QStringLiteral("d%1.docx").arg(i)), "x"));
    QList<UserNotice> notices;
    UserNotifier notifier;
    notifier.notify = [&notices](QWidget *, const UserNotice &notice) {
        notices << notice;
        return QMessageBox::Ok;
    };
    setUserNotifier(notifier);
    setFolderChooser(
        [&folder](QWidget *, const QString &, const QString &) { return folder.path(); });
    TestWindow window;
    window.setCommandArguments({QStringLiteral("/opt/lattora")});
    window.initialise();
    // Drops whatever starting the window reported, so the counts below belong to the run alone.
    notices.clear();
    QString question;
    // Answers Yes in place of the user, without which the run would not get past its warning. The
    // title is kept to show which question was asked.
    setDialogRunner([&question](QDialog &dialog) {
        question = dialog.windowTitle();
        return int(QMessageBox::Yes);
    });
    int sleeps = 0;
    setTimeSource({nullptr, [&sleeps](unsigned int) { ++sleeps; }});
    window.extractFromSubdirectoryToDatabase();
    QCOMPARE(question, QStringLiteral("WARNING: Long Process"));
    // No Word answers on this system: the run stops without waiting and says so.
    QCOMPARE(sleeps, 0);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first().title, QStringLiteral("Word Not Responding"));
    // The request file for Word must not be left behind by a run that gave up.
    QVERIFY(!QFile::exists(tempFolder() + programCode() + QStringLiteral("SubExtract.ini")));

    // The single-document run has to behave like the folder run: one notice and no sleep.
    notices.clear();
    window.extractFromWordOLEtoDatabase();
    QCOMPARE(sleeps, 0);
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first().title, QStringLiteral("Word Not Responding"));

    // The hand-shake files of an earlier run are cleared even when Word does not answer.
    const QString request = tempFolder() + programCode() + QStringLiteral("Extract.ini");
    // Plays the part of a request left by an earlier run.
    QVERIFY(writeFile(request, "x"));
    window.extractFromWordOLE();
    QCOMPARE(sleeps, 0);
    QVERIFY(!QFile::exists(request));
}

// Supplies main() with the application object that windows need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestWordExtraction)
#include "tst_wordextraction.moc"
