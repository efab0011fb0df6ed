#include "WzGlobalParameters.h"

#include "EngineMarkers.h"
#include "NumberText.h"
#include "ParametersLogging.h"
#include "TextFunctions.h"
#include "TimeSource.h"
#include "WzKeyedArchive.h"

#include <QDataStream>

#include <cmath>

namespace {

const QString recordName = QStringLiteral("WzGlobalParameters");
const QString endMarker = QStringLiteral("/WzGlobalParameters");
constexpr qint32 streamVersion = 2;

const QString openingTag = QStringLiteral("<WzGlobalParameters>");
const QString closingTag = QStringLiteral("</WzGlobalParameters>");
const QString lineBreak = QStringLiteral("<br>");

// Held in place of "!!" while a text is expanded.
const QString fauxSpace = QStringLiteral("%FAUXSPACE%");

// An update time read from text: unreadable text, and numbers no qint64 holds, give the
// undefined marker truncated.
qint64 wholeSeconds(double number)
{
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (std::isnan(number) || number >= limit || number < -limit)
        return qint64(undefinedNumber);
    return qint64(number);
}

} // namespace

WzGlobalParameters::WzGlobalParameters()
{
    setName(recordName);
    newId();
}

WzGlobalParameters::WzGlobalParameters(const WzGlobalParameters &other)
    : QObject()
    , WzFileBase(other)
    , id(other.id)
    , updated(other.updated)
    , timeLimit(other.timeLimit)
    , locked(other.locked)
    , displayType(other.displayType)
    , useDegrees(other.useDegrees)
    , noRepeats(other.noRepeats)
    , primeSurds(other.primeSurds)
    , defn(other.defn)
    , current(other.current)
    , valueHash(other.valueHash)
    , dp(other.dp)
{
    setName(recordName);
}

WzGlobalParameters::~WzGlobalParameters() = default;

WzGlobalParameters &WzGlobalParameters::operator=(const WzGlobalParameters &other)
{
    if (this == &other)
        return *this;
    defn = other.defn;
    current = other.current;
    id = other.id;
    updated = other.updated;
    displayType = other.displayType;
    dp = other.dp;
    useDegrees = other.useDegrees;
    noRepeats = other.noRepeats;
    primeSurds = other.primeSurds;
    timeLimit = other.timeLimit;
    locked = other.locked;
    valueHash = other.valueHash;
    loadDefinition(defn, current, true);
    return *this;
}

void WzGlobalParameters::newId()
{
    id = QStringLiteral("DP-") + WzRandom().codeText(7, true);
}

void WzGlobalParameters::clear()
{
    newId();
    defn.clear();
    current.clear();
    updated = 0;
    timeLimit = false;
    locked = false;
}

void WzGlobalParameters::markUpdated()
{
    updated = currentMSecsSinceEpoch() / 1000;
    qCDebug(wzParameters) << "Wz Global Parameters UPDATED";
}

bool WzGlobalParameters::hasWorkers() const
{
    return false;
}

bool WzGlobalParameters::hasVariations() const
{
    return !locked && hasWorkers();
}

void WzGlobalParameters::loadDefinition(
    QString definition, QString currentValues, bool keepCurrentValues)
{
    definition.replace(QLatin1Char('\n'), lineBreak);
    defn = definition;
    restoreText = currentValues;
    keepCurrent = keepCurrentValues;
    // Without generators no worker is built; the values to restore stand for the values the
    // workers would have written back.
    if (!keepCurrent)
        current = restoreText;
}

void WzGlobalParameters::reevaluate(bool keepCurrentValues)
{
    if (!locked)
        loadDefinition(defn, current, keepCurrentValues);
}

void WzGlobalParameters::regenerateIfDue()
{
    if (hasVariations())
        reevaluate(false);
}

double WzGlobalParameters::variationCount() const
{
    return 1.0;
}

QString WzGlobalParameters::substituteValues(const QString &text, bool evaluateBraces, int passOn)
{
    // While the text is expanded, "!!" must never pair with a brace and shown braces must never
    // be evaluated, so both are held as characters that no expression uses.
    QString held = text;
    held.replace(QStringLiteral("!!"), fauxSpace);
    held.replace(QStringLiteral("!{"), QChar(EngineMarker::ShownBraceOpen));
    held.replace(QStringLiteral("}!"), QChar(EngineMarker::ShownBraceClose));
    // The generators that would expand the references are not part of this record yet; without
    // workers the expansion replaces nothing.
    Q_UNUSED(evaluateBraces);
    Q_UNUSED(passOn);
    held.replace(QChar(EngineMarker::IndexBraceOpen), QLatin1Char('{'));
    held.replace(QChar(EngineMarker::IndexBraceClose), QLatin1Char('}'));
    held.replace(QChar(EngineMarker::ShownBraceOpen), QLatin1Char('{'));
    held.replace(QChar(EngineMarker::ShownBraceClose), QLatin1Char('}'));
    held.replace(fauxSpace, QStringLiteral("!!"));
    return held;
}

QString WzGlobalParameters::toText() const
{
    QString text = openingTag + QLatin1Char('\n');
    text += QStringLiteral("<id>") + id + QStringLiteral("</id>\n");
    text += QStringLiteral("<defn>") + defn + QStringLiteral("\n</defn>\n");
    text += QStringLiteral("<current>") + current + QStringLiteral("</current>\n");
    text += QStringLiteral("<updated>") + numberToText(double(updated), -1)
        + QStringLiteral("</updated>\n");
    if (timeLimit)
        text += QStringLiteral("<timeLimit>\n");
    if (locked)
        text += QStringLiteral("<locked>\n");
    text += closingTag;
    return text;
}

bool WzGlobalParameters::fromText(const QString &blockText)
{
    clear();
    QString text = blockText;
    text.replace(QLatin1Char('\n'), lineBreak);
    if (!text.contains(openingTag))
        return false;
    qCDebug(wzParameters) << "WzGlobalParameters" << text;
    const QString currentValues
        = textBetween(text, QStringLiteral("<current>"), QStringLiteral("</current>"));
    const QString definition
        = textBetween(text, QStringLiteral("<defn>"), QStringLiteral("</defn>"));
    loadDefinition(definition, currentValues, false);
    id = textBetween(text, QStringLiteral("<id>"), QStringLiteral("</id>"));
    updated = wholeSeconds(textToNumber(
        textBetween(text, QStringLiteral("<updated>"), QStringLiteral("</updated>")), true));
    timeLimit = text.contains(QStringLiteral("<timeLimit>"));
    locked = text.contains(QStringLiteral("<locked>"));
    return true;
}

void WzGlobalParameters::exchange(WzKeyedArchive &archive, int mode)
{
    archive.exchangeString(QStringLiteral("id"), id, mode);
    archive.exchangeString(QStringLiteral("defn"), defn, mode);
    archive.exchangeString(QStringLiteral("current"), current, mode);
    qCDebug(wzParameters) << "Manage entries for parameter record" << current;
    archive.exchangeInt64(QStringLiteral("updated"), updated, mode);
    archive.exchangeBool(QStringLiteral("timeLimit"), timeLimit, mode);
    archive.exchangeBool(QStringLiteral("useDegrees"), useDegrees, mode);
    archive.exchangeInt(QStringLiteral("dp"), dp, mode);
    int display = displayType;
    archive.exchangeInt(QStringLiteral("displayType"), display, mode);
    displayType = display;
    archive.exchangeBool(QStringLiteral("noRepeats"), noRepeats, mode);
    archive.exchangeBool(QStringLiteral("primeSurds"), primeSurds, mode);
    archive.exchangeBool(QStringLiteral("locked"), locked, mode);
}

QDataStream &operator<<(QDataStream &stream, const WzGlobalParameters &parameters)
{
    stream << recordName << streamVersion << parameters.id << parameters.defn << parameters.current
           << qint64(parameters.updated) << parameters.timeLimit << parameters.locked << endMarker;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, WzGlobalParameters &parameters)
{
    QString name;
    stream >> name;
    if (name != recordName)
        return stream;
    qint32 version = 0;
    stream >> version;
    // Read into a copy: a stream that ends inside the record changes nothing.
    QString id = parameters.id;
    QString definition = parameters.defn;
    QString currentValues = parameters.current;
    qint64 updated = parameters.updated;
    bool timeLimit = parameters.timeLimit;
    bool locked = parameters.locked;
    if (version >= 1)
        stream >> id >> definition >> currentValues >> updated >> timeLimit;
    if (version >= 2)
        stream >> locked;
    QString marker;
    stream >> marker;
    if (stream.status() != QDataStream::Ok)
        return stream;
    if (marker != endMarker)
        qCDebug(wzParameters) << "WzGlobalParameters Load Error";
    parameters.id = id;
    parameters.defn = definition;
    parameters.current = currentValues;
    parameters.updated = updated;
    parameters.timeLimit = timeLimit;
    parameters.locked = locked;
    if (!parameters.locked)
        parameters.loadDefinition(parameters.defn, parameters.current, true);
    return stream;
}
