#include "WzQTokenFactory.h"

#include "WzQToken.h"

#include <algorithm>
#include <array>
#include <new>

namespace {
// A typical equation needs fewer tokens than this, so parsing rarely reallocates.
constexpr int initialReserve = 100;
// Tokens per block of memory.
constexpr int blockSize = 64;
// Blocks always kept for the next parse after clear(). Beyond these, clear() keeps as many as
// the tokens it deletes filled, so an equation edited near the length bound does not fault its
// memory in again at every parse, and one that goes back to typical lines gives the rest back
// at the clear after.
constexpr std::size_t keptBlocks = 64;
} // namespace

// Room for blockSize tokens, constructed and destroyed one by one by the factory.
struct WzQTokenFactory::Block
{
    struct alignas(WzQToken) Slot
    {
        std::byte bytes[sizeof(WzQToken)];
    };
    std::array<Slot, blockSize> places;
};

WzQTokenFactory::WzQTokenFactory()
{
    m_tokens.reserve(initialReserve);
}

WzQTokenFactory::~WzQTokenFactory()
{
    clear();
}

WzQToken *WzQTokenFactory::createToken(int kind)
{
    const std::size_t index = std::size_t(m_tokens.size());
    const std::size_t block = index / blockSize;
    if (block >= m_blocks.size())
        m_blocks.push_back(std::unique_ptr<Block>(new Block));
    void *place = m_blocks[block]->places[index % blockSize].bytes;
    auto *token = new (place) WzQToken;
    token->kind = kind;
    m_tokens.append(token);
    return token;
}

void WzQTokenFactory::clear()
{
    const std::size_t used = (std::size_t(m_tokens.size()) + blockSize - 1) / blockSize;
    for (WzQToken *token : std::as_const(m_tokens))
        token->~WzQToken();
    m_tokens.clear();
    const std::size_t kept = std::max(used, keptBlocks);
    if (m_blocks.size() > kept)
        m_blocks.resize(kept);
}
