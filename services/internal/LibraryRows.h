#pragma once

#include "WzGraphicsDatabaseRecord.h"

#include <QString>

class QSqlDatabase;
class QSqlQuery;

// The rows of the graphic library's tables, as the local library reads and writes them. Both
// tables have the same columns, in this order: id, product, tags, owner, created, permissions,
// meta, data, thumb, username.

// The library's own text for one of its fixed table names ("Graphics", "Pages"); empty for
// any other text, which then never reaches a statement.
QString libraryTableName(const QString &table);

// The column list in stored order, for SELECT and INSERT.
QString libraryColumnList();

// "CREATE TABLE IF NOT EXISTS" for a table name given by libraryTableName.
QString libraryCreateStatement(const QString &tableName);

// Reads the ten columns of the query's current row, selected in stored order from firstField
// on, into the record.
// False for a damaged row: a text column that holds bytes, a number column that holds no whole
// number (product beyond int), or a thumb that is not Base64 text with "(" for "+". An empty
// column (NULL) reads as the empty text, or as -1 for product and created.
bool readLibraryRow(const QSqlQuery &query, WzGraphicsDatabaseRecord &record, int firstField = 0);

// Whether a thumb text is Base64 (standard alphabet, padded) once "(" is read as "+"; the empty
// text is a graphic without thumbnail and passes.
bool isThumbText(const QString &thumb);

// Reads a text column (query field index); false when it holds no text.
bool readLibraryText(const QSqlQuery &query, int field, QString &text);
// Reads a whole-number column; NULL gives -1, anything else but a whole number is refused.
bool readLibraryNumber(const QSqlQuery &query, int field, qint64 &number);

// Binds the ten record fields to the named values :id, :product, ... :username of a prepared
// statement: product and created as numbers, the rest as text.
void bindLibraryValues(QSqlQuery &query, const WzGraphicsDatabaseRecord &record);

// Inserts the record with every value bound, inside whatever transaction the caller holds.
bool insertLibraryRow(
    const QSqlDatabase &database, const QString &tableName, const WzGraphicsDatabaseRecord &record);

// Whether the table holds a row with the id.
bool libraryRowExists(const QSqlDatabase &database, const QString &tableName, const QString &id);
