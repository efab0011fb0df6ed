/*
 * Reads the web service's text replies into plain structs and touches no network itself. Neither
 * parser reports an error: input it cannot use leaves the struct's defaults, so a caller checks
 * hasIds or the values. The list parser goes by position, the options parser by field name.
 */
#include "CloudReplies.h"

#include "CloudRequests.h"
#include "NumberText.h"

#include <cmath>
#include <limits>

namespace {

qint64 replyTime(const QString &text)
{
    // The limits are compared as doubles: the largest qint64 rounds up to 2^63, which no longer
    // fits, so equality is refused too.
    const double value = textToNumber(text, true);
    if (value == undefinedNumber || !std::isfinite(value)
        || value >= double(std::numeric_limits<qint64>::max())
        || value <= double(std::numeric_limits<qint64>::min()))
        return 0;
    return qint64(value);
}

} // namespace

CloudListPage parseCloudListPage(const QString &text)
{
    CloudListPage page;
    // Empty text splits into one empty item and so counts as no page; "4,8,15,16" gives partition
    // 4, row 8 and ids 15 and 16.
    QStringList items = text.split(QLatin1Char(','));
    if (items.size() < 3)
        return page;
    page.hasIds = true;
    page.nextPartition = items.takeFirst();
    page.nextRow = items.takeFirst();
    page.ids = items;
    return page;
}

CloudOptionsReply parseCloudOptionsReply(const QString &text)
{
    CloudOptionsReply reply;
    QString pieces[cloudMaximumPieces];
    if (!text.isEmpty()) {
        // The digit picks the slot, so "options3:" fills pieces[3] and the fields may arrive in
        // any order.
        for (const QString &field : text.split(QStringLiteral("***,***"))) {
            if (field.startsWith(QLatin1String("synctime:")))
                reply.syncTime = replyTime(field.mid(9));
            else if (field.startsWith(QLatin1String("options:")))
                pieces[0] = field.mid(8);
            else if (field.size() >= 9 && field.startsWith(QLatin1String("options"))
                && field.at(7) >= QLatin1Char('1') && field.at(7) <= QLatin1Char('5')
                && field.at(8) == QLatin1Char(':'))
                pieces[field.at(7).unicode() - '0'] = field.mid(9);
        }
    }
    QString encoded;
    for (const QString &piece : pieces)
        encoded += piece;
    reply.copy = QString::fromUtf8(QByteArray::fromBase64(encoded.toUtf8()));
    return reply;
}
