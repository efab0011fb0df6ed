#pragma once

#include "WzGraphicsDatabaseRecord.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// How much one merge takes from a library file: the rows it reads, the bytes of text it stores,
// and the bytes of one row (a larger row is left behind like a damaged one).
struct WzLibraryMergeBounds
{
    int rows = 250000;
    qint64 bytes = qint64(1) << 30;
    qint64 rowBytes = qint64(16) << 20;
};

// What a merge did: the rows inserted, and whether the file went beyond the bounds (then none
// were).
struct WzLibraryMerge
{
    int copied = 0;
    bool tooLarge = false;
};

// The local graphic library: one SQLite file that both programs (and the maker's other
// programs) open at the same time, with the tables "Graphics" and "Pages". Table names are
// accepted only from that fixed list and every other value is bound, never pasted into SQL.
// Each write is one transaction that takes the write lock at its start, and a busy connection
// waits for the other program instead of failing at once. When the file cannot be opened, the
// failure is shown once (see ServicesNotices.h) and every operation then fails quietly.
class WzGraphicDatabaseLocal : public QObject
{
    Q_OBJECT

public:
    // Opens or creates the file named by the settings ("General"/"Database"), by default
    // "volqenGraphics.db" in the maker data folder, and both tables.
    WzGraphicDatabaseLocal();
    ~WzGraphicDatabaseLocal() override;

    // The owner given to rows whose owner is "None"; the window sets the account owner here.
    void setDefaultOwner(const QString &owner) { m_defaultOwner = owner; }
    QString defaultOwner() const { return m_defaultOwner; }
    // The file the library uses (from the settings or the default).
    QString fileName() const;
    // The file a library opened now would use: "General"/"Database", or the default.
    static QString settingsFileName();
    // Writes a whole copy of a library file to target through SQLite, with the graphics still
    // in its write-ahead log. The copy is written under a temporary name in
    // the target's folder and takes the target's name only when complete, so a failed export
    // leaves an older copy as it was. False when the library cannot be read or the copy not
    // written.
    static bool exportCopy(const QString &libraryFile, const QString &target);

    // True when a row with that id was removed.
    bool deleteRecord(const QString &id, const QString &table);
    // Ids of the rows created strictly between start and stop (milliseconds since the epoch),
    // newest first, of the running program only when thisProductOnly is set. Ids that are not
    // UUIDs are skipped. At most limit ids; -1 takes them all.
    QStringList idsCreatedBetween(
        qint64 start, qint64 stop, bool thisProductOnly, const QString &table, int limit);
    // The row with that id, an owner "None" replaced by the default owner; a constructed record
    // when there is no such row or the row is damaged.
    WzGraphicsDatabaseRecord getRecord(const QString &id, const QString &table);
    // Only id, created and thumb of the row with that id.
    WzGraphicsDatabaseRecord getThumb(const QString &id, const QString &table);
    // False when the insert failed, for example because the id exists.
    bool insertRecord(const WzGraphicsDatabaseRecord &record, const QString &table);
    // Updates the row with the record's id, or inserts it; emits updateThumb after either.
    // Refuses an empty or null-UUID id without writing or emitting.
    bool storeRecord(WzGraphicsDatabaseRecord &record, const QString &table);
    // Copies the rows of the other library file's table that this one lacks, in one
    // transaction, and tells how many were inserted. Only a plain table of that name is read
    // (never a view, a virtual table or computed columns), and at most the bounds' rows and
    // bytes: a file beyond them, one that cannot be read to its end or a commit that fails
    // leaves this library as it was.
    WzLibraryMerge mergeDatabase(
        const QString &file, const QString &table, const WzLibraryMergeBounds &bounds = {});

signals:
    void updateThumb(WzGraphicsDatabaseRecord &record);

private:
    friend bool recordExists(
        const WzGraphicDatabaseLocal &database, const QString &id, const QString &table);

    QSqlDatabase m_database;
    QString m_defaultOwner;
};

// Whether the table holds a row with the id; false when the library is not open.
bool recordExists(const WzGraphicDatabaseLocal &database, const QString &id, const QString &table);
