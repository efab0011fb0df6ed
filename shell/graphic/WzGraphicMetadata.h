#pragma once

#include <QMap>
#include <QString>

// An online profile, 0 to 3: the key of every metadata map.
using WzRProfile = int;

// The publishing metadata of a graphic or a document: thirteen maps keyed by the online
// profile. The framework resets, copies and stores them, builds published links from the path
// and the link kind, and hands the whole block to the product's paint during SVG export; the
// meaning of the other maps is the products' own.
class WzGraphicMetadata
{
public:
    WzGraphicMetadata();

    // Sets the first eleven maps to their defaults for profiles 0 to 3; maps 12 and 13 stay.
    void reset();

    bool operator==(const WzGraphicMetadata &) const = default;

    QMap<WzRProfile, QString> text1;
    // The published path of the graphic or document.
    QMap<WzRProfile, QString> publishedPath;
    // 1: links carry the access code.
    QMap<WzRProfile, int> linkKind;
    QMap<WzRProfile, bool> flag4;
    QMap<WzRProfile, bool> flag5;
    QMap<WzRProfile, bool> flag6;
    QMap<WzRProfile, bool> flag7;
    QMap<WzRProfile, bool> flag8;
    QMap<WzRProfile, bool> flag9;
    QMap<WzRProfile, bool> flag10;
    QMap<WzRProfile, bool> flag11;
    QMap<WzRProfile, QString> text12;
    QMap<WzRProfile, QString> text13;
};
