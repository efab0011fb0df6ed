#pragma once

// typed(): definitions as typed under the system locale, shared with the evaluator's tests.
#include "../evaluator/TypedExpression.h"
#include "NumberText.h"
#include "TextFunctions.h"

#include <QString>

// Only the list separator of the system locale; dots stay (as in "..." selectors).
inline QString withSeparator(QString text)
{
    return text.replace(u',', systemListSeparator());
}

inline QString withoutMarkers(QString text)
{
    removeEngineMarkers(text);
    return text;
}
