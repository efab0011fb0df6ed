#pragma once

#include <QList>

class Quenra;

// The lines of one multi-line equation paragraph, in order, as the entry document hands them
// to the line alignment, with the paragraph's width, which the alignment raises to the widest
// line. The lines belong to the caller; null entries are dropped by the alignment.
struct WzQLineSet
{
    QList<Quenra *> lines;
    double width = 0.0;
};
