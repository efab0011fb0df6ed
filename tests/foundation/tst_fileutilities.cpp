/*
 * Exercises the file helpers: splitting and completing names, saving and loading text, showing a
 * file in its folder, and searching folders down to a fixed depth. The last test joins several of
 * these ideas, as a OneDrive web address is turned into a local path by looking for its file name
 * below likely folders and remembering where it was found. Tests run under a temporary home, and
 * the OneDrive test swaps in a fresh one for each row and then puts the shared one back. Opening a
 * folder goes through a replaceable function, so no file manager starts.
 */
#include "FileUtilities.h"
#include "DebugLines.h"

#include "Folders.h"

#include "TemporaryUserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Creates the missing parent folders first, since opening a file for writing doesn't. The result
// of mkpath needs no check of its own: if it fails, the open fails too.
bool makeFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

class TestFileUtilities : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void takesFileNameFromPath_data();
    void takesFileNameFromPath();
    void resolvesProgramFolderPaths_data();
    void resolvesProgramFolderPaths();
    void savesAndLoadsText_data();
    void savesAndLoadsText();
    void reportsUnreadableAndUnwritableFiles();
    void namesImageFilters_data();
    void namesImageFilters();
    void givesTypedNamesTheOfferedSuffix_data();
    void givesTypedNamesTheOfferedSuffix();
    void showsFileInItsFolder_data();
    void showsFileInItsFolder();
    void searchesThreeLevelsDeep_data();
    void searchesThreeLevelsDeep();
    void findsLocalOneDriveCopy_data();
    void findsLocalOneDriveCopy();

private:
    TemporaryUserFolders m_folders;
};

void TestFileUtilities::initTestCase()
{
    showDebugLines(QStringLiteral("wz.foundation"));
    QVERIFY(m_folders.install(QStringLiteral("Molvane")));
}

void TestFileUtilities::cleanup()
{
    // The opener set by showsFileInItsFolder refers to a list on that test's stack, so it must not
    // outlive the test.
    setFolderOpener({});
}

void TestFileUtilities::takesFileNameFromPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("nested path") << "a/b/c.txt"
                                 << "c.txt";
    // The name is what follows the last slash. Without a slash the result is empty and not the
    // whole text, so a caller with a bare name has to handle that itself.
    QTest::newRow("bare file name has none") << "c.txt"
                                             << "";
    QTest::newRow("folder path ends in slash") << "a/b/"
                                               << "";
    QTest::newRow("root file") << "/c.txt"
                               << "c.txt";
    QTest::newRow("web address") << "https://d.docs.live.net/abc/Documents/My Report.docx"
                                 << "My Report.docx";
    QTest::newRow("empty") << ""
                           << "";
}

void TestFileUtilities::takesFileNameFromPath()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(fileNameFromPath(path), expected);
}

void TestFileUtilities::resolvesProgramFolderPaths_data()
{
    // The marker %APP% stands for the folder of the running program, which here is the test
    // itself. Its own file name is therefore one that surely exists there.
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("exists");

    QTest::newRow("program file") << "%APP%/" + program << true;
    QTest::newRow("program folder") << "%APP%" << true;
    QTest::newRow("missing file") << "%APP%/no-such-file.dat" << false;
    // The marker isn't recognised in small letters, so the text is taken as an ordinary relative
    // path, and no such file exists.
    QTest::newRow("marker is case-sensitive") << "%app%/" + program << false;
    QTest::newRow("plain existing path") << QCoreApplication::applicationFilePath() << true;
    QTest::newRow("empty") << "" << false;
}

void TestFileUtilities::resolvesProgramFolderPaths()
{
    QFETCH(QString, path);
    QFETCH(bool, exists);

    const QString before = path;
    // The return value tells whether the file or folder exists. The caller's string must come back
    // unchanged, with the marker still in it.
    QCOMPARE(resolveAppPath(path), exists);
    QCOMPARE(path, before);
}

void TestFileUtilities::savesAndLoadsText_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("lines") << "first line\nsecond line\n";
    // The subscripts and the arrow don't exist in Latin-1, so this text survives only if saving
    // and loading agree on a Unicode encoding.
    QTest::newRow("non-ASCII") << QStringLiteral(
        "Na\u2082SO\u2084 \u2192 2Na\u207A + SO\u2084\u00B2\u207B");
    QTest::newRow("empty") << "";
}

void TestFileUtilities::savesAndLoadsText()
{
    QFETCH(QString, text);

    const QString path = m_folders.home() + QStringLiteral("/text.txt");
    // The first text has 42 characters and the "lines" row 23. If saving overwrote without cutting
    // the file off, the tail of the older text would show up in the loaded result.
    saveTextFile(path, QStringLiteral("older and longer content that must go away"));
    saveTextFile(path, text);
    QCOMPARE(loadTextFile(path), text);
}

void TestFileUtilities::reportsUnreadableAndUnwritableFiles()
{
    const QString missingFolderFile = m_folders.home() + QStringLiteral("/missing/folder/out.txt");
    // The expected message has to be announced before the call that prints it. Saving to a missing
    // folder reports the failure and doesn't create the folder.
    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression(QStringLiteral("^Failed to save .*out.txt")));
    saveTextFile(missingFolderFile, QStringLiteral("text"));
    QVERIFY(!QFileInfo::exists(missingFolderFile));

    QTest::ignoreMessage(
        QtDebugMsg, QRegularExpression(QStringLiteral("^Failed to load .*out.txt")));
    // A file that can't be read gives an empty text, so the debug line is what sets it apart from
    // an empty file.
    QCOMPARE(loadTextFile(missingFolderFile), QString());

    // There is no file to look at afterwards; this step passes by returning normally.
    saveTextFile(QString(), QStringLiteral("nowhere"));
}

void TestFileUtilities::namesImageFilters_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("expected");

    QTest::newRow("png") << "png"
                         << "Portable Network Graphics (*.png)";
    QTest::newRow("jpeg") << "jpeg"
                          << "Joint Photographic Experts Group File (*.jpeg)";
    // The suffix is matched without regard to case and is written in small letters in the pattern,
    // so "Tif" gives "*.tif".
    QTest::newRow("mixed case") << "Tif"
                                << "Tagged Image File Format (*.tif)";
    QTest::newRow("upper case svg") << "SVG"
                                    << "Scalable Vector Graphics (*.svg)";
    // An unknown suffix has no description, but the rest of the pattern stays. That explains the
    // leading space in the expected text.
    QTest::newRow("unknown suffix") << "xyz"
                                    << " (*.xyz)";
    QTest::newRow("empty suffix") << ""
                                  << " (*.)";
}

void TestFileUtilities::namesImageFilters()
{
    QFETCH(QString, suffix);
    QFETCH(QString, expected);
    QCOMPARE(fileDialogFilter(suffix), expected);
}

void TestFileUtilities::givesTypedNamesTheOfferedSuffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no suffix") << "/w/sheet"
                               << "wzm"
                               << "/w/sheet.wzm";
    QTest::newRow("the offered suffix") << "/w/sheet.wzm"
                                        << "wzm"
                                        << "/w/sheet.wzm";
    // The comparison ignores case, and a name that already has the suffix keeps its capitals.
    QTest::newRow("the offered suffix in capitals") << "/w/SHEET.WZM"
                                                    << "wzm"
                                                    << "/w/SHEET.WZM";
    // The text after the last dot is "2", which isn't the offered suffix, so wzm is added and the
    // typed name stays whole. Replacing whatever follows the last dot would turn "Chem 10.2" into
    // "Chem 10.wzm".
    QTest::newRow("a dot of the name's own") << "/w/Chem 10.2"
                                             << "wzm"
                                             << "/w/Chem 10.2.wzm";
    // Both this row and the next compare the whole suffix: wzmx and wzm share their first three
    // letters but don't count as the same, in either direction.
    QTest::newRow("the collection form's suffix") << "/w/sheet.wzmx"
                                                  << "wzm"
                                                  << "/w/sheet.wzmx.wzm";
    QTest::newRow("the program form's suffix") << "/w/sheet.wzm"
                                               << "wzmx"
                                               << "/w/sheet.wzm.wzmx";
    QTest::newRow("a dot in the folder only") << "/w/term.1/sheet"
                                              << "png"
                                              << "/w/term.1/sheet.png";
    // A trailing dot isn't reused: ".svg" is added with its own dot, which gives two in a row.
    QTest::newRow("a trailing dot") << "/w/sheet."
                                    << "svg"
                                    << "/w/sheet..svg";
}

void TestFileUtilities::givesTypedNamesTheOfferedSuffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, suffix);
    QFETCH(QString, expected);
    QCOMPARE(nameWithSuffix(typed, suffix), expected);
}

void TestFileUtilities::showsFileInItsFolder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expectedFolder");

    const QString folder = m_folders.home() + QStringLiteral("/shown");
    QTest::newRow("file opens its folder") << folder + "/graphic.wzm" << folder;
    QTest::newRow("folder opens itself") << folder << folder;
    // The folder "gone" doesn't exist, and there is no falling back to "shown" above it, although
    // that one is there.
    QTest::newRow("missing folder opens nothing") << folder + "/gone/graphic.wzm"
                                                  << "";
    QTest::newRow("empty path opens nothing") << ""
                                              << "";
}

void TestFileUtilities::showsFileInItsFolder()
{
    QFETCH(QString, path);
    QFETCH(QString, expectedFolder);

    QVERIFY(makeFile(m_folders.home() + QStringLiteral("/shown/graphic.wzm")));
    QList<QUrl> opened;
    // Records the address instead of opening it, and reports success. The list shows both which
    // folder was asked for and that it was asked for once.
    setFolderOpener([&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    showInExplorer(path);
    if (expectedFolder.isEmpty())
        QVERIFY(opened.isEmpty());
    else
        QCOMPARE(opened, QList<QUrl> {QUrl::fromLocalFile(expectedFolder)});
}

void TestFileUtilities::searchesThreeLevelsDeep_data()
{
    QTest::addColumn<bool>("files");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expectedBelowRoot");

    QTest::newRow("folder on first level") << false << "one"
                                           << "/one";
    // Levels count from the root: "one" is on the first, "two" on the second, "three" on the
    // third. The folder "four" lies on the fourth and stays out of reach.
    QTest::newRow("folder on third level is tested") << false << "three"
                                                     << "/one/two/three";
    QTest::newRow("folder on fourth level is not listed") << false << "four"
                                                          << "";
    // The name may be a relative path. It is tried below each folder visited, and "two/three" fits
    // below "/one".
    QTest::newRow("path with separator") << false << "two/three"
                                         << "/one/two/three";
    // Files count by the same levels as folders: deep.docx lies in "/one/two" and so is an entry
    // on the third level, while deeper.docx is one on the fourth.
    QTest::newRow("file on third level") << true << "deep.docx"
                                         << "/one/two/deep.docx";
    QTest::newRow("file below third level") << true << "deeper.docx"
                                            << "";
    // Through the link this file would be on the second level, so the depth limit isn't what hides
    // it; the search has to leave links alone.
    QTest::newRow("file behind a link is not followed") << true << "outside.docx"
                                                        << "";
    // An empty name joined to a folder gives the folder itself, which exists, so it must not pass
    // for a file that was found.
    QTest::newRow("empty file name finds nothing") << true << ""
                                                   << "";
}

void TestFileUtilities::searchesThreeLevelsDeep()
{
    QFETCH(bool, files);
    QFETCH(QString, name);
    QFETCH(QString, expectedBelowRoot);

    QTemporaryDir root;
    QTemporaryDir outside;
    QVERIFY(QDir().mkpath(root.path() + "/one/two/three/four"));
    QVERIFY(makeFile(root.path() + "/one/two/deep.docx"));
    QVERIFY(makeFile(root.path() + "/one/two/three/deeper.docx"));
    QVERIFY(makeFile(outside.path() + "/outside.docx"));
    // A link back to the root would loop forever if links were followed.
    QVERIFY(QFile::link(root.path(), root.path() + "/one/loop"));
    QVERIFY(QFile::link(outside.path(), root.path() + "/link"));

    // Both searches get 0 and 3, which by the table above reaches entries up to three levels below
    // the root.
    const QString found
        = files ? findFileBelow(root.path(), name, 0, 3) : findFolderBelow(root.path(), name, 0, 3);
    QCOMPARE(found, expectedBelowRoot.isEmpty() ? QString() : root.path() + expectedBelowRoot);
}

void TestFileUtilities::findsLocalOneDriveCopy_data()
{
    QTest::addColumn<QStringList>("filesBelowHome");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("storedFolder");
    QTest::addColumn<QString>("expectedBelowHome");
    QTest::addColumn<QString>("expectedStoredBelowHome");

    const QString web = QStringLiteral("https://d.docs.live.net/4f2a9c/Documents/");
    const QStringList usual {"/OneDrive/Documents/report.docx", "/Cloud/Work/notes.docx"};
    // Nothing is stored at first. The search finds the file under the home folder and stores
    // "/OneDrive", the top folder, not the "Documents" folder that held the file.
    QTest::newRow("found in the home folder and remembered") << usual << web + "report.docx"
                                                             << ""
                                                             << "/OneDrive/Documents/report.docx"
                                                             << "/OneDrive";
    QTest::newRow("OneDrive inside Documents")
        << QStringList {"/Documents/OneDrive/Documents/inside.docx"} << web + "inside.docx"
        << ""
        << "/Documents/OneDrive/Documents/inside.docx"
        << "/Documents/OneDrive";
    // The address says "Documents" but the file lies in "/Cloud/Work", so the match goes by file
    // name and not by the folders in the address.
    QTest::newRow("found in the remembered folder") << usual << web + "notes.docx"
                                                    << "/Cloud"
                                                    << "/Cloud/Work/notes.docx"
                                                    << "/Cloud";
    // A report.docx does exist below the home folder, so the empty result comes from the address
    // being a different site. The stored folder stays as it was.
    QTest::newRow("not a OneDrive address") << usual << "https://example.com/Documents/report.docx"
                                            << "/Cloud"
                                            << ""
                                            << "/Cloud";
    QTest::newRow("address without file name") << usual << web << "/Cloud"
                                               << ""
                                               << "/Cloud";
}

void TestFileUtilities::findsLocalOneDriveCopy()
{
    QFETCH(QStringList, filesBelowHome);
    QFETCH(QString, url);
    QFETCH(QString, storedFolder);
    QFETCH(QString, expectedBelowHome);
    QFETCH(QString, expectedStoredBelowHome);

    QTemporaryDir rowHome;
    const QString home = rowHome.path();
    // The home folder is read from the environment, so settings and search both move to this row's
    // folder. Nothing found or stored by an earlier row can be met here.
    qputenv("HOME", QFile::encodeName(home));
    for (const QString &file : filesBelowHome)
        QVERIFY(makeFile(home + file));
    {
        // The inner block ends this object's life, which writes the value to disk before
        // oneDriveLocalPath needs it.
        QSettings common(commonSettingsPath(), QSettings::IniFormat);
        common.setValue(
            QStringLiteral("OneDrive"), storedFolder.isEmpty() ? QString() : home + storedFolder);
    }

    const QString found = oneDriveLocalPath(url);
    // Put back before the comparisons because a failing QCOMPARE returns at once. Later tests
    // would otherwise run with a home folder that has been deleted.
    qputenv("HOME", QFile::encodeName(m_folders.home()));
    QCOMPARE(found, expectedBelowHome.isEmpty() ? QString() : home + expectedBelowHome);
    // Asked after the shared home is back, and still has to name the folder belonging to this row.
    QCOMPARE(oneDriveFolder(), home + expectedStoredBelowHome);
    // The path is spelled out because commonSettingsPath would now lead to the shared home.
    // Reading the file shows that the folder was stored and not just kept in memory.
    const QSettings common(
        rowHome.path() + "/.local/share/Volqen/WzCommonSettings.ini", QSettings::IniFormat);
    QCOMPARE(common.value(QStringLiteral("OneDrive")).toString(), home + expectedStoredBelowHome);
}

QTEST_GUILESS_MAIN(TestFileUtilities)
#include "tst_fileutilities.moc"
