#pragma once

#include <QSqlDatabase>

// One write to a SQLite file that other programs write too. The transaction takes the write
// lock at its start (BEGIN IMMEDIATE), so two programs that both read and then write never
// deadlock on upgrading their locks; the connection's busy timeout makes the second one wait.
// Not committed by the end of its scope, it is rolled back.
class SqliteWriteTransaction
{
public:
    explicit SqliteWriteTransaction(const QSqlDatabase &database);
    ~SqliteWriteTransaction();
    SqliteWriteTransaction(const SqliteWriteTransaction &) = delete;
    SqliteWriteTransaction &operator=(const SqliteWriteTransaction &) = delete;

    // False when the write lock could not be had; nothing may be written then.
    bool begun() const { return m_begun; }
    // False when the changes did not reach the file; they are rolled back then.
    bool commit();

private:
    bool run(const char *statement);

    QSqlDatabase m_database;
    bool m_begun = false;
};
