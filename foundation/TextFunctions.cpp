#include "TextFunctions.h"

#include "EngineMarkers.h"
#include "NumberText.h"

#include <QStringView>
#include <QUtf8StringView>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <vector>

namespace {

constexpr char16_t runOpen = EngineMarker::TextRunOpen;
constexpr char16_t runClose = EngineMarker::TextRunClose;
constexpr char16_t quotedStringPlaceholder = EngineMarker::QuotedString;
const QLatin1String listJoint("**&**");

bool isEngineMarker(QChar c)
{
    return std::find(
               std::begin(EngineMarker::Removed), std::end(EngineMarker::Removed), c.unicode())
        != std::end(EngineMarker::Removed);
}

void removeRunMarkers(QString &text)
{
    text.remove(QChar(runOpen));
    text.remove(QChar(runClose));
}

// Drops the characters marked for removal, in one pass.
void removeMarked(QString &text, const std::vector<bool> &removed)
{
    qsizetype kept = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!removed[size_t(i)])
            text[kept++] = text.at(i);
    }
    text.truncate(kept);
}

// What follows the quote at `open`: up to the next quote, or to the end when none closes it.
struct QuotedPart
{
    qsizetype close = -1;
    qsizetype length = 0;
    QString inner;
};

QuotedPart quotedPartAt(const QString &text, qsizetype open)
{
    QuotedPart part;
    part.close = text.indexOf(QLatin1Char('"'), open + 1);
    part.length = part.close >= 0 ? part.close - open - 1 : text.size() - open - 1;
    part.inner = text.mid(open + 1, part.length);
    removeRunMarkers(part.inner);
    return part;
}

template<typename View>
bool viewHolds(View list, QChar ch)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar c = list.at(i);
        if (c.isNull())
            return false;
        if (c == ch)
            return true;
    }
    return false;
}

bool onlyCharsBetween(const QString &text, char16_t first, char16_t last)
{
    return std::all_of(text.cbegin(), text.cend(),
        [first, last](QChar c) { return c.unicode() >= first && c.unicode() <= last; });
}

// Levenshtein distance, looking only at alignments within `band` positions of the diagonal;
// anything beyond the band counts as band + 1. A band as wide as the longer text is exact.
int bandedEditDistance(const QString &a, const QString &b, qsizetype band)
{
    const qsizetype rows = a.size();
    const qsizetype columns = b.size();
    const int beyond = static_cast<int>(std::min<qsizetype>(band + 1, 1 << 30));
    if (std::abs(rows - columns) > band)
        return beyond;
    std::vector<int> previous(columns + 1, beyond);
    std::vector<int> current(columns + 1, beyond);
    for (qsizetype j = 0; j <= std::min(columns, band); ++j)
        previous[j] = static_cast<int>(j);
    for (qsizetype i = 1; i <= rows; ++i) {
        const qsizetype low = std::max<qsizetype>(0, i - band);
        const qsizetype high = std::min(columns, i + band);
        // The cells just outside the band are read by this row and the next one.
        if (low > 0)
            current[low - 1] = beyond;
        if (high < columns)
            current[high + 1] = beyond;
        if (low == 0)
            current[0] = static_cast<int>(i);
        for (qsizetype j = std::max<qsizetype>(1, low); j <= high; ++j) {
            const int substitution = previous[j - 1] + (a.at(i - 1) == b.at(j - 1) ? 0 : 1);
            const int best = std::min({substitution, previous[j] + 1, current[j - 1] + 1});
            current[j] = std::min(best, beyond);
        }
        std::swap(previous, current);
    }
    return previous[columns];
}

QString comparableName(const QString &name)
{
    QString kept;
    kept.reserve(name.size());
    for (const QChar c : name.toUpper()) {
        const char16_t u = c.unicode();
        if (u == u' ' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z'))
            kept.append(c);
    }
    kept.replace(QLatin1String("SAINT "), QLatin1String("ST "));
    return kept;
}

// Removes the run markers just inside "&quot;" pairs: while a "&quot;" + U+2514 comes before a
// U+2518 + "&quot;", the first of each loses its marker. Taking a marker away can only bring
// the next marker of the same run into place, so both sides are walked once, run by run.
void removeQuotedRunMarkers(QString &text)
{
    const QLatin1String entity("&quot;");
    struct Run
    {
        qsizetype first; // position of the marker next to the entity
        qsizetype length; // markers in the run
    };
    QList<Run> opening;
    QList<Run> closing;
    for (qsizetype at = text.indexOf(entity); at >= 0; at = text.indexOf(entity, at + 1)) {
        qsizetype length = 0;
        for (qsizetype i = at + entity.size(); i < text.size() && text.at(i) == runOpen; ++i)
            ++length;
        if (length > 0)
            opening.append({at + entity.size(), length});
        length = 0;
        for (qsizetype i = at - 1; i >= 0 && text.at(i) == runClose; --i)
            ++length;
        if (length > 0)
            closing.append({at - 1, length});
    }

    std::vector<bool> removed(size_t(text.size()), false);
    qsizetype openRun = 0;
    qsizetype closeRun = 0;
    qsizetype openTaken = 0;
    qsizetype closeTaken = 0;
    while (openRun < opening.size() && closeRun < closing.size()) {
        const qsizetype openMarker = opening[openRun].first + openTaken;
        const qsizetype closeMarker = closing[closeRun].first - closeTaken;
        if (closeMarker < openMarker)
            break;
        removed[size_t(openMarker)] = true;
        removed[size_t(closeMarker)] = true;
        if (++openTaken == opening[openRun].length) {
            ++openRun;
            openTaken = 0;
        }
        if (++closeTaken == closing[closeRun].length) {
            ++closeRun;
            closeTaken = 0;
        }
    }
    removeMarked(text, removed);
}

// Flattens runs nested inside a run: the first U+2514, then each one after the run it opened,
// loses every run marker between itself and its partner (findMatchingClose). A partner depends
// on the double quotes counted from its opener on, so the partners are matched once for openers
// after an even and after an odd number of quotes, each with its own stack.
void flattenNestedRuns(QString &text)
{
    const qsizetype n = text.size();
    std::vector<qsizetype> partner(size_t(n), -1);
    std::vector<qsizetype> pending[2];
    int quoteParity = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"'))
            quoteParity ^= 1;
        else if (c == runOpen)
            pending[quoteParity].push_back(i);
        else if (c == runClose && !pending[quoteParity].empty()) {
            partner[size_t(pending[quoteParity].back())] = i;
            pending[quoteParity].pop_back();
        }
    }

    std::vector<bool> removed(size_t(n), false);
    for (qsizetype i = 0; i < n; ++i) {
        if (text.at(i) != runOpen)
            continue;
        const qsizetype close = partner[size_t(i)];
        if (close < i + 2)
            continue;
        for (qsizetype j = i + 1; j < close; ++j) {
            if (text.at(j) == runOpen || text.at(j) == runClose)
                removed[size_t(j)] = true;
        }
        i = close;
    }
    removeMarked(text, removed);
}

} // namespace

int findMatchingClose(int start, const QString &text, QChar open, QChar close)
{
    if (start < 0)
        return start;
    if (start >= text.size())
        return -1;
    if (text.at(start) != open)
        return start;
    int depth = 1;
    bool inQuotes = false;
    for (qsizetype i = start + 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            continue;
        }
        if (inQuotes)
            continue;
        if (c == open)
            ++depth;
        else if (c == close)
            --depth;
        if (depth == 0)
            return static_cast<int>(i);
    }
    return -1;
}

int findMatchingBrace(const QString &text, int start)
{
    return findMatchingClose(start, text, QLatin1Char('{'), QLatin1Char('}'));
}

int findMatchingParenthesis(const QString &text, int start)
{
    return findMatchingClose(start, text, QLatin1Char('('), QLatin1Char(')'));
}

int findMatchingSquareBracket(const QString &text, int start)
{
    return findMatchingClose(start, text, QLatin1Char('['), QLatin1Char(']'));
}

int findMatchingLightCorner(const QString &text, int start)
{
    return findMatchingClose(
        start, text, QChar(EngineMarker::EquationTextOpen), QChar(EngineMarker::EquationTextClose));
}

int findMatchingHeavyCorner(const QString &text, int start)
{
    return findMatchingClose(
        start, text, QChar(EngineMarker::ProtectedOpen), QChar(EngineMarker::ProtectedClose));
}

int findMatchingDoubleCorner(const QString &text, int start)
{
    return findMatchingClose(
        start, text, QChar(EngineMarker::DataBlockOpen), QChar(EngineMarker::DataBlockClose));
}

void keepLeadingChars(QString &text, const QString &allowed)
{
    const auto end = std::find_if(
        text.cbegin(), text.cend(), [&allowed](QChar c) { return !allowed.contains(c); });
    text.truncate(end - text.cbegin());
}

void keepOnlyChars(QString &text, const QString &allowed)
{
    text.removeIf([&allowed](QChar c) { return !allowed.contains(c); });
}

void chopTrailingCharsOf(QString &text, const QString &set)
{
    qsizetype end = text.size();
    while (end > 0 && set.contains(text.at(end - 1)))
        --end;
    text.truncate(end);
}

void chopTrailingChar(QString &text, QChar ch)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == ch)
        --end;
    text.truncate(end);
}

bool consistsOfChar(const QString &text, QChar ch)
{
    return std::all_of(text.cbegin(), text.cend(), [ch](QChar c) { return c == ch; });
}

bool charInList(QChar ch, QAnyStringView list)
{
    return list.visit([ch](auto view) {
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>) {
            // Plain ASCII lists need no decoding.
            if (ch.unicode() < 0x80) {
                for (const char byte : view) {
                    if (byte == '\0')
                        return false;
                    if (byte == static_cast<char>(ch.unicode()))
                        return true;
                }
                return false;
            }
            const QString decoded = view.toString();
            return viewHolds(QStringView(decoded), ch);
        } else {
            return viewHolds(view, ch);
        }
    });
}

bool isGreekChar(QChar ch)
{
    return ch.unicode() >= 0x0386 && ch.unicode() <= 0x03E2;
}

bool isLowerCaseLetters(const QString &text)
{
    return onlyCharsBetween(text, u'a', u'z');
}

bool isUpperCaseLetters(const QString &text)
{
    return onlyCharsBetween(text, u'A', u'Z');
}

QString capitalizeWords(const QString &text, bool everyWord)
{
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        if (i == 0 || (everyWord && result.at(i - 1) == QLatin1Char(' ')))
            result[i] = result.at(i).toUpper();
    }
    return result;
}

QString textBetween(const QString &text, const QString &start, const QString &end)
{
    const qsizetype from = text.indexOf(start);
    const qsizetype to = text.indexOf(end);
    if (from < 0 || to < 0 || to < from + start.size())
        return QString();
    return text.mid(from + start.size(), to - from - start.size());
}

void removeTagAt(QString &text, const QString &tagStart)
{
    if (tagStart.isEmpty())
        return;
    const qsizetype from = text.indexOf(tagStart);
    if (from < 0)
        return;
    const qsizetype close = text.indexOf(QLatin1Char('>'), from);
    if (close < 0)
        return;
    text.remove(from, close - from + 1);
}

void replaceInRangeFromEnd(
    QString &text, const QString &find, const QString &replacement, int from, int to)
{
    if (find.isEmpty())
        return;
    const qsizetype length = find.size();
    const qsizetype first = std::max(from, 0);
    const qsizetype last = std::min<qsizetype>(to, text.size()) - length;
    if (last < first)
        return;

    // Everything right of the position being tested, as earlier replacements left it, kept
    // reversed: a replacement takes characters off its front and puts others there, and each
    // test looks at no more than the length of `find`, so the walk stays linear in the text.
    std::vector<QChar> tail;
    tail.reserve(size_t(text.size() - last));
    for (qsizetype i = text.size() - 1; i > last; --i)
        tail.push_back(text.at(i));
    for (qsizetype p = last; p >= first; --p) {
        bool match = text.at(p) == find.at(0) && tail.size() >= size_t(length - 1);
        for (qsizetype k = 1; match && k < length; ++k)
            match = tail[tail.size() - size_t(k)] == find.at(k);
        if (match) {
            tail.resize(tail.size() - size_t(length - 1));
            for (qsizetype k = replacement.size() - 1; k >= 0; --k)
                tail.push_back(replacement.at(k));
        } else {
            tail.push_back(text.at(p));
        }
    }

    QString result = text.left(first);
    result.reserve(first + qsizetype(tail.size()));
    for (auto it = tail.crbegin(); it != tail.crend(); ++it)
        result.append(*it);
    text = result;
}

int editDistance(const QString &a, const QString &b)
{
    return bandedEditDistance(a, b, std::max(a.size(), b.size()));
}

bool nameDistance(const QString &a, const QString &b)
{
    // Only distances below 3 matter, so two cells either side of the diagonal suffice.
    return bandedEditDistance(comparableName(a), comparableName(b), 2) < 3;
}

void scaleRect(QRectF &rect, double factor)
{
    rect.setCoords(
        rect.left() * factor, rect.top() * factor, rect.right() * factor, rect.bottom() * factor);
}

void removeEngineMarkers(QString &text)
{
    text.removeIf(isEngineMarker);
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
}

QStringList extractQuotedStrings(QString &text)
{
    // Each pass copies the text once, so a text full of quotes costs no more than a plain one.
    QStringList strings;
    const QLatin1Char quote('"');

    // Quoted strings are cleaned of run markers where they stand.
    QString cleaned;
    cleaned.reserve(text.size());
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype open = text.indexOf(quote, from);
        if (open < 0)
            break;
        const QuotedPart part = quotedPartAt(text, open);
        strings.append(part.inner);
        cleaned.append(QStringView(text).mid(from, open + 1 - from));
        cleaned.append(part.inner);
        if (part.close < 0) {
            from = text.size();
            break;
        }
        cleaned.append(quote);
        from = part.close + 1;
    }
    cleaned.append(QStringView(text).mid(from));

    // Text runs are quoted strings too; every string leaves a placeholder behind.
    cleaned.replace(QChar(runOpen), quote);
    cleaned.replace(QChar(runClose), quote);
    QString placed;
    placed.reserve(cleaned.size());
    from = 0;
    while (from < cleaned.size()) {
        const qsizetype open = cleaned.indexOf(quote, from);
        if (open < 0)
            break;
        const QuotedPart part = quotedPartAt(cleaned, open);
        strings.append(part.inner);
        placed.append(QStringView(cleaned).mid(from, open - from));
        placed.append(QChar(quotedStringPlaceholder));
        from = part.close < 0 ? cleaned.size() : part.close + 1;
    }
    placed.append(QStringView(cleaned).mid(from));
    text = placed;
    return strings;
}

void substituteRunsFromList(QString &text, const QStringList &runs, QChar placeholder)
{
    // The placeholders that get a run are found in the text as it was given, so a placeholder
    // inside a run never takes the next run; the text is then rebuilt in one pass.
    QList<qsizetype> places;
    for (qsizetype at = text.lastIndexOf(placeholder); at >= 0 && places.size() < runs.size();
         at = at > 0 ? text.lastIndexOf(placeholder, at - 1) : -1)
        places.append(at);
    if (places.isEmpty())
        return;
    std::reverse(places.begin(), places.end());

    const qsizetype firstRun = runs.size() - places.size();
    QString result;
    qsizetype from = 0;
    for (qsizetype i = 0; i < places.size(); ++i) {
        result.append(QStringView(text).mid(from, places[i] - from));
        result.append(QChar(runOpen));
        result.append(runs.at(firstRun + i));
        result.append(QChar(runClose));
        from = places[i] + 1;
    }
    result.append(QStringView(text).mid(from));
    text = result;
}

void joinWithMarker(QStringList &list, const QStringList &runs)
{
    if (list.isEmpty())
        return;
    QString joined = list.join(listJoint);
    substituteRunsFromList(joined, runs, QChar(quotedStringPlaceholder));
    list = joined.split(listJoint, Qt::KeepEmptyParts);
}

void tidyQuotedRunMarkers(QString &text)
{
    removeQuotedRunMarkers(text);
    flattenNestedRuns(text);
}

QString bracketUnlessWrapped(const QString &text, QChar open, QChar close)
{
    if (text.contains(QLatin1Char('$')) || text.contains(QChar(EngineMarker::ValueOpen)))
        return text;
    if (text.startsWith(open) && findMatchingClose(0, text, open, close) == text.size() - 1)
        return text;
    return open + text + close;
}

QColor colorFromCssText(const QString &text)
{
    if (QColor::isValidColorName(text))
        return QColor::fromString(text);
    if (!text.startsWith(QLatin1String("rgba")))
        return QColor(Qt::black);
    QString inner = text;
    inner.remove(QLatin1String("rgba("));
    inner.remove(QLatin1Char(')'));
    const QStringList parts = inner.split(QLatin1Char(','));
    if (parts.size() != 4)
        return QColor(Qt::black);
    double components[4];
    for (int i = 0; i < 4; ++i) {
        const double value = textToNumber(parts.at(i), true);
        components[i] = i < 3 ? value / 255.0 : value;
        // A component that does not read or lies outside its range makes no colour.
        if (value == undefinedNumber || !(components[i] >= 0.0 && components[i] <= 1.0))
            return QColor(Qt::black);
    }
    return QColor::fromRgbF(components[0], components[1], components[2], components[3]);
}

QColor faintMarkerColor()
{
    QColor color;
    color.setRgbF(0.05f, 1.0f, 1.0f, 0.02f);
    return color;
}

QColor transparentColor()
{
    return QColor::fromRgbF(0, 0, 0, 0);
}

QColor opaqueWhiteColor()
{
    return QColor::fromRgbF(1, 1, 1, 1);
}

QFont defaultFont(int pointSize)
{
    return QFont(QStringLiteral("Times New Roman"), pointSize);
}
