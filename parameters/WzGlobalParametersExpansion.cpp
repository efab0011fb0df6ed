/*
 * Turns the stored definition into workers, replaces their names in a text with values, and draws
 * new values on request. Building comes first: the workers it creates, sorted and ranked, are what
 * the expansion searches for. Expansion repeats single replacements until no name is left, then
 * evaluates brace groups from the last one backwards; an index that holds a name sends its
 * selector through the same expansion. Nested calls share one replacement counter as well as the
 * record's nesting depth, tidy flag, evaluator and work value, so one record cannot serve two
 * expansions at the same time. Regeneration writes its results back to the current-values text and
 * the value hash.
 */
#include "WzGlobalParameters.h"

#include "CalcValueLists.h"
#include "EngineMarkers.h"
#include "IntegerMaths.h"
#include "NumberText.h"
#include "ParameterText.h"
#include "ParameterTypes.h"
#include "ParametersLogging.h"
#include "TextFunctions.h"
#include "TimeSource.h"
#include "WzEvaluator.h"
#include "WzGlobalParamWorker.h"

#include <QHash>

#include <memory>

namespace {

// Separates the lines of a stored definition; loading puts it in place of line feeds, and building
// splits on it again.
const QString lineBreak = QStringLiteral("<br>");
const QString numVariationsName = QStringLiteral("$numvariations");

// Held in place of typed pairs while a text is expanded, so that only the pairs that
// replacements make meet the sign clean-up, and "!!" never pairs with a brace.
const QString heldPlusMinus = QStringLiteral("%PM%");
// These tokens must not contain a brace, a "$", or a sign or exclamation pair, or the steps
// between holding and restoring would act on them.
const QString heldMinusPlus = QStringLiteral("%MP%");
const QString fauxSpace = QStringLiteral("%FAUXSPACE%");
const QString heldOpenBrace = QStringLiteral("%OPENBRACE%");
const QString heldCloseBrace = QStringLiteral("%CLOSEBRACE%");

// Replacements that one expansion makes in all, nested expansions included.
constexpr int replacementLimit = 400;
// Beyond this length a text is not expanded further: references that list thousands of values
// could otherwise multiply a text at every step.
constexpr qsizetype expandedLengthLimit = 65536;
// How deeply expansions may nest (an index that is itself a reference, an argument that names
// another variable); each level holds a few frames of the stack.
constexpr int expansionNestingLimit = 40;
// A time limit holds a record this many seconds after its last update.
constexpr qint64 regenerationDelay = 121;

// A value that brings text runs, quotes or entities can leave runs to tidy.
bool carriesRunSyntax(const QString &value)
{
    return value.contains(QChar(EngineMarker::TextRunOpen))
        || value.contains(QChar(EngineMarker::TextRunClose)) || value.contains(QLatin1Char('"'))
        || value.contains(QLatin1Char('&'));
}

// Text that already starts with the opening marker is returned as it is, so wrapping twice does
// not nest markers.
QString wrappedNumber(const QString &text)
{
    if (text.startsWith(QChar(EngineMarker::ValueOpen)))
        return text;
    return QChar(EngineMarker::ValueOpen) + text + QChar(EngineMarker::ValueClose);
}

// What an evaluated brace group leaves in the text.
QString braceGroupResult(const WzCalcValue &value, const QString &resultText, const QString &group)
{
    // This test comes before the text test because a paired value could also count as text. Both
    // lists must have the same length; otherwise the value falls through to the cases below.
    if (value.m_bivariate && value.m_elements.size() == value.m_yElements.size())
        return QChar(EngineMarker::TextRunOpen) + value.toText(false)
            + QChar(EngineMarker::TextRunClose);
    if (value.isTextKind())
        return QChar(EngineMarker::TextRunOpen) + resultText + QChar(EngineMarker::TextRunClose);
    // This kind goes into the text bare, with neither run markers nor number markers around it.
    if (value.isKind18())
        return resultText;
    if (!value.isUndefined())
        return wrappedNumber(resultText);
    // An undefined result without a list separator is shown like a number. A group with a
    // separator keeps its braces, as the last return shows.
    if (!group.contains(systemListSeparator()))
        return wrappedNumber(value.toText());
    // Shown braces are separate characters from "{" and "}", so the loop that looks for the next
    // group passes over this result instead of evaluating it again. substituteValues turns them
    // into plain braces at the very end.
    return QChar(EngineMarker::ShownBraceOpen) + value.toText()
        + QChar(EngineMarker::ShownBraceClose);
}

// Counts nested expansions of one record for as long as it lives.
class NestingScope
{
public:
    // Holds a reference to the record's own counter, so the record must outlive the scope. The
    // destructor takes the level back on whichever return path ends the expansion.
    explicit NestingScope(int &nesting)
        : m_nesting(nesting)
    {
        ++m_nesting;
    }
    ~NestingScope() { --m_nesting; }
    // A copy would lower the counter a second time for a single increase.
    NestingScope(const NestingScope &) = delete;
    NestingScope &operator=(const NestingScope &) = delete;

private:
    int &m_nesting;
};

} // namespace

// Works in three passes: the stored values are parsed by name, each definition line is classified
// and given its stored or newly generated values, and the finished list is completed and sorted.
// When current values are not kept, the current text is rewritten from the result.
void WzGlobalParameters::buildWorkers()
{
    const QStringList lines = defn.split(lineBreak);

    // Entries look like name:index:set[:values]. For "$a:2:0" the name is taken off and the fields
    // are "2" and "0", so position 0 is the index and position 1 the set. If a name occurs twice,
    // the later entry replaces the earlier one.
    QHash<QString, QStringList> stored;
    for (const QString &entry : restoreText.split(QLatin1Char(','))) {
        QStringList fields = entry.split(QLatin1Char(':'));
        const QString workerName = fields.takeFirst();
        if (!workerName.isEmpty())
            stored.insert(workerName, fields);
    }

    clearChangedFlags();
    // One counter runs through all the lines, so classification sees the sets in definition order;
    // reordering the lines can change the numbering.
    int setCounter = 0;
    for (const QString &line : lines) {
        // Lives for one line. addWorker merges it or stores a copy, so nothing may keep a pointer
        // to it after this iteration.
        const auto parsed = std::make_unique<WzGlobalParamWorker>();
        parsed->_parent = this;
        if (parsed->classifyDefinition(line, &setCounter) != WzGlobalParamWorker::Classified)
            continue;
        const QStringList fields = stored.value(parsed->_name);
        // Index and set are restored together or not at all, and before the possible values are
        // built. Text that does not give a usable number falls back to 0.
        if (fields.size() >= 2) {
            parsed->_setRef = IntegerMaths::truncatedToInt(textToNumber(fields.at(1), false), 0);
            parsed->_valueRef = IntegerMaths::truncatedToInt(textToNumber(fields.at(0), false), 0);
        }
        parsed->buildPossibleValues();
        // With fewer than three fields no values were stored, so they are generated. With a third
        // field, the stored list, separated by daggers, replaces the worker's values, but for
        // types that keep a list; the others go on with what was just built.
        if (fields.size() < 3)
            parsed->generateValues();
        else if (WzGlobalParamWorker::keepsValueList(parsed->_type))
            setCalcValuesFromStrings(
                parsed->_values.cleared(), fields.at(2).split(QChar(u'\u2020')));
        addWorker(*parsed, keepCurrent);
    }

    // Repeated once every line has been added, since the first build of a worker ran before the
    // later lines had their workers and before any merge into a worker of the same name.
    for (WzGlobalParamWorker *worker : std::as_const(workers))
        worker->buildPossibleValues();

    // This worker does not come from the definition, so a record with an empty definition still
    // gets it. It is added after the lines and before sorting, so that it takes part in the order
    // used for searching.
    WzGlobalParamWorker builtIn;
    builtIn._type = ParamType::NumVariations;
    builtIn._name = numVariationsName;
    builtIn._defn = numVariationsName;
    builtIn._valueRef = 0;
    addWorker(builtIn, false);

    sortWorkersByName();
    refreshValueTexts();
    removeUnusedWorkers();
    // Sorted again because the list may have changed since the first sort; the text written next
    // is taken from the final list.
    sortWorkersByName();
    if (!keepCurrent)
        current = currentText();
}

// Works on its own copy of the text and returns it. The caller's counter keeps growing through
// nested calls, so a deep chain and a long text draw on the same allowance.
QString WzGlobalParameters::expandText(
    QString text, bool evaluateBraces, bool fresh, int &counter, int passOn, bool evaluatorFlag)
{
    if (text.isEmpty())
        return text;
    if (expansionNesting >= expansionNestingLimit) {
        qCDebug(wzParameters) << "Too deep";
        return text;
    }
    const NestingScope scope(expansionNesting);
    // A nested call works on a different text, so the outer text's tidy state is put aside here
    // and put back before returning.
    const bool outerTidy = runMarkersTidy;
    runMarkersTidy = false;

    // The order matters: "!!" is held before "!{", so "!!{2}" becomes the held pair followed by an
    // ordinary group. The other way round, its second "!" would be taken as part of an escaped
    // brace.
    ParameterText::replaceAllText(text, u"+-", heldPlusMinus);
    ParameterText::replaceAllText(text, u"-+", heldMinusPlus);
    ParameterText::replaceAllText(text, u"!!", fauxSpace);
    ParameterText::replaceAllText(text, u"!{", heldOpenBrace);
    ParameterText::replaceAllText(text, u"}!", heldCloseBrace);

    bool settled = true;
    QString lastName;
    bool replaced = true;
    while (replaced && counter < replacementLimit && text.size() <= expandedLengthLimit)
        replaced = replaceFields(text, fresh, counter, passOn, lastName, evaluatorFlag);
    if (text.size() > expandedLengthLimit) {
        qCDebug(wzParameters) << "Too long";
        // An unsettled text skips brace evaluation, since its groups may still hold names, but the
        // held pairs below are restored all the same. The next branch is reached with replaced
        // still true when the counter ran out: one more replacement is tried, and if it finds
        // nothing the text counts as settled after all.
        settled = false;
    } else if (replaced && replaceFields(text, fresh, counter, passOn, lastName, evaluatorFlag)) {
        qCDebug(wzParameters) << "Too deep";
        settled = false;
    }

    if (settled && evaluateBraces) {
        // Index braces mark a selector passed in by replaceReferences. They become ordinary groups
        // here, so that an index such as "$n+1" is calculated once its names are gone.
        text.replace(QChar(EngineMarker::IndexBraceOpen), QLatin1Char('{'));
        text.replace(QChar(EngineMarker::IndexBraceClose), QLatin1Char('}'));
        // The last opening brace has no other opening brace after it, so an inner group is
        // evaluated before the one around it.
        qsizetype p = text.lastIndexOf(QLatin1Char('{'));
        if (p >= 0) {
            int q = findMatchingBrace(text, int(p));
            // An opening brace without a partner is passed over in favour of an earlier one, at
            // most ten times. The test for p above 0 matters: a start position of -1 would make
            // lastIndexOf search from the end of the text again.
            for (int tries = 0; q < 0 && p > 0 && tries < 10; ++tries) {
                p = text.lastIndexOf(QLatin1Char('{'), p - 1);
                if (p < 0)
                    break;
                q = findMatchingBrace(text, int(p));
            }
            // Every group is evaluated once; a result that brings braces back is evaluated
            // again, but never without end.
            int groupsLeft = int(text.count(QLatin1Char('{'))) * 2 + 16;
            // With three opening braces the allowance is 3 * 2 + 16 = 22 evaluations.
            while (p >= 0 && q > p && groupsLeft-- > 0) {
                ParameterText::replaceLastInRange(
                    text, QStringLiteral("+-"), QStringLiteral("-"), int(p), q);
                ParameterText::replaceLastInRange(
                    text, QStringLiteral("-+"), QStringLiteral("-"), int(p), q);
                // Merging signs can shorten the group, so the earlier closing position may no
                // longer be right.
                q = findMatchingBrace(text, int(p));
                if (q < 0)
                    break;
                WzEvaluator &calculator = expressionEvaluator();
                calculator.setOptions(useDegrees, displayType, dp, primeSurds);
                QString group = text.mid(p, q - p + 1);
                removeTagAt(group, QStringLiteral("<span"));
                removeTagAt(group, QStringLiteral("</span"));
                // Stored in the record's work value, which the next group overwrites; the result
                // text is read from the evaluator straight afterwards, before another evaluation
                // can change it.
                workValue = calculator.evaluate(group, evaluatorFlag);
                QString replacement = braceGroupResult(workValue, calculator.m_resultText, group);
                // Mirrors the order of tests in braceGroupResult: a paired value was wrapped as a
                // pair there and is not treated as text here, even if its kind says text.
                const bool textValue = workValue.isTextKind()
                    && !(workValue.m_bivariate
                        && workValue.m_elements.size() == workValue.m_yElements.size());
                if (textValue) {
                    // Removed before the end position is computed, so that the range for the sign
                    // clean-up matches what is actually put in the text.
                    replacement.remove(QChar(EngineMarker::ProtectedOpen));
                    replacement.remove(QChar(EngineMarker::ProtectedClose));
                }
                text.replace(p, q - p + 1, replacement);
                const int end = int(p + replacement.size()) - 1;
                // The order lets one step feed the next: "+--2" becomes "--2" and then "+2".
                ParameterText::replaceLastInRange(
                    text, QStringLiteral("+-"), QStringLiteral("-"), int(p), end);
                ParameterText::replaceLastInRange(
                    text, QStringLiteral("--"), QStringLiteral("+"), int(p), end);
                ParameterText::replaceLastInRange(
                    text, QStringLiteral("-+"), QStringLiteral("-"), int(p), end);
                if (textValue) {
                    text.remove(QChar(EngineMarker::ProtectedOpen));
                    text.remove(QChar(EngineMarker::ProtectedClose));
                }
                p = text.lastIndexOf(QLatin1Char('{'));
                q = p >= 0 ? findMatchingBrace(text, int(p)) : -1;
                // Steps back past one unmatched brace; if the one before it has no partner either,
                // the loop ends and the rest stays as text.
                if (q < 0 && p > 0) {
                    p = text.lastIndexOf(QLatin1Char('{'), p - 1);
                    q = p >= 0 ? findMatchingBrace(text, int(p)) : -1;
                }
            }
            // The ranges above start at the group itself, so a sign standing just before a group
            // was outside them. This last pass covers the whole text and catches pairs formed
            // across such an edge.
            const int whole = int(text.size());
            ParameterText::replaceLastInRange(
                text, QStringLiteral("+-"), QStringLiteral("-"), 0, whole);
            ParameterText::replaceLastInRange(
                text, QStringLiteral("--"), QStringLiteral("+"), 0, whole);
            ParameterText::replaceLastInRange(
                text, QStringLiteral("-+"), QStringLiteral("-"), 0, whole);
        }
    }

    ParameterText::replaceAllText(text, heldPlusMinus, u"+-");
    ParameterText::replaceAllText(text, heldMinusPlus, u"-+");
    ParameterText::replaceAllText(text, heldOpenBrace, u"!{");
    ParameterText::replaceAllText(text, heldCloseBrace, u"}!");
    ParameterText::replaceAllText(text, fauxSpace, u"!!");
    runMarkersTidy = outerTidy;
    return text;
}

// The names of workersByLength by rank, kept while the names stay the same. Names are grouped
// by the character after their "$", each group in rank order, so that the names standing at a
// "$" of the text are found by comparing a few of them there.
struct WzGlobalParameters::NameIndex
{
    struct Entry
    {
        qsizetype rank;
        QString name;
    };

    QStringList names;
    // The rank of the name "$" alone, or -1.
    qsizetype bareRank = -1;
    QHash<char16_t, QList<Entry>> bySecondCharacter;
};

// Compares the names themselves, so renaming, adding or re-sorting workers is noticed without
// anyone having to reset the index. The index holds ranks and not pointers, so it stays usable
// when workers are replaced by others with the same names in the same order.
bool WzGlobalParameters::nameIndexCurrent() const
{
    if (!nameIndex || nameIndex->names.size() != workersByLength.size())
        return false;
    for (qsizetype rank = 0; rank < workersByLength.size(); ++rank) {
        if (workersByLength.at(rank)->_name != nameIndex->names.at(rank))
            return false;
    }
    return true;
}

// Returns the worker of the lowest rank found anywhere in the text, not the one that stands first.
// With $ab at rank 0 and $a at rank 1, the text "$a+$ab" gives rank 1 at the first "$" and rank 0
// at the second, so $ab is returned.
WzGlobalParamWorker *WzGlobalParameters::firstNamedWorker(const QString &text) const
{
    if (!nameIndexCurrent()) {
        nameIndex = std::make_shared<NameIndex>();
        for (qsizetype rank = 0; rank < workersByLength.size(); ++rank) {
            const QString &workerName = workersByLength.at(rank)->_name;
            nameIndex->names.append(workerName);
            if (!workerName.startsWith(QLatin1Char('$')))
                continue;
            if (workerName.size() == 1) {
                if (nameIndex->bareRank < 0)
                    nameIndex->bareRank = rank;
                continue;
            }
            nameIndex->bySecondCharacter[workerName.at(1).unicode()].append({rank, workerName});
        }
    }

    // Every name begins with "$": the names standing at each "$" of the text are looked up,
    // and the one that comes first in workersByLength wins, wherever it stands.
    const qsizetype none = workersByLength.size();
    // Starts one past the last rank, meaning nothing found. The search can stop at rank 0 because
    // no name ranks before it.
    qsizetype best = none;
    const QStringView view(text);
    const QChar dollar(QLatin1Char('$'));
    for (qsizetype at = view.indexOf(dollar); at >= 0 && best > 0;
         at = view.indexOf(dollar, at + 1)) {
        if (nameIndex->bareRank >= 0 && nameIndex->bareRank < best)
            best = nameIndex->bareRank;
        // A "$" at the very end can match just the bare name, which has been tested by now.
        if (at + 1 >= view.size())
            break;
        const auto group = nameIndex->bySecondCharacter.constFind(view.at(at + 1).unicode());
        if (group == nameIndex->bySecondCharacter.cend())
            continue;
        const QStringView rest = view.mid(at);
        for (const NameIndex::Entry &entry : group.value()) {
            // Entries are in rank order, so once one cannot improve on the best, none of those
            // after it can.
            if (entry.rank >= best)
                break;
            if (rest.startsWith(entry.name)) {
                best = entry.rank;
                break;
            }
        }
    }
    return best < none ? workersByLength.at(best) : nullptr;
}

bool WzGlobalParameters::replaceFields(
    QString &text, bool fresh, int &counter, int passOn, QString &lastName, bool evaluatorFlag)
{
    if (workers.isEmpty())
        return false;
    WzGlobalParamWorker *worker = firstNamedWorker(text);
    if (!worker)
        return false;
    // Stays valid past the next call: when replaceReferences returns false it has left the text as
    // it was.
    const qsizetype pos = ParameterText::indexOfText(text, worker->_name);

    if (!replaceReferences(text, worker, counter, passOn, evaluatorFlag)) {
        // Literal workers are asked for a fresh value even when the caller wants the current one.
        const bool freshValue = fresh || worker->_type == ParamType::Literal;
        bool ownName = false;
        bool carriesRuns = false;
        bool fieldReplaced = false;
        if (worker->hasDataSetValues()) {
            // One call can replace several fields of the same worker, the first occurrence of
            // each; later occurrences wait for the next call. When a field was replaced, the bare
            // name is left alone in this round, because the position found earlier may have moved.
            for (const QString &field : worker->fieldTexts()) {
                const QString pattern = worker->_name + QLatin1Char('.') + field;
                const qsizetype at = ParameterText::indexOfText(text, pattern);
                if (at < 0)
                    continue;
                const QString value = worker->currentValueText(false, field);
                qCDebug(wzParameters) << "Replace field" << pattern << "with" << value;
                text.replace(at, pattern.size(), value);
                ownName = ownName || ParameterText::indexOfText(value, worker->_name) >= 0;
                carriesRuns = carriesRuns || carriesRunSyntax(value);
                fieldReplaced = true;
            }
        }
        if (!fieldReplaced) {
            const QString value = worker->currentValueText(freshValue, QString());
            text.replace(pos, worker->_name.size(), value);
            ownName = ParameterText::indexOfText(value, worker->_name) >= 0;
            carriesRuns = carriesRuns || carriesRunSyntax(value);
        }
        // The rest of the text was tidied at an earlier step; only a value that brings runs or
        // quotes can untidy it again.
        if (!runMarkersTidy || carriesRuns) {
            ParameterText::tidyRunMarkersIfAny(text);
            runMarkersTidy = true;
        }
        // A value that contains its own name brings the name back at each step. At 20 a time,
        // starting from 0, the limit of 400 is reached after 20 replacements instead of 400.
        counter += ownName ? 20 : 1;
        lastName = worker->_name;
    }
    ParameterText::mergeSignsAfterReplacement(text);
    return true;
}

// Handles the first occurrence of the name, and only when "[" follows it directly. False means the
// name is to be replaced by itself, in which case a bracket that could not be resolved stays in
// the text after the value.
bool WzGlobalParameters::replaceReferences(
    QString &text, WzGlobalParamWorker *worker, int &counter, int passOn, bool evaluatorFlag)
{
    const qsizetype pos = ParameterText::indexOfText(text, worker->_name);
    const qsizetype after = pos + worker->_name.size();
    if (pos < 0 || after >= text.size() || text.at(after) != QLatin1Char('['))
        return false;
    const int close = findMatchingSquareBracket(text, int(after));
    if (close < 0)
        return false;
    QString selector = text.mid(after + 1, close - after - 1);
    // Expanded with brace evaluation on, so the names are replaced and the result calculated. The
    // text itself keeps the original selector, which is why the reference to be replaced is cut
    // from the text and not rebuilt from the expanded one.
    if (selector.contains(QLatin1Char('$')))
        selector = expandText(
            QChar(EngineMarker::IndexBraceOpen) + selector + QChar(EngineMarker::IndexBraceClose),
            true, false, counter, passOn, evaluatorFlag);
    WzParamReference reference = worker->parseReferenceSelector(selector, passOn);
    const QString referenceText = text.mid(pos, close - pos + 1);
    const int count = worker->valueCount();
    // Reference values are put in without tidying; the next name replaced tidies the text.
    runMarkersTidy = false;

    // Index 0 asks for the number of values: for a worker with five values, $a[0] becomes 5.
    if (reference.first == 0 && reference.last <= count) {
        ParameterText::replaceAllText(text, referenceText, numberToText(double(count)));
        ++counter;
        return true;
    }
    // Selectors count from 1 and the stored values from 0, so $a[2] reads position 1. A range
    // reaching past the last value, such as $a[2,4] with three values, is not shortened; it fails
    // this test and goes on to the cases below.
    if (reference.first >= 1 && reference.last <= count) {
        bool fieldReplaced = false;
        if (worker->hasDataSetValues() && reference.first == reference.last) {
            for (const QString &field : worker->fieldTexts()) {
                const QString pattern = referenceText + QLatin1Char('.') + field;
                const qsizetype at = text.indexOf(pattern);
                if (at < 0)
                    continue;
                const QString value = worker->evaluateText(reference.first - 1, field);
                qCDebug(wzParameters) << "Replace field" << pattern << "with" << value;
                text.replace(at, pattern.size(), value);
                fieldReplaced = true;
            }
        }
        if (!fieldReplaced) {
            const QString value = worker->referenceText(reference);
            qCDebug(wzParameters) << "Replace reference " << referenceText << " with " << value;
            ParameterText::replaceAllText(text, referenceText, value);
        }
        ++counter;
        return true;
    }
    if (reference.asLetter) {
        // Set positions past "Z" go on through the alphabet's code points while they are
        // characters at all.
        const int code = u'A' + worker->_setRef;
        // The set position counts from 0, so 0 gives A and 2 gives C. A negative position, or one
        // reaching the surrogate range at 0xD800, gives a question mark, since half a surrogate
        // pair is no character.
        const bool character = worker->_setRef >= 0 && code < 0xD800;
        text.replace(
            referenceText, character ? QString(QChar(char16_t(code))) : QStringLiteral("?"));
        ++counter;
        return true;
    }
    // The same set position as a number, counted from 1: position 0 is shown as 1.
    if (reference.asNumber) {
        ParameterText::replaceAllText(
            text, referenceText, numberToText(double(worker->_setRef) + 1.0));
        ++counter;
        return true;
    }
    return false;
}

QString WzGlobalParameters::substituteValues(const QString &text, bool evaluateBraces, int passOn)
{
    updateValueHash();
    if (dirty) {
        // Possible values are rebuilt on the first substitution after the record was marked dirty;
        // later calls reuse them until the flag is set again.
        for (WzGlobalParamWorker *worker : std::as_const(workers))
            worker->buildPossibleValues();
        dirty = false;
    }
    // Search-and-replace by the first character: these texts are rare in question text, and
    // a general search would set up a matcher for each of them over the whole text.
    constexpr QChar shownBraceOpen(EngineMarker::ShownBraceOpen);
    constexpr QChar shownBraceClose(EngineMarker::ShownBraceClose);
    QString held = text;
    ParameterText::replaceAllText(held, u"!!", fauxSpace);
    // Escaped braces become shown braces before the expansion, which therefore finds no "!{" to
    // hold and restore. "!{x}!" comes out as "{x}".
    ParameterText::replaceAllText(held, u"!{", QStringView(&shownBraceOpen, 1));
    ParameterText::replaceAllText(held, u"}!", QStringView(&shownBraceClose, 1));
    int counter = 0;
    held = expandText(held, evaluateBraces, false, counter, passOn, true);
    // Done after the expansion has returned; any earlier, the shown braces would be taken for
    // groups and evaluated.
    held.replace(QChar(EngineMarker::IndexBraceOpen), QLatin1Char('{'));
    held.replace(QChar(EngineMarker::IndexBraceClose), QLatin1Char('}'));
    held.replace(QChar(EngineMarker::ShownBraceOpen), QLatin1Char('{'));
    held.replace(QChar(EngineMarker::ShownBraceClose), QLatin1Char('}'));
    ParameterText::replaceAllText(held, fauxSpace, u"!!");
    return held;
}

RegenerationBlock WzGlobalParameters::regenerationBlock() const
{
    if (locked)
        return RegenerationBlock::Locked;
    // In whole seconds, to match the update time. With an update at 1000, a time-limited record is
    // held at 1120 (120 seconds) and free at 1121. An update time in the future gives a negative
    // difference and holds it too.
    const qint64 delta = currentMSecsSinceEpoch() / 1000 - updated;
    qCDebug(wzParameters) << "Local updated time = " << updated;
    qCDebug(wzParameters) << "Detected regen delta " << delta << timeLimit;
    if (timeLimit && delta < regenerationDelay)
        return RegenerationBlock::TimeLimit;
    if (!hasVariations())
        return RegenerationBlock::NoVariables;
    return RegenerationBlock::None;
}

bool WzGlobalParameters::regenerateIfDue()
{
    if (regenerationBlock() != RegenerationBlock::None)
        return false;

    // With no repeats, the list runs on through the workers, so a later pick can take account of
    // earlier ones; otherwise it is emptied before each worker. The two picks below are likewise
    // set once for the whole round.
    QList<double> usedValues;
    int pronumeralPick = -1;
    int greekPick = -1;
    for (WzGlobalParamWorker *worker : std::as_const(workers)) {
        if (!noRepeats)
            usedValues.clear();
        // Kept because the steps before the pick may change the index; it is put back so that the
        // pick starts from the value shown until now.
        const int previous = worker->_valueRef;
        if (worker->_type != ParamType::Pronumeral && worker->_type != ParamType::Greek) {
            // Starts from 0 for each worker, unlike in buildWorkers, as a single definition is
            // classified on its own here.
            int setCounter = 0;
            worker->classifyDefinition(worker->_defn, &setCounter);
        }
        worker->buildPossibleValues();
        worker->generateValuesBeforePick();
        worker->_valueRef = previous;
        worker->pickRandomValue(usedValues, pronumeralPick, greekPick);
        worker->debugDump();
    }
    // The texts are refreshed before the current text and the hash are taken, so that both
    // describe the values just drawn.
    refreshValueTexts();
    current = currentText();
    valueHash = valueHashText();
    qCDebug(wzParameters) << "New valueHash " << valueHash;
    qCDebug(wzParameters) << "New Current" << current;
    return true;
}
