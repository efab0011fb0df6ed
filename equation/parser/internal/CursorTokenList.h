#pragma once

#include <QList>

#include <deque>

class WzQToken;
class WzQTokenFactory;

// A token list for a pass that edits it near a place that moves along the list (the cursor) and
// near its ends. The tokens before and after the cursor are held in two double-ended queues, so a
// token put in or taken out there shifts only the tokens between it and the nearer end of its
// queue. One array shifts the whole rest of the list instead, which a long chain of operators
// pays for once per operator. Indexes count through the whole list, as in WzQTokenList.
class CursorTokenList
{
public:
    // The tokens in order, the cursor at the end.
    explicit CursorTokenList(const QList<WzQToken *> &tokens);

    // The tokens in order.
    QList<WzQToken *> tokens() const;

    int count() const { return static_cast<int>(m_before.size() + m_after.size()); }
    // The token at the index, or null outside the list. Inline: the passes over this list ask
    // for most tokens several times.
    WzQToken *GetAt(int index) const
    {
        if (index < 0 || index >= count())
            return nullptr;
        if (index < cursor())
            return m_before[std::size_t(index)];
        return m_after[std::size_t(index - cursor())];
    }
    // Replaces the pointer at a valid index.
    void SetAt(int index, WzQToken *token);
    // The tokens first to first + length - 1, clamped to the list.
    QList<WzQToken *> mid(int first, int length) const;

    // Moves the cursor before the token at the index (clamped to the list).
    void moveCursor(int index);
    // Inserts before the index; an index past the end appends, one before the start prepends.
    void insert(int index, WzQToken *token);
    // Creates a token of the kind ("^" as text for the two power kinds) and inserts it as insert
    // does. Returns the new token.
    WzQToken *insertNewToken(int index, int kind, WzQTokenFactory &factory);
    // Takes the tokens first to last (inclusive, clamped to the list) out and returns them.
    QList<WzQToken *> take(int first, int last);

private:
    int cursor() const { return static_cast<int>(m_before.size()); }

    std::deque<WzQToken *> m_before;
    std::deque<WzQToken *> m_after;
};
