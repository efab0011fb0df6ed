#include "TextSplitting.h"

#include "EngineMarkers.h"
#include "Quenra.h"
#include "TextFunctions.h"
#include "NumberText.h"
#include "WzQToken.h"
#include "WzQTokenKind.h"
#include "WzQTranslationTable.h"

#include <QList>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// One match in an untyped text: the inclusive character range and the token it becomes.
struct Cut
{
    qsizetype start = 0;
    qsizetype end = 0;
    int kind = TK_RAW;
    // Empty: the token keeps the cut characters without engine markers.
    QString text;
    QString secondText;
    bool usesUpBangs = false; // a "!" on either side of the cut disappears with it
};

// A matcher finds the first match in a text that starts fresh (after a cut, the remainder is
// such a text): any callable taking a QStringView and giving a std::optional<Cut>. The cutting
// code is a template over it, as it is called once for every cut and every untyped token.

// The text of one character. Most cuts are single ASCII characters (operators, brackets,
// letters), so their texts are shared rather than allocated for every token.
QString oneCharacterText(QChar c)
{
    static const auto ascii = [] {
        std::array<QString, 128> texts;
        for (std::size_t code = 0; code < texts.size(); ++code)
            texts[code] = QString(QChar(char16_t(code)));
        return texts;
    }();
    return c.unicode() < ascii.size() ? ascii[c.unicode()] : QString(c);
}

// Empty pieces are not made at all: the pass would remove them anyway.
void appendRawToken(QList<WzQToken *> &pieces, WzQTokenFactory &factory, QStringView text)
{
    if (text.isEmpty())
        return;
    WzQToken *token = factory.createToken(TK_RAW);
    token->text = text.toString();
    pieces.append(token);
}

void setCutToken(WzQToken *token, QStringView whole, const Cut &cut)
{
    if (cut.text.isEmpty()) {
        QString characters = whole.mid(cut.start, cut.end - cut.start + 1).toString();
        removeEngineMarkers(characters);
        token->setKindAndText(cut.kind, characters, QString(), WzQToken::NoModifier);
    } else {
        token->setKindAndText(cut.kind, cut.text, cut.secondText, WzQToken::NoModifier);
    }
}

// Cuts one untyped token at every match, the first of which is given, and appends the tokens
// that replace it to the pieces. The token itself becomes the first cut, as a cut in place would
// leave it; the untyped pieces around the cuts are new tokens.
template<typename Matcher>
void cutToken(WzQToken *token, WzQTokenFactory &factory, const Matcher &match, Cut firstCut,
    QList<WzQToken *> &pieces)
{
    const QString whole = token->text;
    QStringView rest(whole);
    bool first = true;
    for (std::optional<Cut> cut = std::move(firstCut); cut; cut = match(rest)) {
        // A match must consume at least one character so the scan always advances.
        if (cut->start < 0 || cut->end < cut->start || cut->end >= rest.size())
            break;
        QStringView left = rest.left(cut->start);
        QStringView right = rest.mid(cut->end + 1);
        if (cut->usesUpBangs) {
            if (left.endsWith(QLatin1Char('!')))
                left.chop(1);
            if (right.startsWith(QLatin1Char('!')))
                right = right.mid(1);
        }
        appendRawToken(pieces, factory, left);
        WzQToken *cutToken = first ? token : factory.createToken(cut->kind);
        first = false;
        setCutToken(cutToken, rest, *cut);
        pieces.append(cutToken);
        rest = right;
    }
    if (!first)
        appendRawToken(pieces, factory, rest);
}

template<typename Matcher>
void cutRawTokens(Quenra &equation, const Matcher &match)
{
    WzQTokenList &list = equation.rootList;
    // The list is built anew only from the first token that is cut; most passes cut nothing.
    QList<WzQToken *> result;
    bool cut = false;
    for (qsizetype i = 0; i < list.tokens.size(); ++i) {
        WzQToken *token = list.tokens.at(i);
        std::optional<Cut> firstCut;
        if (token && token->kind == TK_RAW)
            firstCut = match(token->text);
        // A first match that consumes nothing cuts nothing, as the loop in cutToken would stop.
        const bool cuts = firstCut && firstCut->start >= 0 && firstCut->end >= firstCut->start
            && firstCut->end < token->text.size();
        if (!cut && cuts) {
            cut = true;
            result.reserve(list.tokens.size() * 2 + 8);
            result.append(list.tokens.mid(0, i));
        }
        if (!cut)
            continue;
        if (cuts)
            cutToken(token, equation.factory, match, *std::move(firstCut), result);
        else
            result.append(token);
    }
    if (cut)
        list.tokens = result;
    removeEmptyRawTokens(list);
}

// A run opened by any of the characters and closed by the next one of them, or by the end. The
// delimiters are a few fixed marks, compared directly as every character of the text is.
template<std::size_t count>
auto runMatcher(std::array<char16_t, count> delimiters, int kind)
{
    const auto isDelimiter = [delimiters](QChar c) {
        return std::find(delimiters.begin(), delimiters.end(), c.unicode()) != delimiters.end();
    };
    return [isDelimiter, kind](QStringView text) -> std::optional<Cut> {
        const auto open = std::find_if(text.begin(), text.end(), isDelimiter);
        if (open == text.end())
            return std::nullopt;
        const qsizetype start = open - text.begin();
        const auto close = std::find_if(open + 1, text.end(), isDelimiter);
        const qsizetype end = close == text.end() ? text.size() - 1 : close - text.begin();
        return Cut {start, end, kind, QString(), QString(), false};
    };
}

Cut tableCut(const WzQTranslation &entry, qsizetype position)
{
    return Cut {position, position + entry.word.size() - 1, entry.kind, entry.replacement,
        entry.word, false};
}

bool isWordDelimiter(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0x00BB) || c == QLatin1Char('!');
}

} // namespace

void splitEquationTextRuns(Quenra &equation)
{
    cutRawTokens(equation,
        runMatcher(std::array {EngineMarker::EquationTextOpen, EngineMarker::EquationTextClose},
            TK_EQUATIONTEXT));
}

void splitQuotedRuns(Quenra &equation)
{
    cutRawTokens(equation,
        runMatcher(
            std::array {u'"', EngineMarker::TextRunOpen, EngineMarker::TextRunClose}, TK_QUOTED));
}

void applyTranslationTable(Quenra &equation, const WzQTranslationTable &table)
{
    cutRawTokens(equation, [&table](QStringView text) -> std::optional<Cut> {
        for (qsizetype position = 0; position < text.size(); ++position) {
            const int index = table.findPrefix(text.mid(position));
            if (index >= 0)
                return tableCut(table.entry(index), position);
        }
        return std::nullopt;
    });
}

void applyDelimitedTranslationTable(Quenra &equation, const WzQTranslationTable &table)
{
    cutRawTokens(equation, [&table](QStringView text) -> std::optional<Cut> {
        for (qsizetype position = 0; position < text.size(); ++position) {
            const int index = table.findPrefix(text.mid(position));
            if (index < 0)
                continue;
            const qsizetype after = position + table.entry(index).word.size();
            const QChar before = position == 0 ? QLatin1Char(' ') : text.at(position - 1);
            const QChar next = after >= text.size() ? QLatin1Char(' ') : text.at(after);
            if (isWordDelimiter(before) && isWordDelimiter(next)) {
                Cut cut = tableCut(table.entry(index), position);
                cut.usesUpBangs = true;
                return cut;
            }
        }
        return std::nullopt;
    });
}

void splitNumbers(Quenra &equation)
{
    const QChar decimalPoint = systemDecimalPoint();
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    cutRawTokens(equation, [&](QStringView text) -> std::optional<Cut> {
        qsizetype start = 0;
        while (start < text.size() && !isDigit(text.at(start)) && text.at(start) != decimalPoint)
            ++start;
        if (start >= text.size())
            return std::nullopt;
        bool pointTaken = false;
        qsizetype end = start;
        for (; end < text.size(); ++end) {
            const QChar c = text.at(end);
            if (c == decimalPoint && !pointTaken)
                pointTaken = true;
            else if (!isDigit(c))
                break;
        }
        --end;
        if (end > start && text.at(end) == QLatin1Char('.'))
            --end;
        if (end == start && text.at(start) == QLatin1Char('.'))
            return Cut {start, end, TK_QUOTED, QStringLiteral("."), QString(), false};
        return Cut {
            start, end, TK_NUMBER, text.mid(start, end - start + 1).toString(), QString(), false};
    });
}

void splitByCharacters(Quenra &equation, const QString &characters, int kind)
{
    if (characters.isEmpty())
        return;
    cutRawTokens(equation, [&](QStringView text) -> std::optional<Cut> {
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (characters.contains(text.at(i)))
                return Cut {i, i, kind, oneCharacterText(text.at(i)), QString(), false};
        }
        return std::nullopt;
    });
}

void splitByCharacterSets(Quenra &equation, const QList<std::pair<QString, int>> &sets)
{
    // Kinds of the ASCII characters looked up directly, the rest through the sets in order.
    std::array<int, 128> asciiKinds;
    asciiKinds.fill(-1);
    bool othersToo = false;
    for (auto it = sets.crbegin(); it != sets.crend(); ++it) {
        for (const QChar c : it->first) {
            if (c.unicode() < asciiKinds.size())
                asciiKinds[c.unicode()] = it->second;
            else
                othersToo = true;
        }
    }
    const auto kindOf = [&](QChar c) {
        if (c.unicode() < asciiKinds.size())
            return asciiKinds[c.unicode()];
        if (othersToo) {
            for (const auto &[characters, kind] : sets) {
                if (characters.contains(c))
                    return kind;
            }
        }
        return -1;
    };
    cutRawTokens(equation, [&](QStringView text) -> std::optional<Cut> {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const int kind = kindOf(text.at(i));
            if (kind >= 0)
                return Cut {i, i, kind, oneCharacterText(text.at(i)), QString(), false};
        }
        return std::nullopt;
    });
}

void removeEmptyRawTokens(WzQTokenList &list)
{
    list.tokens.removeIf([](const WzQToken *token) {
        return token && token->kind == TK_RAW && token->text.isEmpty();
    });
}

int findTranslationPrefix(const WzQTranslationTable &table, QStringView text)
{
    for (int i = 0; i < table.count(); ++i) {
        const QString &word = table.entry(i).word;
        if (!word.isEmpty() && text.startsWith(word))
            return static_cast<int>(word.size()) - 1;
    }
    return -1;
}

WzQTranslation translationEntryFor(const WzQTranslationTable &table, QString &text)
{
    for (int i = 0; i < table.count(); ++i) {
        const WzQTranslation &entry = table.entry(i);
        if (!entry.word.isEmpty() && text.startsWith(entry.word)) {
            text = entry.word;
            return entry;
        }
    }
    return WzQTranslation();
}
