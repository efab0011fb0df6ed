#include "ParameterText.h"

#include "EngineMarkers.h"

#include <QtGlobal>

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

void mergeSignsAfterReplacement(QString &text)
{
    struct Rule
    {
        QString before;
        QString after;
    };
    const QChar number(EngineMarker::ValueOpen);
    const QChar list(EngineMarker::DataBlockOpen);
    const QChar run(EngineMarker::TextRunOpen);
    const QString plus = QStringLiteral("+");
    const QString minus = QStringLiteral("-");
    static const QString quotes = QStringLiteral("\"\"");
    const Rule rules[] = {
        {quotes, QStringLiteral("\"")},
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
    };
    for (const Rule &rule : rules) {
        if (text.contains(rule.before))
            text.replace(rule.before, rule.after);
    }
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
