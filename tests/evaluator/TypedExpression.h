#pragma once

#include "NumberText.h"

#include <QString>

// The expression as typed under the system locale: its list separator and decimal point.
inline QString typed(QString text)
{
    if (systemListSeparator() != u',') {
        text.replace(u',', systemListSeparator());
        text.replace(u'.', systemDecimalPoint());
    }
    return text;
}

// A decimal result text under the system locale.
inline QString shown(QString text)
{
    text.replace(u'.', systemDecimalPoint());
    return text;
}
