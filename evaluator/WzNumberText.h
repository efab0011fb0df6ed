#pragma once

#include <QString>

class WzConstantSet;

// A number text being computed: an animated constant's start value, to which its steps are
// added while keeping fractions and factors such as pi exact where both texts are exact.
class WzNumberText
{
public:
    // Stores the text without the value and data-block markers and without grave accents.
    void setText(const QString &newText);
    // Multiplies by a whole number; the text becomes empty when it is not a number.
    void multiply(int factor, const WzConstantSet *constants);
    // Adds a number text; false (and an empty text) when either is not a number.
    bool add(QString addend);

    QString text;
    // Decimal places of a decimal sum; -1: as many as the number text gives.
    qint32 decimals = -1;
};
