#pragma once

#include <QList>

class WzQToken;

// Makes and owns every token of one equation. Tokens die together in clear(), which every
// parse calls first, so no token pointer outlives the parse that made it.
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
    QList<WzQToken *> m_tokens;
};
