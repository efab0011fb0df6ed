/*
 * Scales a component's count in 64 bits, so clamping sees the true product.
 */
#include "WzMMoleculeComponent.h"

#include <climits>

void WzMMoleculeComponent::multiplyCount(int factor)
{
    const qint64 product = qint64(m_count) * qint64(factor);
    m_count = int(qBound(qint64(INT_MIN), product, qint64(INT_MAX)));
}
