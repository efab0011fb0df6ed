/*
 * Gives the metadata maps one entry for each of the four profiles, so that a freshly built object
 * and a reset one agree in the first eleven maps.
 */
#include "WzGraphicMetadata.h"

#include <array>

namespace {

constexpr int profileCount = 4;

template<typename T>
void fill(QMap<WzRProfile, T> &map, const std::array<T, profileCount> &values)
{
    // Assigns by key without clearing, so an entry under a key outside 0 to 3 stays.
    for (int profile = 0; profile < profileCount; ++profile)
        map[profile] = values[profile];
}

} // namespace

WzGraphicMetadata::WzGraphicMetadata()
{
    reset();
}

void WzGraphicMetadata::reset()
{
    const std::array<QString, profileCount> noText;
    fill(text1, noText);
    fill(publishedPath, noText);
    fill(linkKind, {1, 1, 1, 1});
    for (auto *map : {&flag4, &flag5})
        fill(*map, {true, false, false, true});
    for (auto *map : {&flag6, &flag7, &flag8, &flag9, &flag10, &flag11})
        fill(*map, {true, false, true, true});
}
