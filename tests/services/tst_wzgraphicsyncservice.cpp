#include "WzGraphicSyncService.h"

#include "CloudTestSetup.h"
#include "CloudUserName.h"
#include "Folders.h"
#include "TemporaryUserFolders.h"
#include "TimeSource.h"
#include "WzGraphicDatabaseLocal.h"

#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUuid>

#include <memory>

namespace {

// The library table the tests work on. The SQL that damages a row spells the name out itself, so
// the two have to change together.
const QString graphics = QStringLiteral("Graphics");
const QString libraryPath = QStringLiteral("/graphicsDatabase.php");
// Holds milliseconds since the epoch. While it is missing, syncRecent() asks the cloud for
// everything from 0 on.
const QString lastSyncKey = QStringLiteral("Sync/lastSync");
const QString teacher = QStringLiteral("teacher@school");
// In milliseconds: 24 * 60 * 60 * 1000.
constexpr qint64 oneDay = 86400000;

// One computer of the user: a home folder of its own, and with it its own settings (the time of
// the last synchronisation), its own stored cloud user name and its own library file. The
// profiles of a test share one process, so a profile makes its home the current one before it
// acts.
class Profile
{
public:
    // The order matters: the home is made current, its emptiness is recorded, the user name is
    // written, and only then are the library and the service built on top of it.
    Profile()
    {
        use();
        // Nothing of another profile is seen from here.
        m_startedEmpty = !QFileInfo::exists(makerDataFolder()) && !QSettings().contains(lastSyncKey)
            && storedName().isEmpty();
        // Written after the emptiness check, which would otherwise find this name. From here on
        // storedName() gives "Teacher", which setUser() needs below.
        QSettings registration(adminSettingsFilePath(), QSettings::IniFormat);
        registration.setValue(QStringLiteral("Registration/User"), QStringLiteral("Teacher"));
        registration.sync();
        // Created while this home is current, so that the library file lies inside it.
        local = std::make_unique<WzGraphicDatabaseLocal>();
        local->setDefaultOwner(teacher);
        sync = std::make_unique<WzGraphicSyncService>(local.get(), teacher);
        sync->setUser(storedName());
    }

    // Makes this profile's home, and the settings and library files that follow from it, the
    // current ones.
    void use()
    {
        // QVERIFY returns without a value when it fails, so this method has to stay void. It
        // leaves only use(), not the caller.
        QVERIFY(m_folders.install(QStringLiteral("Molvane")));
        setUpSettingsFiles();
    }

    // Runs one synchronisation to its end; false when it did not start or did not end.
    bool syncRecent()
    {
        // True says that the run ended, not that it succeeded: a run broken off by a failed
        // request gives true as well. Whether it worked shows in lastSync() and in the records.
        return run([this]() { return sync->syncRecent(); });
    }
    bool syncAll()
    {
        return run([this]() { return sync->syncAll(); });
    }

    // Stores a complete record in this profile's library and returns the same values, so that a
    // test can later compare them with what the cloud or another computer holds. The created time
    // decides the record's place in the upload order and whether it falls within a synchronisation
    // window.
    WzGraphicsDatabaseRecord make(const QString &data, qint64 created)
    {
        use();
        WzGraphicsDatabaseRecord record;
        record.newGraphicId();
        record.owner = teacher;
        record.username = storedName();
        // "+", "&", "=" and "(" have a meaning of their own in form data or in thumbnail text. A
        // field that is not escaped on its way to the cloud would come back changed or split.
        record.tags = QStringLiteral("tag + more");
        record.meta = QStringLiteral("a=b&c=d");
        record.permissions = QStringLiteral("public");
        record.thumb = QStringLiteral("iVBO(w==");
        record.product = 2;
        record.created = created;
        record.data = data;
        local->storeRecord(record, graphics);
        return record;
    }

    // Reads the name from the files of this profile's home, hence use() first. Empty when none is
    // stored.
    QString storedName()
    {
        use();
        QString name;
        storedUserName(name, false);
        return name;
    }
    // Returned as a QVariant so that a time never stored, which is invalid, can be told from a
    // stored 0.
    QVariant lastSync()
    {
        use();
        return QSettings().value(lastSyncKey);
    }
    // The temporary QSettings object writes its change out when it is destroyed at the end of the
    // statement.
    void setLastSync(const QVariant &value)
    {
        use();
        QSettings().setValue(lastSyncKey, value);
    }
    QString home() const { return m_folders.home(); }
    QString libraryFile() const { return local->fileName(); }
    // Whether this profile found no settings, user name or library when it was made.
    bool startedEmpty() const { return m_startedEmpty; }

    // Declared before sync, which works on a plain pointer to it: members are destroyed in reverse
    // order, so the library outlives the service that uses it.
    std::unique_ptr<WzGraphicDatabaseLocal> local;
    std::unique_ptr<WzGraphicSyncService> sync;

private:
    // Makes the home current before calling start, then waits for the service to finish. A refused
    // start gives false at once, without waiting.
    template<typename Start>
    bool run(Start start)
    {
        use();
        if (!start())
            return false;
        // Waits at most 1000 * 10 ms, about 10 seconds, which is twice the request timeout set in
        // init(), so one unanswered request times out before the wait gives up. qWait() also turns
        // the event loop; without it no reply would be handled and the run would never end.
        for (int i = 0; i < 1000 && sync->isSyncing(); ++i)
            QTest::qWait(10);
        return !sync->isSyncing();
    }

    TemporaryUserFolders m_folders;
    bool m_startedEmpty = false;
};

// Gives exactly length characters. The pattern has 36, so for 300 it is repeated 300 / 36 + 1 = 9
// times to 324 characters and then cut to 300. The extra repetition covers the remainder and
// lengths below 36.
QString awkwardText(qsizetype length)
{
    // Mixes characters that URL encoding treats specially with letters and signs that take two or
    // three bytes in UTF-8, so a slip in escaping or in the character set shows up as a
    // difference.
    QString text = QStringLiteral("Fe3+ + 3Cl- = FeCl3 & H+ # 50% \u00e9\u03b1\u2192\u00b2 ");
    return text.repeated(length / text.size() + 1).left(length);
}

} // namespace

class TestWzGraphicSyncService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void twoComputersShareTheirGraphics();
    void uploadsNewestFirstThenDownloads();
    void secondSyncWhileOneRunsChangesNothing();
    void windowStartsADayBeforeTheLastSync();
    void knownIdsAreSkippedWithoutRequests();
    void failedStepEndsTheSynchronisation_data();
    void failedStepEndsTheSynchronisation();
    void onlyTheUsersOwnRecordsAreStored();
    void downloadNeverReplacesAHeldGraphic();
    void unreadableLocalRecordIsNotUploaded();

private:
    // Made once in initTestCase() and kept for all tests, so what one test leaves in the service
    // has to be cleared before the next.
    std::unique_ptr<CloudTestSetup> m_setup;
};

void TestWzGraphicSyncService::initTestCase()
{
    m_setup = std::make_unique<CloudTestSetup>();
    QVERIFY(m_setup->install(QStringLiteral("Molvane")));
}

void TestWzGraphicSyncService::init()
{
    // A failed check leaves its test at once, skipping any tidying at its end. The records, logged
    // requests and arranged failures are therefore cleared here, before each test.
    m_setup->service.clearRequests();
    m_setup->service.clearRecords();
    m_setup->service.stalledPath.clear();
    m_setup->service.failingPath.clear();
    m_setup->service.troubledAction.clear();
    m_setup->service.appendedRecords.clear();
    // Both settings hold for the whole process, and the test of failing steps changes them.
    setCloudServiceBase(m_setup->service.baseAddress());
    setCloudRequestTimeout(5000);
}

void TestWzGraphicSyncService::cleanup()
{
    // The profiles of the test are destroyed by now and the last one in use had made its own home
    // current, so the setup's folders are put back.
    m_setup->useOwnFolders();
}

void TestWzGraphicSyncService::twoComputersShareTheirGraphics()
{
    CloudStandIn &service = m_setup->service;
    const qint64 now = currentMSecsSinceEpoch();
    Profile school;
    // A short text, one of 70000 characters and an empty one, so that neither size nor missing
    // data keeps a graphic from travelling.
    const QList<WzGraphicsDatabaseRecord> made {school.make(awkwardText(300), now - 3000),
        school.make(awkwardText(70000), now - 2000), school.make(QString(), now - 1000)};
    QVERIFY(school.syncRecent());
    QCOMPARE(service.recordCount(), 3);
    // The first synchronisation ever covers everything.
    QCOMPARE(service.requests().first().value("start"), QStringLiteral("0"));
    // The cloud listed nothing, so the time of this synchronisation is not kept.
    QVERIFY(!school.lastSync().isValid());

    Profile home;
    // The second computer shares nothing with the first but the service.
    QVERIFY(school.startedEmpty());
    QVERIFY(home.startedEmpty());
    QVERIFY(home.home() != school.home());
    QVERIFY(home.libraryFile().startsWith(home.home() + QLatin1Char('/')));
    QVERIFY(school.libraryFile().startsWith(school.home() + QLatin1Char('/')));
    QCOMPARE(home.local->idsCreatedBetween(0, now, false, graphics, -1), QStringList());
    QCOMPARE(home.storedName(), QStringLiteral("Teacher"));
    service.clearRequests();
    // With no stored time this run starts from 0 too. The library is empty, so all three listed
    // ids are fetched and nothing is sent.
    QVERIFY(home.syncRecent());
    QCOMPARE(service.first(libraryPath, "list").value("user"), QStringLiteral("Teacher"));
    // Each computer keeps the time of its own last synchronisation.
    QVERIFY(home.lastSync().isValid());
    QVERIFY(!school.lastSync().isValid());
    QCOMPARE(service.count(libraryPath, "update"), 0);
    QCOMPARE(service.count(libraryPath, "get"), 3);
    // Compares whole records, so every compared field has survived the way up from one computer
    // and down to the other.
    for (const WzGraphicsDatabaseRecord &record : made)
        QCOMPARE(home.local->getRecord(record.id, graphics), record);

    // A graphic made at home reaches the school; nothing else moves either way.
    const WzGraphicsDatabaseRecord homework = home.make(awkwardText(40), now + 10);
    service.clearRequests();
    // The window now starts a day before home's last run, so the three earlier graphics fall
    // within it again. Both sides hold them, which leaves only the new one to send.
    QVERIFY(home.syncRecent());
    QCOMPARE(service.count(libraryPath, "update"), 1);
    QCOMPARE(service.count(libraryPath, "get"), 0);
    service.clearRequests();
    // The cloud now lists four graphics, of which the school lacks one. As the list is not empty
    // this time, the school's time is kept as well.
    QVERIFY(school.syncAll());
    QCOMPARE(service.count(libraryPath, "update"), 0);
    QCOMPARE(service.count(libraryPath, "get"), 1);
    QCOMPARE(school.local->getRecord(homework.id, graphics), homework);
    QVERIFY(school.lastSync().toLongLong() >= now);
}

// Pins the exact order of requests: the list, then uploads from newest to oldest, then downloads
// from newest to oldest. An id held on both sides causes no request.
void TestWzGraphicSyncService::uploadsNewestFirstThenDownloads()
{
    CloudStandIn &service = m_setup->service;
    const qint64 now = currentMSecsSinceEpoch();
    Profile profile;
    const QString older = profile.make(QStringLiteral("older"), now - 5000).id;
    const QString newer = profile.make(QStringLiteral("newer"), now - 4000).id;
    // Held on both sides with different contents: the id alone decides.
    const WzGraphicsDatabaseRecord both = profile.make(QStringLiteral("local copy"), now - 3000);
    service.addRecord(both.id, teacher, both.created, QStringLiteral("cloud copy"));
    const QString cloudFirst = QUuid::createUuid().toString();
    const QString cloudSecond = QUuid::createUuid().toString();
    service.addRecord(cloudFirst, teacher, now - 100, QStringLiteral("c1"));
    service.addRecord(cloudSecond, teacher, now - 200, QStringLiteral("c2"));
    // Another owner's graphics are not listed for this user.
    service.addRecord(QUuid::createUuid().toString(), QStringLiteral("other"), now - 50, "x");
    service.clearRequests();

    QVERIFY(profile.syncAll());
    // A list request carries no id, so its step ends in a blank. Of the local graphics, newer (now
    // - 4000) goes before older (now - 5000); of the cloud's, the one at now - 100 comes before
    // the one at now - 200.
    QStringList steps;
    for (const StandInRequest &request : service.requests())
        steps << request.value("action") + QLatin1Char(' ') + request.value("id");
    QCOMPARE(steps,
        QStringList({"list ", "update " + newer, "update " + older, "get " + cloudFirst,
            "get " + cloudSecond}));
    // Neither side's copy has replaced the other.
    QCOMPARE(profile.local->getRecord(both.id, graphics).data, QStringLiteral("local copy"));
    QCOMPARE(service.recordData(both.id), QStringLiteral("cloud copy"));
    QCOMPARE(profile.local->getRecord(cloudSecond, graphics).data, QStringLiteral("c2"));
}

void TestWzGraphicSyncService::secondSyncWhileOneRunsChangesNothing()
{
    CloudStandIn &service = m_setup->service;
    const qint64 now = currentMSecsSinceEpoch();
    Profile profile;
    const QString mine = profile.make(QStringLiteral("mine"), now - 5000).id;
    const QString cloud = QUuid::createUuid().toString();
    service.addRecord(cloud, teacher, now - 100, QStringLiteral("c"));
    service.clearRequests();

    // Started on the service itself, because Profile::syncRecent() would wait for the end. The
    // event loop does not turn before the next two starts, so the first run is certain to be under
    // way still. The home is current from make().
    QVERIFY(profile.sync->syncRecent());
    QVERIFY(profile.sync->isSyncing());
    // Neither a second start of the same kind nor one of the whole library begins again: the
    // one under way keeps its lists and sends no second list request.
    QVERIFY(!profile.sync->syncAll());
    QVERIFY(!profile.sync->syncRecent());
    for (int i = 0; i < 1000 && profile.sync->isSyncing(); ++i)
        QTest::qWait(10);
    QVERIFY(!profile.sync->isSyncing());
    QStringList steps;
    for (const StandInRequest &request : service.requests())
        steps << request.value("action") + QLatin1Char(' ') + request.value("id");
    // A single list request shows that the refused starts sent nothing, and the upload and
    // download show that they did not upset the first run.
    QCOMPARE(steps, QStringList({"list ", "update " + mine, "get " + cloud}));
    QCOMPARE(service.recordData(mine), QStringLiteral("mine"));
    QCOMPARE(profile.local->getRecord(cloud, graphics).data, QStringLiteral("c"));
}

// The recent window starts one day before the stored time. With that time at now - 2 days the
// start is now - 3 days, so a graphic made 1 ms earlier stays behind and one made 1000 ms later is
// sent.
void TestWzGraphicSyncService::windowStartsADayBeforeTheLastSync()
{
    CloudStandIn &service = m_setup->service;
    const qint64 now = currentMSecsSinceEpoch();
    Profile profile;
    profile.setLastSync(now - 2 * oneDay);
    const QString outside = profile.make(QStringLiteral("old"), now - 3 * oneDay - 1).id;
    const QString inside = profile.make(QStringLiteral("new"), now - 3 * oneDay + 1000).id;
    service.clearRequests();

    QVERIFY(profile.syncRecent());
    QCOMPARE(service.requests().first().value("start"), QString::number(now - 3 * oneDay));
    QVERIFY(service.recordData(inside) == QStringLiteral("new"));
    // A null string means that the service holds no record of this id.
    QVERIFY(service.recordData(outside).isNull());

    // A window in which the cloud lists nothing does not move lastSync.
    const QVariant before = profile.lastSync();
    Profile empty;
    // The window would start at now + 1 day, later than anything in the cloud, so the list comes
    // back empty although the service does hold a graphic of this user.
    empty.setLastSync(now + oneDay * 2);
    QVERIFY(empty.syncRecent());
    QCOMPARE(empty.lastSync(), QVariant(now + oneDay * 2));
    QVERIFY(before.isValid());
}

void TestWzGraphicSyncService::knownIdsAreSkippedWithoutRequests()
{
    CloudStandIn &service = m_setup->service;
    const qint64 now = currentMSecsSinceEpoch();
    Profile profile;
    // Each id goes into both libraries with the same owner and time, so nothing is left to send or
    // fetch. The records are inserted directly and carry only the fields needed to be listed.
    for (int i = 0; i < 3000; ++i) {
        const QString id = QUuid::createUuid().toString();
        service.addRecord(id, teacher, now - 10000 - i, QString());
        WzGraphicsDatabaseRecord local;
        local.id = id;
        local.owner = teacher;
        local.created = now - 10000 - i;
        QVERIFY(profile.local->insertRecord(local, graphics));
    }
    service.clearRequests();
    QVERIFY(profile.syncAll());
    QCOMPARE(service.count(libraryPath, "get"), 0);
    QCOMPARE(service.count(libraryPath, "update"), 0);
    // So many ids take six list requests, where the few of the other tests take one. Their number
    // does not lead to requests for single graphics.
    QCOMPARE(service.count(libraryPath, "list"), 6);
    // The time moves on because the cloud listed something, even though nothing was transferred.
    QVERIFY(profile.lastSync().toLongLong() >= now);
}

void TestWzGraphicSyncService::failedStepEndsTheSynchronisation_data()
{
    // "stall": no answer; "error": a 500 reply; "drop": the connection closes without a reply.
    QTest::addColumn<QString>("failure");
    // The request that fails; the ones before it are answered.
    QTest::addColumn<QString>("action");
    // Whether the local record reached the cloud before the failing step.
    QTest::addColumn<bool>("uploaded");

    QTest::newRow("list unanswered") << "stall"
                                     << "list" << false;
    QTest::newRow("upload unanswered") << "stall"
                                       << "update" << false;
    QTest::newRow("list answered 500") << "error"
                                       << "list" << false;
    QTest::newRow("upload answered 500") << "error"
                                         << "update" << false;
    // Uploads come before downloads, so by the time a get fails the waiting graphic is already in
    // the cloud.
    QTest::newRow("download answered 500") << "error"
                                           << "get" << true;
    // The closing server answers no request at all, so the run can get no further than its first
    // one, the list.
    QTest::newRow("connection dropped") << "drop"
                                        << "list" << false;
}

// Whichever step fails, the run must end, keep no time and lose nothing, and a later run must make
// up for it. One graphic waits to be sent and another to be fetched, so a full run needs a list,
// an update and a get, and each of them can be made to fail.
void TestWzGraphicSyncService::failedStepEndsTheSynchronisation()
{
    QFETCH(QString, failure);
    QFETCH(QString, action);
    QFETCH(bool, uploaded);

    CloudStandIn &service = m_setup->service;
    const qint64 now = currentMSecsSinceEpoch();
    Profile profile;
    const WzGraphicsDatabaseRecord waiting = profile.make(QStringLiteral("waiting"), now - 1000);
    const QString held = QUuid::createUuid().toString();
    service.addRecord(held, teacher, now - 2000, QStringLiteral("held"));
    // Keeps the unanswered cases short. init() sets the longer timeout again for the next test.
    setCloudRequestTimeout(200);

    // A server that takes every connection and closes it as soon as a request arrives.
    int dropped = 0;
    // Declared after the counter, which its handlers change by reference, so the server and its
    // sockets are gone before the counter is.
    QTcpServer dropping;
    if (failure == QLatin1String("drop")) {
        // Port 0 lets the system choose a free port; serverPort() tells which one for the address
        // below.
        QVERIFY(dropping.listen(QHostAddress::LocalHost, 0));
        connect(&dropping, &QTcpServer::newConnection, &dropping, [&dropping, &dropped]() {
            while (QTcpSocket *socket = dropping.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [socket, &dropped]() {
                    // Counts arrivals of data, which can be more than one for a request, so the
                    // check below asks only whether there were any.
                    ++dropped;
                    socket->close();
                });
        });
        setCloudServiceBase(QStringLiteral("http://127.0.0.1:%1").arg(dropping.serverPort()));
    } else {
        (failure == QLatin1String("stall") ? service.stalledPath : service.failingPath)
            = libraryPath;
        // Together with the path this limits the trouble to one kind of request; those before it
        // get their normal answer.
        service.troubledAction = action;
    }
    // The run did end, which is all this checks. The missing time on the next line is what marks
    // it as failed.
    QVERIFY(profile.syncRecent());
    QVERIFY(!profile.lastSync().isValid());
    // Makes sure that the closing server was really reached in its own case and in no other.
    QCOMPARE(dropped > 0, failure == QLatin1String("drop"));
    // Both libraries are as they were, but for an upload that was answered before the failure.
    QCOMPARE(
        profile.local->idsCreatedBetween(0, now, false, graphics, -1), QStringList {waiting.id});
    QCOMPARE(profile.local->getRecord(waiting.id, graphics), waiting);
    // The held graphic is there in every case; the waiting one makes it two when its upload came
    // before the failure.
    QCOMPARE(service.recordCount(), uploaded ? 2 : 1);
    QCOMPARE(service.recordData(held), QStringLiteral("held"));
    QCOMPARE(service.recordData(waiting.id), uploaded ? waiting.data : QString());

    // The next synchronisation runs afresh.
    setCloudServiceBase(service.baseAddress());
    service.stalledPath.clear();
    service.failingPath.clear();
    // The same service object is used again, so a failed run must not leave it busy or holding old
    // lists. As no time was kept, this run starts from 0 again and misses nothing.
    QVERIFY(profile.syncRecent());
    QCOMPARE(service.recordData(waiting.id), QStringLiteral("waiting"));
    QCOMPARE(profile.local->getRecord(held, graphics).data, QStringLiteral("held"));
    QVERIFY(profile.lastSync().toLongLong() >= now);
}

void TestWzGraphicSyncService::onlyTheUsersOwnRecordsAreStored()
{
    CloudStandIn &service = m_setup->service;
    const qint64 now = currentMSecsSinceEpoch();
    const QString foreign = QUuid::createUuid().toString();
    const QString own = QUuid::createUuid().toString();
    service.addRecord(foreign, teacher, now - 200, QStringLiteral("theirs"));
    Profile profile;
    // The graphic is filed under the teacher's account, but the service now names somebody else as
    // its owner when it answers. The library must go by the owner in the answer.
    service.answeredOwner = QStringLiteral("someone else");
    QVERIFY(profile.syncAll());
    service.answeredOwner.clear();
    // getRecord() gives a record with an empty id when it finds none.
    QVERIFY(profile.local->getRecord(foreign, graphics).id.isEmpty());

    service.addRecord(own, teacher, now - 100, QStringLiteral("mine"));
    // With the owner answered truthfully again a download is stored, so the refusal above was due
    // to the owner and not to downloads as such.
    QVERIFY(profile.syncAll());
    QCOMPARE(profile.local->getRecord(own, graphics).data, QStringLiteral("mine"));
}

// One reply can carry more records than were asked for. Here it brings three: the one requested is
// stored, the one already held is left alone although its data differ, and the one new to this
// library is stored too.
void TestWzGraphicSyncService::downloadNeverReplacesAHeldGraphic()
{
    CloudStandIn &service = m_setup->service;
    const qint64 now = currentMSecsSinceEpoch();
    Profile profile;
    const WzGraphicsDatabaseRecord held
        = profile.make(QStringLiteral("USER-ORIGINAL-DATA"), now - 3000);
    service.addRecord(held.id, teacher, held.created, QStringLiteral("SERVER-DATA"));
    const QString asked = QUuid::createUuid().toString();
    service.addRecord(asked, teacher, now - 2000, QStringLiteral("asked"));
    // A graphic of the account this computer has not seen, outside every listed window.
    const QString unlisted = QUuid::createUuid().toString();
    // A day ahead of now, so it does not appear in the list and can arrive only as an extra in
    // another graphic's reply. The single get counted below confirms that it was not asked for.
    service.addRecord(unlisted, teacher, now + oneDay, QStringLiteral("unlisted"));
    // The reply to the one get carries the held graphic's record and the unlisted one as well.
    service.appendedRecords = {held.id, unlisted};
    service.clearRequests();

    QVERIFY(profile.syncAll());
    QCOMPARE(service.count(libraryPath, "get"), 1);
    // The whole record is compared, so no field of the held graphic may have changed, not just its
    // data.
    QCOMPARE(profile.local->getRecord(held.id, graphics), held);
    QCOMPARE(profile.local->getRecord(asked, graphics).data, QStringLiteral("asked"));
    // What the library lacked comes in.
    QCOMPARE(profile.local->getRecord(unlisted, graphics).data, QStringLiteral("unlisted"));
    QVERIFY(profile.lastSync().toLongLong() >= now);
}

// The damaged graphic lies between two sound ones in time. Uploads run from newest to oldest, so
// the arrival of the older one shows that the unreadable record was passed over and did not end
// the run.
void TestWzGraphicSyncService::unreadableLocalRecordIsNotUploaded()
{
    CloudStandIn &service = m_setup->service;
    const qint64 now = currentMSecsSinceEpoch();
    Profile profile;
    const WzGraphicsDatabaseRecord older = profile.make(QStringLiteral("older"), now - 3000);
    const QString damaged = profile.make(QStringLiteral("damaged"), now - 2000).id;
    const WzGraphicsDatabaseRecord newer = profile.make(QStringLiteral("newer"), now - 1000);
    {
        // Another program spoils the row behind the library's back.
        const QString name = QStringLiteral("damage-") + QUuid::createUuid().toString();
        {
            // A connection under a name of its own, apart from the one the library uses. The inner
            // block destroys the database object and the query before removeDatabase(), which must
            // not be called while either is still in use.
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            raw.setDatabaseName(profile.libraryFile());
            // The library has the same file open, so a lock is waited for up to 5 seconds instead
            // of failing at once.
            raw.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
            QVERIFY(raw.open());
            QSqlQuery query(raw);
            // Only the data column is spoiled. The id and the time stay readable, so the row still
            // appears among the ids to be sent.
            QVERIFY(query.prepare(
                QStringLiteral("UPDATE Graphics SET data = randomblob(500) WHERE id = ?")));
            query.addBindValue(damaged);
            QVERIFY(query.exec());
        }
        QSqlDatabase::removeDatabase(name);
    }
    // Confirms that the damage took effect: the row exists, but reading it gives a record with an
    // empty id.
    QVERIFY(profile.local->getRecord(damaged, graphics).id.isEmpty());

    QVERIFY(profile.syncRecent());
    QCOMPARE(service.count(libraryPath, "update"), 2);
    QVERIFY(service.recordData(damaged).isNull());
    QCOMPARE(service.recordData(newer.id), newer.data);
    QCOMPARE(service.recordData(older.id), older.data);
    // The row stays where it is.
    QVERIFY(profile.local->idsCreatedBetween(0, now, false, graphics, -1).contains(damaged));
}

// Runs on a core application: the network and timers get their event loop, and no display is
// needed.
QTEST_GUILESS_MAIN(TestWzGraphicSyncService)

#include "tst_wzgraphicsyncservice.moc"
