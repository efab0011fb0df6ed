/*
 * Tests WzGraphicDatabaseLocal on real SQLite files in a temporary folder that init() makes anew
 * for each run. The library takes its path from the General/Database setting when it is
 * constructed, so that setting must be written first; init() and openLibrary() see to it. Tests
 * act through the library and then look at the same file through RawConnection, which also plants
 * damaged rows and builds foreign files for merging. Messages meant for the user are collected in
 * m_notices, so a test can tell a reported failure from a quiet one. The last tests let two
 * connections write at once from separate threads.
 */
#include "Folders.h"
#include "LibraryRows.h"
#include "ProcessValues.h"
#include "ServicesNotices.h"
#include "TemporaryUserFolders.h"
#include "WzGraphicDatabaseLocal.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QSemaphore>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUuid>

#include <memory>

namespace {

// What the handler installed by init() keeps of each message.
struct Notice
{
    QString title;
    QString text;
};

// A connection of "another program" to a library file, for looking at and damaging its rows
// behind the library's back.
class RawConnection
{
public:
    // Qt files connections under their name for the whole process, and adding a name a second time
    // replaces the first connection. The random part lets several RawConnections live side by
    // side, also in different threads.
    explicit RawConnection(const QString &file)
        : m_name(QStringLiteral("raw-") + QUuid::createUuid().toString())
    {
        m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_database.setDatabaseName(file);
        // Waits up to 5000 ms for a lock held by another connection instead of failing at once.
        m_database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        m_database.open();
    }
    // The order matters: the member handle has to be let go by assigning an empty QSqlDatabase
    // before removeDatabase(), or Qt warns that the connection is still in use. The queries are
    // locals of the methods below and are gone by then.
    ~RawConnection()
    {
        m_database.close();
        m_database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }

    bool exec(const QString &statement)
    {
        QSqlQuery query(m_database);
        return query.exec(statement);
    }
    // First column of the first row, or an invalid QVariant when the statement fails or finds no
    // row. count() turns the latter into 0.
    QVariant single(const QString &statement)
    {
        QSqlQuery query(m_database);
        return query.exec(statement) && query.next() ? query.value(0) : QVariant();
    }
    int count(const QString &table = QStringLiteral("Graphics"))
    {
        return single(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
    // table_info gives one row a column, with the name in field 1 and the declared type in field
    // 2, so an entry reads like "id TEXT".
    QStringList columns(const QString &table)
    {
        QSqlQuery query(m_database);
        query.exec(QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')'));
        QStringList names;
        while (query.next())
            names << query.value(1).toString() + QLatin1Char(' ') + query.value(2).toString();
        return names;
    }
    QSqlDatabase &database() { return m_database; }

private:
    QString m_name;
    QSqlDatabase m_database;
};

// Fills each stored field with something other than its default, so a column that is lost or
// swapped on the way to the file and back shows in a comparison. The data holds characters outside
// Latin-1 to test the text encoding too.
WzGraphicsDatabaseRecord fullRecord(const QString &id, qint64 created = 1700000000000)
{
    WzGraphicsDatabaseRecord record;
    record.id = id;
    record.owner = QStringLiteral("owner@example.org");
    record.tags = QStringLiteral("acids, bases");
    record.permissions = QStringLiteral("public");
    record.meta = QStringLiteral("meta text");
    record.data = QStringLiteral("{\u2514keyed\u2518 text}");
    record.thumb = QStringLiteral("iVBORw0KGgo(AAAA");
    record.username = QStringLiteral("Ann");
    record.product = 2;
    record.created = created;
    return record;
}

QString newId()
{
    return QUuid::createUuid().toString();
}

} // namespace

class TestWzGraphicDatabaseLocal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void opensTheDefaultFileAndMakesItsFolder();
    void bothTablesHaveTheColumnsInOrder();
    void openFailureNamesTheFileUsed_data();
    void openFailureNamesTheFileUsed();
    void insertThenFetch();
    void getRecordOfAMissingId();
    void storeRecordRefusesIdsWithoutIdentity_data();
    void storeRecordRefusesIdsWithoutIdentity();
    void storeRecordInsertsThenRewrites();
    void ownerNoneComesBackAsTheDefaultOwner();
    void deleteRecordReportsWhetherARowWent();
    void valuesAreBoundNeverPasted();
    void tableNamesOnlyFromTheFixedList_data();
    void tableNamesOnlyFromTheFixedList();
    void idsCreatedBetween_data();
    void idsCreatedBetween();
    void mergeCopiesWhatIsMissing();
    void mergeOfAFileThatCannotBeOpened();
    void mergeTakesAPlainTableWithinBounds_data();
    void mergeTakesAPlainTableWithinBounds();
    void damagedRowsAreRefused_data();
    void damagedRowsAreRefused();
    void twoConnectionsWriteAtOnce();
    void aWriterWaitsForTheOtherProgram();

private:
    std::unique_ptr<WzGraphicDatabaseLocal> openLibrary(const QString &file);

    TemporaryUserFolders m_folders;
    // Replaced by each init(). Destroying the old object deletes its folder with the library files
    // in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;
    QList<Notice> m_notices;
};

void TestWzGraphicDatabaseLocal::initTestCase()
{
    QVERIFY(m_folders.install(QStringLiteral("Molvane")));
    setUpSettingsFiles();
    // The product the process runs as decides what "this product only" means in
    // idsCreatedBetween(). That test changes it, so cleanup() sets it back.
    setRunningProduct(molvaneProductIndex);
}

void TestWzGraphicDatabaseLocal::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_file = m_dir->filePath(QStringLiteral("library.db"));
    // Must be written before a test constructs its library, as the path is taken up at
    // construction.
    QSettings().setValue(QStringLiteral("General/Database"), m_file);
    m_notices.clear();
    setServicesInformation([this](const QString &title, const QString &text) {
        m_notices.append({title, text});
    });
}

// Qt Test runs this after a failed test as well, so process-wide state is undone here rather than
// at the end of the tests that change it.
void TestWzGraphicDatabaseLocal::cleanup()
{
    resetServicesInformation();
    QSettings().remove(QStringLiteral("General/Database"));
    setRunningProduct(molvaneProductIndex);
}

// Leaves the setting pointing at the given file, so a library constructed later in the same test
// opens that file too.
std::unique_ptr<WzGraphicDatabaseLocal> TestWzGraphicDatabaseLocal::openLibrary(const QString &file)
{
    QSettings().setValue(QStringLiteral("General/Database"), file);
    return std::make_unique<WzGraphicDatabaseLocal>();
}

void TestWzGraphicDatabaseLocal::opensTheDefaultFileAndMakesItsFolder()
{
    // Without the setting the library falls back to its default file in the maker's data folder.
    // The folder is deleted as well, so opening has to create it.
    QSettings().remove(QStringLiteral("General/Database"));
    const QString expected = makerDataFolder() + QStringLiteral("volqenGraphics.db");
    QDir(makerDataFolder()).removeRecursively();
    {
        WzGraphicDatabaseLocal library;
        QCOMPARE(library.fileName(), expected);
        WzGraphicsDatabaseRecord record = fullRecord(newId());
        QVERIFY(library.storeRecord(record, QStringLiteral("Graphics")));
    }
    QVERIFY(m_notices.isEmpty());
    QVERIFY(QFile::exists(expected));
    // Opening an existing file must leave its rows alone: the graphic stored above is still the
    // only one.
    WzGraphicDatabaseLocal again;
    QCOMPARE(RawConnection(expected).count(), 1);
}

void TestWzGraphicDatabaseLocal::bothTablesHaveTheColumnsInOrder()
{
    {
        WzGraphicDatabaseLocal library;
    }
    RawConnection raw(m_file);
    // The order is fixed, not only the set of names: statements that insert by position, such as
    // the ten-row one of the merge test, depend on it.
    const QStringList expected {QStringLiteral("id TEXT"), QStringLiteral("product INTEGER"),
        QStringLiteral("tags TEXT"), QStringLiteral("owner TEXT"),
        QStringLiteral("created INTEGER"), QStringLiteral("permissions TEXT"),
        QStringLiteral("meta TEXT"), QStringLiteral("data TEXT"), QStringLiteral("thumb TEXT"),
        QStringLiteral("username TEXT")};
    QCOMPARE(raw.columns(QStringLiteral("Graphics")), expected);
    QCOMPARE(raw.columns(QStringLiteral("Pages")), expected);
    // pk is the column's place in the primary key, counted from 1, and 0 for a column outside it.
    QCOMPARE(raw.single(QStringLiteral("SELECT pk FROM pragma_table_info('Graphics') WHERE "
                                       "name = 'id'"))
                 .toInt(),
        1);
}

void TestWzGraphicDatabaseLocal::openFailureNamesTheFileUsed_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QByteArray>("fileBytes");
    // A folder below a plain file can never be made.
    QTest::newRow("folder cannot be made")
        << QStringLiteral("plain/sub/library.db") << QByteArray();
    // The 66 characters repeated 20 times make 1320 bytes, well beyond SQLite's 100-byte header.
    // SQLite reads a file only when it is first used, so opening the connection alone would not
    // reveal that this is no database.
    QTest::newRow("file is no database")
        << QStringLiteral("library.db")
        << QByteArray("this is a text file and no SQLite database at all, not even close.")
               .repeated(20);
}

void TestWzGraphicDatabaseLocal::openFailureNamesTheFileUsed()
{
    QFETCH(QString, relative);
    QFETCH(QByteArray, fileBytes);
    // An ordinary file in the place where the first row needs a folder.
    QFile plain(m_dir->filePath(QStringLiteral("plain")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString file = m_dir->filePath(relative);
    // The inner scope closes the file, so its bytes are on disk before the library opens it.
    if (!fileBytes.isEmpty()) {
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(fileBytes);
    }

    auto library = openLibrary(file);
    QCOMPARE(m_notices.size(), 1);
    QCOMPARE(m_notices.first().title, QStringLiteral("Opening Database"));
    // The message must name the configured path, so the user learns which file failed.
    QVERIFY2(m_notices.first().text.startsWith(QStringLiteral("Failed to open ") + file + ' '),
        qPrintable(m_notices.first().text));

    // Every operation now fails quietly.
    WzGraphicsDatabaseRecord record = fullRecord(newId());
    const QString graphics = QStringLiteral("Graphics");
    QVERIFY(!library->storeRecord(record, graphics));
    QVERIFY(!library->insertRecord(record, graphics));
    QCOMPARE(library->getRecord(record.id, graphics), WzGraphicsDatabaseRecord());
    QCOMPARE(library->getThumb(record.id, graphics), WzGraphicsDatabaseRecord());
    // 1LL << 50 is about 1.1e15, far above the creation times used in these tests (about 1.7e12),
    // so the range takes in each of their rows.
    QVERIFY(library->idsCreatedBetween(0, 1LL << 50, false, graphics, -1).isEmpty());
    QVERIFY(!library->deleteRecord(record.id, graphics));
    QVERIFY(!recordExists(*library, record.id, graphics));
    QCOMPARE(
        library->mergeDatabase(m_dir->filePath(QStringLiteral("other.db")), graphics).copied, 0);
    // Still the single notice from opening: the calls above report failure by their return values
    // only.
    QCOMPARE(m_notices.size(), 1);
    // A file that is no database must be left byte for byte as it was, not overwritten with a new
    // library.
    if (!fileBytes.isEmpty()) {
        QFile damaged(file);
        QVERIFY(damaged.open(QIODevice::ReadOnly));
        QCOMPARE(damaged.readAll(), fileBytes);
    }
}

void TestWzGraphicDatabaseLocal::insertThenFetch()
{
    WzGraphicDatabaseLocal library;
    const QString graphics = QStringLiteral("Graphics");
    WzGraphicsDatabaseRecord record = fullRecord(newId());
    // The flag belongs to the record in memory and has no column, so it comes back false.
    record.flag = true;
    QVERIFY(library.insertRecord(record, graphics));
    QVERIFY(recordExists(library, record.id, graphics));
    QVERIFY(!recordExists(library, newId(), graphics));
    QVERIFY(!recordExists(library, record.id, QStringLiteral("Pages")));

    WzGraphicsDatabaseRecord expected = record;
    expected.flag = false;
    QCOMPARE(library.getRecord(record.id, graphics), expected);

    // getThumb() fills in id, created and thumb and leaves the other fields at their defaults.
    WzGraphicsDatabaseRecord thumb;
    thumb.id = record.id;
    thumb.created = record.created;
    thumb.thumb = record.thumb;
    QCOMPARE(library.getThumb(record.id, graphics), thumb);
    QCOMPARE(library.getThumb(newId(), graphics), WzGraphicsDatabaseRecord());

    // An id that exists makes the insert fail and leaves the row alone.
    WzGraphicsDatabaseRecord second = fullRecord(record.id);
    second.data = QStringLiteral("other");
    // insertRecord() never overwrites; replacing a row that exists is left to storeRecord().
    QVERIFY(!library.insertRecord(second, graphics));
    QCOMPARE(library.getRecord(record.id, graphics).data, record.data);

    // The other table is a table of its own.
    QVERIFY(library.insertRecord(second, QStringLiteral("Pages")));
    QCOMPARE(library.getRecord(record.id, QStringLiteral("Pages")).data, second.data);
    QCOMPARE(RawConnection(m_file).count(), 1);
}

void TestWzGraphicDatabaseLocal::getRecordOfAMissingId()
{
    WzGraphicDatabaseLocal library;
    QVERIFY(library.insertRecord(fullRecord(newId()), QStringLiteral("Graphics")));
    // Another graphic is in the table, so this shows that a row with a different id is not
    // returned in its place. The default record, with an empty id and -1 for product and created,
    // means "not found".
    const WzGraphicsDatabaseRecord record = library.getRecord(newId(), QStringLiteral("Graphics"));
    QVERIFY(record.id.isEmpty());
    QVERIFY(record.owner.isEmpty());
    QCOMPARE(record.product, -1);
    QCOMPARE(record.created, -1);
}

void TestWzGraphicDatabaseLocal::storeRecordRefusesIdsWithoutIdentity_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("empty") << QString();
    // A well-formed id that still identifies nothing, so checking the format alone would not be
    // enough.
    QTest::newRow("null uuid") << QStringLiteral("{00000000-0000-0000-0000-000000000000}");
}

void TestWzGraphicDatabaseLocal::storeRecordRefusesIdsWithoutIdentity()
{
    QFETCH(QString, id);
    WzGraphicDatabaseLocal library;
    // Counts updateThumb, which tells listeners that a graphic was stored and so must stay silent
    // when the store is refused.
    int emitted = 0;
    connect(&library, &WzGraphicDatabaseLocal::updateThumb, this,
        [&emitted](WzGraphicsDatabaseRecord &) { ++emitted; });
    WzGraphicsDatabaseRecord record = fullRecord(id);
    QVERIFY(!library.storeRecord(record, QStringLiteral("Graphics")));
    QCOMPARE(emitted, 0);
    QCOMPARE(RawConnection(m_file).count(), 0);
}

void TestWzGraphicDatabaseLocal::storeRecordInsertsThenRewrites()
{
    WzGraphicDatabaseLocal library;
    QStringList signalled;
    connect(&library, &WzGraphicDatabaseLocal::updateThumb, this,
        [&signalled](WzGraphicsDatabaseRecord &record) { signalled << record.id; });
    const QString graphics = QStringLiteral("Graphics");
    WzGraphicsDatabaseRecord record = fullRecord(newId());
    QVERIFY(library.storeRecord(record, graphics));
    QCOMPARE(signalled, QStringList {record.id});
    QCOMPARE(library.getRecord(record.id, graphics), record);

    // Each stored field differs from the first version, the creation time included, so a column
    // left out of the rewrite would keep its old value and fail the comparison.
    WzGraphicsDatabaseRecord changed;
    changed.id = record.id;
    changed.owner = QStringLiteral("someone else");
    changed.tags = QStringLiteral("t");
    changed.permissions = QStringLiteral("private");
    changed.meta = QStringLiteral("m");
    changed.data = QStringLiteral("d");
    changed.thumb = QStringLiteral("QUJD");
    changed.username = QStringLiteral("Bob");
    changed.product = 6;
    changed.created = 42;
    QVERIFY(library.storeRecord(changed, graphics));
    // The rewrite signals just as the insert did, with the same id.
    QCOMPARE(signalled, (QStringList {record.id, record.id}));
    QCOMPARE(library.getRecord(record.id, graphics), changed);
    QCOMPARE(RawConnection(m_file).count(), 1);
}

void TestWzGraphicDatabaseLocal::ownerNoneComesBackAsTheDefaultOwner()
{
    WzGraphicDatabaseLocal library;
    QVERIFY(library.defaultOwner().isEmpty());
    library.setDefaultOwner(QStringLiteral("account"));
    WzGraphicsDatabaseRecord record = fullRecord(newId());
    // "None" in a row stands for "no owner". getRecord() puts the default owner in its place while
    // reading.
    record.owner = QStringLiteral("None");
    QVERIFY(library.insertRecord(record, QStringLiteral("Graphics")));
    QCOMPARE(
        library.getRecord(record.id, QStringLiteral("Graphics")).owner, QStringLiteral("account"));
    // Only the exact text stands for no owner.
    WzGraphicsDatabaseRecord lower = fullRecord(newId());
    lower.owner = QStringLiteral("none");
    QVERIFY(library.insertRecord(lower, QStringLiteral("Graphics")));
    QCOMPARE(library.getRecord(lower.id, QStringLiteral("Graphics")).owner, QStringLiteral("none"));
    // The row itself keeps "None".
    QCOMPARE(
        RawConnection(m_file)
            .single(QStringLiteral("SELECT owner FROM Graphics WHERE id = '%1'").arg(record.id))
            .toString(),
        QStringLiteral("None"));
}

void TestWzGraphicDatabaseLocal::deleteRecordReportsWhetherARowWent()
{
    WzGraphicDatabaseLocal library;
    const QString graphics = QStringLiteral("Graphics");
    const WzGraphicsDatabaseRecord kept = fullRecord(newId());
    const WzGraphicsDatabaseRecord gone = fullRecord(newId());
    QVERIFY(library.insertRecord(kept, graphics));
    QVERIFY(library.insertRecord(gone, graphics));
    QVERIFY(library.deleteRecord(gone.id, graphics));
    // The result tells whether a row was removed, so deleting the same id a second time gives
    // false.
    QVERIFY(!library.deleteRecord(gone.id, graphics));
    QVERIFY(!library.deleteRecord(newId(), graphics));
    QVERIFY(!recordExists(library, gone.id, graphics));
    QVERIFY(recordExists(library, kept.id, graphics));
}

void TestWzGraphicDatabaseLocal::valuesAreBoundNeverPasted()
{
    WzGraphicDatabaseLocal library;
    const QString graphics = QStringLiteral("Graphics");
    // Even the id is a piece of SQL. Pasted between quotes it would close the string and drop the
    // table; bound as a value it is an ordinary key.
    WzGraphicsDatabaseRecord record = fullRecord(QStringLiteral("x'); DROP TABLE Graphics; --"));
    record.owner = QStringLiteral("O'Brien");
    // Looks like a named and a positional placeholder, which must not be taken for one inside a
    // value.
    record.tags = QStringLiteral("\"quoted\" :id ?");
    record.meta = QStringLiteral("'; DELETE FROM Graphics WHERE '1'='1");
    QVERIFY(library.storeRecord(record, graphics));
    // Stored twice on purpose: the first call inserts and the second rewrites, so both statements
    // meet these values.
    QVERIFY(library.storeRecord(record, graphics));
    QCOMPARE(library.getRecord(record.id, graphics), record);
    QVERIFY(recordExists(library, record.id, graphics));
    // Pasted into a WHERE clause, this text would make the condition true for each row. Bound, it
    // matches no id, so the lookups find nothing and the delete further down removes nothing.
    QVERIFY(!recordExists(library, QStringLiteral("' OR '1'='1"), graphics));
    QCOMPARE(
        library.getRecord(QStringLiteral("' OR '1'='1"), graphics), WzGraphicsDatabaseRecord());
    QVERIFY(!library.deleteRecord(QStringLiteral("' OR '1'='1"), graphics));
    QCOMPARE(RawConnection(m_file).count(), 1);
}

// SQL cannot bind a table name as a value, so names are compared with a fixed list before they go
// into a statement.
void TestWzGraphicDatabaseLocal::tableNamesOnlyFromTheFixedList_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("statement in the name") << QStringLiteral("Graphics; DROP TABLE Graphics");
    // SQLite itself ignores case in table names and would find the table; the library's list is
    // matched exactly.
    QTest::newRow("other case") << QStringLiteral("graphics");
    QTest::newRow("another database's table") << QStringLiteral("Parameters");
    // Present in every SQLite file, so the refusal has to come from the list and not from a
    // missing table.
    QTest::newRow("sqlite's own table") << QStringLiteral("sqlite_master");
    QTest::newRow("empty") << QString();
}

void TestWzGraphicDatabaseLocal::tableNamesOnlyFromTheFixedList()
{
    QFETCH(QString, table);
    WzGraphicDatabaseLocal library;
    WzGraphicsDatabaseRecord stored = fullRecord(newId());
    // Gives the calls below something to find or delete, should one of them accept the name after
    // all.
    QVERIFY(library.insertRecord(stored, QStringLiteral("Graphics")));
    int emitted = 0;
    connect(&library, &WzGraphicDatabaseLocal::updateThumb, this,
        [&emitted](WzGraphicsDatabaseRecord &) { ++emitted; });

    WzGraphicsDatabaseRecord record = fullRecord(newId());
    QVERIFY(!library.storeRecord(record, table));
    QCOMPARE(emitted, 0);
    QVERIFY(!library.insertRecord(record, table));
    QCOMPARE(library.getRecord(stored.id, table), WzGraphicsDatabaseRecord());
    QCOMPARE(library.getThumb(stored.id, table), WzGraphicsDatabaseRecord());
    QVERIFY(library.idsCreatedBetween(0, 1LL << 50, false, table, -1).isEmpty());
    QVERIFY(!library.deleteRecord(stored.id, table));
    QVERIFY(!recordExists(library, stored.id, table));
    QCOMPARE(library.mergeDatabase(m_file, table).copied, 0);

    RawConnection raw(m_file);
    QCOMPARE(raw.count(), 1);
    QCOMPARE(raw.count(QStringLiteral("Pages")), 0);
}

// A limit of -1 means no limit, while 0 asks for nothing.
void TestWzGraphicDatabaseLocal::idsCreatedBetween_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("stop");
    QTest::addColumn<bool>("thisProductOnly");
    QTest::addColumn<int>("product");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("expected");

    // Rows (created: name, product): 100 a 2, 200 b 6, 300 c 2, 400 "not-a-uuid" 2,
    // 500 d 2 (no braces), 600 e 6, 700 f 2.
    QTest::newRow("all, newest first") << 0LL << 1000LL << false << 2 << -1 << "f e d c b a";
    // The range is open at both ends: a at 100 and f at 700 fall out, and the row at 400 is
    // skipped for its id, which leaves e d c b.
    QTest::newRow("both bounds excluded") << 100LL << 700LL << false << 2 << -1 << "e d c b";
    QTest::newRow("Molvane's own") << 0LL << 1000LL << true << 2 << -1 << "f d c a";
    QTest::newRow("Lattora's own") << 0LL << 1000LL << true << 6 << -1 << "e b";
    QTest::newRow("limit caps the count") << 0LL << 1000LL << false << 2 << 3 << "f e d";
    QTest::newRow("a skipped id does not count") << 250LL << 1000LL << false << 2 << 3 << "f e d";
    QTest::newRow("limit above the rows") << 0LL << 1000LL << false << 2 << 50 << "f e d c b a";
    QTest::newRow("limit 0") << 0LL << 1000LL << false << 2 << 0 << "";
    // The one row near this range sits at exactly 300, which the excluded lower bound leaves out.
    QTest::newRow("empty range") << 300LL << 301LL << false << 2 << -1 << "";
}

void TestWzGraphicDatabaseLocal::idsCreatedBetween()
{
    QFETCH(qint64, start);
    QFETCH(qint64, stop);
    QFETCH(bool, thisProductOnly);
    QFETCH(int, product);
    QFETCH(int, limit);
    QFETCH(QString, expected);

    WzGraphicDatabaseLocal library;
    const struct
    {
        const char *name;
        QString id;
        int product;
        qint64 created;
    } rows[] = {
        {"a", newId(), 2, 100},
        {"b", newId(), 6, 200},
        {"c", newId(), 2, 300},
        {"x", QStringLiteral("not-a-uuid"), 2, 400},
        {"d", QUuid::createUuid().toString(QUuid::WithoutBraces), 2, 500},
        {"e", newId(), 6, 600},
        {"f", newId(), 2, 700},
    };
    // Maps the random ids back to the letters used in the expected column.
    QHash<QString, QString> names;
    for (const auto &row : rows) {
        WzGraphicsDatabaseRecord record = fullRecord(row.id, row.created);
        record.product = row.product;
        QVERIFY(library.insertRecord(record, QStringLiteral("Graphics")));
        names.insert(row.id, QString::fromLatin1(row.name));
    }
    // "This product" is the one the process runs as, so it is set just before the query, with 2
    // for Molvane and 6 for Lattora.
    setRunningProduct(product == 2 ? molvaneProductIndex : lattoraProductIndex);
    QStringList found;
    // Looked up by the id as it was stored, so d must come back without braces. An id that is not
    // in the map is printed as it is and shows up in the failure message.
    for (const QString &id :
        library.idsCreatedBetween(start, stop, thisProductOnly, QStringLiteral("Graphics"), limit))
        found << names.value(id, id);
    QCOMPARE(found.join(QLatin1Char(' ')), expected);
}

void TestWzGraphicDatabaseLocal::mergeCopiesWhatIsMissing()
{
    const QString graphics = QStringLiteral("Graphics");
    const QString otherFile = m_dir->filePath(QStringLiteral("other.db"));
    const WzGraphicsDatabaseRecord shared = fullRecord(newId());
    WzGraphicsDatabaseRecord fresh = fullRecord(newId());
    WzGraphicsDatabaseRecord ownerless = fullRecord(newId());
    ownerless.owner = QStringLiteral("None");
    // insertRecord() takes an empty id, unlike storeRecord(), and that is how this row gets into
    // the other file.
    const WzGraphicsDatabaseRecord noId = fullRecord(QString());
    const WzGraphicsDatabaseRecord damaged = fullRecord(newId());
    {
        auto other = openLibrary(otherFile);
        for (const WzGraphicsDatabaseRecord &record : {shared, fresh, ownerless, noId, damaged})
            QVERIFY(other->insertRecord(record, graphics));
        RawConnection raw(otherFile);
        // Turns the data of one row into a blob where text belongs, a row that the merge has to
        // pass over.
        QVERIFY(raw.exec(QStringLiteral("UPDATE Graphics SET data = randomblob(300) WHERE id = "
                                        "'%1'")
                             .arg(damaged.id)));
    }
    auto library = openLibrary(m_file);
    library->setDefaultOwner(QStringLiteral("account"));
    WzGraphicsDatabaseRecord localShared = shared;
    // The same id with different data, to show that the library's own version wins over the merged
    // one.
    localShared.data = QStringLiteral("local version");
    QVERIFY(library->insertRecord(localShared, graphics));

    // Of the five rows, shared is already here, noId has no id and damaged cannot be read. That
    // leaves fresh and ownerless.
    QCOMPARE(library->mergeDatabase(otherFile, graphics).copied, 2);
    QCOMPARE(library->getRecord(fresh.id, graphics), fresh);
    QCOMPARE(library->getRecord(ownerless.id, graphics).owner, QStringLiteral("account"));
    QCOMPARE(library->getRecord(shared.id, graphics).data, QStringLiteral("local version"));
    QVERIFY(!recordExists(*library, damaged.id, graphics));
    QVERIFY(!recordExists(*library, QString(), graphics));
    // The merged row itself holds the default owner, not "None".
    library->setDefaultOwner(QStringLiteral("later"));
    QCOMPARE(library->getRecord(ownerless.id, graphics).owner, QStringLiteral("account"));

    QCOMPARE(library->mergeDatabase(otherFile, graphics).copied, 0);
    // shared, fresh and ownerless; the second merge added nothing.
    QCOMPARE(RawConnection(m_file).count(), 3);
    // Merging the library into itself finds every id.
    QCOMPARE(library->mergeDatabase(m_file, graphics).copied, 0);
    // The other file's Pages table exists but is empty, as its rows all went into Graphics.
    QCOMPARE(library->mergeDatabase(otherFile, QStringLiteral("Pages")).copied, 0);
    // The other file is closed again: the library still writes after the merges.
    WzGraphicsDatabaseRecord after = fullRecord(newId());
    QVERIFY(library->storeRecord(after, graphics));
}

void TestWzGraphicDatabaseLocal::mergeOfAFileThatCannotBeOpened()
{
    WzGraphicDatabaseLocal library;
    const QString missing = m_dir->filePath(QStringLiteral("missing.db"));
    QCOMPARE(library.mergeDatabase(missing, QStringLiteral("Graphics")).copied, 0);
    // SQLite normally creates a file that is missing when it opens it. A merge only reads, so it
    // must not leave a new empty file behind.
    QVERIFY(!QFile::exists(missing));
    const QString text = m_dir->filePath(QStringLiteral("text.db"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'z'));
    file.close();
    QCOMPARE(library.mergeDatabase(text, QStringLiteral("Graphics")).copied, 0);
    const QString noTables = m_dir->filePath(QStringLiteral("empty.db"));
    {
        // A proper database without a Graphics table. The temporary connection closes at the end
        // of the statement, before the merge opens the file.
        RawConnection(noTables).exec(QStringLiteral("CREATE TABLE Other (id TEXT)"));
    }
    QCOMPARE(library.mergeDatabase(noTables, QStringLiteral("Graphics")).copied, 0);
    // An unusable file gives a result of 0 without a notice, unlike a failure to open the library
    // itself.
    QVERIFY(m_notices.isEmpty());
}

void TestWzGraphicDatabaseLocal::mergeTakesAPlainTableWithinBounds_data()
{
    // Statements that make the other file's Graphics.
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<int>("rowBound");
    QTest::addColumn<qint64>("byteBound");
    QTest::addColumn<qint64>("rowByteBound");
    QTest::addColumn<int>("copied");
    QTest::addColumn<bool>("tooLarge");

    // The library's own bounds, used by the rows in which the kind of table decides and not its
    // size.
    const WzLibraryMergeBounds defaults;
    // Ten graphics of 100 characters of data each (about 160 bytes a row).
    const QString table = libraryCreateStatement(QStringLiteral("Graphics"));
    // The recursive part counts i from 1 to 10. printf pads it to eight digits, so i = 3 gives
    // {00000003-0000-4000-8000-000000000000}, and '%.*c' repeats a character the given number of
    // times. The values go in by position, in the column order of the library's table.
    const QString tenRows = QStringLiteral(
        "INSERT INTO Graphics WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
        "i < 10) SELECT printf('{%08d-0000-4000-8000-000000000000}', i), 2, '', 'owner', 1000, '', "
        "'', printf('%.*c', 100, 'x'), '', '' FROM n");
    const QString columns = QStringLiteral("printf('{%08d-0000-4000-8000-000000000000}', i) AS id, "
                                           "2 AS product, '' AS tags, 'owner' AS owner, 1000 AS "
                                           "created, '' AS permissions, '' AS meta, 'x' AS data, "
                                           "'' AS thumb, '' AS username");
    QTest::newRow("within the bounds")
        << QStringList {table, tenRows} << 10 << qint64(10000) << qint64(1000) << 10 << false;
    // Ten rows against a bound of nine: the whole merge is refused with tooLarge set, rather than
    // stopping after nine.
    QTest::newRow("more rows than one merge takes")
        << QStringList {table, tenRows} << 9 << qint64(10000) << qint64(1000) << 0 << true;
    // Ten rows of about 160 bytes come to some 1600, above the 1200 allowed, although each single
    // row is well below its own bound of 1000.
    QTest::newRow("more bytes than one merge takes")
        << QStringList {table, tenRows} << 10 << qint64(1200) << qint64(1000) << 0 << true;
    // The third row grows to 5000 bytes, over the 1000 allowed for one row. Only that row is left
    // out: the total of about 6500 is still below 10000, so the other nine are copied and tooLarge
    // stays false.
    QTest::newRow("an oversized row is left behind") << QStringList {table, tenRows,
        QStringLiteral("UPDATE Graphics SET data = printf('%.*c', 5000, 'y') WHERE "
                       "id LIKE '{00000003%'")} << 10 << qint64(10000)
                                                     << qint64(1000) << 9 << false;
    QTest::newRow("a view of made-up graphics")
        << QStringList {QStringLiteral("CREATE VIEW Graphics AS WITH RECURSIVE n(i) AS (SELECT 1 "
                                       "UNION ALL SELECT i + 1 FROM n WHERE i < 3000) SELECT ")
               + columns + QStringLiteral(" FROM n")}
        << defaults.rows << defaults.bytes << defaults.rowBytes << 0 << false;
    // Reading or counting the rows of this view would not come to an end, so it has to be
    // recognised as a view before its first row is asked for.
    QTest::newRow("a view that never ends")
        << QStringList {QStringLiteral("CREATE VIEW Graphics AS WITH RECURSIVE n(i) AS (SELECT 1 "
                                       "UNION ALL SELECT i + 1 FROM n) SELECT ")
               + columns + QStringLiteral(" FROM n")}
        << defaults.rows << defaults.bytes << defaults.rowBytes << 0 << false;
    // The data column is worked out whenever it is read instead of being stored, so it is not
    // plain content and nothing is copied. The INSERT leaves data out because SQLite does not
    // allow writing to a generated column.
    QTest::newRow("a column computed on every read")
        << QStringList {QStringLiteral(
                            "CREATE TABLE Graphics (id TEXT PRIMARY KEY, product INTEGER, tags "
                            "TEXT, owner TEXT, created INTEGER, permissions TEXT, meta TEXT, data "
                            "TEXT GENERATED ALWAYS AS (printf('%.*c', 100, 'x')) VIRTUAL, thumb "
                            "TEXT, username TEXT)"),
               QStringLiteral("INSERT INTO Graphics (id, product, tags, owner, created, "
                              "permissions, meta, thumb, username) VALUES "
                              "('{00000001-0000-4000-8000-000000000000}', 2, '', 'owner', 1000, "
                              "'', '', '', '')")}
        << 10 << qint64(10000) << qint64(1000) << 0 << false;
}

void TestWzGraphicDatabaseLocal::mergeTakesAPlainTableWithinBounds()
{
    QFETCH(QStringList, statements);
    QFETCH(int, rowBound);
    QFETCH(qint64, byteBound);
    QFETCH(qint64, rowByteBound);
    QFETCH(int, copied);
    QFETCH(bool, tooLarge);
    const QString otherFile = m_dir->filePath(QStringLiteral("hostile.db"));
    {
        RawConnection other(otherFile);
        for (const QString &statement : statements)
            QVERIFY2(other.exec(statement), qPrintable(statement));
    }
    auto library = openLibrary(m_file);
    // A graphic of the library's own, to show that neither an accepted nor a refused merge
    // disturbs what was there.
    const WzGraphicsDatabaseRecord held = fullRecord(newId());
    QVERIFY(library->insertRecord(held, QStringLiteral("Graphics")));

    const WzLibraryMerge merge = library->mergeDatabase(
        otherFile, QStringLiteral("Graphics"), {rowBound, byteBound, rowByteBound});
    // tooLarge separates a merge refused for its size from one that merely found nothing to copy;
    // both report 0 copied.
    QCOMPARE(merge.copied, copied);
    QCOMPARE(merge.tooLarge, tooLarge);
    // The library holds its own graphic and what was merged, and nothing of a refused merge.
    QCOMPARE(RawConnection(m_file).count(), 1 + copied);
    QCOMPARE(library->getRecord(held.id, QStringLiteral("Graphics")), held);
}

// getThumb() reads id, created and thumb, while getRecord() reads the whole row. Damage in data,
// product or owner therefore stops the record alone, and damage in one of the three shared columns
// stops both. The value column holds an SQL expression, not a plain value.
void TestWzGraphicDatabaseLocal::damagedRowsAreRefused_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("recordRead");
    QTest::addColumn<bool>("thumbRead");

    QTest::newRow("data of random bytes") << "data"
                                          << "randomblob(500)" << false << true;
    QTest::newRow("thumb not base64") << "thumb"
                                      << "'not base64 at all!'" << false << false;
    // The padding sign '=' may stand only at the end of base64 text, and here a letter follows it.
    QTest::newRow("thumb with a broken end") << "thumb"
                                             << "'QUJD=A'" << false << false;
    // U+0100 is the first character beyond Latin-1.
    QTest::newRow("thumb outside latin-1") << "thumb"
                                           << "'QUJ\u0100'" << false << false;
    QTest::newRow("thumb of bytes") << "thumb"
                                    << "x'51554a44'" << false << false;
    QTest::newRow("product of letters") << "product"
                                        << "'two'" << false << true;
    // SQLite stores 64-bit integers, but 9000000000 is above 2147483647, the largest 32-bit int,
    // and must not be cut down to some other product.
    QTest::newRow("product beyond int") << "product"
                                        << "9000000000" << false << true;
    // SQLite keeps 1.5 as a floating-point number even in an INTEGER column.
    QTest::newRow("created with a fraction") << "created"
                                             << "1.5" << false << false;
    QTest::newRow("owner of bytes") << "owner"
                                    << "x'00ff10'" << false << true;
    // The row loses the id it was stored under, so both lookups by the old id find nothing.
    QTest::newRow("id of bytes") << "id"
                                 << "randomblob(16)" << false << false;
    // SQLite keeps whatever bytes a text was given; they read as text with replacement marks.
    QTest::newRow("data text of invalid utf-8") << "data"
                                                << "CAST(x'c3ffe2828200' AS TEXT)" << true << true;
    QTest::newRow("empty data") << "data"
                                << "NULL" << true << true;
    QTest::newRow("empty created") << "created"
                                   << "NULL" << true << true;
    // The INTEGER column turns the text '6' into the number 6 as it is stored, so this row counts
    // as sound.
    QTest::newRow("product in text form") << "product"
                                          << "'6'" << true << true;
}

void TestWzGraphicDatabaseLocal::damagedRowsAreRefused()
{
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(bool, recordRead);
    QFETCH(bool, thumbRead);

    WzGraphicDatabaseLocal library;
    const QString graphics = QStringLiteral("Graphics");
    const WzGraphicsDatabaseRecord record = fullRecord(newId());
    QVERIFY(library.insertRecord(record, graphics));
    {
        RawConnection raw(m_file);
        // The table holds a single row, so no WHERE is needed. The value is pasted in because it
        // has to be evaluated as SQL, for example randomblob(500).
        QVERIFY(raw.exec(QStringLiteral("UPDATE Graphics SET %1 = %2").arg(column, value)));
    }
    const WzGraphicsDatabaseRecord read = library.getRecord(record.id, graphics);
    // An empty id is how a refused row is told from one that was read; the refused record must be
    // a default one throughout, with no half-filled fields.
    QCOMPARE(read.id.isEmpty(), !recordRead);
    if (!recordRead)
        QCOMPARE(read, WzGraphicsDatabaseRecord());
    else
        QVERIFY(isThumbText(read.thumb));
    const WzGraphicsDatabaseRecord thumb = library.getThumb(record.id, graphics);
    QCOMPARE(thumb.id.isEmpty(), !thumbRead);
    if (!thumbRead)
        QCOMPARE(thumb, WzGraphicsDatabaseRecord());

    // Whatever the row holds, the rest of the library goes on working.
    WzGraphicsDatabaseRecord next = fullRecord(newId());
    QVERIFY(library.storeRecord(next, graphics));
    QCOMPARE(library.getRecord(next.id, graphics), next);
    // The damaged row is still in the table, and listing the ids has to get past it to the new
    // one.
    const QStringList ids = library.idsCreatedBetween(0, 1LL << 50, false, graphics, -1);
    QVERIFY(ids.contains(next.id));
}

void TestWzGraphicDatabaseLocal::twoConnectionsWriteAtOnce()
{
    {
        WzGraphicDatabaseLocal creator;
    }
    // Two programs storing and rewriting graphics at the same moments. A program writes when
    // its user does something, so each pauses briefly between writes; back to back, one writer
    // could keep the lock from the other beyond the busy timeout.
    constexpr int perWriter = 60;
    const QString graphics = QStringLiteral("Graphics");
    QSemaphore ready;
    auto writer = [&graphics, &ready](int product, int *succeeded) {
        // Built inside the function because a Qt database connection may be used only in the
        // thread that made it; the second writer runs in a thread of its own.
        WzGraphicDatabaseLocal library;
        ready.release();
        // Makes both writers start together. Each adds one permit, and acquire(2) blocks until
        // both have done so. Whoever gets through first gives the two permits back, so the other
        // can pass as well.
        ready.acquire(2);
        ready.release(2);
        for (int i = 0; i < perWriter; ++i) {
            WzGraphicsDatabaseRecord record = fullRecord(newId(), 1000 + i);
            record.product = product;
            // The first store inserts the row and the second rewrites it. A graphic counts only
            // when both succeed, so a single write lost to a lock lowers the total.
            if (library.storeRecord(record, graphics)) {
                record.meta = QStringLiteral("rewritten");
                if (library.storeRecord(record, graphics))
                    ++*succeeded;
            }
            QThread::msleep(10);
        }
    };
    // One counter for each thread, so they need no lock. lattoraStored is read only after wait()
    // has seen its thread end.
    int molvaneStored = 0;
    int lattoraStored = 0;
    std::unique_ptr<QThread> lattora(
        QThread::create([&writer, &lattoraStored] { writer(6, &lattoraStored); }));
    lattora->start();
    // The second writer is this test's own thread, running while lattora works.
    writer(2, &molvaneStored);
    QVERIFY(lattora->wait(120000));

    QCOMPARE(molvaneStored, perWriter);
    QCOMPARE(lattoraStored, perWriter);
    RawConnection raw(m_file);
    // 60 graphics from each writer make 120 rows. All of them must also carry the rewritten meta,
    // and half must carry product 6.
    QCOMPARE(raw.count(), 2 * perWriter);
    QCOMPARE(raw.single(QStringLiteral("SELECT COUNT(*) FROM Graphics WHERE meta = 'rewritten'"))
                 .toInt(),
        2 * perWriter);
    QCOMPARE(raw.single(QStringLiteral("SELECT COUNT(*) FROM Graphics WHERE product = 6")).toInt(),
        perWriter);
}

void TestWzGraphicDatabaseLocal::aWriterWaitsForTheOtherProgram()
{
    // Opened first, so the tables exist before the other thread inserts into them.
    WzGraphicDatabaseLocal library;
    // The other program holds the write lock for a while, then commits.
    QSemaphore locked;
    bool otherCommitted = false;
    std::unique_ptr<QThread> other(QThread::create([this, &locked, &otherCommitted] {
        RawConnection raw(m_file);
        // BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would take it only at the
        // first write.
        const bool begun = raw.exec(QStringLiteral("BEGIN IMMEDIATE"))
            && raw.exec(QStringLiteral("INSERT INTO Graphics (id, product, created) VALUES "
                                       "('{11111111-1111-1111-1111-111111111111}', 6, 5)"));
        // Released even if the transaction could not begin, as the test's own thread would
        // otherwise block in acquire() for good. The failure shows later in otherCommitted.
        locked.release();
        // Keeps the lock for 300 ms while the library tries to store, so its write succeeds only
        // by waiting for the commit.
        QThread::msleep(300);
        otherCommitted = begun && raw.exec(QStringLiteral("COMMIT"));
    }));
    other->start();
    // Holds the store back until the other connection has made its attempt to lock; otherwise the
    // library might write first and never have to wait.
    locked.acquire();
    WzGraphicsDatabaseRecord record = fullRecord(newId());
    QVERIFY(library.storeRecord(record, QStringLiteral("Graphics")));
    // The thread must have ended before otherCommitted is read, because it is a plain bool written
    // there.
    QVERIFY(other->wait(10000));
    QVERIFY(otherCommitted);
    // One row from each side: the wait cost neither of them its write.
    QCOMPARE(RawConnection(m_file).count(), 2);
}

QTEST_GUILESS_MAIN(TestWzGraphicDatabaseLocal)
#include "tst_wzgraphicdatabaselocal.moc"
