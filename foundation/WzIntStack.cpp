/*
 * Bounds-checked push and pop, where m_count is both the size and the next free slot.
 */
#include "WzIntStack.h"

bool WzIntStack::push(int value)
{
    if (m_count >= capacity)
        return false;
    m_values[m_count++] = value;
    return true;
}

int WzIntStack::pop()
{
    if (m_count == 0)
        return 0;
    return m_values[--m_count];
}
