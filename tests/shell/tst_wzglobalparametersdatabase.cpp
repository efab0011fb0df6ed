/*
 * Runs the parameter store against real SQLite files in a temporary folder and checks what it
 * writes, reads and refuses. Helpers build an old five-column file by hand, list the columns of a
 * table over a separate connection, and flatten a record to strings so that whole records compare
 * in one step. Tests use their own file names in the one shared folder, so rows left by one test
 * are not seen by another. The data rows of storedRecordsReadBack are the exception: they add to
 * the same file. Output flags such as found start at the opposite of the expected result, so a
 * call that leaves them alone fails the test.
 */
#include "WzGlobalParametersDatabase.h"

#include "ServicesNotices.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList tableColumns(const QString &file)
{
    // The inner block destroys the query and the connection object before removeDatabase runs. Qt
    // warns that a connection is still in use, and its queries stop working, if either of them is
    // alive at that point.
    QStringList names;
    {
        QSqlDatabase database
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
        database.setDatabaseName(file);
        database.open();
        QSqlQuery query(QStringLiteral("PRAGMA table_info(Parameters)"), database);
        // Each row of table_info describes one column, and value 1 is the column name; value 0 is
        // its position.
        while (query.next())
            names << query.value(1).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
    return names;
}

// A file as an older program left it: five columns and one row.
void writeOlderFile(const QString &file)
{
    {
        QSqlDatabase database
            = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
        database.setDatabaseName(file);
        QVERIFY(database.open());
        QSqlQuery query(database);
        // The insert below names no columns, so its values follow this order: 77 goes to updated,
        // DP-old0001 to id and 1 to timeLimit. olderFileIsMigratedAndItsRowsRead expects exactly
        // these values back.
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE Parameters (defn TEXT, updated INTEGER, "
                                          "current TEXT, id TEXT PRIMARY KEY, timeLimit BOOL)")));
        QVERIFY(query.exec(QStringLiteral("INSERT INTO Parameters VALUES ('$a=list(1,2)', 77, "
                                          "'$a:1:0,', 'DP-old0001', 1)")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("older"));
}

// Builds a record whose display settings differ from the defaults that
// olderFileIsMigratedAndItsRowsRead lists: dp is 4 and not 2, useDegrees is false and not true. A
// column that was not written or not read would come back as its default and show up in the
// comparison.
WzGlobalParameters sampleRecord(const QString &id)
{
    WzGlobalParameters record;
    record.id = id;
    record.defn = QStringLiteral("$a=list(1,2,3)");
    record.current = QStringLiteral("$a:2:0,");
    record.updated = 1700000123;
    record.timeLimit = true;
    record.useDegrees = false;
    record.displayType = 5;
    record.dp = 4;
    record.noRepeats = false;
    record.primeSurds = true;
    record.locked = true;
    return record;
}

// Turns all eleven members into strings so that one QCOMPARE covers the record and reports the
// index of the first difference; index 7, for example, is dp. Booleans become 1 or 0. A member
// added to the record has to be added here too, or the round-trip tests will not notice it.
QStringList fields(const WzGlobalParameters &record)
{
    return {record.id, record.defn, record.current, QString::number(record.updated),
        QString::number(record.timeLimit), QString::number(record.useDegrees),
        QString::number(record.displayType), QString::number(record.dp),
        QString::number(record.noRepeats), QString::number(record.primeSurds),
        QString::number(record.locked)};
}

} // namespace

class TestWzGlobalParametersDatabase : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row. The folder itself is created once, with
    // the test object, and is removed when that object is destroyed.
    void init() { QVERIFY(m_folder.isValid()); }
    void freshFileHasTheTable();
    void olderFileIsMigratedAndItsRowsRead();
    void storedRecordsReadBack_data();
    void storedRecordsReadBack();
    void updateReplacesEveryColumn();
    void emptyDefinitionIsNeverStored();
    void unknownIdIsNotFound();
    void otherTablesAreRefused();
    void uniqueIdsAvoidStoredOnes();
    void unopenableFileIsShownOnce();

private:
    // Only joins the folder and the name; it neither creates nor checks anything on disk.
    QString file(const QString &name) const { return m_folder.filePath(name); }
    QTemporaryDir m_folder;
};

void TestWzGlobalParametersDatabase::freshFileHasTheTable()
{
    // Neither fresh nor sub exists yet, so opening succeeds only if the database class creates the
    // missing folders itself.
    const QString path = file(QStringLiteral("fresh/sub/volqenParameters.db"));
    {
        WzGlobalParametersDatabase database(path);
        QVERIFY(database.isOpen());
    }
    // The first five names stand in the same order as in the file writeOlderFile makes, and the
    // six newer columns follow.
    QCOMPARE(tableColumns(path),
        QStringList({"defn", "updated", "current", "id", "timeLimit", "useDegrees", "displayType",
            "dp", "noRepeats", "primeSurds", "locked"}));
}

void TestWzGlobalParametersDatabase::olderFileIsMigratedAndItsRowsRead()
{
    const QString path = file(QStringLiteral("older.db"));
    writeOlderFile(path);
    WzGlobalParametersDatabase database(path);
    // Five old columns plus six added ones make 11. The constructor has to do the migration, since
    // nothing else has been called yet.
    QCOMPARE(tableColumns(path).size(), 11);
    bool found = false;
    const WzGlobalParameters record
        = database.getRecord(QStringLiteral("DP-old0001"), QStringLiteral("Parameters"), &found);
    QVERIFY(found);
    QCOMPARE(record.defn, QStringLiteral("$a=list(1,2)"));
    QCOMPARE(record.current, QStringLiteral("$a:1:0,"));
    QCOMPARE(record.updated, 77);
    QVERIFY(record.timeLimit);
    // The columns the migration added read as a new record's defaults, not as false or 0.
    QVERIFY(record.useDegrees);
    QVERIFY(record.noRepeats);
    QVERIFY(!record.primeSurds);
    QVERIFY(!record.locked);
    QCOMPARE(record.displayType, 0);
    QCOMPARE(record.dp, 2);
}

void TestWzGlobalParametersDatabase::storedRecordsReadBack_data()
{
    QTest::addColumn<QString>("id");
    QTest::newRow("plain") << QStringLiteral("DP-7gH2kQm");
    // The apostrophe would end a quoted literal early if the id were pasted into the statement
    // text.
    QTest::newRow("quote") << QStringLiteral("DP-it's");
    // Pasted between quotes, this id would turn a condition on id into one that is true for every
    // row. The rows stored before it are still in the file, so getRecord could then return one of
    // those, and the comparison of all fields would fail on the id.
    QTest::newRow("statement text") << QStringLiteral("x' OR '1'='1");
}

void TestWzGlobalParametersDatabase::storedRecordsReadBack()
{
    QFETCH(QString, id);
    // The file outlives each data row, so the ids in the data table must differ from one another,
    // or the first insert of a later row would be refused.
    WzGlobalParametersDatabase database(file(QStringLiteral("rows.db")));
    const WzGlobalParameters record = sampleRecord(id);
    QVERIFY(database.insertRecord(record, QStringLiteral("Parameters")));
    // Inserting an id that is already stored fails; replacing a row is the job of updateRecord.
    QVERIFY(!database.insertRecord(record, QStringLiteral("Parameters")));
    QVERIFY(database.hasRecord(id));
    bool found = false;
    QCOMPARE(fields(database.getRecord(id, QStringLiteral("Parameters"), &found)), fields(record));
    QVERIFY(found);
    // A bound id never matches another row.
    QVERIFY(!database.hasRecord(QStringLiteral("DP-other")));
}

void TestWzGlobalParametersDatabase::updateReplacesEveryColumn()
{
    WzGlobalParametersDatabase database(file(QStringLiteral("update.db")));
    WzGlobalParameters record = sampleRecord(QStringLiteral("DP-upd0001"));
    // A new id is inserted.
    QVERIFY(database.updateRecord(record, QStringLiteral("Parameters")));
    // Everything but the id now differs from the sample, so a column left out of the update keeps
    // its old value and fails the final comparison.
    record.defn = QStringLiteral("$b=range(1,9)");
    record.current = QStringLiteral("$b:3:0,");
    record.updated = 1800000000;
    record.timeLimit = false;
    record.useDegrees = true;
    record.displayType = 2;
    record.dp = 1;
    record.noRepeats = true;
    record.primeSurds = false;
    record.locked = false;
    // The table name is left out here and in getRecord below, which checks that the default
    // arguments of both reach the table named explicitly above.
    QVERIFY(database.updateRecord(record));
    QCOMPARE(fields(database.getRecord(record.id)), fields(record));
}

void TestWzGlobalParametersDatabase::emptyDefinitionIsNeverStored()
{
    WzGlobalParametersDatabase database(file(QStringLiteral("empty.db")));
    WzGlobalParameters record = sampleRecord(QStringLiteral("DP-empty01"));
    // The rest of the record stays valid, so the refusal can only come from the empty definition.
    record.defn.clear();
    QVERIFY(!database.updateRecord(record, QStringLiteral("Parameters")));
    QVERIFY(!database.hasRecord(record.id));
}

void TestWzGlobalParametersDatabase::unknownIdIsNotFound()
{
    WzGlobalParametersDatabase database(file(QStringLiteral("unknown.db")));
    bool found = true;
    const WzGlobalParameters record
        = database.getRecord(QStringLiteral("DP-missing"), QStringLiteral("Parameters"), &found);
    QVERIFY(!found);
    QVERIFY(record.id.isEmpty());
    QVERIFY(record.defn.isEmpty());
    QCOMPARE(record.updated, 0);
}

void TestWzGlobalParametersDatabase::otherTablesAreRefused()
{
    WzGlobalParametersDatabase database(file(QStringLiteral("tables.db")));
    const WzGlobalParameters record = sampleRecord(QStringLiteral("DP-table01"));
    // A table name cannot be bound as a value in SQL, so the class has to compare it with the
    // names it accepts before it builds a statement.
    const QString table = QStringLiteral("Parameters; DROP TABLE Parameters");
    QVERIFY(!database.insertRecord(record, table));
    QVERIFY(!database.updateRecord(record, table));
    bool found = true;
    database.getRecord(record.id, table, &found);
    QVERIFY(!found);
    // Succeeds only if the table still exists and neither refused call stored the record, since a
    // second insert of the same id would fail.
    QVERIFY(database.insertRecord(record));
    QVERIFY(database.hasRecord(record.id));
}

void TestWzGlobalParametersDatabase::uniqueIdsAvoidStoredOnes()
{
    WzGlobalParametersDatabase database(file(QStringLiteral("ids.db")));
    const QString id = database.newUniqueId();
    // Three characters of prefix and seven more, as in DP-7gH2kQm.
    QCOMPARE(id.size(), 10);
    QVERIFY(id.startsWith(QStringLiteral("DP-")));
    // Asking for an id does not reserve it; it counts as taken once a record is stored under it.
    QVERIFY(!database.hasRecord(id));
    QVERIFY(database.insertRecord(sampleRecord(id)));
    QVERIFY(database.newUniqueId() != id);
}

void TestWzGlobalParametersDatabase::unopenableFileIsShownOnce()
{
    QStringList shown;
    // The handler is global and refers to the local list, so it must be reset before that list
    // goes out of scope.
    setServicesInformation(
        [&](const QString &title, const QString &text) { shown << title << text; });
    // A regular file stands where the folder should be, so nothing can be created under it.
    const QString blocker = file(QStringLiteral("blocker"));
    // The temporary QFile closes at the end of the statement and leaves an empty file behind.
    QFile(blocker).open(QIODevice::WriteOnly);
    {
        WzGlobalParametersDatabase database(blocker + QStringLiteral("/volqenParameters.db"));
        QVERIFY(!database.isOpen());
        // Calls on a closed database fail quietly: they return false and add no further notice.
        // newUniqueId still produces an id, as it can do without stored rows to compare with.
        QVERIFY(!database.updateRecord(sampleRecord(QStringLiteral("DP-none001"))));
        QVERIFY(!database.hasRecord(QStringLiteral("DP-none001")));
        QVERIFY(database.newUniqueId().startsWith(QStringLiteral("DP-")));
    }
    resetServicesInformation();
    // Each notice adds a title and a text, so two entries mean one notice for the constructor and
    // all the calls after it.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown.at(0), QStringLiteral("Opening Database"));
    QVERIFY(shown.at(1).startsWith(QStringLiteral("Failed to open ")));
}

// The store needs no windows, so the guiless main with a QCoreApplication is enough. The moc
// include below is required because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestWzGlobalParametersDatabase)
#include "tst_wzglobalparametersdatabase.moc"
