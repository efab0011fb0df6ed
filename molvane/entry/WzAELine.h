#pragma once

#include "WzQExtent.h"

#include <QList>

class WzAEBase;

// Alignments of paragraphs and lines, as the entry box's "align" attribute gives them.
namespace EntryAlignment {
inline constexpr int Left = 1;
inline constexpr int Right = 2;
inline constexpr int Centre = 4;
} // namespace EntryAlignment

// One line of a paragraph of the entry document: its runs in order, which it owns, and its
// measured size. A width of exactly -1 marks a line that holds one chemistry run wider than the
// width it was laid out against.
class WzAELine
{
public:
    WzAELine() = default;
    ~WzAELine();

    WzAELine(const WzAELine &) = delete;
    WzAELine &operator=(const WzAELine &) = delete;

    static constexpr double overlongMarker = -1.0;

    // Width = sum of the run widths, depth = largest run depth, height = largest height above
    // the baseline plus that depth.
    WzQExtent m_extent;
    QList<WzAEBase *> m_runs;
    int m_alignment = EntryAlignment::Left;
};
