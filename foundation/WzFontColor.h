#pragma once

#include <QColor>
#include <QFont>

// A font with its colour, as the entry document keeps each run of text. The colour stays
// invalid ("not set") until a style gives one, so callers can tell an inherited colour apart.
struct WzFontColor
{
    WzFontColor();

    bool operator==(const WzFontColor &other) const = default;

    QFont font;
    QColor color;
};
