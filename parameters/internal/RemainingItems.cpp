#include "RemainingItems.h"

#include <algorithm>
#include <array>

namespace {

constexpr int wordBits = 64;
// Stands in the counts beyond the last word, so that the descent never goes there.
constexpr int unreachableCount = 0x7fffffff;

constexpr std::uint64_t everyByte = 0x0101010101010101u;
constexpr std::uint64_t byteTops = 0x8080808080808080u;

// The set bits of each byte of the word, in that byte, counted in a few plain operations: the
// build targets processors without a population count instruction, where std::popcount calls
// out to a library.
std::uint64_t byteBitCounts(std::uint64_t word)
{
    word -= (word >> 1) & 0x5555555555555555u;
    word = (word & 0x3333333333333333u) + ((word >> 2) & 0x3333333333333333u);
    return (word + (word >> 4)) & 0x0f0f0f0f0f0f0f0fu;
}

int setBitCount(std::uint64_t word)
{
    return int((byteBitCounts(word) * everyByte) >> 56);
}

// Per byte value and rank, the bit of that byte that is set at that rank among its set bits.
constexpr std::array<std::array<std::uint8_t, 8>, 256> byteSetBits = [] {
    std::array<std::array<std::uint8_t, 8>, 256> table {};
    for (int value = 0; value < 256; ++value) {
        int rank = 0;
        for (int bit = 0; bit < 8; ++bit) {
            if (value & (1 << bit))
                table[size_t(value)][size_t(rank++)] = std::uint8_t(bit);
        }
    }
    return table;
}();

// The bit of the word that is set at rank (from 0) among its set bits; the caller keeps rank
// below the word's count of set bits. The byte that holds it is found from the running counts
// of all bytes at once, with no branch that depends on the bits.
int setBitAt(std::uint64_t word, int rank)
{
    // Byte b of running holds the set bits of bytes 0 to b, at most 64; those of the bytes
    // wholly before the wanted bit are at most rank.
    const std::uint64_t running = byteBitCounts(word) * everyByte;
    const std::uint64_t before
        = ((std::uint64_t(rank) * everyByte | byteTops) - running) & byteTops;
    const int byte = int(((before >> 7) * everyByte) >> 56);
    const int passed = byte == 0 ? 0 : int((running >> (8 * (byte - 1))) & 0xff);
    const std::uint64_t bits = (word >> (8 * byte)) & 0xff;
    return 8 * byte + byteSetBits[size_t(bits)][size_t(rank - passed)];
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
