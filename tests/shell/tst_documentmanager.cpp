/*
 * Exercises the bookkeeping around the open document: its name and modified state, recent files,
 * questions before a drop, refusal reports, writing to disk and the hold on the recovery file.
 * Each test builds fresh managers, but settings and files on disk outlive them, so init() empties
 * the recent list and cleanup() deletes the recovery file. The notifier installed by init() puts
 * notices into m_notices instead of showing them. Tests therefore count notices from zero and
 * check how the count grows from step to step.
 */
#include "CollectionDocument.h"
#include "ExchangeFiles.h"
#include "ProcessValues.h"
#include "ShellRunModes.h"
#include "TemporaryUserFolders.h"
#include "TestCollection.h"
#include "TestGraphic.h"
#include "UserNotifier.h"
#include "WzDocumentManager.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

class TestDocumentManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void namingADocumentClearsItsChangesAndHeadsTheRecentFiles();
    void onlyTheFirstChangeIsNews();
    void unsavedChangesNeedGraphics();
    void droppingAsksForOwnFormsAndUnnamedDocuments_data();
    void droppingAsksForOwnFormsAndUnnamedDocuments();
    void aChangeSaveIsTakenOnce();
    void aRefusalIsReportedOnce();
    void recentFileEntriesFollowTheStoredList();
    void theDialogFolderIsTheLastOneUsed();
    void aFailedWriteKeepsThePreviousFileAndARecoveryWriteWarnsOnce();
    void oneManagerAtATimeHoldsTheRecoveryFile();

private:
    // Installed once in initTestCase() and kept until the test object dies, so all tests share the
    // same folders and settings.
    TemporaryUserFolders m_folders;
    QTemporaryDir m_files;
    QList<UserNotice> m_notices;
};

void TestDocumentManager::initTestCase()
{
    // Runs ahead of the first init(), which already touches QSettings, and of the first use of the
    // recovery path in cleanup().
    QVERIFY(m_folders.install(QStringLiteral("Lattora")));
    QVERIFY(m_files.isValid());
    setRunningProduct(lattoraProductIndex);
}

void TestDocumentManager::init()
{
    m_notices.clear();
    UserNotifier notifier;
    // Answers Ok without a dialog, so no test waits for a user. The lambda holds this object's
    // pointer, which is why cleanup() resets the notifier after every test.
    notifier.notify = [this](QWidget *, const UserNotice &notice) {
        m_notices << notice;
        return QMessageBox::Ok;
    };
    setUserNotifier(notifier);
    // The list lives in the settings and not in the manager, so names from an earlier test would
    // otherwise show up in the next one.
    QSettings().remove(QStringLiteral("recentFileList"));
}

void TestDocumentManager::cleanup()
{
    resetUserNotifier();
    QFile::remove(recoveryFilePath());
}

void TestDocumentManager::namingADocumentClearsItsChangesAndHeadsTheRecentFiles()
{
    WzDocumentManager documents(nullptr);
    // The second argument decides whether the name enters the recent files. The mark set next
    // belongs to this first document and has to vanish when the second name is set.
    documents.setCurrentFile(QStringLiteral("/a/one.wzlx"), true);
    documents.markModified();
    documents.setCurrentFile(QStringLiteral("/a/two.wzlx"), true);
    QCOMPARE(documents.currentFile(), QStringLiteral("/a/two.wzlx"));
    QVERIFY(!documents.isModified());
    // Newest first: two.wzlx was named last and stands ahead of one.wzlx.
    QCOMPARE(QSettings().value(QStringLiteral("recentFileList")).toStringList(),
        QStringList({QStringLiteral("/a/two.wzlx"), QStringLiteral("/a/one.wzlx")}));
    QCOMPARE(
        QSettings().value(QStringLiteral("currentFile")).toString(), QStringLiteral("/a/two.wzlx"));

    // An inserted object's file is no recent file of the user's.
    documents.setCurrentFile(QStringLiteral("/a/object.wzlx"), false);
    QCOMPARE(QSettings().value(QStringLiteral("recentFileList")).toStringList(),
        QStringList({QStringLiteral("/a/two.wzlx"), QStringLiteral("/a/one.wzlx")}));
}

void TestDocumentManager::onlyTheFirstChangeIsNews()
{
    WzDocumentManager documents(nullptr);
    // The return value tells whether the state changed: true from clean to modified, false when
    // already modified. Clearing the flag makes the next change news again.
    QVERIFY(documents.markModified());
    QVERIFY(!documents.markModified());
    QVERIFY(documents.isModified());
    documents.setModified(false);
    QVERIFY(documents.markModified());
}

void TestDocumentManager::unsavedChangesNeedGraphics()
{
    WzDocumentManager documents(nullptr);
    TestCollection collection;
    // A missing collection is accepted and counts as nothing to lose.
    QVERIFY(!documents.hasUnsavedChanges(nullptr));
    documents.markModified();
    QVERIFY2(!documents.hasUnsavedChanges(&collection), "nothing to lose in an empty document");
    // The mark set above is still there. Adding a graphic alone turns the answer to true, so both
    // a mark and some content are needed here.
    TestGraphic *graphic = collection.addCaption(QStringLiteral("one"));
    QVERIFY(documents.hasUnsavedChanges(&collection));

    // A tracked edit of a graphic counts although the document was not marked.
    documents.setModified(false);
    QVERIFY(!documents.hasUnsavedChanges(&collection));
    graphic->setTracking(true);
    QVERIFY(documents.hasUnsavedChanges(&collection));
}

void TestDocumentManager::droppingAsksForOwnFormsAndUnnamedDocuments_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<bool>("named");
    QTest::newRow("unnamed") << QString() << true << false;
    // The name given to a recovered document is not a real place on disk: isNamed() stays false
    // and a drop asks, just as with an empty name.
    QTest::newRow("recovered") << WzDocumentManager::recoveredName() << true << false;
    QTest::newRow("collection document") << QStringLiteral("/a/b.wzlx") << true << true;
    QTest::newRow("own document") << QStringLiteral("/a/b.wzl") << true << true;
    // The suffix docx matches neither of the two own suffixes passed to asksBeforeDrop(), so this
    // named document goes without a question.
    QTest::newRow("another form") << QStringLiteral("/a/b.docx") << false << true;
}

void TestDocumentManager::droppingAsksForOwnFormsAndUnnamedDocuments()
{
    QFETCH(QString, file);
    QFETCH(bool, asks);
    QFETCH(bool, named);
    WzDocumentManager documents(nullptr);
    documents.setCurrentFile(file, true);
    QCOMPARE(documents.asksBeforeDrop(QStringLiteral("wzlx"), QStringLiteral("wzl")), asks);
    QCOMPARE(documents.isNamed(), named);
}

void TestDocumentManager::aChangeSaveIsTakenOnce()
{
    WzDocumentManager documents(nullptr);
    QVERIFY(!documents.takeChangeSave());
    documents.markChangeSave();
    // Taking the mark also clears it, so the same call gives true here and false on the next line.
    QVERIFY(documents.takeChangeSave());
    QVERIFY(!documents.takeChangeSave());
}

void TestDocumentManager::aRefusalIsReportedOnce()
{
    WzDocumentManager documents(nullptr);
    documents.reportUnreadable(QStringLiteral("/a/broken.wzlx"));
    documents.reportUnreadable(QStringLiteral("/a/broken.wzlx"));
    // Two reports of the same path leave one notice, because the first one also sets the reported
    // state.
    QCOMPARE(m_notices.size(), 1);
    QCOMPARE(m_notices.first().text,
        QStringLiteral("Cannot read file %1.")
            .arg(QDir::toNativeSeparators(QStringLiteral("/a/broken.wzlx"))));

    // A reader that explained its refusal itself is not echoed.
    documents.clearRefusal();
    // Sets the reported state by hand. The next report names a different file and still stays
    // silent, so the state covers the whole refusal and not a single path. Only clearRefusal()
    // lets the notice count rise to 2.
    documents.setRefusalReported();
    documents.reportUnreadable(QStringLiteral("/a/other.wzlx"));
    QCOMPARE(m_notices.size(), 1);
    documents.clearRefusal();
    documents.reportUnreadable(QStringLiteral("/a/other.wzlx"));
    QCOMPARE(m_notices.size(), 2);
}

void TestDocumentManager::recentFileEntriesFollowTheStoredList()
{
    WzDocumentManager documents(nullptr);
    QAction separator;
    std::vector<std::unique_ptr<QAction>> actions;
    for (int i = 0; i < WzDocumentManager::recentFileCount; ++i) {
        actions.push_back(std::make_unique<QAction>());
        // The manager gets a bare pointer; the vector keeps ownership of the action.
        documents.setRecentFileAction(i, actions.back().get());
    }
    documents.setRecentFilesSeparator(&separator);
    // init() removed the stored list, so this update finds no names and hides the separator and
    // the first entry.
    documents.updateRecentFileActions();
    QVERIFY(!separator.isVisible());
    QVERIFY(!actions.front()->isVisible());

    documents.setCurrentFile(QStringLiteral("/a/one.wzlx"), true);
    documents.setCurrentFile(QStringLiteral("/b/two.wzlx"), true);
    // Nothing calls updateRecentFileActions() after the two names were set: setCurrentFile()
    // refreshes the entries itself.
    QVERIFY(separator.isVisible());
    // Slot 0 shows a number counted from one, with & making it the menu shortcut, and the bare
    // file name. The full path travels in the action's data.
    QCOMPARE(actions[0]->text(), QStringLiteral("&1 two.wzlx"));
    QCOMPARE(actions[0]->data().toString(), QStringLiteral("/b/two.wzlx"));
    QCOMPARE(actions[1]->text(), QStringLiteral("&2 one.wzlx"));
    QVERIFY(actions[1]->isVisible());
    // Two names are stored, so slots 0 and 1 are filled and slot 2 stays hidden.
    QVERIFY(!actions[2]->isVisible());
}

void TestDocumentManager::theDialogFolderIsTheLastOneUsed()
{
    WzDocumentManager documents(nullptr);
    QSettings().remove(QStringLiteral("lastDirectory"));
    // Without a stored folder the home folder is the fallback.
    QCOMPARE(documents.lastDirectory(), QDir::homePath());
    // Takes a file path and keeps its folder part; chosen.wzlx itself is never created.
    documents.rememberDirectory(m_files.filePath(QStringLiteral("chosen.wzlx")));
    QCOMPARE(documents.lastDirectory(), m_files.path());
}

void TestDocumentManager::aFailedWriteKeepsThePreviousFileAndARecoveryWriteWarnsOnce()
{
    WzDocumentManager documents(nullptr);
    TestCollection collection;
    collection.addCaption(QStringLiteral("kept"));
    const QString file = m_files.filePath(QStringLiteral("doc.wzlx"));
    QVERIFY(documents.writeCollectionDocument(file, &collection, false, false, {}));
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Keeps the bytes of the good file, to prove later that a refused write did not truncate it.
    const QByteArray before = written.readAll();
    written.close();
    QVERIFY(!before.isEmpty());
    QVERIFY(m_notices.isEmpty());

    // No collection to write: refused, reported, and the file on disk untouched.
    QVERIFY(!documents.writeCollectionDocument(file, nullptr, false, false, {}));
    QCOMPARE(m_notices.size(), 1);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), before);

    // A folder that is not there fails every time; the recovery writes warn once.
    const QString nowhere = m_files.filePath(QStringLiteral("missing/recovery.wzlx"));
    // The fourth argument marks a recovery write. No warning has been given yet, so this failure
    // adds notice 2.
    QVERIFY(!documents.writeCollectionDocument(nowhere, &collection, false, true, {}));
    // With the warning noted, the same failure below still returns false but adds no notice. The
    // ordinary write after it ignores this flag and brings the count to 3.
    documents.setRecoveryWarned(true);
    QVERIFY(!documents.writeCollectionDocument(nowhere, &collection, false, true, {}));
    QCOMPARE(m_notices.size(), 2);
    QVERIFY(!documents.writeCollectionDocument(nowhere, &collection, false, false, {}));
    QCOMPARE(m_notices.size(), 3);
}

void TestDocumentManager::oneManagerAtATimeHoldsTheRecoveryFile()
{
    // Kept on the heap so that the test can destroy the holder while the second manager lives on.
    auto first = std::make_unique<WzDocumentManager>(nullptr);
    WzDocumentManager second(nullptr);
    // The first manager asks first and gets the hold; the second asks while it is taken and is
    // turned down.
    QVERIFY(first->ownsRecoveryFile());
    QVERIFY(first->holdsRecoveryFile());
    QVERIFY(!second.ownsRecoveryFile());

    QFile recovery(recoveryFilePath());
    QVERIFY(recovery.open(QIODevice::WriteOnly));
    // Closed at once, since Windows does not delete a file that is still open, and a surviving
    // file would then prove nothing.
    recovery.close();
    second.removeRecoveryFile();
    QVERIFY2(QFile::exists(recoveryFilePath()), "another holder's recovery file stays");

    // The holder takes its recovery file with it; then the other may have it.
    first.reset();
    QVERIFY(!QFile::exists(recoveryFilePath()));
    // The earlier refusal is not remembered: the second manager asks again and now gets the hold.
    QVERIFY(second.ownsRecoveryFile());
}

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestDocumentManager)
#include "tst_documentmanager.moc"
