/*
 * Converts the library's table rows to records and back, with one column order behind the SELECT,
 * INSERT and CREATE texts. Reading checks the stored type of a value before taking it over and
 * judges the thumb last; writing binds values by name. A table name cannot be bound in SQL and is
 * pasted into the statement, so it has to come from libraryTableName. No connection or transaction
 * is opened here.
 */
#include "LibraryRows.h"

#include "ServicesLogging.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <iterator>
#include <limits>

namespace {

// Zero-based places in the stored column order; they must match the two nullptr gaps in
// readLibraryRow.
constexpr int productField = 1;
constexpr int createdField = 4;

// A text that is stored as text: a bound null text would be stored as SQL NULL.
QString storedText(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

QString libraryTableName(const QString &table)
{
    // The comparison is exact, case included: "Pages" is found, "pages" gives the empty text,
    // which a caller must test for before building a statement.
    static const QString names[] = {QStringLiteral("Graphics"), QStringLiteral("Pages")};
    for (const QString &name : names) {
        if (table == name)
            return name;
    }
    return QString();
}

QString libraryColumnList()
{
    return QStringLiteral("id, product, tags, owner, created, permissions, meta, data, thumb, "
                          "username");
}

QString libraryCreateStatement(const QString &tableName)
{
    // The primary key makes a second insert of an id fail. A table that already exists is left as
    // it is, even if its columns differ.
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id TEXT PRIMARY KEY, product INTEGER, "
                          "tags TEXT, owner TEXT, created INTEGER, permissions TEXT, meta TEXT, "
                          "data TEXT, thumb TEXT, username TEXT)")
        .arg(tableName);
}

bool readLibraryText(const QSqlQuery &query, int field, QString &text)
{
    if (query.isNull(field)) {
        text.clear();
        return true;
    }
    const QVariant value = query.value(field);
    // SQLite types values, not columns, so a TEXT column can hold a blob. It is refused here,
    // because toString() would quietly convert it.
    if (value.typeId() != QMetaType::QString)
        return false;
    text = value.toString();
    return true;
}

bool readLibraryNumber(const QSqlQuery &query, int field, qint64 &number)
{
    if (query.isNull(field)) {
        number = -1;
        return true;
    }
    const QVariant value = query.value(field);
    const int type = value.typeId();
    // Tested before converting, as toLongLong() would turn the text "abc" into 0 and 2.5 into a
    // whole number.
    if (type != QMetaType::LongLong && type != QMetaType::Int)
        return false;
    number = value.toLongLong();
    return true;
}

bool isThumbText(const QString &thumb)
{
    if (thumb.isEmpty())
        return true;
    QString base64 = thumb;
    base64.replace(QLatin1Char('('), QLatin1Char('+'));
    for (const QChar c : base64) {
        // toLatin1() is undefined for characters outside Latin-1, so other text is refused before
        // it gets there.
        if (c.unicode() > 0x7f)
            return false;
    }
    // Without the abort option the decoder skips foreign characters and still reports success;
    // with it, one stray space refuses the thumb.
    return QByteArray::fromBase64Encoding(
               base64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors)
               .decodingStatus
        == QByteArray::Base64DecodingStatus::Ok;
}

bool readLibraryRow(const QSqlQuery &query, WzGraphicsDatabaseRecord &record, int firstField)
{
    // The index is the column's place: with firstField 2, tags is read from query field 4. Fields
    // are filled as they are read, so after false the record may be half new and must be dropped.
    QString *const texts[] = {&record.id, nullptr, &record.tags, &record.owner, nullptr,
        &record.permissions, &record.meta, &record.data, &record.thumb, &record.username};
    for (int field = 0; field < int(std::size(texts)); ++field) {
        if (texts[field] && !readLibraryText(query, firstField + field, *texts[field]))
            return false;
    }
    qint64 product = -1;
    if (!readLibraryNumber(query, firstField + productField, product)
        || !readLibraryNumber(query, firstField + createdField, record.created))
        return false;
    // 3000000000 fits qint64 but would become -1294967296 as an int, so the range is checked
    // before the cast.
    if (product < std::numeric_limits<int>::min() || product > std::numeric_limits<int>::max())
        return false;
    record.product = int(product);
    return isThumbText(record.thumb);
}

void bindLibraryValues(QSqlQuery &query, const WzGraphicsDatabaseRecord &record)
{
    query.bindValue(QStringLiteral(":id"), storedText(record.id));
    query.bindValue(QStringLiteral(":product"), record.product);
    query.bindValue(QStringLiteral(":tags"), storedText(record.tags));
    query.bindValue(QStringLiteral(":owner"), storedText(record.owner));
    query.bindValue(QStringLiteral(":created"), record.created);
    query.bindValue(QStringLiteral(":permissions"), storedText(record.permissions));
    query.bindValue(QStringLiteral(":meta"), storedText(record.meta));
    query.bindValue(QStringLiteral(":data"), storedText(record.data));
    query.bindValue(QStringLiteral(":thumb"), storedText(record.thumb));
    query.bindValue(QStringLiteral(":username"), storedText(record.username));
}

bool insertLibraryRow(
    const QSqlDatabase &database, const QString &tableName, const WzGraphicsDatabaseRecord &record)
{
    QSqlQuery query(database);
    // VALUES are matched to columns by position, so the placeholders must keep the order of
    // libraryColumnList().
    if (!query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (:id, :product, :tags, :owner, "
                                      ":created, :permissions, :meta, :data, :thumb, :username)")
                           .arg(tableName, libraryColumnList())))
        return false;
    bindLibraryValues(query, record);
    if (query.exec())
        return true;
    qCDebug(wzServices) << "insert" << query.lastError().databaseText()
                        << query.lastError().driverText();
    return false;
}

bool libraryRowExists(const QSqlDatabase &database, const QString &tableName, const QString &id)
{
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT id FROM %1 WHERE id = :id").arg(tableName)))
        return false;
    query.bindValue(QStringLiteral(":id"), id);
    // A failed query gives false as well, so false alone does not prove that the id is free.
    return query.exec() && query.next();
}
