#include "WzGraphicDatabaseCloud.h"

#include "NumberText.h"
#include "ServicesLogging.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace {

const QString recordEnd = QStringLiteral("***!***");
const QString itemSeparator = QStringLiteral("***,***");

// Whole numbers of an answer; anything that is not a finite number in range gives fallback.
qint64 answerNumber(const QString &text, qint64 fallback)
{
    const double value = textToNumber(text, true);
    if (value == undefinedNumber || !std::isfinite(value)
        || value < double(std::numeric_limits<qint64>::min())
        || value >= double(std::numeric_limits<qint64>::max()))
        return fallback;
    return qint64(value);
}

} // namespace

WzGraphicDatabaseCloud::WzGraphicDatabaseCloud() = default;

void WzGraphicDatabaseCloud::setOwner(const QString &owner)
{
    m_owner = owner;
}

bool WzGraphicDatabaseCloud::requestRecord(const QString &)
{
    qCDebug(wzServices) << "Cloud library not connected: no record requested";
    return false;
}

void WzGraphicDatabaseCloud::cancelRequest()
{
}

bool WzGraphicDatabaseCloud::deleteRecord(const QString &, const QString &)
{
    qCDebug(wzServices) << "Cloud library not connected: nothing deleted";
    return false;
}

WzGraphicsDatabaseRecord WzGraphicDatabaseCloud::parseRecord(const QString &text)
{
    WzGraphicsDatabaseRecord record;
    const qsizetype end = text.indexOf(recordEnd);
    const QString part = end < 0 ? text : text.left(end);
    QString dataParts[6];
    for (const QString &item : part.split(itemSeparator)) {
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            continue;
        const QString name = item.left(colon).trimmed();
        const QString value = item.mid(colon + 1);
        if (name == QLatin1String("owner"))
            record.owner = value;
        else if (name == QLatin1String("user"))
            record.username = value;
        else if (name == QLatin1String("tags"))
            record.tags = value;
        else if (name == QLatin1String("meta"))
            record.meta = value;
        else if (name == QLatin1String("created"))
            record.created = answerNumber(value, -1);
        else if (name == QLatin1String("thumb"))
            record.thumb = value;
        else if (name == QLatin1String("permissions"))
            record.permissions = value;
        else if (name == QLatin1String("product")) {
            const qint64 product = answerNumber(value, -1);
            record.product = product < std::numeric_limits<int>::min()
                    || product > std::numeric_limits<int>::max()
                ? -1
                : int(product);
        } else if (name == QLatin1String("data"))
            dataParts[0] = value;
        else if (name.size() == 5 && name.startsWith(QLatin1String("data"))
            && name.at(4) >= QLatin1Char('1') && name.at(4) <= QLatin1Char('5'))
            dataParts[name.at(4).unicode() - '0'] = value;
    }
    for (const QString &data : dataParts)
        record.data += data;
    return record;
}
