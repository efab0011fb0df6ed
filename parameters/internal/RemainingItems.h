#pragma once

#include <cstdint>
#include <vector>

// Positions 0 to count - 1 from which the one at a given rank among those still left is taken
// out, in log(count) steps each. Taking items out of a list one by one shifts the rest of it
// each time, which long lists and big decks cannot afford; the positions come out in exactly
// the order that removal gives.
class RemainingItems
{
public:
    explicit RemainingItems(int count);

    int size() const { return m_left; }
    // Takes out the position at rank (from 0) among those left; the caller keeps
    // 0 <= rank < size().
    int takeAt(int rank);

private:
    // One bit per position still left, 64 positions to a word. A shuffle of two hundred
    // thousand values keeps these and the counts below within a few dozen kilobytes, near the
    // processor, where a count per position would be looked up far from it at every step.
    std::vector<std::uint64_t> m_words;
    int m_wordCount = 0;
    // Entry k (from 1) counts the positions left in the k & -k words ending at word k - 1.
    std::vector<int> m_tree;
    int m_topBit = 0;
    int m_left = 0;
};
