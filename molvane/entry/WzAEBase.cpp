/*
 * Gives runs default bodies that do nothing and yield no remainder.
 */
#include "WzAEBase.h"

WzAEBase::~WzAEBase() = default;

void WzAEBase::reservedHook()
{
}

WzAEBase *WzAEBase::takeRemainder(int index)
{
    Q_UNUSED(index);
    return nullptr;
}
