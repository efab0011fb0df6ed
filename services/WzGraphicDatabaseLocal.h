#pragma once

#include "WzGraphicsDatabaseRecord.h"

#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QtGlobal>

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
    // Copies the rows of the other library file that this one lacks; returns how many were
    // inserted. 0 when the file cannot be opened.
    int mergeDatabase(const QString &file, const QString &table);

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
