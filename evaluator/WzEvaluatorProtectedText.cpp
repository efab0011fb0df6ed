#include "WzEvaluator.h"

#include "EngineMarkers.h"
#include "TextFunctions.h"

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
    // Each part leaves one placeholder behind, so every round shortens the text or ends.
    QStringList parts;
    for (qsizetype start = text.indexOf(kind.open); start >= 0; start = text.indexOf(kind.open)) {
        const int end = kind.matchClose(text, int(start));
        if (end > start) {
            parts.append(text.mid(start + 1, end - start - 1));
            text.remove(start, end - start + 1);
        } else {
            parts.append(text.mid(start + 1));
            text.truncate(start);
        }
        text.insert(start, kind.placeholder);
    }
    return parts;
}

void restoreParts(QString &text, const QStringList &parts, const PartKind &kind)
{
    // Parts put back may hold the placeholder character themselves, so the next placeholder is
    // searched for before the one just filled.
    qsizetype searchFrom = -1;
    for (qsizetype k = parts.size() - 1; k >= 0; --k) {
        const qsizetype at = searchFrom < 0 ? text.lastIndexOf(kind.placeholder)
                                            : text.lastIndexOf(kind.placeholder, searchFrom);
        if (at < 0)
            return;
        text.replace(at, 1, kind.open + parts.at(k) + kind.close);
        if (at == 0)
            return;
        searchFrom = at - 1;
    }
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
    text.replace(QString(runOpen) + blockOpen, QString(blockOpen));
    text.replace(QString(blockClose) + runClose, QString(blockClose));
    return extractParts(text, blockKind);
}

void WzEvaluator::restoreDataBlocks(QString &text, QStringList parts)
{
    restoreParts(text, parts, blockKind);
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
