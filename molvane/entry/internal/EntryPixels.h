#pragma once

#include "IntegerMaths.h"

#include <limits>

// Positions and widths of the entry document become whole pixels by truncation. A width from a
// damaged text may be beyond any int, or not a number; it saturates instead of overflowing.
inline int truncatedPixels(double value)
{
    constexpr int largest = std::numeric_limits<int>::max();
    return IntegerMaths::truncatedToInt(value, value > 0 ? largest : value < 0 ? -largest : 0);
}
