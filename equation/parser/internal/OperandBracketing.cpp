#include "OperandBracketing.h"

#include "CursorTokenList.h"
#include "EngineMarkers.h"
#include "Quenra.h"
#include "TokenSpans.h"
#include "WzQToken.h"
#include "WzQTokenKind.h"
#include "WzQTokenList.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <array>
#include <initializer_list>

using namespace TokenSpans;

namespace {

const QString valueCloseText = QString(QChar(EngineMarker::ValueClose));

void insertKind(CursorTokenList &list, int index, int kind, WzQTokenFactory &factory)
{
    list.insertNewToken(index, kind, factory);
}

// The few tokens that one step inserts, each at an index as it sees the list after the inserts
// before it; they go in, in order of their final places, when the step ends.
class BatchInsert
{
public:
    BatchInsert(CursorTokenList &list, WzQTokenFactory &factory)
        : m_list(list)
        , m_factory(factory)
        , m_count(list.count())
    {
    }

    BatchInsert(const BatchInsert &) = delete;
    BatchInsert &operator=(const BatchInsert &) = delete;

    ~BatchInsert() { commit(); }

    // The length of the list with the tokens added so far.
    int count() const { return m_count; }

    // As insertKind would insert now; returns the index the token takes (the list end at most).
    int add(int index, int kind)
    {
        const int at = qBound(0, index, m_count);
        for (int p = 0; p < m_placedCount; ++p) {
            if (m_placed[p].at >= at)
                ++m_placed[p].at;
        }
        WzQToken *token = m_factory.createToken(kind);
        if (kind == TK_POWER || kind == TK_BRACKETPOWER)
            token->text = QStringLiteral("^");
        m_placed[m_placedCount++] = {at, token};
        ++m_count;
        return at;
    }

private:
    struct Placed
    {
        int at = 0;
        WzQToken *token = nullptr;
    };

    void commit()
    {
        // At most four, at distinct places: sorted by insertion. In order of their final places,
        // each goes straight to its place.
        for (int p = 1; p < m_placedCount; ++p) {
            for (int q = p; q > 0 && m_placed[q].at < m_placed[q - 1].at; --q)
                std::swap(m_placed[q], m_placed[q - 1]);
        }
        for (int p = 0; p < m_placedCount; ++p)
            m_list.insert(m_placed[p].at, m_placed[p].token);
        m_placedCount = 0;
    }

    CursorTokenList &m_list;
    WzQTokenFactory &m_factory;
    int m_count;
    std::array<Placed, 4> m_placed {};
    int m_placedCount = 0;
};

// Bracket pairs that a pass has found by walking, kept up to date while the pass inserts
// tokens, so that walking to a close can step over a pair already known instead of through
// it. A chain of operators ("a/a/a/..." or a pasted list "1, 2, 3, ...") brackets its right
// side first; without the memo every sign would walk that whole side again.
class PairMemo
{
public:
    // The same answer as TokenSpans::matchingClose.
    int matchingClose(const CursorTokenList &list, int index)
    {
        const WzQToken *token = list.GetAt(index);
        if (!token)
            return -1;
        if (token->kind != TK_OPEN)
            return index;
        int depth = 0;
        qint64 &walked = walkedTokens();
        for (int i = index + 1; i < list.count(); ++i) {
            ++walked;
            const int kind = list.GetAt(i)->kind;
            if (kind == TK_OPEN) {
                // Inside a known pair the walk never meets a close at its own depth.
                const int known = knownClose(i);
                if (known >= 0)
                    i = known;
                else
                    ++depth;
            } else if (kind == TK_CLOSE) {
                if (depth == 0) {
                    remember(index, i);
                    return i;
                }
                --depth;
            }
        }
        return -1;
    }

    // A token went in at the index: pairs after it move along, a pair around it is dropped.
    void inserted(int index)
    {
        for (Pair &pair : m_pairs) {
            if (pair.open < 0)
                continue;
            if (index <= pair.open) {
                ++pair.open;
                ++pair.close;
            } else if (index <= pair.close) {
                pair.open = -1;
            }
        }
    }

private:
    struct Pair
    {
        int open = -1;
        int close = -1;
    };

    int knownClose(int open) const
    {
        for (const Pair &pair : m_pairs) {
            if (pair.open == open)
                return pair.close;
        }
        return -1;
    }

    void remember(int open, int close)
    {
        m_pairs[m_next] = Pair {open, close};
        m_next = (m_next + 1) % int(m_pairs.size());
    }

    std::array<Pair, 4> m_pairs {};
    int m_next = 0;
};

// Inserts as BatchInsert::add does and tells the memo.
void insertKind(BatchInsert &batch, int index, int kind, PairMemo &memo)
{
    memo.inserted(batch.add(index, kind));
}

bool isPower(const WzQToken *token)
{
    return hasKind(token, {TK_POWER, TK_BRACKETPOWER});
}

// A power inside an operand run is already followed by its wrapped exponent; the run takes the
// exponent group along, or the power would be cut off from its exponent. Returns the index
// after the group, or -1 when the token is not such a power.
int afterPowerGroup(const CursorTokenList &list, int index)
{
    if (!isPower(list.GetAt(index)) || !hasKind(list.GetAt(index + 1), TK_OPEN))
        return -1;
    const int close = matchingClose(list, index + 1);
    return close < 0 ? list.count() : close + 1;
}

// A factorial sign: the "!" of "5!", which the splits leave as untyped text.
bool isFactorial(const WzQToken *token)
{
    if (!hasKind(token, TK_RAW) || token->text.isEmpty())
        return false;
    for (const QChar c : token->text) {
        if (c != QLatin1Char('!'))
            return false;
    }
    return true;
}

// The index after the factorial signs from index on (index itself when there are none).
int afterFactorials(const CursorTokenList &list, int index)
{
    while (isFactorial(list.GetAt(index)))
        ++index;
    return index;
}

// Gives an operand pair the texts that hide it.
void markOperandPair(
    WzQToken *open, WzQToken *close, const QString &openText, const QString &closeText)
{
    if (hasKind(open, TK_OPEN))
        open->setText(openText);
    if (hasKind(close, TK_CLOSE))
        close->setText(closeText);
}

// Which keywords a pass brackets and how far their arguments reach.
struct ArgumentRules
{
    std::initializer_list<int> keywords;
    std::initializer_list<int> skipping;
    std::initializer_list<int> runKinds;
    std::initializer_list<int> powerKinds;
    std::initializer_list<int> functionRunKinds;
};

// The run of the first rule: an open takes everything up to its close along.
int keywordRunEnd(const CursorTokenList &list, int start, std::initializer_list<int> runKinds)
{
    int end = start;
    int depth = 0;
    while (const WzQToken *token = list.GetAt(end)) {
        if (depth > 0) {
            if (token->kind == TK_OPEN)
                ++depth;
            else if (token->kind == TK_CLOSE)
                --depth;
            ++end;
            continue;
        }
        if (!hasKind(token, runKinds))
            break;
        if (token->kind == TK_OPEN)
            ++depth;
        ++end;
    }
    return end;
}

// The run after a function's power. A typed open takes its whole group along, in both passes:
// ending the run inside the group would pair the close put after the run with the typed open
// and leave the typed close to the pair around the function ("sin^2 x(y)").
int functionRunEnd(const CursorTokenList &list, int start, const ArgumentRules &rules)
{
    int end = start;
    while (const WzQToken *token = list.GetAt(end)) {
        if (token->kind == TK_OPEN) {
            const int close = matchingClose(list, end);
            end = close < 0 ? list.count() : close + 1;
            continue;
        }
        if (!hasKind(token, rules.functionRunKinds))
            break;
        ++end;
    }
    return end;
}

// Wraps the run start..end-1 and then the keyword at index with it (the keyword stands before
// start). Returns nothing: the keyword ends up one place further on.
void wrapArgumentAndKeyword(
    CursorTokenList &list, int keyword, int start, int end, WzQTokenFactory &factory)
{
    BatchInsert batch(list, factory);
    batch.add(end, TK_CLOSE);
    batch.add(start, TK_OPEN);
    batch.add(end + 2, TK_CLOSE);
    batch.add(keyword, TK_OPEN);
}

// Wraps the keyword at index and the bracket group after it, which closes at close (-1 when
// unmatched: then only the open goes in).
void wrapKeywordAndGroup(CursorTokenList &list, int keyword, int close, WzQTokenFactory &factory)
{
    if (close >= 0)
        insertKind(list, close + 1, TK_CLOSE, factory);
    insertKind(list, keyword, TK_OPEN, factory);
}

// A function raised to a power (or given a base) before its argument: "sin^2 x", "log\2 8".
bool bracketPoweredFunction(
    CursorTokenList &list, int j, int next, const ArgumentRules &rules, WzQTokenFactory &factory)
{
    if (!hasKind(list.GetAt(j), TK_FUNCTION) || !hasKind(list.GetAt(next), rules.powerKinds)
        || !hasKind(list.GetAt(next + 1), TK_OPEN))
        return false;
    const int powerClose = matchingClose(list, next + 1);
    if (powerClose < 0)
        return false;
    const int argument = skipSpaces(list, powerClose + 1);
    if (hasKind(list.GetAt(argument), TK_OPEN)) {
        const int close = matchingClose(list, argument);
        insertKind(list, close < 0 ? list.count() : close + 1, TK_CLOSE, factory);
        insertKind(list, j, TK_OPEN, factory);
        return true;
    }
    wrapArgumentAndKeyword(list, j, powerClose + 1, functionRunEnd(list, argument, rules), factory);
    return true;
}

void bracketArguments(WzQTokenList &root, WzQTokenFactory &factory, const ArgumentRules &rules)
{
    // Only keywords and functions take arguments.
    if (!containsKind(root, rules.keywords) && !containsKind(root, {TK_FUNCTION}))
        return;
    // The walk goes from the start to the end and each step inserts around its keyword, beside
    // the cursor.
    CursorTokenList list(root.tokens);
    // The end of the last run of spaces walked through, while nothing has been inserted since:
    // every position inside the run skips to the same token, and a long run is walked once.
    int spacesFrom = -1;
    int spacesEnd = -1;
    for (int j = 0; j < list.count();) {
        list.moveCursor(j);
        const bool keyword = hasKind(list.GetAt(j), rules.keywords);
        if (j + 1 < spacesFrom || j + 1 > spacesEnd) {
            spacesFrom = j + 1;
            spacesEnd = skipSpaces(list, j + 1);
        }
        const int next = spacesEnd;
        const WzQToken *nextToken = list.GetAt(next);
        bool applied = false;
        // The argument group starts right after the keyword, so spaces typed before the
        // argument fall inside it: the grouping passes take the token after the keyword.
        if (keyword && !hasKind(nextToken, rules.skipping)) {
            // A keyword at the end or before an operator sign gets an empty argument.
            wrapArgumentAndKeyword(
                list, j, j + 1, keywordRunEnd(list, next, rules.runKinds), factory);
            applied = true;
        } else if (keyword && hasKind(nextToken, TK_OPEN)) {
            const int close = matchingClose(list, next);
            if (next > j + 1)
                wrapArgumentAndKeyword(
                    list, j, j + 1, close < 0 ? list.count() : close + 1, factory);
            else
                wrapKeywordAndGroup(list, j, close, factory);
            applied = true;
        } else {
            applied = bracketPoweredFunction(list, j, next, rules, factory);
        }
        if (applied)
            spacesFrom = spacesEnd = -1;
        j += applied ? 2 : 1;
    }
    root.tokens = list.tokens();
}

// Right operand of a two-operand sign at i: see bracketOperatorOperands.
void bracketRightOperand(
    CursorTokenList &list, int i, int operatorKind, WzQTokenFactory &factory, PairMemo &memo)
{
    const bool division = operatorKind == TK_DIVIDE;
    BatchInsert batch(list, factory);
    if (hasKind(list.GetAt(i + 1), TK_OPEN)) {
        const int close = memo.matchingClose(list, i + 1);
        if (close >= 0 && isPower(list.GetAt(close + 1))) {
            int end = close + 1;
            if (hasKind(list.GetAt(close + 2), TK_OPEN))
                end = memo.matchingClose(list, close + 2);
            if (end < 0) {
                insertKind(batch, batch.count(), TK_CLOSE, memo);
                insertKind(batch, batch.count(), TK_CLOSE, memo);
            } else {
                insertKind(batch, end + 1, TK_CLOSE, memo);
                insertKind(batch, end + 2, TK_CLOSE, memo);
            }
            insertKind(batch, i + 1, TK_OPEN, memo);
            return;
        }
        // A factorial binds tighter than the sign: "3/(n+1)!" divides by (n+1)!, whose
        // brackets stay drawn.
        const int factorialEnd = close >= 0 ? afterFactorials(list, close + 1) : -1;
        if (factorialEnd > close + 1) {
            insertKind(batch, factorialEnd, TK_CLOSE, memo);
            insertKind(batch, factorialEnd + 1, TK_CLOSE, memo);
            insertKind(batch, i + 1, TK_OPEN, memo);
            return;
        }
        markOperandPair(list.GetAt(i + 1), close >= 0 ? list.GetAt(close) : nullptr,
            division ? QStringLiteral("L") : QString(), division ? QStringLiteral("R") : QString());
        insertKind(batch, close >= 0 ? close + 1 : batch.count(), TK_CLOSE, memo);
        return;
    }
    int end = i + 1;
    while (const WzQToken *token = list.GetAt(end)) {
        const int afterGroup = afterPowerGroup(list, end);
        if (afterGroup >= 0) {
            end = afterGroup;
            continue;
        }
        const bool member
            = hasKind(token, {TK_NUMBER, TK_POWER, TK_UNIT, TK_GREEK, TK_VARIABLE, TK_BRACKETPOWER})
            || (end == i + 1 && token->kind == TK_SUBTRACT) || (end > i + 1 && isFactorial(token))
            || (operatorKind == TK_SEPARATOR && token->kind == TK_FRACTION);
        if (!member)
            break;
        ++end;
    }
    insertKind(batch, end, TK_CLOSE, memo);
    insertKind(batch, end + 1, TK_CLOSE, memo);
    insertKind(batch, i + 1, TK_OPEN, memo);
}

// Left operand of the sign at i; returns the sign's index afterwards.
int bracketLeftOperand(
    CursorTokenList &list, int i, int operatorKind, WzQTokenFactory &factory, PairMemo &memo)
{
    const bool division = operatorKind == TK_DIVIDE;
    const int open = matchingOpen(list, i - 1);
    BatchInsert batch(list, factory);
    // A close that nothing opens is no operand: the left operand is empty, as at the start,
    // so the close after the right operand still finds its open.
    if (i == 0 || (hasKind(list.GetAt(i - 1), TK_CLOSE) && open < 0)) {
        insertKind(batch, i, TK_CLOSE, memo);
        insertKind(batch, i, TK_OPEN, memo);
        insertKind(batch, i, TK_OPEN, memo);
        return i + 3;
    }
    if (open >= 0) {
        markOperandPair(list.GetAt(open), list.GetAt(i - 1),
            division ? QStringLiteral("R") : QString(), division ? QStringLiteral("L") : QString());
        insertKind(batch, open, TK_OPEN, memo);
        return i + 1;
    }
    int start = i;
    while (const WzQToken *token = list.GetAt(start - 1)) {
        // A substituted value joins the run whole, its minus and anything else it holds
        // included. Cutting the run inside the value, or taking its open marker while the sign
        // stands inside it ("├1/2┤"), would pair the inserted brackets with the markers.
        if (token->kind == TK_CLOSE && token->text == valueCloseText) {
            const int valueOpen = matchingOpen(list, start - 1);
            if (valueOpen < 0)
                break;
            start = valueOpen;
            continue;
        }
        // A factorial keeps what it applies to: "5!/3" and "(n+1)!/n!" have their numerators.
        if (isFactorial(token)) {
            --start;
            const int factorialOpen = matchingOpen(list, start - 1);
            if (factorialOpen >= 0) {
                start = factorialOpen;
                break;
            }
            continue;
        }
        const bool member
            = hasKind(token, {TK_NUMBER, TK_POWER, TK_UNIT, TK_GREEK, TK_VARIABLE, TK_BRACKETPOWER})
            || (operatorKind == TK_SEPARATOR && hasKind(token, {TK_FRACTION, TK_SUBTRACT}));
        if (!member)
            break;
        --start;
    }
    insertKind(batch, i, TK_CLOSE, memo);
    insertKind(batch, start, TK_OPEN, memo);
    insertKind(batch, start, TK_OPEN, memo);
    return i + 3;
}

void bracketOperatorOperandsAt(
    WzQTokenList &list, int operatorKind, WzQTokenFactory &factory, int depth)
{
    if (depth >= WzQTokenList::maxNestingDepth || list.isEmpty())
        return;
    if (!containsKind(list, {operatorKind})) {
        for (int i = list.count() - 1; i >= 0; --i) {
            for (WzQTokenList &child : list.GetAt(i)->m_tokenlist)
                bracketOperatorOperandsAt(child, operatorKind, factory, depth + 1);
        }
        return;
    }
    // The walk goes from the end to the start and each step inserts around its sign, beside the
    // cursor, and after the bracketed rest, at the end of a chain.
    CursorTokenList edited(list.tokens);
    PairMemo memo;
    for (int i = edited.count() - 1; i >= 0; --i) {
        WzQToken *token = edited.GetAt(i);
        if (!token)
            continue;
        if (token->kind != operatorKind) {
            for (WzQTokenList &child : token->m_tokenlist)
                bracketOperatorOperandsAt(child, operatorKind, factory, depth + 1);
            continue;
        }
        edited.moveCursor(i);
        bracketRightOperand(edited, i, operatorKind, factory, memo);
        i = bracketLeftOperand(edited, i, operatorKind, factory, memo);
    }
    list.tokens = edited.tokens();
}

// A run of exponent tokens walked before, token by token without stepping over a group:
// [from, end) are members and end is the first token that is not. A walk that starts at an
// operand inside it ends at the same place, so a tower "2^2^2^..." is walked once, not once per
// power. The closes put at the end for the run stand first after it.
struct ExponentRunMemo
{
    int from = -1;
    int end = -1;
    int closes = 0;

    // A token went in at the index: a run after it moves along; a token inside it ends the memo.
    // One at the end stays outside the run (the passes insert only closes there, which end a
    // run as the token after it did).
    void inserted(int index)
    {
        if (index <= from) {
            ++from;
            ++end;
        } else if (index < end) {
            *this = ExponentRunMemo {};
        }
    }
};

// The closes of the opens from one place in the list on, found in one walk and kept until the
// list changes. A tower of bracketed powers ("2^(2^(2^(...)))") asks for the close of each of
// its opens in turn; walking to each one again would take time quadratic in the tower's height.
class CloseCache
{
public:
    // The token TokenSpans::matchingClose finds for the open at the index (the token itself when
    // it is no open, null when nothing balances it or the index is outside the list).
    WzQToken *closeOf(const CursorTokenList &list, int index)
    {
        WzQToken *open = list.GetAt(index);
        if (!open || open->kind != TK_OPEN)
            return open;
        // Walks forwards from an open only ever see what follows it, so one walk from an earlier
        // place gives the same pairs.
        if (!m_valid || index < m_from)
            fill(list, index);
        return m_closes.value(open, nullptr);
    }

    // The list changed: pairs found before may no longer hold.
    void invalidate() { m_valid = false; }

private:
    void fill(const CursorTokenList &list, int from)
    {
        m_closes.clear();
        QList<WzQToken *> opens;
        qint64 &walked = walkedTokens();
        for (int i = from; i < list.count(); ++i) {
            ++walked;
            WzQToken *token = list.GetAt(i);
            if (token->kind == TK_OPEN) {
                opens.append(token);
            } else if (token->kind == TK_CLOSE && !opens.isEmpty()) {
                m_closes.insert(opens.takeLast(), token);
            }
        }
        m_from = from;
        m_valid = true;
    }

    QHash<const WzQToken *, WzQToken *> m_closes;
    int m_from = 0;
    bool m_valid = false;
};

bool isExponentOperand(const WzQToken *token)
{
    return hasKind(token, {TK_NUMBER, TK_UNIT, TK_GREEK, TK_VARIABLE});
}

// Where the close after the exponent or subscript run that starts at start goes: the end of the
// run. A minus leads the run when an operand follows it: "2^-2" is 2 to the power -2 and
// "e^-(x+1)" takes the whole group, where the minus would otherwise be left outside with an empty
// exponent. On a run walked before, the closes already put at its end for it are alike and
// untouched (no open stands inside the run for a close to be paired with), so the new one goes
// after them, which gives the same list without shifting them: a tower's closes pile up there.
int exponentClosePlace(const CursorTokenList &list, int start, ExponentRunMemo &memo)
{
    int first = start;
    if (hasKind(list.GetAt(start), TK_SUBTRACT)) {
        if (hasKind(list.GetAt(start + 1), TK_OPEN)) {
            const int close = matchingClose(list, start + 1);
            if (close >= 0)
                return close + 1;
        } else if (isExponentOperand(list.GetAt(start + 1))) {
            first = start + 1;
        }
    }
    if (first >= memo.from && first < memo.end && isExponentOperand(list.GetAt(first))) {
        memo.from = first;
        return memo.end + memo.closes++;
    }
    int end = first;
    bool steppedOverGroup = false;
    qint64 &walked = walkedTokens();
    while (const WzQToken *token = list.GetAt(end)) {
        ++walked;
        if (end > first) {
            const int afterGroup = afterPowerGroup(list, end);
            if (afterGroup >= 0) {
                end = afterGroup;
                steppedOverGroup = true;
                continue;
            }
        }
        const bool member = isExponentOperand(token) || (end > first && isPower(token));
        if (!member)
            break;
        ++end;
    }
    memo = steppedOverGroup ? ExponentRunMemo {} : ExponentRunMemo {first, end, 1};
    return end;
}
} // namespace

void pairAbsoluteBars(Quenra &equation)
{
    WzQTokenList &list = equation.rootList;
    int bars = 0;
    for (const WzQToken *token : std::as_const(list.tokens))
        bars += hasKind(token, TK_ABS) ? 1 : 0;
    if (bars < 2)
        return;
    int depth = 0;
    bool lastClosed = true;
    int previousKind = TK_ERROR;
    for (WzQToken *token : std::as_const(list.tokens)) {
        const int kind = token->kind;
        if (kind == TK_ABS) {
            bool opens = depth == 0;
            if (!opens && previousKind == TK_ABS)
                opens = !lastClosed;
            if (opens) {
                ++depth;
                lastClosed = false;
            } else {
                --depth;
                lastClosed = true;
            }
            token->setKindAndText(
                opens ? TK_OPEN : TK_CLOSE, QStringLiteral("|"), QString(), WzQToken::NoModifier);
        }
        previousKind = kind;
    }
}

void bracketExponentsAndSubscripts(Quenra &equation)
{
    if (!containsKind(equation.rootList, {TK_POWER, TK_BRACKETPOWER, TK_SUBSCRIPT}))
        return;
    // The walk goes from the start to the end; each step inserts an open beside the cursor and
    // a close at the end of its run.
    CursorTokenList list(equation.rootList.tokens);
    ExponentRunMemo memo;
    CloseCache closes;
    for (int i = 0; i < list.count() - 1; ++i) {
        if (!hasKind(list.GetAt(i), {TK_POWER, TK_BRACKETPOWER, TK_SUBSCRIPT}))
            continue;
        if (hasKind(list.GetAt(i + 1), TK_OPEN)) {
            markArgumentBrackets(list.GetAt(i + 1), closes.closeOf(list, i + 1));
            continue;
        }
        list.moveCursor(i + 1);
        const int closeAt = exponentClosePlace(list, i + 1, memo);
        closes.invalidate();
        BatchInsert batch(list, equation.factory);
        memo.inserted(batch.add(closeAt, TK_CLOSE));
        memo.inserted(batch.add(i + 1, TK_OPEN));
    }
    equation.rootList.tokens = list.tokens();
}

void bracketSqrtArguments(Quenra &equation)
{
    static const ArgumentRules rules {
        {TK_SQRT},
        {TK_POWER, TK_OPEN, TK_SUBSCRIPT},
        {TK_NUMBER, TK_POWER, TK_UNIT, TK_GREEK, TK_OPEN, TK_VARIABLE, TK_BRACKETPOWER},
        {TK_POWER, TK_BRACKETPOWER},
        {TK_NUMBER, TK_POWER, TK_UNIT, TK_GREEK, TK_VARIABLE, TK_BRACKETPOWER},
    };
    bracketArguments(equation.rootList, equation.factory, rules);
}

void bracketKeywordArguments(Quenra &equation)
{
    static const ArgumentRules rules {
        {TK_FUNCTION, TK_ARCSINCOSTAN, TK_ARC, TK_CANCEL, TK_STRIKE, TK_CROSS, TK_UNDERLINE,
            TK_DOUBLEUNDERLINE, TK_ARCUNDER, TK_BRACEUNDER, TK_BRACEOVER, TK_BRACKETUNDER,
            TK_BRACKETOVER, TK_BOX, TK_DBOX, TK_TEXTOVER, TK_TEXTUNDER, TK_TABLE, TK_TABLEC,
            TK_TABLER, TK_TABLEL, TK_TABLEN, TK_GRID, TK_GRIDC, TK_GRIDR, TK_GRIDL, TK_GRIDN,
            TK_LABELMATRIX, TK_RLABELMATRIX, TK_MATRIXNEW, TK_MATRIXC, TK_MATRIXR, TK_MATRIXL,
            TK_MATRIXN},
        {TK_POWER, TK_OPEN, TK_SUBSCRIPT, TK_BRACKETPOWER},
        {TK_NUMBER, TK_POWER, TK_UNIT, TK_GREEK, TK_OPEN, TK_VARIABLE, TK_BRACKETPOWER, TK_ROOT},
        {TK_POWER, TK_BRACKETPOWER, TK_SUBSCRIPT},
        {TK_NUMBER, TK_POWER, TK_UNIT, TK_GREEK, TK_VARIABLE, TK_BRACKETPOWER},
    };
    bracketArguments(equation.rootList, equation.factory, rules);
}

void bracketBigOperators(Quenra &equation)
{
    if (!containsKind(equation.rootList, {TK_CODEDRAW2, TK_INTEGRAL, TK_LIMIT}))
        return;
    // The walk goes from the start to the end; each step inserts around its operator, beside
    // the cursor.
    CursorTokenList list(equation.rootList.tokens);
    WzQTokenFactory &factory = equation.factory;
    for (int j = 0; j < list.count();) {
        if (!hasKind(list.GetAt(j), {TK_CODEDRAW2, TK_INTEGRAL, TK_LIMIT})) {
            ++j;
            continue;
        }
        list.moveCursor(j);
        if (!hasKind(list.GetAt(j + 1), TK_OPEN)) {
            insertKind(list, j + 1, TK_CLOSE, factory);
            insertKind(list, j + 2, TK_NOSPACE, factory);
        } else {
            const int close = matchingClose(list, j + 1);
            if (close >= 0)
                insertKind(list, close + 1, TK_CLOSE, factory);
        }
        insertKind(list, j, TK_OPEN, factory);
        j += 2;
    }
    equation.rootList.tokens = list.tokens();
}

void bracketOperatorOperands(WzQTokenList &list, int operatorKind, WzQTokenFactory &factory)
{
    bracketOperatorOperandsAt(list, operatorKind, factory, 0);
}

void bracketBinaryKeywordOperands(Quenra &equation)
{
    if (!containsKind(equation.rootList, {TK_ROOT, TK_LONGDIV, TK_COMBINATION, TK_PERMUTATION}))
        return;
    // The walk goes from the end to the start; each step inserts around its operator, beside
    // the cursor. The right operand of one is often the bracketed rest of a chain ("2root 2root
    // ..."), whose pair the memo knows.
    CursorTokenList list(equation.rootList.tokens);
    WzQTokenFactory &factory = equation.factory;
    PairMemo memo;
    const auto put = [&](int index, int kind) {
        insertKind(list, index, kind, factory);
        memo.inserted(qBound(0, index, list.count() - 1));
    };
    for (int i = list.count() - 1; i >= 0; --i) {
        if (!hasKind(list.GetAt(i), {TK_ROOT, TK_LONGDIV, TK_COMBINATION, TK_PERMUTATION}))
            continue;
        list.moveCursor(i);
        int start = i;
        int op = i;
        const WzQToken *previous = list.GetAt(i - 1);
        if (i == 0) {
            put(0, TK_CLOSE);
            put(0, TK_OPEN);
            start = 0;
            op = 2;
        } else if (hasKind(previous, {TK_NUMBER, TK_UNIT, TK_GREEK, TK_VARIABLE})) {
            put(i, TK_CLOSE);
            put(i - 1, TK_OPEN);
            start = i - 1;
            op = i + 2;
        } else if (hasKind(previous, TK_DIVIDE)) {
            put(i, TK_CLOSE);
            put(i, TK_OPEN);
            start = i;
            op = i + 2;
        } else if (hasKind(previous, TK_CLOSE)) {
            start = qMax(matchingOpen(list, i - 1), 0);
        }

        const WzQToken *next = list.GetAt(op + 1);
        if (hasKind(next, TK_OPEN)) {
            const int close = memo.matchingClose(list, op + 1);
            if (close >= 0)
                put(close + 1, TK_CLOSE);
            put(start, TK_OPEN);
            ++op;
        } else if (!isPower(next)) {
            int first = skipSpaces(list, op + 1);
            int end = first;
            if (hasKind(list.GetAt(first), TK_OPEN)) {
                const int close = memo.matchingClose(list, first);
                end = close < 0 ? list.count() : close + 1;
            } else {
                while (hasKind(list.GetAt(end), {TK_NUMBER, TK_UNIT, TK_GREEK, TK_VARIABLE}))
                    ++end;
            }
            // Spaces before an empty operand stay outside it.
            if (end == first)
                end = op + 1;
            BatchInsert batch(list, factory);
            memo.inserted(batch.add(end, TK_CLOSE));
            memo.inserted(batch.add(op + 1, TK_OPEN));
            memo.inserted(batch.add(end + 2, TK_CLOSE));
            memo.inserted(batch.add(start, TK_OPEN));
            ++op;
        }
        i = op;
    }
    equation.rootList.tokens = list.tokens();
}
