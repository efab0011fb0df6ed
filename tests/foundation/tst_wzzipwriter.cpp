/*
 * Packs small folder trees, built in temporary directories, and checks which entries reach the
 * archive and which status the writer reports. Each test creates its files, lets a writer add the
 * folder and close in an inner scope, and then reads the archive back with Qt's private zip
 * reader. The status is read before close(), and entry lists are compared in order, so a change in
 * sorting fails as surely as a lost file. Links and FIFOs get tests of their own because following
 * them could leak data or block.
 */
#include "WzZipWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <private/qzipreader_p.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Creates the parent folders first, so tests can name nested files directly. A failed QVERIFY here
// marks the test as failed but returns from this helper only; the calling test runs on.
void writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

QStringList entryPaths(const QByteArray &zip)
{
    if (zip.isEmpty())
        return {}; // a writer without entries writes nothing
    // QBuffer needs a pointer to a byte array it may modify, hence the copy of the const argument.
    QByteArray data = zip;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QZipReader reader(&buffer);
    QStringList paths;
    // A folder is listed with exactly one slash at the end, whether or not the reader supplied it.
    // That lets the expected lists tell "media/" from a file called "media".
    for (const QZipReader::FileInfo &info : reader.fileInfoList())
        paths.append(info.filePath + (info.isDir && !info.filePath.endsWith('/') ? "/" : ""));
    return paths;
}

} // namespace

class TestWzZipWriter : public QObject
{
    Q_OBJECT
private slots:
    void folderTree_data();
    void folderTree();
    void contentsReadBack();
    void unreadableFileIsLeftOut();
    void missingFolderAddsNothing();
    void fileLinksOnlyInsideTheTree_data();
    void fileLinksOnlyInsideTheTree();
    void onlyRegularFilesArePacked_data();
    void onlyRegularFilesArePacked();
};

// The expected entries also fix the order: within a folder its files come first, then each
// sub-folder followed by its contents, so "word/styles.xml" precedes "word/_rels/". Names sort
// without regard to case, which puts "a.txt" before "B.txt".
void TestWzZipWriter::folderTree_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("folders"); // extra, empty folders
    QTest::addColumn<QStringList>("links"); // folder links "name>target", relative to the root
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("unpacked Word document")
        << QStringList {"word/document.xml", "[Content_Types].xml", "_rels/.rels",
               "docProps/core.xml", "docProps/app.xml", "word/_rels/document.xml.rels",
               "word/styles.xml"}
        << QStringList {} << QStringList {}
        << QStringList {"[Content_Types].xml", "_rels/", "_rels/.rels", "docProps/",
               "docProps/app.xml", "docProps/core.xml", "word/", "word/document.xml",
               "word/styles.xml", "word/_rels/", "word/_rels/document.xml.rels"};
    QTest::newRow("empty sub-folder keeps its entry")
        << QStringList {"a.txt"} << QStringList {"media", "media/deep"} << QStringList {}
        << QStringList {"a.txt", "media/", "media/deep/"};
    QTest::newRow("hidden file in, hidden folder out")
        << QStringList {".hidden", "B.txt", "a.txt", ".git/config"} << QStringList {}
        << QStringList {} << QStringList {".hidden", "a.txt", "B.txt"};
    // The target ".." counts from the folder that holds the link, so x/loop leads to the root.
    // Following it would find x again, and then x/loop again, without end.
    QTest::newRow("folder link back up the tree is not followed") << QStringList {
        "x/y.txt"} << QStringList {} << QStringList {"x/loop>.."} << QStringList {"x/", "x/y.txt"};
    QTest::newRow("empty root") << QStringList {} << QStringList {} << QStringList {}
                                << QStringList {};
}

void TestWzZipWriter::folderTree()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, links);
    QFETCH(QStringList, entries);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    for (const QString &file : files)
        writeFile(root.filePath(file), file.toUtf8());
    for (const QString &folder : folders)
        QVERIFY(QDir(root.path()).mkpath(folder));
    for (const QString &link : links) {
        const QStringList parts = link.split('>');
        // The target is passed on as written, not joined to the root, so that a relative link
        // stays relative.
        QVERIFY(QFile::link(parts.at(1), root.filePath(parts.at(0))));
    }

    QByteArray zip;
    QBuffer buffer(&zip);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    {
        WzZipWriter writer(&buffer);
        // The extra slashes check that entry names are cut correctly from the root path and do not
        // start with a slash or lose a letter.
        writer.addFolder(root.path() + "//");
        QCOMPARE(writer.status(), WzZipWriter::NoError);
        writer.close();
    }
    // Qt's reader drops leading dots from the names it lists; the archive holds them.
    QStringList listed;
    for (const QString &entry : entries) {
        QVERIFY2(zip.contains(entry.toUtf8()), qPrintable(entry));
        // Only a dot at the very start is dropped: ".hidden" is listed as "hidden", while
        // "_rels/.rels" stays as it is.
        listed.append(entry.startsWith('.') ? entry.mid(1) : entry);
    }
    QCOMPARE(entryPaths(zip), listed);
}

void TestWzZipWriter::contentsReadBack()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QByteArray big(200000, 'w');
    writeFile(root.filePath("word/document.xml"), big);
    writeFile(root.filePath("empty.txt"), QByteArray());

    // The archive goes beside the packed folder, not into it, where the packing could come upon
    // its own half-written output. The temporary directory does not clean up there, so the test
    // removes the file itself.
    const QString zipPath = root.filePath("../" + QFileInfo(root.path()).fileName() + ".zip");
    {
        WzZipWriter writer(zipPath);
        writer.addFolder(root.path());
        writer.close();
    }
    QZipReader reader(zipPath);
    QCOMPARE(reader.status(), QZipReader::NoError);
    QCOMPARE(reader.fileData("word/document.xml"), big);
    QCOMPARE(reader.fileData("empty.txt"), QByteArray());
    QFile::remove(zipPath);
}

// The unreadable file sits between two readable ones in sort order. Finding "c.txt" in the archive
// shows that packing goes on after the error, and the status shows that the error is still
// reported at the end.
void TestWzZipWriter::unreadableFileIsLeftOut()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    writeFile(root.filePath("a.txt"), "a");
    writeFile(root.filePath("c.txt"), "c");
    const QString unreadable = root.filePath("b.txt");
    if (geteuid() != 0) {
        writeFile(unreadable, "b");
        QFile(unreadable).setPermissions(QFileDevice::Permissions());
    } else {
        // Permissions do not stop the superuser, but a write-only kernel setting does.
        const QString writeOnly = QStringLiteral("/proc/sys/vm/compact_memory");
        QFile probe(writeOnly);
        if (!QFileInfo(writeOnly).isFile() || probe.open(QIODevice::ReadOnly))
            QSKIP("no file here that the superuser cannot read");
        QVERIFY(QFile::link(writeOnly, unreadable));
    }

    QByteArray zip;
    QBuffer buffer(&zip);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    {
        WzZipWriter writer(&buffer);
        writer.addFolder(root.path());
        QCOMPARE(writer.status(), WzZipWriter::FileOpenError);
        writer.close();
    }
    // The extra parentheses keep the macro from splitting the list at its comma.
    QCOMPARE(entryPaths(zip), (QStringList {"a.txt", "c.txt"}));
}

void TestWzZipWriter::missingFolderAddsNothing()
{
    QTemporaryDir root;
    QByteArray zip;
    QBuffer buffer(&zip);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    {
        WzZipWriter writer(&buffer);
        writer.addFolder(root.filePath("does-not-exist"));
        // QDir takes an empty path for the current folder, so without a check in addFolder() this
        // call could pack whatever folder the test happens to run in.
        writer.addFolder(QString());
        QCOMPARE(writer.status(), WzZipWriter::NoError);
        writer.close();
    }
    QCOMPARE(entryPaths(zip), QStringList {});
}

void TestWzZipWriter::fileLinksOnlyInsideTheTree_data()
{
    QTest::addColumn<bool>("targetOutside");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("entries");

    // An unpacked document may carry a link to one of the user's private files: packing it
    // would put that file into the document.
    QTest::newRow("link out of the tree")
        << true << int(WzZipWriter::FileOpenError) << QStringList {"a.txt", "word/", "word/b.xml"};
    QTest::newRow("link to a file of the tree")
        << false << int(WzZipWriter::NoError)
        << QStringList {"a.txt", "link.txt", "word/", "word/b.xml"};
}

void TestWzZipWriter::fileLinksOnlyInsideTheTree()
{
    QFETCH(bool, targetOutside);
    QFETCH(int, status);
    QFETCH(QStringList, entries);

    QTemporaryDir root;
    QTemporaryDir outside;
    QVERIFY(root.isValid() && outside.isValid());
    writeFile(root.filePath("a.txt"), "a");
    writeFile(root.filePath("word/b.xml"), "b");
    writeFile(outside.filePath("secret.txt"), "private words");
    // Both targets are absolute paths, so what decides is where the link ends up and not how it is
    // written. The accepted link is packed under its own name, "link.txt", beside "a.txt".
    const QString target = targetOutside ? outside.filePath("secret.txt") : root.filePath("a.txt");
    QVERIFY(QFile::link(target, root.filePath("link.txt")));

    QByteArray zip;
    QBuffer buffer(&zip);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    {
        WzZipWriter writer(&buffer);
        writer.addFolder(root.path());
        QCOMPARE(int(writer.status()), status);
        writer.close();
    }
    QCOMPARE(entryPaths(zip), entries);
    QVERIFY(!zip.contains("private words"));
}

void TestWzZipWriter::onlyRegularFilesArePacked_data()
{
    QTest::addColumn<bool>("behindLink");
    QTest::addColumn<int>("status");
    // Opening a FIFO waits for a writer that never comes: the packing hung.
    QTest::newRow("FIFO behind a link inside the tree") << true << int(WzZipWriter::FileOpenError);
    // The listing of files does not show a FIFO itself.
    QTest::newRow("FIFO in the tree") << false << int(WzZipWriter::NoError);
}

void TestWzZipWriter::onlyRegularFilesArePacked()
{
    QFETCH(bool, behindLink);
    QFETCH(int, status);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    writeFile(root.filePath("a.txt"), "a");
    writeFile(root.filePath("word/b.xml"), "b");
    // Behind a link, the FIFO lies at "word/pipe" and "pipe.txt" points to it; otherwise
    // "pipe.txt" is the FIFO itself.
    const QString fifo = root.filePath(behindLink ? "word/pipe" : "pipe.txt");
    // mkfifo() returns 0 on success and wants the name in the file system's encoding, which
    // encodeName() supplies.
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    if (behindLink)
        QVERIFY(QFile::link(fifo, root.filePath("pipe.txt")));

    QByteArray zip;
    QBuffer buffer(&zip);
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    {
        WzZipWriter writer(&buffer);
        writer.addFolder(root.path());
        QCOMPARE(int(writer.status()), status);
        writer.close();
    }
    // Both rows expect the same entries and differ in the status alone: the link is met and
    // refused with an error, the bare FIFO is passed over silently.
    QCOMPARE(entryPaths(zip), (QStringList {"a.txt", "word/", "word/b.xml"}));
}

QTEST_GUILESS_MAIN(TestWzZipWriter)
#include "tst_wzzipwriter.moc"
