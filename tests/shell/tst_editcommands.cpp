/*
 * Drives a whole main window through its edit, library, sync, parameter and window commands and
 * checks the effect on the graphics, the clipboard, the local database and the notices. start()
 * builds an initialised window for a test, and current() reaches the graphic the commands act on.
 * Notices, opened links and dialogs do not reach the screen: init() routes them to m_notices,
 * m_opened and m_dialog, and cleanup() takes these hooks out again. Parameter tests hand the
 * window a store in memory, and the dialogs for history and timed questions are also tested
 * without a window.
 */
#include "AdminFlags.h"
#include "ExchangeFiles.h"
#include "ShellRunModes.h"
#include "TimeSource.h"
#include "ParameterStore.h"
#include "ProcessExit.h"
#include "ProcessValues.h"
#include "TemporaryUserFolders.h"
#include "TestCollection.h"
#include "TestGraphic.h"
#include "TestWindow.h"
#include "UserNotifier.h"
#include "WzApplication.h"
#include "WzFilmStrip.h"
#include "WzGraphicHistory.h"
#include "WzGraphicProperties.h"
#include "WzGraphicThumbnails.h"
#include "WzSyncSchedule.h"
#include "WzTimedMessageBox.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileSystemWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The parameter database as a table in memory, counting what the window asks of it.
class MemoryParameterStore : public ParameterStore
{
public:
    // Returns a copy of the matching row. An unknown id gives a default record and no error, so
    // the caller has to tell from the record itself that nothing was found.
    WzGlobalParameters getRecord(const QString &id) override
    {
        ++reads;
        for (const auto &row : rows)
            if (row->id == id)
                return *row;
        return WzGlobalParameters();
    }
    // Overwrites the row with the same id or appends a new one, so an id occurs once. It reports
    // success either way and raises the same counter for both.
    bool updateRecord(const WzGlobalParameters &record) override
    {
        ++writes;
        for (auto &row : rows)
            if (row->id == record.id) {
                *row = record;
                return true;
            }
        rows.push_back(std::make_unique<WzGlobalParameters>(record));
        return true;
    }

    // Rows are held by pointer, so a record keeps its address when the vector grows.
    std::vector<std::unique_ptr<WzGlobalParameters>> rows;
    int reads = 0;
    int writes = 0;
};

} // namespace

class TestEditCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void undoWithoutGraphicDoesNothing();
    void undoAndRedoReachCurrentGraphic();
    void deletingCurrentFirstGraphic();
    void moveLeftOfFirstKeepsOrder();
    void aNewOrderFromTheFilmStripIsAnEdit();
    void copyPutsImageAndMarksModified();
    void degreesToggleTheCurrentRecord();
    void pastedParameterBlockReplacesTheRecord_data();
    void pastedParameterBlockReplacesTheRecord();
    void propertiesDialog_data();
    void propertiesDialog();
    void linksOpenOnlyWebAddresses_data();
    void linksOpenOnlyWebAddresses();
    void historyDialogGroups();
    void historyDoubleClickAccepts();
    void focusReturnAfterAbsence_data();
    void focusReturnAfterAbsence();
    void focusNeverWipesClipboard();
    void inactiveApplicationWritesOnlyDebug();
    void libraryKeepsOnlyGraphicsWithThumbnails();
    void documentOpenStoresEveryGraphic();
    void syncTickWithoutUploadsOnlyStamps();
    void parametersSavedAndRefreshed();
    void parameterSaveBlocked();
    void automaticUpdateDrawsOnceAndSaves();
    void silentStartWaitsForFlagFile();
    void keepOnScreen();
    void timedBoxCountsDownAndAnswersYes();

private:
    std::unique_ptr<TestWindow> start(const QStringList &arguments = {});
    TestGraphic *current(TestWindow &window);

    TemporaryUserFolders m_folders;
    QList<UserNotice> m_notices;
    QList<QUrl> m_opened;
    // Stands in for the user in a dialog: it may read and fill the fields, and its return value is
    // the dialog's result.
    std::function<int(QDialog &)> m_dialog;
};

void TestEditCommands::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("Lattora")));
    setRunningProduct(lattoraProductIndex);
    // A request to end the process would otherwise stop the whole test run, so it is swallowed.
    setProcessExit([](int) {});
}

void TestEditCommands::init()
{
    m_notices.clear();
    m_opened.clear();
    // By default a dialog is cancelled. A test that needs an answer assigns its own function
    // before it calls the command.
    m_dialog = [](QDialog &) { return int(QDialog::Rejected); };
    UserNotifier notifier;
    notifier.notify = [this](QWidget *, const UserNotice &notice) {
        m_notices << notice;
        // Every notice is answered with Discard, so a question about unsaved changes does not hold
        // up a test.
        return QMessageBox::Discard;
    };
    notifier.openUrl = [this](const QUrl &url) {
        m_opened << url;
        // Reports success to the caller while no browser is started.
        return true;
    };
    setUserNotifier(notifier);
    // Looks up m_dialog on each call, so a test can replace the function later without installing
    // the runner again.
    setDialogRunner([this](QDialog &dialog) { return m_dialog(dialog); });
}

void TestEditCommands::cleanup()
{
    resetUserNotifier();
    resetDialogRunner();
}

// Gives a window with a document that already holds one current graphic, captioned "new"; several
// tests below rely on it.
std::unique_ptr<TestWindow> TestEditCommands::start(const QStringList &arguments)
{
    auto window = std::make_unique<TestWindow>();
    // The list is laid out like argv, with the program path first and the test's own arguments
    // after it. It has to be set before initialise() runs.
    window->setCommandArguments(QStringList {QStringLiteral("/opt/lattora")} + arguments);
    window->initialise();
    return window;
}

TestGraphic *TestEditCommands::current(TestWindow &window)
{
    // The cast is unchecked and relies on the window's collection holding TestGraphic objects. A
    // null current graphic stays null.
    return static_cast<TestGraphic *>(window.collection()->currentGraphic());
}

void TestEditCommands::undoWithoutGraphicDoesNothing()
{
    auto window = start();
    // Leaves the document without a current graphic, so each command below has to cope with a null
    // one.
    window->fileNewEmpty();
    QSignalSpy undone(window.get(), &WzMainWindow::undoRedoCalled);
    window->editUndo();
    window->editRedo();
    window->editSelectAll();
    window->editCopy();
    window->editDegRad();
    window->editGraphicProperties();
    // None of the commands announced an undo or redo, and none marked the empty document as
    // changed.
    QCOMPARE(undone.count(), 0);
    QVERIFY(!window->isModified());
}

void TestEditCommands::undoAndRedoReachCurrentGraphic()
{
    auto window = start();
    current(*window)->setCaption(QStringLiteral("edited"));
    QSignalSpy undone(window.get(), &WzMainWindow::undoRedoCalled);
    // Setting the caption above made an undo step. Undo brings back "new", the caption of the
    // starting graphic, and redo returns to "edited".
    window->editUndo();
    QCOMPARE(current(*window)->caption(), QStringLiteral("new"));
    window->editRedo();
    QCOMPARE(current(*window)->caption(), QStringLiteral("edited"));
    // One signal for the undo and one for the redo.
    QCOMPARE(undone.count(), 2);
    window->editSelectAll();
    QCOMPARE(current(*window)->selectAllCount, 1);
}

void TestEditCommands::deletingCurrentFirstGraphic()
{
    auto window = start();
    auto *collection = static_cast<TestCollection *>(window->collection());
    TestGraphic *first = collection->testGraphicAt(0);
    collection->addCaption(QStringLiteral("second"));
    collection->setCurrentIndex(0);
    // The second graphic was added straight to the collection, so the film strip is rebuilt to
    // show both before one is deleted.
    window->rebuildFilmStrip();
    window->deleteGraphic(first);
    QCOMPARE(collection->count(), 1);
    // The current place is left empty and does not pass to the remaining graphic, so callers must
    // expect null after such a deletion.
    QVERIFY(!collection->currentGraphic());
    QCOMPARE(int(window->filmStrip()->thumbnails()->graphics().size()), 1);
    QVERIFY(window->isModified());
}

void TestEditCommands::moveLeftOfFirstKeepsOrder()
{
    auto window = start();
    auto *collection = static_cast<TestCollection *>(window->collection());
    TestGraphic *first = collection->testGraphicAt(0);
    collection->addCaption(QStringLiteral("second"));
    // The first graphic has no left neighbour, so the order stays as it was. Nevertheless the
    // document is expected to read as modified afterwards.
    window->moveLeft(first);
    QCOMPARE(collection->testGraphicAt(0), first);
    QCOMPARE(int(window->filmStrip()->thumbnails()->graphics().size()), 2);
    QVERIFY(window->isModified());
    // Moving right from index 0 swaps the two graphics, which puts the first one at index 1.
    window->moveRight(first);
    QCOMPARE(collection->testGraphicAt(1), first);
}

// Dragging a thumbnail to another place changes the document as the arrows do: unmarked, a close
// dropped the new order without a question and the recovery file never held it.
void TestEditCommands::aNewOrderFromTheFilmStripIsAnEdit()
{
    auto window = start();
    auto *collection = static_cast<TestCollection *>(window->collection());
    collection->addCaption(QStringLiteral("second"));
    collection->addCaption(QStringLiteral("third"));
    // Starts from a clean state, so that the modified flag below can come from updateList() alone.
    window->setModified(false);
    QList<WzGraphicBase *> order = collection->graphics();
    // Handing back the order the collection already has is no edit, so the flag stays clear.
    window->updateList(order);
    QVERIFY(!window->isModified());
    // With three graphics, the first and the last change places and the middle one stays.
    std::reverse(order.begin(), order.end());
    window->updateList(order);
    QCOMPARE(collection->graphics(), order);
    QVERIFY(window->isModified());
}

void TestEditCommands::copyPutsImageAndMarksModified()
{
    auto window = start();
    window->startTracking();
    current(*window)->setCaption(QStringLiteral("copied"));
    // Read before the copy, because copying gives the graphic a new id.
    const QString id = current(*window)->id();
    // Emptied first, so the image found afterwards must come from this copy.
    QGuiApplication::clipboard()->clear();
    window->editCopy();
    QVERIFY(!QGuiApplication::clipboard()->image().isNull());
    QVERIFY(current(*window)->id() != id);
    QVERIFY(window->isModified());
    // Tracking goes on after the copy, so later edits of the graphic are still noticed.
    QVERIFY(window->collection()->anyTracking());
}

void TestEditCommands::degreesToggleTheCurrentRecord()
{
    auto window = start();
    // A reference to the live record, so the toggled value can be read without fetching the record
    // again.
    WzGlobalParameters &parameters = current(*window)->parameters();
    const bool before = parameters.useDegrees;
    const int updates = window->toolbarUpdates;
    window->editDegRad();
    QCOMPARE(parameters.useDegrees, !before);
    // One toggle refreshes the toolbar once, counted from the value taken before the command.
    QCOMPARE(window->toolbarUpdates, updates + 1);
}

void TestEditCommands::pastedParameterBlockReplacesTheRecord_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("OK takes the block") << int(QMessageBox::Ok);
    QTest::newRow("Cancel keeps the record") << int(QMessageBox::Cancel);
}

void TestEditCommands::pastedParameterBlockReplacesTheRecord()
{
    QFETCH(int, answer);
    auto window = start();
    WzGlobalParameters &parameters = current(*window)->parameters();
    // The whole record as text, so the Cancel row can prove that no field changed.
    const QString before = parameters.toText();
    WzGlobalParameters pasted;
    pasted.loadDefinition(QStringLiteral("$q=list(4,5,6)"), QString(), false);
    // A recognisable id shows that the paste replaces the record's identity as well as its
    // definition.
    pasted.id = QStringLiteral("DP-pasted1");
    QStringList titles;
    UserNotifier notifier;
    // Takes the place of the notifier from init(), so that the answer can come from the data row.
    // cleanup() resets it like the usual one.
    notifier.notify = [&titles, answer](QWidget *, const UserNotice &notice) {
        titles << notice.title;
        return QMessageBox::StandardButton(answer);
    };
    setUserNotifier(notifier);
    window->setModified(false);
    QGuiApplication::clipboard()->setText(pasted.toText());
    window->pasteClipboard();
    // The block is recognised from the clipboard text, and the user is asked exactly once before
    // anything is replaced.
    QCOMPARE(titles, QStringList {QStringLiteral("Parameters Found On Clipboard")});
    if (answer == QMessageBox::Ok) {
        QCOMPARE(parameters.id, QStringLiteral("DP-pasted1"));
        QCOMPARE(parameters.defn, pasted.defn);
        QVERIFY(window->isModified());
        // A block that was taken is also removed from the clipboard, so a second paste would not
        // offer it again.
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    } else {
        QCOMPARE(parameters.toText(), before);
        QVERIFY(!window->isModified());
    }
}

void TestEditCommands::propertiesDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("tags");
    QTest::addColumn<QString>("meta");
    // True only where the dialog is accepted and a text differs from the old one. Cancelled
    // changes and an OK without changes both leave the library alone.
    QTest::addColumn<bool>("stored");
    QTest::newRow("cancel leaves the graphic") << false << "changed topic"
                                               << "https://example.org/x" << false;
    QTest::newRow("OK passes both texts back") << true << "changed topic"
                                               << "https://example.org/old" << true;
    QTest::newRow("OK without changes publishes nothing") << true << "old topic"
                                                          << "https://example.org/old" << false;
}

void TestEditCommands::propertiesDialog()
{
    QFETCH(bool, accept);
    QFETCH(QString, tags);
    QFETCH(QString, meta);
    QFETCH(bool, stored);
    auto window = start();
    TestGraphic *graphic = current(*window);
    // Gives the graphic an id of its own, under which its library row is looked up at the end.
    graphic->createNewID();
    graphic->setOwner(QStringLiteral("teacher"));
    graphic->setTags(QStringLiteral("old topic"));
    graphic->setMeta(QStringLiteral("https://example.org/old"));
    WzGraphicsDatabaseRecord own;
    own.id = QStringLiteral("{00000000-0000-0000-0000-0000000000aa}");
    // Starting from private makes publishing visible: the stored row turns this record to public,
    // the other two leave it.
    own.permissions = QStringLiteral("private");
    window->setLastOwnRecord(own);
    QStringList shown;
    // Notes what the dialog shows before typing over it, so the first checks see the values filled
    // in from the graphic. The cast expects this command to open no other kind of dialog.
    m_dialog = [&](QDialog &dialog) {
        auto &properties = static_cast<WzGraphicProperties &>(dialog);
        shown << properties.owner->text() << properties.tags->text() << properties.meta->text()
              << properties.windowTitle() << properties.created->text();
        properties.tags->setText(tags);
        properties.meta->setText(meta);
        return int(accept ? QDialog::Accepted : QDialog::Rejected);
    };
    window->editGraphicProperties();
    // Compares the first four texts; the fifth, the creation time, depends on the local time zone
    // and is worked out separately below.
    QCOMPARE(shown.mid(0, 4),
        QStringList({"teacher", "old topic", "https://example.org/old", "Graphic Properties"}));
    QCOMPARE(shown.at(4), graphic->created().toLocalTime().toString(Qt::TextDate));
    // The graphic follows the accept button alone, whereas the library row and the permissions
    // below also need a real change.
    QCOMPARE(graphic->tags(), accept ? tags : QStringLiteral("old topic"));
    QCOMPARE(window->lastOwnRecord().permissions,
        stored ? QStringLiteral("public") : QStringLiteral("private"));
    const WzGraphicsDatabaseRecord row
        = window->localDatabase().getRecord(graphic->id(), QStringLiteral("Graphics"));
    // A row that was never stored comes back as an empty record, so its tags equal an empty
    // string.
    QCOMPARE(row.tags, stored ? tags : QString());
}

void TestEditCommands::linksOpenOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://example.org/page" << true;
    QTest::newRow("http") << "http://example.org/" << true;
    // A link comes from the document and may name a local file or a script. These rows expect that
    // neither reaches the opener.
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    // Without a scheme the text is a relative address, so it is not taken for a web page.
    QTest::newRow("no scheme") << "example.org" << false;
}

void TestEditCommands::linksOpenOnlyWebAddresses()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);
    auto window = start();
    current(*window)->setMeta(link);
    window->followLink();
    // Following a refused link leaves the list of opened addresses empty, and an accepted one adds
    // a single entry.
    QCOMPARE(m_opened.size(), opened ? 1 : 0);
}

void TestEditCommands::historyDialogGroups()
{
    WzGraphicHistory empty(nullptr);
    // Groups without entries are hidden and collapsed.
    empty.showGroups();
    for (QTreeWidgetItem *group : {empty.graphicsGroup(), empty.yesterdayGroup(), empty.weekGroup(),
             empty.monthGroup(), empty.threeMonthsGroup()}) {
        QVERIFY(group->isHidden());
        QVERIFY(!group->isExpanded());
    }
    // No entry is current in an empty list, which gives an empty id.
    QCOMPARE(empty.selectedId(), QString());
    QCOMPARE(empty.windowTitle(), QStringLiteral("History"));

    WzGraphicHistory history(nullptr);
    QImage thumb(100, 66, QImage::Format_RGB32);
    thumb.fill(Qt::gray);
    history.addGraphicEntry(QStringLiteral("{a}"), QStringLiteral("first"), &thumb);
    // A null image is allowed: the entry is added without an icon, as checked below.
    history.addGraphicEntry(QStringLiteral("{b}"), QStringLiteral("second"), nullptr);
    history.addEntry(history.monthGroup(), QStringLiteral("{c}"), QStringLiteral("old"), nullptr);
    history.showGroups();
    // Only the group of graphics opens by itself. The month group has an entry and is visible but
    // stays collapsed, and the empty week group is hidden.
    QVERIFY(history.graphicsGroup()->isExpanded());
    QVERIFY(!history.monthGroup()->isExpanded());
    QVERIFY(!history.monthGroup()->isHidden());
    QVERIFY(history.weekGroup()->isHidden());
    QTreeWidgetItem *second = history.graphicsGroup()->child(1);
    QCOMPARE(second->text(0), QStringLiteral("second"));
    // The id is carried as the entry's tooltip, while the text shows the caption.
    QCOMPARE(second->toolTip(0), QStringLiteral("{b}"));
    QVERIFY(second->icon(0).isNull());
    QVERIFY(!history.graphicsGroup()->child(0)->icon(0).isNull());
    history.list()->setCurrentItem(second);
    QCOMPARE(history.selectedId(), QStringLiteral("{b}"));
    // A group heading can be made current too. It stands for no graphic, so the selected id is
    // empty.
    history.list()->setCurrentItem(history.graphicsGroup());
    QCOMPARE(history.selectedId(), QString());
}

void TestEditCommands::historyDoubleClickAccepts()
{
    WzGraphicHistory history(nullptr);
    history.addGraphicEntry(QStringLiteral("{a}"), QStringLiteral("first"), nullptr);
    history.showGroups();
    QTreeWidgetItem *entry = history.graphicsGroup()->child(0);
    // The id is read from the current item, and an emitted signal does not move the selection as a
    // real double click would.
    history.list()->setCurrentItem(entry);
    QSignalSpy accepted(&history, &QDialog::accepted);
    // Sends the list's own signal in place of mouse events, which tests the connection from the
    // list to accepting the dialog.
    emit history.list()->itemDoubleClicked(entry, 0);
    QCOMPARE(accepted.count(), 1);
    QCOMPARE(history.result(), int(QDialog::Accepted));
    QCOMPARE(history.selectedId(), QStringLiteral("{a}"));
}

void TestEditCommands::focusReturnAfterAbsence_data()
{
    QTest::addColumn<int>("absence");
    QTest::addColumn<bool>("looked");
    // The two rows lie on either side of the shortest absence that leads to a check: 500 ms is too
    // short, 2000 ms is enough.
    QTest::newRow("half a second away") << 500 << false;
    QTest::newRow("two seconds away") << 2000 << true;
}

void TestEditCommands::focusReturnAfterAbsence()
{
    QFETCH(int, absence);
    QFETCH(bool, looked);
    QDateTime now = QDateTime::fromMSecsSinceEpoch(1700000000000);
    // The source refers to the local variable, so adding to it below moves the clock without
    // waiting.
    setTimeSource({[&now] { return now; }, {}});
    auto window = start();
    QWidget other;
    // The arguments are the old and the new focus widget, as in Qt's own signal. A null new widget
    // means that the focus left the application.
    window->focusChanged(&other, nullptr);
    now = now.addMSecs(absence);
    const int before = window->focusInChecks;
    window->focusChanged(nullptr, &other);
    QCOMPARE(window->focusInChecks - before, looked ? 1 : 0);
    // Focus moving between two widgets is no return from outside, so the count stays as it was.
    window->focusChanged(&other, window.get());
    QCOMPARE(window->focusInChecks - before, looked ? 1 : 0);
    // The clock is put back before the local variable it reads goes out of scope.
    resetTimeSource();
}

void TestEditCommands::focusNeverWipesClipboard()
{
    auto window = start();
    QGuiApplication::clipboard()->setText(QStringLiteral("the user's text"));
    QWidget other;
    window->focusChanged(&other, nullptr);
    // Leaving and returning, going inactive and opening the preferences all pass through here with
    // text on the clipboard, which must come out unchanged.
    window->focusChanged(nullptr, &other);
    window->applicationStateChanged(Qt::ApplicationInactive);
    window->toolsPreferences();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("the user's text"));
}

void TestEditCommands::inactiveApplicationWritesOnlyDebug()
{
    auto window = start();
    const int graphics = window->collection()->count();
    window->applicationStateChanged(Qt::ApplicationActive);
    window->applicationStateChanged(Qt::ApplicationInactive);
    // Switching between active and inactive neither adds a graphic nor shows a notice.
    QCOMPARE(window->collection()->count(), graphics);
    QVERIFY(m_notices.isEmpty());
}

void TestEditCommands::libraryKeepsOnlyGraphicsWithThumbnails()
{
    auto window = start();
    TestGraphic *graphic = current(*window);
    graphic->createNewID();
    WzGraphicsDatabaseRecord empty;
    // An empty record has no thumbnail, so the save that follows has nothing fit for the library.
    window->saveGraphicRecord(empty);
    QVERIFY(!window->thumbExistsSelected());
    window->saveSelectedLocal();
    const QString id = graphic->id();
    // An unknown id gives an empty record, which shows that the save stored no row.
    QVERIFY(window->localDatabase().getRecord(id, QStringLiteral("Graphics")).id.isEmpty());
    // Draws the thumbnail first and then stores the graphic under its id, so the same lookup now
    // finds a row with an image.
    window->updateThumbAndSaveToID();
    QVERIFY(window->thumbExistsSelected());
    const WzGraphicsDatabaseRecord row
        = window->localDatabase().getRecord(id, QStringLiteral("Graphics"));
    QCOMPARE(row.id, id);
    QVERIFY(!row.thumb.isEmpty());
    // The user reads what happened, never the raw id.
    QCOMPARE(window->statusBar()->currentMessage(),
        QStringLiteral("Graphic kept in the graphic library"));
}

void TestEditCommands::documentOpenStoresEveryGraphic()
{
    auto window = start();
    auto *collection = static_cast<TestCollection *>(window->collection());
    collection->addCaption(QStringLiteral("two"));
    // Each graphic gets an id of its own, so each one has its own row to be found under.
    for (WzGraphicBase *graphic : collection->graphics())
        graphic->createNewID();
    window->saveFileToCloud();
    for (WzGraphicBase *graphic : collection->graphics()) {
        // The call also made the missing thumbnails, without which a graphic is not kept in the
        // library.
        QVERIFY(!graphic->thumbnailText().isEmpty());
        QCOMPARE(window->localDatabase().getRecord(graphic->id(), QStringLiteral("Graphics")).id,
            graphic->id());
    }
    // A null graphic has to be accepted; the test passes if the call simply returns.
    window->wzCloudSave(nullptr);
}

void TestEditCommands::syncTickWithoutUploadsOnlyStamps()
{
    setUploadAllowed(false);
    auto window = start();
    // Removed beforehand, so finding the file afterwards proves that this sync wrote it.
    QFile::remove(wordRunningPath());
    window->sync();
    QVERIFY(QFile::exists(wordRunningPath()));
    // The interval is in milliseconds, so the timer ticks every 30 seconds.
    QCOMPARE(window->syncSchedule().syncTimer().interval(), 30000);
    // With uploads off, a tick gives the user no message, and the full sync below stays as quiet.
    QVERIFY(window->statusBar()->currentMessage().isEmpty());
    window->syncAll();
    QVERIFY(window->statusBar()->currentMessage().isEmpty());
}

void TestEditCommands::parametersSavedAndRefreshed()
{
    auto window = start();
    MemoryParameterStore store;
    // The window is given a plain pointer; the test owns the store and reads its counters
    // directly.
    window->setParameterStore(&store);
    WzGlobalParameters &parameters = current(*window)->parameters();
    parameters.loadDefinition(QStringLiteral("a = 2"), QString(), false);
    window->saveGlobalParameters();
    QCOMPARE(store.writes, 1);
    // Saving also stamps the record with a time, which later decides whose copy is newer.
    QVERIFY(parameters.updated > 0);

    // Another program stored a newer copy.
    store.rows.front()->updated = parameters.updated + 100;
    store.rows.front()->current = QStringLiteral("a = 7");
    QSignalSpy updated(window.get(), &WzMainWindow::parametersUpdated);
    // True means that a newer copy was taken over, and the new stamp comes with it.
    QVERIFY(window->updateGlobalParametersFromDatabase());
    QCOMPARE(updated.count(), 1);
    QCOMPARE(parameters.updated, store.rows.front()->updated);

    // A record the database lacks is only evaluated again.
    parameters.setId(QStringLiteral("DP-unknown"));
    // The store answers an unknown id with a default record. It must not overwrite the current
    // one, so the result is false and the id stays, but the signal still comes, making two in
    // total.
    QVERIFY(!window->updateGlobalParametersFromDatabase());
    QCOMPARE(updated.count(), 2);
    QCOMPARE(parameters.id, QStringLiteral("DP-unknown"));
}

void TestEditCommands::parameterSaveBlocked()
{
    auto window = start();
    MemoryParameterStore store;
    window->setParameterStore(&store);
    window->setSaveGlobalParametersAllowed(false);
    window->saveGlobalParameters();
    // The switch is checked before the store is asked, so not a single write arrives.
    QCOMPARE(store.writes, 0);
}

void TestEditCommands::automaticUpdateDrawsOnceAndSaves()
{
    auto window = start();
    MemoryParameterStore store;
    window->setParameterStore(&store);
    WzGlobalParameters &parameters = current(*window)->parameters();
    // The wide range makes it very unlikely that a new draw repeats the old value and hides the
    // change.
    parameters.loadDefinition(QStringLiteral("$a=range(1,100000)"), QString(), false);
    const QString before = parameters.current;
    window->autoRegenerateGlobalParameters();
    QVERIFY(parameters.current != before);
    QCOMPARE(store.writes, 1);
    // The stored row holds the values just drawn, so the save comes after the draw.
    QCOMPARE(store.rows.front()->current, parameters.current);
    // The set had no time limit before the update and has none after it.
    QVERIFY(!parameters.timeLimit);

    // A second automatic update at once (another Office object of the same set) draws nothing.
    const QString drawn = parameters.current;
    window->autoRegenerateGlobalParameters();
    QCOMPARE(parameters.current, drawn);

    // A set with a time limit of its own keeps it.
    parameters.timeLimit = true;
    // The counterpart of the check above: a limit that was set before the update is still set
    // after it.
    window->autoRegenerateGlobalParameters();
    QVERIFY(parameters.timeLimit);
}

void TestEditCommands::silentStartWaitsForFlagFile()
{
    // With this argument the window is initialised but stays hidden until the watched file
    // changes.
    auto window = start({QStringLiteral("SILENT")});
    setRurivArurMode(false);
    QVERIFY(!window->isVisible());
    // QFileSystemWatcher can only watch a file that exists, so the flag file must already be there
    // by now.
    QVERIFY(window->showWatcher().files().contains(wordSilentPath()));
    QFile flag(wordSilentPath());
    // Appending keeps the existing file and its watch, and the added bytes count as a change.
    QVERIFY(flag.open(QIODevice::WriteOnly | QIODevice::Append));
    flag.write("45000.5");
    flag.close();
    // The watcher reports through the event loop, so this macro keeps it running and tests again
    // until the window shows or the time is up.
    QTRY_VERIFY(window->isVisible());
}

void TestEditCommands::keepOnScreen()
{
    auto window = start();
    const QRect available = window->screen()->availableGeometry();
    // The smallest size, so that the whole frame fits on the screen in the first case.
    window->resize(window->minimumSizeHint());
    window->move(available.left() + 10, available.top() + 10);
    // A precondition of the first half: the frame lies fully inside, so keepOnScreen() must leave
    // the position alone.
    QVERIFY(available.contains(window->frameGeometry()));
    window->keepOnScreen();
    QCOMPARE(window->pos(), QPoint(available.left() + 10, available.top() + 10));
    // The top edge is now about 20 pixels above the lower limit, so most of the frame hangs below
    // the screen. The window is then moved to the fixed point (50, 50).
    window->move(available.left() + 60, available.bottom() - 20);
    window->keepOnScreen();
    QCOMPARE(window->pos(), QPoint(50, 50));
}

void TestEditCommands::timedBoxCountsDownAndAnswersYes()
{
    // The time is given in milliseconds and shown in whole seconds: 7000 becomes 7.
    WzTimedMessageBox box(7000, QStringLiteral("Really Close?"));
    QCOMPARE(box.windowTitle(), QStringLiteral("Really Close? (7 sec)"));
    // Called by hand in place of the timer. Each call takes one second off the title, so two calls
    // lead from 7 to 5 without waiting.
    box.updateTitle();
    QCOMPARE(box.windowTitle(), QStringLiteral("Really Close? (6 sec)"));
    box.updateTitle();
    QCOMPARE(box.windowTitle(), QStringLiteral("Really Close? (5 sec)"));

    WzTimedMessageBox quick(150, QStringLiteral("Quick"));
    quick.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    quick.setDefaultButton(QMessageBox::No);
    // Nobody presses a button, so the box closes after 150 ms. It answers Yes even though No is
    // the default button, so the default does not decide the timeout.
    QCOMPARE(quick.exec(), int(QMessageBox::Yes));
}

int main(int argc, char **argv)
{
    // Qt reads its high DPI settings when the application object is built, so this has to come
    // first.
    WzApplication::prepareHighDpi();
    // The window is tested under the program's own application class, which is why main() is
    // written out here in place of QTEST_MAIN.
    WzApplication application(argc, argv);
    TestEditCommands test;
    // The result is the number of failed tests, so zero tells the test runner that all passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_editcommands.moc"
