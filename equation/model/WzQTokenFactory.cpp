#include "WzQTokenFactory.h"

#include "WzQToken.h"

namespace {
// A typical equation needs fewer tokens than this, so parsing rarely reallocates.
constexpr int initialReserve = 100;
} // namespace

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
    auto *token = new WzQToken;
    token->kind = kind;
    m_tokens.append(token);
    return token;
}

void WzQTokenFactory::clear()
{
    for (WzQToken *token : std::as_const(m_tokens))
        delete token;
    m_tokens.clear();
}
