#pragma once

#include <QColor>
#include <QFont>

// One entry of an equation's format list: the font and colour that a token whose
// m_formatIndex points here is drawn with.
struct WzQFormat
{
    QFont font;
    QColor color;

    bool operator==(const WzQFormat &) const = default;
};
