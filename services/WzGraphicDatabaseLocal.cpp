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
#include <QTemporaryFile>
#include <QUuid>

#include <filesystem>
#include <optional>
#include <system_error>

namespace {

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

// Whether the other file's table is one SQLite keeps rows in: a view (which may recurse
// without end), a virtual table or a computed column runs the file's own code on every read.
bool isPlainTable(const QSqlDatabase &other, const QString &tableName)
{
    QSqlQuery query(other);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT type, sql FROM sqlite_master WHERE name = :name "
                                      "COLLATE NOCASE"))
        || (query.bindValue(QStringLiteral(":name"), tableName), !query.exec()) || !query.next())
        return false;
    if (query.value(0).toString() != QLatin1String("table")
        || query.value(1).toString().trimmed().startsWith(
            QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive))
        return false;
    query.finish();
    if (!query.prepare(
            QStringLiteral("SELECT count(*) FROM pragma_table_xinfo(:name) WHERE hidden <> 0"))
        || (query.bindValue(QStringLiteral(":name"), tableName), !query.exec()) || !query.next())
        return false;
    return query.value(0).toInt() == 0;
}

// The bytes of a row's columns as SQLite stores them, without bringing the row into memory.
QString rowSizeExpression()
{
    QStringList sizes;
    for (const QString &column : libraryColumnList().split(QStringLiteral(", ")))
        sizes << QStringLiteral("ifnull(length(CAST(%1 AS BLOB)), 0)").arg(column);
    return sizes.join(QStringLiteral(" + "));
}

// Copies the rows of the other file's table that the local one lacks, in one transaction, and
// counts the inserts that succeeded. Damaged rows are left behind; a file beyond the bounds or
// a read that fails part way leaves the library unchanged.
WzLibraryMerge mergeRows(const QSqlDatabase &local, const QSqlDatabase &other,
    const QString &tableName, const QString &defaultOwner, const WzLibraryMergeBounds &bounds)
{
    if (!isPlainTable(other, tableName)) {
        qCDebug(wzServices) << "merge refused: no plain table" << tableName;
        return {};
    }
    QSqlQuery source(other);
    source.setForwardOnly(true);
    // Rows beyond the bound of one row stay in the file, so that none of them is ever held in
    // memory.
    const QString size = rowSizeExpression();
    if (!source.prepare(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 <= :rowBytes")
                            .arg(size, libraryColumnList(), tableName)))
        return {};
    source.bindValue(QStringLiteral(":rowBytes"), bounds.rowBytes);
    if (!source.exec())
        return {};
    SqliteWriteTransaction transaction(local);
    if (!transaction.begun())
        return {};
    WzLibraryMerge merge;
    int rows = 0;
    qint64 bytes = 0;
    while (source.next()) {
        if (++rows > bounds.rows) {
            merge.tooLarge = true;
            break;
        }
        WzGraphicsDatabaseRecord record;
        if (!readLibraryRow(source, record, 1)) {
            qCDebug(wzServices) << "damaged library row not merged";
            continue;
        }
        if (record.owner == QLatin1String("None"))
            record.owner = defaultOwner;
        if (record.id.isEmpty() || libraryRowExists(local, tableName, record.id))
            continue;
        bytes += source.value(0).toLongLong();
        if (bytes > bounds.bytes) {
            merge.tooLarge = true;
            break;
        }
        if (insertLibraryRow(local, tableName, record))
            ++merge.copied;
    }
    const bool complete = !merge.tooLarge && !source.lastError().isValid();
    source.finish();
    if (!complete) {
        qCDebug(wzServices) << "merge given up" << merge.tooLarge << source.lastError().text();
        return {0, merge.tooLarge};
    }
    return transaction.commit() ? merge : WzLibraryMerge {};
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
    const QString file = settingsFileName();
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

// The settings name the file in group "General"; an empty name would make SQLite keep the
// library in a temporary file that vanishes, so it counts as missing.
QString WzGraphicDatabaseLocal::settingsFileName()
{
    const QSettings settings;
    const QString file = settings.value(QStringLiteral("General/Database")).toString();
    return file.isEmpty() ? makerDataFolder() + QStringLiteral("volqenGraphics.db") : file;
}

bool WzGraphicDatabaseLocal::exportCopy(const QString &libraryFile, const QString &target)
{
    if (!QFileInfo::exists(libraryFile))
        return false;
    // SQLite writes the copy only into a file that is missing or empty.
    QTemporaryFile partial(target + QStringLiteral(".XXXXXX"));
    if (!partial.open())
        return false;
    partial.close();
    // A connection of its own reads what every program committed, the write-ahead log
    // included. It may write (only the log's index) so that it opens a library that no other
    // program has open as well; the file was seen to exist, so it is not made.
    QSqlDatabase source = addSqliteConnection(QStringLiteral("Export"));
    source.setDatabaseName(libraryFile);
    source.setConnectOptions(QLatin1String(sqliteBusyTimeoutOption));
    bool written = false;
    if (source.open()) {
        QSqlQuery query(source);
        written = query.prepare(QStringLiteral("VACUUM INTO :target"));
        query.bindValue(QStringLiteral(":target"), partial.fileName());
        written = written && query.exec();
        if (!written)
            debugError("export", query.lastError());
    }
    removeSqliteConnection(source);
    if (!written)
        return false;
    // Replaces an older copy in one step, where QFile::rename would refuse to.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(partial.fileName().toStdU16String()),
        std::filesystem::path(target.toStdU16String()), error);
    if (error)
        return false;
    partial.setAutoRemove(false);
    return true;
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

WzLibraryMerge WzGraphicDatabaseLocal::mergeDatabase(
    const QString &file, const QString &table, const WzLibraryMergeBounds &bounds)
{
    const QString tableName = libraryTableName(table);
    if (tableName.isEmpty() || !m_database.isOpen())
        return {};
    // Read only, so that a file that is not there is not made by trying to merge it.
    QSqlDatabase other = addSqliteConnection(QStringLiteral("Merge"));
    other.setDatabaseName(file);
    other.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_READONLY;") + QLatin1String(sqliteBusyTimeoutOption));
    WzLibraryMerge merge;
    if (other.open())
        merge = mergeRows(m_database, other, tableName, m_defaultOwner, bounds);
    removeSqliteConnection(other);
    return merge;
}

bool recordExists(const WzGraphicDatabaseLocal &database, const QString &id, const QString &table)
{
    const QString tableName = libraryTableName(table);
    return !tableName.isEmpty() && database.m_database.isOpen()
        && libraryRowExists(database.m_database, tableName, id);
}
