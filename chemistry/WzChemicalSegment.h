#pragma once

#include <QList>
#include <QRect>
#include <QString>

// One piece of a typed structure line: a species with its count, charge and state symbol, or a
// plus, a space, an arrow with its texts, quoted words or a leftover. Non-species pieces carry
// one of the mode words in m_text.
struct WzChemicalSegment
{
    // The formula of a species as typed, or a mode word ("+", "WzMMODE_SPACE", ...).
    QString m_text;
    // The leading count of a species (the 2 of 2H2O).
    QString m_count;
    // The charge tokens of a species.
    QString m_charge;
    // The state symbol of a species, the words of a quoted piece or the text of an arrow.
    QString m_extra;
    // The drawn size (0, 0, width, height), set while measuring.
    QRect m_rect;
    // For a species, its 0-based number on the line.
    int m_structureNumber = 0;
};

// Deletes every segment of the list and empties it.
void deleteChemicalSegments(QList<WzChemicalSegment *> &segments);
