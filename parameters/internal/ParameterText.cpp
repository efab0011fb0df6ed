#include "ParameterText.h"

#include "EngineMarkers.h"
#include "TextFunctions.h"

#include <QtGlobal>

#include <array>

namespace ParameterText {

void replaceLastInRange(
    QString &text, const QString &find, const QString &replacement, int from, int to)
{
    if (find.isEmpty() || from < 0)
        return;
    const qsizetype lastStart = qsizetype(to) - find.size() + 1;
    if (lastStart < from)
        return;
    const qsizetype at = text.lastIndexOf(find, qMin(lastStart, text.size() - 1));
    if (at >= from)
        text.replace(at, find.size(), replacement);
}

QStringList splitTopLevel(const QString &text, QChar separator, bool keepEmptyParts)
{
    QStringList parts;
    int depth = 0;
    bool inQuotes = false;
    qsizetype start = 0;
    const auto take = [&](qsizetype end) {
        const QString part = text.mid(start, end - start);
        if (keepEmptyParts || !part.isEmpty())
            parts.append(part);
        start = end + 1;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"'))
            inQuotes = !inQuotes;
        else if (inQuotes)
            continue;
        else if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{'))
            ++depth;
        else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}'))
            depth = qMax(0, depth - 1);
        else if (c == separator && depth == 0)
            take(i);
    }
    take(text.size());
    return parts;
}

qsizetype indexOfText(QStringView text, QStringView needle, qsizetype from)
{
    if (needle.isEmpty())
        return from <= text.size() ? from : -1;
    const QChar first = needle.front();
    const QStringView rest = needle.mid(1);
    for (qsizetype at = text.indexOf(first, from); at >= 0; at = text.indexOf(first, at + 1)) {
        if (at + needle.size() > text.size())
            return -1;
        if (text.mid(at + 1, rest.size()) == rest)
            return at;
    }
    return -1;
}

bool replaceAllText(QString &text, QStringView before, QStringView after)
{
    qsizetype at = indexOfText(text, before);
    if (at < 0 || before.isEmpty())
        return false;
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    while (at >= 0) {
        result.append(QStringView(text).mid(from, at - from));
        result.append(after);
        from = at + before.size();
        at = indexOfText(text, before, from);
    }
    result.append(QStringView(text).mid(from));
    text = result;
    return true;
}

namespace {

// Whether tidyQuotedRunMarkers could change the text: it removes markers next to "&quot;" and
// the markers of runs nested inside runs, whose partners depend on the double quotes. Without
// quotes and entities, runs that never nest leave it nothing to do. The markers are found by
// search rather than read one character at a time, since this runs after most replacements.
bool runsNeedTidying(QStringView text)
{
    if (text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('&')))
        return true;
    const QChar open(EngineMarker::TextRunOpen);
    const QChar close(EngineMarker::TextRunClose);
    // Outside a run a closing marker counts for nothing; inside one, an opening marker that
    // comes before the next closing one nests.
    for (qsizetype at = text.indexOf(open); at >= 0;) {
        const qsizetype nextClose = text.indexOf(close, at + 1);
        const qsizetype nextOpen = text.indexOf(open, at + 1);
        if (nextOpen >= 0 && (nextClose < 0 || nextOpen < nextClose))
            return true;
        if (nextClose < 0)
            return false;
        at = nextOpen;
    }
    return false;
}

} // namespace

void tidyRunMarkersIfAny(QString &text)
{
    if (runsNeedTidying(text))
        tidyQuotedRunMarkers(text);
}

namespace {

struct SignRule
{
    QString before;
    QString after;
};

const std::array<SignRule, 13> &signRules()
{
    static const std::array<SignRule, 13> rules = [] {
        const QChar number(EngineMarker::ValueOpen);
        const QChar list(EngineMarker::DataBlockOpen);
        const QChar run(EngineMarker::TextRunOpen);
        const QString plus = QStringLiteral("+");
        const QString minus = QStringLiteral("-");
        return std::array<SignRule, 13> {{
            {QStringLiteral("\"\""), QStringLiteral("\"")},
            {QStringLiteral("+-"), minus},
            {QStringLiteral("--"), plus},
            {QStringLiteral("-+"), minus},
            {plus + number + minus, minus + number},
            {minus + number + minus, plus + number},
            {minus + number + plus, minus + number},
            {plus + list + minus, minus + list},
            {minus + list + minus, plus + list},
            {minus + list + plus, minus + list},
            {plus + run + minus, run + minus},
            {minus + run + minus, run + plus},
            {minus + run + plus, run + minus},
        }};
    }();
    return rules;
}

// Whether some rule finds its text. Every rule begins with a quote or a sign, so only those
// characters are visited; most question text has few of them.
bool anySignRuleApplies(QStringView text)
{
    for (const QChar lead : {QLatin1Char('"'), QLatin1Char('+'), QLatin1Char('-')}) {
        for (qsizetype at = text.indexOf(lead); at >= 0; at = text.indexOf(lead, at + 1)) {
            const QStringView rest = text.mid(at);
            for (const SignRule &rule : signRules()) {
                if (rest.startsWith(rule.before))
                    return true;
            }
        }
    }
    return false;
}

} // namespace

void mergeSignsAfterReplacement(QString &text)
{
    // The rules apply in order, each to the text the one before left; when none finds its text
    // the whole pass would leave the text as it is.
    if (!anySignRuleApplies(text))
        return;
    for (const SignRule &rule : signRules())
        replaceAllText(text, rule.before, rule.after);
}

QString fingerprint(const QString &text)
{
    quint64 hash = 14695981039346656037ULL;
    for (const QChar c : text) {
        hash ^= c.unicode();
        hash *= 1099511628211ULL;
    }
    return QStringLiteral("%1").arg(hash, 16, 16, QLatin1Char('0'));
}

} // namespace ParameterText
