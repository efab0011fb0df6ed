#pragma once

#include "WzClickRecord.h"
#include "WzFileBase.h"

#include <QString>

#include <array>

class QDataStream;
class WzKeyedArchive;

// The persistent state of one structure graphic besides its options: the typed formula line,
// the rotation and reflections of each structure on it, and the clicks made on its atoms. The
// selection is working state, neither stored nor read.
class WzChemicalStructureData : public WzFileBase
{
public:
    static constexpr int kStructures = 20;
    static constexpr int kMaxClicks = 100;

    WzChemicalStructureData();

    bool operator==(const WzChemicalStructureData &other) const;

    // Forgets the typed text, the rotations and reflections, the clicks and the selection.
    void clear();

    void exchange(WzKeyedArchive &archive, WzKeyedArchive::Mode mode) override;

    // The stream record "WzChemicalStructureData", version 1.
    void writeStream(QDataStream &stream) const;
    // Reads the record in the form of the document it comes from: the stream form from a
    // current document (version 2), the legacy form from an old single-graphic one (version 1),
    // nothing from any other. True when the record was read; otherwise it is left as it was.
    bool readStream(QDataStream &stream, int documentVersion);
    // The nameless form of old single-graphic documents.
    bool readLegacyStream(QDataStream &stream);

    // Logs the next `count` bytes of the stream (at most 96) and leaves its position as it was.
    static void dumpDataStream(QDataStream &stream, int count);

    std::array<int, kStructures> m_rotate {};
    QString m_typed;
    std::array<WzClickRecord, kMaxClicks> m_clicks;
    int m_numClicks = 0;
    std::array<int, kStructures> m_reverse {};
    std::array<int, kStructures> m_reverseH {};
    int m_selectedItem = -1;
    int m_selectedStructure = -1;

private:
    bool readCurrentStream(QDataStream &stream);
};
