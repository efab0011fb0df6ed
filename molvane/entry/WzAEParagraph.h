#pragma once

#include "WzAELine.h"
#include "WzQExtent.h"

#include <QList>

// One paragraph of the entry document (one "p" element of the entry box's HTML): its lines,
// which it owns, its alignment and its measured size. A new paragraph has no lines until the
// reader gives it one.
class WzAEParagraph
{
public:
    WzAEParagraph() = default;
    ~WzAEParagraph();

    WzAEParagraph(const WzAEParagraph &) = delete;
    WzAEParagraph &operator=(const WzAEParagraph &) = delete;

    static constexpr int initialWidthLimit = 2000000;

    // Width = widest line, height = sum of the line heights, depth = largest line depth.
    WzQExtent m_extent;
    QList<WzAELine *> m_lines;
    int m_alignment = EntryAlignment::Left;
    int m_widthLimit = initialWidthLimit;
};
