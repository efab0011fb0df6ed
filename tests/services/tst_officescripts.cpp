/*
 * Pins down the script texts and how they reach the host process. The text tests compare what the
 * builders return, while scriptsGoToTheHost() puts a recorder in place of the process start and
 * reads the call back from m_calls. The last two tests use the real start, once with a shell as
 * the host and once with no host at all. The running product is shared state that decides the
 * instruction file's name, so initTestCase() sets it and the test that changes it puts it back.
 */
#include "OfficeScripts.h"

#include "AppleScript.h"
#include "Folders.h"
#include "OfficeHandOver.h"
#include "ProcessValues.h"
#include "TemporaryUserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One start as the runner received it; script is the text meant for standard input, decoded from
// UTF-8.
struct HostCall
{
    QString program;
    QStringList arguments;
    QString script;
};

} // namespace

// The AppleScript texts that drive Pages and Keynote, the instruction file their save scripts
// name, and the host that runs them, which is absent on this system.
class TestOfficeScripts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void pasteScriptText_data();
    void pasteScriptText();
    void saveScriptText();
    void saveScriptQuotesTheInstructionFile();
    void instructionFileFollowsTheProgram_data();
    void instructionFileFollowsTheProgram();
    void scriptsGoToTheHost_data();
    void scriptsGoToTheHost();
    void hostProcessReadsTheScript();
    void missingHostChangesNothing();

private:
    void recordHost();

    TemporaryUserFolders m_folders;
    QList<HostCall> m_calls;
};

void TestOfficeScripts::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("Molvane")));
    setRunningProduct(molvaneProductIndex);
}

void TestOfficeScripts::cleanup()
{
    // Runs after each data row, so every row counts its calls from zero. A recorder left in place
    // would report success to missingHostChangesNothing(), which expects failure.
    setScriptProcessRun(nullptr);
    m_calls.clear();
}

void TestOfficeScripts::recordHost()
{
    setScriptProcessRun(
        [this](const QString &program, const QStringList &arguments, const QByteArray &input) {
            m_calls.append({program, arguments, QString::fromUtf8(input)});
            // Reports success without running anything; the save functions pass this on as their
            // own result.
            return true;
        });
}

void TestOfficeScripts::pasteScriptText_data()
{
    QTest::addColumn<QString>("application");
    QTest::newRow("Keynote") << "Keynote";
    QTest::newRow("Pages") << "Pages";
}

void TestOfficeScripts::pasteScriptText()
{
    QFETCH(QString, application);
    // The keystroke goes to whichever program is in front, so activate has to come before it. The
    // try block keeps a script error from reaching the host.
    QCOMPARE(applePasteScriptText(application),
        "try\n"
        "tell application \""
            + application
            + "\"\n"
              "    activate\n"
              "end tell\n"
              "tell application \"System Events\" to keystroke \"v\" using {command down}\n"
              "end try\n");
}

// The expected literal is split after \xab because the "c" of "class" is a hex digit and would be
// read as part of the escape. The escapes spell the UTF-8 bytes of the two guillemets.
void TestOfficeScripts::saveScriptText()
{
    // Setting eof to 0 empties the file before writing; otherwise a shorter path would leave the
    // tail of a longer earlier one behind it.
    const QString text = appleSaveScriptText("Keynote", "slideshow", "/tmp/Volqen-u/wzm2011.dat");
    // The program saves its front document first; the path goes to the instruction file only
    // when that worked, inside the same try block.
    QCOMPARE(text,
        QString::fromUtf8("try\n"
                          "tell application \"Keynote\"\n"
                          "    set doc to first slideshow\n"
                          "\t  save doc\n"
                          "    set filename to file of doc\n"
                          "end tell\n"
                          "set savedPath to POSIX path of filename\n"
                          "set instructionFile to open for access POSIX file "
                          "\"/tmp/Volqen-u/wzm2011.dat\" with write permission\n"
                          "set eof of instructionFile to 0\n"
                          "write (savedPath & linefeed) to instructionFile as \xc2\xab"
                          "class utf8\xc2\xbb\n"
                          "close access instructionFile\n"
                          "end try\n"));
}

void TestOfficeScripts::saveScriptQuotesTheInstructionFile()
{
    // A folder name can hold the script language's quote and escape: it stays one literal.
    const QString text = appleSaveScriptText("Pages", "document", "/tmp/a\"b\\c/wzm2011.dat");
    // The quote and the backslash each gain a backslash: a"b\c in the path becomes a\"b\\c in the
    // script. A bare quote would end the literal in the middle of the path.
    QVERIFY(text.contains("open for access POSIX file \"/tmp/a\\\"b\\\\c/wzm2011.dat\" with"));
    QVERIFY(text.contains("    set doc to first document\n"));
    QVERIFY(text.contains("tell application \"Pages\"\n"));
}

void TestOfficeScripts::instructionFileFollowsTheProgram_data()
{
    QTest::addColumn<int>("product");
    QTest::addColumn<QString>("name");
    QTest::newRow("Molvane") << molvaneProductIndex << "wzm2011.dat";
    QTest::newRow("Lattora") << lattoraProductIndex << "wzl2011.dat";
}

void TestOfficeScripts::instructionFileFollowsTheProgram()
{
    QFETCH(int, product);
    QFETCH(QString, name);
    setRunningProduct(product);
    const QString file = officeInstructionFile();
    // Put back before the comparisons, because a failing QCOMPARE leaves the function at once and
    // later tests expect the first product.
    setRunningProduct(molvaneProductIndex);
    QCOMPARE(file, tempFolder() + name);
    // With an empty folder the comparison above could still hold for a bare file name, so that
    // case is ruled out.
    QVERIFY(!tempFolder().isEmpty());
}

void TestOfficeScripts::scriptsGoToTheHost_data()
{
    // The number selects the call in the switch of scriptsGoToTheHost(), where 3 falls to the
    // default branch. The expected texts come from the builders themselves, so these rows check
    // which script is sent, not its wording.
    QTest::addColumn<int>("script");
    QTest::addColumn<QString>("expected");
    const QString instructionFile = tempFolder() + "wzm2011.dat";
    QTest::newRow("Keynote paste") << 0 << applePasteScriptText("Keynote");
    QTest::newRow("Pages paste") << 1 << applePasteScriptText("Pages");
    QTest::newRow("Keynote save") << 2
                                  << appleSaveScriptText("Keynote", "slideshow", instructionFile);
    QTest::newRow("Pages save") << 3 << appleSaveScriptText("Pages", "document", instructionFile);
}

void TestOfficeScripts::scriptsGoToTheHost()
{
    QFETCH(int, script);
    QFETCH(QString, expected);
    recordHost();
    switch (script) {
    case 0:
        keynotePasteScript();
        break;
    case 1:
        pagesPasteScript();
        break;
    case 2:
        QVERIFY(keynoteSaveScript());
        break;
    default:
        QVERIFY(pagesSaveScript());
        break;
    }
    // Exactly one start per call, checked first because first() needs a list that is not empty.
    QCOMPARE(m_calls.size(), 1);
    QCOMPARE(m_calls.first().program, "/usr/bin/osascript");
    // No script or file is named in the arguments, so osascript reads the script from its standard
    // input.
    QCOMPARE(m_calls.first().arguments, QStringList({"-l", "AppleScript"}));
    QCOMPARE(m_calls.first().script, expected);
}

void TestOfficeScripts::hostProcessReadsTheScript()
{
    // The real start hands the whole text to the program's standard input and waits for it.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString target = folder.filePath("read.txt");
    // Two guillemets of two bytes and an arrow of three make this 13 bytes long, so a wrong
    // encoding on the way would change what is read back.
    const QByteArray script = QString::fromUtf8("tell \xc2\xab\xe2\x86\x92\xc2\xbb\n").toUtf8();
    // After -c and its command the shell takes the next argument as $0, so the path needs no
    // quoting inside the command. cat ends only when its input is closed, and the file is read
    // right after the call, so the call must close the input and wait.
    QVERIFY(startScriptProcess("/bin/sh", {"-c", "cat > \"$0\"", target}, script));
    QFile read(target);
    QVERIFY(read.open(QIODevice::ReadOnly));
    QCOMPARE(read.readAll(), script);
    QVERIFY(!startScriptProcess(folder.filePath("no-such-host"), {}, script));
}

void TestOfficeScripts::missingHostChangesNothing()
{
    // With a real host the calls below would drive the installed programs, so the test stops here.
    if (QFileInfo::exists(appleScriptHost()))
        QSKIP("This system has the AppleScript host");
    QList<OfficeHandOver> handOvers;
    // The recorder refers to the local list, so it is removed before the comparisons, which may
    // leave the function early.
    setOfficeHandOverRecorder([&](OfficeHandOver handOver) { handOvers << handOver; });
    const QStringList before
        = QDir(tempFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    keynotePasteScript();
    pagesPasteScript();
    QVERIFY(!keynoteSaveScript());
    QVERIFY(!pagesSaveScript());
    setOfficeHandOverRecorder(nullptr);
    // Only the two paste calls are handed over; the save calls report their failure through the
    // return value.
    QCOMPARE(handOvers,
        QList<OfficeHandOver>({OfficeHandOver::KeynotePaste, OfficeHandOver::PagesPaste}));
    QCOMPARE(QDir(tempFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), before);
    // Equal listings would also result if the file had been there from the start, so its absence
    // is checked separately.
    QVERIFY(!QFile::exists(officeInstructionFile()));
}

QTEST_GUILESS_MAIN(TestOfficeScripts)
#include "tst_officescripts.moc"
