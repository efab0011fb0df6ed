#include "WzGraphicDatabaseLocal.h"

#include "Folders.h"
#include "LibraryRows.h"
#include "ProcessValues.h"
#include "ServicesLogging.h"
#include "ServicesNotices.h"
#include "SqliteConnections.h"
#include "SqliteWriteTransaction.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <optional>

namespace {

// The settings name the file in group "General"; an empty name would make SQLite keep the
// library in a temporary file that vanishes, so it counts as missing.
QString libraryFileName()
{
    const QSettings settings;
    const QString file = settings.value(QStringLiteral("General/Database")).toString();
    return file.isEmpty() ? makerDataFolder() + QStringLiteral("volqenGraphics.db") : file;
}

bool createTable(const QSqlDatabase &database, const QString &tableName, QSqlError &error)
{
    QSqlQuery query(database);
    if (query.exec(libraryCreateStatement(tableName)))
        return true;
    error = query.lastError();
    return false;
}

void debugError(const char *what, const QSqlError &error)
{
    qCDebug(wzServices) << what << error.databaseText() << error.driverText();
}

// Copies the rows of the other file's table that the local one lacks, in one transaction, and
// counts the inserts that succeeded. Damaged rows are left behind.
int mergeRows(const QSqlDatabase &local, const QSqlDatabase &other, const QString &tableName,
    const QString &defaultOwner)
{
    QSqlQuery source(other);
    source.setForwardOnly(true);
    if (!source.exec(QStringLiteral("SELECT %1 FROM %2").arg(libraryColumnList(), tableName)))
        return 0;
    SqliteWriteTransaction transaction(local);
    if (!transaction.begun())
        return 0;
    int copied = 0;
    while (source.next()) {
        WzGraphicsDatabaseRecord record;
        if (!readLibraryRow(source, record)) {
            qCDebug(wzServices) << "damaged library row not merged";
            continue;
        }
        if (record.owner == QLatin1String("None"))
            record.owner = defaultOwner;
        if (!record.id.isEmpty() && !libraryRowExists(local, tableName, record.id)
            && insertLibraryRow(local, tableName, record))
            ++copied;
    }
    source.finish();
    return transaction.commit() ? copied : 0;
}

// The columns of the one row with this id, positioned on it; none when the table is not a
// library table, the library is not open or there is no such row. Only a table name from the
// fixed list and the code's own columns reach the SQL; the id is bound.
std::optional<QSqlQuery> selectRowById(
    const QSqlDatabase &database, const QString &columns, const QString &table, const QString &id)
{
    const QString tableName = libraryTableName(table);
    if (tableName.isEmpty() || !database.isOpen())
        return std::nullopt;
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE id = :id").arg(columns, tableName)))
        return std::nullopt;
    query.bindValue(QStringLiteral(":id"), id);
    if (!query.exec() || !query.next())
        return std::nullopt;
    return query;
}

} // namespace

WzGraphicDatabaseLocal::WzGraphicDatabaseLocal()
    : m_database(addSqliteConnection(QStringLiteral("Graphics")))
{
    const QString file = libraryFileName();
    m_database.setDatabaseName(file);
    m_database.setConnectOptions(QLatin1String(sqliteBusyTimeoutOption));
    if (!m_database.open()) {
        const QString folder = QFileInfo(file).absolutePath();
        qCDebug(wzServices) << folder;
        if (QDir(folder).exists() || !QDir().mkpath(folder) || !m_database.open()) {
            showServicesInformation(QStringLiteral("Opening Database"),
                QStringLiteral("Failed to open ") + file + QLatin1Char(' ')
                    + m_database.lastError().text());
            return;
        }
    }
    // A file that is no database opens, but no table can be made in it: it is reported like a
    // file that cannot be opened, and left as it is.
    QSqlError error;
    if (!createTable(m_database, libraryTableName(QStringLiteral("Graphics")), error)) {
        showServicesInformation(QStringLiteral("Opening Database"),
            QStringLiteral("Failed to open ") + file + QLatin1Char(' ') + error.text());
        m_database.close();
        return;
    }
    createTable(m_database, libraryTableName(QStringLiteral("Pages")), error);
    // Every store is a transaction of its own, and opening a document stores each of its
    // graphics: with a write-ahead log a commit appends to the log instead of syncing the whole
    // file, which makes a store about a hundred times cheaper. A crash can lose the last stores
    // but never damages the file, and the graphics are still in their documents.
    QSqlQuery pragma(m_database);
    if (!pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        qCDebug(wzServices) << "journal mode" << pragma.lastError().text();
    pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
}

WzGraphicDatabaseLocal::~WzGraphicDatabaseLocal()
{
    removeSqliteConnection(m_database);
}

QString WzGraphicDatabaseLocal::fileName() const
{
    return m_database.databaseName();
}

bool WzGraphicDatabaseLocal::deleteRecord(const QString &id, const QString &table)
{
    const QString tableName = libraryTableName(table);
    if (tableName.isEmpty())
        return false;
    SqliteWriteTransaction transaction(m_database);
    if (!transaction.begun())
        return false;
    QSqlQuery query(m_database);
    if (!query.prepare(QStringLiteral("DELETE FROM %1 WHERE id = :id").arg(tableName)))
        return false;
    query.bindValue(QStringLiteral(":id"), id);
    const bool removed = query.exec() && query.numRowsAffected() > 0;
    return transaction.commit() && removed;
}

QStringList WzGraphicDatabaseLocal::idsCreatedBetween(
    qint64 start, qint64 stop, bool thisProductOnly, const QString &table, int limit)
{
    const QString tableName = libraryTableName(table);
    if (tableName.isEmpty() || !m_database.isOpen())
        return {};
    QSqlQuery query(m_database);
    query.setForwardOnly(true);
    const QString productCondition
        = thisProductOnly ? QStringLiteral(" AND product = :product") : QString();
    if (!query.prepare(QStringLiteral("SELECT id FROM %1 WHERE created > :start AND created < "
                                      ":stop%2 ORDER BY created DESC")
                           .arg(tableName, productCondition)))
        return {};
    query.bindValue(QStringLiteral(":start"), start);
    query.bindValue(QStringLiteral(":stop"), stop);
    if (thisProductOnly)
        query.bindValue(QStringLiteral(":product"), productNumber());
    if (!query.exec())
        return {};
    QStringList ids;
    while ((limit == -1 || ids.size() < limit) && query.next()) {
        QString id;
        if (readLibraryText(query, 0, id) && !QUuid::fromString(id).isNull())
            ids.append(id);
    }
    return ids;
}

WzGraphicsDatabaseRecord WzGraphicDatabaseLocal::getRecord(const QString &id, const QString &table)
{
    std::optional<QSqlQuery> row = selectRowById(m_database, libraryColumnList(), table, id);
    if (!row)
        return {};
    QSqlQuery &query = *row;
    WzGraphicsDatabaseRecord record;
    if (!readLibraryRow(query, record)) {
        qCDebug(wzServices) << "damaged library row refused" << id;
        return {};
    }
    record.id = id;
    if (record.owner == QLatin1String("None"))
        record.owner = m_defaultOwner;
    return record;
}

WzGraphicsDatabaseRecord WzGraphicDatabaseLocal::getThumb(const QString &id, const QString &table)
{
    std::optional<QSqlQuery> row
        = selectRowById(m_database, QStringLiteral("thumb, created"), table, id);
    if (!row)
        return {};
    QSqlQuery &query = *row;
    WzGraphicsDatabaseRecord record;
    if (!readLibraryText(query, 0, record.thumb) || !isThumbText(record.thumb)
        || !readLibraryNumber(query, 1, record.created)) {
        qCDebug(wzServices) << "damaged library thumbnail refused" << id;
        return {};
    }
    record.id = id;
    return record;
}

bool WzGraphicDatabaseLocal::insertRecord(
    const WzGraphicsDatabaseRecord &record, const QString &table)
{
    const QString tableName = libraryTableName(table);
    if (tableName.isEmpty())
        return false;
    SqliteWriteTransaction transaction(m_database);
    return transaction.begun() && insertLibraryRow(m_database, tableName, record)
        && transaction.commit();
}

bool WzGraphicDatabaseLocal::storeRecord(WzGraphicsDatabaseRecord &record, const QString &table)
{
    const QString tableName = libraryTableName(table);
    if (record.id.isEmpty() || record.id == QUuid().toString() || tableName.isEmpty())
        return false;
    SqliteWriteTransaction transaction(m_database);
    if (!transaction.begun())
        return false;
    QSqlQuery select(m_database);
    select.setForwardOnly(true);
    select.prepare(QStringLiteral("SELECT id FROM %1 WHERE id = :id").arg(tableName));
    select.bindValue(QStringLiteral(":id"), record.id);
    if (!select.exec()) {
        debugError("select", select.lastError());
        return false;
    }
    const bool exists = select.next();
    select.finish();
    bool stored = false;
    if (exists) {
        QSqlQuery update(m_database);
        update.prepare(QStringLiteral("UPDATE %1 SET product = :product, tags = :tags, owner = "
                                      ":owner, created = :created, permissions = :permissions, "
                                      "meta = :meta, data = :data, thumb = :thumb, username = "
                                      ":username WHERE id = :id")
                           .arg(tableName));
        bindLibraryValues(update, record);
        stored = update.exec();
        if (!stored)
            debugError("update", update.lastError());
    } else {
        stored = insertLibraryRow(m_database, tableName, record);
    }
    stored = transaction.commit() && stored;
    emit updateThumb(record);
    return stored;
}

int WzGraphicDatabaseLocal::mergeDatabase(const QString &file, const QString &table)
{
    const QString tableName = libraryTableName(table);
    if (tableName.isEmpty() || !m_database.isOpen())
        return 0;
    // Read only, so that a file that is not there is not made by trying to merge it.
    QSqlDatabase other = addSqliteConnection(QStringLiteral("Merge"));
    other.setDatabaseName(file);
    other.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_READONLY;") + QLatin1String(sqliteBusyTimeoutOption));
    int copied = 0;
    if (other.open())
        copied = mergeRows(m_database, other, tableName, m_defaultOwner);
    removeSqliteConnection(other);
    return copied;
}

bool recordExists(const WzGraphicDatabaseLocal &database, const QString &id, const QString &table)
{
    const QString tableName = libraryTableName(table);
    return !tableName.isEmpty() && database.m_database.isOpen()
        && libraryRowExists(database.m_database, tableName, id);
}
