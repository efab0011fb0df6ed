#pragma once

#include <QList>

#include <cstddef>
#include <memory>
#include <vector>

class WzQToken;

// Makes and owns every token of one equation. Tokens die together in clear(), which every
// parse calls first, so no token pointer outlives the parse that made it. Tokens are large and
// a parse makes many, so they are made in blocks whose memory the next parse uses again.
class WzQTokenFactory
{
public:
    WzQTokenFactory();
    virtual ~WzQTokenFactory();

    WzQTokenFactory(const WzQTokenFactory &) = delete;
    WzQTokenFactory &operator=(const WzQTokenFactory &) = delete;

    // A new token of the kind with empty texts, no modifier and its measure flag set.
    // Never null.
    WzQToken *createToken(int kind);
    // Deletes every token made so far.
    void clear();

    int count() const { return static_cast<int>(m_tokens.size()); }

private:
    struct Block;

    QList<WzQToken *> m_tokens;
    std::vector<std::unique_ptr<Block>> m_blocks;
};
