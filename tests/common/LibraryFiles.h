#pragma once

#include "WzGraphicDatabaseLocal.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QUuid>

// Stores one graphic of the given data, with a new id, in a library; false when the store
// failed.
inline bool storeLibraryGraphic(WzGraphicDatabaseLocal &library, const QString &data)
{
    WzGraphicsDatabaseRecord record;
    record.newGraphicId();
    record.owner = QStringLiteral("teacher@school");
    record.created = 1000;
    record.data = data;
    return library.storeRecord(record, QStringLiteral("Graphics"));
}

// Runs one statement on a library file through a connection of its own, as another program
// would, and gives the first column of its first row; an invalid value when it failed.
inline QVariant libraryFileValue(const QString &path, const QString &statement)
{
    const QString connection = QUuid::createUuid().toString();
    QVariant value;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        database.setDatabaseName(path);
        database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        QSqlQuery query(database);
        if (database.open() && query.exec(statement) && query.next())
            value = query.value(0);
    }
    QSqlDatabase::removeDatabase(connection);
    return value;
}

// The rows of a library file's Graphics table as SQLite reads them; -1 when it cannot.
inline int graphicsIn(const QString &path)
{
    if (!QFileInfo::exists(path))
        return -1;
    const QVariant count = libraryFileValue(path, QStringLiteral("SELECT count(*) FROM Graphics"));
    return count.isValid() ? count.toInt() : -1;
}
