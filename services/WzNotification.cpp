/*
 * Reads a notice from either of two text formats, works out how long it stays live and renders it
 * as HTML. Both readers first reset the whole record, so one object can be reused for many lines
 * and a malformed line leaves no timestamp behind, which callers can test. They fill in the
 * timestamp, day limit and status before calling computeDates, because that reads the first two
 * and may replace the third.
 */
#include "WzNotification.h"

#include "IntegerMaths.h"
#include "NumberText.h"
#include "ServicesLogging.h"
#include "TimeSource.h"

#include <QStringList>
#include <QUrl>

namespace {

const QString legacySeparator = QStringLiteral(";");
const QString itemSeparator = QStringLiteral("--*--");
// An item without a day limit stays live this long after its date.
constexpr int unlimitedDays = 1000;

// The date made of a timestamp's first eight characters, YYYYMMDD; invalid when they are not
// eight digits of a real day.
QDate timestampDate(const QString &timestamp)
{
    if (timestamp.size() < 8)
        return QDate();
    for (int i = 0; i < 8; ++i)
        if (timestamp.at(i) < QLatin1Char('0') || timestamp.at(i) > QLatin1Char('9'))
            return QDate();
    return QDate(
        timestamp.left(4).toInt(), timestamp.mid(4, 2).toInt(), timestamp.mid(6, 2).toInt());
}

QString withoutCarriageReturns(QString text)
{
    return text.remove(QLatin1Char('\r'));
}

// A link is offered only for web addresses, so a notice cannot start a program or open a file.
bool isWebLink(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

const QString titleStyle = QStringLiteral(
    "style=\"color:cornflowerblue; font-family:verdana; font-size:300%; text-decoration:none; "
    "font-weight:bold\"");

} // namespace

void WzNotification::fromLegacyLine(const QString &line)
{
    *this = WzNotification();
    // A comment line keeps its whole text as the title and gets no timestamp, so it has no
    // identity under which it could be stored.
    if (line.startsWith(legacySeparator)) {
        title = line;
        status = QStringLiteral("C");
        return;
    }
    const QStringList fields = line.split(legacySeparator);
    // Empty fields count too, since split keeps them: "t;;;a;b;" still has six.
    if (fields.size() != 6 && fields.size() != 7)
        return;
    timestamp = fields.at(0);
    days = IntegerMaths::truncatedToInt(textToNumber(fields.at(1), true), 0);
    products = fields.at(2);
    title = fields.at(3);
    description = fields.at(4);
    link = withoutCarriageReturns(fields.at(5));
    status = fields.size() == 7 ? fields.at(6) : QStringLiteral("N");
    computeDates();
}

void WzNotification::fromWordPressItem(const QString &item)
{
    *this = WzNotification();
    if (item.startsWith(legacySeparator))
        return;
    const QStringList parts = item.split(itemSeparator);
    // Four parts mean exactly three separators; one more inside a title or description rejects the
    // item.
    if (parts.size() != 4)
        return;
    timestamp = parts.at(0);
    title = parts.at(1);
    description = parts.at(2);
    link = withoutCarriageReturns(parts.at(3));
    // A limit below 1 sends computeDates down its unlimited branch, so a feed item is not marked
    // expired there.
    days = -1;
    products = QStringLiteral("B");
    status = QStringLiteral("N");
    computeDates();
}

// The last day still counts: a timestamp on the 1st of a 31-day month with 30 days expires on the
// 31st, is live that day and becomes "X" the day after. With a limit but no readable date, the
// notice expires at once.
void WzNotification::computeDates()
{
    const QDate today = currentDateTime().date();
    const QDate own = timestampDate(timestamp);
    if (days < 1) {
        // Items without a limit show their own date when their timestamp begins with one.
        startDate = own.isValid() ? own : today;
        expiryDate = startDate.addDays(unlimitedDays);
        return;
    }
    startDate = own;
    expiryDate = own.isValid() ? own.addDays(days) : QDate();
    if (!expiryDate.isValid() || today > expiryDate)
        status = QStringLiteral("X");
}

bool WzNotification::isNew() const
{
    return status == QLatin1String("N") || status == QLatin1String("P");
}

QString WzNotification::toHtml() const
{
    qCDebug(wzServices) << "link:" << link;
    QString html = QStringLiteral("<h3 >");
    if (isWebLink(link)) {
        // Encoding comes first, then escaping: the encoded address may still hold "&", and
        // escaping keeps it from being read as an entity inside the attribute.
        html += QStringLiteral("<a href=\"")
            + QUrl(link).toString(QUrl::FullyEncoded).toHtmlEscaped() + QStringLiteral("\" ")
            + titleStyle + QLatin1Char('>') + title.toHtmlEscaped() + QStringLiteral("</a>");
    } else {
        html += QStringLiteral("<span ") + titleStyle + QLatin1Char('>') + title.toHtmlEscaped()
            + QStringLiteral("</span>");
    }
    html += QStringLiteral("</h3><p><span style=\"color:black; font-family:verdana; "
                           "font-size:150%; text-decoration:none; \">")
        + description.toHtmlEscaped() + QStringLiteral("</span><br><br>");
    if (isNew())
        html += QStringLiteral("<span style=\"color:red; font-family:verdana; font-size:100%; "
                               "font-weight:bold;\">NEW </span>");
    html += QStringLiteral("<span style=\"color:grey; font-family:verdana; font-size:75%;\">")
        + startDate.toString(Qt::TextDate).toHtmlEscaped() + QStringLiteral("</span></p>");
    return html;
}
