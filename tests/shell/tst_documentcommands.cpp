/*
 * Runs the document commands of the main window against real files: saving, automatic recovery,
 * opening, merging, closing and the recent list. Dialogs and messages go to a UserNotifier made in
 * init(), whose functions answer from member variables and record what was asked. A test therefore
 * sets the answers first, then calls the command, then looks at the notices, the window and the
 * bytes on disk. The tests share one temporary folder, while recovery files and the recent list
 * are cleared between them.
 */
#include "CollectionDocument.h"
#include "ExchangeFiles.h"
#include "ProcessExit.h"
#include "ProcessValues.h"
#include "ShellRunModes.h"
#include "TemporaryUserFolders.h"
#include "TestCollection.h"
#include "TestData.h"
#include "TestGraphic.h"
#include "TestWindow.h"
#include "UserNotifier.h"
#include "WzApplication.h"
#include "WzFilmStrip.h"
#include "WzGraphicThumbnails.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

// True means the file could be opened and took the full number of bytes. It is closed when the
// function returns.
bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The captions come in document order. The cast is unchecked, so the window must hold TestGraphic
// objects.
QStringList captions(const WzMainWindow &window)
{
    QStringList list;
    for (WzGraphicBase *graphic : window.collection()->graphics())
        list << static_cast<TestGraphic *>(graphic)->caption();
    return list;
}

// The file-size limit of the process for the life of the object: writes beyond it fail as on a
// full disk, in the middle of a save.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // By default SIGXFSZ ends the process. With the signal ignored, the write call fails with
        // an error instead, and the program under test can report it.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        // Only the soft limit is lowered. The hard limit stays, so the destructor may raise the
        // soft one again without special rights.
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        // The limit goes back before the signal handler, so there is no moment when the low limit
        // meets the default action.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    // A copy would restore limit and handler a second time, perhaps in the middle of another
    // object's life.
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    // A constructor returns nothing, so the test asks here. If the limit was not set, the save
    // would succeed and the test would fail for a misleading reason.
    bool isSet() const { return m_set; }

private:
    rlimit m_saved {};
    void (*m_handler)(int) = nullptr;
    bool m_set = false;
};

} // namespace

// The private members are the script and the log of the faked dialogs. The functions in init()
// read them at the moment of the call, so a test may change them between two commands.
class TestDocumentCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void autoSaveWritesRecoveryAndNextStartRecovers();
    void unmodifiedDocumentWritesNoRecovery();
    void secondInstanceLeavesRecoveryAlone();
    void failingRecoveryWriteWarnsOnce();
    void saveAsThroughFileDialog_data();
    void saveAsThroughFileDialog();
    void anAddedSuffixAsksBeforeReplacingAFile_data();
    void anAddedSuffixAsksBeforeReplacingAFile();
    void saveOfNewDocumentAsksForCollectionForm();
    void unwritableTargetReportsFailure_data();
    void unwritableTargetReportsFailure();
    void saveKilledHalfWayKeepsOldFile();
    void recentListKeepsNine();
    void recentActionOpensItsFile();
    void closeAsksForNeverSavedChanges_data();
    void closeAsksForNeverSavedChanges();
    void damagedDocumentIsRefusedBeforeTheQuestion_data();
    void damagedDocumentIsRefusedBeforeTheQuestion();
    void mergeAppendsGraphics();
    void mergeIntoEmptyDocumentAddsGraphicAndSaves();
    void changeInConnectedDocumentSavesAtOnce();

private:
    std::unique_ptr<TestWindow> start();
    // A document of these captions written to a file of the temporary folder.
    QString writeDocument(const QString &name, const QStringList &captionList);
    // A change of the current graphic as an edit makes it.
    static void change(TestWindow &window, const QString &caption);

    TemporaryUserFolders m_folders;
    QTemporaryDir m_files;
    QList<UserNotice> m_notices;
    // The same answer is returned for every notice, whether it is a question or a warning.
    QMessageBox::StandardButton m_answer = QMessageBox::Discard;
    // An empty name is what a cancelled file dialog returns, so a test that sets none plays a user
    // who cancels.
    QString m_saveName;
    // One entry is added for each save dialog, so the size of the list also tells how many were
    // shown.
    QStringList m_saveFilters;
    QString m_openName;
};

void TestDocumentCommands::initTestCase()
{
    // The folders are replaced before a window or a setting is used, so the tests work on them and
    // not on the user's own.
    QVERIFY(m_folders.install(QStringLiteral("Lattora")));
    QVERIFY(m_files.isValid());
    setRunningProduct(lattoraProductIndex);
    // Code that asks for the process to end must not end the test run.
    setProcessExit([](int) {});
}

// QTest calls this before each test function and again before each data row.
void TestDocumentCommands::init()
{
    m_notices.clear();
    m_answer = QMessageBox::Discard;
    m_saveName.clear();
    m_saveFilters.clear();
    m_openName.clear();
    UserNotifier notifier;
    // The function captures this, not the values, and so sees what a test sets later.
    notifier.notify = [this](QWidget *, const UserNotice &notice) {
        m_notices << notice;
        return m_answer;
    };
    notifier.saveFileName
        = [this](QWidget *, const QString &, const QString &, const QString &filter) {
              m_saveFilters << filter;
              return m_saveName;
          };
    notifier.openFileName = [this](QWidget *, const QString &, const QString &, const QString &) {
        return m_openName;
    };
    notifier.openUrl = [](const QUrl &) { return true; };
    setUserNotifier(notifier);
    // The recent list is kept in the settings and would otherwise carry over from the test before.
    QSettings().remove(QStringLiteral("recentFileList"));
}

// This also runs after a failed test. A recovery file left behind would make the next test's
// window start with a recovered document.
void TestDocumentCommands::cleanup()
{
    resetUserNotifier();
    QFile::remove(recoveryFilePath());
    QFile::remove(recoveryModFilePath());
}

// Gives a window as after a start without arguments: the list holds just the program path. That
// window has a new document with one graphic.
std::unique_ptr<TestWindow> TestDocumentCommands::start()
{
    auto window = std::make_unique<TestWindow>();
    window->setCommandArguments({QStringLiteral("/opt/lattora")});
    window->initialise();
    return window;
}

// Builds the file without a window, so neither the recent list nor the notices are touched. An
// empty path reports a failure. The file is closed on return, so the caller can read it at once.
QString TestDocumentCommands::writeDocument(const QString &name, const QStringList &captionList)
{
    TestCollection collection;
    for (const QString &caption : captionList)
        collection.addCaption(caption);
    const QString path = m_files.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || !writeCollectionDocumentTo(file, collection, false, {QByteArray("g"), QByteArray()}))
        return QString();
    return path;
}

// Needs a current graphic, which an emptied document does not have. The caption is set before
// markModified, so that a save set off by the change already carries the new text.
void TestDocumentCommands::change(TestWindow &window, const QString &caption)
{
    static_cast<TestGraphic *>(window.collection()->currentGraphic())->setCaption(caption);
    window.collection()->setTracking(true);
    window.markModified();
}

void TestDocumentCommands::autoSaveWritesRecoveryAndNextStartRecovers()
{
    // Declared outside the block, because the bytes must outlive the first window.
    QByteArray recovery;
    {
        auto first = start();
        QVERIFY(first->ownsRecoveryFile());
        change(*first, QStringLiteral("unsaved work"));
        // The second graphic makes the count in the file 2, which the comparison of the header
        // below expects.
        static_cast<TestCollection *>(first->collection())->addCaption(QStringLiteral("second"));
        first->setAutoSaveInterval(20);
        // The macro keeps the event loop running while it waits, so the auto-save timer can fire.
        QTRY_VERIFY(QFile::exists(recoveryFilePath()));
        recovery = fileBytes(recoveryFilePath());
        // An automatic save is no save for the user: the document stays modified and gets no file
        // name.
        QVERIFY(first->isModified());
        QCOMPARE(first->currentFile(), QString());
    }
    // The file starts with the length 4 and "wzlx", then three further bytes, then the collection
    // stream with its length 10, its marker and the count.
    const QByteArray head = QByteArray::fromHex("00000004") + QByteArray("wzlx")
        + QByteArray::fromHex("18091a0000000a") + QByteArray("Collection")
        + QByteArray::fromHex("00000002");
    QCOMPARE(recovery.left(head.size()).toHex(' '), head.toHex(' '));
    // The first window was killed: its recovery file is still there at the next start.
    QVERIFY(!QFile::exists(recoveryFilePath()));
    // The first window removed its recovery file when it went away in the ordinary manner. Writing
    // the bytes back gives the state that a killed process leaves.
    QVERIFY(writeBytes(recoveryFilePath(), recovery));

    auto second = start();
    QCOMPARE(second->currentFile(), QStringLiteral("Recovered"));
    QVERIFY(second->windowTitle().endsWith(QStringLiteral(" - Recovered")));
    // Recovered work is unsaved work: the title says so and closing asks about it.
    QVERIFY(second->isModified());
    QVERIFY(second->windowTitle().startsWith(QLatin1Char('*')));
    QCOMPARE(captions(*second), QStringList({"unsaved work", "second"}));
    QVERIFY(!QFile::exists(recoveryFilePath()));
    // At the start the recovery file is gone from its place and the same bytes are found under the
    // second path, so the work is still on disk until it is saved.
    QCOMPARE(fileBytes(recoveryModFilePath()), recovery);
    QVERIFY(m_notices.isEmpty());

    // A recovered document is saved through the dialog of the collection form.
    m_saveName = m_files.filePath(QStringLiteral("recovered"));
    QVERIFY(second->fileSave());
    QCOMPARE(m_saveFilters, QStringList({"Lattora (*.wzlx)"}));
    QCOMPARE(second->currentFile(), m_saveName + QStringLiteral(".wzlx"));
}

void TestDocumentCommands::unmodifiedDocumentWritesNoRecovery()
{
    auto window = start();
    QVERIFY(!window->isModified());
    // Called directly instead of waiting for the timer, so a missing file cannot just mean that
    // the time was too short.
    window->timedAutoSave();
    QVERIFY(!QFile::exists(recoveryFilePath()));
    // With no recovery file there is nothing to take over, and the new document with its one
    // graphic stays.
    window->checkRecoverySave();
    QCOMPARE(window->currentFile(), QString());
    QCOMPARE(window->collection()->count(), 1);
}

void TestDocumentCommands::secondInstanceLeavesRecoveryAlone()
{
    // The first window stays alive for the whole test and so keeps its hold on the recovery file.
    auto first = start();
    QVERIFY(first->ownsRecoveryFile());
    change(*first, QStringLiteral("mine"));
    first->timedAutoSave();
    const QByteArray written = fileBytes(recoveryFilePath());
    // If nothing had been written, the comparison at the end would compare two empty arrays and
    // prove nothing.
    QVERIFY(!written.isEmpty());
    {
        auto second = start();
        QVERIFY(!second->ownsRecoveryFile());
        // A recovery file exists at this moment, yet the second window must not recover it, since
        // it belongs to a running one.
        QCOMPARE(second->currentFile(), QString());
        change(*second, QStringLiteral("theirs"));
        second->timedAutoSave();
        // Neither saving nor cleaning up may touch the file of the first window. The comparison
        // comes after the block, so it covers the second window's destruction too.
        second->cleanRecoverySaveFile();
    }
    QCOMPARE(fileBytes(recoveryFilePath()), written);
    QVERIFY(!QFile::exists(recoveryModFilePath()));
}

void TestDocumentCommands::failingRecoveryWriteWarnsOnce()
{
    // A folder where the recovery file should be: no file can be written there.
    QVERIFY(QDir().mkpath(recoveryFilePath()));
    {
        auto window = start();
        // Starting the window must leave the folder in place, otherwise the writes below would
        // succeed.
        QVERIFY(QFileInfo(recoveryFilePath()).isDir());
        change(*window, QStringLiteral("work"));
        // Taken after the change, so it already shows the document as modified. The failed writes
        // must not alter it.
        const QString title = window->windowTitle();
        window->timedAutoSave();
        window->timedAutoSave();
        window->timedAutoSave();
        // Three failed attempts give one notice. The timer would otherwise bring up the same
        // message again and again.
        QCOMPARE(m_notices.size(), 1);
        QVERIFY(m_notices.at(0).text.startsWith(
            QStringLiteral("Cannot write file %1:\n").arg(recoveryFilePath())));
        QCOMPARE(m_notices.at(0).title, QStringLiteral("Lattora"));
        QVERIFY(window->isModified());
        QCOMPARE(window->currentFile(), QString());
        QCOMPARE(window->windowTitle(), title);
    }
    // cleanup() uses QFile::remove, which does not remove folders, so the test has to do it.
    QVERIFY(QDir(recoveryFilePath()).removeRecursively());
}

// The column "typed" is text added to the file name, as a user might type it. "newIds" tells
// whether the command gives the graphics new ids.
void TestDocumentCommands::saveAsThroughFileDialog_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("newIds");
    QTest::addColumn<QString>("typed");
    QTest::newRow("save as the program's form") << "fileSaveAs"
                                                << "wzl" << true << "";
    QTest::newRow("save as the collection form") << "fileSaveAsEx"
                                                 << "wzlx" << true << "";
    QTest::newRow("save verbose keeps the ids") << "fileSaveAsVerbose"
                                                << "wzlx" << false << "";
    // Typed names whose last dot starts no suffix of the program's forms still get the offered
    // one; a name typed with the other form's suffix is that form under that name.
    QTest::newRow("a dot in the typed name") << "fileSaveAsEx"
                                             << "wzlx" << true << " 10.2";
    QTest::newRow("the other form's suffix typed") << "fileSaveAs"
                                                   << "wzl" << true << ".wzlx";
}

void TestDocumentCommands::saveAsThroughFileDialog()
{
    QFETCH(QString, command);
    QFETCH(QString, suffix);
    QFETCH(bool, newIds);
    QFETCH(QString, typed);
    auto window = start();
    change(*window, QStringLiteral("report"));
    // Makes a recovery file, so that its removal by the save can be seen below.
    window->timedAutoSave();
    QVERIFY(QFile::exists(recoveryFilePath()));
    const QString id = window->collection()->currentGraphic()->id();
    m_saveName = m_files.filePath(QStringLiteral("report-") + command + typed);
    bool saved = false;
    // Calling by name lets one body serve the different commands. The result of invokeMethod only
    // says that the command was found and called, while "saved" holds the command's own answer.
    QVERIFY(QMetaObject::invokeMethod(
        window.get(), command.toLatin1().constData(), Q_RETURN_ARG(bool, saved)));
    QVERIFY(saved);
    const bool namesAForm = typed.endsWith(QLatin1String(".wzlx"));
    // With " 10.2" typed, the name "report-fileSaveAsEx 10.2" gets ".wzlx" added, since ".2" is no
    // suffix of the program. "report-fileSaveAs.wzlx" stays as it is, although that command offers
    // "wzl".
    const QString expected = namesAForm ? m_saveName : m_saveName + QLatin1Char('.') + suffix;
    // The dialog offers the command's own form even when the typed name then picks the other one.
    QCOMPARE(m_saveFilters, QStringList({"Lattora (*." + suffix + ")"}));
    QCOMPARE(window->currentFile(), expected);
    QVERIFY(!window->isModified());
    QCOMPARE(window->collection()->currentGraphic()->id() != id, newIds);
    QCOMPARE(QSettings().value(QStringLiteral("recentFileList")).toStringList().value(0), expected);
    QCOMPARE(QSettings().value(QStringLiteral("lastDirectory")).toString(), m_files.path());
    // The check covers only the rows that offer the collection form.
    if (suffix == QLatin1String("wzlx"))
        QVERIFY(!QFile::exists(recoveryFilePath()));

    TestCollection reread;
    // Reading the file into a fresh collection shows that it is complete, whatever its suffix.
    QVERIFY(readCollectionDocumentFile(expected, reread, nullptr));
    QCOMPARE(reread.testGraphicAt(0)->caption(), QStringLiteral("report"));
}

// The rows cover both document forms and the SVG export, because an added suffix can hit an
// existing file in each of them.
void TestDocumentCommands::anAddedSuffixAsksBeforeReplacingAFile_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<int>("answer");
    QTest::newRow("collection form kept") << "fileSaveAsEx"
                                          << "wzlx" << int(QMessageBox::No);
    QTest::newRow("collection form replaced") << "fileSaveAsEx"
                                              << "wzlx" << int(QMessageBox::Yes);
    QTest::newRow("program's form kept") << "fileSaveAs"
                                         << "wzl" << int(QMessageBox::No);
    QTest::newRow("export kept") << "fileSaveAsSVG"
                                 << "svg" << int(QMessageBox::No);
    QTest::newRow("export replaced") << "fileSaveAsSVG"
                                     << "svg" << int(QMessageBox::Yes);
}

// "sheet" typed where sheet.wzlx already holds last week's worksheet: the dialog saw no file of
// that name and asked nothing, so the added suffix must not replace the worksheet unasked.
void TestDocumentCommands::anAddedSuffixAsksBeforeReplacingAFile()
{
    QFETCH(QString, command);
    QFETCH(QString, suffix);
    QFETCH(int, answer);
    const QString existing = m_files.filePath(QStringLiteral("sheet.") + suffix);
    {
        QFile file(existing);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("last week's worksheet");
    }
    auto window = start();
    change(*window, QStringLiteral("this week"));
    m_saveName = m_files.filePath(QStringLiteral("sheet"));
    // The answer is set before the command runs, because the question comes up in the middle of
    // it.
    m_answer = QMessageBox::StandardButton(answer);
    bool saved = false;
    QVERIFY(QMetaObject::invokeMethod(
        window.get(), command.toLatin1().constData(), Q_RETURN_ARG(bool, saved)));
    QCOMPARE(m_notices.size(), 1);
    QCOMPARE(m_notices.first().buttons, QMessageBox::Yes | QMessageBox::No);
    QVERIFY(m_notices.first().text.contains(QStringLiteral("sheet.") + suffix));
    const bool replaced = answer == QMessageBox::Yes;
    QCOMPARE(saved, replaced);
    // The old text is compared as a whole: after No the file must be unchanged, after Yes it must
    // hold something else.
    QCOMPARE(fileBytes(existing) == "last week's worksheet", !replaced);
    // The name without a suffix must not turn up as a file either.
    QVERIFY(!QFile::exists(m_saveName));

    // A name that names no file asks nothing.
    m_notices.clear();
    // The answer is still No in some rows. That the save now succeeds shows that no question was
    // asked.
    QFile::remove(existing);
    QVERIFY(QMetaObject::invokeMethod(
        window.get(), command.toLatin1().constData(), Q_RETURN_ARG(bool, saved)));
    QVERIFY(saved);
    QVERIFY(m_notices.isEmpty());
    QVERIFY(QFile::exists(existing));
    QFile::remove(existing);
}

void TestDocumentCommands::saveOfNewDocumentAsksForCollectionForm()
{
    auto window = start();
    change(*window, QStringLiteral("new work"));
    // The name is empty after init(), so the dialog counts as cancelled. The command reports
    // failure and the document stays unnamed and modified.
    QVERIFY(!window->fileSave());
    QCOMPARE(m_saveFilters, QStringList({"Lattora (*.wzlx)"}));
    QVERIFY(window->isModified());
    QCOMPARE(window->currentFile(), QString());
}

void TestDocumentCommands::unwritableTargetReportsFailure_data()
{
    QTest::addColumn<bool>("folderIsFile");
    QTest::newRow("read-only folder") << false;
    QTest::newRow("folder that is a file") << true;
}

void TestDocumentCommands::unwritableTargetReportsFailure()
{
    QFETCH(bool, folderIsFile);
    const QString folder = m_files.filePath(folderIsFile ? "plain-file" : "read-only");
    if (folderIsFile) {
        // A path that leads through a plain file cannot be opened, whatever rights the user has.
        QVERIFY(writeBytes(folder, "not a folder"));
    } else {
        QVERIFY(QDir().mkpath(folder));
        // Reading and entering the folder stay allowed and only making files in it is not, so the
        // failure comes when the file is created.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        // Root may write in spite of the permission bits. The probe finds that out, since the save
        // would then succeed and the test could show nothing.
        QFile probe(folder + QStringLiteral("/probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            // The write permission comes back before the skip, because the temporary folder could
            // not be removed with such a folder inside.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("The user can write into read-only folders (root).");
        }
    }
    auto window = start();
    change(*window, QStringLiteral("work"));
    // The name has its suffix already, so the single notice below can only be the warning about
    // the write.
    m_saveName = folder + QStringLiteral("/doc.wzlx");
    QVERIFY(!window->fileSaveAsEx());
    QCOMPARE(m_notices.size(), 1);
    QCOMPARE(m_notices.at(0).icon, QMessageBox::Warning);
    QVERIFY(m_notices.at(0).text.startsWith(QStringLiteral("Cannot write file ") + m_saveName));
    QVERIFY(window->isModified());
    QCOMPARE(window->currentFile(), QString());
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestDocumentCommands::saveKilledHalfWayKeepsOldFile()
{
    auto window = start();
    change(*window, QStringLiteral("first version"));
    m_saveName = m_files.filePath(QStringLiteral("kept.wzlx"));
    QVERIFY(window->fileSaveAsEx());
    const QByteArray old = fileBytes(m_saveName);
    QVERIFY(!old.isEmpty());
    // The 200 graphics make the new document far larger than the old one, so the limit below is
    // met in the middle of writing.
    for (int i = 0; i < 200; ++i)
        static_cast<TestCollection *>(window->collection())
            ->addCaption(QStringLiteral("a graphic that makes the document grow %1").arg(i));
    change(*window, QStringLiteral("second version"));
    // Starts as true, so the false checked below must come from the save itself.
    bool saved = true;
    {
        // The limit lies 64 bytes above the old size: a save that wrote over the old file would
        // have destroyed it before failing. It covers only this block, so later writes of the test
        // run are not cut off.
        FileSizeLimit limit(rlim_t(old.size()) + 64);
        QVERIFY(limit.isSet());
        saved = window->fileSave();
    }
    QVERIFY(!saved);
    QCOMPARE(fileBytes(m_saveName), old);
    QVERIFY(window->isModified());
    QCOMPARE(m_notices.size(), 1);
    QVERIFY(m_notices.at(0).text.startsWith(QStringLiteral("Cannot write file ")));
    // The pattern also matches a partly written file whose name begins with that of the document.
    // None may be left behind.
    QCOMPARE(QDir(m_files.path()).entryList({QStringLiteral("kept*")}, QDir::Files),
        QStringList({"kept.wzlx"}));
}

void TestDocumentCommands::recentListKeepsNine()
{
    auto window = start();
    QStringList paths;
    for (int i = 0; i < 10; ++i)
        paths << writeDocument(QStringLiteral("recent%1.wzlx").arg(i), {QString::number(i)});
    for (const QString &path : std::as_const(paths))
        window->fileOpen(path);
    // Ten files are opened and nine fit, so recent0 drops out. The newest comes first: recent9
    // down to recent1.
    QStringList expected = paths.mid(1);
    std::reverse(expected.begin(), expected.end());
    QCOMPARE(QSettings().value(QStringLiteral("recentFileList")).toStringList(), expected);
    // Opening a file that is already listed moves it to the front without a second entry, however
    // often it is done.
    for (int i = 0; i < 3; ++i)
        window->fileOpen(paths.at(4));
    const QStringList again = QSettings().value(QStringLiteral("recentFileList")).toStringList();
    QCOMPARE(again.size(), 9);
    QCOMPARE(again.count(paths.at(4)), 1);
    QCOMPARE(again.value(0), paths.at(4));
    QCOMPARE(window->recentFileActions().size(), std::size_t(9));
    for (int i = 0; i < 9; ++i) {
        QAction *action = window->recentFileActions().at(std::size_t(i));
        QVERIFY(action->isVisible());
        // The number in front is the access key, marked by the ampersand, so the first entry reads
        // "&1 recent4.wzlx".
        QCOMPARE(action->text(),
            QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(again.at(i)).fileName()));
        QCOMPARE(action->data().toString(), again.at(i));
    }
    QVERIFY(window->recentFilesSeparator()->isVisible());
    QCOMPARE(captions(*window), QStringList({"4"}));
}

void TestDocumentCommands::recentActionOpensItsFile()
{
    auto window = start();
    // init() emptied the list, so the separator has no entries to set apart.
    QVERIFY(!window->recentFilesSeparator()->isVisible());
    const QString path = writeDocument(QStringLiteral("chosen.wzlx"), {"a", "b"});
    window->fileOpen(path);
    // The new document replaces the opened one, so the two graphics found later must come from the
    // action.
    window->fileNew();
    QCOMPARE(window->collection()->count(), 1);
    QAction *first = window->recentFileActions().at(0);
    QCOMPARE(first->text(), QStringLiteral("&1 chosen.wzlx"));
    first->trigger();
    QCOMPARE(captions(*window), QStringList({"a", "b"}));
    QCOMPARE(window->currentFile(), path);
    // The film strip has to follow the document, and a count that lags behind would show here.
    QCOMPARE(int(window->filmStrip()->thumbnails()->graphics().size()), 2);
}

void TestDocumentCommands::closeAsksForNeverSavedChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("graphicsLeft");
    QTest::newRow("discard drops the document") << int(QMessageBox::Discard) << 0;
    QTest::newRow("cancel keeps it") << int(QMessageBox::Cancel) << 1;
    // The answer is Save, but no file name is set, so the dialog that follows is cancelled. The
    // document must then stay open, or the work would be lost.
    QTest::newRow("a cancelled save keeps it") << int(QMessageBox::Save) << 1;
}

void TestDocumentCommands::closeAsksForNeverSavedChanges()
{
    QFETCH(int, answer);
    QFETCH(int, graphicsLeft);
    auto window = start();
    // An unchanged document closes without a question.
    window->fileClose();
    QVERIFY(m_notices.isEmpty());
    // Closing left no graphic to change, so a new document is needed before change() can be
    // called.
    window->fileNew();
    change(*window, QStringLiteral("never saved"));
    m_answer = QMessageBox::StandardButton(answer);
    window->fileClose();
    QCOMPARE(m_notices.size(), 1);
    QCOMPARE(m_notices.at(0).title, QStringLiteral("Save File?"));
    QCOMPARE(
        m_notices.at(0).text, QStringLiteral("Do you want to save your changes to this file?"));
    QCOMPARE(window->collection()->count(), graphicsLeft);
}

void TestDocumentCommands::damagedDocumentIsRefusedBeforeTheQuestion_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QString valid = writeDocument(QStringLiteral("valid.wzlx"), {"x", "y"});
    const QByteArray document = fileBytes(valid);
    // Three bytes are missing at the very end, so the damage shows only when the file is read to
    // its last field.
    QTest::newRow("truncated") << document.left(document.size() - 3);
    QTest::newRow("random bytes") << QByteArray::fromHex("8f3a00ff12ab9c7e0000000455aa");
    QByteArray oversized = document;
    // The first four bytes are the length of the tag, normally 4. Here they claim 0x7fffff00
    // bytes.
    oversized.replace(0, 4, QByteArray::fromHex("7fffff00"));
    QTest::newRow("oversized tag") << oversized;
}

void TestDocumentCommands::damagedDocumentIsRefusedBeforeTheQuestion()
{
    QFETCH(QByteArray, bytes);
    const QString damaged = m_files.filePath(QStringLiteral("damaged.wzlx"));
    QVERIFY(writeBytes(damaged, bytes));
    auto window = start();
    change(*window, QStringLiteral("open work"));
    m_saveName = m_files.filePath(QStringLiteral("open-work.wzlx"));
    // The open document gets a file of its own, so the test can tell whether anything was written
    // to it later.
    QVERIFY(window->fileSaveAsEx());
    change(*window, QStringLiteral("open work, changed"));
    // With this answer a question would lead to a save, and the changed caption would then be
    // found in the file at the end.
    m_answer = QMessageBox::Save;
    // The file is read whole first: refused, it leaves the open document and its unsaved
    // change as they were, and nothing is asked or written.
    window->fileOpen(damaged);
    // The one notice is the warning about the file. A question would have made it two.
    QCOMPARE(m_notices.size(), 1);
    QCOMPARE(m_notices.at(0).icon, QMessageBox::Warning);
    QCOMPARE(m_notices.at(0).text, QStringLiteral("Cannot read file %1.").arg(damaged));
    QCOMPARE(window->currentFile(), m_saveName);
    QCOMPARE(window->collection()->count(), 1);
    QVERIFY(window->isModified());
    QCOMPARE(static_cast<TestCollection *>(window->collection())->testGraphicAt(0)->caption(),
        QStringLiteral("open work, changed"));
    TestCollection saved;
    QVERIFY(readCollectionDocumentFile(m_saveName, saved, nullptr));
    // The file still holds the caption from before the second change.
    QCOMPARE(saved.testGraphicAt(0)->caption(), QStringLiteral("open work"));
}

void TestDocumentCommands::mergeAppendsGraphics()
{
    auto window = start();
    const QString other = writeDocument(QStringLiteral("other.wzl"), {"m1", "m2"});
    m_openName = other;
    window->fileMerge();
    // "new" is the graphic a fresh document starts with. The merged ones come behind it in their
    // own order.
    QCOMPARE(captions(*window), QStringList({"new", "m1", "m2"}));
    QCOMPARE(m_notices.size(), 1);
    QCOMPARE(m_notices.at(0).title, QStringLiteral("Merge File"));
    QCOMPARE(m_notices.at(0).text, QStringLiteral("2 graphics merged from %1").arg(other));
    QCOMPARE(int(window->filmStrip()->thumbnails()->graphics().size()), 3);
}

void TestDocumentCommands::mergeIntoEmptyDocumentAddsGraphicAndSaves()
{
    auto window = start();
    // Unlike a new document, this one has no graphic at all.
    window->fileNewEmpty();
    QCOMPARE(window->collection()->count(), 0);
    const QString empty = writeDocument(QStringLiteral("empty.wzl"), {});
    window->mergeFile(empty, false);
    // Nothing came from the merged file, so the document was given a graphic of its own instead of
    // staying empty.
    QCOMPARE(window->collection()->count(), 1);
    // The merge leads to one save dialog, for the collection form. No name is set, so that dialog
    // is cancelled, and this gives no notice.
    QCOMPARE(m_saveFilters, QStringList({"Lattora (*.wzlx)"}));
    QVERIFY(m_notices.isEmpty());
}

void TestDocumentCommands::changeInConnectedDocumentSavesAtOnce()
{
    auto window = start();
    const QString path = writeDocument(QStringLiteral("connected.wzlx"), {"c"});
    window->fileOpen(path);
    window->setSaveOnChange(true);
    const QByteArray before = fileBytes(path);
    change(*window, QStringLiteral("changed"));
    // No save command is called here: marking the document as modified is enough to write it to
    // its file.
    QVERIFY(fileBytes(path) != before);
    QVERIFY(!window->isModified());
    QVERIFY(m_saveFilters.isEmpty());
    // A new unnamed document still goes through the dialog when the user saves it.
    window->fileNew();
    // Saving at once belongs to the connected document and ends with it.
    QVERIFY(!window->saveOnChange());
    change(*window, QStringLiteral("new"));
    // The dialog is cancelled, so the result is not of interest. One recorded filter shows that
    // this call asked and the change before it did not.
    window->fileSave();
    QCOMPARE(m_saveFilters.size(), 1);
}

// Written out instead of using a QTest macro, because the tests need a WzApplication and the
// high-DPI setup has to come before it is constructed.
int main(int argc, char **argv)
{
    WzApplication::prepareHighDpi();
    WzApplication application(argc, argv);
    // Made after the application and so destroyed before it.
    TestDocumentCommands test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_documentcommands.moc"
