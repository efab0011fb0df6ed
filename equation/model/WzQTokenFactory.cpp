#include "WzQTokenFactory.h"

#include "WzQToken.h"

#include <array>
#include <new>

namespace {
// A typical equation needs fewer tokens than this, so parsing rarely reallocates.
constexpr int initialReserve = 100;
// Tokens per block of memory.
constexpr int blockSize = 64;
// Blocks kept for the next parse after clear(); a text near the length bound needs far more,
// which are given back rather than held by an equation that goes back to typical lines.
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
    for (WzQToken *token : std::as_const(m_tokens))
        token->~WzQToken();
    m_tokens.clear();
    if (m_blocks.size() > keptBlocks)
        m_blocks.resize(keptBlocks);
}
