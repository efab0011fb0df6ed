/*
 * Holds a definition text together with the workers built from it, and moves the record between
 * memory, tagged text blocks, a keyed archive and a binary stream. A definition enters through
 * loadDefinition, which drops the old workers and has buildWorkers make new ones; the counts,
 * summaries and hash are then computed by walking those workers. Each worker sits in two lists,
 * one in order of arrival and one kept sorted, and both must change together because they share
 * the same pointers. The locked flag stops reevaluate and the stream reader from rebuilding, and
 * makes the record report no variations. Copying or archive reading brings over the texts but
 * builds no workers.
 */
#include "WzGlobalParameters.h"

#include "EngineMarkers.h"
#include "NumberText.h"
#include "ParameterText.h"
#include "ParameterTypes.h"
#include "ParametersLogging.h"
#include "TextFunctions.h"
#include "TimeSource.h"
#include "WzEvaluator.h"
#include "WzGlobalParamWorker.h"
#include "WzKeyedArchive.h"

#include <QDataStream>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

const QString recordName = QStringLiteral("WzGlobalParameters");
const QString endMarker = QStringLiteral("/WzGlobalParameters");
constexpr qint32 streamVersion = 2;

const QString openingTag = QStringLiteral("<WzGlobalParameters>");
const QString closingTag = QStringLiteral("</WzGlobalParameters>");
const QString lineBreak = QStringLiteral("<br>");

// The escapes of a text block's fields and the characters they stand for; "&amp;" first, so
// that writing it turns no other escape's "&" into a second one.
struct BlockEscape
{
    QChar character;
    const char *escape;
};
constexpr BlockEscape blockEscapes[]
    = {{u'&', "&amp;"}, {u'<', "&lt;"}, {u'\n', "&#10;"}, {u'\r', "&#13;"}};

// Whether a field would not come back from a text block as it was: it holds a tag of the block,
// a line break (read as "<br>") or text that reads as an escape.
bool needsEscapes(const QString &field)
{
    // fromText looks for the timeLimit and locked tags anywhere in the block, so a field that
    // merely mentions one of them would switch the flag on unless it is escaped.
    static const QString tags[] = {openingTag, closingTag, QStringLiteral("<id>"),
        QStringLiteral("</id>"), QStringLiteral("<defn>"), QStringLiteral("</defn>"),
        QStringLiteral("<current>"), QStringLiteral("</current>"), QStringLiteral("<updated>"),
        QStringLiteral("</updated>"), QStringLiteral("<timeLimit>"), QStringLiteral("<locked>")};
    for (const QString &tag : tags)
        if (field.contains(tag))
            return true;
    // A lone "&" or "<" is harmless and is skipped here: "a<b & c" goes into the block unchanged.
    // Raw line ends do count, since fromText turns each "\n" into "<br>" before it cuts out the
    // fields.
    for (const BlockEscape &escape : blockEscapes)
        if (escape.character != u'&' && escape.character != u'<'
            && field.contains(escape.character))
            return true;
    for (const BlockEscape &escape : blockEscapes)
        if (field.contains(QLatin1String(escape.escape)))
            return true;
    return false;
}

// A field as a text block holds it: as it is, which every reader of blocks understands, unless
// it would be misread; then with every "&", "<" and line break escaped.
QString blockField(const QString &field)
{
    if (!needsEscapes(field))
        return field;
    QString escaped = field;
    // The table's order matters here. "x &lt; y" becomes "x &amp;lt; y" at the first entry and no
    // later entry touches it; with "<" handled before "&", the new "&lt;" would be escaped again.
    for (const BlockEscape &escape : blockEscapes)
        escaped.replace(escape.character, QLatin1String(escape.escape));
    return escaped;
}

// The field a text block holds, its escapes read back in one pass.
QString fieldFromBlock(const QString &text)
{
    if (!text.contains(u'&'))
        return text;
    QString field;
    field.reserve(text.size());
    // Output is never scanned again, which is what makes this the inverse of blockField: in "x
    // &amp;lt; y" the "&amp;" yields "&", the scan resumes at "lt;", and the result is "x &lt; y".
    // An "&" that starts no known escape is kept as it is.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const BlockEscape *found = nullptr;
        if (text.at(i) == u'&')
            for (const BlockEscape &escape : blockEscapes)
                if (QStringView(text).sliced(i).startsWith(QLatin1String(escape.escape)))
                    found = &escape;
        if (!found) {
            field += text.at(i);
            continue;
        }
        field += found->character;
        // One less than the escape's length, because the loop's own increment steps over the last
        // character.
        i += qsizetype(qstrlen(found->escape)) - 1;
    }
    return field;
}

// Combinations of k - 1 cuts among n - 1 places: the ways to divide n into k positive parts;
// none when the parts cannot be made.
double divisionCount(int n, int k)
{
    if (n < 1 || k < 1 || k > n)
        return 0.0;
    double count = 1.0;
    // Choosing k - 1 cuts or leaving out n - k places gives the same count, so the smaller number
    // keeps the loop short. For n = 5 and k = 3 there are 2 cuts: 1 * 3 / 1 = 3, then 3 * 4 / 2 =
    // 6 ways.
    const int cuts = std::min(k - 1, n - k);
    for (int i = 1; i <= cuts; ++i)
        count = count * double(n - cuts - 1 + i) / double(i);
    // The divisions are done in floating point, so rounding brings the result back to a whole
    // number.
    return std::round(count);
}

// Display text of a value with the engine markers removed.
QString plainText(QString text)
{
    // The parameter is taken by value, so a worker's cached text keeps its markers.
    removeEngineMarkers(text);
    return text;
}

// An update time read from text: unreadable text, and numbers no qint64 holds, give the
// undefined marker truncated.
qint64 wholeSeconds(double number)
{
    // The largest qint64 has no exact double and would round up to 2^63, so the upper bound is
    // excluded with >=. The value -2^63 is exact and still allowed. Converting a double outside
    // this range would be undefined behaviour.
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

// QObject cannot be copied, so the base starts fresh and without a parent. The id is kept, so a
// copy carries the same identity as its source. The workers are not copied: they belong to the
// other record, and this one has none until loadDefinition runs.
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

WzGlobalParameters::~WzGlobalParameters()
{
    deleteWorkers();
}

WzEvaluator &WzGlobalParameters::expressionEvaluator()
{
    // Building an evaluator is costly and most records are copied or read without ever
    // evaluating, so it is made on first use.
    if (!evaluator)
        evaluator = std::make_unique<WzEvaluator>();
    return *evaluator;
}

void WzGlobalParameters::deleteWorkers()
{
    // Both lists hold the same pointers, and workers is the one used for deletion. Deleting
    // through workersByLength as well would free each worker twice, so that list is only cleared.
    for (qsizetype i = workers.size() - 1; i >= 0; --i)
        delete workers.at(i);
    workers.clear();
    workersByLength.clear();
}

WzGlobalParameters &WzGlobalParameters::operator=(const WzGlobalParameters &other)
{
    // Without this check, self-assignment would throw away the workers and build them again for
    // nothing.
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
    // Comes after the settings are copied, so that the rebuild runs with the new ones in place.
    // The workers are built anew for this record instead of being shared, which would leave two
    // owners.
    loadDefinition(defn, current, true);
    return *this;
}

void WzGlobalParameters::newId()
{
    id = QStringLiteral("DP-") + WzRandom().codeText(7, true);
}

void WzGlobalParameters::clear()
{
    // A cleared record counts as a new one and so gets its own id. Workers, display settings and
    // valueHash are left alone; fromText relies on its later call to loadDefinition to replace the
    // workers.
    newId();
    defn.clear();
    current.clear();
    updated = 0;
    timeLimit = false;
    locked = false;
}

void WzGlobalParameters::markUpdated()
{
    // Milliseconds are cut down to whole seconds, the unit that the saved forms carry: 1999 ms
    // gives 1.
    updated = currentMSecsSinceEpoch() / 1000;
    qCDebug(wzParameters) << "Wz Global Parameters UPDATED";
}

bool WzGlobalParameters::hasWorkers() const
{
    return !workers.isEmpty();
}

bool WzGlobalParameters::hasDefinedWorkers() const
{
    // Workers of type NumVariations do not count, so a record holding nothing else has workers but
    // no defined ones.
    return std::any_of(workers.cbegin(), workers.cend(), [](const WzGlobalParamWorker *worker) {
        return worker->_type != ParamType::NumVariations;
    });
}

bool WzGlobalParameters::hasVariations() const
{
    // A locked record reports no variations even when some of its workers are of a variable type.
    if (locked)
        return false;
    return std::any_of(workers.cbegin(), workers.cend(),
        [](const WzGlobalParamWorker *worker) { return ParamType::isVariable(worker->_type); });
}

int WzGlobalParameters::variationCount() const
{
    // The product is kept as a double because many workers can multiply far beyond an int; the
    // clamp at the end then caps it at INT_MAX. Workers of 4 and 5 values give 20, a record
    // without workers gives 1, and one factor of 0 makes the whole count 0. The locked flag plays
    // no part here.
    double count = 1.0;
    for (const WzGlobalParamWorker *worker : workers) {
        const int type = worker->_type;
        double factor = 1.0;
        // Ranges and sequences compute their count, DivideInto counts the ways to split
        // _rangecount into _int2 positive parts, and the listed types use the size of their stored
        // values. Any other type keeps the factor 1 and leaves the product as it was.
        if (type == ParamType::Range || type == ParamType::Sequence || type == ParamType::RangeEx)
            factor = double(worker->valueCount());
        else if (type == ParamType::DivideInto)
            factor = divisionCount(worker->_rangecount, worker->_int2);
        else if (type == ParamType::List || type == ParamType::Expression
            || type == ParamType::Pronumeral
            || (type >= ParamType::Shuffle && type <= ParamType::Anion
                && type != ParamType::DivideInto)
            || type == ParamType::Hand)
            factor = double(worker->_values.size());
        count *= factor;
    }
    return int(std::clamp(count, double(INT_MIN), double(INT_MAX)));
}

QString WzGlobalParameters::reportText(bool abbreviated)
{
    return QStringLiteral("Unique ID = ") + id + QStringLiteral("\n\n")
        + definitionSummary(abbreviated);
}

QString WzGlobalParameters::definitionSummary(bool abbreviated)
{
    // Shortening starts at 13 workers: 12 are all listed, while 13 give the first 12 followed by
    // "...".
    const qsizetype shown = abbreviated && workers.size() >= 13 ? 12 : workers.size();
    QString text;
    for (qsizetype i = 0; i < shown; ++i) {
        WzGlobalParamWorker *worker = workers.at(i);
        text += worker->_defn;
        if (ParamType::isVariable(worker->_type)) {
            // The cached text is preferred, and evaluation happens only when it is empty. The
            // result is not stored back, so the cache stays as it was.
            const QString value = worker->_valueText.isEmpty()
                ? worker->evaluateText(worker->_valueRef, QString())
                : worker->_valueText;
            text += QStringLiteral(" (Currently ") + worker->_name + QStringLiteral(" = ")
                + plainText(value) + QLatin1Char(')');
        }
        text += QStringLiteral("\r\n");
    }
    if (shown < workers.size())
        text += QStringLiteral("...\r\n");
    return text;
}

QString WzGlobalParameters::currentValuesHtml()
{
    QString text;
    for (WzGlobalParamWorker *worker : std::as_const(workers)) {
        // Also refreshes the cached text that definitionSummary and valueHashText read, so calling
        // this changes the workers and not just the returned string.
        worker->_valueText = worker->evaluateText(worker->_valueRef, QString());
        const int type = worker->_type;
        QString value;
        if (type == ParamType::List || type == ParamType::Expression
            || (type >= ParamType::Shuffle && type <= ParamType::RandBivariate)
            || (type >= ParamType::SelectFrom && type <= ParamType::Hand)) {
            // Types that hold a set of values show all of them through the "..." selector, where
            // the others show just their current value.
            WzParamReference all = worker->parseReferenceSelector(QStringLiteral("..."), 15);
            value = worker->referenceText(all);
        } else {
            value = worker->_valueText;
        }
        text += worker->_name + QStringLiteral(" = ") + substituteValues(value, true, 20)
            + QStringLiteral("\r\n");
    }
    // The markers are turned into readable characters only after the whole text is put together.
    // Both kinds of list separator become the same system separator, so nested lists can no longer
    // be told apart in the result.
    text.replace(QChar(EngineMarker::TextRunOpen), QLatin1Char('"'));
    text.replace(QChar(EngineMarker::TextRunClose), QLatin1Char('"'));
    text.replace(QChar(EngineMarker::FrequencySeparator), QLatin1Char(':'));
    text.replace(QChar(EngineMarker::ExponentMark), QLatin1Char('E'));
    text.replace(QChar(EngineMarker::SecondListSeparator), systemListSeparator());
    text.replace(QChar(EngineMarker::ListSeparator), systemListSeparator());
    for (const char16_t marker : {EngineMarker::ValueOpen, EngineMarker::ValueClose,
             EngineMarker::EquationTextOpen, EngineMarker::EquationTextClose,
             EngineMarker::ProtectedOpen, EngineMarker::ProtectedClose, EngineMarker::DataBlockOpen,
             EngineMarker::DataBlockClose, EngineMarker::Dropped})
        text.remove(QChar(marker));
    // Entities are decoded back to plain characters, so the returned text is for reading as it
    // stands and is not escaped markup.
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QChar(EngineMarker::KeptSpace), QLatin1Char(' '));
    return text;
}

QString WzGlobalParameters::currentText() const
{
    QString text;
    for (const WzGlobalParamWorker *worker : workers) {
        if (ParamType::isVariable(worker->_type))
            text += worker->stateText();
    }
    return text;
}

void WzGlobalParameters::refreshValueTexts()
{
    for (WzGlobalParamWorker *worker : std::as_const(workers))
        worker->_valueText = worker->evaluateText(worker->_valueRef, QString());
}

void WzGlobalParameters::addWorker(const WzGlobalParamWorker &source, bool keepCurrentValue)
{
    // A known name is updated in place, which keeps the worker's address and its position in both
    // lists. A new name is appended to workers, which therefore stays in order of arrival.
    if (WzGlobalParamWorker *existing = findWorker(source._name)) {
        existing->assignParsed(source, keepCurrentValue);
    } else {
        auto *worker = new WzGlobalParamWorker;
        // The parent is set before assignParsed, so the worker already knows its record while it
        // takes over the parsed data.
        worker->_parent = this;
        worker->assignParsed(source, keepCurrentValue);
        workersByLength.append(worker);
        sortWorkersByName();
        workers.append(worker);
    }
    dirty = true;
}

WzGlobalParamWorker *WzGlobalParameters::findWorker(const QString &workerName) const
{
    for (WzGlobalParamWorker *worker : workers) {
        if (worker->_name == workerName)
            return worker;
    }
    return nullptr;
}

void WzGlobalParameters::removeUnusedWorkers()
{
    // Walks backwards so that removeAt does not shift entries still to be visited. Workers whose
    // _changed is false are deleted, and clearChangedFlags puts every worker in that state, so
    // calling this straight after it would empty the record.
    for (qsizetype i = workersByLength.size() - 1; i >= 0; --i) {
        WzGlobalParamWorker *worker = workersByLength.at(i);
        if (worker->_changed)
            continue;
        workers.removeOne(worker);
        delete worker;
        workersByLength.removeAt(i);
    }
}

QString WzGlobalParameters::valueHashText()
{
    // The values alone decide the text, so that records holding the same values agree in every
    // run; a digest of them stands where a memory address would say nothing about them.
    QString values;
    // Follows the order of arrival, so the same values added in another order give a different
    // text.
    for (WzGlobalParamWorker *worker : std::as_const(workers)) {
        const QString value = worker->_valueText.isEmpty()
            ? worker->evaluateText(worker->_valueRef, QString())
            : worker->_valueText;
        values += worker->_name + QLatin1Char(':') + value + QStringLiteral(", ");
    }
    return QStringLiteral("0x") + ParameterText::fingerprint(values) + QStringLiteral("  ")
        + values;
}

void WzGlobalParameters::updateValueHash()
{
    const QString hash = valueHashText();
    if (hash != valueHash)
        qCDebug(wzParameters) << "ValueHash Changed" << valueHash << hash;
    valueHash = hash;
}

void WzGlobalParameters::sortWorkersByName()
{
    // A stable sort leaves workers that longerName ranks as equal in the order they already had.
    std::stable_sort(workersByLength.begin(), workersByLength.end(),
        [](const WzGlobalParamWorker *a, const WzGlobalParamWorker *b) {
            return WzGlobalParamWorker::longerName(a, b);
        });
}

void WzGlobalParameters::clearChangedFlags()
{
    for (WzGlobalParamWorker *worker : std::as_const(workersByLength))
        worker->_changed = false;
}

void WzGlobalParameters::loadDefinition(
    QString definition, QString currentValues, bool keepCurrentValues)
{
    // The arguments are copies, so callers such as reevaluate can pass the record's own defn and
    // current without losing them while the members are overwritten.
    deleteWorkers();
    definition.replace(QLatin1Char('\n'), lineBreak);
    defn = definition;
    // buildWorkers takes no arguments, so the text to restore and the keep flag must be stored in
    // members before it is called.
    restoreText = currentValues;
    keepCurrent = keepCurrentValues;
    buildWorkers();
}

void WzGlobalParameters::reevaluate(bool keepCurrentValues)
{
    if (!locked)
        loadDefinition(defn, current, keepCurrentValues);
}

QString WzGlobalParameters::toText() const
{
    QString text = openingTag + QLatin1Char('\n');
    // Only the fields written here survive a trip through text; display settings such as dp and
    // useDegrees are left out. Id, definition and current values go through blockField because
    // they may contain text that looks like a tag.
    text += QStringLiteral("<id>") + blockField(id) + QStringLiteral("</id>\n");
    text += QStringLiteral("<defn>") + blockField(defn) + QStringLiteral("\n</defn>\n");
    text += QStringLiteral("<current>") + blockField(current) + QStringLiteral("</current>\n");
    text += QStringLiteral("<updated>") + numberToText(double(updated), -1)
        + QStringLiteral("</updated>\n");
    // The two flags have no value or closing tag: being present means true, being absent means
    // false.
    if (timeLimit)
        text += QStringLiteral("<timeLimit>\n");
    if (locked)
        text += QStringLiteral("<locked>\n");
    text += closingTag;
    return text;
}

bool WzGlobalParameters::fromText(const QString &blockText)
{
    // A paste that is no parameter block must not cost the user the record they had.
    if (!blockText.contains(openingTag))
        return false;
    clear();
    QString text = blockText;
    // Done before any field is cut out, so the line break ahead of the closing defn tag also shows
    // up as "<br>" and can be recognised below.
    text.replace(QLatin1Char('\n'), lineBreak);
    qCDebug(wzParameters) << "WzGlobalParameters" << text;
    const QString currentValues = fieldFromBlock(
        textBetween(text, QStringLiteral("<current>"), QStringLiteral("</current>")));
    QString definition = textBetween(text, QStringLiteral("<defn>"), QStringLiteral("</defn>"));
    // The line break that toText writes before the closing tag belongs to the block, not to the
    // definition: without this every copy and paste would grow the definition by a line.
    if (definition.endsWith(lineBreak)) {
        // Only one break is removed, so a definition that itself ends in "<br>" keeps its own. A
        // block with Windows line ends leaves a "\r" before the break, which goes too; a "\r" of
        // the definition itself is still written as "&#13;" here, because unescaping comes
        // afterwards.
        definition.chop(lineBreak.size());
        if (definition.endsWith(QLatin1Char('\r')))
            definition.chop(1);
    }
    loadDefinition(fieldFromBlock(definition), currentValues, false);
    // Replaces the id that clear has just made up, so a pasted record keeps the identity of the
    // one it was copied from.
    id = fieldFromBlock(textBetween(text, QStringLiteral("<id>"), QStringLiteral("</id>")));
    updated = wholeSeconds(textToNumber(
        textBetween(text, QStringLiteral("<updated>"), QStringLiteral("</updated>")), true));
    timeLimit = text.contains(QStringLiteral("<timeLimit>"));
    locked = text.contains(QStringLiteral("<locked>"));
    return true;
}

void WzGlobalParameters::exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode)
{
    // The same calls serve both directions, with mode deciding which, so a field added here is
    // saved and loaded alike. The key strings identify the stored entries, and renaming one would
    // cut off archives already written. Loading does not rebuild the workers; that takes a later
    // call to reevaluate or loadDefinition.
    archive.exchangeString(QStringLiteral("id"), id, mode);
    archive.exchangeString(QStringLiteral("defn"), defn, mode);
    archive.exchangeString(QStringLiteral("current"), current, mode);
    qCDebug(wzParameters) << "Manage entries for parameter record" << current;
    archive.exchangeInt64(QStringLiteral("updated"), updated, mode);
    archive.exchangeBool(QStringLiteral("timeLimit"), timeLimit, mode);
    archive.exchangeBool(QStringLiteral("useDegrees"), useDegrees, mode);
    archive.exchangeInt(QStringLiteral("dp"), dp, mode);
    // The value passes through a local int, which exchangeInt can read or overwrite, and is then
    // assigned back.
    int display = displayType;
    archive.exchangeInt(QStringLiteral("displayType"), display, mode);
    displayType = display;
    archive.exchangeBool(QStringLiteral("noRepeats"), noRepeats, mode);
    archive.exchangeBool(QStringLiteral("primeSurds"), primeSurds, mode);
    archive.exchangeBool(QStringLiteral("locked"), locked, mode);
}

QDataStream &operator<<(QDataStream &stream, const WzGlobalParameters &parameters)
{
    // The order and types must match the reading operator exactly, because the stream carries no
    // field names. A new field goes before the end marker and needs a higher streamVersion with
    // its own version test in the reader.
    stream << recordName << streamVersion << parameters.id << parameters.defn << parameters.current
           << qint64(parameters.updated) << parameters.timeLimit << parameters.locked << endMarker;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, WzGlobalParameters &parameters)
{
    QString name;
    stream >> name;
    // Another kind of record leaves the parameters untouched, but the name has already been
    // consumed from the stream.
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
    // Version 1 streams carry no locked flag, so the record keeps the one it has.
    if (version >= 2)
        stream >> locked;
    QString marker;
    stream >> marker;
    // Nothing has been assigned to the record up to this point, so a short or damaged stream
    // leaves it whole.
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
    // As in reevaluate, a locked record is not rebuilt; otherwise the workers are made again from
    // the texts just read.
    if (!parameters.locked)
        parameters.loadDefinition(parameters.defn, parameters.current, true);
    return stream;
}
