/*
 * Holds one SQLite write transaction for the length of a scope: the constructor begins it,
 * commit() ends it, and the destructor rolls back what was not committed.
 */
#include "SqliteWriteTransaction.h"

#include "ServicesLogging.h"

#include <QSqlError>
#include <QSqlQuery>

SqliteWriteTransaction::SqliteWriteTransaction(const QSqlDatabase &database)
    : m_database(database)
{
    m_begun = m_database.isOpen() && run("BEGIN IMMEDIATE");
}

SqliteWriteTransaction::~SqliteWriteTransaction()
{
    if (m_begun)
        run("ROLLBACK");
}

bool SqliteWriteTransaction::commit()
{
    if (!m_begun)
        return false;
    if (!run("COMMIT"))
        return false;
    // Cleared only after a successful COMMIT; after a failed one the destructor still sends the
    // ROLLBACK.
    m_begun = false;
    return true;
}

bool SqliteWriteTransaction::run(const char *statement)
{
    QSqlQuery query(m_database);
    if (query.exec(QString::fromLatin1(statement)))
        return true;
    qCDebug(wzServices) << statement << query.lastError().databaseText()
                        << query.lastError().driverText();
    return false;
}
