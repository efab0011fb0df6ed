/*
 * These tests load graphics into a window by id, from the local library, the cloud, the clipboard
 * or a data string, and delete them by id. A test usually gets a window from start(), builds a
 * record with record(), calls a load method and checks the current graphic, the status bar and the
 * library. Cloud requests end up in the shared m_cloud, and nothing comes back until the test
 * itself calls answer(), so it decides what happens between request and answer. init() resets the
 * shared recorders before each run, and progress dialogs die by deferred deletion, which
 * dropDeletedDialogs() carries out.
 */
#include "AdminFlags.h"
#include "FakeCloud.h"
#include "ProcessExit.h"
#include "ProcessValues.h"
#include "TemporaryUserFolders.h"
#include "TestCollection.h"
#include "TestGraphic.h"
#include "TestWindow.h"
#include "UserNotifier.h"
#include "WzApplication.h"
#include "WzImageInfo.h"

#include <QClipboard>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QUuid>

#include <memory>

namespace {

const QString graphicsTable = QStringLiteral("Graphics");
// start() puts this name into USER, so records with exactly this owner count as the user's own.
// The owners "jsmyth" and "JSmith" in the data tables are near misses of it.
const QString account = QStringLiteral("jsmith");
const QString notPublic
    = QStringLiteral("Cannot Load Graphic - The requested graphic has not been made public by its "
                     "owner");
const QString missing
    = QStringLiteral("Cannot Load Graphic - The requested graphic does not exist on our server");
const QString noConnection
    = QStringLiteral("Cannot Load Graphic - There is no connection to our server");

// Qt destroys an object passed to deleteLater() only when a DeferredDelete event is delivered,
// normally on return to the event loop. A test function does not return there between its steps,
// so this delivers those events at once, for all receivers. Without it a QPointer to a closed
// dialog would still be set.
void dropDeletedDialogs()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Qt Test runs initTestCase() once, and init() and cleanup() around each test function and each of
// its data rows. A slot ending in _data supplies the rows for the slot of the same name.
class TestLoadById : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void localRecords_data();
    void localRecords();
    void unknownIdAsksTheCloudForAFreshGraphic();
    void cloudAnswers_data();
    void cloudAnswers();
    void answerGoesIntoTheGraphicThatAsked();
    void secondRequestCancelsTheFirst();
    void withoutNetworkTheDialogClosesWithAMessage_data();
    void withoutNetworkTheDialogClosesWithAMessage();
    void recordStoredByAFetchIsCheckedAgain();
    void clipboardIds_data();
    void clipboardIds();
    void dataStringIntoCurrent();
    void loadCloudRecordText_data();
    void loadCloudRecordText();
    void idBesideDataInImageText();
    void deleteAsksFirst_data();
    void deleteAsksFirst();

private:
    // The caller owns the window. It keeps a plain pointer to m_cloud, which outlives it because
    // windows are local to the test functions.
    std::unique_ptr<TestWindow> start();
    TestGraphic *current(TestWindow &window);
    // A library record of a graphic with this caption, owner, permissions and product.
    WzGraphicsDatabaseRecord record(
        const QString &caption, const QString &owner, const QString &permissions, int product);

    TemporaryUserFolders m_folders;
    // Notices shown since init(), in order; the handler set there appends to it.
    QList<UserNotice> m_notices;
    // The button the notice handler returns. The handler reads it at the moment of the call, so a
    // test can change it after init() has set it to No.
    QMessageBox::StandardButton m_answer = QMessageBox::No;
    FakeCloud m_cloud;
};

// A failure here makes Qt Test skip all test functions, so no window starts without the temporary
// folders. The empty exit handler keeps a program exit requested through that hook from ending the
// test process.
void TestLoadById::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("Lattora")));
    setRunningProduct(lattoraProductIndex);
    setProcessExit([](int) {});
    setNetworkAllowed(true);
}

// The test object and its m_cloud live through the whole run, so whatever one row recorded or
// switched off has to be undone here. For example, the network test sets connected to false, and
// the next test would otherwise start offline.
void TestLoadById::init()
{
    m_notices.clear();
    m_answer = QMessageBox::No;
    m_cloud.connected = true;
    m_cloud.requested.clear();
    m_cloud.deleted.clear();
    m_cloud.cancels = 0;
    UserNotifier notifier;
    notifier.notify = [this](QWidget *, const UserNotice &notice) {
        m_notices << notice;
        return m_answer;
    };
    notifier.openUrl = [](const QUrl &) { return true; };
    setUserNotifier(notifier);
    // Dialogs run through this hook end at once as rejected. A modal dialog would wait for a user
    // and block the test.
    setDialogRunner([](QDialog &) { return int(QDialog::Rejected); });
}

void TestLoadById::cleanup()
{
    resetUserNotifier();
    resetDialogRunner();
}

// USER has to be set before initialise(), which reads it. The cloud is set after start-up, and a
// test that wants the program's own client passes nullptr to setCloudDatabase() afterwards.
std::unique_ptr<TestWindow> TestLoadById::start()
{
    auto window = std::make_unique<TestWindow>();
    // Start-up takes the account owner from the signed-in user.
    qputenv("USER", account.toUtf8());
    window->setCommandArguments({QStringLiteral("/opt/lattora")});
    window->initialise();
    window->setCloudDatabase(&m_cloud);
    return window;
}

// The cast is unchecked and relies on the window's collection holding TestGraphic objects. The
// result changes with the selection and after a cloud request, so tests that need one particular
// graphic keep the pointer.
TestGraphic *TestLoadById::current(TestWindow &window)
{
    return static_cast<TestGraphic *>(window.collection()->currentGraphic());
}

// The record comes from a temporary graphic outside any window, so building one leaves the
// collection alone. The product is overwritten after toRecord(), which lets a row claim to come
// from another program.
WzGraphicsDatabaseRecord TestLoadById::record(
    const QString &caption, const QString &owner, const QString &permissions, int product)
{
    TestGraphic graphic;
    graphic.createNewID();
    graphic.setCaption(caption);
    graphic.setOwner(owner);
    graphic.setPermissions(permissions);
    WzGraphicsDatabaseRecord result = graphic.toRecord();
    result.product = product;
    return result;
}

// The owner must match exactly: one other letter or another case makes the record foreign, and a
// foreign record loads only when it is "public". Empty permissions do not count as public. For
// loaded rows the message column stays empty, because the test compares a fixed text instead.
void TestLoadById::localRecords_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("permissions");
    QTest::addColumn<int>("product");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QString>("message");
    QTest::newRow("own") << account << "" << 6 << true << "";
    QTest::newRow("another user's public") << "other"
                                           << "public" << 6 << true << "";
    QTest::newRow("alike name is not the owner") << "jsmyth"
                                                 << "private" << 6 << false << notPublic;
    QTest::newRow("owner differs in case") << "JSmith"
                                           << "" << 6 << false << notPublic;
    QTest::newRow("another program's")
        << account << "" << 2 << false
        << "The graphic was produced with Molvane and cannot be loaded into Lattora";
}

void TestLoadById::localRecords()
{
    QFETCH(QString, owner);
    QFETCH(QString, permissions);
    QFETCH(int, product);
    QFETCH(bool, loaded);
    QFETCH(QString, message);
    auto window = start();
    const WzGraphicsDatabaseRecord stored = record("library", owner, permissions, product);
    QVERIFY(window->localDatabase().insertRecord(stored, graphicsTable));
    current(*window)->setCaption(QStringLiteral("before"));
    // The count is taken before loading to show that a library graphic replaces the content of the
    // current one, and that a refusal adds none either.
    const int graphics = window->collection()->count();

    QCOMPARE(window->loadFromID({QUuid(stored.id), 2, 0}, 5), loaded);
    QCOMPARE(window->collection()->count(), graphics);
    // An id found in the library never reaches the cloud, not even when the record is refused.
    QVERIFY(m_cloud.requested.isEmpty());
    QVERIFY(!window->cloudProgress());
    if (loaded) {
        QCOMPARE(current(*window)->caption(), QStringLiteral("library"));
        // A library graphic keeps its id but takes the current user as owner, also in the row
        // where "other" owned it. A cloud answer behaves differently and gets a new id, see
        // cloudAnswers().
        QCOMPARE(current(*window)->id(), stored.id);
        QCOMPARE(current(*window)->owner(), account);
        QCOMPARE(window->lastOwnRecord().id, stored.id);
        QCOMPARE(window->statusBar()->currentMessage(),
            QStringLiteral("Graphic loaded from the graphic library"));
    } else {
        // The refusal has to come before anything is written into the current graphic, so its
        // caption is still "before".
        QCOMPARE(current(*window)->caption(), QStringLiteral("before"));
        QCOMPARE(window->statusBar()->currentMessage(), message);
    }
    // Loading by compressed id reads the same library the same way, without the cloud.
    current(*window)->setCaption(QStringLiteral("before"));
    QCOMPARE(window->loadFromCompressedID({QUuid(stored.id), 2, 0}), loaded);
    QCOMPARE(current(*window)->caption(), loaded ? QStringLiteral("library") : "before");
}

void TestLoadById::unknownIdAsksTheCloudForAFreshGraphic()
{
    auto window = start();
    const int graphics = window->collection()->count();
    const QUuid id = QUuid::createUuid();
    // The result is false although a request is under way, because nothing has been loaded yet.
    // The graphic added to the collection is the one the answer will fill.
    QVERIFY(!window->loadFromID({id, 2, 0}, 5));
    QCOMPARE(window->collection()->count(), graphics + 1);
    QCOMPARE(m_cloud.requested, QStringList {id.toString()});
    QVERIFY(window->cloudProgress());
    QCOMPARE(window->cloudProgress()->labelText(),
        QStringLiteral("Attempting to load remote graphic..."));
    QVERIFY(window->cloudProgress()->isVisible());

    // Unknown to the library without a cloud search as well.
    QVERIFY(!window->loadFromCompressedID({QUuid::createUuid(), 2, 0}));
    // The count is still 1 from the first call, so loading by compressed id sent nothing.
    QCOMPARE(m_cloud.requested.size(), 1);
}

// The last row is the user's own public graphic, which would load if it were not cancelled, so
// only the cancelling can explain that nothing is loaded or stored. The two refused private rows
// also expect no copy in the library.
void TestLoadById::cloudAnswers_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("permissions");
    QTest::addColumn<bool>("cancelFirst");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("message");
    QTest::newRow("own private") << account << "private" << false << true << true << "";
    QTest::newRow("foreign public") << "other"
                                    << "public" << false << true << true << "";
    QTest::newRow("foreign private") << "other"
                                     << "private" << false << false << false << notPublic;
    QTest::newRow("alike owner is foreign") << "jsmyth"
                                            << "private" << false << false << false << notPublic;
    QTest::newRow("missing") << ""
                             << "" << false << false << false << missing;
    QTest::newRow("late after cancel") << account << "public" << true << false << false << "";
}

void TestLoadById::cloudAnswers()
{
    QFETCH(QString, owner);
    QFETCH(QString, permissions);
    QFETCH(bool, cancelFirst);
    QFETCH(bool, loaded);
    QFETCH(bool, stored);
    QFETCH(QString, message);
    auto window = start();
    const QUuid id = QUuid::createUuid();
    window->loadFromID({id, 2, 0}, 5);
    // loadFromID() has made its new, empty graphic the current one, so the pointer has to be taken
    // after the call.
    TestGraphic *fresh = current(*window);
    QCOMPARE(fresh->caption(), QStringLiteral("new"));
    const QString freshId = fresh->id();
    // A QPointer turns null when the dialog is destroyed, so the later check proves real deletion
    // and not just that the window forgot it.
    QPointer<QProgressDialog> dialog = window->cloudProgress();
    QVERIFY(dialog);
    if (cancelFirst) {
        const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first()->text(), QStringLiteral("Cancel"));
        buttons.first()->click();
        // The window drops the dialog during the click, before any deferred deletion has run.
        QVERIFY(!window->cloudProgress());
        QCOMPARE(m_cloud.cancels, 1);
        // With the message cleared, the empty text expected at the end shows that the late answer
        // wrote nothing to the status bar.
        window->statusBar()->clearMessage();
    }

    // The record has an id of its own that differs from the requested one. Only its data goes into
    // the answer, so the library must file the result under the requested id.
    const WzGraphicsDatabaseRecord fetched = record("fetched", owner, permissions, 6);
    m_cloud.answer(FakeCloud::answerText(owner, permissions, fetched.data, 6));
    dropDeletedDialogs();
    QVERIFY(!dialog);
    QVERIFY(!window->cloudProgress());

    QCOMPARE(fresh->caption(), loaded ? QStringLiteral("fetched") : "new");
    const WzGraphicsDatabaseRecord local
        = window->localDatabase().getRecord(id.toString(), graphicsTable);
    // getRecord() gives a record with an empty id when the library has no match.
    QCOMPARE(local.id.isEmpty(), !stored);
    if (stored) {
        // The library copy keeps the owner and permissions from the cloud, although the graphic in
        // the window becomes the user's.
        QCOMPARE(local.owner, owner);
        QCOMPARE(local.permissions, permissions);
    }
    if (loaded) {
        // The fetched graphic becomes a new graphic of this user.
        QVERIFY(fresh->id() != id.toString());
        QVERIFY(fresh->id() != freshId);
        QCOMPARE(fresh->owner(), account);
        QCOMPARE(window->statusBar()->currentMessage(),
            QStringLiteral("Graphic loaded from the graphic library"));
        // A foreign public graphic from the cloud does not become the last own record, while one
        // loaded from the library does in localRecords().
        QCOMPARE(window->lastOwnRecord().id == id.toString(), owner == account);
    } else {
        QCOMPARE(fresh->id(), freshId);
        QCOMPARE(window->statusBar()->currentMessage(), message);
    }
}

// The request is tied to the graphic it created, not to whichever is current when the answer
// arrives. So the selection is moved to another graphic before each answer.
void TestLoadById::answerGoesIntoTheGraphicThatAsked()
{
    auto window = start();
    window->loadFromID({QUuid::createUuid(), 2, 0}, 5);
    TestGraphic *asked = current(*window);
    auto *collection = static_cast<TestCollection *>(window->collection());
    TestGraphic *later = collection->addCaption(QStringLiteral("made meanwhile"));
    collection->changeSelection(later);
    QCOMPARE(current(*window), later);

    const WzGraphicsDatabaseRecord fetched = record("fetched", account, "", 6);
    m_cloud.answer(FakeCloud::answerText(account, QString(), fetched.data, 6));
    QCOMPARE(asked->caption(), QStringLiteral("fetched"));
    QCOMPARE(later->caption(), QStringLiteral("made meanwhile"));

    // A graphic closed before its answer arrives gets nothing, and nothing else does either.
    window->loadFromID({QUuid::createUuid(), 2, 0}, 5);
    TestGraphic *closed = current(*window);
    collection->changeSelection(later);
    // From here on the pointer must not be used, so the checks below look only at the graphic that
    // remains.
    window->deleteGraphic(closed);
    dropDeletedDialogs();
    m_cloud.answer(FakeCloud::answerText(account, QString(), fetched.data, 6));
    QCOMPARE(later->caption(), QStringLiteral("made meanwhile"));
    QVERIFY(!window->cloudProgress());
}

// Only one request is open at a time: a new one cancels the old and replaces its dialog. The
// answer that follows must be filed under the second id and leave nothing under the first.
void TestLoadById::secondRequestCancelsTheFirst()
{
    auto window = start();
    const QUuid first = QUuid::createUuid();
    const QUuid second = QUuid::createUuid();
    window->loadFromID({first, 2, 0}, 5);
    QPointer<QProgressDialog> firstDialog = window->cloudProgress();
    window->loadFromID({second, 2, 0}, 5);
    TestGraphic *asked = current(*window);
    dropDeletedDialogs();
    QVERIFY(!firstDialog);
    QVERIFY(window->cloudProgress());
    QCOMPARE(m_cloud.cancels, 1);
    QCOMPARE(m_cloud.requested, (QStringList {first.toString(), second.toString()}));

    const WzGraphicsDatabaseRecord fetched = record("second", account, "", 6);
    m_cloud.answer(FakeCloud::answerText(account, QString(), fetched.data, 6));
    QCOMPARE(asked->caption(), QStringLiteral("second"));
    QVERIFY(!window->localDatabase().getRecord(second.toString(), graphicsTable).id.isEmpty());
    QVERIFY(window->localDatabase().getRecord(first.toString(), graphicsTable).id.isEmpty());
}

// The rows cover the program's own client with connections forbidden, the same client with a
// request that fails, and the test's cloud reporting no connection.
void TestLoadById::withoutNetworkTheDialogClosesWithAMessage_data()
{
    QTest::addColumn<bool>("programsOwnClient");
    QTest::addColumn<bool>("connections");
    QTest::newRow("the program's client") << true << false;
    QTest::newRow("the program's client, its request failing") << true << true;
    QTest::newRow("a client without connection") << false << true;
}

void TestLoadById::withoutNetworkTheDialogClosesWithAMessage()
{
    QFETCH(bool, programsOwnClient);
    QFETCH(bool, connections);
    auto window = start();
    if (programsOwnClient)
        window->setCloudDatabase(nullptr);
    // This matters only in the last row, as the others have replaced m_cloud; init() sets it back.
    m_cloud.connected = false;
    // The program's own client is connected only while connections are allowed; the test
    // window's service address is a closed local port, so a request sent fails at once.
    setNetworkAllowed(connections);
    QVERIFY(!window->loadFromID({QUuid::createUuid(), 2, 0}, 5));
    // Only initTestCase() allows the network otherwise, so it is switched on again here for the
    // tests that follow.
    setNetworkAllowed(true);
    // A failing request may report back through the event loop, so this keeps the loop running
    // until the dialog is gone or the time limit is reached.
    QTRY_VERIFY(!window->cloudProgress());
    dropDeletedDialogs();
    QVERIFY(!window->cloudProgress());
    // Searching the window's children also finds a dialog that the window no longer points to.
    QVERIFY(window->findChildren<QProgressDialog *>().isEmpty());
    QCOMPARE(window->statusBar()->currentMessage(), noConnection);
}

void TestLoadById::recordStoredByAFetchIsCheckedAgain()
{
    auto window = start();
    // A record that reached the library from elsewhere (an older fetch, a merged library).
    const WzGraphicsDatabaseRecord foreign = record("private", "other", "private", 6);
    QVERIFY(window->localDatabase().insertRecord(foreign, graphicsTable));
    current(*window)->setCaption(QStringLiteral("mine"));
    // The second round shows that one refusal does not alter the next: the record is checked on
    // every load, and being in the library is no permission in itself.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QVERIFY(!window->loadFromID({QUuid(foreign.id), 2, 0}, 5));
        QCOMPARE(current(*window)->caption(), QStringLiteral("mine"));
        QVERIFY(m_cloud.requested.isEmpty());
    }
}

// "stored" does not mean that the record is in the library, where it always is, but that its id is
// put in front of the text. The row with "\n" therefore tests a valid id followed by a line end,
// which is refused and not trimmed.
void TestLoadById::clipboardIds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("no id") << "graphic" << false << false;
    QTest::newRow("id-like text with a bad digit")
        << "{0123456z-89ab-cdef-0123-456789abcdef}" << false << false;
    QTest::newRow("id with a trailing line") << "\n" << true << false;
    QTest::newRow("id of a library graphic") << "" << true << true;
}

void TestLoadById::clipboardIds()
{
    QFETCH(QString, text);
    QFETCH(bool, stored);
    QFETCH(bool, loaded);
    auto window = start();
    const WzGraphicsDatabaseRecord library = record("library", account, "", 6);
    QVERIFY(window->localDatabase().insertRecord(library, graphicsTable));
    if (stored)
        text = library.id + text;
    QGuiApplication::clipboard()->setText(text);
    const int graphics = window->collection()->count();
    QCOMPARE(window->loadFromClipID(text), loaded);
    QCOMPARE(window->collection()->count(), graphics);
    // A successful load empties the clipboard; otherwise the user's text stays as it was.
    QCOMPARE(QGuiApplication::clipboard()->text(), loaded ? QString() : text);
    QCOMPARE(current(*window)->caption(), loaded ? QStringLiteral("library") : "new");
    // After a successful load the clipboard is already empty, so the id can only come from the
    // argument.
    QCOMPARE(window->loadFromClipCompressedID(text), loaded);
}

void TestLoadById::dataStringIntoCurrent()
{
    auto window = start();
    current(*window)->setCaption(QStringLiteral("copied"));
    const QString dataString = current(*window)->toDataString();
    current(*window)->setCaption(QStringLiteral("cleared"));
    QVERIFY(window->loadDataStringToCurrent(dataString));
    QCOMPARE(current(*window)->caption(), QStringLiteral("copied"));

    QGuiApplication::clipboard()->setText(QStringLiteral("the user's text"));
    current(*window)->setCaption(QStringLiteral("cleared"));
    QVERIFY(window->loadCompressedToCurrent(dataString));
    QCOMPARE(current(*window)->caption(), QStringLiteral("copied"));
    // loadCompressedToCurrent() empties the clipboard on success, even if it held something other
    // than the data string.
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());

    QGuiApplication::clipboard()->setText(QStringLiteral("the user's text"));
    // 300 equal bytes encode to 400 characters of valid Base64 that hold no graphic, so a check of
    // the characters alone would let them through.
    const QString random = QString::fromLatin1(QByteArray(300, '\x5a').toBase64());
    for (const QString &bad : {random, QString(), QStringLiteral("eJzLSM3JyQcABiwCFQ==")}) {
        QVERIFY(!window->loadDataStringToCurrent(bad));
        QVERIFY(!window->loadCompressedToCurrent(bad));
    }
    // The failed loads must leave both the graphic and the clipboard as they were.
    QCOMPARE(current(*window)->caption(), QStringLiteral("copied"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("the user's text"));
}

void TestLoadById::loadCloudRecordText_data()
{
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("permissions");
    QTest::addColumn<bool>("ownerPart");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("own") << account << "" << true << true;
    QTest::newRow("foreign public") << "other"
                                    << "public" << true << true;
    QTest::newRow("foreign private") << "other"
                                     << "" << true << false;
    QTest::newRow("no owner part") << account << "" << false << false;
}

void TestLoadById::loadCloudRecordText()
{
    QFETCH(QString, owner);
    QFETCH(QString, permissions);
    QFETCH(bool, ownerPart);
    QFETCH(bool, loaded);
    auto window = start();
    const WzGraphicsDatabaseRecord fetched = record("fetched", owner, permissions, 6);
    // The form of arg() with several values replaces all the markers in one pass, so a "%2" inside
    // a value would not be replaced again.
    QString text = QStringLiteral("status:ok***!***owner:%1***,***id:%2***,***data:%3***,***"
                                  "permissions:%4***,***product:6***!***")
                       .arg(owner, fetched.id, fetched.data, permissions);
    // Renaming the key leaves the rest of the text intact, so the refusal is due to the missing
    // owner alone, even though the record is the user's own.
    if (!ownerPart)
        text.replace(QStringLiteral("owner:"), QStringLiteral("holder:"));
    window->loadCloudRecord(text);
    QCOMPARE(current(*window)->caption(), loaded ? QStringLiteral("fetched") : "new");
    if (loaded)
        QCOMPARE(current(*window)->id(), fetched.id);
}

// The record is never put into the library, so the graphic can only come from the data passed
// along. It keeps the given id and loads although owner and permissions are empty.
void TestLoadById::idBesideDataInImageText()
{
    auto window = start();
    const WzGraphicsDatabaseRecord carried = record("carried", QString(), QString(), 6);
    window->loadFromIDinImageText({QUuid(carried.id), 0, 0}, carried.data);
    QCOMPARE(current(*window)->caption(), QStringLiteral("carried"));
    QCOMPARE(current(*window)->id(), carried.id);
    QVERIFY(m_cloud.requested.isEmpty());

    // Without data the cloud is asked, and its answer is loaded when it comes.
    const QUuid unknown = QUuid::createUuid();
    window->loadFromIDinImageText({unknown, 0, 0}, QString());
    QCOMPARE(m_cloud.requested, QStringList {unknown.toString()});
    QVERIFY(window->cloudProgress());
}

void TestLoadById::deleteAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("no") << int(QMessageBox::No) << false;
}

void TestLoadById::deleteAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(bool, deleted);
    auto window = start();
    const WzGraphicsDatabaseRecord stored = record("library", account, "", 6);
    QVERIFY(window->localDatabase().insertRecord(stored, graphicsTable));
    // This has to follow init(), which sets the answer to No.
    m_answer = QMessageBox::StandardButton(answer);
    window->deleteID(stored.id);
    QCOMPARE(m_notices.size(), 1);
    QCOMPARE(m_notices.first().title, QStringLiteral("Delete Graphic"));
    QCOMPARE(m_notices.first().text, QStringLiteral("Delete ") + stored.id + QStringLiteral("?"));
    QCOMPARE(window->localDatabase().getRecord(stored.id, graphicsTable).id.isEmpty(), deleted);
    // The cloud notes a deletion as id, "|" and account. After No, neither the library nor the
    // cloud is touched.
    QCOMPARE(m_cloud.deleted,
        deleted ? QStringList {stored.id + QLatin1Char('|') + account} : QStringList());
}

// The usual Qt Test main is not used because the tests need a WzApplication. prepareHighDpi()
// comes first since Qt takes its high DPI settings into account when the application object is
// built.
int main(int argc, char **argv)
{
    WzApplication::prepareHighDpi();
    WzApplication application(argc, argv);
    TestLoadById test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_loadbyid.moc"
