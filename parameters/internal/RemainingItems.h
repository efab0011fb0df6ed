#pragma once

#include <vector>

// Positions 0 to count - 1 from which the one at a given rank among those still left is taken
// out, in log(count) steps each: a tree of counts over the positions. Taking items out of a list
// one by one shifts the rest of it each time, which long lists and big decks cannot afford; the
// positions come out in exactly the order that removal gives.
class RemainingItems
{
public:
    explicit RemainingItems(int count);

    int size() const { return m_left; }
    // Takes out the position at rank (from 0) among those left; the caller keeps
    // 0 <= rank < size().
    int takeAt(int rank);

private:
    // Entry k (from 1) counts the positions left in the k & -k positions ending at k - 1.
    std::vector<int> m_tree;
    int m_topBit = 0;
    int m_left = 0;
};
