#include "RemainingItems.h"

#include <algorithm>

RemainingItems::RemainingItems(int count)
    : m_left(std::max(count, 0))
{
    const int n = m_left;
    m_tree.assign(size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i) {
        m_tree[size_t(i)] += 1;
        const int parent = i + (i & -i);
        if (parent <= n)
            m_tree[size_t(parent)] += m_tree[size_t(i)];
    }
    m_topBit = n > 0 ? 1 : 0;
    while (m_topBit > 0 && m_topBit <= n / 2)
        m_topBit *= 2;
}

int RemainingItems::takeAt(int rank)
{
    const int n = int(m_tree.size()) - 1;
    int position = 0;
    int wanted = rank + 1;
    for (int step = m_topBit; step > 0; step /= 2) {
        const int next = position + step;
        if (next <= n && m_tree[size_t(next)] < wanted) {
            position = next;
            wanted -= m_tree[size_t(next)];
        }
    }
    for (int k = position + 1; k <= n; k += k & -k)
        m_tree[size_t(k)] -= 1;
    --m_left;
    return position;
}
