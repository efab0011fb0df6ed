#pragma once

#include "NumberText.h"
#include "TextFunctions.h"

#include <QString>

// Definitions and texts as typed under the system locale, and value texts as the tests compare
// them.

// The list separator and decimal point of the system locale.
inline QString typed(QString text)
{
    if (systemListSeparator() != u',') {
        text.replace(u',', systemListSeparator());
        text.replace(u'.', systemDecimalPoint());
    }
    return text;
}

// Only the list separator of the system locale; dots stay.
inline QString withSeparator(QString text)
{
    return text.replace(u',', systemListSeparator());
}

inline QString withoutMarkers(QString text)
{
    removeEngineMarkers(text);
    return text;
}
