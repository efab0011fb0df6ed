#include "RemainingItems.h"

#include <algorithm>

namespace {

constexpr int wordBits = 64;
// Stands in the counts beyond the last word, so that the descent never goes there.
constexpr int unreachableCount = 0x7fffffff;

// The set bits of the word, counted in a few plain operations: the build targets processors
// without a population count instruction, where std::popcount calls out to a library.
int setBitCount(std::uint64_t word)
{
    word -= (word >> 1) & 0x5555555555555555u;
    word = (word & 0x3333333333333333u) + ((word >> 2) & 0x3333333333333333u);
    word = (word + (word >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return int((word * 0x0101010101010101u) >> 56);
}

// The bit of the word that is set at rank (from 0) among its set bits; the caller keeps rank
// below the word's count of set bits.
int setBitAt(std::uint64_t word, int rank)
{
    int at = 0;
    for (int width = wordBits / 2; width > 0; width /= 2) {
        const std::uint64_t low = word & ((std::uint64_t(1) << width) - 1);
        const int count = setBitCount(low);
        const bool high = rank >= count;
        rank -= high ? count : 0;
        word = high ? word >> width : low;
        at += high ? width : 0;
    }
    return at;
}

} // namespace

RemainingItems::RemainingItems(int count)
    : m_left(std::max(count, 0))
{
    const int words = (m_left + wordBits - 1) / wordBits;
    m_words.assign(size_t(words), ~std::uint64_t(0));
    if (m_left % wordBits != 0)
        m_words.back() = (std::uint64_t(1) << (m_left % wordBits)) - 1;
    m_topBit = words > 0 ? 1 : 0;
    while (m_topBit > 0 && m_topBit <= words / 2)
        m_topBit *= 2;
    // The descent reaches at most entry 2 * m_topBit - 1; the entries past the last word are
    // there only so that it needs no bounds test.
    m_wordCount = words;
    m_tree.assign(size_t(std::max(2 * m_topBit, words + 1)), unreachableCount);
    std::fill_n(m_tree.begin(), words + 1, 0);
    for (int i = 1; i <= words; ++i) {
        m_tree[size_t(i)] += setBitCount(m_words[size_t(i - 1)]);
        const int parent = i + (i & -i);
        if (parent <= words)
            m_tree[size_t(parent)] += m_tree[size_t(i)];
    }
}

int RemainingItems::takeAt(int rank)
{
    const int words = m_wordCount;
    int word = 0;
    int wanted = rank + 1;
    // Whether the descent goes right follows no pattern that branch prediction could learn, so
    // each step masks its way rather than branching on it.
    for (int step = m_topBit; step > 0; step /= 2) {
        const int count = m_tree[size_t(word + step)];
        const int right = -int(count < wanted);
        word += step & right;
        wanted -= count & right;
    }
    const int bit = setBitAt(m_words[size_t(word)], wanted - 1);
    m_words[size_t(word)] &= ~(std::uint64_t(1) << bit);
    for (int k = word + 1; k <= words; k += k & -k)
        m_tree[size_t(k)] -= 1;
    --m_left;
    return word * wordBits + bit;
}
