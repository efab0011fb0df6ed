// Rows of the graphic library as another program, an older version or a damaged disk may have
// left them: each input is one row of ten columns of any SQLite type. The row goes into the local
// library's file and into another file that is merged; every read must give either nothing or a
// record whose thumb is Base64 text, and the library must go on storing.
//
// Input: for each column in stored order (id, product, tags, owner, created, permissions, meta,
// data, thumb, username): one type byte (0 NULL, 1 text as UTF-8, 2 bytes, 3 whole number,
// 4 real number), two length bytes (low first) and that many payload bytes.
#include "LibraryRows.h"
#include "ProcessValues.h"
#include "WzGraphicDatabaseLocal.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

namespace {

constexpr int columnCount = 10;

struct Harness
{
    Harness()
    {
        qputenv("HOME", QFile::encodeName(home.path()));
        qunsetenv("XDG_CONFIG_HOME");
        static int argc = 1;
        static char name[] = "fuzz_library_rows";
        static char *argv[] = {name, nullptr};
        application = std::make_unique<QCoreApplication>(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("Volqen"));
        QCoreApplication::setApplicationName(QStringLiteral("Molvane"));
        setRunningProduct(molvaneProductIndex);
        localFile = home.filePath(QStringLiteral("local.db"));
        otherFile = home.filePath(QStringLiteral("other.db"));
        QSettings().setValue(QStringLiteral("General/Database"), localFile);
        library = std::make_unique<WzGraphicDatabaseLocal>();
        library->setDefaultOwner(QStringLiteral("account"));
        localRaw = open(QStringLiteral("fuzz-local"), localFile);
        otherRaw = open(QStringLiteral("fuzz-other"), otherFile);
        QSqlQuery(otherRaw).exec(libraryCreateStatement(QStringLiteral("Graphics")));
    }

    static QSqlDatabase open(const QString &name, const QString &file)
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(file);
        database.open();
        return database;
    }

    QTemporaryDir home;
    std::unique_ptr<QCoreApplication> application;
    QString localFile;
    QString otherFile;
    std::unique_ptr<WzGraphicDatabaseLocal> library;
    QSqlDatabase localRaw;
    QSqlDatabase otherRaw;
};

QVariant columnValue(const std::uint8_t *&data, std::size_t &size)
{
    if (size < 3) {
        size = 0;
        return QVariant();
    }
    const int type = data[0] % 5;
    std::size_t length = std::size_t(data[1]) | std::size_t(data[2]) << 8;
    data += 3;
    size -= 3;
    length = std::min(length, size);
    const QByteArray payload(reinterpret_cast<const char *>(data), qsizetype(length));
    data += length;
    size -= length;
    switch (type) {
    case 1:
        return QString::fromUtf8(payload);
    case 2:
        return payload;
    case 3: {
        qint64 number = 0;
        std::memcpy(&number, payload.constData(), std::min<std::size_t>(length, sizeof number));
        return number;
    }
    case 4: {
        double number = 0;
        std::memcpy(&number, payload.constData(), std::min<std::size_t>(length, sizeof number));
        return number;
    }
    default:
        return QVariant();
    }
}

void writeRow(const QSqlDatabase &database, const QVariant (&values)[columnCount])
{
    QSqlQuery(database).exec(QStringLiteral("DELETE FROM Graphics"));
    QSqlQuery insert(database);
    insert.prepare(QStringLiteral("INSERT INTO Graphics (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(libraryColumnList()));
    for (const QVariant &value : values)
        insert.addBindValue(value);
    insert.exec();
}

// Nothing, or a record of the asked id with a readable thumb.
bool acceptable(const WzGraphicsDatabaseRecord &record, const QString &id)
{
    if (record == WzGraphicsDatabaseRecord())
        return true;
    record.thumbImage();
    return record.id == id && isThumbText(record.thumb);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Harness harness;
    QVariant values[columnCount];
    for (QVariant &value : values)
        value = columnValue(data, size);
    writeRow(harness.localRaw, values);
    writeRow(harness.otherRaw, values);

    const QString graphics = QStringLiteral("Graphics");
    QSqlQuery stored(harness.localRaw);
    stored.exec(QStringLiteral("SELECT id, created FROM Graphics"));
    const QString id = stored.next() ? stored.value(0).toString() : QString();
    stored.finish();

    const WzGraphicsDatabaseRecord record = harness.library->getRecord(id, graphics);
    if (!acceptable(record, id) || !acceptable(harness.library->getThumb(id, graphics), id))
        __builtin_trap();
    if (harness.library->idsCreatedBetween(-(1LL << 62), 1LL << 62, false, graphics, 1).size() > 1)
        __builtin_trap();
    recordExists(*harness.library, id, graphics);

    // The row's own id is in the local file already: merging may add it only when it was
    // damaged there, which it is not, since both files hold the same row.
    harness.library->deleteRecord(id, graphics);
    if (harness.library->mergeDatabase(harness.otherFile, graphics).copied > 1)
        __builtin_trap();

    // Whatever was read can be stored again and reads back the same.
    WzGraphicsDatabaseRecord again = record;
    again.newGraphicId();
    if (!harness.library->storeRecord(again, graphics))
        __builtin_trap();
    WzGraphicsDatabaseRecord expected = again;
    if (expected.owner == QLatin1String("None"))
        expected.owner = harness.library->defaultOwner();
    if (harness.library->getRecord(again.id, graphics) != expected)
        __builtin_trap();
    return 0;
}
