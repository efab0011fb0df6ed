#include "WzGraphicDatabaseLocal.h"

WzGraphicDatabaseLocal::WzGraphicDatabaseLocal() = default;

WzGraphicDatabaseLocal::~WzGraphicDatabaseLocal() = default;

QString WzGraphicDatabaseLocal::fileName() const
{
    return m_database.databaseName();
}

bool WzGraphicDatabaseLocal::deleteRecord(const QString &, const QString &)
{
    return false;
}

QStringList WzGraphicDatabaseLocal::idsCreatedBetween(qint64, qint64, bool, const QString &, int)
{
    return {};
}

WzGraphicsDatabaseRecord WzGraphicDatabaseLocal::getRecord(const QString &, const QString &)
{
    return {};
}

WzGraphicsDatabaseRecord WzGraphicDatabaseLocal::getThumb(const QString &, const QString &)
{
    return {};
}

bool WzGraphicDatabaseLocal::insertRecord(const WzGraphicsDatabaseRecord &, const QString &)
{
    return false;
}

bool WzGraphicDatabaseLocal::storeRecord(WzGraphicsDatabaseRecord &, const QString &)
{
    return false;
}

int WzGraphicDatabaseLocal::mergeDatabase(const QString &, const QString &)
{
    return 0;
}

bool recordExists(const WzGraphicDatabaseLocal &, const QString &, const QString &)
{
    return false;
}
