/*
 * Splits one token list at a cursor into two queues and maps each index onto the right half, so
 * that edits beside the cursor shift few tokens or none. A pass copies its tokens in, moves the
 * cursor to the place it is about to edit, inserts or takes tokens there and reads the joined list
 * back at the end. moveCursor, insert and take add their shifts to the counter
 * TokenSpans::movedTokens(). Tokens are plain pointers here and are not deleted when they are
 * taken out.
 */
#include "CursorTokenList.h"

#include "TokenSpans.h"
#include "WzQToken.h"
#include "WzQTokenFactory.h"
#include "WzQTokenKind.h"

#include <QtGlobal>

#include <algorithm>

namespace {

// Shifts that putting one token in or taking count tokens out at offset costs a double-ended
// queue: it moves the shorter side.
qint64 queueShift(std::size_t size, std::size_t offset, std::size_t count)
{
    // With 10 tokens, taking 1 out at offset 7 leaves 7 before it and 2 after it, so the cost is
    // 2.
    return qint64(std::min(offset, size - offset - count));
}

} // namespace

CursorTokenList::CursorTokenList(const QList<WzQToken *> &tokens)
    : m_before(tokens.cbegin(), tokens.cend())
{
}

QList<WzQToken *> CursorTokenList::tokens() const
{
    QList<WzQToken *> joined;
    joined.reserve(count());
    joined.append(QList<WzQToken *>(m_before.cbegin(), m_before.cend()));
    joined.append(QList<WzQToken *>(m_after.cbegin(), m_after.cend()));
    return joined;
}

void CursorTokenList::SetAt(int index, WzQToken *token)
{
    if (index < 0 || index >= count())
        return;
    if (index < cursor())
        m_before[std::size_t(index)] = token;
    else
        m_after[std::size_t(index - cursor())] = token;
}

QList<WzQToken *> CursorTokenList::mid(int first, int length) const
{
    const int begin = std::max(first, 0);
    // The end is counted from the unclamped first, so mid(-2, 5) gives tokens 0 to 2, not five
    // tokens.
    const int end = std::min(first + std::max(length, 0), count());
    QList<WzQToken *> span;
    span.reserve(std::max(end - begin, 0));
    for (int i = begin; i < end; ++i)
        span.append(GetAt(i));
    return span;
}

void CursorTokenList::moveCursor(int index)
{
    index = qBound(0, index, count());
    TokenSpans::movedTokens() += std::abs(index - cursor());
    while (cursor() < index) {
        m_before.push_back(m_after.front());
        m_after.pop_front();
    }
    while (cursor() > index) {
        m_after.push_front(m_before.back());
        m_before.pop_back();
    }
}

void CursorTokenList::insert(int index, WzQToken *token)
{
    index = qBound(0, index, count());
    // An index equal to the cursor goes to the back of m_before, which shifts nothing; the cursor
    // then stands after the new token.
    if (index <= cursor()) {
        const std::size_t offset = std::size_t(index);
        TokenSpans::movedTokens() += queueShift(m_before.size() + 1, offset, 1);
        m_before.insert(m_before.begin() + qsizetype(offset), token);
    } else {
        const std::size_t offset = std::size_t(index - cursor());
        TokenSpans::movedTokens() += queueShift(m_after.size() + 1, offset, 1);
        m_after.insert(m_after.begin() + qsizetype(offset), token);
    }
}

WzQToken *CursorTokenList::insertNewToken(int index, int kind, WzQTokenFactory &factory)
{
    WzQToken *token = factory.createToken(kind);
    if (kind == TK_POWER || kind == TK_BRACKETPOWER)
        token->text = QStringLiteral("^");
    insert(index, token);
    return token;
}

QList<WzQToken *> CursorTokenList::take(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, count() - 1);
    if (first > last)
        return {};
    // A span across the cursor is taken from behind it.
    if (first < cursor() && last >= cursor())
        moveCursor(first);
    // A span that crossed the cursor now starts at it, so it lies wholly in m_after at offset 0.
    const bool before = last < cursor();
    std::deque<WzQToken *> &queue = before ? m_before : m_after;
    const std::size_t offset = std::size_t(before ? first : first - cursor());
    const std::size_t length = std::size_t(last - first + 1);
    TokenSpans::movedTokens() += queueShift(queue.size(), offset, length);
    const auto begin = queue.begin() + qsizetype(offset);
    const auto end = begin + qsizetype(length);
    QList<WzQToken *> taken(begin, end);
    queue.erase(begin, end);
    return taken;
}
