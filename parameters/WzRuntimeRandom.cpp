#include "WzRuntimeRandom.h"

WzRuntimeRandom &WzRuntimeRandom::shared()
{
    static WzRuntimeRandom generator;
    return generator;
}

void WzRuntimeRandom::seed(unsigned int value)
{
    m_state = value;
}

int WzRuntimeRandom::next()
{
    // Unsigned arithmetic wraps modulo 2^32, exactly as the runtime's 32-bit state does.
    m_state = m_state * 214013u + 2531011u;
    return int((m_state >> 16) & 0x7fffu);
}
