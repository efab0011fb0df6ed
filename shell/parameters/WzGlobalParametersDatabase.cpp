/*
 * Keeps parameter records in one SQLite table through a named Qt connection. The constructor opens
 * the file and brings the table up to date; the other operations check the table name and the open
 * connection before they run SQL. The short overloads fix the table and forward to the longer
 * ones, and recordExists answers the question of existence for both hasRecord and newUniqueId.
 * Writing goes through bindRecord, so that insert and update store the same fields in the same
 * form.
 */
#include "WzGlobalParametersDatabase.h"

#include "Folders.h"
#include "ServicesNotices.h"
#include "ShellLogging.h"
#include "WzRandom.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QTime>
#include <QVariant>

namespace {

// Names the Qt connection, not the table; the two texts are equal but independent.
const QString connectionName = QStringLiteral("Parameters");
const QString parametersTable = QStringLiteral("Parameters");

// The order is a contract: getRecord reads by position, so defn is 0, id is 3, displayType is 6
// and locked is 10. The placeholders in insertRecord follow the same order. It differs from the
// column order of the CREATE statement, which does not matter because the columns are named.
const QString columns = QStringLiteral("defn, updated, current, id, timeLimit, useDegrees, "
                                       "displayType, dp, noRepeats, primeSurds, locked");

// A table name cannot be bound, so only the one table the programs use reaches the SQL.
bool knownTable(const QString &table)
{
    // The table name is joined into the SQL text, so the callers test it here before they build a
    // statement.
    return table == parametersTable;
}

void debugError(const char *what, const QSqlError &error)
{
    qCDebug(wzShell) << what << error.databaseText() << error.driverText();
}

void bindRecord(QSqlQuery &query, const WzGlobalParameters &record)
{
    query.bindValue(QStringLiteral(":defn"), record.defn);
    // Bound as text; the column's INTEGER affinity makes SQLite store it as a number, and
    // getRecord reads it back as a 64-bit value.
    query.bindValue(QStringLiteral(":updated"), QString::number(record.updated));
    query.bindValue(QStringLiteral(":timeLimit"), record.timeLimit);
    query.bindValue(QStringLiteral(":current"), record.current);
    query.bindValue(QStringLiteral(":id"), record.id);
    query.bindValue(QStringLiteral(":useDegrees"), record.useDegrees);
    query.bindValue(QStringLiteral(":noRepeats"), record.noRepeats);
    query.bindValue(QStringLiteral(":displayType"), record.displayType);
    query.bindValue(QStringLiteral(":dp"), record.dp);
    query.bindValue(QStringLiteral(":primeSurds"), record.primeSurds);
    query.bindValue(QStringLiteral(":locked"), record.locked);
}

// Ids come from one generator for the whole process.
WzRandom &idGenerator()
{
    static WzRandom random;
    return random;
}

} // namespace

WzGlobalParametersDatabase::WzGlobalParametersDatabase(const QString &fileName)
{
    // An existing connection of this name is reused, since adding a second one under the same name
    // would replace it. The false keeps Qt from opening it before the file name is set below.
    m_database = QSqlDatabase::contains(connectionName)
        ? QSqlDatabase::database(connectionName, false)
        : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    m_database.setDatabaseName(fileName);
    // SQLite creates a missing file but not a missing folder. Only when the folder is absent is it
    // created and the opening tried once more.
    if (!m_database.open()) {
        const QString folder = QFileInfo(fileName).absolutePath();
        if (!QDir(folder).exists() && QDir().mkpath(folder))
            m_database.open();
    }
    if (!m_database.isOpen()) {
        showServicesInformation(QStringLiteral("Opening Database"),
            QStringLiteral("Failed to open ") + fileName + QLatin1Char(' ')
                + m_database.lastError().text());
        return;
    }
    QSqlQuery query(m_database);
    // A new column has to be added in several places: here, in the migrations, in columns, in
    // bindRecord, in getRecord and in the INSERT and UPDATE texts. The primary key on id is what
    // makes an insert with a used id fail.
    query.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS Parameters (defn TEXT, updated INTEGER, current TEXT, id TEXT "
        "PRIMARY KEY, timeLimit BOOL, useDegrees BOOL, displayType INTEGER, dp INTEGER, noRepeats "
        "BOOL, primeSurds BOOL, locked BOOL)"));
    // An older file lacks some of these columns; in a newer one each statement simply fails.
    static const char *const migrations[] = {
        "ALTER TABLE Parameters ADD useDegrees BOOL",
        "ALTER TABLE Parameters ADD displayType INTEGER",
        "ALTER TABLE Parameters ADD dp INTEGER",
        "ALTER TABLE Parameters ADD noRepeats BOOL",
        "ALTER TABLE Parameters ADD primeSurds BOOL",
        "ALTER TABLE Parameters ADD locked BOOL",
    };
    // The results are ignored on purpose: a column that is already there makes its statement fail
    // without changing the table.
    for (const char *statement : migrations)
        query.exec(QString::fromLatin1(statement));
}

WzGlobalParametersDatabase::~WzGlobalParametersDatabase()
{
    // Closing does not unregister the connection's name, which is why the constructor looks for an
    // existing one.
    m_database.close();
}

QString WzGlobalParametersDatabase::defaultFileName()
{
    return makerDataFolder() + QStringLiteral("volqenParameters.db");
}

bool WzGlobalParametersDatabase::isOpen() const
{
    return m_database.isOpen();
}

WzGlobalParameters WzGlobalParametersDatabase::getRecord(
    const QString &id, const QString &table, bool *found)
{
    WzGlobalParameters record;
    // Set to false first and to true only after the row is read, so each early return reports no
    // row.
    if (found)
        *found = false;
    qCDebug(wzShell) << "WzGlobalParametersDatabase::getRecord" << id;
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    // The tests run from left to right, so an unknown table name never gets into a prepared
    // statement.
    if (!knownTable(table) || !m_database.isOpen()
        || !query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE id = :id").arg(columns, table))) {
        record.id.clear();
        return record;
    }
    query.bindValue(QStringLiteral(":id"), id);
    if (!query.exec() || !query.next()) {
        record.id.clear();
        return record;
    }
    record.defn = query.value(0).toString();
    record.updated = query.value(1).toLongLong();
    record.current = query.value(2).toString();
    qCDebug(wzShell) << "Get parameter record" << record.current;
    record.id = query.value(3).toString();
    // Columns added by a migration hold NULL in older rows; such a row keeps a new record's
    // defaults (two places, degrees, no repeats) rather than reading as false or 0.
    const auto readBool = [&query](int column, bool &field) {
        if (!query.value(column).isNull())
            field = query.value(column).toBool();
    };
    const auto readInt = [&query](int column, int &field) {
        if (!query.value(column).isNull())
            field = query.value(column).toInt();
    };
    readBool(4, record.timeLimit);
    readBool(5, record.useDegrees);
    readInt(6, record.displayType);
    readInt(7, record.dp);
    readBool(8, record.noRepeats);
    readBool(9, record.primeSurds);
    readBool(10, record.locked);
    if (found)
        *found = true;
    return record;
}

// Draws ids until one is not in the table. Nothing is reserved: if another program stores the same
// id first, the primary key makes the later insert fail. When the database is closed recordExists
// is false, so the first draw is returned.
QString WzGlobalParametersDatabase::newUniqueId()
{
    QString id;
    do
        id = QStringLiteral("DP-") + idGenerator().codeText(7, true);
    while (recordExists(*this, id, parametersTable));
    return id;
}

// Adds a row and never replaces one: a used id leaves the existing row as it was and gives false.
bool WzGlobalParametersDatabase::insertRecord(
    const WzGlobalParameters &record, const QString &table)
{
    if (!knownTable(table) || !m_database.isOpen())
        return false;
    QSqlQuery query(m_database);
    query.prepare(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns
        + QStringLiteral(") VALUES (:defn, :updated, :current, :id, :timeLimit, :useDegrees, "
                         ":displayType, :dp, :noRepeats, :primeSurds, :locked)"));
    bindRecord(query, record);
    qCDebug(wzShell) << "insert parameter record" << record.current;
    if (query.exec())
        return true;
    debugError("insert parameter record failed", query.lastError());
    return false;
}

// Looks for the row first, then inserts or updates. The look-up is needed because an UPDATE that
// matches no row still succeeds, and would return true with nothing stored.
bool WzGlobalParametersDatabase::updateRecord(
    const WzGlobalParameters &record, const QString &table)
{
    if (record.defn.isEmpty() || !knownTable(table) || !m_database.isOpen())
        return false;
    QSqlQuery select(m_database);
    select.setForwardOnly(true);
    qCDebug(wzShell) << QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"))
                     << "WzGlobalParametersDatabase::updateRecord" << record.id << record.current;
    if (!select.prepare(QStringLiteral("SELECT id FROM %1 WHERE id = :id").arg(table))) {
        debugError("select parameter record failed", select.lastError());
        return false;
    }
    select.bindValue(QStringLiteral(":id"), record.id);
    if (!select.exec()) {
        debugError("select parameter record failed", select.lastError());
        return false;
    }
    const bool exists = select.next();
    // Releases the finished SELECT, so that it does not keep a read open while the write below
    // runs.
    select.finish();
    if (!exists) {
        const bool inserted = insertRecord(record, table);
        if (inserted)
            qCDebug(wzShell) << "inserted" << record.id << record.current;
        return inserted;
    }
    QSqlQuery update(m_database);
    update.prepare(QStringLiteral("UPDATE ") + table
        + QStringLiteral(" SET defn=:defn, updated=:updated, current=:current, "
                         "timeLimit=:timeLimit, id=:id, useDegrees=:useDegrees, "
                         "noRepeats=:noRepeats, displayType=:displayType, dp=:dp, "
                         "primeSurds=:primeSurds, locked=:locked WHERE id=:id"));
    // The placeholder :id stands in both SET and WHERE; one binding fills both, so the row keeps
    // its id.
    bindRecord(update, record);
    qCDebug(wzShell) << "Update parameter record" << record.current;
    if (update.exec()) {
        qCDebug(wzShell) << "updated" << record.id << record.current;
        return true;
    }
    debugError("update parameter record failed", update.lastError());
    return false;
}

WzGlobalParameters WzGlobalParametersDatabase::getRecord(const QString &id)
{
    return getRecord(id, parametersTable, nullptr);
}

bool WzGlobalParametersDatabase::updateRecord(const WzGlobalParameters &record)
{
    return updateRecord(record, parametersTable);
}

bool WzGlobalParametersDatabase::hasRecord(const QString &id)
{
    return recordExists(*this, id, parametersTable);
}

bool WzGlobalParametersDatabase::insertRecord(const WzGlobalParameters &record)
{
    return insertRecord(record, parametersTable);
}

// False means either that there is no such row or that the look-up could not be made; callers
// cannot tell the two apart.
bool recordExists(
    const WzGlobalParametersDatabase &database, const QString &id, const QString &table)
{
    if (!knownTable(table) || !database.m_database.isOpen())
        return false;
    QSqlQuery query(database.m_database);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT 1 FROM %1 WHERE id = :id").arg(table)))
        return false;
    query.bindValue(QStringLiteral(":id"), id);
    return query.exec() && query.next();
}
