/*
 * Turns a delimited text into a database record. The first part that begins with "owner:" is split
 * into items, and the label at the start of an item chooses the field it fills. Items with other
 * labels are skipped, and numbers that cannot be used become -1.
 */
#include "CloudRecordText.h"

#include "NumberText.h"

#include <QStringList>

#include <cmath>
#include <limits>

namespace {

// A whole number of the text, or fallback when it is none that fits.
qint64 wholeNumber(const QString &text, qint64 lowest, qint64 highest, qint64 fallback)
{
    // A fraction is cut off, so 12.7 gives 12. The upper bound is exclusive because the largest
    // qint64 rounds up to 2^63 as a double, which no longer fits the type.
    const double value = textToNumber(text, true);
    if (value == undefinedNumber || !std::isfinite(value) || value < double(lowest)
        || value >= double(highest))
        return fallback;
    return qint64(value);
}

} // namespace

bool readCloudRecordText(const QString &text, WzGraphicsDatabaseRecord &record)
{
    const QString owner = QStringLiteral("owner:");
    QString part;
    bool found = false;
    for (const QString &candidate : text.split(QStringLiteral("***!***"))) {
        if (candidate.startsWith(owner)) {
            part = candidate;
            found = true;
            break;
        }
    }
    if (!found)
        return false;
    // The record is reset only once a part was found, so a false return leaves the caller's record
    // untouched.
    record = WzGraphicsDatabaseRecord();
    for (const QString &item : part.split(QStringLiteral("***,***"))) {
        // Only the leading label is cut off: "tags:a:b" gives "a:b".
        auto rest = [&item](const char *prefix) { return item.mid(qsizetype(qstrlen(prefix))); };
        if (item.startsWith(QLatin1String("owner:")))
            record.owner = rest("owner:");
        else if (item.startsWith(QLatin1String("tags:")))
            record.tags = rest("tags:");
        else if (item.startsWith(QLatin1String("meta:")))
            record.meta = rest("meta:");
        else if (item.startsWith(QLatin1String("created:")))
            record.created = wholeNumber(rest("created:"), std::numeric_limits<qint64>::min(),
                std::numeric_limits<qint64>::max(), -1);
        else if (item.startsWith(QLatin1String("data:")))
            record.data = rest("data:");
        else if (item.startsWith(QLatin1String("permissions:")))
            record.permissions = rest("permissions:");
        else if (item.startsWith(QLatin1String("product:")))
            record.product = int(wholeNumber(rest("product:"), std::numeric_limits<int>::min(),
                std::numeric_limits<int>::max(), -1));
        else if (item.startsWith(QLatin1String("id:")))
            record.id = rest("id:");
    }
    return true;
}
