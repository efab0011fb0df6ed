/*
 * Talks to the cloud library by form posts to one path, where the action field chooses list, get,
 * update or delete. Each kind has its own reply pointer, which doubles as its busy flag: a second
 * request of the same kind returns false, while different kinds may overlap. Results come later as
 * signals from the finished slots, and a list goes on by itself, page by page, until no next
 * partition is named. parseRecord stands apart from the traffic and turns the text of an answer
 * into a record.
 */
#include "WzGraphicDatabaseCloud.h"

#include "CloudReplies.h"
#include "CloudRequests.h"
#include "NumberText.h"
#include "ServicesLogging.h"
#include "ServicesNotices.h"

#include <QNetworkReply>
#include <QStringList>

#include <cmath>
#include <limits>

namespace {

const QString libraryPath = QStringLiteral("/graphicsDatabase.php");
const QString recordEnd = QStringLiteral("***!***");
const QString fieldSeparator = QStringLiteral("***,***");
// A data piece that the service keeps empty.
const QString emptyPiece = QStringLiteral("---");

// Whole numbers of an answer; anything that is not a finite number in range gives fallback.
qint64 answerNumber(const QString &text, qint64 fallback)
{
    const double value = textToNumber(text, true);
    // double(max) rounds up to 2^63, which qint64 cannot hold, hence >= at the top; the minimum,
    // -2^63, is exact and allowed. A fraction is cut off, so 12.9 becomes 12.
    if (value == undefinedNumber || !std::isfinite(value)
        || value < double(std::numeric_limits<qint64>::min())
        || value >= double(std::numeric_limits<qint64>::max()))
        return fallback;
    return qint64(value);
}

QString wholeNumber(qint64 value)
{
    return QString::number(value);
}

} // namespace

WzGraphicDatabaseCloud::WzGraphicDatabaseCloud() = default;

WzGraphicDatabaseCloud::~WzGraphicDatabaseCloud()
{
    for (QNetworkReply **reply : {&m_getReply, &m_listReply, &m_updateReply, &m_deleteReply})
        abandonCloudReply(*reply, this);
}

void WzGraphicDatabaseCloud::setOwner(const QString &owner)
{
    m_owner = owner;
}

bool WzGraphicDatabaseCloud::requestList(const QString &owner, const QString &user, qint64 start,
    qint64 stop, const QString &nextPartition, const QString &nextRow)
{
    if (m_listReply)
        return false;
    m_listReply = postCloudForm(libraryPath,
        {{QStringLiteral("owner"), owner}, {QStringLiteral("user"), user},
            {QStringLiteral("start"), wholeNumber(start)},
            {QStringLiteral("stop"), wholeNumber(stop)},
            {QStringLiteral("action"), QStringLiteral("list")},
            {QStringLiteral("nextRow"), nextRow}, {QStringLiteral("nextPartition"), nextPartition}},
        false);
    if (!m_listReply)
        return false;
    // Kept for getList, which asks for the next page with the same owner, user and range. They are
    // set only once the request is under way, so a refused call leaves a running list's values
    // alone. On follow-up pages the arguments refer to these very members and the assignments
    // change nothing.
    m_listOwner = owner;
    m_user = user;
    m_start = start;
    m_stop = stop;
    connect(m_listReply, &QNetworkReply::finished, this, &WzGraphicDatabaseCloud::getList);
    qCDebug(wzServices) << "Loading Cloud List";
    return true;
}

bool WzGraphicDatabaseCloud::requestRecord(const QString &id)
{
    if (m_getReply)
        return false;
    qCDebug(wzServices) << "Requesting cloud record " << id;
    m_getReply = postCloudForm(libraryPath,
        {{QStringLiteral("id"), id}, {QStringLiteral("action"), QStringLiteral("get")}}, false);
    if (!m_getReply)
        return false;
    connect(m_getReply, &QNetworkReply::finished, this, &WzGraphicDatabaseCloud::getRecordFinished);
    qCDebug(wzServices) << "Request Made";
    return true;
}

// Gives up the record download only; a list, upload or deletion goes on.
void WzGraphicDatabaseCloud::cancelRequest()
{
    abandonCloudReply(m_getReply, this);
}

bool WzGraphicDatabaseCloud::sendRecord(const WzGraphicsDatabaseRecord &record)
{
    if (m_updateReply)
        return false;
    const QStringList pieces = cloudPieces(record.data);
    // No pieces is taken to mean that the data is too large to divide. The user is told here, and
    // requestFailed is not emitted for it.
    if (pieces.isEmpty()) {
        showServicesInformation(tr("Cloud Library"),
            tr("The graphic %1 is too large for the cloud library and was not uploaded.")
                .arg(record.id));
        return false;
    }
    CloudFormFields fields {{QStringLiteral("id"), record.id},
        {QStringLiteral("tags"), record.tags}, {QStringLiteral("owner"), record.owner},
        {QStringLiteral("user"), record.username},
        {QStringLiteral("product"), wholeNumber(record.product)},
        {QStringLiteral("permissions"), record.permissions},
        {QStringLiteral("created"), wholeNumber(record.created)},
        {QStringLiteral("meta"), record.meta}};
    // The first piece carries no number: three pieces go out as data, data1 and data2, the names
    // parseRecord looks for.
    for (int i = 0; i < pieces.size(); ++i)
        fields.append(
            {i == 0 ? QStringLiteral("data") : QStringLiteral("data%1").arg(i), pieces.at(i)});
    fields.append({QStringLiteral("thumb"), record.thumb});
    fields.append({QStringLiteral("action"), QStringLiteral("update")});
    m_updateReply = postCloudForm(libraryPath, fields, true);
    if (!m_updateReply)
        return false;
    connect(m_updateReply, &QNetworkReply::finished, this,
        &WzGraphicDatabaseCloud::insertRecordFinished);
    qCDebug(wzServices) << "Sent request to add" << record.id;
    return true;
}

bool WzGraphicDatabaseCloud::deleteRecord(const QString &id, const QString &owner)
{
    if (m_deleteReply)
        return false;
    m_deleteReply = postCloudForm(libraryPath,
        {{QStringLiteral("id"), id}, {QStringLiteral("owner"), owner},
            {QStringLiteral("action"), QStringLiteral("delete")}},
        false);
    if (!m_deleteReply)
        return false;
    connect(m_deleteReply, &QNetworkReply::finished, this,
        &WzGraphicDatabaseCloud::deleteRecordFinished);
    return true;
}

void WzGraphicDatabaseCloud::getRecordFinished()
{
    if (!m_getReply)
        return;
    QByteArray body;
    const bool ok = finishCloudReply(m_getReply, body);
    if (!ok) {
        // Both signals are sent on failure, so a receiver that waits only for recordAvailable
        // still gets an answer, the empty text.
        emit requestFailed(Get);
        emit recordAvailable(QString());
        return;
    }
    emit recordAvailable(QString::fromUtf8(body));
}

void WzGraphicDatabaseCloud::getList()
{
    if (!m_listReply)
        return;
    QByteArray body;
    // m_listReply has to be cleared by this call, because the requestList for the next page below
    // refuses while it is set.
    const bool ok = finishCloudReply(m_listReply, body);
    if (!ok) {
        emit requestFailed(List);
        return;
    }
    const QString text = QString::fromUtf8(body);
    qCDebug(wzServices) << "Cloud List Returned" << text;
    const CloudListPage page = parseCloudListPage(text);
    // A page without ids ends the list, even if it names a next partition.
    if (!page.hasIds) {
        qCDebug(wzServices) << "emitting cloudListComplete";
        emit cloudListComplete();
        return;
    }
    m_nextPartition = page.nextPartition;
    m_nextRow = page.nextRow;
    // Ids are passed on page by page, so receivers must collect them until cloudListComplete.
    emit partialCloudListAvailable(page.ids);
    if (m_nextPartition.isEmpty()) {
        qCDebug(wzServices) << "emitting cloudListComplete";
        emit cloudListComplete();
        return;
    }
    if (!requestList(m_listOwner, m_user, m_start, m_stop, m_nextPartition, m_nextRow))
        emit requestFailed(List);
}

void WzGraphicDatabaseCloud::insertRecordFinished()
{
    if (!m_updateReply)
        return;
    QByteArray body;
    const bool ok = finishCloudReply(m_updateReply, body);
    if (!ok) {
        emit requestFailed(Update);
        return;
    }
    qCDebug(wzServices) << "InsertRecord" << body;
    emit insertFinished();
}

void WzGraphicDatabaseCloud::deleteRecordFinished()
{
    if (!m_deleteReply)
        return;
    QByteArray body;
    const bool ok = finishCloudReply(m_deleteReply, body);
    // Success has no signal of its own; only a failure is reported.
    if (!ok)
        emit requestFailed(Delete);
}

WzGraphicsDatabaseRecord WzGraphicDatabaseCloud::parseRecord(const QString &text)
{
    WzGraphicsDatabaseRecord record;
    const QStringList records = text.split(recordEnd, Qt::SkipEmptyParts);
    // Text that does not start with "owner:" is taken as no record and gives the default one. Only
    // the first record of an answer is read.
    if (records.isEmpty() || !records.first().startsWith(QLatin1String("owner:")))
        return record;
    // Pieces keep their places whatever order the fields come in.
    QString dataPieces[cloudMaximumPieces];
    // A field "data2:xyz" goes to place 2. The numbers run up to 5, so cloudMaximumPieces must be
    // at least 6.
    for (const QString &field : records.first().split(fieldSeparator)) {
        const qsizetype colon = field.indexOf(QLatin1Char(':'));
        // Split at the first colon only, so a value may contain more of them: "tags:a:b" gives
        // "a:b". A field without a name is skipped.
        if (colon <= 0)
            continue;
        const QStringView name = QStringView(field).left(colon);
        const QString value = field.mid(colon + 1);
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
        else if (name == QLatin1String("id"))
            record.id = value;
        else if (name == QLatin1String("product")) {
            // Narrowed in two steps: 3000000000 fits qint64 but not int, and becomes -1 instead of
            // a wrapped number.
            const qint64 product = answerNumber(value, -1);
            record.product = product < std::numeric_limits<int>::min()
                    || product > std::numeric_limits<int>::max()
                ? -1
                : int(product);
        } else if (name == QLatin1String("data"))
            dataPieces[0] = value;
        else if (name.size() == 5 && name.startsWith(QLatin1String("data"))
            && name.at(4) >= QLatin1Char('1') && name.at(4) <= QLatin1Char('5'))
            dataPieces[name.at(4).unicode() - '0'] = value == emptyPiece ? QString() : value;
    }
    // Joined by place, so data2 arriving before data1 does no harm; a place that got no piece adds
    // nothing.
    for (const QString &piece : dataPieces)
        record.data += piece;
    // Tested after joining, since the limit is for all pieces together. An oversized record is
    // dropped whole, not cut, and the caller gets the default record.
    if (record.data.size() > maximumDataLength)
        return WzGraphicsDatabaseRecord();
    return record;
}
