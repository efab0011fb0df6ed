#include "WzEvaluator.h"

#include "EngineMarkers.h"
#include "TextFunctions.h"

#include <algorithm>

namespace {

using MatchClose = int (*)(const QString &, int);

struct PartKind
{
    QChar open;
    QChar close;
    QChar placeholder;
    MatchClose matchClose;
};

const PartKind literalKind {QChar(EngineMarker::EquationTextOpen),
    QChar(EngineMarker::EquationTextClose), QChar(EngineMarker::QuotedLiteralPlaceholder),
    &findMatchingLightCorner};
const PartKind protectedKind {QChar(EngineMarker::ProtectedOpen),
    QChar(EngineMarker::ProtectedClose), QChar(EngineMarker::ProtectedTextPlaceholder),
    &findMatchingHeavyCorner};
const PartKind blockKind {QChar(EngineMarker::DataBlockOpen), QChar(EngineMarker::DataBlockClose),
    QChar(EngineMarker::DataBlockPlaceholder), &findMatchingDoubleCorner};

QStringList extractParts(QString &text, const PartKind &kind)
{
    // Each part becomes its placeholder, which is no opening marker, so the next first opening
    // marker of the text always stands after it: one walk finds them all.
    QStringList parts;
    qsizetype start = text.indexOf(kind.open);
    if (start < 0)
        return parts;
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    while (start >= 0) {
        result.append(QStringView(text).mid(from, start - from));
        result.append(kind.placeholder);
        const int end = kind.matchClose(text, int(start));
        if (end > start) {
            parts.append(text.mid(start + 1, end - start - 1));
            from = end + 1;
        } else {
            parts.append(text.mid(start + 1));
            from = text.size();
        }
        start = text.indexOf(kind.open, from);
    }
    result.append(QStringView(text).mid(from));
    text = result;
    return parts;
}

void restoreParts(QString &text, const QStringList &parts, const PartKind &kind)
{
    // The last placeholder takes the last part, the one before it the part before, until either
    // runs out. The placeholders are those of the text as given: a part put back may hold the
    // placeholder character itself, and no other part goes into it.
    QList<qsizetype> places;
    for (qsizetype at = text.lastIndexOf(kind.placeholder); at >= 0 && places.size() < parts.size();
         at = at > 0 ? text.lastIndexOf(kind.placeholder, at - 1) : -1)
        places.append(at);
    if (places.isEmpty())
        return;
    std::reverse(places.begin(), places.end());
    const qsizetype firstPart = parts.size() - places.size();
    QString result;
    qsizetype from = 0;
    for (qsizetype i = 0; i < places.size(); ++i) {
        result.append(QStringView(text).mid(from, places[i] - from));
        result.append(kind.open);
        result.append(parts.at(firstPart + i));
        result.append(kind.close);
        from = places[i] + 1;
    }
    result.append(QStringView(text).mid(from));
    text = result;
}

} // namespace

QStringList WzEvaluator::extractLiteralText(QString &text)
{
    return extractParts(text, literalKind);
}

void WzEvaluator::restoreLiteralText(QString &text, QStringList parts)
{
    restoreParts(text, parts, literalKind);
}

QStringList WzEvaluator::extractProtectedText(QString &text)
{
    return extractParts(text, protectedKind);
}

void WzEvaluator::restoreProtectedText(QString &text, QStringList parts)
{
    restoreParts(text, parts, protectedKind);
}

QStringList WzEvaluator::extractDataBlocks(QString &text)
{
    // A block written inside a text run loses the run markers next to it.
    const QChar runOpen(EngineMarker::TextRunOpen);
    const QChar runClose(EngineMarker::TextRunClose);
    const QChar blockOpen(EngineMarker::DataBlockOpen);
    const QChar blockClose(EngineMarker::DataBlockClose);
    // Most expressions hold no block; every evaluation asks three times.
    if (!text.contains(blockOpen) && !text.contains(blockClose))
        return {};
    text.replace(QString(runOpen) + blockOpen, QString(blockOpen));
    text.replace(QString(blockClose) + runClose, QString(blockClose));
    return extractParts(text, blockKind);
}

void WzEvaluator::restoreDataBlocks(QString &text, QStringList parts)
{
    restoreParts(text, parts, blockKind);
}

QStringList WzEvaluator::extractQuotedText(QString &text)
{
    // A text without quotes or text runs would only be copied: most expressions hold none.
    const bool quoted = text.contains(QLatin1Char('"'))
        || text.contains(QChar(EngineMarker::TextRunOpen))
        || text.contains(QChar(EngineMarker::TextRunClose));
    return quoted ? extractQuotedStrings(text) : QStringList();
}

void WzEvaluator::stripSpanTags(QString &text)
{
    text.remove(QLatin1String("</span>"));
    // A "<span" that no ">" closes stays in the text: there is no tag to remove.
    qsizetype from = 0;
    for (qsizetype start = text.indexOf(QLatin1String("<span"), from); start >= 0;
         start = text.indexOf(QLatin1String("<span"), from)) {
        const qsizetype end = text.indexOf(QLatin1Char('>'), start);
        if (end < 0)
            return;
        text.remove(start, end - start + 1);
        // The removal may join a "<span" from the text on either side of it.
        from = qMax(qsizetype(0), start - 4);
    }
}
