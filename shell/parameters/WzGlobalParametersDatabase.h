#pragma once

#include "ParameterStore.h"
#include "WzGlobalParameters.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>

// The parameter database: one SQLite file in the maker data folder that the maker's programs
// share, one row per parameter record id, holding the latest definition and values of a record
// that several documents, Office documents or programs use. Only the table "Parameters" is
// accepted, and every value, ids included, is bound rather than pasted into SQL. When the file
// cannot be opened the failure is shown once and every operation then fails quietly.
class WzGlobalParametersDatabase : public QObject, public ParameterStore
{
    Q_OBJECT

public:
    // Opens or creates the file (by default "volqenParameters.db" in the maker data folder),
    // creates the table when missing and adds the columns an older file lacks.
    explicit WzGlobalParametersDatabase(const QString &fileName = defaultFileName());
    ~WzGlobalParametersDatabase() override;

    static QString defaultFileName();
    bool isOpen() const;

    // The row with that id as a record, without workers. When there is no such row, found (when
    // given) becomes false and the record is a default one with an empty id: never a record
    // that could pass for another parameter set.
    WzGlobalParameters getRecord(const QString &id, const QString &table, bool *found);
    // An id ("DP-" and 7 characters) that no row holds yet.
    QString newUniqueId();
    // False when the insert failed, for example because a row has the id.
    bool insertRecord(const WzGlobalParameters &record, const QString &table);
    // Replaces the row of the record's id, or inserts it; a record without definition is never
    // stored (false).
    bool updateRecord(const WzGlobalParameters &record, const QString &table);

    // The store the main window sees, on the table "Parameters".
    WzGlobalParameters getRecord(const QString &id) override;
    bool updateRecord(const WzGlobalParameters &record) override;
    bool hasRecord(const QString &id) override;
    bool insertRecord(const WzGlobalParameters &record) override;

private:
    friend bool recordExists(
        const WzGlobalParametersDatabase &database, const QString &id, const QString &table);

    QSqlDatabase m_database;
};

// Whether the table holds a row with the id; false when the database is not open.
bool recordExists(
    const WzGlobalParametersDatabase &database, const QString &id, const QString &table);
