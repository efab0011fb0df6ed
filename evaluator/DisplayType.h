#pragma once

#include <optional>

// How the evaluator shows a final value. Parameter records and the evaluator keep the type as
// its stored number, 0 to 6; a number outside that range is kept as it came and selects none.
enum class DisplayType : int
{
    Decimal = 0,
    Rounded = 1,
    Fixed = 2,
    Scientific = 3,
    Exact = 4,
    SignificantFigures = 5,
    ExactUnsimplified = 6,
};

constexpr bool isDisplayType(int code)
{
    return code >= int(DisplayType::Decimal) && code <= int(DisplayType::ExactUnsimplified);
}

constexpr bool isDisplayType(int code, DisplayType type)
{
    return code == int(type);
}

// Stepping the display style walks Decimal, Exact, Unsimplified Exact, Rounded, Fix, Scientific
// Notation, Significant Figures and back to Decimal. A number outside the range has no next
// type: the caller decides whether it stays or the walk starts again.
constexpr std::optional<DisplayType> nextDisplayType(int code)
{
    constexpr DisplayType cycle[] = {DisplayType::Decimal, DisplayType::Exact,
        DisplayType::ExactUnsimplified, DisplayType::Rounded, DisplayType::Fixed,
        DisplayType::Scientific, DisplayType::SignificantFigures};
    constexpr int count = int(sizeof cycle / sizeof cycle[0]);
    for (int i = 0; i < count; ++i) {
        if (int(cycle[i]) == code)
            return cycle[(i + 1) % count];
    }
    return std::nullopt;
}
