#pragma once

#include "WzQTokenKind.h"

#include <QString>

// One entry of a keyword table: the word to find, the text the new token carries (a single
// character when the list gave a character code) and the kind of the token made for it.
struct WzQTranslation
{
    QString word;
    QString replacement;
    int kind = TK_ERROR;

    bool operator==(const WzQTranslation &) const = default;
};
