/*
 * Frees the heap-allocated pieces a list points to, then empties it so that no dangling pointer
 * stays behind.
 */
#include "WzChemicalSegment.h"

void deleteChemicalSegments(QList<WzChemicalSegment *> &segments)
{
    qDeleteAll(segments);
    segments.clear();
}
