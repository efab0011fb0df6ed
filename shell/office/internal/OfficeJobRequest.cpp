/*
 * Reads an add-in's request text into an OfficeJobRequest by searching for keys. Time stamp and
 * job come first, because they decide whether the request is fresh; only then are placement, file
 * and data fields read. The graphic id and the font are read from old requests too. A number that
 * is missing or unreadable leaves its field at the default.
 */
#include "OfficeJobRequest.h"

#include "ImageIdStamp.h"
#include "NumberText.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString linkScheme = QStringLiteral("volqen://");
// The scheme, the three-letter document tag and one separator come before a link's id.
constexpr int linkIdOffset = 13;
constexpr int compactIdLength = 32;
// A UUID in full form: 32 digits, 4 hyphens and 2 braces.
constexpr int bracedIdLength = 38;
constexpr int shortLinkIdLength = 22;

// A finite number read from the value, or nothing.
bool readNumber(const QString &value, double &number)
{
    if (value.trimmed().isEmpty())
        return false;
    const double read = textToNumber(value, true);
    // On failure the caller's number stays untouched, which is how defaults survive.
    if (read == undefinedNumber || !std::isfinite(read))
        return false;
    number = read;
    return true;
}

void readWhole(const QString &text, const QString &key, int &target)
{
    double number = 0.0;
    if (!readNumber(textBetween(text, key), number))
        return;
    constexpr double low = std::numeric_limits<int>::min();
    constexpr double high = std::numeric_limits<int>::max();
    // Clamping comes before the conversion, since a double outside the range of int has no defined
    // result: 3000000000 becomes 2147483647. Halves round away from zero, so -2.5 gives -3.
    target = int(std::lround(std::clamp(number, low, high)));
}

void readReal(const QString &text, const QString &key, double &target)
{
    double number = 0.0;
    if (readNumber(textBetween(text, key), number))
        target = number;
}

void readFreshFields(const QString &text, const QString &webDocumentHost, OfficeJobRequest &request)
{
    request.inlineGraphic = textBetween(text, QStringLiteral("Inline:")) == QLatin1String("1");
    readWhole(text, QStringLiteral("Datalength:"), request.dataLength);
    request.dataLength = std::max(request.dataLength, 0);
    request.filePath = textBetween(text, QStringLiteral("Filepath:"));
    // The test for an empty host is needed because every string contains the empty string, which
    // would switch altEmbed on for each request.
    if (!webDocumentHost.isEmpty() && request.filePath.contains(webDocumentHost))
        request.altEmbed = true;
    request.data = textBetween(text, QStringLiteral("WzData:"));
    // The closing mark is 7 characters long, so "abc:WzData" leaves "abc".
    if (request.data.endsWith(QLatin1String(":WzData")))
        request.data.chop(7);
    request.newParameters = textBetween(text, QStringLiteral("NewParameters:"));
    request.newParameters.remove(QStringLiteral("WzGP:"));
    // Depends on the Inline value read at the top; an inline graphic keeps the default placement.
    if (request.inlineGraphic)
        return;
    readWhole(text, QStringLiteral("Left:"), request.left);
    readWhole(text, QStringLiteral("Top:"), request.top);
    readReal(text, QStringLiteral("WidthRelative:"), request.widthRelative);
    readReal(text, QStringLiteral("HeightRelative:"), request.heightRelative);
    readWhole(text, QStringLiteral("Wrap:"), request.wrap);
}

// A link wins over everything else. Without one, the id after the "id:" key is taken, and a marker
// found as well replaces it.
void readGraphicId(const QString &text, const QString &productCode, OfficeJobRequest &request)
{
    const qsizetype link = text.indexOf(linkScheme);
    if (link >= 0) {
        // The scheme has 9 characters, so 9 + 3 + 1 = 13 leads to the first character of the id.
        request.id = expandUuidText(text.mid(link + linkIdOffset, compactIdLength));
        request.idFromLink = true;
        return;
    }
    const QString idKey = QStringLiteral("id:") + productCode;
    const qsizetype idAt = text.indexOf(idKey);
    if (idAt >= 0)
        request.id = text.mid(idAt + idKey.size(), bracedIdLength);
    // For product code "wzq" the marker is "<WZQ"; the search is case-sensitive.
    const QString marker = QLatin1Char('<') + productCode.toUpper();
    const qsizetype markerAt = text.indexOf(marker);
    if (markerAt >= 0) {
        request.id = text.mid(markerAt + marker.size(), shortLinkIdLength);
        request.idFromLink = true;
    }
}

} // namespace

QString textBetween(const QString &text, const QString &key)
{
    if (key.isEmpty())
        return QString();
    // The first occurrence counts, wherever it stands in a line, so the colon in the key matters:
    // "Font:" does not match "Fontsize:". In "Left:3\nTop:4" the key "Left:" gives "3", and "Top:"
    // gives "4" although no line end follows.
    const qsizetype start = text.indexOf(key);
    if (start < 0)
        return QString();
    const qsizetype valueStart = start + key.size();
    const qsizetype end = text.indexOf(QLatin1Char('\n'), valueStart);
    return end < 0 ? text.mid(valueStart) : text.mid(valueStart, end - valueStart);
}

double officeRequestTimestamp(const QString &requestText)
{
    double number = 0.0;
    // A missing stamp becomes 0, more than a century before a present-day OLE date, so such a
    // request counts as old.
    return readNumber(textBetween(requestText, QStringLiteral("Timestamp:")), number) ? number
                                                                                      : 0.0;
}

OfficeJobRequest readOfficeJobRequest(const QString &text, const QString &productCode,
    double nowOleDate, const QString &webDocumentHost)
{
    OfficeJobRequest request;
    request.timestamp = officeRequestTimestamp(text);
    request.job = textBetween(text, QStringLiteral("Job:"));
    // A request stamped ahead of the clock by more than the fresh span is no fresher than one
    // that old: a wrong clock must not keep a request fresh for ever.
    request.fresh = std::abs(nowOleDate - request.timestamp) < freshRequestDays
        || request.job == QLatin1String("ParamsNew");
    if (request.fresh)
        readFreshFields(text, webDocumentHost, request);
    readGraphicId(text, productCode, request);
    // Replaces the Inline value, even for an old request. It runs after the placement fields were
    // read or skipped by the earlier value.
    if (request.job == QLatin1String("ModernNew")) {
        request.inlineGraphic = productCode == QLatin1String("wzq")
            || productCode == QLatin1String("wzm")
            || text.contains(QLatin1String("wzpforceinline"));
    }
    request.font = textBetween(text, QStringLiteral("Font:"));
    readReal(text, QStringLiteral("Fontsize:"), request.fontSize);
    return request;
}
