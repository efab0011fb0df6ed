#include "FunctionComposition.h"

#include "EngineMarkers.h"
#include "Quenra.h"

#include <QString>
#include <QStringView>

namespace {

const QChar ringOperator(0x2218);

bool isFunctionLetter(QChar c)
{
    return c == QLatin1Char('f') || c == QLatin1Char('g') || c == QLatin1Char('h');
}

bool opensOrClosesQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QChar(EngineMarker::TextRunOpen)
        || c == QChar(EngineMarker::TextRunClose);
}

// Length of one chain element at the position: a function letter, perhaps with "^(-1)".
qsizetype elementLength(QStringView text, qsizetype position)
{
    if (position >= text.size() || !isFunctionLetter(text.at(position)))
        return 0;
    if (text.mid(position + 1).startsWith(QLatin1String("^(-1)")))
        return 6;
    return 1;
}

// Gives the chain that starts at the position, if one does, with its joining letters replaced,
// and returns its length; 0 when no chain stands there.
qsizetype composeChain(QStringView text, qsizetype position, QString &output)
{
    if (position > 0 && text.at(position - 1).isLetter())
        return 0;
    qsizetype end = position + elementLength(text, position);
    if (end == position)
        return 0;
    QString chain = text.mid(position, end - position).toString();
    int joins = 0;
    qsizetype lastLength = end - position;
    while (end < text.size() && text.at(end) == QLatin1Char('o')) {
        const qsizetype next = elementLength(text, end + 1);
        if (next == 0)
            break;
        chain += ringOperator;
        chain += text.mid(end + 1, next);
        end += 1 + next;
        lastLength = next;
        ++joins;
    }
    // A chain that ends in a bare letter must end a word; one that ends in "^(-1)" already has.
    const bool endsInWord = lastLength == 1 && end < text.size() && text.at(end).isLetter();
    if (joins == 0 || endsInWord)
        return 0;
    output = chain;
    return end - position;
}

// "_or" is the logic keyword for "or", which the keyword table would never see again once its
// "_o" had become a ring.
bool startsLogicOr(QStringView text, qsizetype position)
{
    return text.mid(position).startsWith(QLatin1String("_or"));
}

} // namespace

void expandFunctionComposition(Quenra &equation)
{
    const QString text = equation.text;
    const QStringView view(text);
    // Most texts hold nothing to replace, so the new text is built only from the first
    // replacement on, a run of unchanged characters at a time.
    QString output;
    qsizetype copied = 0;
    const auto replace = [&](qsizetype position, qsizetype length, QStringView replacement) {
        if (copied == 0)
            output.reserve(text.size() + replacement.size());
        output += view.mid(copied, position - copied);
        output += replacement;
        copied = position + length;
    };
    bool inQuote = false;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (opensOrClosesQuote(c)) {
            inQuote = !inQuote;
        } else if (!inQuote) {
            QString chain;
            if (const qsizetype length = composeChain(view, i, chain)) {
                replace(i, length, chain);
                i += length;
                continue;
            }
            if (c == QLatin1Char('_') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('o')
                && !startsLogicOr(view, i)) {
                replace(i, 2, QStringView(&ringOperator, 1));
                i += 2;
                continue;
            }
        }
        ++i;
    }
    // Every replacement covers at least one character, so nothing was replaced while none is
    // copied.
    if (copied == 0)
        return;
    output += view.mid(copied);
    equation.text = output;
}
